#include "document/new_document_name.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "app/module1_globals.h"
#include "platform/program_folder.h"

namespace document {

QString NewDocumentName(const QString& folderSetting, bool ownFolders) {
  const QString defaultFolder = platform::joinPath(platform::programFolder(), Module1::sDirReestr);
  QString folder = platform::programFolder();
  if (!folderSetting.isEmpty() && QFileInfo(folderSetting).isDir()) folder = folderSetting;
  else if (QFileInfo(defaultFolder).isDir()) folder = defaultFolder;

  // Names are taken without regard to case, as the documents may come from
  // a system that does not tell them apart.
  QSet<QString> taken;
  for (const QString& e : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
    taken.insert(e.toUpper());
  const QString extension = u'.' + Module1::sExt.toLower();
  QString stem;
  for (qsizetype n = 1;; ++n) {
    stem = Module1::sNameReestr + u' ' + QString::number(n);
    if (!taken.contains((stem + extension).toUpper()) && !(ownFolders && taken.contains(stem.toUpper()))) break;
  }
  if (ownFolders) return stem;
  return folder == defaultFolder ? stem : platform::joinPath(folder, stem);
}

}  // namespace document
