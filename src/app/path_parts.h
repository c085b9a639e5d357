#pragma once
// The pieces of a path as the choosers and file services read them: folders
// separated by "/", a trailing separator ignored. A bare name has no folder.
#include <QString>

namespace Module1 {

// The folder part of a path: "" for a bare name, "/" for a name in the root.
QString GetParentFolderName(const QString& path);
// The last component of a path.
QString GetFileName(const QString& path);
// The last component without its extension (the text from its last ".").
QString GetBaseName(const QString& path);
// The text after the last "." of the last component; "" when it has none.
QString GetExtensionName(const QString& path);

// An existing folder, or an existing file that is not a folder; "" is neither.
bool FolderExists(const QString& path);
bool FileExists(const QString& path);

// The document's bare name, as printed documents and protocol titles use it:
// the name without the document extension ("Реестр 1.trv" and "Реестр 1"
// give "Реестр 1"); sNameReestr for an empty name.
QString DocumentStem(const QString& documentName);

}  // namespace Module1
