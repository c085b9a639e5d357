#include "edoc/archive_folder.h"

#include <QStringList>

namespace edoc {
namespace {

// Why one name of the folder cannot be a folder on the registry's (Windows)
// machines, or "" when it can.
QString NameFault(const QString& name) {
  if (name.isEmpty()) return QStringLiteral("пустое имя папки между разделителями");
  if (name == u'.' || name == QStringLiteral(".."))
    return QStringLiteral("имена папок \".\" и \"..\" не допускаются");
  if (name.contains(u':')) return QStringLiteral("имя диска и знак \":\" не допускаются");
  for (const QChar c : name) {
    if (c.unicode() < 32) return QStringLiteral("управляющие знаки не допускаются");
    if (QStringLiteral("*?\"<>|").contains(c)) return QStringLiteral("знак \"%1\" не допускается").arg(c);
  }
  // Windows drops them, so "..." or ".. " would be read as "..".
  if (name.endsWith(u'.') || name.endsWith(u' '))
    return QStringLiteral("имя папки не может оканчиваться точкой или пробелом");
  return QString();
}

}  // namespace

QString ArchiveFolderName(const QString& typed, QString& reason) {
  QString folder = typed;
  folder.replace(u'\\', u'/');
  reason = folder.startsWith(u'/') ? QStringLiteral("путь от корня не допускается") : QString();
  // A trailing separator was always allowed: the export itself adds one.
  while (folder.endsWith(u'/')) folder.chop(1);
  if (reason.isEmpty() && folder.isEmpty()) reason = QStringLiteral("имя папки не указано");
  for (const QString& name : folder.split(u'/')) {
    if (!reason.isEmpty()) break;
    reason = NameFault(name);
  }
  return reason.isEmpty() ? folder : QString();
}

}  // namespace edoc
