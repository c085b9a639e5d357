#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QDateTime>

#include "address/kladr_source.h"
#include "kladr_fixture.h"

using namespace address;

namespace {

TEST(KladrSource, SaysWhatTheSettingNames) {
  QTemporaryDir dir;
  QFile::remove(DefaultKladrStorePath());
  const QString dbf = dir.path() + "/dbf";
  kladr_fixture::WriteSample(dbf);
  const QString store = dir.path() + "/own.sqlite";
  ASSERT_TRUE(kladr_fixture::ImportSample(dir.path() + "/other", store));
  QFile mdb(dir.path() + "/kladr.mdb");
  ASSERT_TRUE(mdb.open(QIODevice::WriteOnly));
  mdb.write("Standard Jet DB");
  mdb.close();

  struct Case {
    QString setting;
    KladrSource::Kind kind;
    QString path;
  } cases[] = {
      {store, KladrSource::Store, store},
      {dbf, KladrSource::DbfFiles, dbf},
      {dbf + "/STREET.DBF", KladrSource::DbfFiles, dbf},
      {mdb.fileName(), KladrSource::JetFile, mdb.fileName()},
      {dir.path() + "/missing.sqlite", KladrSource::Store, DefaultKladrStorePath()},
      {QString(), KladrSource::Store, DefaultKladrStorePath()},
  };
  for (const Case& c : cases) {
    const KladrSource found = FindKladrSource(c.setting);
    EXPECT_EQ(found.kind, c.kind) << c.setting.toStdString();
    EXPECT_EQ(found.path.toStdString(), c.path.toStdString()) << c.setting.toStdString();
  }
  EXPECT_TRUE(FindKladrSource(dbf).files.doma.endsWith("DOMA.DBF"));
}

TEST(KladrSource, DbfFilesAlreadyImportedGiveTheStore) {
  QTemporaryDir dir;
  kladr_fixture::WriteSample(dir.path());
  ASSERT_TRUE(kladr_fixture::ImportSample(dir.path() + "/copy", DefaultKladrStorePath()));
  // The store is newer than the files it was imported from.
  QFile storeFile(DefaultKladrStorePath());
  ASSERT_TRUE(storeFile.open(QIODevice::ReadWrite));
  ASSERT_TRUE(storeFile.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
  storeFile.close();
  const KladrSource found = FindKladrSource(dir.path());
  EXPECT_EQ(found.kind, KladrSource::Store);
  EXPECT_EQ(found.path.toStdString(), DefaultKladrStorePath().toStdString());
  QFile::remove(DefaultKladrStorePath());
}

}  // namespace
