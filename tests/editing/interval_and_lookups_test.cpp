// The auto-save interval and the column lookups of a grid.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "editing/editing_test_support.h"
#include "editing/grid_lookups.h"

namespace {

using editing_test::Document;
using platform::MsgAnswer;

// The cases pin the conversion: empty, letters and negatives give 0, halves round to the even
// minute (2.5 to 2, 3.5 to 4), 90 is capped at 60, and "7,9" reads as 7.
TEST(AutoSaveInterval, WholeMinutesUpToAnHour) {
  Document d{engine::MainWindowProfile()};
  // The auto-save box is the line edit in column 0 of the engine's auto-save row; a null cast
  // means that row holds another widget.
  auto* box = qobject_cast<QLineEdit*>(d.engine->Элемент(d.engine->iAvtoFailRow, 0));
  ASSERT_NE(box, nullptr);
  const struct {
    const char* text;
    int want;
  } cases[] = {{"", 0}, {"15", 15}, {"2.5", 2}, {"3.5", 4}, {"90", 60}, {"abc", 0}, {"-5", 0}, {"7,9", 7}};
  for (const auto& c : cases) {
    box->setText(QString::fromUtf8(c.text));
    // СколькоМинут is read straight after setText, with no event processing between them.
    EXPECT_EQ(d.editing->СколькоМинут(), c.want) << c.text;
  }
}

TEST(ColumnLookups, EmptyColumnsFindingAndInsertingCells) {
  platform::FlexGrid grid;
  grid.setCols(3);
  grid.setRows(6);
  // Column 1 holds 1 to 4 in rows 1 to 4; row 5, the last of the six rows, stays empty.
  for (int r = 1; r <= 4; ++r) grid.setTextMatrix(r, 1, QString::number(r));
  grid.setTextMatrix(3, 2, QStringLiteral("-"));
  EXPECT_FALSE(editing::ПустойСтолбец(&grid, 2));  // "-" is not empty
  grid.setTextMatrix(3, 2, QString());
  EXPECT_TRUE(editing::ПустойСтолбец(&grid, 2));
  grid.setTextMatrix(2, 2, QStringLiteral("ABC"));
  // The search is case-sensitive and gives 0 when no row matches.
  EXPECT_EQ(editing::НайтиВСтолбце(&grid, 2, QStringLiteral("abc")), 0);
  EXPECT_EQ(editing::НайтиВСтолбце(&grid, 2, QStringLiteral("ABC")), 2);
  // Two cells at row 2 of a column filled in rows 1 to 4 (one free cell): one row more.
  editing::ВставитьВСтолбец(&grid, 1, 2, 2);
  // Six rows plus one: row 5's free cell takes one of the two pushed cells, and a new row takes
  // the other.
  EXPECT_EQ(grid.Rows(), 7);
  QStringList column;
  for (int r = 1; r < grid.Rows(); ++r) column << grid.TextMatrix(r, 1);
  EXPECT_EQ(column, (QStringList{"1", "", "", "2", "3", "4"}));
  EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("ABC"));
}

TEST(ColumnLookups, NextBlankRowAndNextRepeatingRow) {
  platform::FlexGrid grid;
  grid.setCols(4);
  grid.setRows(7);
  const QStringList rows = {"г1\ta\tb", "г1\tc\td", "г1\ta\tb", "г2\te\tf", "г2\te\tf", "\t\t"};
  for (int r = 0; r < rows.size(); ++r) {
    const QStringList cells = rows[r].split(u'\t');
    for (int c = 0; c < cells.size(); ++c) grid.setTextMatrix(r + 1, c + 1, cells[c]);
  }
  EXPECT_EQ(editing::JoinColumnTexts(&grid, 2, 3, 3, 0), QStringLiteral("6|г1"));
  EXPECT_EQ(editing::JoinColumnTexts(&grid, 3, 2, 1, 0), QStringLiteral("6|г2"));
  // From row 1, row 3 repeats its columns 2 and 3 ("a", "b").
  EXPECT_EQ(editing::FindMatchingRow(&grid, 2, 3, 1, false), 3);
  EXPECT_EQ(editing::FindMatchingRow(&grid, 2, 3, 2, false), 6);  // none: the last row
  EXPECT_EQ(editing::FindMatchingRow(&grid, 2, 3, 4, true), 5);
  EXPECT_EQ(editing::FindMatchingRow(&grid, 2, 3, 2, true), 3);
}

}  // namespace
