// The symbol picker and the font picker's sample, through the modal dialog
// exchange.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>

#include "app/dialog_protocol.h"
#include "dialogs/frm_font.h"
#include "dialogs/frm_sim.h"

namespace {

using Module1::Dial;

// iVybSimv is the row preselected on opening, and OK stores the new row there. Row 8 returns a
// tag, while row 2 returns the sign itself.
TEST(frmSim, PreselectsTheLastChoiceAndReturnsItsText) {
  Dial().iVybSimv = 0;
  {
    frmSim d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Вставка символа"));
    ASSERT_EQ(d.List1()->count(), 10);
    EXPECT_EQ(d.List1()->currentItem()->text(), QStringLiteral("Корень"));
    d.List1()->setCurrentRow(8);
    d.OKButton_Click();
  }
  EXPECT_EQ(Dial().bDialOK, -1);
  EXPECT_EQ(Dial().sVybSimv, QStringLiteral("<pi>"));
  EXPECT_EQ(Dial().iVybSimv, 8);
  {
    frmSim d;
    EXPECT_EQ(d.List1()->currentItem()->text(), QStringLiteral("Пи"));
    d.List1()->setCurrentRow(2);
    d.OKButton_Click();
  }
  EXPECT_EQ(Dial().sVybSimv, QStringLiteral("±")) << "the sign itself, not a tag";
  {
    frmSim d;
    d.CancelButton_Click();
  }
  // Cancel clears sVybSimv and bDialOK but keeps the last row.
  EXPECT_EQ(Dial().bDialOK, 0);
  EXPECT_EQ(Dial().sVybSimv, QString()) << "cancel leaves no symbol behind";
  EXPECT_EQ(Dial().iVybSimv, 2);
}

TEST(frmSim, ARowBeyondTheTableSelectsNothing) {
  // A stored row outside 0..9 selects no row, so OK returns nothing and keeps the stored value.
  for (int row : {10, -5}) {
    Dial().iVybSimv = row;
    frmSim d;
    EXPECT_EQ(d.List1()->currentRow(), -1);
    d.OKButton_Click();
    EXPECT_EQ(Dial().bDialOK, 0);
    EXPECT_EQ(Dial().sVybSimv, QString());
    EXPECT_EQ(Dial().iVybSimv, row);
  }
  // Dial() is shared by all tests, so the row is put back to 0.
  Dial().iVybSimv = 0;
}

// An unknown family selects row 0, and the sample label shows that family's name above a sample
// line at 12 points.
TEST(frmFont, SampleAndFirstRowForAnUnknownFont) {
  const QStringList families = QFontDatabase::families();
  if (families.isEmpty()) GTEST_SKIP() << "no fonts installed";
  frmFont d(QStringLiteral("Нет такого шрифта"));
  ASSERT_NE(d.List1()->currentItem(), nullptr);
  EXPECT_EQ(d.List1()->currentRow(), 0);
  const QString first = d.List1()->item(0)->text();
  EXPECT_EQ(d.Label1()->text(), first + QStringLiteral("\nОбразец шрифта"));
  EXPECT_EQ(d.Label1()->font().pointSize(), 12);

  // An empty name followed by Cancel still leaves a default family in sVybShrift.
  frmFont empty{QString()};
  empty.CancelButton_Click();
  EXPECT_EQ(Dial().bDialOK, 0);
  EXPECT_EQ(Dial().sVybShrift, QStringLiteral("Times New Roman"));
}

}  // namespace
