// The grid through its public API, offscreen: event order on moves by code,
// keys and mouse, cell texts across count and row changes, twips geometry,
// headers fed from row 0 and column 0, and redraw switching.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

#include "platform/grid/flex_grid.h"
#include "platform/key_codes.h"

using platform::FlexGrid;

namespace {

// Records the grid's events as text; LeaveCell and EnterCell carry the cell
// that Row and Col name at that moment, SelChange the far corner.
struct EventLog {
  // Every signal is logged in arrival order, except that a run of consecutive Scroll signals is
  // logged once, so scrolling within one move shows as a single entry.
  explicit EventLog(FlexGrid& g) : grid(g) {
    // onLeave lets a test act inside LeaveCell, after the cell being left has been logged.
    QObject::connect(&g, &FlexGrid::LeaveCell, [this] { add("Leave", grid.Row(), grid.Col()); if (onLeave) onLeave(); });
    QObject::connect(&g, &FlexGrid::RowColChange, [this] { events.push_back("RowColChange"); });
    QObject::connect(&g, &FlexGrid::EnterCell, [this] { add("Enter", grid.Row(), grid.Col()); });
    QObject::connect(&g, &FlexGrid::SelChange, [this] { add("Sel", grid.RowSel(), grid.ColSel()); });
    QObject::connect(&g, &FlexGrid::Scroll, [this] { if (events.empty() || events.back() != "Scroll") events.push_back("Scroll"); });
    QObject::connect(&g, &FlexGrid::Click, [this] { events.push_back("Click"); });
    QObject::connect(&g, &FlexGrid::DblClick, [this] { events.push_back("DblClick"); });
  }
  void add(const char* name, int r, int c) { events.push_back(QString("%1 %2,%3").arg(name).arg(r).arg(c)); }
  // Hands back the events so far and empties the log, so each check sees only what came after the
  // previous one.
  QStringList take() { return std::exchange(events, {}); }

  FlexGrid& grid;
  QStringList events;
  std::function<void()> onLeave;
};

class GridTest : public ::testing::Test {
 protected:
  // Six rows by four columns, with row 0 and column 0 fixed. Each cell holds "row:col", so a text
  // that moved or was kept shows where it came from.
  GridTest() {
    grid.resize(600, 300);
    grid.setRows(6);
    grid.setCols(4);
    for (int r = 0; r < grid.Rows(); ++r)
      for (int c = 0; c < grid.Cols(); ++c) grid.setTextMatrix(r, c, QString("%1:%2").arg(r).arg(c));
  }
  // Only tests that need geometry, keys or the mouse show the grid. Processing events lets it lay
  // itself out first.
  void show() {
    grid.show();
    QApplication::processEvents();
  }
  FlexGrid grid;
};

QStringList L(std::initializer_list<const char*> items) {
  QStringList list;
  for (const char* i : items) list << QString::fromUtf8(i);
  return list;
}

// ---- events ---------------------------------------------------------------

struct CodeMove {
  const char* name;
  std::function<void(FlexGrid&)> act;
  QStringList expected;
};

TEST_F(GridTest, CodeMovesRaiseTheOldEventsInTheOldOrder) {
  // A Row or Col move raises Leave on the old cell, RowColChange, Enter on the new cell, then Sel.
  // A RowSel or ColSel change raises Sel only. Setting the current cell again, or a row out of
  // range, raises nothing.
  const CodeMove cases[] = {
      {"Row", [](FlexGrid& g) { g.setRow(3); }, L({"Leave 1,1", "RowColChange", "Enter 3,1", "Sel 3,1"})},
      {"Col", [](FlexGrid& g) { g.setCol(2); }, L({"Leave 1,1", "RowColChange", "Enter 1,2", "Sel 1,2"})},
      {"same cell", [](FlexGrid& g) { g.setRow(1); }, {}},
      {"RowSel", [](FlexGrid& g) { g.setRowSel(4); }, L({"Sel 4,1"})},
      {"fixed column", [](FlexGrid& g) { g.setCol(0); }, L({"Leave 1,1", "RowColChange", "Enter 1,0", "Sel 1,0"})},
      {"row beyond the grid", [](FlexGrid& g) { EXPECT_FALSE(g.setRow(6)); }, {}},
      {"block", [](FlexGrid& g) { g.setRow(2); g.setCol(3); g.setRowSel(5); g.setColSel(1); },
       L({"Leave 1,1", "RowColChange", "Enter 2,1", "Sel 2,1", "Leave 2,1", "RowColChange", "Enter 2,3", "Sel 2,3",
          "Sel 5,3", "Sel 5,1"})},
  };
  // Each case gets a fresh grid, so each starts at the default cell 1,1 with no block selected.
  for (const CodeMove& m : cases) {
    FlexGrid g;
    g.setRows(6);
    g.setCols(4);
    EventLog log(g);
    m.act(g);
    EXPECT_EQ(log.take(), m.expected) << m.name;
  }
}

TEST_F(GridTest, SettingRowCollapsesTheSelection) {
  grid.setRowSel(4);
  grid.setColSel(3);
  // Setting Row collapses the block: RowSel becomes the new row 2, and ColSel becomes the current
  // column 1.
  grid.setRow(2);
  EXPECT_EQ(grid.RowSel(), 2);
  EXPECT_EQ(grid.ColSel(), 1);
}

TEST_F(GridTest, MoveMadeInsideLeaveCellStillEndsOnTheTarget) {
  EventLog log(grid);
  bool busy = false;
  log.onLeave = [&] {
    // The guard keeps the nested setRow from re-entering this handler through its own LeaveCell.
    if (busy) return;
    busy = true;
    grid.setRow(5);  // as the rounding pass does while the old cell is left
    busy = false;
  };
  // The nested move logs its own Leave on the still-current 1,1 and completes at row 5. The outer
  // move then goes on from there, so the grid ends on row 3 as the outer call asked.
  grid.setRow(3);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(log.take(), L({"Leave 1,1", "Leave 1,1", "RowColChange", "Enter 5,1", "Sel 5,1", "RowColChange",
                           "Enter 3,1", "Sel 3,1"}));
}

TEST_F(GridTest, KeysMoveAndExtendWithTheSameEvents) {
  show();
  grid.setFocus();
  EventLog log(grid);
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(log.take(), L({"Leave 1,1", "RowColChange", "Enter 2,1", "Sel 2,1"}));
  // Shift+Right extends the block to column 2 while the current cell stays at 2,1, so only Sel is
  // raised.
  QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(log.take(), L({"Sel 2,2"}));
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Col(), 1);
  QTest::keyClick(&grid, Qt::Key_Up);
  EXPECT_EQ(log.take(), L({"Leave 2,1", "RowColChange", "Enter 1,1", "Sel 1,1"}));
  QTest::keyClick(&grid, Qt::Key_Up);  // already in the first data row
  EXPECT_EQ(log.take(), QStringList());
}

TEST_F(GridTest, KeyDownGetsOldCodesAndCanConsumeOrReplaceTheKey) {
  show();
  grid.setFocus();
  QList<std::pair<int, int>> seen;
  int replaceWith = -1;
  // The code arrives by reference. Writing 0 consumes the key, and writing another code makes the
  // grid act on that key instead.
  QObject::connect(&grid, &FlexGrid::KeyDown, [&](int& code, int shift) {
    seen.append({code, shift});
    if (replaceWith >= 0) code = replaceWith;
  });
  QTest::keyClick(&grid, Qt::Key_Delete, Qt::ShiftModifier);
  QTest::keyClick(&grid, Qt::Key_Return);
  // The Shift key itself arrives first, as it did in the old grid.
  EXPECT_EQ(seen, (QList<std::pair<int, int>>{{16, 1}, {46, 1}, {13, 0}}));

  replaceWith = 0;  // consumed: the grid does not move
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.Row(), 1);
  replaceWith = platform::vbkey::Right;  // replaced: the grid acts on the new key
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), 2);
}

TEST_F(GridTest, KeysSkipHiddenColumns) {
  show();
  grid.setFocus();
  // Width 0 hides column 2, so Right from column 1 lands on 3 and Left from 3 goes back to 1.
  grid.setColWidth(2, 0);
  QTest::keyClick(&grid, Qt::Key_Right);
  EXPECT_EQ(grid.Col(), 3);
  QTest::keyClick(&grid, Qt::Key_Left);
  EXPECT_EQ(grid.Col(), 1);
}

// The clicked cell is framed in the highlight colour, also once the focus
// has gone on (to a cell editor), and the frame follows the current cell.
TEST_F(GridTest, TheCurrentCellIsFramedWhenClicked) {
  show();
  const QColor highlight = grid.palette().color(QPalette::Active, QPalette::Highlight);
  // A cell counts as framed when both the pixel just inside its left edge and the one just inside
  // its top edge have the active highlight colour.
  const auto framed = [&](int r, int c) {
    const QImage shot = grid.viewport()->grab().toImage();
    const QRect cell = grid.cellRect(r, c);
    return shot.pixelColor(cell.left() + 1, cell.center().y()) == highlight &&
           shot.pixelColor(cell.center().x(), cell.top() + 1) == highlight;
  };
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(3, 2).center());
  EXPECT_TRUE(framed(3, 2));
  EXPECT_FALSE(framed(2, 2));
  grid.clearFocus();
  EXPECT_TRUE(framed(3, 2));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(4, 3).center());
  EXPECT_TRUE(framed(4, 3));
  EXPECT_FALSE(framed(3, 2));
}

TEST_F(GridTest, MouseClickMovesThenRaisesClick) {
  show();
  EventLog log(grid);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(3, 2).center());
  // A click on another cell first moves, with the full event sequence, and raises Click last.
  EXPECT_EQ(log.take(), L({"Leave 1,1", "RowColChange", "Enter 3,2", "Sel 3,2", "Click"}));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(3, 2).center());
  EXPECT_EQ(log.take(), L({"Click"}));  // the current cell clicked again
  // A Shift-click extends the block to 5,3 without moving the current cell, which stays on row 3.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, grid.cellRect(5, 3).center());
  EXPECT_EQ(log.take(), L({"Sel 5,3", "Click"}));
  EXPECT_EQ(grid.Row(), 3);
}

TEST_F(GridTest, CaptionClickSelectsTheWholeColumnBeforeEnterCell) {
  show();
  EventLog log(grid);
  int rowSelAtEnter = -1;
  QObject::connect(&grid, &FlexGrid::EnterCell, [&] { rowSelAtEnter = grid.RowSel(); });
  QHeaderView* top = grid.horizontalHeader();
  // Clicks the middle of header section 1, which is grid column 2 because column 0 is fixed.
  QTest::mouseClick(top->viewport(), Qt::LeftButton, {},
                    QPoint(top->sectionViewportPosition(1) + top->sectionSize(1) / 2, top->height() / 2));
  EXPECT_EQ(log.take(), L({"Leave 1,1", "RowColChange", "Enter 1,2", "Sel 5,2", "Click"}));
  // The whole column is already selected when EnterCell fires: RowSel reads 5, the last row,
  // before the Sel event reports 5,2.
  EXPECT_EQ(rowSelAtEnter, 5);
  EXPECT_EQ(grid.ColSel(), 2);
}

TEST_F(GridTest, MoveOutOfViewScrollsBeforeEnterCellAndTopRowScrolls) {
  // With 1001 rows, row 500 lies far outside the visible area.
  grid.setRows(1001);
  show();
  EventLog log(grid);
  grid.setRow(500);
  // Scroll comes between Leave and RowColChange, so an EnterCell handler already finds the new
  // cell in view.
  EXPECT_EQ(log.take(), L({"Leave 1,1", "Scroll", "RowColChange", "Enter 500,1", "Sel 500,1"}));
  // Only a range is required: row 500 is visible, with the top row above 400 and at most 500.
  EXPECT_GT(grid.TopRow(), 400);
  EXPECT_LE(grid.TopRow(), 500);
  EXPECT_TRUE(grid.viewport()->rect().contains(grid.cellRect().center()));

  // setTopRow scrolls on its own, raising Scroll but no cell events.
  EXPECT_TRUE(grid.setTopRow(20));
  EXPECT_EQ(log.take(), L({"Scroll"}));
  EXPECT_EQ(grid.TopRow(), 20);
  EXPECT_EQ(grid.verticalHeader()->logicalIndexAt(1), 19);  // row 20 of the grid shows first
}

// ---- texts and rows ---------------------------------------------------------

TEST_F(GridTest, CountChangesKeepTheRemainingTexts) {
  // Widening adds empty cells. Shrinking drops the texts outside the new size, and growing again
  // does not bring them back.
  grid.setCols(6);
  EXPECT_EQ(grid.TextMatrix(5, 3), "5:3");
  EXPECT_EQ(grid.TextMatrix(5, 5), "");
  grid.setCols(3);
  grid.setRows(4);
  EXPECT_EQ(grid.TextMatrix(3, 2), "3:2");
  grid.setCols(4);
  grid.setRows(6);
  EXPECT_EQ(grid.TextMatrix(3, 3), "");  // a dropped cell comes back empty
  EXPECT_EQ(grid.TextMatrix(5, 1), "");
  // Zero rows is refused, and the count stays 6.
  EXPECT_FALSE(grid.setRows(0));
  EXPECT_EQ(grid.Rows(), 6);
}

TEST_F(GridTest, CellsOutsideTheGridReadEmptyAndRefuseWrites) {
  EXPECT_EQ(grid.TextMatrix(6, 0), "");
  EXPECT_EQ(grid.TextMatrix(0, -1), "");
  EXPECT_FALSE(grid.setTextMatrix(1, 4, "x"));
  // TextArray counts cells row by row. With four columns, 2 * 4 + 3 is row 2, column 3, and 24 = 6
  // * 4 is one past the last cell.
  EXPECT_EQ(grid.TextArray(2 * 4 + 3), "2:3");
  EXPECT_TRUE(grid.setTextArray(4 * 4 + 1, "a"));
  EXPECT_EQ(grid.TextMatrix(4, 1), "a");
  EXPECT_EQ(grid.TextArray(24), "");
}

TEST_F(GridTest, RowsInsertedAndRemovedCarryTextsAndStyles) {
  grid.setCellBackColor(3, 1, Qt::red);
  QPixmap pic(8, 8);
  grid.setCellPicture(4, 2, pic);
  grid.setCellPictureAlignment(4, 2, 7);

  // Two rows inserted at 2 push the old rows down by two. Old 2:1 is now at 4, the red cell 3,1 is
  // at 5 and the picture at 4,2 is at 6, while the new rows start empty.
  ASSERT_TRUE(grid.insertRowsAt(2, 2));
  EXPECT_EQ(grid.Rows(), 8);
  EXPECT_EQ(grid.TextMatrix(2, 1), "");
  EXPECT_EQ(grid.TextMatrix(4, 1), "2:1");
  EXPECT_EQ(grid.CellBackColor(5, 1), QColor(Qt::red));
  EXPECT_FALSE(grid.CellBackColor(3, 1).isValid());
  EXPECT_FALSE(grid.CellPicture(6, 2).isNull());
  // The picture alignment moves with its cell. Model index 5,1 is grid cell 6,2, because the model
  // leaves out the fixed row and column.
  EXPECT_EQ(grid.gridModel()->index(5, 1).data(platform::GridModel::PictureAlignmentRole).toInt(), 7);

  // Removing the two inserted rows, once by RemoveItem and once by removeRowsAt, brings every text
  // and style back to its first row.
  ASSERT_TRUE(grid.RemoveItem(2));
  ASSERT_TRUE(grid.removeRowsAt(2, 1));
  EXPECT_EQ(grid.TextMatrix(2, 1), "2:1");
  EXPECT_EQ(grid.CellBackColor(3, 1), QColor(Qt::red));
  EXPECT_FALSE(grid.CellPicture(4, 2).isNull());

  // AddItem spreads tab-separated parts across the columns from column 0 and inserts at the given
  // row, pushing old row 1 down to 2. Without a row it appends, and the fixed row 0 is refused.
  ASSERT_TRUE(grid.AddItem("x\ty\tz", 1));
  EXPECT_EQ(grid.TextMatrix(1, 0), "x");
  EXPECT_EQ(grid.TextMatrix(1, 2), "z");
  EXPECT_EQ(grid.TextMatrix(2, 1), "1:1");
  ASSERT_TRUE(grid.AddItem("end"));
  EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, 0), "end");
  EXPECT_FALSE(grid.AddItem("fixed", 0));
}

TEST_F(GridTest, TheLastDataRowIsNotRemoved) {
  grid.setRows(3);
  // Removing rows 1 and 2 of a three-row grid would leave no data row, so the call is refused
  // whole. Removed one at a time, the second removal is refused too.
  EXPECT_FALSE(grid.removeRowsAt(1, 2));
  EXPECT_TRUE(grid.RemoveItem(1));
  EXPECT_FALSE(grid.RemoveItem(1));
  EXPECT_EQ(grid.Rows(), 2);
  EXPECT_EQ(grid.TextMatrix(1, 1), "2:1");
}

TEST_F(GridTest, ShrinkingPullsTheCurrentCellInsideWithoutEvents) {
  grid.setRow(5);
  grid.setCol(3);
  EventLog log(grid);
  // Shrinking to 3 rows and 2 columns pulls the current cell to the last remaining cell, 2,1,
  // without raising any event.
  grid.setRows(3);
  grid.setCols(2);
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_EQ(grid.Text(), "2:1");
  EXPECT_EQ(log.take(), QStringList());
}

TEST_F(GridTest, ClearEmptiesTextsAndStylesButKeepsCounts) {
  grid.setCellBackColor(Qt::yellow);
  // Clear keeps the 6 by 4 size but empties every text, the fixed ones included, and drops cell
  // styles.
  grid.Clear();
  EXPECT_EQ(grid.Rows(), 6);
  EXPECT_EQ(grid.TextMatrix(0, 1), "");
  EXPECT_EQ(grid.TextMatrix(5, 3), "");
  EXPECT_FALSE(grid.CellBackColor().isValid());
}

// ---- view -----------------------------------------------------------------

TEST_F(GridTest, HeadersShowRowZeroAndColumnZero) {
  // The view model leaves out row 0 and column 0, giving 5 by 3 here. Row 0 supplies the column
  // captions and column 0 the row captions, each index shifted by one.
  const QAbstractItemModel* m = grid.model();
  EXPECT_EQ(m->rowCount(), 5);
  EXPECT_EQ(m->columnCount(), 3);
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "0:1");
  EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "0:3");
  EXPECT_EQ(m->headerData(4, Qt::Vertical).toString(), "5:0");
  EXPECT_EQ(m->index(0, 0).data().toString(), "1:1");
  grid.setTextMatrix(0, 2, "Площадь");
  EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Площадь");
  // The fixed fore colour reaches the headers as their foreground.
  grid.setForeColorFixed(Qt::gray);
  EXPECT_EQ(m->headerData(0, Qt::Vertical, Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
}

TEST_F(GridTest, WidthsAndHeightsAreInTwips) {
  EXPECT_TRUE(grid.setColWidth(1, 1350));
  EXPECT_EQ(grid.ColWidth(1), 1350);
  // At 15 twips to a pixel, 1350 twips is 90 pixels. View column 0 is grid column 1.
  EXPECT_EQ(grid.columnWidth(0), 90);
  grid.setColWidth(2, 1352);  // the screen has whole pixels
  // 1352 twips is just over 90 pixels, so it is stored as 90 pixels and reads back as 1350.
  EXPECT_EQ(grid.ColWidth(2), 1350);
  // Width 0 hides the column. Grid column 3 is view column 2, and giving it a width again shows
  // it.
  grid.setColWidth(3, 0);
  EXPECT_EQ(grid.ColWidth(3), 0);
  EXPECT_TRUE(grid.isColumnHidden(2));
  grid.setColWidth(3, 600);
  EXPECT_FALSE(grid.isColumnHidden(2));
  EXPECT_EQ(grid.ColWidth(3), 600);
  // The fixed column 0 keeps its own width, although it is not a view column.
  grid.setColWidth(0, 900);
  EXPECT_EQ(grid.ColWidth(0), 900);
  // Column 4 does not exist in a four-column grid.
  EXPECT_FALSE(grid.setColWidth(4, 100));
  EXPECT_TRUE(grid.setRowHeight(3, 300));
  // Row 1 also reads back 300, so the height is not kept for row 3 alone.
  EXPECT_EQ(grid.RowHeight(1), 300);
  // Width() is the widget's 600 pixels, expressed in twips.
  EXPECT_EQ(grid.Width(), 600 * 15);
}

TEST_F(GridTest, CellGeometryLetsAnEditorCoverTheCurrentCell) {
  grid.setColWidth(0, 900);
  grid.setColWidth(1, 1500);
  show();
  grid.setRow(2);
  grid.setCol(2);
  // Grid cell 2,2 is model index 1,1.
  const QModelIndex index = grid.model()->index(1, 1);
  // The cell's rectangle takes in its grid line, so an editor covers it whole.
  EXPECT_EQ(grid.cellRect(), grid.visualRect(index).adjusted(0, 0, 1, 1));
  EXPECT_EQ(grid.CellWidth(), grid.ColWidth(2));
  EXPECT_EQ(grid.CellHeight(), grid.RowHeight(2));
  const QRect left = grid.cellRect(2, 1);
  // CellLeft is in twips in the grid's own frame. The current cell starts one 1500-twip column to
  // the right of cell 2,1.
  EXPECT_EQ(grid.CellLeft() - (left.x() + grid.viewport()->x()) * 15, 1500);
  EXPECT_EQ(grid.CellTop(), (grid.viewport()->y() + grid.rowViewportPosition(1)) * 15);
  // The row-number cell lies left of the data cells, in the grid's frame.
  grid.setCol(0);
  EXPECT_EQ(grid.CellWidth(), 900);
  // The row-number cell starts left of the viewport, inside the grid's frame.
  EXPECT_LT(grid.CellLeft(), grid.viewport()->x() * 15);
}

TEST_F(GridTest, RedrawOffSendsTheViewNothingUntilItIsOnAgain) {
  show();
  QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
  // With redraw off, the model emits no dataChanged and widget updates stop, yet the grid's own
  // cell events still fire.
  grid.setRedraw(false);
  EventLog log(grid);
  for (int r = 1; r < grid.Rows(); ++r) grid.setTextMatrix(r, 1, "new");
  grid.setRow(4);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(log.take(), L({"Leave 1,1", "RowColChange", "Enter 4,1", "Sel 4,1"}));  // events still come
  EXPECT_FALSE(grid.updatesEnabled());
  grid.setRedraw(true);
  // Switching redraw on again sends one dataChanged covering every edit that was held back.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(grid.updatesEnabled());
  // The view's current index follows the move made meanwhile: grid cell 4,1 is model index 3,0.
  EXPECT_EQ(grid.currentIndex(), grid.model()->index(3, 0));
  EXPECT_EQ(grid.model()->index(2, 0).data().toString(), "new");
}

TEST_F(GridTest, ABlockSelectionShowsInTheView) {
  grid.setRow(2);
  grid.setCol(1);
  grid.setRowSel(3);
  grid.setColSel(2);
  // Rows 2 to 3 by columns 1 to 2 give four selected indexes.
  const QModelIndexList selected = grid.selectionModel()->selectedIndexes();
  EXPECT_EQ(selected.size(), 4);
  grid.setRow(2);  // one cell again: only the focus frame
  EXPECT_TRUE(grid.selectionModel()->selectedIndexes().isEmpty());
}

}  // namespace
