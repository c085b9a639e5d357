/*
 * Builds the text of a freedesktop MIME package and a .desktop entry and writes both under the
 * user's generic data folder. A file is rewritten only when its bytes differ. A changed MIME
 * package starts a detached update-mime-database run when that tool is found on the path.
 */
#include "app/file_type_registration.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "platform/program_folder.h"
#include "platform/whole_file.h"

namespace mRegistry {
namespace {

// For example, progId "trv" gives "application/x-trv". Both files use this function, so the
// entry's MimeType matches the package's type.
QString mimeType(const QString& progId) { return QStringLiteral("application/x-") + progId.toLower(); }

// "&" is replaced first so the entities added for the other characters are not escaped twice.
QString xmlEscape(QString s) {
  s.replace(u'&', QStringLiteral("&amp;"));
  s.replace(u'<', QStringLiteral("&lt;"));
  s.replace(u'>', QStringLiteral("&gt;"));
  s.replace(u'"', QStringLiteral("&quot;"));
  return s;
}

// Writes only when the content differs; true when the file holds text afterwards.
bool writeIfChanged(const QString& path, const QString& text, bool* changed) {
  const QByteArray bytes = text.toUtf8();
  QFile cur(path);
  // A missing or unreadable file falls through to the write. When the content already matches,
  // *changed is left untouched.
  if (cur.open(QIODevice::ReadOnly) && cur.readAll() == bytes) return true;
  cur.close();
  if (!platform::ensureFolder(QFileInfo(path).absolutePath())) return false;
  if (!platform::writeFileWhole(path, bytes).ok) return false;
  *changed = true;
  return true;
}

}  // namespace

QString MimePackageText(const QString& extension, const QString& progId, const QString& description) {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
             "  <mime-type type=\"%1\">\n"
             "    <comment>%2</comment>\n"
             "    <glob pattern=\"*%3\"/>\n"
             "  </mime-type>\n"
             "</mime-info>\n")
      .arg(mimeType(progId), xmlEscape(description), xmlEscape(extension.toLower()));
}

QString DesktopEntryText(const QString& progId, const QString& description, int iconIndex, const QString& command) {
  QString t = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\n").arg(description);
  if (!command.isEmpty()) t += QStringLiteral("Exec=%1 %f\n").arg(command);
  t += QStringLiteral("Icon=verizad-%1-%2\n").arg(progId.toLower()).arg(iconIndex);
  t += QStringLiteral("MimeType=%1;\nNoDisplay=true\nTerminal=false\n").arg(mimeType(progId));
  return t;
}

Registration RegisterFileType(const QString& extension, const QString& progId, const QString& description,
                              int iconIndex, const QString& command) {
  Registration r;
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  // Without a data location nothing is written, and the result keeps empty paths with changed and
  // ok both false.
  if (data.isEmpty()) return r;
  r.mimeFile = platform::joinPath(data, QStringLiteral("mime/packages/verizad-%1.xml").arg(progId.toLower()));
  r.desktopFile = platform::joinPath(data, QStringLiteral("applications/verizad-%1.desktop").arg(progId.toLower()));
  bool mimeChanged = false;
  const bool okMime = writeIfChanged(r.mimeFile, MimePackageText(extension, progId, description), &mimeChanged);
  // The desktop writer sets r.changed directly while the MIME writer uses its own flag. This is
  // because only a MIME change needs the database update below.
  const bool okDesktop =
      writeIfChanged(r.desktopFile, DesktopEntryText(progId, description, iconIndex, command), &r.changed);
  r.changed = r.changed || mimeChanged;
  r.ok = okMime && okDesktop;
  // Let the desktop learn the new type; a machine without the tool just skips it.
  if (mimeChanged && !QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
    QProcess::startDetached(QStringLiteral("update-mime-database"), {platform::joinPath(data, QStringLiteral("mime"))});
  return r;
}

}  // namespace mRegistry
