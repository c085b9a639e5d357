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

// Writes the layout file as windows-1251 quoted-field lines for the lifetime
// of the object, and removes it afterwards.
class LayoutFile {
 public:
  explicit LayoutFile(const std::vector<QStringList>& lines, const QString& name = QStringLiteral("initrv.txt"))
      : path_(platform::joinPath(platform::programFolder(), name)) {
    QStringList text;
    for (const QStringList& values : lines) text.append(Module1::JoinQuotedValues(values));
    ok_ = platform::writeAnsiLines(path_, text).ok;
  }
  ~LayoutFile() { QFile::remove(path_); }
  LayoutFile(const LayoutFile&) = delete;
  LayoutFile& operator=(const LayoutFile&) = delete;

  bool ok() const { return ok_; }

 private:
  QString path_;
  bool ok_ = false;
};

}  // namespace engine_test
