// The Delete key on a grid row selected by clicking its number, on the main
// window and on the record editor: "Нет" to "Очистить выделенные ячейки?"
// leaves every cell as it was, also the one under the cell editor whose
// text the click selected; "Да" empties the row.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "common/scripted_ui.h"
#include "mainwindow/form1.h"
#include "platform/grid/flex_grid.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_test_support.h"
#include "shown_grids.h"

namespace {

using platform::MsgAnswer;

// The user's click on the number of grid row r: the row is selected and the
// cell editor shows the first cell's text selected.
void ClickRowNumber(platform::FlexGrid* grid, int r) {
  QHeaderView* numbers = grid->verticalHeader();
  const QPoint at(numbers->width() / 2, numbers->sectionViewportPosition(r - 1) + numbers->sectionSize(r - 1) / 2);
  QTest::mouseClick(numbers->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Fills two rows, clicks the first row's number, presses Delete and answers
// the clearing question; the rows as they are then.
QStringList DeleteOnTheFirstRow(QWidget& window, engine::FormEngine& e, platform::FlexGrid* grid,
                                MsgAnswer answer) {
  grid->setRows(3);
  grid->setTextMatrix(1, 1, QStringLiteral("X9"));
  grid->setTextMatrix(1, 2, QStringLiteral("Y9"));
  grid->setTextMatrix(2, 1, QStringLiteral("Z9"));
  ClickRowNumber(grid, 1);
  EXPECT_EQ(grid->RowSel(), 1);
  EXPECT_EQ(grid->ColSel(), grid->Cols() - 1);
  EXPECT_TRUE(e.txtEdit && e.txtEdit->isVisible() && e.txtEdit->selectedText() == QStringLiteral("X9"));
  QWidget* focus = window.focusWidget();
  EXPECT_EQ(focus, e.txtEdit);
  testing_ui::ScriptedUi ui;
  ui.expectMessage(QStringLiteral("Очистить выделенные ячейки?"), answer);
  if (focus) QTest::keyClick(focus, Qt::Key_Delete);
  QStringList rows;
  for (int r = 1; r < grid->Rows(); ++r)
    rows << grid->TextMatrix(r, 1) + u'|' + grid->TextMatrix(r, 2);
  return rows;
}

struct Host {
  const char* name;
  std::function<void(MsgAnswer, QStringList&)> run;
};

const Host kHosts[] = {
    {"main window",
     [](MsgAnswer answer, QStringList& rows) {
       Form1 w;
       platform::FlexGrid* grid =
           shown_grids::MainWindowGrid(w, QStringLiteral("Статистическая"), QStringLiteral("СООбъекты"));
       ASSERT_NE(grid, nullptr);
       rows = DeleteOnTheFirstRow(w, w.Engine(), grid, answer);
       w.SetNoSave(false);
     }},
    {"record editor",
     [](MsgAnswer answer, QStringList& rows) {
       recordeditor::frmMDMulti w(record_test::Parameters(QStringLiteral("Clients"), QStringLiteral("Заказчики")));
       platform::FlexGrid* grid = shown_grids::RecordEditorGrid(w, QStringLiteral("Clients/Person"));
       ASSERT_NE(grid, nullptr);
       rows = DeleteOnTheFirstRow(w, w.Engine(), grid, answer);
       w.SetNoSave(false);
     }},
};

TEST(DeleteKey, EachAnswerOnBothWindows) {
  const struct {
    MsgAnswer answer;
    QStringList rows;
  } cases[] = {
      {MsgAnswer::No, {"X9|Y9", "Z9|"}},  // every cell as it was
      {MsgAnswer::Yes, {"|", "Z9|"}},     // the row emptied
  };
  for (const auto& c : cases)
    for (const Host& h : kHosts) {
      SCOPED_TRACE(h.name);
      QStringList rows;
      h.run(c.answer, rows);
      EXPECT_EQ(rows, c.rows) << (c.answer == MsgAnswer::No ? "Нет" : "Да");
    }
}

}  // namespace
