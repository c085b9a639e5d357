// The KLADR store at the size of a real classifier: 200 000 localities and
// 1 000 000 streets (generated). The street list of one city and the house
// lists of one street are measured beside the same queries on a copy of the
// store without its level-part indexes; the import of the DBF files beside
// reading the same files alone. Targets: street list under 50 ms, house
// lookup under 20 ms.
#include <benchmark/benchmark.h>
#include <shapefil.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "address/house_match.h"
#include "address/kladr_import.h"
#include "address/kladr_store.h"

namespace {

constexpr int kLocalities = 200000;
constexpr int kStreets = 1000000;
constexpr int kCityStreets = 2000;  // streets of the one big city
constexpr int kHouseRows = 200000;

// Pads with zeros on the left to the width, so Digits(42, 4) gives "0042"; a longer number is kept
// whole rather than cut.
QString Digits(int value, int width) { return QString::number(value).rightJustified(width, u'0'); }

// All names are ASCII digits and letters, so code page 866 needs no encoding here.
void WriteTable(const QString& path, const std::vector<std::pair<const char*, int>>& fields, int rows,
                const std::function<std::vector<QByteArray>(int)>& row) {
  DBFHandle dbf = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/101");
  // Every field is a text field of the given width with no decimals; a row's values must come in
  // this field order, since each is written by its position.
  for (const auto& [name, width] : fields) DBFAddField(dbf, name, FTString, width, 0);
  for (int r = 0; r < rows; ++r) {
    const std::vector<QByteArray> values = row(r);
    for (int c = 0; c < static_cast<int>(values.size()); ++c) DBFWriteStringAttribute(dbf, r, c, values[c].constData());
  }
  // The file is complete on disk only once it is closed here, before the import reads it.
  DBFClose(dbf);
}

// The locality of region r, city c, locality n.
QString LocalityCode(int i) { return Digits(1 + i % 80, 2) + "000" + Digits(1 + i / 80 / 999, 3) + Digits(1 + i / 80 % 999, 3); }
const QString kCity = QStringLiteral("50000777000");  // the big city: region 50, city 777
// Street 0042 of the big city: STREET.DBF row 42 gets this code, since rows below kCityStreets are
// kCity plus their own index.
const QString kStreet = kCity + QStringLiteral("0042");

struct Data {
  QTemporaryDir dir;
  QString folder, store, bare;
  address::KladrImportResult import;
  double importSeconds = 0;
};

// Made on the first call, by whichever benchmark runs first, and then shared by all later ones.
// Writing the files and the import stay outside every measured loop.
Data& Shared() {
  static Data* data = [] {
    auto* d = new Data;
    d->folder = d->dir.path() + "/dbf";
    QDir().mkpath(d->folder);
    const std::vector<std::pair<const char*, int>> common = {{"NAME", 40}, {"SOCR", 10}, {"CODE", 17}, {"INDEX", 6},
                                                             {"GNINMB", 4}, {"UNO", 4},  {"OCATD", 11}};
    auto kladrFields = common;
    // CODE of KLADR.DBF is 13 wide: the 11-digit locality code plus "00". LocalityCode never
    // reaches kCity's city 777: for i below 200 000, i / 80 / 999 is at most 2, so its city part
    // is at most 003.
    kladrFields[2].second = 13;
    kladrFields.push_back({"STATUS", 1});
    WriteTable(d->folder + "/KLADR.DBF", kladrFields, kLocalities + 1, [](int i) {
      // The extra last row is the big city whose streets the street list fetches.
      if (i == kLocalities) return std::vector<QByteArray>{"Big", "g", (kCity + "00").toLatin1(), "123456", "", "", "45000000000", "0"};
      return std::vector<QByteArray>{"Locality" + QByteArray::number(i), "s", (LocalityCode(i) + "00").toLatin1(),
                                     "100000", "1234", "", "12345678901", "0"};
    });
    WriteTable(d->folder + "/STREET.DBF", common, kStreets, [](int i) {
      // Rows 0 to 1999 go to the big city; row 250 000, for example, goes to LocalityCode(50 000)
      // as street 0001.
      const QString code = i < kCityStreets ? kCity + Digits(i, 4) : LocalityCode(i % kLocalities) + Digits(i / kLocalities, 4);
      return std::vector<QByteArray>{"Street" + QByteArray::number(kStreets - i), "ul", (code + "00").toLatin1(),
                                     "100000", "1234", "", "12345678901"};
    });
    auto domaFields = common;
    domaFields.insert(domaFields.begin() + 1, {"KORP", 10});
    // After KORP is inserted at position 1, CODE is at position 3. It is 19 wide: kStreet's 15
    // characters plus a 4-digit house part.
    domaFields[3].second = 19;
    WriteTable(d->folder + "/DOMA.DBF", domaFields, kHouseRows, [](int i) {
      const QString code = i < 20 ? kStreet + Digits(i + 1, 4) : LocalityCode(i % kLocalities) + "0001" + Digits(1, 4);
      // Rows 0 to 19 belong to kStreet; row 19 ends in "119k1", the text HouseLookup searches for.
      const QByteArray list = i < 20 ? "Ch(2-40),N(1-39)," + QByteArray::number(100 + i) + "k1" : "1,3,5";
      return std::vector<QByteArray>{list, "", "DOM", code.toLatin1(), "100000", "1234", "", "12345678901"};
    });
    d->store = d->dir.path() + "/kladr.sqlite";
    QElapsedTimer timer;
    timer.start();
    d->import = address::ImportKladrDbf(address::FindKladrDbfFiles(d->folder), d->store);
    // The import is timed once on the wall clock; BM_ImportDbf only reports this figure.
    d->importSeconds = timer.elapsed() / 1000.0;
    // The same store without the level-part indexes: the baseline of the queries.
    d->bare = d->dir.path() + "/bare.sqlite";
    // Copied after the import, so the bare store holds the same rows and differs only in the three
    // dropped indexes.
    QFile::copy(d->store, d->bare);
    {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bare");
      db.setDatabaseName(d->bare);
      db.open();
      QSqlQuery q(db);
      q.exec("DROP INDEX KLADR_PARTS");
      q.exec("DROP INDEX STREET_PARTS");
      q.exec("DROP INDEX doma_PARTS");
      // The query and the connection are let go inside this block, so no handle to "bare" is still
      // alive when removeDatabase runs below.
      q = QSqlQuery();
      db.close();
    }
    QSqlDatabase::removeDatabase("bare");
    return d;
  }();
  return *data;
}

void StreetList(benchmark::State& state, bool indexed) {
  address::KladrStore store;
  if (!store.Open(indexed ? Shared().store : Shared().bare).ok()) return state.SkipWithError("store");
  size_t n = 0;
  for (auto _ : state) {
    // Region 50, city 777, the parts of kCity; 2000 streets are expected back.
    const std::optional<address::KladrRows> rows = store.Streets("50", "000", "777", "000");
    n = rows ? rows->size() : 0;
  }
  // Checked after the loop, so a wrong count marks the result as an error after it has been timed.
  if (n != kCityStreets) state.SkipWithError("wrong street count");
  state.counters["streets"] = static_cast<double>(n);
}
void BM_StreetListOfCity(benchmark::State& state) { StreetList(state, true); }
void BM_StreetListOfCity_Baseline_NoIndex(benchmark::State& state) { StreetList(state, false); }
BENCHMARK(BM_StreetListOfCity)->Unit(benchmark::kMillisecond);
// Fixed at three iterations, since each query without the index is far slower.
BENCHMARK(BM_StreetListOfCity_Baseline_NoIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

void HouseLookup(benchmark::State& state, bool indexed) {
  address::KladrStore store;
  if (!store.Open(indexed ? Shared().store : Shared().bare).ok()) return state.SkipWithError("store");
  const address::KladrParts parts{"50", "000", "777", "000", "0042"};
  bool found = false;
  for (auto _ : state) {
    found = false;
    const std::optional<address::KladrRows> rows = store.HouseLists(parts);
    // An empty result makes the loop run over an empty list, so found stays false and the run ends
    // in an error.
    for (const address::KladrRow& row : rows ? *rows : address::KladrRows{})
      if (address::HouseListMatches(row.name, "119k1")) found = true;
  }
  if (!found) state.SkipWithError("house not found");
}
void BM_HouseLookupOfStreet(benchmark::State& state) { HouseLookup(state, true); }
void BM_HouseLookupOfStreet_Baseline_NoIndex(benchmark::State& state) { HouseLookup(state, false); }
BENCHMARK(BM_HouseLookupOfStreet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HouseLookupOfStreet_Baseline_NoIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

// The import of all three files (done once while the data is made) beside
// reading the same files with shapelib alone.
void BM_ImportDbf(benchmark::State& state) {
  const Data& d = Shared();
  // Each iteration reports the one stored import time, so the loop itself does no work.
  for (auto _ : state) state.SetIterationTime(d.importSeconds);
  if (d.import.outcome != address::KladrImportResult::Done) state.SkipWithError("import failed");
  // Rows imported from all three files per second of the single import.
  state.counters["rows_per_s"] = static_cast<double>(d.import.rows) / d.importSeconds;
}
BENCHMARK(BM_ImportDbf)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReadDbf_Baseline(benchmark::State& state) {
  qint64 rows = 0;
  for (auto _ : state) {
    rows = 0;
    for (const char* name : {"KLADR.DBF", "STREET.DBF", "DOMA.DBF"}) {
      DBFHandle dbf = DBFOpen(QFile::encodeName(Shared().folder + "/" + name).constData(), "rb");
      const int records = DBFGetRecordCount(dbf), fields = DBFGetFieldCount(dbf);
      // Rows count every record across the three files; each field is read and decoded from code
      // page 866, which is the work the import also has to do.
      for (int r = 0; r < records; ++r, ++rows)
        for (int f = 0; f < fields; ++f) benchmark::DoNotOptimize(address::DecodeCp866(DBFReadStringAttribute(dbf, r, f)));
      DBFClose(dbf);
    }
  }
  // The total row count is turned into a rate over the measured time.
  state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReadDbf_Baseline)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The application object exists before any benchmark opens a database.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
