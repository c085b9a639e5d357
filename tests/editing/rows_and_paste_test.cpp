// Row insertion and deletion, cell shifting, block emptying, copying and
// pasting blocks, asserting texts, row numbers, colours and the modified flag.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "common/context_menu.h"
#include "editing/editing_test_support.h"
#include "engine/address_twin.h"
#include "platform/key_codes.h"

namespace {

using editing_test::Document;
using platform::MsgAnswer;

struct Rows : ::testing::Test {
  Document d{editing_test::SmallProfile()};
  void SetUp() override {
    ASSERT_NE(d.Grid(QStringLiteral("Т"), QStringLiteral("Табл")), nullptr);
    // text, readable address, coded address, number, unit
    d.Fill({QStringLiteral("a\tА1\tК1\t1.00\tметр"), QStringLiteral("b\tА2\tК2\t2.00\t"),
            QStringLiteral("c\tА3\tК3\t3.00\t"), QStringLiteral("d\tА4\tК4\t4.00\t")});
    d.grid->setCellBackColor(2, 1, Qt::red);
  }
  QColor colour(int r, int c) const { return d.grid->CellBackColor(r, c); }
};

TEST_F(Rows, InsertingRowsAtTheSelection) {
  d.Select(2, 1, 3, 5);  // two whole rows
  d.ui.expectMessage(QStringLiteral("Вставить строки - нажмите \"Ok\""), MsgAnswer::Ok);
  d.editing->ВставитьСтроку(false, nullptr);
  EXPECT_EQ(d.Texts(), (QStringList{"a\tА1\tК1\t1.00\tметр", "\t\t\t\t", "\t\t\t\t", "b\tА2\tК2\t2.00\t",
                                    "c\tА3\tК3\t3.00\t", "d\tА4\tК4\t4.00\t"}));
  EXPECT_EQ(d.Numbers(), (QStringList{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(colour(4, 1), QColor(Qt::red));  // the colour went with its row
  EXPECT_FALSE(colour(2, 1).isValid());
  EXPECT_EQ(d.grid->Row(), 2);
  EXPECT_EQ(d.grid->RowSel(), 3);
  EXPECT_TRUE(d.host.noSave);
}

TEST_F(Rows, InsertingCellsPushesTheColumnsDownWithTheirTwins) {
  d.Select(2, 1, 2, 2);  // the text and the readable address of row 2
  d.ui.expectMessage(QStringLiteral("вставить ячейки (блок)"), MsgAnswer::No);
  d.editing->ВставитьСтроку(false, nullptr);
  EXPECT_EQ(d.Texts(), (QStringList{"a\tА1\tК1\t1.00\tметр", "\t\t\t2.00\t", "b\tА2\tК2\t3.00\t",
                                    "c\tА3\tК3\t4.00\t", "d\tА4\tК4\t\t"}));
  EXPECT_EQ(colour(3, 1), QColor(Qt::red));
  EXPECT_EQ(d.Numbers(), (QStringList{"1", "2", "3", "4", "5"}));
}

TEST_F(Rows, CancelChangesNothing) {
  d.Select(2, 1, 2, 1);
  d.ui.expectMessage(QStringLiteral("Вставить одну строку"), MsgAnswer::Cancel);
  d.editing->ВставитьСтроку(false, nullptr);
  d.ui.expectMessage(QStringLiteral("Удалить одну строку"), MsgAnswer::Cancel);
  EXPECT_FALSE(d.editing->УдалитьСтроку(false));
  EXPECT_EQ(d.Texts().size(), 4);
  EXPECT_FALSE(d.host.noSave);
}

TEST_F(Rows, DeletingRowsAndPullingCellsUp) {
  d.Select(1, 1, 2, 5);
  d.ui.expectMessage(QStringLiteral("Удалить строки - нажмите \"Ok\""), MsgAnswer::Ok);
  EXPECT_TRUE(d.editing->УдалитьСтроку(false));
  EXPECT_EQ(d.Texts(), (QStringList{"c\tА3\tК3\t3.00\t", "d\tА4\tК4\t4.00\t"}));
  EXPECT_EQ(d.Numbers(), (QStringList{"1", "2"}));
  EXPECT_TRUE(d.host.noSave);

  d.Select(1, 2, 1, 2);  // one readable address: its coded twin goes along
  d.ui.expectMessage(QStringLiteral("Удалить одну строку"), MsgAnswer::No);
  EXPECT_TRUE(d.editing->УдалитьСтроку(false));
  EXPECT_EQ(d.Texts(), (QStringList{"c\tА4\tК4\t3.00\t", "d\t\t\t4.00\t"}));
}

TEST_F(Rows, DeletingEveryRowLeavesOneEmptyRow) {
  d.Select(1, 1, 4, 5);
  d.ui.expectMessage(QStringLiteral("Удалить строки"), MsgAnswer::Ok);
  EXPECT_TRUE(d.editing->УдалитьСтроку(false));
  EXPECT_EQ(d.Texts(), QStringList{"\t\t\t\t"});
  EXPECT_EQ(d.Numbers(), QStringList{"1"});
}

TEST_F(Rows, DeleteKeyEmptiesABlockOfDataAndDeletesABlankOne) {
  EXPECT_FALSE(d.editing->УдалитьСтроку(true));  // one cell: left to the control
  d.Select(2, 1, 3, 2);
  d.ui.expectMessage(QStringLiteral("Очистить выделенные ячейки?"), MsgAnswer::Yes);
  EXPECT_TRUE(d.editing->УдалитьСтроку(true));
  // The addresses emptied take their coded twins along.
  EXPECT_EQ(d.Texts(), (QStringList{"a\tА1\tК1\t1.00\tметр", "\t\t\t2.00\t", "\t\t\t3.00\t",
                                    "d\tА4\tК4\t4.00\t"}));
  EXPECT_FALSE(colour(2, 1).isValid());
  EXPECT_TRUE(d.host.noSave);  // emptying is a change
  // Now blank ("нет" and "черный" count as blank): offered for deletion.
  d.grid->setTextMatrix(2, 1, QStringLiteral(" Нет черный "));
  d.Select(2, 1, 3, 2);
  d.ui.expectMessage(QStringLiteral("Удалить строки - нажмите \"Да\""), MsgAnswer::Yes);
  EXPECT_TRUE(d.editing->УдалитьСтроку(true));
  EXPECT_EQ(d.Texts(), (QStringList{"a\tА1\tК1\t1.00\tметр", "d\tА4\tК4\t4.00\t"}));
}

TEST_F(Rows, EnterInTheLastCellAppendsANumberedRow) {
  d.Click(4, 5);
  int key = platform::vbkey::Return;
  d.editing->CmTKeyDown(d.engine->GetTableColumn(engine::ElementRow(d.n), 5), key, 0);
  EXPECT_EQ(d.Numbers(), (QStringList{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(d.grid->Row(), 5);
  EXPECT_EQ(d.grid->Col(), 1);
  EXPECT_TRUE(d.engine->txtEdit->isVisible());
}

// ---- clipboard ----

struct Paste : Rows {
  void paste(const QString& text) { d.editing->PasteIntoGrid(d.grid, d.grid, text); }
};

// The coded address a readable text keeps when it was not chosen in the
// address window.
QString AsText(const char* readable) { return engine::AddressWithoutCodes(QString::fromUtf8(readable)); }

const QString kOneAsText =
    QStringLiteral("Вставка успешно выполнена. Адресов принято как текст без кодов: 1 - откройте их в окне адреса.");

TEST_F(Paste, BlocksOfEveryLineEnding) {
  // The addresses pasted keep their texts without codes.
  const QString xy = "x\ty\t" + AsText("y") + "\t1.00\tметр", zw = "z\tw\t" + AsText("w") + "\t2.00\t";
  const struct {
    const char* what;
    QString text;
    QStringList want;
  } cases[] = {
      {"CR LF", QStringLiteral("x\ty\r\nz\tw"), {xy, zw}},
      {"LF", QStringLiteral("x\ty\nz\tw"), {xy, zw}},
      {"a trailing break adds no row and blanks nothing", QStringLiteral("x\ty\r\nz\tw\r\n"), {xy, zw}},
      // A line break inside a quoted cell is one blank, as the save keeps it.
      {"quoted cells", QStringLiteral("\"x\ty\"\t\"l1\nl2\r\nl3\""),
       {"x\ty\tl1 l2 l3\t" + AsText("l1 l2 l3") + "\t1.00\tметр", "b\tА2\tК2\t2.00\t"}},
  };
  for (const auto& c : cases) {
    SetUp();
    d.Select(1, 1, 1, 1);
    d.ui.expectMessage(QStringLiteral("Выделенная Вами область меньше вставляемой"), MsgAnswer::Yes);
    paste(c.text);
    QStringList texts = d.Texts();
    EXPECT_EQ(texts.mid(0, 2), c.want) << c.what;
    EXPECT_EQ(texts.mid(2), (QStringList{"c\tА3\tК3\t3.00\t", "d\tА4\tК4\t4.00\t"})) << c.what;
    EXPECT_TRUE(d.host.status.startsWith(QStringLiteral("Вставка успешно выполнена."))) << c.what;
    EXPECT_TRUE(d.host.noSave) << c.what;
  }
}

// A block that writes an address text and not its coded twin leaves the
// twin describing that text, without codes; a block that carries the twin
// (copied in the program) keeps it.
TEST_F(Paste, ABlockOverAnAddressNeverLeavesTheOldCodes) {
  const struct {
    const char* what;
    QString text;
    QString row;
    QString status;
  } cases[] = {
      {"from outside", QStringLiteral("Для ИЖС\tМосква г, Тверская ул, 1\r\n"),
       "Для ИЖС\tМосква г, Тверская ул, 1\t" + AsText("Москва г, Тверская ул, 1") + "\t1.00\tметр", kOneAsText},
      {"copied in the program with the coded twin", QStringLiteral("x\tА9\tК9"),
       QStringLiteral("x\tА9\tК9\t1.00\tметр"), QStringLiteral("Вставка успешно выполнена.")},
      {"the same address text", QStringLiteral("x\tА1"), QStringLiteral("x\tА1\tК1\t1.00\tметр"),
       QStringLiteral("Вставка успешно выполнена.")},
      {"an empty address", QStringLiteral("x\t\r\n"), QStringLiteral("x\t\t\t1.00\tметр"),
       QStringLiteral("Вставка успешно выполнена.")},
  };
  for (const auto& c : cases) {
    SetUp();
    d.Select(1, 1, 1, 1);
    d.ui.expectMessage(QStringLiteral("Выделенная Вами область меньше вставляемой"), MsgAnswer::Yes);
    paste(c.text);
    EXPECT_EQ(d.Texts().front(), c.row) << c.what;
    EXPECT_EQ(d.Texts().at(1), QStringLiteral("b\tА2\tК2\t2.00\t")) << c.what;
    EXPECT_EQ(d.host.status, c.status) << c.what;
  }
}

TEST_F(Paste, OneValueOverAnAddressNeverLeavesTheOldCodes) {
  const QString moscow = QStringLiteral("Москва г, Тверская ул, 1");
  // The grid in focus.
  d.Select(1, 2, 1, 2);
  paste(moscow);
  EXPECT_EQ(d.Texts().front(), "a\t" + moscow + "\t" + AsText("Москва г, Тверская ул, 1") + "\t1.00\tметр");
  EXPECT_EQ(d.host.status, kOneAsText);
  // A selection over the address and its hidden twin: the twin gets no raw text.
  d.Select(2, 2, 2, 3);
  d.ui.expectMessage(QStringLiteral("Вставить текст во все выделенные ячейки?"), MsgAnswer::Yes);
  paste(moscow);
  EXPECT_EQ(d.Texts().at(1), "b\t" + moscow + "\t" + AsText("Москва г, Тверская ул, 1") + "\t2.00\t");
  // The address editor open over the cell: the value is the cell's, not
  // a text the editor would drop when the cell is left.
  d.Click(3, 2);
  QComboBox* editor = d.engine->CmT(d.engine->GetTableColumn(engine::ElementRow(d.n), 2));
  ASSERT_TRUE(editor && editor->isVisible());
  d.editing->PasteIntoGrid(d.grid, editor, moscow);
  EXPECT_EQ(d.Texts().at(2), "c\t" + moscow + "\t" + AsText("Москва г, Тверская ул, 1") + "\t3.00\t");
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(d.host.status, kOneAsText);
}

// A right click in the address editor and its "Вставить": the value is the
// cell's as with Ctrl+V, and leaving the cell keeps it.
TEST_F(Paste, TheAddressEditorsContextMenuPastesAsCtrlVDoes) {
  const QString moscow = QStringLiteral("Москва г, Тверская ул, 1");
  QGuiApplication::clipboard()->setText(moscow);
  d.Click(3, 2);
  QComboBox* editor = d.engine->CmT(d.engine->GetTableColumn(engine::ElementRow(d.n), 2));
  ASSERT_TRUE(editor && editor->isVisible());
  ASSERT_TRUE(testing_menu::ChooseFromContextMenu(editor->lineEdit(), testing_menu::PasteItem()));
  d.Click(4, 1);
  EXPECT_EQ(d.Texts().at(2), "c\t" + moscow + "\t" + AsText("Москва г, Тверская ул, 1") + "\t3.00\t");
  EXPECT_EQ(d.host.status, kOneAsText);
  EXPECT_TRUE(d.host.noSave);
}

TEST_F(Paste, TheGridGrowsAndNumbersItsNewRows) {
  d.Select(4, 1, 4, 1);
  d.ui.expectMessage(QStringLiteral("меньше вставляемой"), MsgAnswer::Yes);
  paste(QStringLiteral("p\r\nq\r\nr"));
  EXPECT_EQ(d.Numbers(), (QStringList{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(d.grid->TextMatrix(6, 1), QStringLiteral("r"));
  EXPECT_EQ(d.grid->RowSel(), 6);
}

TEST_F(Paste, ABlockWiderThanTheGrid) {
  d.Select(1, 4, 1, 4);
  d.ui.expectMessage(QStringLiteral("меньше вставляемой"), MsgAnswer::Yes);
  d.ui.expectMessage(QStringLiteral("Не хватает столбцов для вставки"), MsgAnswer::Yes);
  paste(QStringLiteral("7\tсм\tлишнее\tещё"));
  EXPECT_EQ(d.Texts().front(), QStringLiteral("a\tА1\tК1\t7\tсм"));

  d.Select(2, 4, 2, 4);
  d.ui.expectMessage(QStringLiteral("меньше вставляемой"), MsgAnswer::Yes);
  d.ui.expectMessage(QStringLiteral("Не хватает столбцов"), MsgAnswer::No);
  d.host.noSave = false;
  paste(QStringLiteral("7\tсм\tлишнее"));
  EXPECT_EQ(d.Texts().at(1), QStringLiteral("b\tА2\tК2\t2.00\t"));
  EXPECT_EQ(d.host.status, QStringLiteral("Вставка не выполнена."));
  EXPECT_FALSE(d.host.noSave);
}

TEST_F(Paste, FittingTheBlockToTheSelection) {
  // No: only into the selection.
  d.Select(1, 1, 1, 1);
  d.ui.expectMessage(QStringLiteral("меньше вставляемой"), MsgAnswer::No);
  paste(QStringLiteral("x\ty\r\nz\tw"));
  EXPECT_EQ(d.Texts().mid(0, 2), (QStringList{"x\tА1\tК1\t1.00\tметр", "b\tА2\tК2\t2.00\t"}));
  // A selection larger than the block gets copies of it.
  d.Select(1, 4, 4, 5);
  d.ui.expectMessage(QStringLiteral("Вставить данные в выделенную область?"), MsgAnswer::Yes);
  paste(QStringLiteral("9\tкм"));
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(d.grid->TextMatrix(r, 5), QStringLiteral("км")) << r;
  // Cancel writes nothing.
  d.Select(1, 1, 1, 1);
  d.ui.expectMessage(QStringLiteral("меньше вставляемой"), MsgAnswer::Cancel);
  paste(QStringLiteral("u\tv"));
  EXPECT_EQ(d.grid->TextMatrix(1, 1), QStringLiteral("x"));
  EXPECT_EQ(d.host.status, QStringLiteral("Вставка не выполнена."));
}

TEST_F(Paste, OneValueIntoEverySelectedCell) {
  d.Select(1, 1, 2, 1);
  d.ui.expectMessage(QStringLiteral("Вставить текст во все выделенные ячейки?"), MsgAnswer::Yes);
  paste(QStringLiteral("v"));
  EXPECT_EQ(d.grid->TextMatrix(1, 1), QStringLiteral("v"));
  EXPECT_EQ(d.grid->TextMatrix(2, 1), QStringLiteral("v"));
  // Into the text editor: at its caret.
  d.Click(3, 1);
  d.engine->txtEdit->setCursorPosition(1);
  d.editing->PasteIntoGrid(d.grid, d.engine->txtEdit, QStringLiteral("Z"));
  EXPECT_EQ(d.grid->TextMatrix(3, 1), QStringLiteral("cZ"));
}

TEST_F(Paste, CopyingABlockAndNothing) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QStringLiteral("old"));
  d.grid->setTextMatrix(2, 1, QStringLiteral("b\tc"));
  d.Select(2, 4, 1, 1);  // from the bottom right corner
  d.ui.expectMessage(QStringLiteral("Скопировать все выделенные ячейки"), MsgAnswer::Yes);
  d.editing->CopyClipboard(d.grid, d.grid);
  EXPECT_EQ(clipboard->text(), QStringLiteral("a\tА1\tК1\t1.00\r\n\"b\tc\"\tА2\tК2\t2.00"));
  EXPECT_EQ(d.host.status, QStringLiteral("Копирование в буфер обмена выполнено."));
  // The text editor with nothing selected copies nothing.
  clipboard->setText(QStringLiteral("old"));
  d.Click(3, 1);
  d.engine->txtEdit->deselect();
  d.editing->CopyClipboard(d.grid, d.engine->txtEdit);
  EXPECT_EQ(clipboard->text(), QStringLiteral("old"));
  EXPECT_EQ(d.host.status, QStringLiteral("Копирование в буфер обмена не выполнено."));
}

}  // namespace
