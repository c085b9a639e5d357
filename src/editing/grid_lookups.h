#pragma once
// Column lookups and edits over one grid. Row 0 holds the captions and
// column 0 the row numbers; texts are compared exactly.
#include <QString>

namespace platform {
class FlexGrid;
}

namespace editing {

// True when every data cell of the column is "" (also for a grid without data rows).
bool ПустойСтолбец(const platform::FlexGrid* grid, int column);
// The first data row whose cell in the column equals text, or 0.
int НайтиВСтолбце(const platform::FlexGrid* grid, int column, const QString& text);
// Inserts count empty cells into the column at row, pushing its cells down;
// the grid grows only as far as no text falls off its end.
void ВставитьВСтолбец(platform::FlexGrid* grid, int column, int row, int count);
// The next row after startRow (up to endRow, or the last row when endRow is
// 0) whose cells in columns a and b are blank ("" or "-"), as text, with "|"
// and the column-1 text of its reference row when that is not blank.
QString JoinColumnTexts(const platform::FlexGrid* grid, int a, int b, int startRow, int endRow);
// The next row after row that repeats its values in columns a and b; with
// group the search stays within the following non-blank rows of the same
// column-1 value.
int FindMatchingRow(const platform::FlexGrid* grid, int a, int b, int row, bool group);

}  // namespace editing
