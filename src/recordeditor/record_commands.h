#pragma once
// The commands of a record editor window: its toolbar and keys, the editing
// of its grids (the same grid editing as the main window's, run over the
// record editor's engine), copy and paste, section copies, symbols, the
// calculation, undo, the copy check, the declarant type menu and the
// choosers of its browse buttons. One instance per window: editors nest.
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QString>

#include "editing/editing_host.h"
#include "editing/field_clipboard.h"
#include "editing/grid_editing.h"
#include "sections/symbol_insertion.h"

class QAction;

namespace engine {
class FormEngine;
}

namespace recordeditor {

class frmMDMulti;

class RecordCommands : public editing::EditingHost {
 public:
  explicit RecordCommands(frmMDMulti& window);
  ~RecordCommands() override;
  RecordCommands(const RecordCommands&) = delete;
  RecordCommands& operator=(const RecordCommands&) = delete;

  // Fills the toolbar with its buttons, in their order; all hidden until
  // ShowToolbarButtons.
  void CreateToolbar(QToolBar* toolbar);
  // Shows the buttons once the tables are built: "keyRed" and the declarant
  // buttons only where the record kind asks for them.
  void ShowToolbarButtons(bool keyRed, bool declarant, bool fourDeclarantKinds);

  // ---- Keys and buttons ----
  // A key before the control in focus sees it (shift 1 Shift, 2 Ctrl, 4
  // Alt, compared exactly); sets keyCode to 0 when it takes the key.
  void Form_KeyDown(int& keyCode, int shift);
  // Whether the key runs one of those commands.
  static bool IsCommandKey(int keyCode, int shift);
  void Toolbar1_ButtonClick(const QString& key);
  void Toolbar1_ButtonMenuClick(const QString& key);

  // ---- The commands ----
  void CopyToClipboard();
  void Вставить(bool insert);
  // "Вставить" of a field's context menu, as Ctrl+V.
  void MenuPaste(QWidget* field) { clipboard_.MenuPaste(field); }
  // True when it took the key: it changed the grid or asked the user.
  bool УдалитьСтроку(bool fromKey);
  void ВставитьСтроку();
  void InsertSymbol();
  // Fills the field in focus with a one-line summary of the record's values.
  void Расчет();
  // The copy command copies nothing; it checks that a field is chosen.
  void CopyFrom();
  // The declarant type: 0 a person, 1 to 3 organisations (1 only in a
  // two-type record); the checked item of the menu "ОПФ".
  // The user's choice of a declarant type: ticks it, tells the record and lays the page out again.
  void SetDeclarantKind(int index);
  // Ticks the type a record holds (none for -1), without telling the record.
  void ShowDeclarantKind(int index);
  int DeclarantKind() const;
  QMenu* DeclarantMenu() const { return opf_; }
  // Opens the nested record of the current row of the grid being edited.
  void EditGridRecord();
  // Opens the address dialog for the address field n and writes its result
  // as the field's address element and companion's readable text.
  void EditAddress(int n, int companion);
  // The browse button of element n for the kinds only the record editor
  // has (applied files and images); false leaves it to the engine.
  bool BrowseCommand(int n);
  // An image (ext: "pdf", or "" for any image) for element n.
  void InsertImage(int n, const QString& ext);

  // The values of the fields of a section from firstKey to lastKey ("-1":
  // to the end) in the settings store: stored from copy 1 (its grids
  // appended to the program's table-default buffer), loaded into every copy.
  void СохранитьЛист(const QString& sectionKey, const QString& firstKey, const QString& lastKey);
  void ЗагрузитьЛист(const QString& sectionKey, const QString& firstKey, const QString& lastKey);

  editing::GridEditing& Grids() { return grids_; }
  sections::SymbolInsertion& Symbols() { return symbols_; }

  // ---- EditingHost ----
  void EditCellRecord() override { EditGridRecord(); }
  QString RememberedLineWidth() const override;
  void RememberLineWidth(const QString& text) override;
  QWidget* ActiveControl() const override;
  QString WindowCaption() const override;
  // Kind 5: the designations of the parts of a land parcel, from its number
  // and the contours of its boundaries. Kind 4 has no source grid in the
  // record kinds: its list stays as it is.
  void FillCmU2(QComboBox* combo, int c) override;
  // "Выбрать файл…" in an attachment column ("dVibrat", "dVibratJPG"): each
  // chosen file takes a row, its full path in the cell.
  std::optional<int> CellFilesKind(int c, const QString& item) const override;

 private:
  QAction* button(const QString& key) const;
  // Refuses the certificate's Delete or Backspace unless the user agrees.
  void certificateKey(int& keyCode);

  frmMDMulti& w_;
  engine::FormEngine& e_;
  editing::GridEditing grids_;
  editing::FieldClipboard clipboard_;
  sections::SymbolInsertion symbols_;
  QPointer<QToolBar> toolbar_;
  QPointer<QMenu> opf_;  // the declarant types
  bool fourKinds_ = false;
};

}  // namespace recordeditor
