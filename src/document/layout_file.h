#pragma once
// The layout file beside the program (initrv.txt): the field heights and the
// grid column widths the user set, kept between runs. The engine reads it
// (heights at start-up, widths after every reset); this writes it.
#include <QString>

#include "platform/ansi_text.h"

namespace engine {
class FormEngine;
}

namespace document {

class LayoutFile {
 public:
  explicit LayoutFile(engine::FormEngine& engine) : e_(engine) {}
  // Rewrites the file from the current heights and column widths, keeping
  // the previous file as initrv_bak.txt. Heights are written when they
  // differ from the table's; widths when they differ from it by more than 3
  // percentage points and are below 100 percent. A file the engine could
  // not read is left as it is: its values are not in the window. Written
  // whole or not at all; the result says why not.
  platform::AnsiWriteResult СохранитьНастройки();

 private:
  engine::FormEngine& e_;
};

// The file beside the program named stem + the project short name in lower
// case + ".txt" ("ini" gives initrv.txt), found without regard to case; the
// path it would have when it does not exist.
QString FileBesideProgram(const QString& stem);

// Copies the file to stem + "_bak.txt" beside it, replacing an older copy.
void KeepBackup(const QString& path);

}  // namespace document
