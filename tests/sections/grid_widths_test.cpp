// Grid column widths across a resize of the window: with the width setting
// ticked a column keeps its share of the grid, cleared the defaults return.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "sections_test_support.h"

namespace {

using sections_test::Document;

class GridWidths : public ::testing::Test {
 protected:
  void SetUp() override {
    grid = d.grid(QStringLiteral("XMLДопФайлы"));
    ASSERT_NE(grid, nullptr);
    setting = qobject_cast<QCheckBox*>(d.control(QStringLiteral("МПШиринаГраф")));
    ASSERT_NE(setting, nullptr);
  }
  // The grids get width; with a grid width before, as a resize of the window does.
  void resize(double before, double width) {
    bool apply = false, keep = false;
    d.e->dMaxWidthFG = before;
    d.e->FitGridColumnWidths(width, apply, keep);
    d.e->FitGridColumnWidths(-1, apply, keep);
    d.e->dMaxWidthFG = 0;
  }
  Document d;
  platform::FlexGrid* grid = nullptr;
  QCheckBox* setting = nullptr;
};

TEST_F(GridWidths, TickedKeepsTheColumnsShare) {
  setting->setChecked(true);
  resize(0, 9000);
  struct Case {
    int twips;     // width of column 1 in grids 9000 twips wide
    int expected;  // after the grids grew to 12000 twips
  };
  // 1500 is 16.67 %, 17 % of 12000; 1125 is 12.5 % and 1215 is 13.5 %,
  // rounded to the even percent.
  const Case cases[] = {{1500, 2040}, {1125, 1440}, {1215, 1680}, {0, 0}};
  for (const Case& c : cases) {
    resize(0, 9000);
    grid->setColWidth(1, c.twips);
    resize(9000, 12000);
    EXPECT_EQ(grid->ColWidth(1), c.expected) << c.twips;
    EXPECT_EQ(grid->ColWidth(0), 1200);
  }
  // A resize that leaves the grids as wide as they were changes nothing.
  grid->setColWidth(1, 1500);
  resize(12000, 12000);
  EXPECT_EQ(grid->ColWidth(1), 1500);
}

TEST_F(GridWidths, ClearedRestoresTheDefaults) {
  setting->setChecked(true);
  resize(0, 9000);
  grid->setColWidth(1, 300);
  setting->setChecked(false);
  resize(0, 9000);
  const int percent = d.e->columns[static_cast<size_t>(d.e->fields[static_cast<size_t>(d.row(QStringLiteral("XMLДопФайлы")))].iIt)].iWtStart;
  EXPECT_EQ(grid->ColWidth(1), 9000 * percent / 100);
  EXPECT_EQ(grid->ColWidth(0), 900);
}

}  // namespace
