// The page layout with injected text metrics (a character is 100 twips wide,
// a line of text 200 high), on a small table of the test's own.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <QTabBar>

#include "engine/page_geometry.h"
#include "page_test_support.h"
#include "platform/grid/flex_grid.h"
#include "platform/twips.h"

namespace {

using engine::ElementIndex;
using engine::kRoleCaption;
using engine::kRoleHint;
using engine::kRoleValue;
using page_test::FieldRow;
using page_test::Page;
using platform::twipsToPixels;

int px(double twips) { return twipsToPixels(twips); }

const QString kA = QStringLiteral("А");
const QString kB = QStringLiteral("Б");

// Section "А" (mandatory): five text fields of two lines (730 twips with
// their gap), then a heading, a grid of 5 rows and a date; section "Б"
// (optional): two fields.
engine::HostProfile SmallProfile() {
  engine::HostProfile p = engine::MainWindowProfile();
  p.sections = {page_test::Section(kA, true), page_test::Section(kB, false)};
  QStringList rows;
  for (int i = 0; i < 5; ++i)
    rows << FieldRow(kA, QStringLiteral("Т%1").arg(i), QStringLiteral("Поле %1").arg(i), {}, QStringLiteral("Текст"), 2);
  rows << FieldRow(kA, {}, QStringLiteral("  "), {}, QStringLiteral("Разделитель"), 1);
  rows << FieldRow(kA, {}, QStringLiteral("Заголовок"), {}, QStringLiteral("Разделитель"), 1);
  rows << FieldRow(kA, QStringLiteral("Табл"), QStringLiteral("Таблица"), {}, QStringLiteral("Таблица"), 5);
  rows << FieldRow(kA, QStringLiteral("Дт"), QStringLiteral("Дата"), QStringLiteral("подсказка"), QStringLiteral("Дата"), 1);
  rows << FieldRow(kB, QStringLiteral("Б1"), QStringLiteral("Первое"), QStringLiteral("подсказка"), QStringLiteral("Текст"), 1);
  rows << FieldRow(kB, QStringLiteral("Б2"), QStringLiteral("Второе"), {}, QStringLiteral("Текст"), 1);
  p.fieldText = rows.join(QString());
  p.columnText = QStringLiteral("А'Табл'К1'Графа'50''''''''");
  p.dictionaryText = QString();
  p.layoutFileName = QString();
  p.autoSaveFieldKey = QString();
  return p;
}

struct LayoutPage : ::testing::Test {
  Page p{SmallProfile()};
  engine::FormEngine& e = *p.engine;

  void SetUp() override {
    e.textMetrics.width = [](const QString& t) { return 100.0 * t.size(); };
    e.textMetrics.height = [](const QString&) { return 200.0; };
    // A frame 3000 x 2490 twips: 300 + 3 rows of 730 + 100 fit exactly.
    p.SetFramePixels(200, 166);
    p.BuildNew();
    e.state.sRazdCur = kA;
    e.state.iVklCur = 1;
  }
  void Layout(const QString& key, int instance) {
    QString k = key;
    int n = instance;
    e.LayoutPage(k, n);
  }
  QWidget* At(int n, int row, int role) { return p.At(n, row, role); }
  // Rows of "Б" start after the nine rows of "А".
  static constexpr int kB0 = 9;
};

TEST_F(LayoutPage, RowsThatFitExactlyAreShown) {
  Layout(kA, 1);
  ASSERT_EQ(e.Frame1->height(), 166);
  for (int r = 0; r < 3; ++r) EXPECT_TRUE(At(1, r, kRoleValue)->isVisibleTo(e.Frame1)) << r;
  EXPECT_FALSE(At(1, 3, kRoleValue)->isVisibleTo(e.Frame1));
  EXPECT_EQ(e.iLastElem, ElementIndex(1, 2));
  // Row 0 at the top: caption left, control in the right half, two lines high.
  EXPECT_EQ(At(1, 0, kRoleCaption)->geometry(), QRect(px(100), px(300), px(1300), px(630)));
  EXPECT_EQ(At(1, 0, kRoleValue)->geometry(), QRect(px(1600), px(300), px(1300), px(630)));
  // Nine rows; from the bottom only the date fits on a page (300 + 565 + 100),
  // the grid above it no more (+ 1575 + 100 > 2490).
  EXPECT_EQ(e.VS1->minimum(), 0);
  EXPECT_EQ(e.VS1->maximum(), 9 - 1);
  EXPECT_EQ(e.VS1->pageStep(), 1);
}

TEST_F(LayoutPage, ScrollValueHidesTheRowsAbove) {
  Layout(kA, 1);
  e.VS1->setValue(3);  // its change lays the page out again
  for (int r = 0; r < 3; ++r) EXPECT_FALSE(At(1, r, kRoleValue)->isVisibleTo(e.Frame1)) << r;
  ASSERT_TRUE(At(1, 3, kRoleValue)->isVisibleTo(e.Frame1));
  EXPECT_EQ(At(1, 3, kRoleValue)->y(), 20);
}

TEST_F(LayoutPage, HeadingsGridsAndDates) {
  p.SetFramePixels(600, 600);
  Layout(kA, 1);
  // Untitled heading (row 5, at 300 + 5 x 730): across the full width, a
  // 3-pixel line centred on y + 157.5.
  const QRect blank = At(1, 5, kRoleValue)->geometry();
  EXPECT_EQ(blank, QRect(px(100), px(3950 + 157.5) - 1, px(8800), 3));
  // Heading with a caption: from the control column over the caption width.
  const QRect titled = At(1, 6, kRoleValue)->geometry();
  EXPECT_EQ(titled.left(), px(4600));
  EXPECT_EQ(titled.width(), px(4300));
  // A grid of 5 rows: 1575 high, full width.
  auto* grid = qobject_cast<platform::FlexGrid*>(At(1, 7, kRoleValue));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->geometry(), QRect(px(100), px(4780), px(8800), px(1575)));
  // A date in a narrow window takes the control width.
  p.SetFramePixels(100, 600);
  Layout(kA, 1);
  EXPECT_EQ(At(1, 8, kRoleValue)->width(), px(750 - 200));
}

TEST_F(LayoutPage, CaptionLinesCountTheQuotientPlusOne) {
  // Caption width 1300 twips: 13 characters make two lines, 12 one.
  e.fields[0].sC = QString(13, QLatin1Char('x'));
  e.fields[1].sC = QString(12, QLatin1Char('x'));
  e.fields[0].iH = e.fields[1].iH = 1;
  Layout(kA, 1);
  EXPECT_EQ(e.fields[0].iHt, 400);
  EXPECT_EQ(e.fields[1].iHt, 315);
  // A hint adds its lines and the gap: 315 + 200 + 50.
  EXPECT_EQ(e.fields[8].iHt, 565);
}

TEST_F(LayoutPage, LeavingOrRelayoutHidesEverything) {
  Layout(kA, 1);
  ASSERT_TRUE(At(1, 0, kRoleValue)->isVisibleTo(e.Frame1));
  const QPoint before = At(1, 0, kRoleValue)->pos();
  e.state.bRelayout = true;
  Layout(kA, 1);
  e.state.bRelayout = false;
  EXPECT_FALSE(At(1, 0, kRoleValue)->isVisibleTo(e.Frame1));
  EXPECT_EQ(At(1, 0, kRoleValue)->pos(), before);
  // A tab of another section than the selected one: hidden, not moved.
  Layout(kA, 1);
  e.TS1->blockSignals(true);
  e.TS1->setCurrentIndex(1);
  e.TS1->blockSignals(false);
  Layout(kA, 1);
  EXPECT_FALSE(At(1, 0, kRoleValue)->isVisibleTo(e.Frame1));
}

TEST_F(LayoutPage, AbsentInstanceIsShownGreyed) {
  e.TS1->blockSignals(true);
  e.TS1->setCurrentIndex(1);
  e.TS1->blockSignals(false);
  e.VS1->blockSignals(true);
  e.VS1->setValue(0);
  e.VS1->blockSignals(false);
  int n = 0;
  QString key = kB;
  e.LayoutPage(key, n);
  EXPECT_EQ(n, 1);  // instance 0 means the first
  QWidget* value = At(1, kB0, kRoleValue);
  ASSERT_TRUE(value->isVisibleTo(e.Frame1));
  EXPECT_FALSE(value->isEnabled());
  EXPECT_FALSE(At(1, kB0, kRoleCaption)->isEnabled());
  EXPECT_FALSE(At(1, kB0, kRoleHint)->isEnabled());
  // Made present: enabled.
  e.state.SetVklEst(1, 1, true);
  e.LayoutPage(key, n);
  EXPECT_TRUE(value->isEnabled());
}

TEST_F(LayoutPage, AbsentLaterInstanceKeepsItsRowsAfterADelete) {
  e.state.SetVklKol(0, 2);
  e.BuildPage(true, 0);
  e.state.bLayoutAbsent = false;
  QWidget* value = At(2, 0, kRoleValue);
  ASSERT_NE(value, nullptr);
  value->move(7, 7);
  value->show();
  Layout(kA, 2);
  EXPECT_EQ(value->pos(), QPoint(7, 7));
  EXPECT_TRUE(value->isVisibleTo(e.Frame1));
}

TEST_F(LayoutPage, VeryNarrowWindowDoesNotDivideByZero) {
  e.bFormLoaded = true;
  for (const QSize area : {QSize(1, 1), QSize(40, 40), QSize(60, 300)}) {
    p.area->resize(area);
    Layout(kA, 1);
    e.Form_Resize();
  }
  SUCCEED();
}

TEST(PageGeometry, LineCount) {
  const struct {
    double text, width;
    int lines;
  } cases[] = {
      {999, 500, 2},   {1000, 500, 3},  // an exact multiple counts one line more
      {0, 500, 1},     {1000, 0, 1},    // no width: one line, no division by zero
      {1000, -300, 1}, {1000, 0.4, 1},  // a width that rounds to zero
  };
  for (const auto& c : cases) EXPECT_EQ(engine::page::CountLines(c.text, c.width), c.lines) << c.text << " " << c.width;
}

TEST(PageGeometry, FramesFollowTheArea) {
  const engine::page::PageFrames f = engine::page::FramesOf(15000, 9000, 495);
  EXPECT_EQ(f.strip, QRectF(100, 100, 14800, 8800));
  EXPECT_EQ(f.frame, QRectF(200, 480, 14225, 8325));
  EXPECT_EQ(f.scroll, QRectF(14485, 560, 275, 8325 - 80 - 495));
  EXPECT_EQ(f.spinner.top(), f.scroll.bottom());
  const engine::page::RowColumns c = engine::page::ColumnsOf(9000);
  EXPECT_EQ(c.captionWidth, 4300);
  EXPECT_EQ(c.controlLeft, 4600);
  EXPECT_EQ(c.controlWidth, 4300);
  EXPECT_EQ(c.fullWidth, 8800);
}

}  // namespace
