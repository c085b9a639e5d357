// Exporting a document of 100 quarters with 1 000 parcels each (100 000
// Parcel elements) as the StdCostDocument, beside the baseline of libxml2
// parsing and serialising the very file that the export wrote: the export
// alone (built and written), the schema check of the written file alone,
// and the export as the user sees it (the export command: built, written,
// checked against its schema and shown in the XML editor). Each reports its
// ratio to the baseline ("x_baseline" in processor time, "wall_x_baseline"
// on the clock the user waits by) and what it raised the process's peak
// memory by, as a multiple of the file's size ("peak_x_file", the peak
// counted afresh from the start of each benchmark); the export as the user
// sees it also reports the check's share of its clock time ("check_share").
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "app/openers.h"
#include "bench_memory.h"

#include "app/protocol.h"
#include "app/status_sink.h"
#include "engine/form_engine.h"
#include "engine/host_profile.h"
#include "platform/grid/flex_grid.h"
#include "platform/whole_file.h"
#include "platform/xml.h"
#include "xmlexport/export_command.h"
#include "xmlexport/export_driver.h"
#include "xmltools/frm_editor.h"
#include "xmltools/schema_location.h"
#include "xmltools/xml_check.h"

namespace {

constexpr int kQuarters = 100;
constexpr int kParcels = 1000;

struct BigDocument {
  QWidget area;
  engine::FormEngine e{engine::MainWindowProfile()};
  BigDocument() {
    e.BuildDescriptors();
    e.CreatePageWidgets(&area);
    e.state.ResetForNewDocument(e.sections);
    const int s = e.НомерРаздела(QStringLiteral("Квартал"));
    e.state.SetVklKol(s, kQuarters);
    for (int n = 1; n <= kQuarters; ++n) e.state.SetVklEst(n, s, true);
    e.BuildPage(false, 0);
    setText(1, QStringLiteral("ТЛОНаименование"), QStringLiteral("Отправитель"));
    setText(1, QStringLiteral("ТЛПКод"), QStringLiteral("Управление Федеральной службы государственной регистрации, "
                                                        "кадастра и картографии по Республике Адыгея"));
    setText(1, QStringLiteral("ТЛПНаименование"), QStringLiteral("Получатель"));
    const int grid = e.НомерЗакладки(QStringLiteral("Кобъекты"));
    for (int n = 1; n <= kQuarters; ++n) {
      const QString block = QStringLiteral("77:%1:%2").arg(n % 7 + 1, 2, 10, QChar(u'0')).arg(n, 7, 10, QChar(u'0'));
      setText(n, QStringLiteral("Кокруг"), QStringLiteral("77"));
      setText(n, QStringLiteral("Крайон"), block.section(u':', 1, 1));
      setText(n, QStringLiteral("Кквартал"), block);
      auto* g = qobject_cast<platform::FlexGrid*>(e.Элемент(engine::ElementIndex(n, grid), engine::kRoleValue));
      g->setRedraw(false);
      g->setRows(kParcels + 1);
      for (int r = 1; r <= kParcels; ++r) {
        g->setTextMatrix(r, 1, block + u':' + QString::number(r));
        g->setTextMatrix(r, 2, QString::number(r % 500) + QStringLiteral(",25"));
        g->setTextMatrix(r, 3, QStringLiteral("055"));
        g->setTextMatrix(r, 4, QString::number(r * 1234) + QStringLiteral(",5"));
        g->setTextMatrix(r, 5, QStringLiteral("383"));
      }
    }
  }
  void setText(int n, const QString& key, const QString& value) {
    QWidget* w = e.Элемент(engine::ElementIndex(n, e.НомерЗакладки(key)), engine::kRoleValue);
    if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(value);
    if (auto* t = qobject_cast<QLineEdit*>(w)) t->setText(value);
  }
};

// Made once for all runs; let go before the application ends.
std::unique_ptr<BigDocument> big;
BigDocument& Doc() {
  if (!big) big = std::make_unique<BigDocument>();
  return *big;
}

QString OutputPath() {
  static QTemporaryDir dir;
  return dir.filePath(QStringLiteral("COST_0001.xml"));
}

void StartProtocol() {
  Module1::WriteProtocol(true, QString(), 0, 0, false, true, QString(), false, false, false, -1,
                         Module1::kProtocolXmlExport);
}

// The clock the user waits by: the work of a second thread overlaps the rest.
double WallMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

struct Times {
  double cpu = 0;
  double wall = 0;
};

Times& Baseline() {
  static Times t;
  return t;
}

// Clock milliseconds of the check alone.
double& CheckWallMs() {
  static double ms = 0;
  return ms;
}

// Both clocks of one measured step, summed over the runs.
struct Stopwatch {
  Times total;
  double cpuStart = 0, wallStart = 0;
  void start() {
    cpuStart = bench::CpuMs();
    wallStart = WallMs();
  }
  void stop() {
    total.cpu += bench::CpuMs() - cpuStart;
    total.wall += WallMs() - wallStart;
  }
  Times mean(const benchmark::State& state) const {
    const auto n = static_cast<double>(state.iterations());
    return {total.cpu / n, total.wall / n};
  }
};

// As the export command writes the file: row by row, whole or not at all.
void Export() {
  StartProtocol();
  xmlexport::XmlExportDriver driver(Doc().e);
  platform::writeFileWhole(OutputPath(),
                           [&](QIODevice& out) { return driver.WriteStd(out, platform::xml::Encoding::Utf8); });
}

// The baseline: libxml2 reads the written file and serialises it again.
void BM_BaselineParseSerialize(benchmark::State& state) {
  if (!QFile::exists(OutputPath())) Export();
  QFile f(OutputPath());
  f.open(QIODevice::ReadOnly);
  const QByteArray bytes = f.readAll();
  Stopwatch watch;
  for (auto _ : state) {
    watch.start();
    platform::xml::Document doc = platform::xml::Document::parse(bytes);
    benchmark::DoNotOptimize(doc.serialize(platform::xml::Encoding::Utf8).size());
    watch.stop();
  }
  Baseline() = watch.mean(state);
  state.counters["file_mb"] = static_cast<double>(bytes.size()) / 1e6;
  state.SetItemsProcessed(state.iterations() * kQuarters * kParcels);
}

Times ReportRatio(benchmark::State& state, const Stopwatch& watch) {
  const Times mean = watch.mean(state);
  state.counters["ms"] = mean.cpu;
  state.counters["wall_ms"] = mean.wall;
  if (Baseline().cpu > 0) state.counters["x_baseline"] = mean.cpu / Baseline().cpu;
  if (Baseline().wall > 0) state.counters["wall_x_baseline"] = mean.wall / Baseline().wall;
  return mean;
}

// What a benchmark raised the peak memory by, from its start to the end of
// its first run, as a multiple of the written file's size.
struct PeakOverFile {
  long before = bench::StartPeak();
  long after = 0;
  void seen() {
    if (after == 0) after = bench::PeakKb();
  }
  void report(benchmark::State& state) const {
    const double fileKb = static_cast<double>(QFileInfo(OutputPath()).size()) / 1024.0;
    if (fileKb > 0) state.counters["peak_x_file"] = static_cast<double>(after - before) / fileKb;
  }
};

// The export: the document built from the tabs, serialised and written.
void BM_ExportStd(benchmark::State& state) {
  Doc();
  PeakOverFile peak;
  Stopwatch watch;
  for (auto _ : state) {
    watch.start();
    Export();
    watch.stop();
    peak.seen();
    if (Module1::iErrCount != 0) state.SkipWithError("the document has errors");
  }
  ReportRatio(state, watch);
  peak.report(state);
  state.SetItemsProcessed(state.iterations() * kQuarters * kParcels);
}

// The schema check of the written file alone, as the export command runs it.
void BM_SchemaCheck(benchmark::State& state) {
  if (!QFile::exists(OutputPath())) Export();
  Stopwatch watch;
  for (auto _ : state) {
    watch.start();
    const xmltools::CheckResult r = xmltools::CheckFileAgainstSchema(
        OutputPath(), QStringLiteral("STD_Cadastral_Cost.xsd"), xmltools::SchemaFolders());
    watch.stop();
    if (!r.valid) state.SkipWithError(qPrintable(r.summary + (r.issues.empty() ? QString() : r.issues[0].text)));
  }
  CheckWallMs() = ReportRatio(state, watch).wall;
}

// The export as the user sees it: the export command's own path (built,
// written, checked against its schema and shown in a new XML editor window),
// and the window painted once.
void BM_ExportShown(benchmark::State& state) {
  Doc();
  Module1::SetXmlEditorOpener(&frmEditor::Open);
  QString status;
  Module1::SetStatusSink([&status](const QString& text) { status = text; });
  PeakOverFile peak;
  Stopwatch watch;
  for (auto _ : state) {
    xmlexport::XmlExportCommand command(Doc().e);
    watch.start();
    command.ExportXml(1, false, true);
    QApplication::processEvents();
    watch.stop();
    peak.seen();
    state.PauseTiming();
    // Found first, then deleted: an editor takes its own menus with it.
    std::vector<frmEditor*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* editor = qobject_cast<frmEditor*>(w)) shown.push_back(editor);
    for (frmEditor* editor : shown) delete editor;
    for (const QString& path : command.written) QFile::remove(path);
    state.ResumeTiming();
    if (status != QStringLiteral("Готово.")) {
      state.SkipWithError(qPrintable(QStringLiteral("not done: ") + status));
      break;
    }
  }
  const Times mean = ReportRatio(state, watch);
  if (mean.wall > 0 && CheckWallMs() > 0) state.counters["check_share"] = CheckWallMs() / mean.wall;
  peak.report(state);
  state.SetItemsProcessed(state.iterations() * kQuarters * kParcels);
  Module1::SetStatusSink({});
  Module1::SetXmlEditorOpener({});
}

// The baseline runs first: the others compare with it.
BENCHMARK(BM_BaselineParseSerialize)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SchemaCheck)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportShown)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportStd)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The export folder, the settings and a user's schemas of a real
  // installation take no part.
  QTemporaryDir home;
  qputenv("TRV_HOME", home.path().toUtf8());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Doc();  // the document is made outside the measured runs
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  big.reset();
  return 0;
}
