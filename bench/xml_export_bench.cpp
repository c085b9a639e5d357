// Exporting a document of 100 quarters with 1 000 parcels each (100 000
// Parcel elements) as the StdCostDocument, beside the baseline of libxml2
// parsing and serialising the very file that the export wrote.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "app/protocol.h"
#include "engine/form_engine.h"
#include "engine/host_profile.h"
#include "platform/grid/flex_grid.h"
#include "platform/xml.h"
#include "xmlexport/export_driver.h"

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
    if (auto* c = qobject_cast<QComboBox*>(e.Элемент(engine::ElementIndex(n, e.НомерЗакладки(key)), engine::kRoleValue)))
      c->setEditText(value);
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

// The export: the document built from the tabs, serialised and written.
void BM_ExportStd(benchmark::State& state) {
  BigDocument& d = Doc();
  for (auto _ : state) {
    StartProtocol();
    xmlexport::XmlExportDriver driver(d.e);
    platform::xml::Document doc = driver.BuildStd();
    if (!doc.save(OutputPath(), platform::xml::Encoding::Utf8)) state.SkipWithError("not written");
    if (Module1::iErrCount != 0) state.SkipWithError("the document has errors");
  }
  state.SetItemsProcessed(state.iterations() * kQuarters * kParcels);
}
BENCHMARK(BM_ExportStd)->Unit(benchmark::kMillisecond);

// The baseline: libxml2 reads the written file and serialises it again.
void BM_BaselineParseSerialize(benchmark::State& state) {
  if (!QFile::exists(OutputPath())) {
    StartProtocol();
    xmlexport::XmlExportDriver driver(Doc().e);
    driver.BuildStd().save(OutputPath(), platform::xml::Encoding::Utf8);
  }
  QFile f(OutputPath());
  f.open(QIODevice::ReadOnly);
  const QByteArray bytes = f.readAll();
  for (auto _ : state) {
    platform::xml::Document doc = platform::xml::Document::parse(bytes);
    benchmark::DoNotOptimize(doc.serialize(platform::xml::Encoding::Utf8).size());
  }
  state.SetItemsProcessed(state.iterations() * kQuarters * kParcels);
}
BENCHMARK(BM_BaselineParseSerialize)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  big.reset();
  return 0;
}
