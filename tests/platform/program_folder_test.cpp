/*
 * Checks the platform helpers against the test environment. The program folder must equal the
 * cleaned TRV_HOME variable, paths must join with one separator, and file names must be found
 * regardless of letter case. Settings written under one group must read back, with the settings
 * file placed under XDG_CONFIG_HOME.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "platform/twips.h"

namespace {

TEST(ProgramFolder, FollowsTrvHome) {
  EXPECT_EQ(platform::programFolder(), QDir::cleanPath(QString::fromLocal8Bit(qgetenv("TRV_HOME"))));
}

TEST(ProgramFolder, JoinPath) {
  struct Case {
    const char* a;
    const char* b;
    const char* joined;
  } cases[] = {{"/x", "y", "/x/y"}, {"/x/", "y", "/x/y"}, {"/x", "/y", "/x/y"},
               {"/x/", "/y", "/x/y"}, {"", "y", "y"}, {"/x", "", "/x"}};
  // Exactly one slash stays between the parts: "/x/" plus "/y" gives "/x/y". An empty part yields
  // the other unchanged, so "" plus "y" is "y", not "/y".
  for (const auto& c : cases) EXPECT_EQ(platform::joinPath(c.a, c.b), QString(c.joined)) << c.a << " + " << c.b;
}

TEST(ProgramFolder, FindsNamesWithoutRegardToCase) {
  const QString dir = platform::joinPath(platform::programFolder(), QStringLiteral("case"));
  QDir().mkpath(platform::joinPath(dir, QStringLiteral("Реестры ТРВ")));
  QFile f(platform::joinPath(dir, QStringLiteral("Реестры ТРВ/РЕЕСТР 1.trv")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // Only the file name differs in case; the result carries the name as stored on disk, and an
  // absent name yields an empty string.
  EXPECT_EQ(platform::findCaseInsensitive(platform::joinPath(dir, QStringLiteral("Реестры ТРВ")),
                                          QStringLiteral("Реестр 1.TRV")),
            platform::joinPath(dir, QStringLiteral("Реестры ТРВ/РЕЕСТР 1.trv")));
  EXPECT_EQ(platform::findCaseInsensitive(dir, QStringLiteral("нет такого")), QString());
  QDir(dir).removeRecursively();
}

TEST(Twips, FifteenTwipsAPixel) {
  EXPECT_EQ(platform::twipsToPixels(1500), 100);
  // Fifteen twips make a pixel, rounded to nearest: 7/15 ≈ 0.47 gives 0 and 8/15 ≈ 0.53 gives 1.
  EXPECT_EQ(platform::twipsToPixels(7), 0);
  EXPECT_EQ(platform::twipsToPixels(8), 1);
  EXPECT_DOUBLE_EQ(platform::pixelsToTwips(100), 1500);
}

TEST(SettingsStore, KeepsValuesPerGroupAcrossInstances) {
  using platform::SettingsStore;
  SettingsStore::set(SettingsStore::kUser, QStringLiteral("sOpenXMLPath"), QStringLiteral("/дом/xml"));
  SettingsStore::set(SettingsStore::kSettings, QStringLiteral("MainLeft"), QStringLiteral("1500"));
  EXPECT_EQ(SettingsStore::get(SettingsStore::kUser, QStringLiteral("sOpenXMLPath")), QStringLiteral("/дом/xml"));
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, QStringLiteral("MainLeft")), QStringLiteral("1500"));
  // Groups are kept apart: MainLeft stored under kSettings is absent from kUser.
  EXPECT_FALSE(SettingsStore::contains(SettingsStore::kUser, QStringLiteral("MainLeft")));
  // An absent key returns the default passed in.
  EXPECT_EQ(SettingsStore::get(SettingsStore::kUser, QStringLiteral("QNewPart"), QStringLiteral("1")),
            QStringLiteral("1"));
  EXPECT_TRUE(QFile::exists(SettingsStore::filePath()));
  EXPECT_TRUE(SettingsStore::filePath().startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));
  SettingsStore::remove(SettingsStore::kUser, QStringLiteral("sOpenXMLPath"));
  EXPECT_FALSE(SettingsStore::contains(SettingsStore::kUser, QStringLiteral("sOpenXMLPath")));
}

}  // namespace
