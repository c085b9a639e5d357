/*
 * Searches and edits single columns of a grid, walking data rows from 1 up, and derives row
 * numbers from runs of blank or repeating cells. A null grid gives each function its fallback:
 * false, 0, no change, an empty text or the given row.
 */
#include "editing/grid_lookups.h"

#include "app/grid_helpers.h"
#include "app/module1_text.h"
#include "platform/grid/flex_grid.h"

namespace editing {

bool ПустойСтолбец(const platform::FlexGrid* grid, int column) {
  // A null grid counts as not empty, unlike a grid with no data rows.
  if (!grid) return false;
  for (int r = 1; r < grid->Rows(); ++r)
    if (!grid->TextMatrix(r, column).isEmpty()) return false;
  return true;
}

int НайтиВСтолбце(const platform::FlexGrid* grid, int column, const QString& text) {
  if (!grid) return 0;
  for (int r = 1; r < grid->Rows(); ++r)
    if (grid->TextMatrix(r, column) == text) return r;
  return 0;
}

void ВставитьВСтолбец(platform::FlexGrid* grid, int column, int row, int count) {
  if (!grid || column < 0 || column >= grid->Cols() || row < 1 || count < 1) return;
  int last = 0;
  for (int r = grid->Rows() - 1; r >= 1; --r)
    if (!grid->TextMatrix(r, column).isEmpty()) {
      last = r;
      break;
    }
  // Only empty rows below the column's last text count as room: with Rows 5 and text down to row
  // 3, one row is free, so inserting 3 grows the grid to 7.
  const int free = grid->Rows() - 1 - last;
  if (free < count) grid->setRows(grid->Rows() + count - free);
  // Copying bottom up moves each text before it is overwritten.
  for (int r = grid->Rows() - 1; r >= row + count; --r) grid->setTextMatrix(r, column, grid->TextMatrix(r - count, column));
  for (int r = row; r < row + count && r < grid->Rows(); ++r) grid->setTextMatrix(r, column, QString());
}

QString JoinColumnTexts(const platform::FlexGrid* grid, int a, int b, int startRow, int endRow) {
  if (!grid) return {};
  const int R = grid->Rows();
  const int E = endRow > 0 ? endRow : R;
  const int F = endRow > 0 ? endRow : R - 1;
  const auto blank = [&](int r, int c) { return Module1::IsEmptyOrDash(grid->TextMatrix(r, c)); };
  const int fixedRef = startRow <= 1 ? 1 : startRow - 1;
  // Without a blank row the result is E, which is Rows itself when endRow is 0.
  QString result = QString::number(E);
  // When a is 2 the reference row is fixed above startRow; otherwise it is the row before the one
  // found, or F.
  const int noneRef = a == 2 ? fixedRef : F;
  if (noneRef >= 0 && !blank(noneRef, 1)) result += u'|' + grid->TextMatrix(noneRef, 1);
  if (E > 1) {
    for (int i = startRow + 1; i <= F; ++i) {
      if (!blank(i, a) || !blank(i, b)) continue;
      result = QString::number(i);
      const int ref = a == 2 ? fixedRef : i - 1;
      if (ref >= 1 && !blank(ref, 1)) result += u'|' + grid->TextMatrix(ref, 1);
      break;
    }
  }
  return result;
}

int FindMatchingRow(const platform::FlexGrid* grid, int a, int b, int row, bool group) {
  if (!grid) return row;
  const int R = grid->Rows();
  // With group the fallback becomes the last row of the run sharing row's column-1 value, where
  // the search stops.
  int result = group ? row : R - 1;
  if (R <= 1) return result;
  for (int i = row + 1; i < R; ++i) {
    if (group) {
      if (grid->TextMatrix(i, 1) != grid->TextMatrix(row, 1) ||
          Module1::IsGridRowEmptyOrDash(grid, i, false, false, 90))
        return result;
      result = i;
    }
    if (grid->TextMatrix(i, a) == grid->TextMatrix(row, a) && grid->TextMatrix(i, b) == grid->TextMatrix(row, b))
      return i;
  }
  return result;
}

}  // namespace editing
