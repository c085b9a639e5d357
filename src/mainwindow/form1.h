#pragma once
// The main window: hosts the document's tabs and the status bar `SB1`, starts
// the program's work and ends it.
#include <QMainWindow>

#include <memory>

#include "app/chooser_owner.h"
#include "document/document_file.h"
#include "editing/editing_host.h"
#include "editing/field_clipboard.h"
#include "editing/grid_editing.h"
#include "engine/form_engine.h"
#include "mainwindow/commands.h"
#include "mainwindow/document_io.h"
#include "platform/file_stamp.h"
#include "sections/calculation.h"
#include "sections/section_copy.h"
#include "sections/symbol_insertion.h"

class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;

namespace platform {
class FlexGrid;
}

namespace mainwindow {
class AutoSave;
// Answers of the ask-to-save step, as the old message boxes numbered them.
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;
}  // namespace mainwindow

class Form1 : public QMainWindow,
              public Module1::ChooserOwner,
              public engine::FormHost,
              public editing::EditingHost {
  Q_OBJECT
 public:
  explicit Form1(QWidget* parent = nullptr);
  ~Form1() override;

  // The first panel of the status bar, where operations report their result.
  void SetStatus(const QString& text) override;
  // The text shown at once, while a long step keeps the event loop waiting:
  // only the panel is painted, not the whole window with its pages.
  void SetStatusNow(const QString& text);
  QString StatusText() const override;

  // The form engine of the document's tabs and fields.
  engine::FormEngine& Engine() { return formEngine_; }
  // What the engine asks of its window.
  Module1::ChooserOwner* ChooserWindow() override { return this; }
  void ShowStatus(const QString& text) override { SetStatus(text); }
  bool FieldMenuPaste(engine::FormEngine&, QWidget* box) override {
    fieldClipboard_.MenuPaste(box);
    return true;
  }

  // The document-modified flag and the caption that shows it.
  bool NoSave() const override { return noSave_; }
  void SetNoSave(bool modified) override { noSave_ = modified; }
  void ЗаголовокОкна() override;
  // Takes the XML file-name parameters again from their fields.
  void запомнитьПараметрыXML() override;
  // The one-folder setting was clicked: the document's folder moves between
  // the name box and the plan path field.
  void MoveDocumentFolder(bool oneFolder) override;
  // The document name box on the toolbar: the name or path of the document,
  // without extension.
  QLineEdit* TextFile() const { return textFile_; }

  // The remembered folders and the line thickness (User in the settings
  // store), and the program folder.
  QString sAppPath;
  QString sOpenPath;
  QString sOpenRisPath;
  QString sImpPath;
  QString sExpPath;
  QString sTmpPath;
  QString sOpenXMLPath;
  QString sOpenZIPPath;  // read at start, never written back
  QString sTxtLineW;     // millimetres, decimal comma

  // The shared file and folder choosers reach the window through these.
  Module1::CommonDialogState* CommonDialog1() override { return &commonDialog1_; }
  Module1::RememberedFolders Folders() override { return {sAppPath, sOpenRisPath, sOpenXMLPath, sTmpPath}; }

  // ---- Start-up and shutdown ----
  // The first activation opens "Реестры ТРВ/Реестр 1.trv" when it exists and
  // documents can be read; later activations do nothing.
  void Form_Activate();
  // Asked before the window closes: true cancels the close (the user chose
  // Cancel, or the document could not be saved).
  bool Form_QueryUnload();
  // Writes the placement and the remembered folders; then the program ends.
  void Form_Unload();

  // ---- The document as a whole ----
  // The document reader and writer; nullptr: the .trv files (the default).
  void SetDocumentIo(mainwindow::DocumentIo* io) { documentIo_ = io; }
  mainwindow::DocumentIo& Documents() const { return documentIo_ ? *documentIo_ : *fileIo_; }
  // The document file of the window's engine (its raster bindings included).
  document::DocumentFile& DocumentFile() { return documentFile_; }
  // The file the document was opened from or last saved to; an empty path
  // for a new document. The name box shows it without its extension, so the
  // name alone cannot tell it when ".trv" is part of the name.
  struct OwnFile {
    QString path;
    bool readInPart = false;  // lines of it were not read: a save over it loses them
    // The file when the document last read or wrote it (no size: not known).
    platform::FileStamp stamp;
    // Takes the size and time the file has now.
    void TakeStamp() { stamp = platform::FileStamp::Of(path); }
    // The file is there and differs from the stamp taken.
    bool ChangedOnDisk() const;
  };
  const OwnFile& DocumentOwnFile() const { return ownFile_; }
  void SetDocumentOwnFile(OwnFile file) { ownFile_ = std::move(file); }
  // The document named on the command line: the first activation opens it
  // in place of "Реестр 1.trv".
  void SetStartupDocument(const QString& path) { startupDocument_ = path; }
  // Puts the document at the head of the recent documents and of the `Open`
  // menu: path, or when empty the file the name box names.
  void ПоследнийФайл(const QString& path = {});
  // Rewrites the list files from the combo lists and the document's values;
  // for each list not written, the line that says so ("" for one written).
  QStringList SaveListFiles();
  // A new document: the saved field defaults and the default table rows.
  void NewDocumentDefaults(engine::FormEngine& engine) override;
  // Replaces the document by a new empty one, after asking to save a
  // modified one. The callers raise bLoading around it.
  void СоздатьФайл();
  // Reads a document file into the window (callers raise bLoading).
  void Открыть(const QString& path, bool leaveModified);
  void OpenDocumentDialog();
  // Writes the document to the file the name box names; true when written.
  bool SaveDocument();
  // Asks whether to save a modified document (an unmodified one is not
  // asked about). kAnswerCancel tells the caller to stop: the user chose
  // Cancel, or chose to save and the document was not saved.
  int СохранитьСпросить();

  // ---- Commands ----
  // The command dispatchers: a toolbar button by its key, a drop-down menu
  // item by its key (position counted from 1 in its owner's menu), and a key
  // with its shift state (1 Shift, 2 Ctrl, 4 Alt), which sets the code to 0
  // when it takes the key from the control in focus.
  void Toolbar1_ButtonClick(const QString& key);
  void Toolbar1_ButtonMenuClick(const QString& ownerKey, const QString& itemKey, int position, const QString& caption);
  void Form_KeyDown(int& keyCode, int shift);
  void RunCommand(mainwindow::Command command);
  // Puts the recent documents (User\LastFiles0..9) under the `Open` menu.
  void FillRecentFiles();
  QToolBar* Toolbar1() const { return toolbar1_; }
  // The automatic save of the setting "МПАвтоФайл".
  mainwindow::AutoSave* AutoSaver() const { return autoSave_; }

  // ---- Commands of later parts of the program (later_commands.cpp) ----
  // Reached from the toolbar, its menus and the keys as the users know them;
  // each says in the status bar that it is not available yet.
  // The export switches, raised around one ExportXml call.
  bool bExpFD = false;   // FD_GKO.xsd
  bool bExpSTD = false;  // STD_Cadastral_Cost.xsd
  void ExportXml(int mode);
  void Расчет();
  void CopyFrom(bool focusedFieldOnly);
  void PrintCurrentSection();
  void PrintSections(bool currentTabOnly);  // into Word
  void PrintCurrentSectionWriter();
  void PrintSectionsWriter(bool currentTabOnly);
  void ВОдинДокументWord();
  void ВОдинДокументWriter();
  void OpenPrintTemplate();
  void ConvertToPdf();
  // kind 0 a file, 1 the electronic documents, 3 the attached files, 4 all.
  void Sign(int kind);
  void VerifySignature();
  void АрхивироватьXMLНов(bool electronicDocument);
  // The XML editor's signing and archive, on the file it shows; the status text.
  QString SignXmlFile(const QString& path);
  QString ArchiveXmlFile(const QString& path);
  void StartXmlEditor();
  void ShowXsdSchema();
  void SaveAs();
  // Keeps the values of the section shown (its first instance) as the
  // defaults of every new document, after asking.
  void СохранитьЗначенияРаздела();
  // The program settings window: a record editor in settings mode, shown
  // modally; nothing when bOpen is false.
  void Редактирование(bool itsCopy, bool bOpen);

  // ---- Editing commands (editing_commands.cpp) ----
  // The grid editing of the document's grids (its flags, among them bDelKey,
  // which Delete without Shift, Ctrl or Alt raises).
  editing::GridEditing& GridEditor() { return gridEditing_; }
  // Puts the selected text of the control in focus on the clipboard (a
  // field, the tab strip's caption, the name box, grid cells).
  void CopyToClipboard();
  // Pastes the clipboard text into the control in focus. With insert set the
  // command inserts it at the caret itself; without, the control's own paste
  // follows (Ctrl+V).
  void Вставить(bool insert);
  // The row operations on the grid in focus; УдалитьСтроку returns true when
  // it took the key: it changed the grid or asked the user, whatever the answer.
  bool УдалитьСтроку(bool fromKey);
  void ВставитьСтроку(bool fromKey, platform::FlexGrid* grid);
  void InsertSymbol();
  // What the grid editing asks of the window.
  bool ShowAddressDialog(editing::AddressExchange& exchange) override;
  QString RememberedLineWidth() const override { return sTxtLineW; }
  void RememberLineWidth(const QString& text) override { sTxtLineW = text; }
  QString WindowCaption() const override { return windowTitle(); }
  QWidget* ActiveControl() const override { return focusWidget(); }
  // The grid the focus is in, or whose cell editor has the focus; nullptr
  // when the focus is elsewhere.
  platform::FlexGrid* FocusedGrid() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  // The window's keys, before the control in focus sees them; and a resize
  // of the central area lays the page out again.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool ShowElectronicDocumentsTip(QObject* watched, QEvent* event);
  void Form_Load();
  void ReadRememberedFolders();
  void CreateToolbar();
  void CreateFileBox();
  void FillPictureCombos();
  void OpenRecentDocument(const QString& caption);
  // The control's own paste that follows Ctrl+V.
  void ControlOwnPaste(QWidget* focus);
  // The field a control shows: its EditorKind word and its value control;
  // an empty kind for a control that shows no field.
  // The source chooser of the copy command (frmInput, mode 2).
  std::optional<int> ChooseCopySource(const QString& caption, const QString& frameCaption,
                                      const std::vector<sections::SourceItem>& items);

  QLabel* sb1Panel1_ = nullptr;
  QToolBar* toolbar1_ = nullptr;
  QMenu* openMenu_ = nullptr;
  QLineEdit* textFile_ = nullptr;
  QWidget* pageArea_ = nullptr;  // the central area holding the tabs and the page
  engine::FormEngine formEngine_;
  editing::GridEditing gridEditing_{formEngine_, this};
  editing::FieldClipboard fieldClipboard_{formEngine_, gridEditing_};
  // The section operations over the engine (section_commands.cpp).
  sections::Calculation calculation_{formEngine_};
  sections::SectionCopy sectionCopy_;
  sections::SymbolInsertion symbols_{formEngine_};
  Module1::CommonDialogState commonDialog1_;
  document::DocumentFile documentFile_{formEngine_};
  std::unique_ptr<mainwindow::DocumentIo> fileIo_;
  mainwindow::DocumentIo* documentIo_ = nullptr;
  QString startupDocument_;
  OwnFile ownFile_;
  mainwindow::AutoSave* autoSave_ = nullptr;  // a child of the window
  bool noSave_ = false;
  bool activated_ = false;  // the first activation has run
  bool unloaded_ = false;
};
