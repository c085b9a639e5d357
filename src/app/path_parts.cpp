/*
 * Splits paths by string work on "/" alone, without touching the disk; only the two existence
 * checks ask the file system. Every splitter goes through withoutTrailingSeparator, so "a/b/"
 * behaves like "a/b". The base and extension are both cut from GetFileName's result. DocumentStem
 * relies on the globals sExt and sNameReestr.
 */
#include "app/path_parts.h"

#include <QFileInfo>

#include "app/module1_globals.h"

namespace Module1 {
namespace {

QString withoutTrailingSeparator(const QString& path) {
  QString p = path;
  while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
  return p;
}

}  // namespace

QString GetParentFolderName(const QString& path) {
  const QString p = withoutTrailingSeparator(path);
  const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
  // "name" has no slash and gives ""; the root has no parent either.
  if (slash < 0 || p == QStringLiteral("/")) return QString();
  // "/etc" has its slash at 0, so its folder is the root.
  if (slash == 0) return QStringLiteral("/");
  return p.left(slash);
}

QString GetFileName(const QString& path) {
  const QString p = withoutTrailingSeparator(path);
  if (p == QStringLiteral("/")) return QString();
  // With no slash, lastIndexOf gives -1 and mid(0) returns the whole name: "b.txt" stays "b.txt",
  // and "a/b.txt/" gives "b.txt".
  return p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

QString GetBaseName(const QString& path) {
  const QString name = GetFileName(path);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // Only the last dot counts: "archive.tar.gz" gives "archive.tar", and ".profile" gives "".
  return dot < 0 ? name : name.left(dot);
}

QString GetExtensionName(const QString& path) {
  const QString name = GetFileName(path);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot + 1);
}

bool FolderExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

bool FileExists(const QString& path) {
  if (path.isEmpty()) return false;
  const QFileInfo info(path);
  return info.exists() && !info.isDir();
}

QString DocumentStem(const QString& documentName) {
  const QString name = documentName.trimmed();
  const QFileInfo info(name);
  // A name whose extension is not the document's keeps it whole.
  const QString bare = info.suffix().compare(sExt, Qt::CaseInsensitive) == 0 ? info.completeBaseName().trimmed()
                                                                             : info.fileName().trimmed();
  // A name that is only blanks, or only the extension, ends up empty and takes the default name.
  return bare.isEmpty() ? sNameReestr : bare;
}

}  // namespace Module1
