#pragma once
// Stateless tests and settings on grids and combo boxes. Row 0 and column 0 of
// a grid are its fixed captions and row numbers, so only rows 1.. and columns
// 1.. count as data. A cell counts as empty when its text is exactly "" (a
// blank is data); the "OrDash" forms also take "-" as empty. A grid that is
// absent, or a cell that cannot be read, counts as data.

class QComboBox;
class QLineEdit;

namespace platform {
class FlexGrid;
}

namespace Module1 {

// True when no data cell holds text; false for no grid.
bool IsGridEmpty(const platform::FlexGrid* grid);
// True when every data cell is "" or "-"; false for no grid.
bool IsGridEmptyOrDash(const platform::FlexGrid* grid);
// True when columns 1 .. Cols - 1 of the row are all ""; false for no grid or
// for a row the grid does not have.
bool IsGridRowEmpty(const platform::FlexGrid* grid, int row);
// True when the first cells of the row hold no data: columns 1 to lastColumn
// (at most Cols - 1), or 1 to 4 with shortTest; "-" is data only with strict.
// No grid gives true; a cell that cannot be read gives false.
bool IsGridRowEmptyOrDash(const platform::FlexGrid* grid, int row, bool strict, bool shortTest, int lastColumn);
// Sets Row, Col, RowSel and ColSel in this order, each taken as a whole number;
// a value the grid refuses is skipped and the next one is still set.
void SetGridSelection(platform::FlexGrid* grid, double row, double col, double endRow, double endCol);
// The edit box of an editable combo box (the target of undo), nullptr when
// there is none.
QLineEdit* GetComboEditHandle(QComboBox* combo);

}  // namespace Module1
