#pragma once
// The main window's document commands on .trv files: opening a file into
// the window, the open dialog and writing the document.
#include "mainwindow/document_io.h"

namespace mainwindow {

class FileDocumentIo : public DocumentIo {
 public:
  void Открыть(Form1& window, const QString& path, bool leaveModified) override;
  void OpenDocumentDialog(Form1& window) override;
  bool WriteDocumentFile(Form1& window, const QString& nameText) override;
};

// The document name box's text for a file: its path without the extension,
// or the name alone when the file lies in "Реестры ТРВ" beside the program.
QString DocumentNameOf(const QString& path);

// The file a name (the name box's text) stands for in the window: the
// document's own file, the plan folder; for writing, never a file of another
// letter case.
QString DocumentPathOf(Form1& w, const QString& name, bool forWriting);

// The folder a document name without one goes into (the plan folder of the
// one-folder setting); "" when the setting is off.
QString planFolder(Form1& w);

}  // namespace mainwindow
