/*
 * Supplies a DocumentIo that can neither read nor write: each request only puts a not-available
 * message in the window's status.
 */
#include "mainwindow/document_io.h"

#include "mainwindow/commands.h"
#include "mainwindow/form1.h"

namespace mainwindow {

namespace {

class NoReaderOrWriter : public DocumentIo {
 public:
  bool CanRead() const override { return false; }
  bool CanWrite() const override { return false; }
  void Открыть(Form1& window, const QString& path, bool) override { window.SetStatus(kOpenNotYetAvailable + path); }
  void OpenDocumentDialog(Form1& window) override { window.SetStatus(kNotYetAvailable); }
  bool WriteDocumentFile(Form1& window, const QString&) override {
    window.SetStatus(kSaveNotYetAvailable);
    return false;
  }
};

}  // namespace

// One static instance, made on the first call, serves every caller for the life of the program.
DocumentIo& NoDocumentIo() {
  static NoReaderOrWriter io;
  return io;
}

}  // namespace mainwindow
