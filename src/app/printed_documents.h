#pragma once
// The file names of printed section documents, shared by the print run that
// saves them and the join chooser that finds them again.
#include <QString>

namespace Module1 {

// The printed document of instance n of a section: folder, the name every
// printed document begins with, a blank, the tab caption without "*", for
// n > 1 a blank and n, then ".odt" (Writer) or ".doc" (Word).
QString PrintedSectionDocumentName(const QString& sdir, const QString& sfl, const QString& sRazdT, int n, bool isOO);

// Where a new printing of path goes: path itself when keepCopies is off or no
// file of its family exists, else the next numbered copy "base (k).ext".
QString NextNumberedCopy(const QString& path, bool keepCopies);

}  // namespace Module1
