// The list cells of both windows change only when the user chooses: an item
// clicked in the list or picked with the keys is what the cell and the saved
// document keep (the factor lists too, which follow the factor tabs); the
// wheel, Alt+Down and Alt+Up never change a value or another row; typing
// over a filled list cell replaces its text and completes as in an empty one.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "common/scripted_ui.h"
#include "common/typing.h"
#include "editing/grid_editing.h"
#include "mainwindow/form1.h"
#include "platform/ansi_text.h"
#include "platform/grid/flex_grid.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_commands.h"
#include "recordeditor/record_test_support.h"
#include "shown_grids.h"
#include "window_files.h"

namespace {

using engine::ElementIndex;

// ------------------------------------------------------------ the user's hand

using shown_grids::Wheel;

// The cell clicked with the mouse; the editor shown over it.
QComboBox* ClickCell(platform::FlexGrid* grid, int r, int c) {
  // Clicks through the shared helper; the editor shown over the cell takes the focus, so it is
  // read back from the focused widget, or null when that widget is not a combo box.
  shown_grids::ClickCell(grid, r, c);
  return qobject_cast<QComboBox*>(QApplication::focusWidget());
}

// The list's item clicked: the list opened by a click on the editor's arrow.
void ClickItem(QComboBox* combo, const QString& item) {
  // A click 4 pixels in from the right edge at half height lands on the arrow, which opens the
  // list.
  QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 4, combo->height() / 2));
  QAbstractItemView* list = combo->view();
  ASSERT_TRUE(list->isVisible()) << "the list opened";
  // An exact, case-sensitive search, so an item that merely starts the same way cannot match.
  const int i = combo->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
  ASSERT_GE(i, 0) << item.toStdString();
  // The item's rectangle in the list view, in the combo box's model column.
  const QRect at = list->visualRect(list->model()->index(i, combo->modelColumn()));
  // The pointer moves onto the item before the click, as a user's hand does.
  QTest::mouseMove(list->viewport(), at.center());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
  EXPECT_FALSE(list->isVisible()) << "the click closed the list";
}

// Keys pressed where the user's keyboard sends them: into an open list, else
// the control in focus.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // An open popup such as the list receives the keys, through its focus child when it has one;
  // otherwise the focused control does.
  QWidget* popup = QApplication::activePopupWidget();
  QWidget* to = popup ? (popup->focusWidget() ? popup->focusWidget() : popup) : QApplication::focusWidget();
  ASSERT_NE(to, nullptr);
  QTest::keyClick(to, key, modifiers);
}

// The list's item picked with the keys: F4 opens it, Home, Down to the item, Enter.
void PickItemByKeys(QComboBox* combo, const QString& item) {
  // The item's index is also the number of Down presses after Home; for example, item 3 takes
  // three presses.
  const int i = combo->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
  ASSERT_GE(i, 0) << item.toStdString();
  Press(Qt::Key_F4);
  ASSERT_TRUE(combo->view()->isVisible()) << "F4 opened the list";
  // Home puts the list on its first item, so the number of Down presses does not depend on the
  // cell's current value.
  Press(Qt::Key_Home);
  for (int k = 0; k < i; ++k) Press(Qt::Key_Down);
  Press(Qt::Key_Return);
  EXPECT_FALSE(combo->view()->isVisible());
}

// ------------------------------------------------------- the main window

using shown_grids::OpenedDocument;

// Three factors, F2 and F10 qualitative, and the factor tables of Статистическая.
struct FactorDocument : OpenedDocument {
  // Row 2 of СООбъектФактор holds F2 without its name, and row 3 has only an empty quantitative
  // cell, so its factor cell starts empty; the document opens on the Статистическая page.
  FactorDocument()
      : OpenedDocument(QStringLiteral(
                           "\"Раздел\",\"Факторы\",\"3\",\"1\",\"1\",\"1\",\"1\",\"1\",\"1\"\r\n"
                           "\"Раздел\",\"Статистическая\",\"1\",\"1\",\"1\"\r\n"
                           "\"Факторы\",\"1\",\"ФИдентификатор\",\"F1\"\r\n"
                           "\"Факторы\",\"1\",\"ФНазвание\",\"Удаленность от центра\"\r\n"
                           "\"Факторы\",\"1\",\"ФТип\",\"Количественный\"\r\n"
                           "\"Факторы\",\"2\",\"ФИдентификатор\",\"F2\"\r\n"
                           "\"Факторы\",\"2\",\"ФНазвание\",\"Класс дома\"\r\n"
                           "\"Факторы\",\"2\",\"ФТип\",\"Качественный\"\r\n"
                           "\"Факторы\",\"2\",\"ФКачественный\",\"1\",\"ФКачественныйИД\",\"1\"\r\n"
                           "\"Факторы\",\"2\",\"ФКачественный\",\"1\",\"ФКачественныйЗначение\",\"Эконом\"\r\n"
                           "\"Факторы\",\"3\",\"ФИдентификатор\",\"F10\"\r\n"
                           "\"Факторы\",\"3\",\"ФНазвание\",\"Состояние\"\r\n"
                           "\"Факторы\",\"3\",\"ФТип\",\"Качественный\"\r\n"
                           "\"Факторы\",\"3\",\"ФКачественный\",\"1\",\"ФКачественныйИД\",\"1\"\r\n"
                           "\"Факторы\",\"3\",\"ФКачественный\",\"1\",\"ФКачественныйЗначение\",\"Плохое\"\r\n"
                           "\"Факторы\",\"3\",\"ФКачественный\",\"2\",\"ФКачественныйИД\",\"2\"\r\n"
                           "\"Факторы\",\"3\",\"ФКачественный\",\"2\",\"ФКачественныйЗначение\",\"Хорошее\"\r\n"
                           "\"Статистическая\",\"1\",\"СООбъекты\",\"1\",\"СОТип\",\"Здание\"\r\n"
                           "\"Статистическая\",\"1\",\"СООбъектФактор\",\"1\",\"СООФФактор\",\"F10 (Состояние)\"\r\n"
                           "\"Статистическая\",\"1\",\"СООбъектФактор\",\"1\",\"СООФКачественный\",\"1 (Плохое)\"\r\n"
                           "\"Статистическая\",\"1\",\"СООбъектФактор\",\"2\",\"СООФФактор\",\"F2\"\r\n"
                           "\"Статистическая\",\"1\",\"СООбъектФактор\",\"3\",\"СООФКоличественный\",\"\"\r\n"
                           "\"Статистическая\",\"1\",\"СОАналогФактор\",\"1\",\"СОАФФактор\",\"F10\"\r\n"),
                       QStringLiteral("Статистическая")) {}
  // The grid of table key, brought into view on the page.
  platform::FlexGrid* Grid(const QString& key) { return GridInView(QStringLiteral("Статистическая"), key); }
};

// Builds the saved line of one cell in record 1 of Статистическая; for example, table СООбъекты,
// row 1, column СОТип and text Здание give "Статистическая","1","СООбъекты","1","СОТип","Здание".
QString CellLine(const char* table, int r, const char* column, const QString& text) {
  return QStringLiteral("\"Статистическая\",\"1\",\"%1\",\"%2\",\"%3\",\"%4\"")
      .arg(QString::fromUtf8(table))
      .arg(r)
      .arg(QString::fromUtf8(column), text);
}

TEST(ListCells, AChoiceFromAListIsWhatTheCellAndTheFileKeep) {
  enum class By { Click, Keys };
  struct Case {
    const char* name;
    const char* table;
    const char* column;
    int row;
    const char* before;
    const char* chosen;
    By by;
  };
  // Each case gives the table, column and row, the value the document gives the cell, and the item
  // chosen; the cases cover a bare F2 replaced by a named factor, a qualitative value, an empty
  // new row and an ordinary dictionary column.
  const Case cases[] = {
      {"a factor over another", "СООбъектФактор", "СООФФактор", 2, "F2", "F10 (Состояние)", By::Click},
      {"a factor by the keys", "СООбъектФактор", "СООФФактор", 2, "F2", "F10 (Состояние)", By::Keys},
      {"a qualitative value", "СООбъектФактор", "СООФКачественный", 1, "1 (Плохое)", "2 (Хорошее)", By::Click},
      {"a qualitative value by the keys", "СООбъектФактор", "СООФКачественный", 1, "1 (Плохое)", "2 (Хорошее)",
       By::Keys},
      {"an analogue's factor", "СОАналогФактор", "СОАФФактор", 1, "F10", "F1 (Удаленность от центра)", By::Click},
      {"a factor in a new row", "СООбъектФактор", "СООФФактор", 3, "", "F2 (Класс дома)", By::Click},
      {"an ordinary dictionary column", "СООбъекты", "СОТип", 1, "Здание", "Земельный участок", By::Click},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FactorDocument d;
    platform::FlexGrid* grid = d.Grid(QString::fromUtf8(c.table));
    ASSERT_NE(grid, nullptr);
    const int col = d.e.НомерГрафы(QString::fromUtf8(c.table), QString::fromUtf8(c.column));
    // Precondition: the document was loaded into the grid as written.
    ASSERT_EQ(grid->TextMatrix(c.row, col), QString::fromUtf8(c.before));
    QComboBox* combo = ClickCell(grid, c.row, col);
    ASSERT_NE(combo, nullptr);
    const QString chosen = QString::fromUtf8(c.chosen);
    if (c.by == By::Click) ClickItem(combo, chosen);
    else PickItemByKeys(combo, chosen);
    // While the editor is still open, both the editor and the grid cell hold the choice.
    EXPECT_EQ(combo->currentText(), chosen);
    EXPECT_EQ(grid->TextMatrix(c.row, col), chosen);
    // Clicks the same column in another row, row 2 for row 1 and row 1 otherwise, so the editor
    // leaves the cell; the chosen value must stay.
    ClickCell(grid, c.row == 1 ? 2 : 1, col);  // the cell left
    EXPECT_EQ(grid->TextMatrix(c.row, col), chosen);
    // The saved document must carry the chosen text in that cell's line.
    const QString saved = d.Saved();
    EXPECT_TRUE(saved.contains(CellLine(c.table, c.row, c.column, chosen))) << saved.toStdString();
  }
}

// A list cell of either window: the editor's grid and its list.
struct ListCell {
  // The grid that holds the list cell; the tests assert that it was found.
  platform::FlexGrid* grid = nullptr;
  // Column of the list cell; 1 unless the fixture looks up another one.
  int col = 1;
  std::function<QWidget*()> elsewhere;  // a field of the same window, outside the grid
};

// The main window's units of Район, rows "Тысяча квадратных метров" and "Квадратный дециметр".
struct UnitsWindow : OpenedDocument {
  ListCell cell;

  UnitsWindow()
      : OpenedDocument(
            QStringLiteral("\"Раздел\",\"Район\",\"1\",\"1\",\"1\"\r\n"
                           "\"Район\",\"1\",\"Робъекты\",\"1\",\"РОЕдиница\",\"Тысяча квадратных метров\"\r\n"
                           "\"Район\",\"1\",\"Робъекты\",\"2\",\"РОЕдиница\",\"Квадратный дециметр\"\r\n"),
            QStringLiteral("Район")) {
    // The grid and its column are found by the table and column names in the engine.
    cell.grid = shown_grids::GridOf(e, QStringLiteral("Робъекты"));
    cell.col = e.НомерГрафы(QStringLiteral("Робъекты"), QStringLiteral("РОЕдиница"));
    // The lambda captures this, so the fixture must stay where it is for as long as the lambda is
    // called.
    cell.elsewhere = [this] {
      // The value control of the Рокруг row, a field outside the grid.
      return e.Элемент(ElementIndex(1, e.НомерЗакладки(QStringLiteral("Рокруг"))), engine::kRoleValue);
    };
  }
};

// Saved line of one row of Робъекты; for example, row 2 ends with "2","РОЕдиница","Квадратный
// дециметр".
QString UnitLine(int r, const QString& text) {
  return QStringLiteral("\"Район\",\"1\",\"Робъекты\",\"%1\",\"РОЕдиница\",\"%2\"").arg(r).arg(text);
}

// The record editor's organisations, their kinds listed as a list file lists them.
struct OrganisationsEditor {
  // Declared first, so it exists before the editor below is constructed; members are built in
  // declaration order.
  testing_ui::ScriptedUi ui;
  recordeditor::frmMDMulti w{record_test::Parameters(QStringLiteral("Clients"), QStringLiteral("Заказчики"))};
  // A reference into w, valid because w is declared above it and so is constructed first.
  engine::FormEngine& e = w.Engine();
  ListCell cell;

  OrganisationsEditor() {
    cell.grid = shown_grids::RecordEditorGrid(w, QStringLiteral("Clients/Organization"));
    cell.col = 1;
    // The column's list is filled only when the engine gives one; the three items stand where a
    // list file would supply them.
    if (QComboBox* list = e.CmT(e.GetTableColumn(e.НомерЗакладки(QStringLiteral("Clients/Organization")), 1)))
      list->addItems({QStringLiteral("Банк"), QStringLiteral("Орган власти"), QStringLiteral("Юридическое лицо")});
    // Rows 1 and 2 are filled with Орган власти and Банк; row 0 is not touched.
    cell.grid->setRows(3);
    cell.grid->setTextMatrix(1, 1, QStringLiteral("Орган власти"));
    cell.grid->setTextMatrix(2, 1, QStringLiteral("Банк"));
    cell.elsewhere = [this] {
      return e.Элемент(ElementIndex(1, e.НомерЗакладки(QStringLiteral("Clients/Person"))), engine::kRoleValue);
    };
  }
};

// Row 1 must start with value; the wheel is turned over the open editor and again after the focus
// has left it, and no turn may change the cell.
void WheelLeavesTheValue(const ListCell& cell, const QString& value) {
  QComboBox* combo = ClickCell(cell.grid, 1, cell.col);
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->currentText(), value);
  // Turns of −2 and then 1 over the editor; neither may step the combo box to a neighbouring item.
  Wheel(combo, -2);
  EXPECT_EQ(cell.grid->TextMatrix(1, cell.col), value) << "over the open editor";
  EXPECT_EQ(combo->currentText(), value);
  Wheel(combo, 1);
  EXPECT_EQ(cell.grid->TextMatrix(1, cell.col), value);

  // A click on a field outside the grid: the editor goes, the wheel there changes nothing.
  QComboBox* again = ClickCell(cell.grid, 1, cell.col);
  // A second click on the same cell shows the same editor again.
  ASSERT_EQ(again, combo);
  QWidget* field = cell.elsewhere();
  ASSERT_NE(field, nullptr);
  // A click at (5, 5) in the outside field takes the focus away from the editor.
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(combo->isVisible()) << "the editor the focus left is gone";
  EXPECT_FALSE(combo->hasFocus());
  // Turns over the hidden editor and over the grid's viewport must not reach the cell either.
  Wheel(combo, -1);
  Wheel(cell.grid->viewport(), -1);
  EXPECT_EQ(cell.grid->TextMatrix(1, cell.col), value);
}

TEST(ListCells, TheWheelNeverChangesAListCell) {
  {
    SCOPED_TRACE("main window");
    UnitsWindow d;
    ASSERT_NE(d.cell.grid, nullptr);
    WheelLeavesTheValue(d.cell, QStringLiteral("Тысяча квадратных метров"));
    // The saved document keeps the untouched value in row 1.
    EXPECT_TRUE(d.Saved().contains(UnitLine(1, QStringLiteral("Тысяча квадратных метров"))));
  }
  {
    SCOPED_TRACE("record editor");
    OrganisationsEditor d;
    ASSERT_NE(d.cell.grid, nullptr);
    WheelLeavesTheValue(d.cell, QStringLiteral("Орган власти"));
  }
}

// Over a list cell the wheel does what it does over the grid's other cells:
// a long grid scrolls, and where the grid cannot, the page turns.
TEST(ListCells, TheWheelOverAListCellScrollsItsGridOrThePage) {
  {
    SCOPED_TRACE("a long grid");
    UnitsWindow d;
    // Sixty rows make the grid longer than its view, so the grid itself can scroll.
    d.cell.grid->setRows(60);
    // Lets the grid lay out its new rows before the click.
    QApplication::processEvents();
    QComboBox* combo = ClickCell(d.cell.grid, 1, d.cell.col);
    ASSERT_NE(combo, nullptr);
    const int page = d.e.VS1->value();
    // A turn of −1 scrolls the grid past its first row while the page scroll bar stays where it
    // was.
    Wheel(combo, -1);
    EXPECT_GT(d.cell.grid->TopRow(), 1);
    EXPECT_EQ(d.e.VS1->value(), page);
    EXPECT_EQ(d.cell.grid->TextMatrix(1, d.cell.col), QStringLiteral("Тысяча квадратных метров"));
  }
  {
    SCOPED_TRACE("a grid of one row on a long page");
    FactorDocument d;
    platform::FlexGrid* grid = d.Grid(QStringLiteral("СООбъекты"));
    ASSERT_NE(grid, nullptr);
    const int col = d.e.НомерГрафы(QStringLiteral("СООбъекты"), QStringLiteral("СОТип"));
    QComboBox* combo = ClickCell(grid, 1, col);
    ASSERT_NE(combo, nullptr);
    const int page = d.e.VS1->value();
    // The page is already scrolled down, so a turn of 1 has room to move it back up.
    ASSERT_GT(page, 0);
    Wheel(combo, 1);
    EXPECT_LT(d.e.VS1->value(), page);
    // Turning the page leaves the cell's value as it was.
    EXPECT_EQ(grid->TextMatrix(1, col), QStringLiteral("Здание"));
  }
}

TEST(ListCells, AltDownAndAltUpOpenTheCellsOwnList) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Qt::Key step;  // in the open list
  };
  const Case cases[] = {
      {"Alt+Down", Qt::Key_Down, Qt::AltModifier, Qt::Key_Down},
      {"Alt+Up", Qt::Key_Up, Qt::AltModifier, Qt::Key_Up},
      {"F4", Qt::Key_F4, Qt::NoModifier, Qt::Key_Down},
  };
  const QString first = QStringLiteral("Тысяча квадратных метров");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitsWindow d;
    QComboBox* combo = ClickCell(d.cell.grid, 1, d.cell.col);
    ASSERT_NE(combo, nullptr);
    const int at = combo->findText(first);
    // The item two steps from the current value in the step's direction; with the value at index
    // k, two Down presses give k + 2 and two Up presses give k − 2.
    const QString expected = combo->itemText(c.step == Qt::Key_Down ? at + 2 : at - 2);
    Press(c.key, c.modifiers);
    ASSERT_TRUE(combo->view()->isVisible()) << "the list opened";
    // Opening the list must not move the grid to another row.
    EXPECT_EQ(d.cell.grid->Row(), 1);
    Press(c.step);
    Press(c.step);
    Press(Qt::Key_Return);
    EXPECT_EQ(d.cell.grid->Row(), 1);
    EXPECT_EQ(d.cell.grid->TextMatrix(1, d.cell.col), expected);
    // The neighbouring row keeps its own value, both on screen and in the saved lines below.
    EXPECT_EQ(d.cell.grid->TextMatrix(2, d.cell.col), QStringLiteral("Квадратный дециметр"));
    const QString saved = d.Saved();
    EXPECT_TRUE(saved.contains(UnitLine(1, expected)));
    EXPECT_TRUE(saved.contains(UnitLine(2, QStringLiteral("Квадратный дециметр"))));
  }
}

TEST(ListCells, TypingOverAFilledListCellReplacesItsText) {
  struct Case {
    const char* before;
    const char* typed;
    const char* after;
  };
  // Typed text completes to the first item it starts, whatever the cell held before; a text that
  // no item starts with is kept as typed.
  const Case cases[] = {
      {"Метр", "Кило", "Километр"},
      {"Дециметр", "Гек", "Гектар"},
      {"", "Кило", "Километр"},
      {"Метр", "Ки", "Километр"},
      {"Метр", "Нечто", "Нечто"},  // no item starts so: the text as typed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before + std::string(" + ") + c.typed);
    UnitsWindow d;
    // The starting text is put straight into the grid before the editor is shown.
    d.cell.grid->setTextMatrix(1, d.cell.col, QString::fromUtf8(c.before));
    QComboBox* combo = ClickCell(d.cell.grid, 1, d.cell.col);
    ASSERT_NE(combo, nullptr);
    testing_keys::Type(QString::fromUtf8(c.typed));
    // Return commits the completed text to the cell.
    Press(Qt::Key_Return);
    EXPECT_EQ(d.cell.grid->TextMatrix(1, d.cell.col), QString::fromUtf8(c.after));
    EXPECT_TRUE(d.Saved().contains(UnitLine(1, QString::fromUtf8(c.after))));
  }
  {
    SCOPED_TRACE("record editor");
    OrganisationsEditor d;
    QComboBox* combo = ClickCell(d.cell.grid, 1, 1);
    ASSERT_NE(combo, nullptr);
    // In the record editor, Юр completes to Юридическое лицо, the one item that starts with it.
    testing_keys::Type(QStringLiteral("Юр"));
    Press(Qt::Key_Return);
    EXPECT_EQ(d.cell.grid->TextMatrix(1, 1), QStringLiteral("Юридическое лицо"));
  }
}

}  // namespace
