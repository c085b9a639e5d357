#pragma once
// What the main window needs of the document file: reading a document into
// the window and writing it (FileDocumentIo; tests put in their own).
#include <QString>

class Form1;

namespace mainwindow {

class DocumentIo {
 public:
  virtual ~DocumentIo() = default;
  // Reads the document file at path into the window; NoSave takes
  // leaveModified afterwards. Reports its own success and failures.
  virtual void Открыть(Form1& window, const QString& path, bool leaveModified) = 0;
  // The open command: lets the user choose a document and reads it.
  virtual void OpenDocumentDialog(Form1& window) = 0;
  // Writes the document to the file that nameText (the trimmed text of the
  // name box) names, asking before it replaces a file that is not the
  // document's own; true only when the document was written.
  virtual bool WriteDocumentFile(Form1& window, const QString& nameText) = 0;
};

}  // namespace mainwindow
