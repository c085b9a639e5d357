/*
 * Turns the apostrophe-separated descriptor texts into vectors of row structs, and reads their
 * number and flag cells. SplitDescriptorText yields the cells. FieldRowsFromCells and
 * ColumnRowsFromCells hand those cells to dealRows together with a member-to-cell table and a
 * host's cell map. DictionaryRowsFromCells reads fixed four-cell rows directly. All three count
 * rows through rowCount, which drops the empty item after the last apostrophe and any incomplete
 * row. NestedGridParents then works on the finished field rows.
 */
#include "engine/descriptor_tables.h"

#include <climits>
#include <cmath>

#include "app/module1_text.h"

namespace engine {
namespace {

qsizetype rowCount(const QStringList& cells, int cellsPerRow) {
  if (cellsPerRow <= 0 || cells.isEmpty()) return 0;
  // The item after the final apostrophe is no cell, so it is taken off before dividing. For
  // example, 31 items at 15 cells per row give (31-1)/15 = 2 rows, and 35 items also give 2, with
  // the incomplete third row dropped.
  return (cells.size() - 1) / cellsPerRow;
}

// A text member of a row and the member of the cell map that says which
// cell of the row fills it.
template <class Row, class Map>
struct TextCell {
  QString Row::*member;
  int Map::*cell;
};

using F = FieldDescriptor;
using FC = FieldCells;
// Pairs each text member of a field row with the FieldCells member holding its cell index, so one
// map picks either host's layout. iH is absent because it is read as a number.
constexpr TextCell<F, FC> kFieldTexts[] = {
    {&F::sR, &FC::sR},       {&F::sI, &FC::sI},         {&F::sC, &FC::sC},         {&F::sh, &FC::sh},
    {&F::sE, &FC::sE},       {&F::iCc, &FC::iCc},       {&F::red, &FC::red},       {&F::sXML, &FC::sXML},
    {&F::sXMLO, &FC::sXMLO}, {&F::ior, &FC::ior},       {&F::kolSimv, &FC::kolSimv}, {&F::idCS, &FC::idCS},
    {&F::VXML, &FC::VXML},   {&F::sFCadN, &FC::sFCadN}, {&F::sFiltr, &FC::sFiltr}, {&F::sOkr, &FC::sOkr},
};

using C = ColumnDescriptor;
using CC = ColumnCells;
// The same pairing for column rows; iWt is absent because ColumnRowsFromCells reads it as a
// number.
constexpr TextCell<C, CC> kColumnTexts[] = {
    {&C::sZt, &CC::sZt},     {&C::sRt, &CC::sRt},       {&C::sIt, &CC::sIt},           {&C::sCt, &CC::sCt},
    {&C::ICm, &CC::ICm},     {&C::iNm, &CC::iNm},       {&C::kolSimvT, &CC::kolSimvT}, {&C::idCST, &CC::idCST},
    {&C::sXMLT, &CC::sXMLT}, {&C::sXMLOT, &CC::sXMLOT}, {&C::sFCadNT, &CC::sFCadNT},
};

// Deals the split cells into rows of map.cellsPerRow cells; a cell index of
// -1 leaves its member empty. number(row, cellText) sets the numeric members.
template <class Row, class Map, size_t N, class Number>
std::vector<Row> dealRows(const QStringList& cells, const Map& map, const TextCell<Row, Map> (&texts)[N],
                          Number number) {
  std::vector<Row> rows;
  const qsizetype n = rowCount(cells, map.cellsPerRow);
  rows.reserve(static_cast<size_t>(n));
  for (qsizetype i = 0; i < n; ++i) {
    // Row i starts at cell i * cellsPerRow; with 17 cells per row, row 2 starts at cell 34.
    const qsizetype base = i * map.cellsPerRow;
    // An index of -1 yields an empty string without touching the list, which is how members a
    // host's rows lack stay empty.
    const auto cellText = [&](int index) { return index < 0 ? QString() : cells.at(base + index); };
    Row row;
    for (const auto& t : texts) row.*t.member = cellText(map.*t.cell);
    // Runs after the text members are set, with the same cellText, so numeric cells are found
    // through the same map and row base.
    number(row, cellText);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

QStringList SplitDescriptorText(const QString& text) {
  QString joined = text;
  joined.remove(u'\n');
  joined.remove(u'\r');
  return joined.split(u'\'');
}

std::vector<FieldDescriptor> FieldRowsFromCells(const QStringList& cells, const FieldCells& map) {
  return dealRows(cells, map, kFieldTexts, [&](FieldDescriptor& f, const auto& cellText) {
    f.iH = WholeNumber(cellText(map.iH));
    // The table's height starts as the current, table and working layout height alike.
    f.iHr = f.iH;
    f.iHt = f.iH;
    f.iIt = -1;  // set when the grid links are made
  });
}

std::vector<ColumnDescriptor> ColumnRowsFromCells(const QStringList& cells, const ColumnCells& map) {
  return dealRows(cells, map, kColumnTexts, [&](ColumnDescriptor& c, const auto& cellText) {
    c.iWt = WholeNumber(cellText(map.iWt));
    // Both widths start from the table's cell.
    c.iWtStart = c.iWt;
  });
}

std::vector<DictionaryEntry> DictionaryRowsFromCells(const QStringList& cells) {
  std::vector<DictionaryEntry> rows;
  const qsizetype n = rowCount(cells, kDictionaryCells);
  rows.reserve(static_cast<size_t>(n));
  for (qsizetype i = 0; i < n; ++i) {
    const qsizetype b = i * kDictionaryCells;
    // Each dictionary row is four consecutive cells in member order: id, code, text, flag.
    rows.push_back({cells.at(b), cells.at(b + 1), cells.at(b + 2), cells.at(b + 3)});
  }
  return rows;
}

bool DescriptorFlag(const QString& cell) {
  // The leading "0" keeps "1" as 01, still 1, while "12" becomes 012, which is not 1.
  return Module1::LeadingNumber(QStringLiteral("0") + cell) == 1.0;
}

int WholeNumber(const QString& text) {
  // For example, 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
  const double v = std::nearbyint(Module1::LeadingNumber(text));  // half to even
  // NaN must be caught first, since every comparison below is false for it and its cast to int is
  // undefined.
  if (std::isnan(v)) return 0;
  // Clamped before the cast, because converting a double outside int's range is undefined.
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(v);
}

std::map<int, int> NestedGridParents(const std::vector<FieldDescriptor>& fields) {
  const QString grid = QStringLiteral("Таблица");
  std::map<int, int> parents;
  for (size_t r = 0; r < fields.size(); ++r) {
    const FieldDescriptor& f = fields[r];
    // Only grid fields with an XML path can be parents.
    if (f.sE != grid || f.sXML.isEmpty()) continue;
    for (size_t q = 0; q < fields.size(); ++q) {
      const FieldDescriptor& g = fields[q];
      // Candidates are the other grids of the same section whose path begins with the parent's
      // path and a slash.
      if (q == r || g.sE != grid || g.sR != f.sR || !g.sXML.startsWith(f.sXML + u'/')) continue;
      // Only grids below the parent's row element, not beside it.
      if (g.sXML.mid(f.sXML.size() + 1).contains(u'/')) parents[static_cast<int>(q)] = static_cast<int>(r);
    }
  }
  // A grid matching several parents keeps the last one in row order, since each later r overwrites
  // its entry.
  return parents;
}

int NestedRowNumber(const QString& cell) {
  const double n = Module1::LeadingNumber(Module1::CleanCellText(cell, true));
  // Values below 1, above INT_MAX, or NaN (both comparisons fail) give 0; fractions are truncated,
  // so 3.7 gives 3.
  return n >= 1 && n <= INT_MAX ? static_cast<int>(n) : 0;
}

}  // namespace engine
