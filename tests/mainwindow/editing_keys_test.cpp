// The editing keys and buttons of the main window: each copy or paste
// happens exactly once, in fields, the name box and the tab strip, and the
// grid keys and buttons reach the grid editing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include "common/context_menu.h"
#include "common/scripted_ui.h"
#include "common/typing.h"
#include "engine/address_twin.h"
#include "mainwindow/form1.h"
#include "platform/grid/flex_grid.h"
#include "shown_grids.h"
#include "xmlexport/export_test_support.h"

namespace {

using engine::ElementIndex;

struct EditingKeys : ::testing::Test {
  Form1 w;
  QClipboard* clipboard = QGuiApplication::clipboard();

  void SetUp() override {
    w.resize(1000, 700);
    w.show();
    clipboard->clear();
  }
  // The field's value control, its row scrolled to the top of the page so
  // that it is shown and can take the focus.
  template <typename T>
  T* Field(const char* key, int instance = 1) {
    engine::FormEngine& e = w.Engine();
    const int row = e.НомерЗакладки(QString::fromUtf8(key));
    const int section = e.НомерРаздела(e.fields[static_cast<size_t>(row)].sR);
    e.VS1->setValue(row - e.iRazdStart[static_cast<size_t>(section)]);
    return qobject_cast<T*>(e.Элемент(ElementIndex(instance, row), 0));
  }
  // The key as the user presses it: sent to the control in focus.
  void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* focus = w.focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, static_cast<Qt::Key>(key), mods);
  }
  // "abcd" with the caret after "ab".
  QLineEdit* TextField() {
    auto* edit = Field<QLineEdit>("XMLВложПапка");
    edit->setFocus();
    edit->setText(QStringLiteral("abcd"));
    edit->setCursorPosition(2);
    return edit;
  }
};

TEST_F(EditingKeys, EveryPasteRouteInsertsOnceIntoOneLine) {
  struct Case {
    const char* route;
    std::function<void(EditingKeys&)> paste;
  };
  const Case cases[] = {
      {"Ctrl+V", [](EditingKeys& t) { t.Press(Qt::Key_V, Qt::ControlModifier); }},
      {"Shift+Insert", [](EditingKeys& t) { t.Press(Qt::Key_Insert, Qt::ShiftModifier); }},
      {"button", [](EditingKeys& t) { t.w.Toolbar1_ButtonClick(QStringLiteral("Paste")); }},
  };
  for (const Case& c : cases) {
    QLineEdit* edit = TextField();
    clipboard->setText(QStringLiteral("x\r\ny"));
    w.SetStatus({});
    w.SetNoSave(false);
    c.paste(*this);
    EXPECT_TRUE(w.NoSave()) << c.route;  // the pasted value is a change
    // The lines go in as one line, once; the button and Shift+Insert keep
    // that line on the clipboard, Ctrl+V leaves the clipboard alone.
    EXPECT_EQ(edit->text(), QStringLiteral("abx ycd")) << c.route;
    EXPECT_EQ(edit->cursorPosition(), 5) << c.route;
    EXPECT_EQ(clipboard->text(), std::string(c.route) == "Ctrl+V" ? QStringLiteral("x\r\ny") : QStringLiteral("x y"))
        << c.route;
    EXPECT_EQ(w.StatusText(), QStringLiteral("Вставка успешно выполнена.")) << c.route;
  }
}

// The open editor of an address cell: every way to paste gives the cell the
// text, and its hidden coded column that text without codes, as the status
// says; leaving the cell keeps them.
TEST_F(EditingKeys, EveryPasteRouteIntoTheAddressEditorKeepsTheTextWithoutCodes) {
  struct Case {
    const char* route;
    std::function<void(EditingKeys&, QComboBox*)> paste;
  };
  const Case cases[] = {
      {"Ctrl+V", [](EditingKeys& t, QComboBox*) { t.Press(Qt::Key_V, Qt::ControlModifier); }},
      {"Esc, then Ctrl+V",
       [](EditingKeys& t, QComboBox*) {
         t.Press(Qt::Key_Escape);
         t.Press(Qt::Key_V, Qt::ControlModifier);
       }},
      {"Shift+Insert", [](EditingKeys& t, QComboBox*) { t.Press(Qt::Key_Insert, Qt::ShiftModifier); }},
      {"the context menu's paste",
       [](EditingKeys&, QComboBox* editor) {
         ASSERT_TRUE(testing_menu::ChooseFromContextMenu(editor->lineEdit(), testing_menu::PasteItem()));
       }},
  };
  const QString moscow = QStringLiteral("Москва г, Тверская ул, 1");
  platform::FlexGrid* g = shown_grids::MainWindowGrid(w, QStringLiteral("Статистическая"), QStringLiteral("СООбъекты"));
  ASSERT_NE(g, nullptr);
  engine::FormEngine& e = w.Engine();
  const int n = ElementIndex(1, e.НомерЗакладки(QStringLiteral("СООбъекты")));
  const auto click = [&](int r, int c) {
    g->setFocus();
    g->setRow(r);
    g->setCol(c);
    w.GridEditor().FG_Click(n);
  };
  for (const Case& c : cases) {
    g->setRows(3);
    g->setTextMatrix(1, 12, export_test::kTula);
    g->setTextMatrix(1, 13, export_test::kTulaCoded);
    QApplication::processEvents();
    click(1, 12);
    QComboBox* editor = e.CmT(e.GetTableColumn(engine::ElementRow(n), 12));
    ASSERT_TRUE(editor && editor->isVisible()) << c.route;
    clipboard->setText(moscow);
    w.SetStatus({});
    c.paste(*this, editor);
    click(2, 11);
    EXPECT_EQ(g->TextMatrix(1, 12), moscow) << c.route;
    EXPECT_EQ(g->TextMatrix(1, 13), engine::AddressWithoutCodes(moscow)) << c.route;
    EXPECT_EQ(w.StatusText(), QStringLiteral("Вставка успешно выполнена. Адресов принято как текст без кодов: 1 - "
                                             "откройте их в окне адреса.")) << c.route;
  }
}

// An address is entered in the address window: a text typed into the
// address editor is not kept, the cells keep their address and the status
// says so as the cell is left.
TEST_F(EditingKeys, TextTypedIntoAnAddressCellIsSaidToBeNotKept) {
  testing_ui::ScriptedUi ui;
  QApplication::setActiveWindow(&w);
  platform::FlexGrid* g = shown_grids::MainWindowGrid(w, QStringLiteral("Статистическая"), QStringLiteral("СООбъекты"));
  ASSERT_NE(g, nullptr);
  engine::FormEngine& e = w.Engine();
  const int n = ElementIndex(1, e.НомерЗакладки(QStringLiteral("СООбъекты")));
  for (const QString& address : {export_test::kTula, QString()}) {
    SCOPED_TRACE(address.toStdString());
    g->setRows(3);
    g->setTextMatrix(1, 12, address);
    g->setTextMatrix(1, 13, address.isEmpty() ? QString() : export_test::kTulaCoded);
    QApplication::processEvents();
    g->setFocus();
    g->setRow(1);
    g->setCol(12);
    w.GridEditor().FG_Click(n);
    QComboBox* editor = e.CmT(e.GetTableColumn(engine::ElementRow(n), 12));
    ASSERT_TRUE(editor && editor->isVisible());
    editor->lineEdit()->selectAll();
    w.SetStatus({});
    testing_keys::Type(QStringLiteral("Алексин, промзона"));
    Press(Qt::Key_Return);
    EXPECT_NE(g->Col(), 12);
    EXPECT_EQ(g->TextMatrix(1, 12), address);
    EXPECT_EQ(g->TextMatrix(1, 13), address.isEmpty() ? QString() : export_test::kTulaCoded);
    EXPECT_EQ(w.StatusText().toStdString(),
              QStringLiteral("Текст \"Алексин, промзона\" не сохранен: адрес вводится в окне адреса (\"Ввести "
                             "адрес…\").")
                  .toStdString());
  }
}

TEST_F(EditingKeys, ControlCharacter30IsNotPasted) {
  QLineEdit* edit = TextField();
  clipboard->setText(QStringLiteral("x") + QChar(30) + QStringLiteral("y"));
  w.Toolbar1_ButtonClick(QStringLiteral("Paste"));
  EXPECT_EQ(edit->text(), QStringLiteral("abxycd"));
}

TEST_F(EditingKeys, CopyKeysAndButtonCopyTheSelectionOnce) {
  for (const auto& [key, mods] : {std::pair{Qt::Key_C, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ControlModifier}}) {
    QLineEdit* edit = TextField();
    edit->setSelection(1, 2);
    clipboard->setText(QStringLiteral("old"));
    QSignalSpy changes(clipboard, &QClipboard::dataChanged);
    Press(key, mods);
    EXPECT_EQ(clipboard->text(), QStringLiteral("bc"));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(w.StatusText(), QStringLiteral("Копирование в буфер обмена выполнено."));
  }
  w.Toolbar1_ButtonClick(QStringLiteral("Copy"));
  EXPECT_EQ(clipboard->text(), QStringLiteral("bc"));
}

TEST_F(EditingKeys, CopyAndPasteByTheControlInFocus) {
  // The tab strip: the selected tab's caption.
  w.Engine().TS1->setFocus();
  w.Toolbar1_ButtonClick(QStringLiteral("Copy"));
  EXPECT_EQ(clipboard->text(), QStringLiteral("Титульный"));

  // The name box: its selection, and a paste at its caret.
  QLineEdit* name = w.TextFile();
  name->setFocus();
  name->setText(QStringLiteral("Реестр 7"));
  name->setSelection(0, 6);
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("Реестр"));
  name->setCursorPosition(8);
  clipboard->setText(QStringLiteral("а"));
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(name->text(), QStringLiteral("Реестр 7а"));
  EXPECT_EQ(w.StatusText(), QStringLiteral("Вставка успешно выполнена."));

  // A combo box field: its edit text.
  auto* combo = Field<QComboBox>("ТЛОФИО");
  ASSERT_NE(combo, nullptr);
  combo->setFocus();
  combo->setEditText(QStringLiteral("Иванов"));
  combo->lineEdit()->selectAll();
  clipboard->setText(QStringLiteral("Петров\nП."));
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(combo->currentText(), QStringLiteral("Петров П."));

  // A date field: the date read from the text; a text that is no date leaves it.
  auto* date = Field<QDateEdit>("ТЛОДатаВыгрузки");
  ASSERT_NE(date, nullptr);
  date->setFocus();
  clipboard->setText(QStringLiteral("31.12.2014"));
  w.Toolbar1_ButtonClick(QStringLiteral("Paste"));
  EXPECT_EQ(date->date(), QDate(2014, 12, 31));
  clipboard->setText(QStringLiteral("abc"));
  {
    testing_ui::ScriptedUi ui;
    ui.expectMessage(QStringLiteral("не является датой"));
    Press(Qt::Key_V, Qt::ControlModifier);
  }
  EXPECT_EQ(date->date(), QDate(2014, 12, 31));
  EXPECT_EQ(w.StatusText(), QStringLiteral("Вставка не выполнена."));
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("31.12.2014"));

  // A browse field's box copies and pastes like a text field.
  auto* path = Field<QLineEdit>("XMLПапкаДляАрхива");
  ASSERT_NE(path, nullptr);
  path->setFocus();
  clipboard->setText(QStringLiteral("/архив"));
  w.Toolbar1_ButtonClick(QStringLiteral("Paste"));
  EXPECT_EQ(path->text(), QStringLiteral("/архив"));
}

TEST_F(EditingKeys, MultiLineFieldKeepsTheLineBreak) {
  QString key = QStringLiteral("Статистическая");
  w.Engine().ДобавитьРаздел(key, true);
  auto* text = Field<QPlainTextEdit>("СОМодель");
  ASSERT_NE(text, nullptr);
  text->setFocus();
  clipboard->setText(QStringLiteral("x\ny"));
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(text->toPlainText(), QStringLiteral("x\ny"));
  EXPECT_EQ(clipboard->text(), QStringLiteral("x\ny"));
}

TEST_F(EditingKeys, EmptyClipboardPastesNothing) {
  QLineEdit* edit = TextField();
  edit->selectAll();
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), QStringLiteral("abcd"));
  EXPECT_EQ(w.StatusText(), QStringLiteral("Буфер обмена пуст. Вставка не выполнена."));
}

TEST_F(EditingKeys, DeleteAndInsertInATextFieldStayWithIt) {
  QLineEdit* edit = TextField();
  EXPECT_FALSE(w.GridEditor().bDelKey);
  Press(Qt::Key_Delete);
  EXPECT_EQ(edit->text(), QStringLiteral("abd"));
  EXPECT_TRUE(w.GridEditor().bDelKey);
  // Shift+Delete is not the window's: it does not raise the flag.
  w.GridEditor().bDelKey = false;
  w.SetStatus({});
  Press(Qt::Key_Insert);
  Press(Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_FALSE(w.GridEditor().bDelKey);
  EXPECT_EQ(w.StatusText(), QString());
}

TEST_F(EditingKeys, NothingSelectedCopiesNothing) {
  QLineEdit* edit = TextField();
  edit->deselect();
  clipboard->setText(QStringLiteral("old"));
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("old"));
  EXPECT_EQ(w.StatusText(), QStringLiteral("Копирование в буфер обмена не выполнено."));
}

TEST_F(EditingKeys, GridKeysAndButtonsReachTheGridEditing) {
  auto* grid = Field<platform::FlexGrid>("XMLДопФайлы");
  ASSERT_NE(grid, nullptr);
  grid->setFocus();
  ASSERT_EQ(w.FocusedGrid(), grid);
  grid->setRows(3);
  grid->setTextMatrix(1, 1, QStringLiteral("a"));
  grid->setTextMatrix(2, 1, QStringLiteral("b"));
  grid->setRow(1);
  grid->setCol(1);
  grid->setFocus();
  testing_ui::ScriptedUi ui;
  // Insert: one row above the current one (a grid of one data column asks twice).
  ui.expectMessage(QStringLiteral("Вставить одну строку"), platform::MsgAnswer::No);
  ui.expectMessage(QStringLiteral("Вставить строку"), platform::MsgAnswer::Ok);
  Press(Qt::Key_Insert);
  EXPECT_EQ(grid->Rows(), 4);
  EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("a"));
  EXPECT_TRUE(w.NoSave());
  // A single cell's Delete is left to the grid.
  grid->setFocus();
  Press(Qt::Key_Delete);
  EXPECT_EQ(grid->Rows(), 4);
  // Copy of a block, paste of a block.
  grid->setRow(2);
  grid->setRowSel(3);
  ui.expectMessage(QStringLiteral("Скопировать все выделенные ячейки"), platform::MsgAnswer::Yes);
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("a\r\nb"));
  EXPECT_EQ(w.StatusText(), QStringLiteral("Копирование в буфер обмена выполнено."));
  grid->setRow(1);
  ui.expectMessage(QStringLiteral("Выделенная Вами область меньше вставляемой"), platform::MsgAnswer::Yes);
  w.Toolbar1_ButtonClick(QStringLiteral("Paste"));
  EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("a"));
  EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("b"));
  EXPECT_EQ(w.StatusText(), QStringLiteral("Вставка успешно выполнена."));
  // The row button deletes after asking.
  grid->setFocus();
  grid->setRow(1);
  ui.expectMessage(QStringLiteral("Удалить одну строку"), platform::MsgAnswer::No);
  ui.expectMessage(QStringLiteral("Удалить строку"), platform::MsgAnswer::Ok);
  w.Toolbar1_ButtonClick(QStringLiteral("RowDel"));
  EXPECT_EQ(grid->Rows(), 3);
  EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("1"));
}

}  // namespace
