#pragma once
// The file names of printed section documents, shared by the print run that
// saves them and the join chooser that finds them again.
#include <QString>

namespace Module1 {

// The printed document of instance n of a section: folder, the name every
// printed document begins with, a blank, the tab caption without "*", for
// n > 1 a blank and n, then ".odt" (Writer) or ".doc" (Word).
QString PrintedSectionDocumentName(const QString& sdir, const QString& sfl, const QString& sRazdT, int n, bool isOO);

// True while the office program has the file open: LibreOffice keeps the
// lock file ".~lock.<name>#" beside it meanwhile.
bool OpenInOffice(const QString& path);

// Where a new printing of path goes: the next numbered copy "base (k).ext"
// when copies are kept or the newest copy is open in the office program
// (written over, the open window would go on showing the old printing), and
// a file of its family exists; else the newest copy itself (path when there
// is no numbered one), so the newest printing always has the highest number.
QString NextNumberedCopy(const QString& path, bool keepCopies);

}  // namespace Module1
