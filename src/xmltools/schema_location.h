#pragma once
// Where the program finds its XML schemas: the folder xmlTRV of the program
// folder ($TRV_HOME when set), where a user's own schema wins; then xmlTRV
// beside the executable, where the build puts the program's copies; then
// the installed data folders (.../share/verizad/xmlTRV).
#include <QString>
#include <QStringList>

namespace xmltools {

// The schema folders in the order they are searched.
QStringList SchemaFolders();

// The file of that name (found without regard to case) in the first of the
// folders that holds it; "" when none does.
QString FindSchemaFile(const QString& name, const QStringList& folders = SchemaFolders());

}  // namespace xmltools
