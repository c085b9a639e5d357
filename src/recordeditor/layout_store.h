#pragma once
// The record editor's layout file (iniMtrv.txt beside the program): the
// field heights and grid column widths the user gave, shared by the settings
// record and every nested record kind.
#include <QStringList>

namespace engine {
class FormEngine;
}

namespace recordeditor {

// The lines this window owns: a height line for every field whose height
// differs from the table's, then a width line for every grid column whose
// measured share has moved more than 3 points from the table's (and is below 100).
QStringList LayoutLines(engine::FormEngine& engine);

// Writes the layout file: the old file is first copied to its "_bak" copy;
// the lines of fields and tables that this window does not have are kept, so
// that saving one record kind does not erase another's. The file is replaced
// atomically; a failure is passed over, as a layout is not the user's data.
// A file that cannot be read, or that the engine could not read, is left as it is.
void СохранитьНастройки(engine::FormEngine& engine);

}  // namespace recordeditor
