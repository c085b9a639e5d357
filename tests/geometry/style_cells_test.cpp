// Style cells of point and line grids, and the trim of three older grids.
#include <gtest/gtest.h>

#include <QComboBox>

#include "app/style_lists.h"
#include "geometry/plan_page.h"
#include "geometry/style_cells.h"

namespace {

using page_test::FieldRow;
using page_test::Section;

const QString kG = QStringLiteral("Г");

// Builds n column entries for one table of section Г, named К1..Кn with headings "Графа 1".."Графа
// n", in the same apostrophe-separated form the page reads.
QString columns(const QString& table, int n) {
  QString text;
  for (int i = 1; i <= n; ++i) text += QStringLiteral("Г'%1'К%2'Графа %2'10'''''''").arg(table).arg(i);
  return text;
}

struct Styles : ::testing::Test {
  // One mandatory section with five tables. The three ИД tables get 22, 6 and 2 columns, the
  // counts the legacy trim leaves or keeps.
  plan_test::PlanPage page{{Section(kG, true)},
                           {FieldRow(kG, "Точки", "Точки", {}, "Таблица", 3), FieldRow(kG, "Линии", "Линии", {}, "Таблица", 3),
                            FieldRow(kG, "ИДДокументы", "Документы", {}, "Таблица", 2),
                            FieldRow(kG, "ИДГеоОснова", "Геооснова", {}, "Таблица", 2),
                            FieldRow(kG, "ИДСистемыКоординат", "Системы", {}, "Таблица", 2)},
                           columns("Точки", 10) + columns("Линии", 5) + columns("ИДДокументы", 22) +
                               columns("ИДГеоОснова", 6) + columns("ИДСистемыКоординат", 2)};
  geometry::StyleCells cells{page.engine()};

  void SetUp() override {
    engine::FormEngine& e = page.engine();
    // Fills the combos at indexes 1, 2 and 3 with point marks, line styles and colours before any
    // record is styled.
    Module1::FillPointMarkCombo(e.ICm1[1]);
    Module1::FillLineStyleCombo(e.ICm1[2]);
    Module1::FillColorCombo(e.ICm1[3]);
    // Two blank data rows in each grid. Points get 11 columns so cells up to column 10 exist,
    // lines get 6 so cells up to 5 exist.
    page.Fill(1, "Точки", {{}, {}}, 11);
    page.Fill(1, "Линии", {{}, {}}, 6);
  }
  platform::FlexGrid* points() { return page.Grid(1, "Точки"); }
};

// A used record for a row of the Точки grid. Only the point colour differs between calls; the
// first flag is set and the second is not.
geometry::PlanPointRecord point(int row, const QString& colour) {
  geometry::PlanPointRecord p;
  p.tableKey = QStringLiteral("Точки");
  p.row = row;
  p.used = 1;
  p.pointMark = QStringLiteral("точка");
  p.pointColour = colour;
  p.lineStyle = QStringLiteral("пунктирная");
  p.lineColour = QStringLiteral("черный");
  p.firstFlag = true;
  return p;
}

TEST_F(Styles, PointCellsGetNamesPicturesAndReadableColours) {
  struct Case {
    const char* colour;
    QColor back;
    QColor text;
  };
  // Each case gives the colour name, the cell background and the text colour expected on it.
  // "черный", an empty name and an unknown name all give (1, 0, 0), and the number "128" gives red
  // 128.
  const Case cases[] = {
      {"черный", QColor(1, 0, 0), Qt::white},   {"желтый", QColor(255, 255, 0), Qt::black},
      {"голубой", QColor(0, 204, 255), Qt::black}, {"красный", QColor(255, 0, 0), Qt::white},
      {"зеленый", QColor(0, 255, 0), Qt::white}, {"т.зеленый", QColor(0, 102, 0), Qt::white},
      {"синий", QColor(0, 0, 127), Qt::white},   {"128", QColor(128, 0, 0), Qt::white},
      {"", QColor(1, 0, 0), Qt::white},          {"не цвет", QColor(1, 0, 0), Qt::white},
  };
  for (const Case& c : cases) {
    cells.arrGeomA = {point(2, c.colour)};
    cells.SetStyleCellPictures();
    platform::FlexGrid* g = points();
    // Column 6 keeps the colour text exactly as given, even when it names no colour.
    EXPECT_EQ(g->TextMatrix(2, 6), QString::fromUtf8(c.colour));
    EXPECT_EQ(g->CellBackColor(2, 6), c.back) << c.colour;
    EXPECT_EQ(g->CellForeColor(2, 6), c.text) << c.colour;
  }
  platform::FlexGrid* g = points();
  EXPECT_EQ(g->TextMatrix(2, 5), QStringLiteral("точка"));
  EXPECT_FALSE(g->CellPicture(2, 5).isNull());
  EXPECT_FALSE(g->CellPicture(2, 7).isNull());
  EXPECT_EQ(g->TextMatrix(2, 10), QStringLiteral("+")) << "the first flag";
  EXPECT_EQ(g->TextMatrix(2, 9), QString()) << "the second flag";
  EXPECT_EQ(g->TextMatrix(1, 5), QString()) << "other rows stay";
}

// Row 1 has an upper-case mark and a line style not in the combo. Row 2 is targeted both by an
// unused record (used 0) and by a record for a table that does not exist, so neither may touch it.
TEST_F(Styles, UnknownStylesAndUnusedRecords) {
  geometry::PlanPointRecord p = point(1, QStringLiteral("черный"));
  p.pointMark = QStringLiteral("ТОЧКА");
  p.lineStyle = QStringLiteral("волнистая");
  geometry::PlanPointRecord unused = point(2, QStringLiteral("красный"));
  unused.used = 0;
  geometry::PlanPointRecord missing = point(2, QStringLiteral("красный"));
  missing.tableKey = QStringLiteral("НетТакой");
  cells.arrGeomA = {p, unused, missing};
  cells.SetStyleCellPictures();
  platform::FlexGrid* g = points();
  EXPECT_FALSE(g->CellPicture(1, 5).isNull()) << "names are found without regard to case";
  EXPECT_EQ(g->TextMatrix(1, 7), QStringLiteral("волнистая"));
  EXPECT_TRUE(g->CellPicture(1, 7).isNull());
  // Every data cell of row 2 stays blank, so neither skipped record wrote anything.
  for (int c = 1; c < g->Cols(); ++c) EXPECT_EQ(g->TextMatrix(2, c), QString()) << c;
}

TEST_F(Styles, LineCells) {
  geometry::PlanLineRecord l;
  l.tableKey = QStringLiteral("Линии");
  l.row = 1;
  // used -1 still counts as used here: unlike 0, the cells below are filled.
  l.used = -1;
  l.lineStyle = QStringLiteral("двойная");
  l.lineColour = QStringLiteral("желтый");
  l.flag = true;
  cells.arrGeomB = {l};
  cells.SetStyleCellPictures();
  platform::FlexGrid* g = page.Grid(1, "Линии");
  // Line grid columns: 3 holds the style name with its picture, 4 the colour as background, 5 the
  // flag as "+".
  EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("двойная"));
  EXPECT_FALSE(g->CellPicture(1, 3).isNull());
  EXPECT_EQ(g->CellBackColor(1, 4), QColor(255, 255, 0));
  EXPECT_EQ(g->TextMatrix(1, 5), QStringLiteral("+"));
}

TEST_F(Styles, LegacyGridsLoseTheirSurplusColumn) {
  struct Case {
    int documents, base, systems;
    bool skip;
    int documentsAfter, baseAfter, systemsAfter;
  };
  // A grid one column over its count (23, 7, 3) is cut back to 22, 6 and 2. Grids at the count, or
  // two over, stay as they are, and the skip flag leaves even the one-over grids alone.
  const Case cases[] = {
      {23, 7, 3, false, 22, 6, 2},
      {22, 6, 2, false, 22, 6, 2},
      {24, 8, 4, false, 24, 8, 4},
      {23, 7, 3, true, 23, 7, 3},
  };
  for (const Case& c : cases) {
    // The same grids are reused, so each case sets all three column counts before the trim.
    page.Grid(1, "ИДДокументы")->setCols(c.documents);
    page.Grid(1, "ИДГеоОснова")->setCols(c.base);
    page.Grid(1, "ИДСистемыКоординат")->setCols(c.systems);
    cells.TrimLegacyGridColumns(c.skip);
    EXPECT_EQ(page.Grid(1, "ИДДокументы")->Cols(), c.documentsAfter);
    EXPECT_EQ(page.Grid(1, "ИДГеоОснова")->Cols(), c.baseAfter);
    EXPECT_EQ(page.Grid(1, "ИДСистемыКоординат")->Cols(), c.systemsAfter);
  }
}

}  // namespace
