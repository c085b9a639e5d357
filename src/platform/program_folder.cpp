/*
 * Path helpers built on Qt's file classes: where the program's folder lies, joining path pieces,
 * finding a folder entry without regard to case, and making folders. makeFolder calls mkdir
 * directly so that the errno of a failure can be turned into text by writeErrorText.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

#include "platform/whole_file.h"

namespace platform {

QString programFolder() {
  const QByteArray home = qgetenv("TRV_HOME");
  // The environment variable wins over everything else; without an application object, the current
  // folder serves.
  if (!home.isEmpty()) return QDir::cleanPath(QString::fromLocal8Bit(home));
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QDir::currentPath();
}

QString joinPath(const QString& a, const QString& b) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  const bool aSlash = a.endsWith(u'/');
  const bool bSlash = b.startsWith(u'/');
  // Example: "a/" and "/b" give "a/b", "a" and "b" give "a/b", and a single slash on either side
  // is kept as it is.
  if (aSlash && bSlash) return a + b.mid(1);
  if (aSlash || bSlash) return a + b;
  return a + u'/' + b;
}

QString findCaseInsensitive(const QString& folder, const QString& name) {
  const QString exact = joinPath(folder, name);
  if (QFileInfo::exists(exact)) return exact;
  // Both sides are upper-cased by QString::toUpper, which follows Unicode case rules, so Cyrillic
  // names match too; the first matching entry in the listing wins.
  const QString wanted = name.toUpper();
  const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QString& e : entries)
    if (e.toUpper() == wanted) return joinPath(folder, e);
  return QString();
}

bool ensureFolder(const QString& path) {
  QFileInfo fi(path);
  if (fi.isDir()) return true;
  return QDir().mkpath(path);
}

QString makeFolder(const QString& path) {
  const QFileInfo fi(path);
  if (fi.isDir()) return {};
  if (fi.exists()) return QStringLiteral("Под именем \"") + path + QStringLiteral("\" уже есть файл");
  // mkdir itself, not QDir: its errno says why.
  if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0) return {};
  // errno is saved before QFileInfo can change it; a folder that another process made meanwhile
  // counts as success.
  const int code = errno;
  return QFileInfo(path).isDir() ? QString() : writeErrorText(code, path, true);
}

}  // namespace platform
