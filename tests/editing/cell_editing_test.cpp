// Entering, typing into and leaving grid cells through the real engine,
// offscreen: editor placement, write-through, Esc, rounding on leaving,
// the editors' keys and the modified flag.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "common/scripted_ui.h"
#include "editing/editing_test_support.h"

namespace {

using editing_test::Document;

// Builds a document with the main-window profile and finds the grid Кобъекты of section Квартал,
// held in d.grid; SetUp stops the test unless the grid is there and visible, since editor
// placement needs real geometry.
struct QuarterGrid : ::testing::Test {
  Document d{engine::MainWindowProfile()};
  void SetUp() override {
    ASSERT_NE(d.Grid(QStringLiteral("Квартал"), QStringLiteral("Кобъекты")), nullptr);
    ASSERT_TRUE(d.grid->isVisible());
  }
  QLineEdit* text() const { return d.engine->txtEdit; }
  // Column 3 of this grid is the unit column; GetTableColumn maps it through the element row d.n
  // to the engine's column index, and the cast gives null if that editor is not a combo.
  QComboBox* unitCombo() const {
    return qobject_cast<QComboBox*>(d.engine->GetCellCombo(10, d.engine->GetTableColumn(engine::ElementRow(d.n), 3)));
  }
};

TEST_F(QuarterGrid, EachColumnGetsItsEditorOverTheCell) {
  // Fill gives each tab-separated text as the cells of one row, starting at column 1.
  d.Fill({QStringLiteral("01:02:0304:5\t12.0000\tкв.м\t\t")});
  d.Click(1, 1);
  ASSERT_TRUE(text()->isVisible());
  EXPECT_EQ(text()->parentWidget(), d.grid->viewport());
  EXPECT_TRUE(d.grid->cellRect(1, 1).contains(text()->geometry()));
  EXPECT_EQ(text()->text(), QStringLiteral("01:02:0304:5"));
  EXPECT_EQ(text()->selectedText(), text()->text());  // the first key replaces it
  EXPECT_TRUE(text()->hasFocus());

  d.Click(1, 3);
  QComboBox* unit = unitCombo();
  ASSERT_NE(unit, nullptr);
  EXPECT_FALSE(text()->isVisible());
  EXPECT_TRUE(unit->isVisible());
  EXPECT_EQ(unit->parentWidget(), d.grid->viewport());
  // Only the combo's top-left corner is compared with the cell, not the whole rectangle as for the
  // line editor.
  EXPECT_EQ(unit->geometry().topLeft(), d.grid->cellRect(1, 3).topLeft());
  EXPECT_EQ(unit->currentText(), QStringLiteral("кв.м"));
  // Entering and leaving changes no value and marks nothing.
  EXPECT_FALSE(d.host.noSave);
  EXPECT_EQ(d.Texts(), QStringList{QStringLiteral("01:02:0304:5\t12.0000\tкв.м\t\t")});
}

TEST_F(QuarterGrid, TypedTextReachesTheCellAndLeavingRoundsIt) {
  d.Click(1, 2);
  // The text goes into the cell with each key, unrounded, and noSave marks the document modified.
  QTest::keyClicks(text(), QStringLiteral("1234,5"));
  EXPECT_EQ(d.grid->TextMatrix(1, 2), QStringLiteral("1234,5"));  // at once, as typed
  EXPECT_TRUE(d.host.noSave);
  QTest::keyClick(text(), Qt::Key_Return);
  EXPECT_EQ(d.grid->Col(), 3);
  // Leaving with Return moves to column 3 and reformats the cost: "1234,5" becomes "1234.5000",
  // with a dot and four decimals.
  EXPECT_EQ(d.grid->TextMatrix(1, 2), QStringLiteral("1234.5000"));
  EXPECT_TRUE(unitCombo()->isVisible());
}

// A cost cell counts digits only towards its 20; a number already longer
// stays as it was, and only typing more digits is refused.
TEST_F(QuarterGrid, ACostCellCountsItsDigits) {
  d.Click(1, 2);
  // This long number is taken whole, but the following "2 " is refused and leaves the cell
  // unchanged.
  QTest::keyClicks(text(), QStringLiteral("12 345 678 901 234 567,891"));
  EXPECT_EQ(d.grid->TextMatrix(1, 2), QStringLiteral("12 345 678 901 234 567,891"));
  QTest::keyClicks(text(), QStringLiteral("2 "));
  EXPECT_EQ(d.grid->TextMatrix(1, 2), QStringLiteral("12 345 678 901 234 567,891"));

  d.Fill({QStringLiteral("a\t123456789012345678901.0000")});
  d.Click(1, 2);
  // end(false) puts the caret at the end without a selection, so the key is added instead of
  // replacing the selected text.
  text()->end(false);
  QTest::keyClicks(text(), QStringLiteral("5"));
  EXPECT_EQ(d.grid->TextMatrix(1, 2), QStringLiteral("123456789012345678901.0000"));
  // Deleting still works on a number over the limit: Backspace drops the last 0.
  QTest::keyClick(text(), Qt::Key_Backspace);
  EXPECT_EQ(d.grid->TextMatrix(1, 2), QStringLiteral("123456789012345678901.000"));
}

// Each key typed inside a cell's text goes where the caret is, in a text
// column and in a cost column whose limit counts digits alike.
TEST_F(QuarterGrid, TypingInsideTheTextGoesWhereTheCaretIs) {
  const struct {
    int col;
    const char* typed;
  } cases[] = {{1, "-7/"}, {2, "34"}};
  d.Fill({QStringLiteral("77:01:0101:5\t1234.5000")});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    d.Click(1, c.col);
    const QString entered = text()->text();
    text()->setCursorPosition(4);
    QTest::keyClicks(text(), QString::fromUtf8(c.typed));
    EXPECT_EQ(d.grid->TextMatrix(1, c.col), entered.left(4) + QString::fromUtf8(c.typed) + entered.mid(4));
  }
}

TEST_F(QuarterGrid, EscTakesTheEditBack) {
  d.Fill({QStringLiteral("old")});
  d.Click(1, 1);
  QTest::keyClicks(text(), QStringLiteral("new"));
  EXPECT_EQ(d.grid->TextMatrix(1, 1), QStringLiteral("new"));
  // Esc brings back the value the cell had on entering, in the cell and in the editor both.
  QTest::keyClick(text(), Qt::Key_Escape);
  EXPECT_EQ(d.grid->TextMatrix(1, 1), QStringLiteral("old"));
  EXPECT_EQ(text()->text(), QStringLiteral("old"));
}

TEST_F(QuarterGrid, LeavingCleansTheCellLeft) {
  d.Click(1, 1);
  QTest::keyClicks(text(), QStringLiteral("  a   b  "));
  EXPECT_EQ(d.grid->TextMatrix(1, 1), QStringLiteral("  a   b  "));
  // Leaving trims the text and collapses runs of spaces: "  a   b  " becomes "a b"; until then the
  // cell holds the text as typed.
  d.Click(1, 2);
  EXPECT_EQ(d.grid->TextMatrix(1, 1), QStringLiteral("a b"));
}

TEST_F(QuarterGrid, TextEditorKeys) {
  d.Fill({QStringLiteral("a\tb\t\tc\t"), QStringLiteral("d\te\t\tf\t")});
  const struct {
    const char* what;
    int row, col;
    std::function<void(QLineEdit*)> before;
    Qt::Key key;
    int wantRow, wantCol, wantRows;
  } cases[] = {
      {"Enter: next column", 1, 1, {}, Qt::Key_Return, 1, 2, 2},
      {"Enter in the last column: next row", 1, 5, {}, Qt::Key_Return, 2, 1, 2},
      {"Enter in the last cell: a new row", 2, 5, {}, Qt::Key_Return, 3, 1, 3},
      {"Right inside the text moves the caret", 1, 1, [](QLineEdit* t) { t->setCursorPosition(0); }, Qt::Key_Right, 1, 1, 2},
      {"Right at the end moves", 1, 1, [](QLineEdit* t) { t->end(false); }, Qt::Key_Right, 1, 2, 2},
      {"Left with the text selected stays", 1, 2, {}, Qt::Key_Left, 1, 2, 2},
      {"Left at the start moves", 1, 2, [](QLineEdit* t) { t->setCursorPosition(0); }, Qt::Key_Left, 1, 1, 2},
      {"Left from column 1 goes up", 2, 1, [](QLineEdit* t) { t->setCursorPosition(0); }, Qt::Key_Left, 1, 5, 2},
      {"Up in the first row stays", 1, 1, {}, Qt::Key_Up, 1, 1, 2},
      {"Down in the last row stays", 2, 1, {}, Qt::Key_Down, 2, 1, 2},
      {"Down", 1, 1, {}, Qt::Key_Down, 2, 1, 2},
  };
  for (const auto& c : cases) {
    // Resetting to three rows (the header and two data rows) each time removes the row that "Enter
    // in the last cell" added, so each case starts from the same grid.
    d.grid->setRows(3);
    d.Click(c.row, c.col);
    if (c.before) c.before(text());
    QTest::keyClick(text(), c.key);
    EXPECT_EQ(d.grid->Row(), c.wantRow) << c.what;
    EXPECT_EQ(d.grid->Col(), c.wantCol) << c.what;
    // Rows() - 1 leaves out the header row.
    EXPECT_EQ(d.grid->Rows() - 1, c.wantRows) << c.what;
    if (c.wantRows == 3) {
      // The row added by Enter is numbered after the others.
      EXPECT_EQ(d.Numbers(), (QStringList{"1", "2", "3"}));
    }
  }
}

TEST_F(QuarterGrid, MovingAndSelectingMarkNothing) {
  d.Fill({QStringLiteral("a\t1.0000"), QStringLiteral("b\t2.0000")});
  d.Click(1, 1);
  d.grid->setRow(2);
  d.grid->setCol(3);
  d.grid->setRowSel(1);
  d.grid->setColSel(1);
  // Moving the current cell and the selection directly, then pressing Down on the grid, changes no
  // value, so noSave stays false.
  QTest::keyClick(d.grid, Qt::Key_Down);
  EXPECT_FALSE(d.host.noSave);
}

TEST_F(QuarterGrid, ComboEditorKeysMoveThroughTheGrid) {
  d.Fill({QStringLiteral("a\t1.0000\tкв.м\t2.0000\t"), QStringLiteral("b\t3.0000\t\t4.0000\t")});
  d.Click(1, 3);
  // The combo found once serves every row of column 3: later clicks move it, so unit stays valid
  // after them.
  QComboBox* unit = unitCombo();
  QTest::keyClick(unit, Qt::Key_Return);
  EXPECT_EQ(d.grid->Col(), 4);
  d.Click(1, 3);
  QTest::keyClick(unit, Qt::Key_Down);
  EXPECT_EQ(d.grid->Row(), 2);
  d.Click(2, 3);
  QTest::keyClick(unit, Qt::Key_Up);
  EXPECT_EQ(d.grid->Row(), 1);
  EXPECT_FALSE(d.host.noSave);
}

TEST_F(QuarterGrid, ACancelledSearchKeepsTheCellsValue) {
  d.Fill({QStringLiteral("a\t1.0000\tкв.м\t\t")});
  d.Click(1, 3);
  QComboBox* unit = unitCombo();
  const int search = unit->findText(QStringLiteral("Найти..."));
  ASSERT_GE(search, 0);
  unit->setCurrentIndex(search);  // no classifier dialog here: the search ends cancelled
  // setCurrentIndex alone does not emit activated, which Qt emits only on user choice, so the test
  // emits it to run the search path.
  emit unit->activated(search);
  EXPECT_EQ(d.grid->TextMatrix(1, 3), QStringLiteral("кв.м"));
  EXPECT_EQ(unit->currentText(), QStringLiteral("кв.м"));
  EXPECT_FALSE(d.host.noSave);
}

TEST_F(QuarterGrid, ScrollingNeverLeavesTheEditorOverAnotherCell) {
  std::vector<QString> rows(200, QStringLiteral("x"));
  d.Fill(QStringList(rows.begin(), rows.end()));
  d.Click(1, 1);
  ASSERT_TRUE(text()->isVisible());
  // Scrolling row 1 out of view must hide the editor rather than leave it drawn over whichever
  // cell now sits there.
  d.grid->setTopRow(150);
  QApplication::processEvents();
  EXPECT_FALSE(text()->isVisible());
}

// ---- a table of the test's own: limits, dictionary, address ----

struct SmallGrid : ::testing::Test {
  // A profile of the test's own with section Т and grid Табл; combo(col) returns the engine's CmT
  // editor for that grid column.
  Document d{editing_test::SmallProfile()};
  void SetUp() override { ASSERT_NE(d.Grid(QStringLiteral("Т"), QStringLiteral("Табл")), nullptr); }
  QComboBox* combo(int col) const {
    return d.engine->CmT(d.engine->GetTableColumn(engine::ElementRow(d.n), col));
  }
};

TEST_F(SmallGrid, LimitsRefuseTypingButKeepLongerTexts) {
  d.Fill({QStringLiteral("длинный текст\t\t\t\tкилометр")});
  d.Click(1, 1);
  // A text longer than column 1's limit is shown whole on entering; only adding to it is refused.
  EXPECT_EQ(d.engine->txtEdit->text(), QStringLiteral("длинный текст"));
  d.engine->txtEdit->end(false);
  QTest::keyClicks(d.engine->txtEdit, QStringLiteral("!"));
  EXPECT_EQ(d.grid->TextMatrix(1, 1), QStringLiteral("длинный текст"));
  // A dictionary cell longer than its column shows whole and stays whole.
  d.Click(1, 5);
  EXPECT_EQ(combo(5)->currentText(), QStringLiteral("километр"));
  EXPECT_EQ(d.grid->TextMatrix(1, 5), QStringLiteral("километр"));
  EXPECT_FALSE(d.host.noSave);
  d.Click(1, 1);
  d.engine->txtEdit->clear();
  QTest::keyClicks(d.engine->txtEdit, QStringLiteral("123456789"));
  // Typing into the cleared editor stops at the limit: "123456789" keeps its first five
  // characters.
  EXPECT_EQ(d.grid->TextMatrix(1, 1), QStringLiteral("12345"));
}

// A paste into a cell editor goes in whole, however short its column, and
// also beyond a line box's usual 32 767 characters.
TEST_F(SmallGrid, APasteStaysWhole) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  d.Click(1, 5);  // the dictionary column of at most 5 characters
  clipboard->setText(QStringLiteral("кв. километр (км²)"));
  // PasteIntoCellEditor skips the column limit, so the 18-character text fills a column of at most
  // 5.
  d.editing->PasteIntoCellEditor(combo(5));
  EXPECT_EQ(d.grid->TextMatrix(1, 5), QStringLiteral("кв. километр (км²)"));
  EXPECT_EQ(d.host.status, QStringLiteral("Вставка успешно выполнена."));

  d.Click(1, 1);
  // "Ж, " repeated 14000 times gives 42000 characters, beyond a line box's usual 32 767.
  const QString huge = QStringLiteral("Ж, ").repeated(14000);
  clipboard->setText(huge);
  d.editing->PasteIntoCellEditor(d.engine->txtEdit);
  EXPECT_EQ(d.grid->TextMatrix(1, 1).size(), huge.size());
  // Comparing with == avoids printing two strings of 42000 characters if the check fails.
  EXPECT_TRUE(d.grid->TextMatrix(1, 1) == huge);
  EXPECT_EQ(d.host.status, QStringLiteral("Вставка успешно выполнена."));
}

// A dictionary cell longer than a line box's usual 32 767 characters: an
// edit at its end takes only what the user deleted.
TEST_F(SmallGrid, ALongDictionaryCellIsEditedWhole) {
  // 4 + 39990 + 6 = 40000 characters; after one Backspace the cell must hold 39999, the text less
  // its last character.
  const QString text = QStringLiteral("Док ") + QString(39990, u'д') + QStringLiteral(" КОНЕЦ");
  d.grid->setTextMatrix(1, 5, text);
  d.Click(1, 5);
  QLineEdit* edit = combo(5)->lineEdit();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text().size(), text.size());
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClick(edit, Qt::Key_Backspace);
  d.Click(1, 1);
  EXPECT_EQ(d.grid->TextMatrix(1, 5).size(), text.size() - 1);
  EXPECT_TRUE(d.grid->TextMatrix(1, 5) == text.chopped(1));
}

TEST_F(SmallGrid, ChoosingAnItemWritesIt) {
  d.Click(1, 5);
  QComboBox* unit = combo(5);
  unit->setCurrentIndex(unit->findText(QStringLiteral("метр")));
  emit unit->activated(unit->currentIndex());
  EXPECT_EQ(d.grid->TextMatrix(1, 5), QStringLiteral("метр"));
  // Unlike entering a cell, choosing an item sets noSave.
  EXPECT_TRUE(d.host.noSave);
}

TEST_F(SmallGrid, AddressCellsGoTogether) {
  // Column 2 holds the readable address, column 3 the coded one, column 4 a number.
  d.Fill({QStringLiteral("a\tг. Тверь\t69'код\t1.50\t")});
  int shown = 0;
  bool confirm = false;
  // The dialog receives the coded cell as sAdresIn and the readable one as sAdresTxt, writes new
  // values into both, and its return value decides whether they are kept.
  d.host.addressDialog = [&](editing::AddressExchange& x) {
    ++shown;
    EXPECT_EQ(x.sAdresIn, QStringLiteral("69'код"));
    EXPECT_EQ(x.sAdresTxt, QStringLiteral("г. Тверь"));
    x.sAdresKod = QStringLiteral("77'новый");
    x.sAdresTxt = QStringLiteral("г. Москва");
    return confirm;
  };
  // Entering the hidden coded column lands on the readable one.
  d.Click(1, 3);
  EXPECT_EQ(d.grid->Col(), 2);
  QComboBox* address = combo(2);
  ASSERT_TRUE(address->isVisible());
  // Typing "1" opens the dialog; cancelled, nothing changes.
  address->lineEdit()->selectAll();
  QTest::keyClicks(address, QStringLiteral("1"));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(d.Texts(), QStringList{QStringLiteral("a\tг. Тверь\t69'код\t1.50\t")});
  EXPECT_FALSE(d.host.noSave);
  // Confirmed: both cells at once.
  confirm = true;
  d.Click(1, 2);
  address->setCurrentIndex(address->findText(QStringLiteral("Ввести адрес…")));
  emit address->activated(address->currentIndex());
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(d.Texts(), QStringList{QStringLiteral("a\tг. Москва\t77'новый\t1.50\t")});
  EXPECT_TRUE(d.host.noSave);
  // Delete empties both.
  d.Click(1, 2);
  d.editing->bDelKey = true;
  address->lineEdit()->selectAll();
  QTest::keyClick(address, Qt::Key_Delete);
  // Delete empties the readable and the coded cell together, leaving columns 1 and 4.
  EXPECT_EQ(d.Texts(), QStringList{QStringLiteral("a\t\t\t1.50\t")});
}

}  // namespace
