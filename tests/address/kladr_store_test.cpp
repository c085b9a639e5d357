/*
 * Tests the SQLite store of the address classifier and the importer that fills it from DBF files.
 * Before each store test, the fixture imports a sample classifier into a temporary folder and
 * opens it, so queries run against known rows. Items turns each query result into "name socr"
 * strings, so the lists compare as plain string lists. Open tests tell missing, damaged, locked
 * and foreign files apart. Import tests write DBF files through the fixture, sometimes damage
 * their bytes, and check that a refused or cancelled import leaves the earlier store byte for byte
 * as it was, with no extra file beside it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>

#include "address/kladr_import.h"
#include "address/kladr_store.h"
#include "kladr_fixture.h"

using namespace address;

namespace {

// Converts to std::string so the expectations and the failure streams can print the Cyrillic text.
std::string S(const QString& text) { return text.toStdString(); }

// A failed query, an empty optional, becomes the single entry "<failed>", so a failure can never
// equal an expected empty list. Otherwise the result has one entry per row, in the order the store
// returned them.
QStringList Items(const std::optional<KladrRows>& rows) {
  QStringList items;
  if (!rows) return {QStringLiteral("<failed>")};
  for (const KladrRow& row : *rows) items << row.name + u' ' + row.socr;
  return items;
}

class KladrStoreTest : public ::testing::Test {
 protected:
  // Import must succeed before Open is tried. A fatal failure here keeps the test body from
  // running against a missing store.
  void SetUp() override {
    ASSERT_TRUE(kladr_fixture::ImportSample(dir.path() + "/dbf", storePath()));
    ASSERT_TRUE(store.Open(storePath()).ok());
  }
  // The store file lies beside the fixture's "dbf" folder inside the temporary folder, so both are
  // removed with it.
  QString storePath() const { return dir.path() + "/kladr.sqlite"; }
  // Declared before store, so store is destroyed first and closes its file before the folder is
  // deleted.
  QTemporaryDir dir;
  KladrStore store;
};

TEST_F(KladrStoreTest, LevelListsSelectByCodeAndOrderByNameIgnoringCase) {
  // Current rows only, the region list included.
  EXPECT_EQ(Items(store.Regions()), QStringList({"Рязанская обл", "Тульская обл"}));
  // Each level query takes the codes of the levels above it as zero-padded digit strings. Region
  // "71" yields its two districts in name order.
  EXPECT_EQ(Items(store.Districts("71")), QStringList({"Алексинский р-н", "Белевский р-н"}));
  // Only cities outside any district are listed here. Алексин belongs to district "001" and is
  // found by the next call.
  EXPECT_EQ(Items(store.CitiesOfRegion("71")), QStringList({"Тула г"}));
  EXPECT_EQ(Items(store.CitiesOfDistrict("71", "001")), QStringList({"Алексин г"}));
  // City "000" selects the localities of the district that lie outside any city.
  EXPECT_EQ(Items(store.Localities("71", "001", "000")), QStringList({"Богучарово с"}));
  // "авиаторов" sorts before "Ленина" although lower case; no "ДОМ" row, no old row.
  EXPECT_EQ(Items(store.Streets("71", "000", "001", "000")), QStringList({"авиаторов ул", "Ленина пр-кт", "Советская ул"}));
  // Streets of locality "001" in district "001", not those of the city.
  EXPECT_EQ(Items(store.Streets("71", "001", "000", "001")), QStringList({"Садовая ул"}));
  // A part that is not a digit string of its width selects nothing.
  EXPECT_EQ(Items(store.Districts("7")), QStringList());
  // The apostrophe makes the part a non-digit string. An empty list, not "<failed>", shows that
  // the query ran and matched nothing.
  EXPECT_EQ(Items(store.Districts("7'")), QStringList());
}

TEST_F(KladrStoreTest, ResolvingReadsTheRowsOfTheChosenParts) {
  // Only the region is set here, so ObjectRow returns the region's own row.
  KladrParts parts;
  parts.reg = "71";
  const std::optional<KladrRow> region = store.ObjectRow(parts);
  ASSERT_TRUE(region);
  // The region's code pads all lower levels with zeros.
  EXPECT_EQ(S(region->code), "7100000000000");
  EXPECT_EQ(S(region->ocatd), "70000000000");
  // City "001" with street "0001" picks a street of Тула. The district stays at its default.
  parts.gor = "001";
  parts.ul = "0001";
  // StreetByText looks among the streets of the chosen parts for one whose "name socr" text equals
  // the given string.
  const std::optional<KladrRow> street = store.StreetByText(parts, "Ленина пр-кт");
  ASSERT_TRUE(street);
  EXPECT_EQ(S(street->index), "300041");
  EXPECT_FALSE(store.StreetByText(parts, "ленина пр-кт"));  // the text must match exactly
  // HouseLists reads the house rows of the chosen street. The second row's name holds a house list
  // text as stored.
  const std::optional<KladrRows> houses = store.HouseLists(parts);
  ASSERT_TRUE(houses);
  ASSERT_EQ(houses->size(), 3u);
  EXPECT_EQ(S(houses->at(1).name), "Ч(14-40),Н(41-999)");
  // The parts compare as numbers: "7" is region 07, not 71; letters match nothing.
  parts.reg = "x1";
  // A non-digit region part yields no row rather than an error.
  EXPECT_FALSE(store.ObjectRow(parts));
}

// Open sorts failures into NotFound for an absent file, InUse for a locked one, and Other for
// everything else.
TEST(KladrStoreOpen, TellsTheThreeFailureKindsApart) {
  QTemporaryDir dir;
  KladrStore store;
  EXPECT_EQ(store.Open(dir.path() + "/none.sqlite").failure, KladrFailure::NotFound);

  QFile text(dir.path() + "/text.sqlite");
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  // The file exists but is not a SQLite database, so it falls under Other with the general
  // message.
  text.write("это не база данных, а текст, и довольно длинный, чтобы быть похожим на файл");
  text.close();
  const KladrOpenResult damaged = store.Open(text.fileName());
  EXPECT_EQ(damaged.failure, KladrFailure::Other);
  EXPECT_TRUE(damaged.message.contains("Не удалось открыть адресный классификатор")) << S(damaged.message);

  const QString path = dir.path() + "/kladr.sqlite";
  ASSERT_TRUE(kladr_fixture::ImportSample(dir.path() + "/dbf", path));
  {
    // Another program holds the store locked.
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "locker");
    // A separate named connection plays the other program holding the file.
    other.setDatabaseName(path);
    ASSERT_TRUE(other.open());
    QSqlQuery q(other);
    // Exclusive locking mode plus an exclusive transaction keep the lock until rollback, so the
    // store's Open cannot read the file.
    ASSERT_TRUE(q.exec("PRAGMA locking_mode = EXCLUSIVE"));
    ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE"));
    const KladrOpenResult busy = store.Open(path);
    EXPECT_EQ(busy.failure, KladrFailure::InUse) << S(busy.message);
    EXPECT_TRUE(busy.message.contains("занят другой программой"));
    // The query is reset and the connection closed before the block ends. removeDatabase below
    // needs every handle to the connection gone.
    q.exec("ROLLBACK");
    q = QSqlQuery();
    other.close();
  }
  // With the lock released and the connection removed, the same store object opens the file.
  QSqlDatabase::removeDatabase("locker");
  EXPECT_TRUE(store.Open(path).ok());

  // A SQLite file of another kind is no classifier.
  const QString foreign = dir.path() + "/foreign.sqlite";
  {
    // A valid SQLite file holding only an unrelated table.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
    db.setDatabaseName(foreign);
    ASSERT_TRUE(db.open());
    QSqlQuery(db).exec("CREATE TABLE t (a)");
    db.close();
  }
  QSqlDatabase::removeDatabase("foreign");
  // Refused as Other even though it is a readable database.
  EXPECT_EQ(store.Open(foreign).failure, KladrFailure::Other);
  // The store was open on the classifier before this call. A failed Open leaves it closed rather
  // than on the earlier file.
  EXPECT_FALSE(store.isOpen());
}

// ---- import ----

TEST(KladrImport, ReadsDeletedRowsAsAbsentAndCyrillicFromCodePage866) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/dbf";
  kladr_fixture::WriteSample(folder);
  // FindKladrDbfFiles collects the classifier files present in the folder, and the import writes a
  // new store from them.
  const KladrImportResult result = ImportKladrDbf(FindKladrDbfFiles(folder), dir.path() + "/k.sqlite");
  ASSERT_EQ(result.outcome, KladrImportResult::Done) << S(result.message);
  // The total of the sample's rows over its files, with the rows marked deleted not counted.
  EXPECT_EQ(result.rows, 8 + 6 + 3);
  KladrStore store;
  ASSERT_TRUE(store.Open(dir.path() + "/k.sqlite").ok());
  // A correctly decoded name proves the code-page 866 reading.
  EXPECT_EQ(Items(store.CitiesOfRegion("71")), QStringList({"Тула г"}));
}

// The header's code-page mark (byte 29) says how the names are encoded.
TEST(KladrImport, DecodesNamesByTheCodePageMarkOfTheHeader) {
  // Each case writes the same rows with a different code-page mark in the header.
  const struct {
    int mark;
    const char* what;
  } cases[] = {{0x00, "none, as published: 866"}, {0x26, "866"}, {0x65, "866"},
               {0x57, "the system's ANSI: 1251"}, {0xC9, "1251"}};
  // Each case gets its own folder and store, so one case's rows cannot show in another.
  for (const auto& c : cases) {
    QTemporaryDir dir;
    ASSERT_TRUE(kladr_fixture::WriteDbf(dir.path() + "/KLADR.DBF", kladr_fixture::KladrFields(),
                                        {kladr_fixture::KladrRow("Москва", "г", "7700000000000"),
                                         kladr_fixture::KladrRow("Ёлкино", "с", "7700000000100")},
                                        c.mark));
    const KladrImportResult result = ImportKladrDbf(FindKladrDbfFiles(dir.path()), dir.path() + "/k.sqlite");
    ASSERT_EQ(result.outcome, KladrImportResult::Done) << c.what << ": " << S(result.message);
    KladrStore store;
    ASSERT_TRUE(store.Open(dir.path() + "/k.sqlite").ok());
    EXPECT_EQ(Items(store.Regions()), QStringList({"Москва г"})) << c.what;
    // Code "7700000000100" is locality "001" of region "77" with district and city "000", which
    // this call lists.
    EXPECT_EQ(Items(store.Localities("77", "000", "000")), QStringList({"Ёлкино с"})) << c.what;
  }
}

// Damaged or foreign classifier files are refused with a message naming the
// fault, and the store imported before stays as it was.
TEST(KladrImport, RefusesFilesTheHeaderOfWhichDisagreesAndKeepsTheStore) {
  // Rewrites the record count of the header (bytes 4-7).
  const auto setCount = [](QByteArray& b, quint32 n) {
    // Writes n little-endian into bytes 4 to 7. For example, n = 2 writes 02 00 00 00.
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<char>((n >> (8 * i)) & 0xFF);
  };
  // Each case has a header mark, an optional change to the written bytes, and either a part of the
  // expected refusal or null for an accepted import.
  const struct {
    const char* what;
    int mark;
    std::function<void(QByteArray&)> damage;  // of KLADR.DBF; none: as written
    const char* message;                       // a part of the refusal; none: imported
  } cases[] = {
      {"code page 1252", 0x03, nullptr, "отметка кодовой страницы в заголовке 0x03"},
      {"code page 437", 0x01, nullptr, "отметка кодовой страницы в заголовке 0x01"},
      {"header counts fewer records than the file holds", 0x65, [&](QByteArray& b) { setCount(b, 2); },
       "больше данных, чем указано записей в его заголовке (2)"},
      {"header counts more records than the file holds", 0x65, [&](QByteArray& b) { setCount(b, 4); },
       "меньше записей, чем указано в его заголовке"},
      {"last record cut short", 0x65, [](QByteArray& b) { b.chop(6); }, "меньше записей, чем указано в его заголовке"},
      {"a stray byte after the end mark", 0x65, [](QByteArray& b) { b.append(' '); }, "больше данных"},
      {"no end-of-file mark, as some writers leave it", 0x65, [](QByteArray& b) { b.chop(1); }, nullptr},
  };
  for (const auto& c : cases) {
    QTemporaryDir dir;
    const QString store = dir.path() + "/kladr.sqlite";
    // An earlier import provides the store that a refused import must leave untouched. before
    // holds its bytes.
    ASSERT_TRUE(kladr_fixture::ImportSample(dir.path() + "/old", store));
    const QByteArray before = kladr_fixture::ReadAll(store);
    const QString kladr = dir.path() + "/new/KLADR.DBF";
    QDir().mkpath(dir.path() + "/new");
    ASSERT_TRUE(kladr_fixture::WriteDbf(kladr, kladr_fixture::KladrFields(),
                                        {kladr_fixture::KladrRow("Москва", "г", "7700000000000"),
                                         kladr_fixture::KladrRow("Тула", "г", "7100000100000"),
                                         kladr_fixture::KladrRow("Тульская", "обл", "7100000000000")},
                                        c.mark));
    // The damaging cases count on the file ending with the 0x1A mark. chop(6) removes the mark and
    // the last five bytes of the final record, while chop(1) removes only the mark, which is
    // accepted.
    QByteArray bytes = kladr_fixture::ReadAll(kladr);
    ASSERT_EQ(static_cast<unsigned char>(bytes.back()), 0x1A) << "shapelib ends the file with its mark";
    // Undamaged cases keep the file exactly as the fixture wrote it.
    if (c.damage) {
      c.damage(bytes);
      ASSERT_TRUE(kladr_fixture::WriteAll(kladr, bytes));
    }
    const KladrImportResult result = ImportKladrDbf(FindKladrDbfFiles(dir.path() + "/new"), store);
    // A null message means the file must be accepted with its three rows.
    if (!c.message) {
      EXPECT_EQ(result.outcome, KladrImportResult::Done) << c.what << ": " << S(result.message);
      EXPECT_EQ(result.rows, 3) << c.what;
      continue;
    }
    EXPECT_EQ(result.outcome, KladrImportResult::Failed) << c.what;
    EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.message))) << c.what << ": " << S(result.message);
    // The refusal names the file at fault.
    EXPECT_TRUE(result.message.contains("KLADR.DBF")) << c.what << ": " << S(result.message);
    EXPECT_TRUE(kladr_fixture::ReadAll(store) == before) << c.what;
    // Files only, so the "old" and "new" folders are not listed. No temporary store file may be
    // left next to the guarded one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"kladr.sqlite"})) << c.what;
  }
}

// A KLADR.DBF without records would leave an empty store: it is refused.
TEST(KladrImport, RefusesAKladrFileWithoutRecordsAndKeepsTheStore) {
  QTemporaryDir dir;
  const QString store = dir.path() + "/kladr.sqlite";
  ASSERT_TRUE(kladr_fixture::ImportSample(dir.path() + "/old", store));
  const QByteArray before = kladr_fixture::ReadAll(store);
  const QString folder = dir.path() + "/new";
  // The sample is written first and then its KLADR.DBF is replaced by one without records. The
  // other files still hold rows, so the refusal comes from KLADR.DBF alone.
  kladr_fixture::WriteSample(folder);
  ASSERT_TRUE(kladr_fixture::WriteDbf(folder + "/KLADR.DBF", kladr_fixture::KladrFields(), {}));
  const KladrImportResult result = ImportKladrDbf(FindKladrDbfFiles(folder), store);
  EXPECT_EQ(result.outcome, KladrImportResult::Failed);
  EXPECT_TRUE(result.message.contains("В файле \"KLADR.DBF\" нет ни одной записи классификатора.")) << S(result.message);
  EXPECT_TRUE(kladr_fixture::ReadAll(store) == before);
  // The untouched store still opens and still gives the old data.
  KladrStore opened;
  ASSERT_TRUE(opened.Open(store).ok());
  EXPECT_EQ(Items(opened.CitiesOfRegion("71")), QStringList({"Тула г"}));
}

TEST(KladrImport, FindsTheFilesRegardlessOfCase) {
  QTemporaryDir dir;
  // A lower-case file name is still found.
  kladr_fixture::WriteDbf(dir.path() + "/kladr.dbf", kladr_fixture::KladrFields(), {});
  kladr_fixture::WriteDbf(dir.path() + "/Street.Dbf", kladr_fixture::StreetFields(), {});
  const KladrDbfFiles files = FindKladrDbfFiles(dir.path());
  EXPECT_TRUE(files.found());
  // The found path keeps the spelling it has on disk.
  EXPECT_TRUE(files.street.endsWith("Street.Dbf"));
  // A missing DOMA.DBF leaves its path empty while found() stays true.
  EXPECT_TRUE(files.doma.isEmpty());
  // A folder that does not exist finds nothing.
  EXPECT_FALSE(FindKladrDbfFiles(dir.path() + "/nowhere").found());
}

// A cancelled or failed import leaves the previous store as it was and no
// half-filled file behind.
TEST(KladrImport, CancelledOrFailedImportKeepsThePreviousStore) {
  QTemporaryDir dir;
  const QString store = dir.path() + "/kladr.sqlite";
  ASSERT_TRUE(kladr_fixture::ImportSample(dir.path() + "/old", store));
  // The bytes of the earlier store, compared after both imports below.
  const QByteArray before = [&] {
    QFile f(store);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  // Enough streets for the progress to be asked.
  kladr_fixture::Rows streets;
  // Codes are region 71, district 000, city 001, locality 000, then a four-digit street number and
  // "00". For example, i = 42 gives "71000001000004200".
  for (int i = 0; i < 5000; ++i)
    streets.push_back(kladr_fixture::StreetRow(QString("Улица%1").arg(i), "ул",
                                               "71000001000" + QString::number(i).rightJustified(4, '0') + "00"));
  const QString folder = dir.path() + "/new";
  kladr_fixture::WriteSample(folder);
  kladr_fixture::WriteDbf(folder + "/STREET.DBF", kladr_fixture::StreetFields(), streets);
  int asked = 0;
  // The callback returns whether to go on. The first call makes asked 1 and returns true; the
  // second makes it 2, returns false, and cancels.
  const KladrImportResult cancelled = ImportKladrDbf(FindKladrDbfFiles(folder), store, [&](qint64 done, qint64 total) {
    EXPECT_LE(done, total);
    return ++asked < 2;
  });
  EXPECT_EQ(cancelled.outcome, KladrImportResult::Cancelled);
  // Exactly two calls show that no progress is asked for after the cancel.
  EXPECT_EQ(asked, 2);

  // A file without the CODE field is no classifier file.
  kladr_fixture::WriteDbf(folder + "/DOMA.DBF", {{"NAME", 40}, {"KOD", 19}}, {{"1", "2"}});
  const KladrImportResult failed = ImportKladrDbf(FindKladrDbfFiles(folder), store);
  EXPECT_EQ(failed.outcome, KladrImportResult::Failed);
  EXPECT_TRUE(failed.message.contains("нет поля CODE")) << S(failed.message);

  QFile after(store);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), before);
  // Neither import left a file beside the store.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"kladr.sqlite"}));
}

TEST(KladrImport, RefusesAFolderWithoutTheClassifier) {
  QTemporaryDir dir;
  // With nothing found, the import fails without creating the store file.
  const KladrImportResult result = ImportKladrDbf(FindKladrDbfFiles(dir.path()), dir.path() + "/k.sqlite");
  EXPECT_EQ(result.outcome, KladrImportResult::Failed);
  EXPECT_FALSE(QFileInfo::exists(dir.path() + "/k.sqlite"));
}

TEST(KladrImport, ManyRowsFillOneListWithoutLimit) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/dbf";
  kladr_fixture::WriteSample(folder);
  kladr_fixture::Rows streets;
  // All 33000 streets fall under one city. Street codes repeat every 10000 rows, while names stay
  // distinct, e.g. "У00042".
  for (int i = 0; i < 33000; ++i)
    streets.push_back(kladr_fixture::StreetRow(QString("У%1").arg(i, 5, 10, QChar('0')), "ул",
                                               "71000001000" + QString::number(i % 10000).rightJustified(4, '0') + "00"));
  kladr_fixture::WriteDbf(folder + "/STREET.DBF", kladr_fixture::StreetFields(), streets);
  ASSERT_EQ(ImportKladrDbf(FindKladrDbfFiles(folder), dir.path() + "/k.sqlite").outcome, KladrImportResult::Done);
  KladrStore store;
  ASSERT_TRUE(store.Open(dir.path() + "/k.sqlite").ok());
  const std::optional<KladrRows> rows = store.Streets("71", "000", "001", "000");
  ASSERT_TRUE(rows);
  // Every row comes back, with no cap on the list and no merging of the repeated codes.
  EXPECT_EQ(rows->size(), 33000u);
}

}  // namespace
