#pragma once
// Registration of the document file type for the current user, the freedesktop
// way: a MIME type for "*.trv" and a .desktop entry that opens it with this
// program, both under the user's data folder. Never machine-wide.
#include <QString>

namespace mRegistry {

struct Registration {
  QString mimeFile;     // <data>/mime/packages/verizad-<progId>.xml
  QString desktopFile;  // <data>/applications/verizad-<progId>.desktop
  bool changed = false; // a file was (re)written
  bool ok = false;      // both files now hold what they should
};

// Writes the two files when their content differs from what they hold, so the
// registration follows the copy of the program that ran last. Failures are ignored.
// extension ".trv", progId "trv", command the quoted program path ("" leaves
// out the open command), iconIndex kept for the icon name.
Registration RegisterFileType(const QString& extension, const QString& progId, const QString& description,
                              int iconIndex, const QString& command);

// The text of the MIME package and of the .desktop entry, for the given values.
QString MimePackageText(const QString& extension, const QString& progId, const QString& description);
QString DesktopEntryText(const QString& progId, const QString& description, int iconIndex, const QString& command);

}  // namespace mRegistry
