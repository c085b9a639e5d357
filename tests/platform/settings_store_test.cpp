// The settings file on a full disk: the failure says why, not that the file
// may not be written or is damaged.
#include <gtest/gtest.h>

#include <QFile>

#include "common/small_disk.h"
#include "platform/settings_store.h"

namespace {

using platform::SettingsStore;

TEST(SettingsStore, AFullDiskIsSaidAsSuch) {
  testing_disk::SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why().toStdString();
  const QByteArray config = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(disk.Path()));
  ASSERT_TRUE(SettingsStore::set(SettingsStore::kUser, QStringLiteral("LastFiles0"), QStringLiteral("/док/Реестр 1.trv")));
  ASSERT_TRUE(disk.LeaveFree(0));
  EXPECT_FALSE(SettingsStore::set(SettingsStore::kUser, QStringLiteral("LastFiles1"), QStringLiteral("/док/Реестр 2.trv")));
  EXPECT_EQ(SettingsStore::lastError(), QStringLiteral("файл настроек \"") + SettingsStore::filePath() +
                                            QStringLiteral("\" не записан: Недостаточно места на диске"));
  qputenv("XDG_CONFIG_HOME", config);
}

}  // namespace
