/*
 * Turns the host profile into the engine's descriptor tables, then maps element indices to their
 * controls and values and looks up rows by key. BuildDescriptors runs its steps in a fixed order.
 * Fields are filtered before the section starts are computed. The layout file's height lines are
 * applied once the field rows are final, and grids are linked and widths applied once the column
 * rows exist. The table and section lookups share state: each starts its search at its previous
 * hit (iTablLast_, iRazdLast_), so repeated lookups in table order stay short.
 */
#include "engine/form_engine.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

#include "app/module1_text.h"
#include "engine/column_shares.h"
#include "engine/page_geometry.h"
#include "platform/ansi_text.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "platform/ui.h"

namespace engine {
namespace {

// The kind word of a grid field. It selects the grid height bound, grid linking and the FG control
// family.
const QString kGridKind = QStringLiteral("Таблица");
// The first value of a layout line that sets a field height; every other line with at least four
// values is read as a column width.
const QString kHeightWord = QStringLiteral("Размер");

// The host shared by every engine constructed without one, so host_ is never null.
FormHost& nullHost() {
  static FormHost host;
  return host;
}

// The row of the first key equal to key (both upper-cased), visiting every
// row once from start and wrapping; -1 when none.
template <class Rows, class KeyOf>
int wrappedSearch(const Rows& rows, int start, const QString& key, KeyOf keyOf) {
  const int count = static_cast<int>(rows.size());
  if (count == 0) return -1;
  const QString wanted = key.toUpper();
  // A start outside the rows begins at row 0.
  if (start < 0 || start >= count) start = 0;
  for (int j = 0; j < count; ++j) {
    int p = start + j;
    // Wraps the scan. With count 5 and start 3 it visits rows 3, 4, 0, 1, 2.
    if (p >= count) p -= count;
    if (keyOf(rows[static_cast<size_t>(p)]).toUpper() == wanted) return p;
  }
  return -1;
}

// A width in percent from a layout file; nothing unless the text is a number
// from 0 to 100 (a damaged value must not hide or blow up a column).
std::optional<int> widthPercent(const QString& text) {
  QLocale c = QLocale::c();
  // The C locale reads "12.5" whatever the user's locale is, and rejecting group separators makes
  // "1,000" fail rather than read as 1000.
  c.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double v = c.toDouble(text.trimmed(), &ok);
  // Written as a negated range test so that NaN is refused too.
  if (!ok || !(v >= 0.0 && v <= 100.0)) return std::nullopt;
  // Rounds to the nearest whole percent, e.g. 33.4 gives 33.
  return static_cast<int>(std::nearbyint(v));
}

// Identifier and value (columns 1 and 2, cleaned) of every data row of a
// qualitative factor's grid whose identifier is not empty.
std::vector<std::pair<QString, QString>> qualitativeRows(const QWidget* widget) {
  std::vector<std::pair<QString, QString>> rows;
  const auto* grid = qobject_cast<const platform::FlexGrid*>(widget);
  if (!grid) return rows;
  // Row 0 is the header row, so data rows start at 1.
  for (int r = 1; r < grid->Rows(); ++r) {
    // Cells, unlike fields, hold no value when they show a dash.
    const QString code = Module1::CleanCellText(grid->TextMatrix(r, 1), true);
    if (!code.isEmpty()) rows.emplace_back(code, Module1::CleanCellText(grid->TextMatrix(r, 2), true));
  }
  return rows;
}

QStringList layoutLines(FormEngine& e) {
  const QString path = e.LayoutFilePath();
  if (path.isEmpty()) return {};
  const platform::AnsiReadResult r = platform::readAnsiLines(path);
  // Notes the outcome of each read. A failed read is announced only once, even though both the
  // height and the width passes read the file, and a later good read clears it.
  e.NoteFileRead(path, r.ok ? QString()
                            : QStringLiteral("Не удалось прочитать файл размеров полей и ширин граф таблиц ") +
                                  Module1::Quoted(path) + QStringLiteral(": ") + r.error + u'.');
  // A failed read gives no lines, so neither pass applies anything from a damaged file.
  return r.ok ? r.lines : QStringList();
}

}  // namespace

FormEngine::FormEngine(HostProfile profile, FormHost* host)
    : profile_(std::move(profile)), host_(host ? host : &nullHost()) {}

// ---------------------------------------------------------------- building

bool FormEngine::keepSection(const QString& key) const {
  if (!profile_.keepListedSectionsOnly) return true;
  return sectionOfKey(key) >= 0;
}

void FormEngine::BuildDescriptors() {
  // 1. Section kinds.
  sections = profile_.sections;
  // Keeps at most kSectionSlots section kinds; the rest are dropped.
  if (sections.size() > static_cast<size_t>(kSectionSlots)) sections.resize(kSectionSlots);

  // 2. Field rows.
  fields = FieldRowsFromCells(SplitDescriptorText(profile_.fieldText), profile_.fieldCells);
  // Rows of unlisted sections go before the host is told and before the section starts are
  // computed, so field row numbers are final from here on.
  std::erase_if(fields, [&](const FieldDescriptor& f) { return !keepSection(f.sR); });
  host_->FieldRowsBuilt(*this);

  // 3. Section starts.
  buildSectionStarts();

  // 4. Grid columns.
  columns = ColumnRowsFromCells(SplitDescriptorText(profile_.columnText), profile_.columnCells);
  std::erase_if(columns, [&](const ColumnDescriptor& c) { return !keepSection(c.sZt); });
  host_->ColumnRowsBuilt(*this);

  // 5. Dictionaries.
  dictionary = DictionaryRowsFromCells(SplitDescriptorText(profile_.dictionaryText));
  // Marks the last compiled dictionary row; TrimDictionaries later cuts back to it.
  iSprMax = Module1::SafeUBound(dictionary);

  // 6. Saved heights.
  applyLayoutHeights();

  // 7. Auto-save row.
  iAvtoFailRow = profile_.autoSaveFieldKey.isEmpty() ? -1 : НомерЗакладки(profile_.autoSaveFieldKey);

  // 8. Grid links.
  linkGrids();

  // 9. Saved widths.
  ЗагрузитьНастройкиТаблиц();
}

void FormEngine::buildSectionStarts() {
  // Entries past the section count stay 0.
  iRazdStart.fill(0);
  const int count = static_cast<int>(sections.size());
  for (int s = 0; s < count; ++s) iRazdStart[static_cast<size_t>(s)] = -1;
  QString current;
  for (int row = 0; row < static_cast<int>(fields.size()); ++row) {
    const QString& key = fields[static_cast<size_t>(row)].sR;
    // Only the first row of each run of equal section keys is recorded.
    if (key == current) continue;
    current = key;
    for (int s = 0; s < count; ++s) {
      if (sections[static_cast<size_t>(s)].sRazd == key) {
        iRazdStart[static_cast<size_t>(s)] = row;
        break;
      }
    }
  }
  // The entry after the last section holds the row count, so the last section's range ends at the
  // table's end.
  iRazdStart[static_cast<size_t>(count)] = static_cast<int>(fields.size());
  // A section without rows gets the start of the next one: an empty range.
  for (int s = count - 1; s >= 0; --s)
    if (iRazdStart[static_cast<size_t>(s)] == -1) iRazdStart[static_cast<size_t>(s)] = iRazdStart[static_cast<size_t>(s) + 1];
}

QString FormEngine::LayoutFilePath() const {
  if (profile_.layoutFileName.isEmpty()) return QString();
  return platform::findCaseInsensitive(platform::programFolder(), profile_.layoutFileName);
}

void FormEngine::NoteFileRead(const QString& path, const QString& failure) {
  if (failure.isEmpty()) {
    // A path that reads whole again is forgotten, so a later failure is reported anew.
    unreadFiles_.remove(path);
    return;
  }
  // A failure already noted shows no second message.
  if (unreadFiles_.contains(path)) return;
  unreadFiles_.insert(path);
  platform::Ui::message(failure + QStringLiteral(" Исправьте или удалите файл: пока он не прочитан, программа не "
                                                 "будет его перезаписывать."),
                        platform::MsgIcon::Exclamation);
}

int MostLayoutHeight(const FieldDescriptor& field) {
  const int most = field.sE == kGridKind ? kMaxGridHeight : kMaxFieldHeight;
  int tallest = 0;
  // Uses the tallest available screen height among all screens.
  for (const QScreen* screen : QGuiApplication::screens())
    tallest = std::max(tallest, screen->availableGeometry().height());
  // With no screen geometry, only the kind's bound applies.
  if (tallest <= 0) return most;
  const double frame = page::FramesOf(0, platform::pixelsToTwips(tallest), 0).frame.height();
  // The lines that fit a page frame of that height, held between kMinHeight and the kind's bound.
  return std::max(kMinHeight, std::min(most, page::LinesFitting(frame)));
}

void FormEngine::applyLayoutHeights() {
  // A height out of bounds would hide the field, or the whole page: it is
  // held within them, and the file and the value are named once.
  QStringList refused;
  for (const QString& line : layoutLines(*this)) {
    const QStringList v = Module1::SplitQuotedValues(line);
    // Width lines and lines with fewer than three values are skipped here.
    if (v.size() < 3 || v.at(0) != kHeightWord) continue;
    const int row = НомерЗакладки(v.at(1));
    // A height for an unknown field key is ignored without a message.
    if (row < 0) continue;
    FieldDescriptor& f = fields[static_cast<size_t>(row)];
    const int read = WholeNumber(v.at(2));
    // Example: a grid line giving 40 is held to 25 or less, and the refusal names both values.
    f.iH = std::clamp(read, kMinHeight, MostLayoutHeight(f));
    if (f.iH != read)
      refused << QStringLiteral("высота поля ") + Module1::Quoted(v.at(1)) + u' ' + v.at(2) +
                     QStringLiteral(" не принята, взята ") + QString::number(f.iH) + u'.';
  }
  if (refused.isEmpty()) return;
  const QString file = QStringLiteral("Файл ") + Module1::Quoted(LayoutFilePath()) + QStringLiteral(": ");
  // Joining with a newline plus the prefix starts every refused value on its own line with the
  // file name.
  platform::Ui::message(file + refused.join(u'\n' + file), platform::MsgIcon::Exclamation);
}

void FormEngine::linkGrids() {
  for (FieldDescriptor& f : fields) {
    // Cleared first, so a non-grid field always ends at -1.
    f.iIt = -1;
    // A grid without column rows keeps -1: it has no first column.
    if (f.sE == kGridKind) f.iIt = НомерНачальныйТаблицы(f.sI, false).value_or(-1);
  }
}

void FormEngine::ЗагрузитьНастройкиТаблиц() {
  for (const QString& line : layoutLines(*this)) {
    const QStringList v = Module1::SplitQuotedValues(line);
    // Width lines carry table key, column key and width in values 1 to 3.
    if (v.isEmpty() || v.at(0) == kHeightWord || v.size() < 4) continue;
    const std::optional<int> start = НомерНачальныйТаблицы(v.at(1), false);
    if (!start) continue;
    // Walks only the consecutive column rows of the table, from its first.
    for (size_t c = static_cast<size_t>(*start); c < columns.size() && columns[c].sRt == v.at(1); ++c) {
      if (columns[c].sIt != v.at(2)) continue;
      // A column whose width is -1 keeps it; a width that is not 0..100 leaves the old value.
      if (columns[c].iWt != -1) {
        if (const std::optional<int> w = widthPercent(v.at(3))) columns[c].iWt = *w;
      }
      // Stops at the first column with the key, whether or not the width was taken.
      break;
    }
  }
  // A stored set wider than its grid (widths measured at another size) would
  // leave the grid scrolling sideways: such a grid gets its defaults.
  ResetUnfitColumnShares(columns);
}

// ------------------------------------------------------------ dictionaries

void FormEngine::TrimDictionaries() {
  // An iSprMax of -1 gives 0, which empties the dictionary.
  const size_t keep = static_cast<size_t>(std::max(iSprMax + 1, 0));
  if (dictionary.size() > keep) dictionary.resize(keep);
}

void FormEngine::BuildFactorDictionaries() {
  const int s = НомерРаздела(QStringLiteral("Факторы"));
  if (s < 0) return;
  const int rowId = НомерЗакладки(QStringLiteral("ФИдентификатор"));
  const int rowName = НомерЗакладки(QStringLiteral("ФНазвание"));
  const int rowDescription = НомерЗакладки(QStringLiteral("ФОписание"));
  const int rowType = НомерЗакладки(QStringLiteral("ФТип"));
  const int rowGrid = НомерЗакладки(QStringLiteral("ФКачественный"));
  // Without an identifier field no factor dictionary is built.
  if (rowId < 0) return;
  const auto value = [this](int n, int row) {
    return row < 0 ? QString() : Module1::CleanCellText(ElementText(ElementIndex(n, row)), false);
  };
  // Instances run from 1 to the section's count; absent ones are skipped.
  for (int n = 1; n <= state.iVklKol(s); ++n) {
    if (!state.bVklEst(n, s)) continue;
    const QString id = value(n, rowId);
    if (!id.isEmpty()) {
      QString name = value(n, rowName);
      // The name falls back to the description. Either one is shown as "id (name)", or the bare id
      // when both are empty.
      if (name.isEmpty()) name = value(n, rowDescription);
      dictionary.push_back({QStringLiteral("dFactor"), id,
                            name.isEmpty() ? id : id + QStringLiteral(" (") + name + QStringLiteral(")"), QString()});
    }
    // A factor without an identifier still files its values, under "dQFactor" alone.
    if (value(n, rowType) != QStringLiteral("Качественный") || rowGrid < 0) continue;
    // Each grid row with a code gives an entry "code (text)", or the bare code.
    for (const auto& [code, text] : qualitativeRows(Элемент(ElementIndex(n, rowGrid), kRoleValue))) {
      dictionary.push_back({QStringLiteral("dQFactor") + id, code,
                            text.isEmpty() ? code : code + QStringLiteral(" (") + text + QStringLiteral(")"), QString()});
    }
  }
}

// ------------------------------------------------------------- addressing

const FieldDescriptor* FormEngine::fieldAt(int row) const {
  return row >= 0 && row < static_cast<int>(fields.size()) ? &fields[static_cast<size_t>(row)] : nullptr;
}

std::optional<ControlFamily> FormEngine::ControlFamilyOf(int n, int role) const {
  if (n < 0 || n >= kElementCount) return std::nullopt;
  switch (role) {
    case kRoleCaption: return ControlFamily::Label;
    case kRoleHint: return ControlFamily::LabelH;
    case kRoleBrowse: return ControlFamily::Cmd;
    case kRoleValue: break;
    default: return std::nullopt;
  }
  const FieldDescriptor* f = fieldAt(ElementRow(n));
  if (!f) return std::nullopt;
  const QString& kind = f->sE;
  if (profile_.textKinds.contains(kind))
    return kind == QStringLiteral("ТекстН") || f->iH == 1 ? ControlFamily::Text : ControlFamily::TextM;
  if (kind == QStringLiteral("Надпись")) return ControlFamily::Label;
  if (kind == QStringLiteral("Разделитель")) return ControlFamily::Line;
  if (kind == kGridKind) return ControlFamily::FG;
  if (kind == QStringLiteral("Комбо")) return ControlFamily::Cm;
  if (profile_.dateKinds.contains(kind)) return ControlFamily::DT;
  if (kind == QStringLiteral("ГалочкаДа") || kind == QStringLiteral("ГалочкаНет")) return ControlFamily::Ch;
  return std::nullopt;  // "Расчет" and unknown words
}

QWidget* FormEngine::Элемент(int n, int role) {
  if (n < 0 || n >= kElementCount) return nullptr;
  // Raised for any role of a grid field, even when its control is missing.
  if (const FieldDescriptor* f = fieldAt(ElementRow(n)); f && f->sE == kGridKind) tbl = true;
  const std::optional<ControlFamily> family = ControlFamilyOf(n, role);
  return family ? controls.Find(*family, n) : nullptr;
}

int FormEngine::ЭлементНомер(const QObject* control) const { return ControlRegistry::ElementIndexOf(control); }

QString FormEngine::sRaschet(int n) const { return raschet_.value(n); }

void FormEngine::SetRaschet(int n, const QString& value) {
  if (n >= 0 && n < kElementCount) raschet_.insert(n, value);
}

QString FormEngine::ElementText(int n) const {
  // A "Расчет" field's value lives in raschet_, not in a control.
  if (const FieldDescriptor* f = n >= 0 ? fieldAt(ElementRow(n)) : nullptr; f && f->sE == QStringLiteral("Расчет"))
    return sRaschet(n);
  const std::optional<ControlFamily> family = ControlFamilyOf(n, kRoleValue);
  QWidget* w = family ? controls.Find(*family, n) : nullptr;
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return platform::BoxText(e);
  if (auto* e = qobject_cast<QTextEdit*>(w)) return e->toPlainText();
  if (auto* e = qobject_cast<QComboBox*>(w)) return e->currentText();
  if (auto* e = qobject_cast<QLabel*>(w)) return e->text();
  return QString();
}

// ---------------------------------------------------------------- lookups

int FormEngine::НомерЗакладки(const QString& key) {
  // Always starts at row 0, so the result is the first matching row.
  return wrappedSearch(fields, 0, key, [](const FieldDescriptor& f) -> const QString& { return f.sI; });
}

std::optional<int> FormEngine::НомерНачальныйТаблицы(const QString& tableKey, bool reset) {
  // Makes the search start at row 0, so it finds the first occurrence in table order.
  if (reset) iTablLast_ = 0;
  const int p = wrappedSearch(columns, iTablLast_, tableKey, [](const ColumnDescriptor& c) -> const QString& { return c.sRt; });
  if (p < 0) return std::nullopt;
  // Only a hit moves the next search's start.
  iTablLast_ = p;
  return p;
}

int FormEngine::НомерГрафы(const QString& tableKey, const QString& columnKey) {
  const std::optional<int> start = НомерНачальныйТаблицы(tableKey, false);
  if (!start) return 0;
  int n = 0;
  for (size_t c = static_cast<size_t>(*start); c < columns.size(); ++c) {
    // Reaching a row of another table ends the search with 0. Example: table T with columns a, b,
    // c gives 3 for "c".
    if (columns[c].sRt != tableKey) return 0;
    ++n;
    if (columns[c].sIt == columnKey) return n;
  }
  return 0;
}

int FormEngine::НомерРаздела(const QString& key) {
  const int p = wrappedSearch(sections, iRazdLast_, key, [](const SectionDescriptor& s) -> const QString& { return s.sRazd; });
  // A miss leaves the next search's start where it was.
  if (p >= 0) iRazdLast_ = p;
  return p;
}

int FormEngine::sectionOfKey(const QString& key) const {
  const auto it =
      std::find_if(sections.begin(), sections.end(), [&](const SectionDescriptor& d) { return d.sRazd == key; });
  return it == sections.end() ? -1 : static_cast<int>(it - sections.begin());
}

int FormEngine::GetTableColumn(int fieldRow, int n) const {
  const FieldDescriptor* f = fieldAt(fieldRow);
  if (!f || n < 1) return -1;
  int count = 0;
  for (int c = 0; c < static_cast<int>(columns.size()); ++c)
    if (columns[static_cast<size_t>(c)].sRt == f->sI && ++count == n) return c;
  return -1;
}

}  // namespace engine
