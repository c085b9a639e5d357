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
  // Writes the value and flushes the file; false when the file could not be
  // written. A value that was not written is not kept either: reads give
  // what the file holds, as the next start of the program will.
  static bool set(const QString& group, const QString& key, const QString& value);
  static bool remove(const QString& group, const QString& key);
  // Why the last write failed, in Russian; "" after a write that succeeded.
  static QString lastError();
  // For the writers that run on their own (window placement, recent
  // documents, remembered folders): tells the user, once per settings file
  // and session, that the settings could not be written.
  static void ReportWriteFailure();
  static QStringList keys(const QString& group);

  // The INI file: the user's configuration folder, "Verizad/trv.ini".
  static QString filePath();
};

}  // namespace platform
