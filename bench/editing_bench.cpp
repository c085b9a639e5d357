// The grid editing on a grid of 100 000 rows × 20 columns: pasting a block
// of 10 000 × 10 cells, inserting 1 000 rows in the middle, deleting a block
// of 10 000 rows and copying the whole grid, each beside its baseline: the
// same change made straight on the grid's cells, without the editing. The
// editing's figures include the renumbering and, for the deletion, the
// cleaning and rounding pass over the whole grid.
// The task's limit is 0.5 s for each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>

#include "editing/grid_editing.h"
#include "editing/grid_text.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/ui.h"

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 20;

// Answers every question with Yes (or OK).
class YesUi : public platform::UiBackend {
 public:
  platform::MsgAnswer message(const platform::MessageRequest& r) override {
    return r.buttons == platform::MsgButtons::OkCancel || r.buttons == platform::MsgButtons::Ok
               ? platform::MsgAnswer::Ok
               : platform::MsgAnswer::Yes;
  }
  std::optional<QString> input(const platform::InputRequest&) override { return std::nullopt; }
  platform::FileResult file(const platform::FileRequest&) override { return {}; }
  std::optional<QString> folder(const QString&, const QString&) override { return std::nullopt; }
  std::optional<QColor> color(const QColor&) override { return std::nullopt; }
  std::optional<QString> font(const QString&) override { return std::nullopt; }
};

struct Host : editing::EditingHost {
  QWidget* grid = nullptr;
  QWidget* ActiveControl() const override { return grid; }
};

// A grid field of the main window's tables, filled, with the editing on it.
struct Bench {
  YesUi ui;
  engine::FormEngine engine{engine::MainWindowProfile()};
  Host host;
  editing::GridEditing editing{engine, &host};
  platform::FlexGrid grid;
  int n = -1;

  Bench() {
    platform::Ui::setBackend(&ui);
    engine.BuildDescriptors();
    n = engine.НомерЗакладки(QStringLiteral("Кобъекты"));
    engine.controls.Register(engine::ControlFamily::FG, n, &grid);
    engine.FGIndex = n;
    host.grid = &grid;
    grid.resize(800, 600);
    grid.show();
    grid.setRedraw(false);
    grid.setCols(kCols + 1);
    grid.setRows(kRows + 1);
    for (int r = 1; r <= kRows; ++r) {
      grid.setTextMatrix(r, 0, QString::number(r));
      // Columns 2 and 4 of this table are numeric: their cells hold rounded
      // numbers, as they do once the user has left any cell of the grid.
      for (int c = 1; c <= kCols; ++c)
        grid.setTextMatrix(r, c, c == 2 || c == 4 ? QString::number(r * 100 + c) + QStringLiteral(".0000")
                                                  : QString::number(r * 100 + c));
    }
    grid.setRedraw(true);
    QApplication::processEvents();
  }
  ~Bench() {
    engine.controls.Clear();
    platform::Ui::setBackend(nullptr);
  }
  void select(int r1, int c1, int r2, int c2) {
    grid.setRow(r1);
    grid.setCol(c1);
    grid.setRowSel(r2);
    grid.setColSel(c2);
  }
};

QString BlockText(int rows, int cols) {
  std::vector<QStringList> block(static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) block[static_cast<size_t>(r)].append(QStringLiteral("v%1_%2").arg(r).arg(c));
  return editing::GridClipboardText(block);
}

void BM_PasteBlock(benchmark::State& state) {
  Bench b;
  const QString text = BlockText(10000, 10);
  for (auto _ : state) {
    b.select(50000, 5, 50000, 5);
    b.editing.PasteIntoGrid(&b.grid, &b.grid, text);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_PasteBlock)->Unit(benchmark::kMillisecond);

void BM_PasteBlockBaseline(benchmark::State& state) {
  Bench b;
  const QString text = BlockText(10000, 10);
  for (auto _ : state) {
    b.grid.setRedraw(false);
    const auto rows = editing::ParseGridClipboardText(text);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < rows[static_cast<size_t>(r)].size(); ++c)
        b.grid.setTextMatrix(50000 + r, 5 + c, rows[static_cast<size_t>(r)].at(c));
    b.grid.setRedraw(true);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_PasteBlockBaseline)->Unit(benchmark::kMillisecond);

void BM_InsertRows(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.select(50000, 1, 50999, kCols);
    b.editing.ВставитьСтроку(false, nullptr);
    QApplication::processEvents();
    state.PauseTiming();
    b.grid.removeRowsAt(50000, 1000);  // back to the same size
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InsertRows)->Unit(benchmark::kMillisecond);

void BM_InsertRowsBaseline(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.grid.insertRowsAt(50000, 1000);
    QApplication::processEvents();
    state.PauseTiming();
    b.grid.removeRowsAt(50000, 1000);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InsertRowsBaseline)->Unit(benchmark::kMillisecond);

void BM_DeleteRows(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.select(40000, 1, 49999, kCols);
    b.editing.УдалитьСтроку(false);
    QApplication::processEvents();
    state.PauseTiming();
    b.grid.insertRowsAt(40000, 10000);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteRows)->Unit(benchmark::kMillisecond);

void BM_DeleteRowsBaseline(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.grid.removeRowsAt(40000, 10000);
    QApplication::processEvents();
    state.PauseTiming();
    b.grid.insertRowsAt(40000, 10000);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteRowsBaseline)->Unit(benchmark::kMillisecond);

void BM_CopyGrid(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.select(1, 1, kRows, kCols);
    b.editing.CopyClipboard(&b.grid, &b.grid);
  }
  benchmark::DoNotOptimize(QGuiApplication::clipboard()->text().size());
}
BENCHMARK(BM_CopyGrid)->Unit(benchmark::kMillisecond);

void BM_CopyGridBaseline(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    QString text;
    for (int r = 1; r <= kRows; ++r) {
      if (r > 1) text += QStringLiteral("\r\n");
      for (int c = 1; c <= kCols; ++c) {
        if (c > 1) text += u'\t';
        text += b.grid.TextMatrix(r, c);
      }
    }
    QGuiApplication::clipboard()->setText(text);
  }
}
BENCHMARK(BM_CopyGridBaseline)->Unit(benchmark::kMillisecond);

// The rounding pass alone over the whole grid, as leaving any cell runs it.
void BM_RoundGrid(benchmark::State& state) {
  Bench b;
  for (auto _ : state) b.editing.округлениеТаблиц(b.n);
}
BENCHMARK(BM_RoundGrid)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
