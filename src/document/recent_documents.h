#pragma once
// The path a document name stands for, and the list of the documents opened
// last (User\LastFiles0..9 in the settings store, newest first).
#include <QString>
#include <QStringList>

namespace document {

inline constexpr int kRecentDocuments = 10;

// What a document name is turned into a path for.
struct DocumentNaming {
  // The folder a name without one goes into (the one-folder setting); "" none.
  QString planFolder;
  // The file the document was opened from or last saved to; "" none.
  QString ownFile;
  // A file to write is taken as named: a name is looked up without regard
  // to letter case only to find a file to read.
  bool forWriting = false;
};

// The file a document name (the text of the name box, of a recent document
// item, of the command line, of the save dialog) stands for: trimmed; a name
// without a folder goes into planFolder when one is given, else into
// "Реестры ТРВ" beside the program. The name box shows the document's own
// file without its extension, so that name stands for the own file whatever
// it holds. Any other name gets ".trv" unless its file name already ends with
// ".trv" in any letter case; the folder part is never looked at. For reading,
// a file that does not exist is looked up without regard to letter case and
// taken as it is spelt on disk. "" for a blank name.
QString DocumentPathFromName(const QString& name, const DocumentNaming& naming = {});

// The folder of the documents: "Реестры ТРВ" beside the program, as it is
// spelt on disk when it exists in another letter case.
QString DocumentsFolder();

// Whether the text names a folder as well as a file (either separator).
bool HasFolder(const QString& path);

// Puts path at the head of the list: an entry equal to it (letter case
// included) moves up, the eleventh drops off. Writes all ten values and
// returns the list without its empty entries. A blank path changes nothing.
QStringList PushRecentDocument(const QString& path);

}  // namespace document
