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

// Why one name (of a folder or an attached file) cannot stand in the archive
// as it is: "\" or "/", which an extractor takes for a separator, ":", a
// control character, one of *?"<>|, a name Windows keeps for a device, or a
// trailing dot or blank; "" when it can.
QString ArchiveNameFault(const QString& name);

// The text with each control character shown as its code in angle brackets
// ("план<0A>.jpg"), so that a line feed in a name cannot split a protocol
// line and a refused name shows what is wrong with it. Windows names cannot
// hold "<" and ">", so the form cannot be mistaken for a real name there.
QString VisibleText(const QString& text);

// The name (or path) as the protocols write it: quoted, in VisibleText's form.
QString ShownName(const QString& name);

}  // namespace edoc
