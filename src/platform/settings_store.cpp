#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/file_stamp.h"
#include "platform/program_folder.h"
#include "platform/ui.h"
#include "platform/whole_file.h"

namespace platform {
namespace {

// QSettings writes its file through QSaveFile, which on a full disk can put
// a cut file in place of the old one and report success. So it works on a
// copy in a temporary folder of its own, and the file itself is written only
// through writeFileWhole, after the copy was read back whole.
struct Working {
  QString path;                         // the settings file it stands for
  std::unique_ptr<QTemporaryDir> folder;  // where the copies live
  std::unique_ptr<QSettings> copy;      // the values, kept by QSettings in its own format
  FileStamp stamp;                      // of the settings file as last read or written
  // The changes not yet written, in order; a removal has no value. Another
  // copy of the program may write the file meanwhile: its values are read
  // again and these replayed over them, as QSettings itself does.
  std::vector<std::pair<QString, std::optional<QString>>> pending;
  int copies = 0;  // each copy has a name of its own: QSettings caches a file's contents by its name
};

std::unique_ptr<Working> current;  // ends with the program: its temporary folder goes with it
QString lastFailure;
int batches = 0;  // the batches alive: their writes wait for the outermost
int writes = 0;

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}


// A new copy of the settings file in the working folder.
QString nextCopyPath(Working& w) { return w.folder->filePath(QStringLiteral("trv%1.ini").arg(++w.copies)); }

// (Re)reads the settings file into a new working copy; false when the copy
// could not be made (the copy then starts empty).
bool readFile(Working& w) {
  w.copy.reset();
  w.stamp = FileStamp::Of(w.path);
  const QString copy = nextCopyPath(w);
  const bool made = w.stamp.size < 0 || writeFileWhole(copy, readAll(w.path)).ok;
  w.copy = std::make_unique<QSettings>(copy, QSettings::IniFormat);
  for (const auto& [key, value] : w.pending) {
    if (value) w.copy->setValue(key, *value);
    else w.copy->remove(key);
  }
  return made;
}

Working& store() {
  const QString want = SettingsStore::filePath();
  if (!current || current->path != want) {  // tests move the configuration folder between cases
    current = std::make_unique<Working>();
    current->path = want;
    current->folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/verizad-settings-XXXXXX"));
    if (!current->folder->isValid())  // no temporary folder: the settings folder serves
      current->folder = std::make_unique<QTemporaryDir>(QFileInfo(want).absolutePath() + QStringLiteral("/.~vz-XXXXXX"));
    readFile(*current);
  }
  return *current;
}

// The store as the file holds it now: another copy of the program may have
// written the file since it was read, and a change built on a value read
// (the recent documents) must keep what that copy stored. When the file
// cannot be read again, the values read before stay.
Working& fresh() {
  Working& w = store();
  if (FileStamp::Of(w.path) == w.stamp) return w;
  std::unique_ptr<QSettings> before = std::move(w.copy);
  const FileStamp stampBefore = w.stamp;
  if (!readFile(w)) {
    w.copy = std::move(before);
    w.stamp = stampBefore;
  }
  return w;
}

QString failure(const QString& path, const QString& why) {
  return QStringLiteral("файл настроек \"") + path + QStringLiteral("\" не записан: ") + why;
}

// The values of the working copy as written to its file, read back by
// another QSettings: equal when the copy's file holds them all.
bool readsBack(const QSettings& copy, const QString& file) {
  const QSettings back(file, QSettings::IniFormat);
  if (back.status() != QSettings::NoError) return false;
  const QStringList keys = copy.allKeys();
  if (back.allKeys().size() != keys.size()) return false;
  for (const QString& k : keys)
    if (back.value(k) != copy.value(k)) return false;
  return true;
}

// Writes the pending changes; after a failure the store is read again from
// the file, so that nothing unwritten seems kept.
bool flush() {
  if (batches > 0) return true;
  Working& w = store();
  ++writes;
  QString why;
  if (FileStamp::Of(w.path) != w.stamp && !readFile(w)) why = QStringLiteral("не удалось прочитать его во временную папку");
  QByteArray bytes;
  if (why.isEmpty()) {
    w.copy->sync();
    bytes = readAll(w.copy->fileName());
    // Read back through a copy of its own, written whole: a working copy that
    // the disk of the temporary folder cut short is never taken for the values.
    const QString check = nextCopyPath(w);
    const FileWriteResult checked = writeFileWhole(check, bytes);
    if (w.copy->status() != QSettings::NoError || !checked.ok || !readsBack(*w.copy, check)) {
      // QSettings keeps no reason; a copy cut short on a disk that has next
      // to no room left was cut by the full disk.
      const bool full = QStorageInfo(w.folder->path()).bytesAvailable() < 2 * bytes.size() + 65536;
      why = QStringLiteral("не удалось подготовить его во временной папке \"") + w.folder->path() + u'"';
      if (!checked.ok) why += QStringLiteral(": ") + checked.error;
      else if (full) why += QStringLiteral(": ") + writeErrorText(ENOSPC, w.folder->path(), false);
    }
    QFile::remove(check);
  }
  if (why.isEmpty()) {
    QDir().mkpath(QFileInfo(w.path).absolutePath());
    const FileWriteResult written = writeFileWhole(w.path, bytes);
    if (written.ok) {
      w.stamp = FileStamp::Of(w.path);
      w.pending.clear();
      lastFailure.clear();
      return true;
    }
    why = written.error;
  }
  lastFailure = failure(w.path, why);
  w.pending.clear();
  readFile(w);
  return false;
}

QString fullKey(const QString& group, const QString& key) { return group + u'/' + key; }

}  // namespace

QString SettingsStore::filePath() {
  QString base = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
  if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return joinPath(joinPath(base, QStringLiteral("Verizad")), QStringLiteral("trv.ini"));
}

QString SettingsStore::get(const QString& group, const QString& key, const QString& defaultValue) {
  const QVariant v = fresh().copy->value(fullKey(group, key));
  return v.isValid() ? v.toString() : defaultValue;
}

bool SettingsStore::contains(const QString& group, const QString& key) {
  return fresh().copy->contains(fullKey(group, key));
}

bool SettingsStore::set(const QString& group, const QString& key, const QString& value) {
  Working& w = store();
  w.copy->setValue(fullKey(group, key), value);
  w.pending.emplace_back(fullKey(group, key), value);
  return flush();
}

bool SettingsStore::remove(const QString& group, const QString& key) {
  Working& w = store();
  w.copy->remove(fullKey(group, key));
  w.pending.emplace_back(fullKey(group, key), std::nullopt);
  return flush();
}

QString SettingsStore::lastError() { return lastFailure; }

int SettingsStore::fileWrites() { return writes; }

SettingsStore::Batch::Batch() { ++batches; }

SettingsStore::Batch::~Batch() { commit(); }

bool SettingsStore::Batch::commit() {
  if (committed_) return true;
  committed_ = true;
  --batches;
  return flush();
}

void SettingsStore::ReportWriteFailure() {
  static QStringList reported;
  const QString path = filePath();
  if (reported.contains(path)) return;
  reported << path;
  Ui::message(QStringLiteral("Не удалось сохранить настройки программы: ") +
                  (lastFailure.isEmpty() ? QStringLiteral("файл настроек \"") + path + u'"' : lastFailure) +
                  QStringLiteral(". Расположение окон, последние открытые файлы и выбранные папки не будут "
                                 "сохранены до следующего запуска программы."),
              MsgIcon::Exclamation);
}

QStringList SettingsStore::keys(const QString& group) {
  QSettings& s = *fresh().copy;
  s.beginGroup(group);
  QStringList k = s.childKeys();
  s.endGroup();
  return k;
}

}  // namespace platform
