#include "mainwindow/document_paths.h"

#include <QFileInfo>

#include "app/module1_globals.h"
#include "platform/program_folder.h"

namespace mainwindow {

QString DefaultDocumentPath() {
  const QString folder = platform::findCaseInsensitive(platform::programFolder(), Module1::sDirReestr);
  if (folder.isEmpty()) return {};
  const QString path =
      platform::findCaseInsensitive(folder, Module1::sNameReestr + QStringLiteral(" 1.") + Module1::sExt.toUpper());
  return QFileInfo(path).isFile() ? path : QString();
}

QString RecentDocumentPath(const QString& caption) {
  QString path = caption.trimmed();
  if (path.isEmpty()) return {};
  if (!path.toUpper().contains(u'.' + Module1::sExt.toUpper())) path += u'.' + Module1::sExt.toLower();
  // Paths written by the old program may use either separator.
  if (!path.contains(u'/') && !path.contains(u'\\'))
    path = platform::joinPath(platform::joinPath(platform::programFolder(), Module1::sDirReestr), path);
  return path;
}

}  // namespace mainwindow
