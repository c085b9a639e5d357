#pragma once
// The XML text editor window: shows a text (an XML file or a protocol) with
// the file's folder and name in its caption. Every opening is one more
// independent window.
#include <QDialog>

#include "app/openers.h"

class QPlainTextEdit;

class frmEditor : public QDialog {
  Q_OBJECT
 public:
  explicit frmEditor(QWidget* parent = nullptr);

  // Set by the opener before Form_Load.
  QString txt;           // the text shown
  QString sd;            // folder of the shown file; also the editor's last folder
  QString sfl;           // its file name
  bool sLog = false;     // the text is a protocol
  bool sAct = false;
  bool sEncode = false;  // the file is UTF-8

  // Shows txt, sets the caption and takes sd as the last folder.
  void Form_Load();
  // The caption: the folder, "/" and the file name.
  void Заголовок();

  QString LastFolder() const { return lastFolder_; }
  QPlainTextEdit* Text1() const { return text_; }

  // Opens a new editor as the request says: modal (returns when it is
  // closed) or modeless (returns at once; the window deletes itself on close).
  static void Open(const Module1::XmlEditorRequest& request);

 private:
  QPlainTextEdit* text_ = nullptr;
  QString lastFolder_;
};
