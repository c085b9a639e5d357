#pragma once
// The attachment folder inside a ZIP archive, as the document's settings
// name it. An extractor writes each entry where its name points, so the
// folder must stay inside the archive: one or more plain folder names,
// separated by "\" (as the Windows program wrote them) or "/".
#include <QString>

namespace edoc {

// The folder with "/" between its names and trailing separators dropped; an
// empty string, with reason set, when the text is not a plain relative folder
// (from the root, with a drive, "." or ".." or an empty name among its names,
// or a name that Windows cannot hold).
QString ArchiveFolderName(const QString& typed, QString& reason);

}  // namespace edoc
