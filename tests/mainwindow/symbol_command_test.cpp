// "Вставить символ" into a selected block of a grid, through the symbol
// dialog, on the main window and on the record editor: the cells change, the
// document (the record) is marked, and closing asks to save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "common/scripted_ui.h"
#include "editing/grid_editing.h"
#include "engine/address_twin.h"
#include "mainwindow/form1.h"
#include "platform/grid/flex_grid.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_commands.h"
#include "recordeditor/record_test_support.h"
#include "shown_grids.h"
#include "xmlexport/export_test_support.h"

namespace {

using platform::MsgAnswer;

// Picks a symbol of the symbol dialog once it is open: the item of that
// name, the first one by default.
void PickSymbol(const QString& item = QString()) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, item] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != QStringLiteral("frmSim")) return;
    timer->stop();
    timer->deleteLater();
    auto* list = modal->findChild<QListWidget*>(QStringLiteral("List1"));
    const QList<QListWidgetItem*> named = list->findItems(item, Qt::MatchExactly);
    list->setCurrentRow(named.isEmpty() ? 0 : list->row(named.front()));
    for (QPushButton* b : modal->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("OK") || b->text() == QStringLiteral("ОК")) b->click();
  });
  timer->start();
}

void SelectBlock(platform::FlexGrid* grid) {
  grid->setRows(3);
  grid->setTextMatrix(1, 1, QStringLiteral("a"));
  grid->setTextMatrix(2, 1, QStringLiteral("b"));
  grid->setFocus();
  grid->setRow(1);
  grid->setCol(1);
  grid->setRowSel(2);
  grid->setColSel(1);
}

TEST(SymbolCommand, MainWindowMarksTheDocumentAndAsksOnClose) {
  Form1 w;
  platform::FlexGrid* grid = shown_grids::MainWindowGrid(w, QStringLiteral("Район"), QStringLiteral("Робъекты"));
  ASSERT_NE(grid, nullptr);
  SelectBlock(grid);
  w.SetNoSave(false);
  w.ЗаголовокОкна();
  testing_ui::ScriptedUi ui;
  ui.expectMessage(QStringLiteral("Вставить символ в выделенные ячейки?"), MsgAnswer::Yes);
  PickSymbol();
  w.Toolbar1_ButtonClick(QStringLiteral("keySim"));
  EXPECT_NE(grid->TextMatrix(1, 1), QStringLiteral("a"));
  EXPECT_EQ(grid->TextMatrix(2, 1), grid->TextMatrix(1, 1));
  EXPECT_TRUE(w.NoSave());
  EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("*")));
  ui.expectMessage(QStringLiteral("Сохранить изменения в документе"), MsgAnswer::Cancel);
  EXPECT_FALSE(w.close());
}

// "Квадрат" at the caret of the open editor of an address cell: the cell
// takes the text, its hidden coded column that text without codes, and the
// status counts it as a paste does.
TEST(SymbolCommand, IntoTheAddressEditorIsCountedAsTextWithoutCodes) {
  Form1 w;
  platform::FlexGrid* grid =
      shown_grids::MainWindowGrid(w, QStringLiteral("Статистическая"), QStringLiteral("СООбъекты"));
  ASSERT_NE(grid, nullptr);
  engine::FormEngine& e = w.Engine();
  grid->setRows(2);
  grid->setTextMatrix(1, 12, export_test::kTula);
  grid->setTextMatrix(1, 13, export_test::kTulaCoded);
  QApplication::processEvents();
  grid->setFocus();
  grid->setRow(1);
  grid->setCol(12);
  const int n = engine::ElementIndex(1, e.НомерЗакладки(QStringLiteral("СООбъекты")));
  w.GridEditor().FG_Click(n);
  QComboBox* editor = e.CmT(e.GetTableColumn(engine::ElementRow(n), 12));
  ASSERT_TRUE(editor && editor->isVisible());
  editor->lineEdit()->setCursorPosition(static_cast<int>(export_test::kTula.size()));
  PickSymbol(QStringLiteral("Квадрат"));
  w.Toolbar1_ButtonClick(QStringLiteral("keySim"));
  const QString text = export_test::kTula + QStringLiteral("<2>");
  EXPECT_EQ(grid->TextMatrix(1, 12), text);
  EXPECT_EQ(grid->TextMatrix(1, 13), engine::AddressWithoutCodes(text));
  EXPECT_EQ(w.StatusText(), QStringLiteral("Вставка успешно выполнена. Адресов принято как текст без кодов: 1 - "
                                           "откройте их в окне адреса."));
}

TEST(SymbolCommand, RecordEditorMarksTheRecordAndAsksOnClose) {
  recordeditor::frmMDMulti w(record_test::Parameters(QStringLiteral("Clients"), QStringLiteral("Заказчики")));
  platform::FlexGrid* grid = shown_grids::RecordEditorGrid(w, QStringLiteral("Clients/Person"));
  ASSERT_NE(grid, nullptr);
  SelectBlock(grid);
  w.SetNoSave(false);
  testing_ui::ScriptedUi ui;
  ui.expectMessage(QStringLiteral("Вставить символ в выделенные ячейки?"), MsgAnswer::Yes);
  PickSymbol();
  w.Commands()->InsertSymbol();
  EXPECT_NE(grid->TextMatrix(1, 1), QStringLiteral("a"));
  EXPECT_TRUE(w.NoSave());
  EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral(" *")));
  ui.expectMessage(QStringLiteral("Сведения не были сохранены. Сохранить?"), MsgAnswer::Cancel);
  EXPECT_FALSE(w.close());
}

}  // namespace
