#include "platform/settings_store.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>

#include "platform/program_folder.h"
#include "platform/ui.h"
#include "platform/whole_file.h"

namespace platform {
namespace {

QSettings* current = nullptr;
QString currentPath;
QString lastFailure;
int batches = 0;  // the batches alive: their writes wait for the outermost
int writes = 0;

QSettings& store() {
  const QString want = SettingsStore::filePath();
  if (!current || currentPath != want) {  // tests move the configuration folder between cases
    delete current;
    current = new QSettings(want, QSettings::IniFormat);
    currentPath = want;
  }
  return *current;
}

// Why QSettings could not write its file. It keeps no reason of its own,
// but the system call that failed left it in errno: a full disk is told as
// such, not as a refusal or a damaged file.
QString syncFailure(QSettings::Status status, int code) {
  switch (code) {
    case ENOSPC:
    case EDQUOT:
    case EROFS:
    case ENAMETOOLONG:
    case EIO:
    case EFBIG:
      return QStringLiteral("файл настроек \"") + currentPath + QStringLiteral("\" не записан: ") +
             writeErrorText(code, currentPath, false);
    case EACCES:
    case EPERM: {
      const QFileInfo file(currentPath);
      return QStringLiteral("файл настроек \"") + currentPath + QStringLiteral("\" не записан: ") +
             writeErrorText(code, currentPath, !file.exists() || file.isWritable());
    }
    default:
      break;
  }
  return status == QSettings::AccessError
             ? QStringLiteral("нет доступа на запись к файлу настроек \"") + currentPath + u'"'
             : QStringLiteral("файл настроек \"") + currentPath + QStringLiteral("\" поврежден");
}

// Flushes the store; after a failure the store is read again from the file,
// so that nothing unwritten seems kept.
bool flush() {
  if (batches > 0) return true;
  QSettings& s = store();
  ++writes;
  errno = 0;
  s.sync();
  const int code = errno;
  if (s.status() == QSettings::NoError) {
    lastFailure.clear();
    return true;
  }
  lastFailure = syncFailure(s.status(), code);
  delete current;
  current = nullptr;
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
  const QVariant v = store().value(fullKey(group, key));
  return v.isValid() ? v.toString() : defaultValue;
}

bool SettingsStore::contains(const QString& group, const QString& key) {
  return store().contains(fullKey(group, key));
}

bool SettingsStore::set(const QString& group, const QString& key, const QString& value) {
  store().setValue(fullKey(group, key), value);
  return flush();
}

bool SettingsStore::remove(const QString& group, const QString& key) {
  store().remove(fullKey(group, key));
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
  QSettings& s = store();
  s.beginGroup(group);
  QStringList k = s.childKeys();
  s.endGroup();
  return k;
}

}  // namespace platform
