#pragma once
// What the main window needs of the document file: reading a document into
// the window and writing it. The reader and writer are a later part of the
// program; until then the window runs with NoDocumentIo, whose every call
// tells the user that the operation is not available yet.
#include <QString>

class Form1;

namespace mainwindow {

class DocumentIo {
 public:
  virtual ~DocumentIo() = default;
  // Whether documents can be read, and written, at all.
  virtual bool CanRead() const = 0;
  virtual bool CanWrite() const = 0;
  // Reads the document file at path into the window; NoSave takes
  // leaveModified afterwards. Reports its own success and failures.
  virtual void Открыть(Form1& window, const QString& path, bool leaveModified) = 0;
  // The open command: lets the user choose a document and reads it.
  virtual void OpenDocumentDialog(Form1& window) = 0;
  // Writes the document to the file that nameText (the trimmed text of the
  // name box) names; true only when the document was written.
  virtual bool WriteDocumentFile(Form1& window, const QString& nameText) = 0;
};

// Neither reader nor writer: says so in the window's status bar.
DocumentIo& NoDocumentIo();

inline const QString kOpenNotYetAvailable = QStringLiteral("Открытие документов пока недоступно: ");
inline const QString kSaveNotYetAvailable = QStringLiteral("Сохранение документов пока недоступно.");

}  // namespace mainwindow
