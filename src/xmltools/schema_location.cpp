/*
 * Builds the ordered list of folders in which schemas are looked for, and picks the first file of
 * a given name found in them. Each folder is named "xml" followed by Module1::sExt.
 */
#include "xmltools/schema_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/module1_globals.h"
#include "platform/program_folder.h"

namespace xmltools {

QStringList SchemaFolders() {
  const QString name = QStringLiteral("xml") + Module1::sExt;
  QStringList folders{platform::joinPath(platform::programFolder(), name)};
  // applicationDirPath needs an application object, so the executable's folders are added only
  // when one exists.
  if (QCoreApplication::instance()) {
    folders << platform::joinPath(QCoreApplication::applicationDirPath(), name);
    folders << QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/verizad/") + name);
  }
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    folders << platform::joinPath(data, QStringLiteral("verizad/") + name);
  // Paths are cleaned before duplicates are removed, so one folder written two ways is kept once,
  // at its first place.
  for (QString& f : folders) f = QDir::cleanPath(f);
  folders.removeDuplicates();
  return folders;
}

QString FindSchemaFile(const QString& name, const QStringList& folders) {
  if (name.isEmpty()) return QString();
  for (const QString& folder : folders) {
    const QString found = platform::findCaseInsensitive(folder, name);
    // A directory with that name is not taken, and the search goes on to the next folder.
    if (!found.isEmpty() && QFileInfo(found).isFile()) return found;
  }
  return QString();
}

}  // namespace xmltools
