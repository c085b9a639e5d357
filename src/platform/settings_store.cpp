#include "platform/settings_store.h"

#include <QSettings>
#include <QStandardPaths>

#include "platform/program_folder.h"

namespace platform {
namespace {

QSettings& store() {
  static QSettings* s = nullptr;
  static QString path;
  const QString want = SettingsStore::filePath();
  if (!s || path != want) {  // tests move the configuration folder between cases
    delete s;
    s = new QSettings(want, QSettings::IniFormat);
    path = want;
  }
  return *s;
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

void SettingsStore::set(const QString& group, const QString& key, const QString& value) {
  store().setValue(fullKey(group, key), value);
  store().sync();
}

void SettingsStore::remove(const QString& group, const QString& key) {
  store().remove(fullKey(group, key));
  store().sync();
}

QStringList SettingsStore::keys(const QString& group) {
  QSettings& s = store();
  s.beginGroup(group);
  QStringList k = s.childKeys();
  s.endGroup();
  return k;
}

}  // namespace platform
