// The settings file on a full disk: the old file stays byte for byte and the
// failure says why, not that the file may not be written or is damaged.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "common/small_disk.h"
#include "platform/settings_store.h"

namespace {

using platform::SettingsStore;

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Points the settings (and, where asked, the temporary folder) at folders of
// the test's own for the life of the object.
class SettingsAt {
 public:
  SettingsAt(const QString& config, const QString& temp = QString())
      : config_(qgetenv("XDG_CONFIG_HOME")), temp_(qgetenv("TMPDIR")) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    if (!temp.isEmpty()) qputenv("TMPDIR", QFile::encodeName(temp));
  }
  ~SettingsAt() {
    qputenv("XDG_CONFIG_HOME", config_);
    qputenv("TMPDIR", temp_);
  }

 private:
  QByteArray config_, temp_;
};

// A settings file of some kilobytes, as years of use leave it.
void Fill() {
  SettingsStore::Batch batch;
  for (int i = 0; i < 60; ++i)
    SettingsStore::set(SettingsStore::kSettings, QStringLiteral("Поле%1").arg(i), QString(40, QChar(u'ж')));
  ASSERT_TRUE(batch.commit());
}

// The disk of the settings file, or of the temporary folder too, is full:
// the write is refused with the reason, the old file stays as it was, no
// temporary file is left, and the value that was not written is not kept.
TEST(SettingsStore, AFullDiskLeavesTheOldFileAndSaysWhy) {
  for (const bool tempOnTheFullDisk : {false, true}) {
    SCOPED_TRACE(tempOnTheFullDisk ? "temporary folder on the full disk" : "temporary folder elsewhere");
    testing_disk::SmallDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why().toStdString();
    ASSERT_TRUE(QDir().mkpath(disk.FilePath(QStringLiteral("tmp"))));
    const SettingsAt at(disk.Path(), tempOnTheFullDisk ? disk.FilePath(QStringLiteral("tmp")) : QString());
    Fill();
    const QByteArray before = Bytes(SettingsStore::filePath());
    ASSERT_GT(before.size(), 4096);
    ASSERT_TRUE(disk.LeaveFree(4096));
    EXPECT_FALSE(SettingsStore::set(SettingsStore::kUser, QStringLiteral("LastFiles1"), QStringLiteral("/док/Реестр 2.trv")));
    EXPECT_TRUE(SettingsStore::lastError().startsWith(QStringLiteral("файл настроек \"") + SettingsStore::filePath() +
                                                      QStringLiteral("\" не записан: ")))
        << SettingsStore::lastError().toStdString();
    EXPECT_TRUE(SettingsStore::lastError().contains(QStringLiteral("Недостаточно места на диске")))
        << SettingsStore::lastError().toStdString();
    EXPECT_EQ(Bytes(SettingsStore::filePath()), before);
    EXPECT_EQ(testing_disk::Entries(QFileInfo(SettingsStore::filePath()).path()), QStringList{QStringLiteral("trv.ini")});
    EXPECT_FALSE(SettingsStore::contains(SettingsStore::kUser, QStringLiteral("LastFiles1")));
    EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, QStringLiteral("Поле7")), QString(40, QChar(u'ж')));
    disk.Empty();
    EXPECT_TRUE(SettingsStore::set(SettingsStore::kUser, QStringLiteral("LastFiles1"), QStringLiteral("/док/Реестр 2.trv")));
  }
}

// Another copy of the program wrote the file meanwhile: a write keeps its
// values and adds this copy's own, as two copies of the program always did.
TEST(SettingsStore, AnotherCopysValuesStay) {
  const QTemporaryDir config;
  const SettingsAt at(config.path());
  ASSERT_TRUE(SettingsStore::set(SettingsStore::kUser, QStringLiteral("Наша"), QStringLiteral("1")));
  {
    QSettings other(SettingsStore::filePath(), QSettings::IniFormat);
    other.setValue(QStringLiteral("User/Чужая"), QStringLiteral("2"));
  }
  ASSERT_TRUE(SettingsStore::set(SettingsStore::kUser, QStringLiteral("Наша2"), QStringLiteral("3")));
  QSettings read(SettingsStore::filePath(), QSettings::IniFormat);
  EXPECT_EQ(read.value(QStringLiteral("User/Чужая")).toString(), QStringLiteral("2"));
  EXPECT_EQ(read.value(QStringLiteral("User/Наша")).toString(), QStringLiteral("1"));
  EXPECT_EQ(read.value(QStringLiteral("User/Наша2")).toString(), QStringLiteral("3"));
  EXPECT_EQ(SettingsStore::get(SettingsStore::kUser, QStringLiteral("Чужая")), QStringLiteral("2"));
}

// A value read is what the file holds now: another copy's change made since
// this copy read the file is seen, even when it leaves the file as long as
// it was, so that a change built on it (the recent documents) keeps it.
TEST(SettingsStore, AValueReadIsWhatAnotherCopyStored) {
  const QTemporaryDir config;
  const SettingsAt at(config.path());
  ASSERT_TRUE(SettingsStore::set(SettingsStore::kUser, QStringLiteral("LastFiles0"), QStringLiteral("/а/первый.trv")));
  for (const char* stored : {"/а/второй.trv", "/а/третий.trv"}) {  // the same length, written at once
    {
      QSettings other(SettingsStore::filePath(), QSettings::IniFormat);
      other.setValue(QStringLiteral("User/LastFiles0"), QString::fromUtf8(stored));
    }
    EXPECT_EQ(SettingsStore::get(SettingsStore::kUser, QStringLiteral("LastFiles0")), QString::fromUtf8(stored));
    EXPECT_TRUE(SettingsStore::contains(SettingsStore::kUser, QStringLiteral("LastFiles0")));
  }
}

}  // namespace
