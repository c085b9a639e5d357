#pragma once
// The XML text editor window: one electronic document (an XML file the
// program wrote) or one protocol text. It marks its caption when the text
// differs from what it was given, shows the caret's line, finds words,
// changes the font size, saves, opens and creates documents and checks a
// document against its XML schema, listing every error with its line.
// Every opening is one more independent window.
#include <QDialog>
#include <functional>

#include "app/openers.h"
#include "platform/ui.h"
#include "xmltools/editor_text.h"
#include "xmltools/saved_bytes.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QToolBar;
namespace xmltools {
class LargeTextView;
}

class frmEditor : public QDialog {
  Q_OBJECT
 public:
  explicit frmEditor(QWidget* parent = nullptr);

  // Set by the opener before Form_Load.
  QString txt;           // the text given; the modified mark compares against it
  QString sd;            // folder of the shown file
  QString sfl;           // its file name
  bool sLog = false;     // no XML document: the document commands are hidden
  bool sAct = false;     // set by the openers, not used by the window
  bool sEncode = false;  // the file is UTF-8 (else windows-1251)
  QString sOpPath;       // folder for choosing a file to open

  // Shows txt, sets the caption, shows or hides the document commands and
  // takes sd as the folder to open from.
  void Form_Load();
  // The caption: the folder, "/" and the file name; removes the modified mark.
  void Заголовок();

  // Saves the text to path; true when the file was written.
  bool СохранитьФайл(const QString& path);
  // Saves under a name the user chooses; true when written.
  bool SaveAs();
  // A new, empty electronic document (after asking to save a modified one).
  void Создать();
  // Lets the user choose a file and shows it (after asking to save).
  void Открыть();
  // Reads the file and shows it; false (with a message) when it cannot be read.
  bool ОткрытьФайл(const QString& path);
  // 0 STD_Cadastral_Cost.xsd, 1 FD_GKO.xsd, -1 anything else; sets sLog and
  // the document commands.
  int ПроверитьВидXML(const QString& path);
  // Whether the file is an XML document at all; sets sLog and the commands.
  void itsXml(const QString& spathF);
  // Checks the shown document against its schema and lists the result.
  void ПроверитьЭлектронныйДокумент();

  // Find: ask true always asks for the text; false searches again for the
  // remembered one (asking when there is none).
  void FindText(bool ask);
  void ShowLineNumber();
  void ChangeFontSize(bool up);
  void UndoActiveControl();
  // Asks whether to save the changed text: Yes, No or Cancel; saved tells
  // whether it was saved.
  platform::MsgAnswer AskSave(bool& saved);

  bool IsModified() const { return modified_; }
  QPlainTextEdit* Text1() const { return text_; }
  // A text longer than this many characters is shown in a lean read view
  // until the user first edits it; returns the size it had.
  static qsizetype SetLargeTextSize(qsizetype characters);
  xmltools::LargeTextView* LargeView() const { return large_ ? view_ : nullptr; }
  QToolBar* Toolbar1() const { return toolbar_; }
  QListWidget* CheckList() const { return checkList_; }
  QString StatusText() const;
  void SetStatus(const QString& text);
  QString SearchText() const { return searchText_; }
  // The folder the window was loaded with.
  QString LastFolder() const { return sOpPath; }

  // Signing and packing belong to the main window's commands; each entry
  // runs the command on the file shown and gives the status text to show.
  using DocumentCommand = std::function<QString(const QString& path)>;
  static void SetDocumentCommands(DocumentCommand sign, DocumentCommand zip);

  // Opens a new editor as the request says: modal (returns when it is
  // closed) or modeless (returns at once; the window deletes itself on close).
  static void Open(const Module1::XmlEditorRequest& request);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Esc closes the window as its close box does, asking to save.
  void reject() override;

 private:
  void createToolbar();
  void setDocumentCommandsVisible(bool visible);
  // Runs a document command on the file shown, saved first when the user wants.
  void runDocumentCommand(const DocumentCommand& command);
  void onTextChanged();
  void onContentsChange(int position, int removed, int added);
  void goToIssue(QListWidgetItem* item);
  void showText(const QString& text, bool caretAtEnd);
  void fillEditBox(const QString& text);
  // The first edit of a text in the read view: the text goes into the edit
  // box at the same caret and selection, and the input is applied there.
  void switchToEditBox(QEvent* input);
  // The text shown, every character as given, what the user edited as edited.
  QString shownText() const;
  void fitToScreen();
  // The file shown is now path: its folder and name, and the caption.
  void showFileName(const QString& path);
  bool askToKeepChanges();  // false when the user cancelled
  // Takes a decoded file (or an empty one) as the text to compare against,
  // with its bytes, encoding and line ends; empties the box and the check list.
  void takeDocument(xmltools::DecodedText d, QByteArray bytes, bool read);
  // How the text shown differs from the file's own encoding (bad bytes, an
  // encoding no library reads); "" when it does not.
  QString shownOtherwise() const;
  QString currentPath() const;

  QToolBar* toolbar_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  xmltools::LargeTextView* view_ = nullptr;
  bool large_ = false;  // the read view shows the text
  xmltools::BoxText box_;  // the edit box's text as given and edited
  QString boxGiven_;       // what the box was given or last saved as
  QListWidget* checkList_ = nullptr;
  QLabel* status_ = nullptr;
  QString searchText_;
  bool modified_ = false;
  bool loading_ = false;
  // The shown file's bytes and how they were read, so that a save writes
  // them the same way.
  xmltools::OpenedText opened_;
  // The file's bytes are not valid in its encoding (named here), from this line.
  QString invalidIn_;
  int invalidLine_ = 0;
};
