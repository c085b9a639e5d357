#include "edoc/archive_folder.h"

#include <QRegularExpression>
#include <QStringList>

#include "app/module1_text.h"

namespace edoc {
namespace {

// Why one name of the folder cannot be a folder on the registry's (Windows)
// machines, or "" when it can.
QString NameFault(const QString& name) {
  if (name.isEmpty()) return QStringLiteral("пустое имя папки между разделителями");
  if (name == u'.' || name == QStringLiteral(".."))
    return QStringLiteral("имена папок \".\" и \"..\" не допускаются");
  if (name.contains(u':')) return QStringLiteral("имя диска и знак \":\" не допускаются");
  return ArchiveNameFault(name);
}

}  // namespace

QString ArchiveNameFault(const QString& name) {
  for (const QChar c : name) {
    if (c.unicode() < 32) return QStringLiteral("управляющие знаки не допускаются");
    if (QStringLiteral("\\/:*?\"<>|").contains(c)) return QStringLiteral("знак \"%1\" не допускается").arg(c);
  }
  // "con.jpg" names the device CON for Windows, whatever its extension.
  static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9]) *$"),
                                         QRegularExpression::CaseInsensitiveOption);
  const QString stem = name.section(u'.', 0, 0);
  if (device.match(stem).hasMatch())
    return QStringLiteral("имя \"%1\" в Windows занято устройством").arg(stem.trimmed());
  // Windows drops them, so "..." or ".. " would be read as "..".
  if (name.endsWith(u'.') || name.endsWith(u' '))
    return QStringLiteral("имя не может оканчиваться точкой или пробелом");
  return QString();
}

QString VisibleText(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (const QChar c : text) {
    // Cc, and the line and paragraph separators that editors break lines at.
    const bool control = c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
                         c.category() == QChar::Separator_Paragraph;
    if (control)
      shown += u'<' + QString::number(c.unicode(), 16).toUpper().rightJustified(c.unicode() < 0x100 ? 2 : 4, u'0') + u'>';
    else
      shown += c;
  }
  return shown;
}

QString ShownName(const QString& name) { return Module1::Quoted(VisibleText(name)); }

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
