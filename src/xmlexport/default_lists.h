#pragma once
// The built-in default items of a list file: appended to the file when it
// lacks them.
#include <QString>
#include <QStringList>

namespace xmlexport {

// The built-in list; empty in this program.
const QStringList& BuiltInDefaultItems();

// Appends to the existing list file every item of items that the file's
// text does not contain anywhere; a missing file is not created. A file that
// cannot be read or appended to is told in the status bar and ends the work.
void заполнитьList(const QString& path, const QStringList& items = BuiltInDefaultItems());

}  // namespace xmlexport
