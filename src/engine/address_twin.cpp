/*
 * Pairs each readable address column of a grid with the coded column right after it, and writes a
 * readable text into that twin without codes. The constructor maps grid columns to the table's
 * column descriptors in one pass; twin, isCoded and takeAsText then only index the two vectors it
 * fills.
 */
#include "engine/address_twin.h"

#include "app/module1_text.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"

namespace engine {
namespace {

const QString kReadable = QStringLiteral("АдресОН");
const QString kCoded = QStringLiteral("АдресXML");
// A coded address has seventeen parts; the "Иное" part is the sixteenth.
constexpr int kPartsBeforeOther = 15;

}  // namespace

AddressTwins::AddressTwins(const FormEngine& e, int fieldRow, int cols)
    : twin_(static_cast<size_t>(std::max(cols, 0)), -1), coded_(static_cast<size_t>(std::max(cols, 0)), false) {
  // An out-of-range field row leaves every column unpaired and uncoded.
  if (fieldRow < 0 || fieldRow >= static_cast<int>(e.fields.size())) return;
  // The column rows of the table by grid column, found in one pass as
  // GetTableColumn finds each.
  std::vector<const ColumnDescriptor*> byColumn(twin_.size(), nullptr);
  const QString& table = e.fields[static_cast<size_t>(fieldRow)].sI;
  // Grid column 0 gets no descriptor; the table's descriptors fill columns 1, 2, ... in their
  // order, and any beyond cols - 1 are dropped.
  size_t col = 1;
  for (const ColumnDescriptor& d : e.columns)
    if (d.sRt == table && col < byColumn.size()) byColumn[col++] = &d;
  for (size_t c = 1; c < byColumn.size(); ++c) {
    coded_[c] = byColumn[c] && byColumn[c]->sIt.contains(kCoded);
    // A readable column pairs only with its right neighbour: readable at 3 and coded at 4 give
    // twin_[3] = 4.
    if (c + 1 < byColumn.size() && byColumn[c] && byColumn[c]->sIt.contains(kReadable) && byColumn[c + 1] &&
        byColumn[c + 1]->sIt.contains(kCoded))
      twin_[c] = static_cast<int>(c) + 1;
  }
}

int AddressTwins::twin(int col) const {
  return col >= 0 && col < static_cast<int>(twin_.size()) ? twin_[static_cast<size_t>(col)] : -1;
}

bool AddressTwins::isCoded(int col) const {
  return col >= 0 && col < static_cast<int>(coded_.size()) && coded_[static_cast<size_t>(col)];
}

bool AddressTwins::takeAsText(platform::FlexGrid* grid, int r, int col) const {
  const int coded = twin(col);
  // Row 0 is refused; an empty text is still written, clearing the twin, but returns false.
  if (!grid || coded < 0 || coded >= grid->Cols() || r < 1 || r >= grid->Rows()) return false;
  const QString text = AddressWithoutCodes(grid->TextMatrix(r, col));
  grid->setTextMatrix(r, coded, text);
  return !text.isEmpty();
}

QString AddressWithoutCodes(const QString& readable) {
  QString text = Module1::OneLine(readable);
  text.replace(u'\'', u'"');
  qsizetype begin = 0, end = text.size();
  while (begin < end && text.at(begin) == u' ') ++begin;
  while (end > begin && text.at(end - 1) == u' ') --end;
  if (begin == end) return QString();
  // Fifteen apostrophes stand for the empty parts before the text, and one more closes it: "  Tver
  // " gives fifteen apostrophes, Tver, and an apostrophe.
  return QString(kPartsBeforeOther, u'\'') + text.mid(begin, end - begin) + u'\'';
}

QString InsertionDone(int addressesAsText) {
  const QString done = QStringLiteral("Вставка успешно выполнена.");
  if (addressesAsText == 0) return done;
  return done + QStringLiteral(" Адресов принято как текст без кодов: ") + QString::number(addressesAsText) +
         QStringLiteral(" - откройте их в окне адреса.");
}

}  // namespace engine
