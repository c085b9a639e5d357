#pragma once
// The calls with which a FormEngine reaches up to the window that runs it.
// The main window and the record editor implement them; every virtual has a
// default that does nothing, so an engine can run with no window (tests, or
// before the window exists).
#include <QString>

class QWidget;

namespace Module1 {
class ChooserOwner;
}

namespace engine {

class FormEngine;

class FormHost {
 public:
  virtual ~FormHost() = default;

  // BuildDescriptors has dealt the field rows into engine.fields (and the
  // section list into engine.sections) and is about to compute the section
  // starts. A host whose table is not its descriptor text alone changes it
  // here: the record editor puts its rows generated from the owner at the
  // head, folds record-kind aliases into the section key and sets up its
  // toolbar from the rows. The main window has nothing to do.
  virtual void FieldRowsBuilt(FormEngine& engine) { (void)engine; }

  // BuildDescriptors has dealt the grid-column rows into engine.columns; the
  // record editor folds its late alias here. The main window has nothing to do.
  virtual void ColumnRowsBuilt(FormEngine& engine) { (void)engine; }

  // The window whose status bar, common dialog and remembered folders the
  // browse buttons of the fields use; nullptr: the buttons do nothing.
  virtual Module1::ChooserOwner* ChooserWindow() { return nullptr; }

  // Runs the browse command of element n itself and returns true, or returns
  // false to leave it to the engine (the record editor opens nested records).
  virtual bool BrowseCommand(FormEngine& engine, int n) {
    (void)engine;
    (void)n;
    return false;
  }

  // The engine whose check box "МПШиринаГраф" decides whether saved column
  // widths are kept; nullptr: the engine's own (the record editor reads the
  // main window's).
  virtual FormEngine* WidthSettingEngine() { return nullptr; }

  // ---- Section instances, tabs and new document ----
  // Writes a status text into the first panel of the window's status bar SB1.
  virtual void ShowStatus(const QString& text) { (void)text; }
  // The text that panel shows.
  virtual QString StatusText() const { return {}; }
  // The document-modified flag NoSave of the window.
  virtual bool NoSave() const { return false; }
  virtual void SetNoSave(bool modified) { (void)modified; }
  // Sets the window caption from the document name and NoSave (see
  // WindowCaptionText); called after NoSave changed.
  virtual void ЗаголовокОкна() {}
  // A new document has been built, every tab hidden, before its first tab is
  // selected: fills the saved field defaults and the default table rows.
  virtual void NewDocumentDefaults(FormEngine& engine) { (void)engine; }
  // The user clicked the one-folder setting (now oneFolder): the window moves
  // the document's folder between its name box and the plan path field.
  virtual void MoveDocumentFolder(bool oneFolder) { (void)oneFolder; }
  // ---- end of section instances, tabs and new document ----

  // ---- Field events ----
  // HOOK, not built yet: takes the XML file-name parameters again from
  // their fields after an edit (the last step of the field handlers'
  // reaction). The main window fills it in with the export's file naming;
  // the record editor has nothing to do.
  virtual void запомнитьПараметрыXML() {}

  // A key other than Enter in a single-line field of element n, after the
  // engine's own reaction (the record editor's nested-record fields take
  // Delete and the keys that open the record).
  virtual void TextKeyDown(FormEngine& engine, int n, int keyCode, int shift) {
    (void)engine;
    (void)n;
    (void)keyCode;
    (void)shift;
  }
  // "Вставить" of the context menu of a single-line field or of a date
  // field's picker: the host pastes into box as its Ctrl+V does and says
  // true; false leaves the box's own paste.
  virtual bool FieldMenuPaste(FormEngine& engine, QWidget* box) {
    (void)engine;
    (void)box;
    return false;
  }
  // The user ticked or cleared check box n (not while loading), after the
  // record was marked modified; the record editor applies its lock rule.
  virtual void CheckBoxClicked(FormEngine& engine, int n) {
    (void)engine;
    (void)n;
  }
  // LayoutPage has placed the rows of a tab; the host applies the locks that
  // placing the rows has undone.
  virtual void PageLaidOut(FormEngine& engine) { (void)engine; }
  // Whether the layout shows field row `row` at all (a declarant record shows
  // only the rows of the chosen declarant type).
  virtual bool RowShown(const FormEngine& engine, int row) const {
    (void)engine;
    (void)row;
    return true;
  }
  // ---- end of field events ----

  // The rows of grid element n have been numbered (rows added, deleted or
  // pasted); the record editor colours its nested records' cells then.
  virtual void GridNumbered(FormEngine& engine, int n) {
    (void)engine;
    (void)n;
  }
};

}  // namespace engine
