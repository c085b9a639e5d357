// Reading and writing a large document: 100 quarters with 1 000 parcel rows
// each (about 500 000 lines, 30 MB), beside the baseline of decoding and
// encoding the same bytes between windows-1251 and QString alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "document/document_file.h"
#include "engine/form_engine.h"
#include "engine/host_profile.h"
#include "platform/ansi_text.h"

namespace {

constexpr int kQuarters = 100;
constexpr int kRowsPerQuarter = 1000;

QByteArray LargeDocument() {
  QString t = QStringLiteral("\"Verizad:DezuduraverOraziv\",\"54\",\"1.0.54\"\r\n");
  t += QStringLiteral("\"Раздел\",\"Квартал\",\"") + QString::number(kQuarters) + u'"';
  for (int i = 0; i < 2 * kQuarters; ++i) t += i < kQuarters ? QStringLiteral(",\"1\"") : QStringLiteral(",\"0\"");
  t += QStringLiteral("\r\n");
  for (int q = 1; q <= kQuarters; ++q) {
    const QString n = QString::number(q);
    t += QStringLiteral("\"Квартал\",\"") + n + QStringLiteral("\",\"Кквартал\",\"77:01:00") + n +
         QStringLiteral("\"\r\n");
    for (int r = 1; r <= kRowsPerQuarter; ++r) {
      const QString head = QStringLiteral("\"Квартал\",\"") + n + QStringLiteral("\",\"Кобъекты\",\"") +
                           QString::number(r) + QStringLiteral("\",\"");
      t += head + QStringLiteral("КОНомер\",\"77:01:00") + n + u':' + QString::number(r) + QStringLiteral("\"\r\n");
      t += head + QStringLiteral("КОПоказатель\",\"") + QString::number(r * 13 % 9973) + QStringLiteral(",25\"\r\n");
      t += head + QStringLiteral("КОЕдиница\",\"руб./кв.м\"\r\n");
      t += head + QStringLiteral("КОСтоимость\",\"") + QString::number(r * 7919) + QStringLiteral(",50\"\r\n");
      t += head + QStringLiteral("КОСтоимостьЕдиница\",\"руб.\"\r\n");
    }
  }
  return platform::encodeAnsi(t);
}

const QByteArray& Bytes() {
  static const QByteArray bytes = LargeDocument();
  return bytes;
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

void BM_DecodeBaseline(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::decodeAnsi(Bytes()).size());
  state.SetBytesProcessed(state.iterations() * Bytes().size());
}
BENCHMARK(BM_DecodeBaseline)->Unit(benchmark::kMillisecond)->Iterations(10);

// The file into the section states and cells.
void BM_ReadDocument(benchmark::State& state) {
  engine::FormEngine e(engine::MainWindowProfile());
  e.BuildDescriptors();
  for (auto _ : state) {
    const document::ParseResult r = document::ParseDocument(e, Bytes());
    benchmark::DoNotOptimize(r.content.grids.size());
  }
  state.SetBytesProcessed(state.iterations() * Bytes().size());
}
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_EncodeBaseline(benchmark::State& state) {
  const QString text = platform::decodeAnsi(Bytes());
  for (auto _ : state) benchmark::DoNotOptimize(platform::encodeAnsi(text).size());
  state.SetBytesProcessed(state.iterations() * Bytes().size());
}
BENCHMARK(BM_EncodeBaseline)->Unit(benchmark::kMillisecond)->Iterations(10);

// Made once for the writer and let go before the application ends.
std::unique_ptr<Page> opened;

Page& OpenedPage() {
  if (!opened) {
    opened = std::make_unique<Page>();
    document::DocumentFile file(opened->engine);
    file.Apply(document::ParseDocument(opened->engine, Bytes()).content);
  }
  return *opened;
}

// The document of the window written back to a file.
void BM_WriteDocument(benchmark::State& state) {
  Page& p = OpenedPage();
  document::DocumentFile file(p.engine);
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("Реестр.trv"));
  for (auto _ : state) benchmark::DoNotOptimize(file.Write(path).ok);
  state.SetBytesProcessed(state.iterations() * Bytes().size());
}
BENCHMARK(BM_WriteDocument)->Unit(benchmark::kMillisecond)->Iterations(5);

// Opening the file in a window: the pages with their controls and grids.
void BM_OpenInWindow(benchmark::State& state) {
  for (auto _ : state) {
    Page p;
    document::DocumentFile file(p.engine);
    file.Apply(document::ParseDocument(p.engine, Bytes()).content);
    benchmark::DoNotOptimize(p.engine.controls.Members(engine::ControlFamily::FG).size());
  }
}
BENCHMARK(BM_OpenInWindow)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // No layout or list files of a real installation take part.
  QTemporaryDir home;
  qputenv("TRV_HOME", home.path().toUtf8());
  Bytes();  // the document is made once, outside the measured runs
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  opened.reset();
  return 0;
}
