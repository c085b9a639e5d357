#pragma once
// The events of the grid fields, which the grid editing handles. The engine
// routes every grid's events here with the grid's element index bound; the
// window that owns the engine installs its grid editing as the receiver.
namespace engine {

class GridEvents {
 public:
  virtual ~GridEvents() = default;
  virtual void FG_Click(int n) = 0;
  virtual void FG_EnterCell(int n) = 0;
  virtual void FinishCellEdit(int n) = 0;  // LeaveCell
  // Sets keyCode to 0 when it takes the key from the grid.
  virtual void HandleGridKey(int n, int& keyCode, int shift) = 0;
  virtual void MarkModifiedOnGridMove(int n) = 0;    // RowColChange
  virtual void MarkModifiedOnGridSelect(int n) = 0;  // SelChange
  virtual void HideEditorOnGridScroll(int n) = 0;    // Scroll
  // A character typed on the grid itself: opens the current cell's editor and
  // names it, or leaves editor null when the cell takes no typing.
  virtual void EditorForTypedKey(int n, QWidget*& editor) = 0;
};

}  // namespace engine
