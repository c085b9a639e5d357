#pragma once
// Small helpers of the engine tests: an engine built from the main window's
// tables, and a layout file written beside the program for one test.
#include <QFile>
#include <QStringList>
#include <memory>
#include <vector>

#include "app/module1_text.h"
#include "engine/form_engine.h"
#include "platform/ansi_text.h"
#include "platform/program_folder.h"

namespace engine_test {

// A main-window engine with its tables built (no window, no host).
inline std::unique_ptr<engine::FormEngine> BuiltMainEngine() {
  auto e = std::make_unique<engine::FormEngine>(engine::MainWindowProfile());
  e->BuildDescriptors();
  return e;
}

// A windows-1251 text file beside the program for the lifetime of the
// object, removed afterwards.
class ProgramFolderFile {
 public:
  ProgramFolderFile(const QString& name, const QStringList& lines)
      : path_(platform::joinPath(platform::programFolder(), name)) {
    ok_ = platform::writeAnsiLines(path_, lines).ok;
  }
  ~ProgramFolderFile() { QFile::remove(path_); }
  ProgramFolderFile(const ProgramFolderFile&) = delete;
  ProgramFolderFile& operator=(const ProgramFolderFile&) = delete;

  bool ok() const { return ok_; }

 private:
  QString path_;
  bool ok_ = false;
};

// The layout file, one line of quoted fields per entry of lines.
class LayoutFile : public ProgramFolderFile {
 public:
  explicit LayoutFile(const std::vector<QStringList>& lines, const QString& name = QStringLiteral("initrv.txt"))
      : ProgramFolderFile(name, quotedLines(lines)) {}

 private:
  static QStringList quotedLines(const std::vector<QStringList>& lines) {
    QStringList text;
    for (const QStringList& values : lines) text.append(Module1::JoinQuotedValues(values));
    return text;
  }
};

}  // namespace engine_test
