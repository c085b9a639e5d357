#pragma once
// The record editor: a modal window that edits one record, either the
// program's settings (settings mode) or a nested record kept in a field or a
// grid row of its owner. It runs its own FormEngine with the record editor's
// profile; every editor instance keeps its own state, so editors nest.
#include <QDialog>
#include <memory>

#include "app/chooser_owner.h"
#include "engine/form_engine.h"
#include "recordeditor/record_descriptors.h"

class QLabel;
class QPushButton;
class QStatusBar;
class QToolBar;

namespace recordeditor {

class frmMDMulti;
class RecordCommands;

// The public variables an opener sets before it shows the window.
struct EditorOpenParameters {
  QString sRVers;       // record kind
  QString formname;     // window title
  int rejim = 0;        // not 0: settings mode
  int qMain = -1;       // owner element; -1: none
  int kMain = -1;       // companion element, or the owner grid's element
  int rowMain = -1;     // owner grid row; -1: the record belongs to a field
  QString filtrDoc;     // document-code filter of the dictionary combos
  QString isOwner;      // the owner's caption, normalised (kept for what reads it)
  bool itsCopy = false; // take the record from the copy buffer
  RecordOwner owner;    // the window that keeps the record
  // The main window's engine, whose check box "МПШиринаГраф" the record
  // editor follows, and its remembered folders; nullptr: none.
  engine::FormEngine* mainEngine = nullptr;
  Module1::ChooserOwner* mainWindow = nullptr;
};

// Reading a record into the page and writing it back: the record exchange
// with the owner or the settings store. The default has none.
class RecordIo {
 public:
  virtual ~RecordIo() = default;
  // The page has been built and laid out: fills the record's values.
  virtual void FillValues(frmMDMulti& editor) { (void)editor; }
  // Checks and saves the record; true when it was saved.
  virtual bool SaveRecord(frmMDMulti& editor) {
    (void)editor;
    return false;
  }
  // The record opened counts as modified (it came from a stored default).
  virtual bool OpenedModified(const frmMDMulti& editor) const {
    (void)editor;
    return false;
  }
  // The declarant type the record holds (-1: none marked), and the user's choice of it.
  virtual int DeclarantType(const frmMDMulti& editor) const {
    (void)editor;
    return 0;
  }
  virtual void SetDeclarantType(frmMDMulti& editor, int type) { (void)editor, (void)type; }
};

// Answers of the ask-to-save step, as the old message boxes numbered them.
inline constexpr int kAnswerNone = 0;  // nothing was pending
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

class frmMDMulti : public QDialog, public engine::FormHost, public Module1::ChooserOwner {
  Q_OBJECT
 public:
  explicit frmMDMulti(const EditorOpenParameters& parameters, QWidget* parent = nullptr, RecordIo* io = nullptr);
  ~frmMDMulti() override;

  // Shows the window modally; returns bDialOK: -1 when it closed with nothing
  // left unsaved, 0 when it was cancelled or its record kind is unknown.
  int ShowModal();
  // The result for the opener.
  int bDialOK = 0;

  const EditorOpenParameters& Parameters() const { return params_; }
  bool SettingsMode() const { return params_.rejim != 0; }
  // False when the record kind is not in the catalogue: the window is never shown.
  bool Loaded() const { return engine_ != nullptr; }
  engine::FormEngine& Engine() { return *engine_; }
  const DescriptorResult& Descriptors() const { return built_; }
  // The record exchange: the window's own unless an opener gave one.
  RecordIo* Io() const { return io_; }
  // The exchange a nested editor is handed: none when this window keeps its
  // own record (the nested one makes its own), else the opener's.
  RecordIo* NestedIo() const { return ownIo_ ? nullptr : io_; }
  // The parameters of a nested record editor of kind that this window owns:
  // titled by the current tab's caption, " - " and captionTail, and handed this
  // window's main window. The opener sets the owner element and the filter.
  EditorOpenParameters NestedParameters(const QString& kind, const QString& captionTail) const;

  // ---- FormHost ----
  void FieldRowsBuilt(engine::FormEngine& engine) override;
  void ColumnRowsBuilt(engine::FormEngine& engine) override;
  Module1::ChooserOwner* ChooserWindow() override { return this; }
  void ShowStatus(const QString& text) override { SetStatus(text); }
  bool NoSave() const override { return noSaveM_; }
  // A value filled while the window loads does not mark the record.
  void SetNoSave(bool modified) override;
  // The caption: formname, with " *" while the record has unsaved changes.
  void ЗаголовокОкна() override;
  void NewDocumentDefaults(engine::FormEngine& engine) override;
  bool BrowseCommand(engine::FormEngine& engine, int n) override;
  engine::FormEngine* WidthSettingEngine() override { return params_.mainEngine; }
  void TextKeyDown(engine::FormEngine& engine, int n, int keyCode, int shift) override;
  bool FieldMenuPaste(engine::FormEngine& engine, QWidget* box) override;
  void CheckBoxClicked(engine::FormEngine& engine, int n) override;
  void PageLaidOut(engine::FormEngine& engine) override;
  // A declarant record shows the rows of its chosen type and the common ones.
  bool RowShown(const engine::FormEngine& engine, int row) const override;
  // The nested records' cells of a marked table get their colour.
  void GridNumbered(engine::FormEngine& engine, int n) override;
  // The toolbar's "keyRed": opens the nested record of the field in focus
  // (a field of kind "Исправить", or the field that shows its record).
  void EditFocusedRecord();

  // ---- ChooserOwner ----
  void SetStatus(const QString& text) override;
  QString StatusText() const override;
  Module1::CommonDialogState* CommonDialog1() override { return &commonDialog1_; }
  Module1::RememberedFolders Folders() override;

  // ---- The record as a whole ----
  // Resets the page, builds it, fills the values and shows the first tab.
  void OpenRecord();
  // Numbers the rows of every grid; the nested-record columns of a table
  // whose field is marked for it get their colour.
  void RenumberAllGrids();
  // Each tab's tooltip is its section's long caption.
  void SetTabToolTips();
  // Saves the record; with close set and saved, the window closes.
  void SaveAndClose(bool close);
  bool SaveRecord();
  // Asks whether to save unsaved changes: kAnswerNone when there are none,
  // else kAnswerYes (saved), kAnswerNo or kAnswerCancel (also a failed save).
  int СохранитьСпросить();
  // Opens the record editor of the nested record of element n (a field of
  // kind "Исправить"); companion is the element of its printed text, or -1.
  void Редактирование(int n, int companion);
  // Asked before the window closes: true keeps it open.
  bool Form_QueryUnload();
  void Form_Unload();

  // The settings dialog's buttons and the toolbar.
  QPushButton* OKButton() const { return okButton_; }
  QPushButton* CancelButton() const { return cancelButton_; }
  QPushButton* HelpButton() const { return helpButton_; }
  QToolBar* Toolbar1() const { return toolbar1_; }
  // The toolbar's and the keys' commands and the grid editing; nullptr when
  // the record kind is unknown.
  RecordCommands* Commands() const { return commands_.get(); }
  QString sTxtLineW;  // line thickness of drawn symbols, millimetres with a decimal comma

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void CreateWindowControls();

  EditorOpenParameters params_;
  RecordIo* io_;
  std::unique_ptr<RecordIo> ownIo_;
  DescriptorRequest request_;
  DescriptorResult built_;
  std::unique_ptr<engine::FormEngine> engine_;
  std::unique_ptr<RecordCommands> commands_;
  Module1::CommonDialogState commonDialog1_;
  // Folders of the choosers when no main window hands out its own.
  QString sAppPath_, sOpenRisPath_, sOpenXMLPath_, sTmpPath_;
  QToolBar* toolbar1_ = nullptr;
  QWidget* pageArea_ = nullptr;
  QWidget* buttonRow_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QPushButton* helpButton_ = nullptr;
  QStatusBar* sb1_ = nullptr;
  QLabel* sb1Panel1_ = nullptr;
  bool noSaveM_ = false;
  bool cancelled_ = false;  // the Cancel button closes without a question
  bool unloaded_ = false;
};

}  // namespace recordeditor
