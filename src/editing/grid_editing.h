#pragma once
// The editing of the grid fields of one window: the floating cell editors
// placed over the current cell, entering and leaving cells with cleaning and
// rounding, the grid keys, inserting, appending and deleting rows, and
// copying and pasting blocks of cells. Symbols are inserted by
// sections::SymbolInsertion, for every window alike.
//
// It works on the window's FormEngine and receives the grids' events through
// engine::GridEvents; the window installs it (engine.gridEvents = &editing).
// What differs between windows comes from the engine's HostProfile and
// FormHost and from the EditingHost; each window owns one GridEditing, whose
// flags (bBusy ...) are that window's own.
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "editing/editing_host.h"
#include "engine/grid_events.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QObject;
class QPoint;
class QWheelEvent;
class QWidget;

namespace engine {
class FormEngine;
struct ColumnDescriptor;
}  // namespace engine

namespace platform {
class FlexGrid;
}

namespace Module1 {
struct CellChoice;
}

namespace editing {

class GridEditing : public engine::GridEvents {
 public:
  explicit GridEditing(engine::FormEngine& engine, EditingHost* host = nullptr);
  ~GridEditing() override;
  GridEditing(const GridEditing&) = delete;
  GridEditing& operator=(const GridEditing&) = delete;

  // ---- State of the window's grid editing ----
  // Raised while the program itself changes grid contents: the grid events
  // are then ignored (entering a cell only records FGIndex).
  bool bBusy = false;
  QString sEditValue;       // the text of the cell entered last
  bool bComboFill = false;  // the cell's text is being put into a combo editor
  // Raised by the window for every Delete without Shift, Ctrl or Alt; the
  // address cells' editor reads it and every combo editor text change clears it.
  bool bDelKey = false;

  // ---- Grid events (engine::GridEvents) ----
  void FG_Click(int n) override;
  void FG_EnterCell(int n) override;
  void EditorForTypedKey(int n, QWidget*& editor) override;
  void FinishCellEdit(int n) override;
  void HandleGridKey(int n, int& keyCode, int shift) override;
  // Moving or selecting changes no value: neither marks the document modified.
  void MarkModifiedOnGridMove(int n) override;
  void MarkModifiedOnGridSelect(int n) override;
  // The editor follows its cell while the cell is in view, else it is hidden.
  void HideEditorOnGridScroll(int n) override;

  // Rounds the numeric columns of grid n to their formats and reduces cells
  // of dashes and blanks to "-".
  void округлениеТаблиц(int n);

  // ---- The floating editors' reactions ----
  void TxtEditChange();
  void TxtEditKeyDown(int& keyCode, int shift);
  // A double click on a nested record's coloured cell opens the record.
  void TxtEditDblClick();
  void DateEditChange();
  // Escape in a cell editor (`editor` or a part of it): the cell gets back
  // the whole text it had when the editor opened (and the coded address
  // beside it), and the editor shows it. False when there was no edit to
  // take back, or no cell editor is shown there.
  bool TakeEditBack(QWidget* editor);
  // Whether column row c shows a nested record (kind 20) or keeps it (its
  // dictionary id names the shown twin, "NotXML_...").
  bool IsNestedRecordColumn(int c) const;
  // After asking, empties the nested-record cells of the current row of
  // grid, the shown summary and the kept record together; false when declined.
  bool ClearNestedRecord(platform::FlexGrid* grid);
  void CmTGotFocus(int c);
  // The focus went from the list editor of column row c to another control
  // (not its own list, another window or the menu): the editor goes, and the
  // cell is left as a move out of it leaves it.
  void CmTLostFocus(int c);
  // The wheel over a list or date editor is the wheel over its grid: the
  // grid scrolls, or the page turns where the grid cannot; no value changes.
  void WheelOverCellEditor(const QWheelEvent* event);
  void CmTChange(int c);
  void CmTClick(int c);
  void CmTKeyDown(int c, int& keyCode, int shift);
  void ICm1Click(int i);
  void ICm1KeyDown(int i, int& keyCode, int shift);
  void CmU2KeyDown(int& keyCode, int shift);
  // Tab or Enter: the next cell (column 1 of the next row after the last column).
  void MoveToNextCell(int& keyCode);

  // ---- Rows ----
  // Inserts rows or cells at the selection of the active grid after asking;
  // with gridGiven one row before the selection of `grid`, unasked.
  void ВставитьСтроку(bool gridGiven, platform::FlexGrid* grid);
  // Appends a row to the active grid and selects its first cell.
  void AppendGridRow();
  // Deletes rows, pulls cells up or empties a block of the active grid (see
  // grid_rows.cpp); true when it changed the grid. `asked` tells whether the
  // user was asked: the key that called it is then used up, whatever the
  // answer, or a declined emptying would reach the editor over the block.
  bool УдалитьСтроку(bool fromKey, bool* asked = nullptr);

  // ---- Clipboard ----
  // Copies the grid's selected block, or one cell, and reports in the status
  // bar; `focus` is the control in focus (a cell editor or the grid).
  void CopyClipboard(platform::FlexGrid* grid, QWidget* focus);
  // Pastes text into the grid: a block (TAB or line break) at the selection,
  // else one value into the selected cells or at the caret of `target` (a
  // cell editor, or the grid). Reports in the status bar.
  void PasteIntoGrid(platform::FlexGrid* grid, QWidget* target, const QString& text);
  // Writes a block text at the grid's selection after the questions that fit
  // it to the selection; false when the user refused.
  bool PasteClipboard(platform::FlexGrid* grid, const QString& text);
  // Pastes the clipboard text through the open cell editor `editor`: the
  // paste of Ctrl+V, Shift+Insert and the editor's own context menu.
  void PasteIntoCellEditor(QWidget* editor);

  // The auto-save interval of the settings in whole minutes, 0 to 60.
  int СколькоМинут();

  // ---- Lookups ----
  // The grid of the active control: the grid in focus, or the grid of
  // FGIndex when a floating editor has the focus; nullptr otherwise.
  platform::FlexGrid* ActiveGrid() const;
  platform::FlexGrid* GridOf(int n) const;
  // Whether w (or the control it belongs to) is a floating cell editor.
  static bool IsCellEditor(const QWidget* w);

  engine::FormEngine& engine() const { return e_; }

 private:
  // The column row of grid column `col` of the grid of element n, or -1.
  int columnRow(int n, int col) const;
  const engine::ColumnDescriptor* column(int c) const;
  void routeEditors();
  // The text cell editors' context menu: the line box's own, whose
  // "Вставить" is the cell editor's paste.
  void showEditorMenu(QLineEdit* edit, const QPoint& at);
  // The status naming a date typed into a date cell that is no date.
  void cellDateNotRead(const QString& typed);
  // A single value pasted into the current cell of grid, when it is a date
  // cell: read as a typed date, by its picker when `target` is the picker
  // open over it. Nothing when the cell is no date cell; false when the
  // text is no date, which leaves the cell and is named in the status.
  std::optional<bool> pasteIntoDateCell(platform::FlexGrid* grid, QWidget* target, const QString& text);
  // Shows the date of a cell's text in the date editor, today for none; the cell is not written.
  void showCellDate(QDateEdit* d, const QString& cell);
  // Shows text in a combo editor, raising nothing: its item when it has one, else as typed.
  static void ShowQuietly(QComboBox* combo, const QString& text);
  void placeEditor();
  void markModified();
  void status(const QString& text);
  // Writes one cell; true (and the document marked modified once the
  // operation ends) when its text changed.
  bool writeCell(platform::FlexGrid* grid, int r, int c, const QString& text);
  void finishCell(platform::FlexGrid* grid, int n);
  // The text editor's maximum length for the current cell's column.
  void limitText(QLineEdit* t, platform::FlexGrid* grid);
  // Sets a cell editor's maximum length, its caret and selection kept.
  static void SetMaxLength(QLineEdit* t, int most);
  // Pastes text at a cell editor's caret whole.
  void insertAtCaret(QLineEdit* edit, const QString& text);
  void moveOn(platform::FlexGrid* grid, bool enter);
  // Enter and the arrows in a cell editor: true when the key moved the cell.
  bool moveByKey(platform::FlexGrid* grid, int keyCode, bool atStart, bool atEnd);
  void addressExchange(int c);
  // The status for an address editor of column row c left with a text typed
  // into it, which its cell does not take; "" for none.
  QString addressTextNotKept(int c, const QComboBox* combo, const QString& cell) const;
  void dictionaryChoice(int c, QComboBox* combo);
  // The choosers of a file column: the window's own attachment chooser
  // (of dialog kind `kind`), the image chooser, the folder chooser.
  enum class FileChooser { Attachment, Image, Folder };
  // Runs the chooser for the current cell under `combo` and writes its result.
  void fileChoice(QComboBox* combo, FileChooser chooser, int kind = 0);
  // Writes what a file chooser gave into the current cell; several files
  // after the question for a row that holds a file, each in a row of its own.
  // folderLeft: the column to the left takes a file's folder, this one its name.
  void placeChosenFiles(platform::FlexGrid* grid, const Module1::CellChoice& choice, bool folderLeft);
  void paintCell(platform::FlexGrid* grid, int r, int c);
  QWidget* focusControl() const;

  engine::FormEngine& e_;
  EditingHost defaultHost_;
  EditingHost& host_;
  std::unique_ptr<QObject> events_;     // receives the editors' signals and events
  QPointer<QWidget> shownEditor_;       // the editor over the current cell
  QPointer<platform::FlexGrid> shownIn_;  // the grid it floats in
  bool searching_ = false;              // the classifier search of a combo editor is open
  bool addressDone_ = false;            // the address exchange ran for the current text change
  bool changed_ = false;                // a cell changed during the current operation
  bool pasting_ = false;                // a paste is going into a cell editor
  int addressesAsText_ = 0;             // addresses the current paste kept without codes
  std::optional<QString> pictureText_;  // a picture combo's own value ("палитра..." and the like)
  std::optional<QString> editTwin_;     // the hidden coded address beside the cell entered last
};

}  // namespace editing
