/*
 * Builds the names of printed section documents and chooses where a new printing goes.
 * NextNumberedCopy starts from path. It asks FindLatestNumberedFile for the newest file of that
 * family, and GetFileNameNumber for that file's number. It reuses the newest file unless copies
 * are kept or that file is locked by the office program.
 */
#include "app/printed_documents.h"

#include <QDir>
#include <QFileInfo>

#include "app/attachment_files.h"
#include "platform/program_folder.h"

namespace Module1 {

QString PrintedSectionDocumentName(const QString& sdir, const QString& sfl, const QString& sRazdT, int n, bool isOO) {
  QString caption = sRazdT;
  // "Раздел 2*" becomes "Раздел 2"; with sfl "Реестр", n 3 and Word, the name is "Реестр Раздел 2
  // 3.doc".
  caption.remove(u'*');
  QString name = sfl + u' ' + caption;
  if (n > 1) name += u' ' + QString::number(n);
  name += isOO ? QStringLiteral(".odt") : QStringLiteral(".doc");
  return sdir.isEmpty() ? name : platform::joinPath(sdir, name);
}

bool OpenInOffice(const QString& path) {
  const QFileInfo fi(path);
  // For "a/report.odt" this checks for "a/.~lock.report.odt#".
  return QFileInfo::exists(fi.dir().filePath(QStringLiteral(".~lock.") + fi.fileName() + u'#'));
}

QString NextNumberedCopy(const QString& path, bool keepCopies) {
  QString newest = path;
  if (!FindLatestNumberedFile(newest)) return path;
  // The newest printing is written over, so that it stays the one of the
  // highest number, which joining takes.
  if (!keepCopies && !OpenInOffice(newest)) return newest;
  const QFileInfo fi(path);
  const QString base = fi.completeBaseName();
  // A bare relative name has path "." and keeps its base alone, so no "./" is prefixed.
  const QString stem = fi.path() == QStringLiteral(".") && !path.contains(u'/') ? base : platform::joinPath(fi.path(), base);
  // For a newest copy "Отчет (2).doc" the number 2 gives "Отчет (3).doc".
  return stem + QStringLiteral(" (%1).").arg(GetFileNameNumber(newest) + 1) + fi.suffix();
}

}  // namespace Module1
