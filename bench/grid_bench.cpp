// Filling and reading a grid of 100 000 rows × 20 columns through the public
// API, with redraw off while filling, as the document reader fills a table.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/grid/flex_grid.h"

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 20;

void Fill(platform::FlexGrid& grid) {
  grid.setRedraw(false);
  grid.setCols(kCols + 1);
  grid.setRows(kRows + 1);
  for (int r = 1; r <= kRows; ++r) {
    grid.setTextMatrix(r, 0, QString::number(r));
    for (int c = 1; c <= kCols; ++c) grid.setTextMatrix(r, c, QString::number(r * 100 + c));
  }
  grid.setRedraw(true);
}

void BM_FillGrid(benchmark::State& state) {
  for (auto _ : state) {
    platform::FlexGrid grid;
    grid.show();
    Fill(grid);
    QApplication::processEvents();  // the one refresh after redraw comes back
    benchmark::DoNotOptimize(grid.Rows());
  }
  state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond);

// Rows appended one at a time, as a paste or a copied table grows the grid.
void BM_FillGridRowByRow(benchmark::State& state) {
  for (auto _ : state) {
    platform::FlexGrid grid;
    grid.show();
    grid.setRedraw(false);
    grid.setCols(kCols + 1);
    for (int r = 1; r <= kRows; ++r) {
      if (r > 1) grid.setRows(grid.Rows() + 1);
      for (int c = 1; c <= kCols; ++c) grid.setTextMatrix(r, c, QString::number(r * 100 + c));
    }
    grid.setRedraw(true);
    QApplication::processEvents();
    benchmark::DoNotOptimize(grid.Rows());
  }
  state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCHMARK(BM_FillGridRowByRow)->Unit(benchmark::kMillisecond);

void BM_ReadGrid(benchmark::State& state) {
  platform::FlexGrid grid;
  grid.show();
  Fill(grid);
  QApplication::processEvents();
  for (auto _ : state) {
    qsizetype total = 0;
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kCols; ++c) total += grid.TextMatrix(r, c).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCHMARK(BM_ReadGrid)->Unit(benchmark::kMillisecond);

// Moving the current cell down through the whole grid and scrolling with it,
// as holding the Down key does.
void BM_MoveThroughGrid(benchmark::State& state) {
  platform::FlexGrid grid;
  grid.resize(800, 600);
  grid.show();
  Fill(grid);
  QApplication::processEvents();
  for (auto _ : state) {
    for (int r = 1; r <= kRows; r += 97) grid.setRow(r);
    grid.setRow(1);
  }
}
BENCHMARK(BM_MoveThroughGrid)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
