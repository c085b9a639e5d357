// Reading, writing and opening large documents of 10, 100 and 300 quarters
// with 1 000 parcel rows each (10 000, 100 000 and 300 000 rows; five lines a
// row, 3 MB to 90 MB), each beside its baseline in the same run:
// - the reader beside decoding the same bytes from windows-1251 alone;
// - the save beside encoding the same text and writing it whole in one piece;
// - opening in a window (parse and apply) and building the pages alone, by
//   the number of quarters.
// Every measured benchmark reports its ratio to its baseline ("x_baseline",
// from processor time) and the time per row or quarter; the open also the peak memory it raised,
// per row (the peak counted afresh from the start of each benchmark).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QWidget>
#include <map>
#include <memory>

#include "bench_memory.h"
#include "document/document_file.h"
#include "engine/form_engine.h"
#include "engine/host_profile.h"
#include "platform/ansi_text.h"
#include "platform/whole_file.h"

namespace {

constexpr int kRowsPerQuarter = 1000;

QByteArray LargeDocument(int quarters) {
  // Made line by line: the text of 300 quarters is never held whole.
  QByteArray bytes;
  const auto add = [&bytes](const QString& line) { platform::appendAnsi(bytes, line + QStringLiteral("\r\n")); };
  add(QStringLiteral("\"Verizad:DezuduraverOraziv\",\"54\",\"1.0.54\""));
  QString sections = QStringLiteral("\"Раздел\",\"Квартал\",\"") + QString::number(quarters) + u'"';
  for (int i = 0; i < 2 * quarters; ++i) sections += i < quarters ? QStringLiteral(",\"1\"") : QStringLiteral(",\"0\"");
  add(sections);
  for (int q = 1; q <= quarters; ++q) {
    const QString n = QString::number(q);
    add(QStringLiteral("\"Квартал\",\"") + n + QStringLiteral("\",\"Кквартал\",\"77:01:00") + n + u'"');
    for (int r = 1; r <= kRowsPerQuarter; ++r) {
      const QString head = QStringLiteral("\"Квартал\",\"") + n + QStringLiteral("\",\"Кобъекты\",\"") +
                           QString::number(r) + QStringLiteral("\",\"");
      add(head + QStringLiteral("КОНомер\",\"77:01:00") + n + u':' + QString::number(r) + u'"');
      add(head + QStringLiteral("КОПоказатель\",\"") + QString::number(r * 13 % 9973) + QStringLiteral(",25\""));
      add(head + QStringLiteral("КОЕдиница\",\"руб./кв.м\""));
      add(head + QStringLiteral("КОСтоимость\",\"") + QString::number(r * 7919) + QStringLiteral(",50\""));
      add(head + QStringLiteral("КОСтоимостьЕдиница\",\"руб.\""));
    }
  }
  return bytes;
}

// The document of a number of quarters, made once.
const QByteArray& Bytes(int quarters) {
  static std::map<int, QByteArray> made;
  auto it = made.find(quarters);
  if (it == made.end()) it = made.emplace(quarters, LargeDocument(quarters)).first;
  return it->second;
}

int QuartersOf(const benchmark::State& state) { return static_cast<int>(state.range(0)) / kRowsPerQuarter; }

// Mean milliseconds of each baseline, by name and size; a measured benchmark
// runs after its baseline and reports its own time as a multiple of it.
std::map<std::pair<std::string, int>, double>& Baselines() {
  static std::map<std::pair<std::string, int>, double> b;
  return b;
}

// Processor time (bench_memory.h): the ratios hold on a loaded machine.
struct Stopwatch {
  double start = bench::CpuMs();
  double ms() const { return bench::CpuMs() - start; }
};

void Report(benchmark::State& state, const char* baseline, double totalMs) {
  const double mean = totalMs / static_cast<double>(state.iterations());
  const auto it = Baselines().find({baseline, static_cast<int>(state.range(0))});
  if (it != Baselines().end() && it->second > 0) state.counters["x_baseline"] = mean / it->second;
  state.counters["ms"] = mean;
  state.counters["us_per_row"] = mean * 1000.0 / static_cast<double>(state.range(0));
}

void Remember(benchmark::State& state, const char* name, double totalMs) {
  Baselines()[{name, static_cast<int>(state.range(0))}] = totalMs / static_cast<double>(state.iterations());
}

// The main window's engine with a page to build controls on.
struct Page {
  QWidget area;
  engine::FormEngine engine{engine::MainWindowProfile()};
  Page() {
    area.resize(1000, 700);
    engine.BuildDescriptors();
    engine.CreatePageWidgets(&area);
    engine.CreateCellEditors(&area);
  }
};

void Rows(benchmark::internal::Benchmark* b) {
  for (const int rows : {10000, 100000, 300000}) b->Arg(rows);
}

// ---- the reader

void BM_DecodeBaseline(benchmark::State& state) {
  const QByteArray& bytes = Bytes(QuartersOf(state));
  double total = 0;
  for (auto _ : state) {
    Stopwatch t;
    benchmark::DoNotOptimize(platform::decodeAnsi(bytes).size());
    total += t.ms();
  }
  Remember(state, "decode", total);
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeBaseline)->Apply(Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

// The file into the section states and cells.
void BM_ReadDocument(benchmark::State& state) {
  const QByteArray& bytes = Bytes(QuartersOf(state));
  engine::FormEngine e(engine::MainWindowProfile());
  e.BuildDescriptors();
  double total = 0;
  for (auto _ : state) {
    Stopwatch t;
    const document::ParseResult r = document::ParseDocument(e, bytes);
    benchmark::DoNotOptimize(r.content.grids.size());
    total += t.ms();
  }
  Report(state, "decode", total);
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadDocument)->Apply(Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- the save

// Made once per size for the writer and let go before the application ends.
std::map<int, std::unique_ptr<Page>> opened;

Page& OpenedPage(int quarters) {
  std::unique_ptr<Page>& p = opened[quarters];
  if (!p) {
    p = std::make_unique<Page>();
    document::DocumentFile file(p->engine);
    file.Apply(document::ParseDocument(p->engine, Bytes(quarters)).content);
  }
  return *p;
}

QString SavePath() {
  static QTemporaryDir dir;
  return QDir(dir.path()).filePath(QStringLiteral("Реестр.trv"));
}

// The baseline: the text the writer writes, encoded and written whole in one piece.
void BM_SaveBaseline(benchmark::State& state) {
  Page& p = OpenedPage(QuartersOf(state));
  const QString text = platform::decodeAnsi(document::DocumentFile(p.engine).Bytes());
  double total = 0;
  for (auto _ : state) {
    Stopwatch t;
    const QByteArray bytes = platform::encodeAnsi(text);
    if (!platform::writeFileWhole(SavePath(), bytes).ok) state.SkipWithError("not written");
    total += t.ms();
  }
  Remember(state, "save", total);
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_SaveBaseline)->Apply(Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

// The document of the window written to its file.
void BM_WriteDocument(benchmark::State& state) {
  Page& p = OpenedPage(QuartersOf(state));
  document::DocumentFile file(p.engine);
  double total = 0;
  for (auto _ : state) {
    Stopwatch t;
    if (!file.Write(SavePath()).ok) state.SkipWithError("not written");
    total += t.ms();
  }
  Report(state, "save", total);
  state.SetBytesProcessed(state.iterations() * Bytes(QuartersOf(state)).size());
}
BENCHMARK(BM_WriteDocument)->Apply(Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- the window

// The pages of a document with this many quarters, built and laid out as
// opening it does, without any value: the baseline of the open, and by its
// time per quarter the proof that building grows linearly with the quarters.
void BuildPages(Page& p, int quarters) {
  engine::FormEngine& e = p.engine;
  e.ResetDocument();
  const int s = e.НомерРаздела(QStringLiteral("Квартал"));
  e.state.SetVklKol(s, quarters);
  for (int n = 1; n <= quarters; ++n) e.state.SetVklEst(n, s, true);
  e.BuildPage(false, 0);
  e.LayoutEveryTab();
}

void BM_BuildPages(benchmark::State& state) {
  const int quarters = static_cast<int>(state.range(0));
  double total = 0;
  for (auto _ : state) {
    Page p;
    Stopwatch t;
    BuildPages(p, quarters);
    total += t.ms();
  }
  const double mean = total / static_cast<double>(state.iterations());
  state.counters["ms_per_quarter"] = mean / quarters;
  Baselines()[{"pages", quarters * kRowsPerQuarter}] = mean;
}
BENCHMARK(BM_BuildPages)->Arg(10)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(2);

// The document of a number of quarters as a file, written once.
QString FileOf(int quarters) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(QString::number(quarters) + QStringLiteral(".trv"));
  if (!QFile::exists(path)) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(Bytes(quarters));
  }
  return path;
}

// Opening the file in a window, as the window does it: the file read block
// by block with the progress texts' count, the pages with their controls and
// grids, the values. x_baseline compares it with building the pages alone;
// peak_kb_per_row is the process's peak memory after the first open less
// what it held at start-up (a window with a new document), per row.
void BM_OpenInWindow(benchmark::State& state) {
  const QString path = FileOf(QuartersOf(state));
  // Start-up: the program has its window with a new document's pages.
  std::make_unique<Page>()->engine.ResetDocument();
  const long before = bench::StartPeak();
  long after = 0;
  double total = 0;
  for (auto _ : state) {
    Page p;
    Stopwatch t;
    document::DocumentFile file(p.engine);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    file.Apply(document::ParseDocument(p.engine, f, [](const QString&) {}).content);
    benchmark::DoNotOptimize(p.engine.controls.Members(engine::ControlFamily::FG).size());
    total += t.ms();
    if (after == 0) after = bench::PeakKb();
  }
  Report(state, "pages", total);
  state.counters["peak_kb_per_row"] = static_cast<double>(after - before) / static_cast<double>(state.range(0));
}
BENCHMARK(BM_OpenInWindow)->Apply(Rows)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // No layout or list files of a real installation take part.
  QTemporaryDir home;
  qputenv("TRV_HOME", home.path().toUtf8());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The documents are made outside the measured runs.
  for (const int quarters : {10, 100, 300}) Bytes(quarters);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  opened.clear();
  return 0;
}
