// The grid emptiness tests, the selection setter and the combo edit box.
#include "app/grid_helpers.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <functional>

#include "platform/grid/flex_grid.h"

using platform::FlexGrid;

namespace {

// A grid of rows × cols with the given data cells filled, captions and row
// numbers written as the document grids have them.
std::unique_ptr<FlexGrid> MakeGrid(int rows, int cols, std::initializer_list<std::tuple<int, int, const char*>> cells = {}) {
  // Row 0 and column 0 are filled like headings, so a helper that read them would never find the
  // grid empty.
  auto g = std::make_unique<FlexGrid>();
  g->setRows(rows);
  g->setCols(cols);
  for (int c = 1; c < cols; ++c) g->setTextMatrix(0, c, QString("Графа %1").arg(c));
  for (int r = 1; r < rows; ++r) g->setTextMatrix(r, 0, QString::number(r));
  for (const auto& [r, c, t] : cells) g->setTextMatrix(r, c, QString::fromUtf8(t));
  return g;
}

struct GridCase {
  const char* name;
  std::function<std::unique_ptr<FlexGrid>()> grid;
  bool empty;        // IsGridEmpty
  bool emptyOrDash;  // IsGridEmptyOrDash
};

TEST(GridHelpers, WholeGridTests) {
  // A missing grid counts as not empty for both tests. A blank is data, a single dash is data only
  // for IsGridEmpty, and "--" is data for both.
  const GridCase cases[] = {
      {"no grid", [] { return std::unique_ptr<FlexGrid>(); }, false, false},
      {"fixed row only", [] { return MakeGrid(1, 4); }, true, true},
      {"empty data cells", [] { return MakeGrid(3, 4); }, true, true},
      {"a blank is data", [] { return MakeGrid(3, 4, {{2, 3, " "}}); }, false, false},
      {"a dash", [] { return MakeGrid(3, 4, {{2, 3, "-"}}); }, false, true},
      {"a double dash is data", [] { return MakeGrid(3, 4, {{1, 1, "--"}}); }, false, false},
      {"text in the last cell", [] { return MakeGrid(3, 4, {{2, 3, "x"}}); }, false, false},
  };
  for (const GridCase& c : cases) {
    const auto g = c.grid();
    EXPECT_EQ(Module1::IsGridEmpty(g.get()), c.empty) << c.name;
    EXPECT_EQ(Module1::IsGridEmptyOrDash(g.get()), c.emptyOrDash) << c.name;
  }
}

struct RowCase {
  const char* name;
  std::function<std::unique_ptr<FlexGrid>()> grid;
  int row;
  bool rowEmpty;             // IsGridRowEmpty
  bool strict, shortTest;    // for IsGridRowEmptyOrDash, with last column 90
  bool rowEmptyOrDash;
};

TEST(GridHelpers, RowTests) {
  // A missing grid, or one with only the fixed column, splits the tests: IsGridRowEmpty gives
  // false and IsGridRowEmptyOrDash gives true. With shortTest only columns 1 to 4 are read, so
  // text in column 5 is ignored, but a four-column grid lacks column 4 and gives false. Otherwise
  // columns up to the given 90 are read, so column 100 is ignored. IsGridRowEmpty sees text in
  // column 100 too. Rows past the last or below zero give false for both tests.
  const RowCase cases[] = {
      {"no grid", [] { return std::unique_ptr<FlexGrid>(); }, 1, false, false, false, true},
      {"empty row", [] { return MakeGrid(3, 4); }, 1, true, false, false, true},
      {"other row holds data", [] { return MakeGrid(3, 4, {{2, 1, "x"}}); }, 1, true, false, false, true},
      {"a blank", [] { return MakeGrid(3, 4, {{1, 2, " "}}); }, 1, false, false, false, false},
      {"a dash", [] { return MakeGrid(3, 4, {{1, 2, "-"}}); }, 1, false, false, false, true},
      {"a dash, strict", [] { return MakeGrid(3, 4, {{1, 2, "-"}}); }, 1, false, true, false, false},
      {"row the grid lacks", [] { return MakeGrid(3, 4); }, 3, false, false, false, false},
      {"negative row", [] { return MakeGrid(3, 4); }, -1, false, false, false, false},
      {"only the fixed column", [] { return MakeGrid(3, 1); }, 7, false, false, false, true},
      {"short: columns 1..4 read", [] { return MakeGrid(3, 8, {{1, 5, "x"}}); }, 1, false, false, true, true},
      {"short: column 4 beyond the grid", [] { return MakeGrid(3, 4); }, 1, true, false, true, false},
      {"text in column 100 of 120", [] { return MakeGrid(3, 120, {{1, 100, "x"}}); }, 1, false, false, false, true},
      {"text in column 90 of 120", [] { return MakeGrid(3, 120, {{1, 90, "x"}}); }, 1, false, false, false, false},
  };
  for (const RowCase& c : cases) {
    const auto g = c.grid();
    EXPECT_EQ(Module1::IsGridRowEmpty(g.get(), c.row), c.rowEmpty) << c.name;
    EXPECT_EQ(Module1::IsGridRowEmptyOrDash(g.get(), c.row, c.strict, c.shortTest, 90), c.rowEmptyOrDash) << c.name;
  }
}

TEST(GridHelpers, SetGridSelectionSetsWhatTheGridAccepts) {
  struct Case {
    const char* name;
    double row, col, endRow, endCol;
    int wantRow, wantCol, wantRowSel, wantColSel;
  };
  // Fractions round half to even: 2.5 gives 2, 1.5 and 3.5 give 2 and 4. A row past the grid's
  // five rows leaves Row at 1 while the other values are set, and 1e12 as the column leaves Col at
  // 1.
  const Case cases[] = {
      {"block", 2, 1, 4, 3, 2, 1, 4, 3},
      {"row beyond the grid", 9, 2, 3, 3, 1, 2, 3, 3},
      {"halves to even", 2.5, 1.5, 3.5, 2.5, 2, 2, 4, 2},
      {"number too large", 3, 1e12, 4, 2, 3, 1, 4, 2},
  };
  for (const Case& c : cases) {
    const auto g = MakeGrid(5, 4);
    int enters = 0;
    QObject::connect(g.get(), &FlexGrid::EnterCell, [&] { ++enters; });
    Module1::SetGridSelection(g.get(), c.row, c.col, c.endRow, c.endCol);
    EXPECT_EQ(g->Row(), c.wantRow) << c.name;
    EXPECT_EQ(g->Col(), c.wantCol) << c.name;
    EXPECT_EQ(g->RowSel(), c.wantRowSel) << c.name;
    EXPECT_EQ(g->ColSel(), c.wantColSel) << c.name;
    // A new grid's current cell is 1,1, so EnterCell is expected just when the current cell moves.
    EXPECT_EQ(enters > 0, c.wantRow != 1 || c.wantCol != 1) << c.name;
  }
  Module1::SetGridSelection(nullptr, 1, 1, 1, 1);  // nothing to set, nothing to fail
}

TEST(GridHelpers, ComboEditBoxOnlyForEditableCombos) {
  QComboBox editable;
  editable.setEditable(true);
  QComboBox list;
  // An editable combo gives its own line edit; a list-only combo and a null pointer give null.
  EXPECT_EQ(Module1::GetComboEditHandle(&editable), editable.lineEdit());
  EXPECT_NE(Module1::GetComboEditHandle(&editable), nullptr);
  EXPECT_EQ(Module1::GetComboEditHandle(&list), nullptr);
  EXPECT_EQ(Module1::GetComboEditHandle(nullptr), nullptr);
}

}  // namespace
