#pragma once
// The path a document name stands for, and the list of the documents opened
// last (User\LastFiles0..9 in the settings store, newest first).
#include <QString>
#include <QStringList>

namespace document {

inline constexpr int kRecentDocuments = 10;

// The file a document name (the text of the name box, or of a recent
// document item) stands for: trimmed; a name without a folder goes into
// planFolder when one is given; ".trv" is appended when the name holds no
// ".trv" in any letter case; a bare file name lies in "Реестры ТРВ" beside
// the program. An existing file whose name differs only in letter case is
// taken as it is spelt on disk. "" for a blank name.
QString DocumentPathFromName(const QString& name, const QString& planFolder = {});

// Whether the text names a folder as well as a file (either separator).
bool HasFolder(const QString& path);

// Puts path at the head of the list: an entry equal to it (letter case
// included) moves up, the eleventh drops off. Writes all ten values and
// returns the list without its empty entries. A blank path changes nothing.
QStringList PushRecentDocument(const QString& path);

}  // namespace document
