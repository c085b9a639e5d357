/*
 * Tests FindKladrSource, which turns the classifier setting into a kind (store, DBF folder or Jet
 * file) and a path. A missing or empty setting falls back to the default store. A DBF setting
 * resolves to the default store only when that store was imported from exactly those unchanged
 * files. Each case builds its files in a temporary folder, and the default store is deleted so
 * that no case sees another's store.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>

#include "address/kladr_source.h"
#include "kladr_fixture.h"

using namespace address;

namespace {

TEST(KladrSource, SaysWhatTheSettingNames) {
  QTemporaryDir dir;
  // A default store left by an earlier run would make the DBF setting below resolve to Store.
  QFile::remove(DefaultKladrStorePath());
  const QString dbf = dir.path() + "/dbf";
  kladr_fixture::WriteSample(dbf);
  const QString store = dir.path() + "/own.sqlite";
  // This store is imported from a different folder, so it is not the source of the dbf folder.
  ASSERT_TRUE(kladr_fixture::ImportSample(dir.path() + "/other", store));
  // A file holding only this text is expected to be taken as a Jet database.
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

// The file is opened read-write because setFileTime acts on an open file; false if either step
// fails.
bool SetModified(const QString& path, const QDateTime& when) {
  QFile f(path);
  return f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime);
}

// The default store is taken for the DBF files it was built from, and only
// for them: files of another folder, even older ones, and changed files are
// offered for import, as is everything to a store that does not say what it
// was built from.
TEST(KladrSource, DbfFilesGiveTheStoreBuiltFromThem) {
  using Step = std::function<void(const QString& imported, const QString& other)>;
  const Step nothing = [](const QString&, const QString&) {};
  struct Case {
    const char* what;
    Step beforeImport, afterImport;
    const char* setting;  // "imported" or "other"
    KladrSource::Kind kind;
  };
  // A year back, so the other folder's files are older than the import; the case checks that being
  // older alone does not tie them to the store.
  const QDateTime past = QDateTime::currentDateTime().addYears(-1);
  const Case cases[] = {
      {"the same files", nothing, nothing, "imported", KladrSource::Store},
      {"older files of another folder", nothing,
       [&](const QString&, const QString& other) {
         for (const char* name : {"/KLADR.DBF", "/STREET.DBF", "/DOMA.DBF"}) ASSERT_TRUE(SetModified(other + name, past));
       },
       "other", KladrSource::DbfFiles},
      {"a file changed since", nothing,
       [](const QString& imported, const QString&) {
         // A minute in the future puts DOMA.DBF later than the import that just ran.
         ASSERT_TRUE(SetModified(imported + "/DOMA.DBF", QDateTime::currentDateTime().addSecs(60)));
       },
       "imported", KladrSource::DbfFiles},
      {"a file added since",
       [](const QString& imported, const QString&) { ASSERT_TRUE(QFile::rename(imported + "/DOMA.DBF", imported + "/DOMA.DBF.keep")); },
       [](const QString& imported, const QString&) { ASSERT_TRUE(QFile::rename(imported + "/DOMA.DBF.keep", imported + "/DOMA.DBF")); },
       "imported", KladrSource::DbfFiles},
      {"a store of the earlier version", nothing,
       [](const QString&, const QString&) {
         {
           // A connection with its own name on the default store; the inner scope destroys db
           // before removeDatabase, so Qt finds no connection still in use.
           QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "earlier-store");
           db.setDatabaseName(DefaultKladrStorePath());
           ASSERT_TRUE(db.open());
           ASSERT_TRUE(QSqlQuery(db).exec("DROP TABLE SOURCE_FILES"));
           db.close();
         }
         QSqlDatabase::removeDatabase("earlier-store");
       },
       "imported", KladrSource::DbfFiles},
  };
  // Every case gets fresh folders, imports the imported folder into the default store, then
  // changes files or the store before the lookup.
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString imported = dir.path() + "/imported", other = dir.path() + "/other";
    kladr_fixture::WriteSample(imported);
    kladr_fixture::WriteSample(other);
    c.beforeImport(imported, other);
    ASSERT_EQ(ImportKladrDbf(FindKladrDbfFiles(imported), DefaultKladrStorePath()).outcome, KladrImportResult::Done)
        << c.what;
    c.afterImport(imported, other);
    const QString setting = QString(c.setting) == "imported" ? imported : other;
    const KladrSource found = FindKladrSource(setting);
    EXPECT_EQ(found.kind, c.kind) << c.what;
    // A Store result must point at the default store, while a DbfFiles result keeps the folder
    // that was set.
    EXPECT_EQ(found.path.toStdString(), (c.kind == KladrSource::Store ? DefaultKladrStorePath() : setting).toStdString())
        << c.what;
    // Removed so the next case starts with no default store.
    QFile::remove(DefaultKladrStorePath());
  }
}

}  // namespace
