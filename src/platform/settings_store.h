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
  // what the file holds, as the next start of the program will. Within a
  // Batch the value waits for the batch's one write.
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
  // How often this run has written the file (tests count the writes of a command).
  static int fileWrites();

  // One command that changes several values (the ten recent documents, a
  // window's placement) writes the file once: while a batch lives, set() and
  // remove() change the values only, and the outermost batch writes them all
  // in one write, when it is committed or ends. The file is rewritten whole
  // at every write, so a large file made a save that wrote ten values slow.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // Writes the values (an inner batch leaves that to the outermost one);
    // false when the file could not be written, and then none of them is kept.
    bool commit();

   private:
    bool committed_ = false;
  };
};

}  // namespace platform
