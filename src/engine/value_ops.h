#pragma once
// Small value, file-name and grid-row operations of the main window that
// need no window state.
#include <QString>

namespace platform {
class FlexGrid;
}

namespace engine {

// "<" + v + ">".
QString СкобкиДобавить(const QString& v);
// v without its enclosing "<" and ">" (at least 2 characters); else v unchanged.
QString СкобкиУбрать(const QString& v);
// Whether v, trimmed and without tabs and line breaks, is enclosed in "<" ">".
bool ЕстьСкобки(const QString& v);
// t before its last "." (the whole of t without one, or when "." ends it).
QString GetFileNameWithoutExtension(const QString& t);
// t after its last folder separator; "" without one or when t ends with it.
QString GetFileNameFromPath(const QString& t);
// Every "<name>" of a special text symbol becomes "{name}"; t holds the result.
QString ReplaceMarkers(QString& t);
// Whether the cells of grid row `row` in columns 2 to 4 (short) or to the
// last column are all empty; true for no grid, false for a row beyond it.
bool Пустая(const platform::FlexGrid* grid, int row, bool shortTest);
// The name without the characters a file name cannot hold (and without ";");
// found receives the first of them, in list order, that occurred, or "".
QString editПроверкаИмениФайла(const QString& name, QString& found);

}  // namespace engine
