#pragma once
// The per-user settings store. Two groups: `User` (remembered folders, recent
// files, questions not to ask again) and `Settings` (window placement, sort
// keys, saved field values). One INI file per user.
#include <QString>
#include <QStringList>

namespace platform {

class SettingsStore {
 public:
  static inline const QString kUser = QStringLiteral("User");
  static inline const QString kSettings = QStringLiteral("Settings");

  // The value, or defaultValue when it is absent.
  static QString get(const QString& group, const QString& key, const QString& defaultValue = QString());
  static bool contains(const QString& group, const QString& key);
  // Writes the value; failures are ignored, as every caller expects.
  static void set(const QString& group, const QString& key, const QString& value);
  static void remove(const QString& group, const QString& key);
  static QStringList keys(const QString& group);

  // The INI file: the user's configuration folder, "Verizad/trv.ini".
  static QString filePath();
};

}  // namespace platform
