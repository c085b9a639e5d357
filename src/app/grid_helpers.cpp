/*
 * Answers whether a grid, or one row of it, holds data by walking cells from index 1 with an
 * emptiness test passed in as a function: IsEmptyText for the strict forms and IsEmptyOrDash for
 * the others. The selection setter turns each double into an int before handing it to the grid.
 * The combo helper only forwards to Qt's line edit.
 */
#include "app/grid_helpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "app/module1_text.h"
#include "platform/grid/flex_grid.h"

namespace Module1 {

namespace {

// Whether every data cell passes the emptiness test.
template <class Empty>
bool AllDataCells(const platform::FlexGrid* grid, Empty empty) {
  // A missing grid stops here, so both whole-grid tests answer false without looping.
  if (!grid) return false;
  // Both loops start at 1 because row 0 and column 0 are captions, so a grid with only one row or
  // one column counts as empty.
  for (int r = 1; r < grid->Rows(); ++r)
    for (int c = 1; c < grid->Cols(); ++c)
      if (!empty(grid->TextMatrix(r, c))) return false;
  return true;
}

// Columns 1..lastColumn of the row; reading a cell the grid lacks is data.
template <class Empty>
bool RowCells(const platform::FlexGrid* grid, int row, int lastColumn, Empty empty) {
  for (int c = 1; c <= lastColumn; ++c) {
    // The range is checked for each column. A lastColumn past the grid, as shortTest's 4 can be on
    // a narrow grid, then meets a missing cell and gives false instead of reading outside the
    // grid. A lastColumn below 1 runs no pass and gives true.
    if (row < 0 || row >= grid->Rows() || c >= grid->Cols()) return false;
    if (!empty(grid->TextMatrix(row, c))) return false;
  }
  return true;
}

bool IsEmptyText(const QString& t) { return t.isEmpty(); }

// A number as a 32-bit whole number (halves to the even neighbour); nothing
// when it does not fit.
std::optional<int> WholeNumber(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  // Under the default rounding mode, 2.5 becomes 2 and 3.5 becomes 4.
  const double rounded = std::nearbyint(value);
  // The rounded value is checked, not the input, so 2147483647.4 passes and 2147483647.6 is
  // refused.
  if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(rounded);
}

}  // namespace

bool IsGridEmpty(const platform::FlexGrid* grid) { return AllDataCells(grid, IsEmptyText); }

bool IsGridEmptyOrDash(const platform::FlexGrid* grid) { return AllDataCells(grid, IsEmptyOrDash); }

bool IsGridRowEmpty(const platform::FlexGrid* grid, int row) {
  if (!grid || row < 0 || row >= grid->Rows()) return false;
  return RowCells(grid, row, grid->Cols() - 1, IsEmptyText);
}

bool IsGridRowEmptyOrDash(const platform::FlexGrid* grid, int row, bool strict, bool shortTest, int lastColumn) {
  if (!grid) return true;
  // Example: lastColumn 10 on a grid of 6 columns tests columns 1..5.
  const int last = shortTest ? 4 : std::min(lastColumn, grid->Cols() - 1);
  return strict ? RowCells(grid, row, last, IsEmptyText) : RowCells(grid, row, last, IsEmptyOrDash);
}

void SetGridSelection(platform::FlexGrid* grid, double row, double col, double endRow, double endCol) {
  if (!grid) return;
  // Each value is converted on its own, so one that does not fit leaves the grid's old value in
  // place while the others are still set.
  if (const auto v = WholeNumber(row)) grid->setRow(*v);
  if (const auto v = WholeNumber(col)) grid->setCol(*v);
  if (const auto v = WholeNumber(endRow)) grid->setRowSel(*v);
  if (const auto v = WholeNumber(endCol)) grid->setColSel(*v);
}

QLineEdit* GetComboEditHandle(QComboBox* combo) { return combo ? combo->lineEdit() : nullptr; }

}  // namespace Module1
