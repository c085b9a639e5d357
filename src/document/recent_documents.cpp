/*
 * Turns a document name into a file path and keeps the recent documents list in the user settings.
 * lastSeparator takes either slash, so HasFolder and the split into folder and name hold for both.
 * DocumentPathFromName puts a bare name into the plan folder or DocumentsFolder, prefers the own
 * file, adds the extension and, for reading, finds the spelling on disk. PushRecentDocument reads
 * the ten values, brings the path to the head and writes all of them back in one batch.
 */
#include "document/recent_documents.h"

#include <QFileInfo>

#include "app/module1_globals.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"

namespace document {
namespace {

QString valueName(int i) { return QStringLiteral("LastFiles") + QString::number(i); }

// The folder part and the name part of a path written with either separator.
qsizetype lastSeparator(const QString& path) {
  // Each lastIndexOf gives -1 when absent, so the larger is the later separator: "a/b\c" gives 3,
  // a bare name -1.
  return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

}  // namespace

bool HasFolder(const QString& path) { return lastSeparator(path) >= 0; }

QString DocumentsFolder() {
  const QString found = platform::findCaseInsensitive(platform::programFolder(), Module1::sDirReestr);
  return found.isEmpty() ? platform::joinPath(platform::programFolder(), Module1::sDirReestr) : found;
}

QString DocumentPathFromName(const QString& name, const DocumentNaming& naming) {
  QString path = name.trimmed();
  if (path.isEmpty()) return {};
  const QString plan = naming.planFolder.trimmed();
  if (!HasFolder(path)) path = platform::joinPath(plan.isEmpty() ? DocumentsFolder() : plan, path);
  const QString extension = u'.' + Module1::sExt.toLower();
  const QString& own = naming.ownFile;
  // With own file "x.TRV" and the name "x", the own file comes back as it is spelt.
  if (own.endsWith(extension, Qt::CaseInsensitive) && own.chopped(extension.size()) == path) return own;
  // Only the file name part is checked, so a folder ending in ".trv" does not count.
  if (!path.mid(lastSeparator(path) + 1).endsWith(extension, Qt::CaseInsensitive)) path += extension;
  if (!naming.forWriting && !QFileInfo::exists(path)) {
    const qsizetype cut = lastSeparator(path);
    const QString found = platform::findCaseInsensitive(path.left(cut), path.mid(cut + 1));
    if (!found.isEmpty()) path = found;
  }
  return path;
}

QStringList PushRecentDocument(const QString& path) {
  using platform::SettingsStore;
  QStringList entries;
  for (int i = 0; i < kRecentDocuments; ++i) entries << SettingsStore::get(SettingsStore::kUser, valueName(i));
  if (!path.trimmed().isEmpty()) {
    // The last equal entry goes, as the list kept it; the oldest drops off otherwise.
    const qsizetype at = entries.lastIndexOf(path);
    // Without an equal entry the last goes, so ten read, one removed and one prepended keep ten.
    if (at >= 0) entries.removeAt(at);
    else entries.removeLast();
    entries.prepend(path);
    // All ten values in one write of the settings file.
    SettingsStore::Batch batch;
    for (int i = 0; i < kRecentDocuments; ++i) SettingsStore::set(SettingsStore::kUser, valueName(i), entries.at(i));
    if (!batch.commit()) SettingsStore::ReportWriteFailure();
  }
  QStringList out;
  // Empty entries are written back to keep the ten slots but left out of the returned list.
  for (const QString& s : entries)
    if (!s.trimmed().isEmpty()) out << s;
  return out;
}

}  // namespace document
