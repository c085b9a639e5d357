// "Вставить символ" into a selected block of a grid, through the symbol
// dialog, on the main window and on the record editor: the cells change, the
// document (the record) is marked, and closing asks to save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "common/scripted_ui.h"
#include "editing/grid_editing.h"
#include "mainwindow/form1.h"
#include "platform/grid/flex_grid.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_commands.h"
#include "recordeditor/record_test_support.h"
#include "shown_grids.h"

namespace {

using platform::MsgAnswer;

// Picks the first symbol of the symbol dialog once it is open.
void PickFirstSymbol() {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != QStringLiteral("frmSim")) return;
    timer->stop();
    timer->deleteLater();
    auto* list = modal->findChild<QListWidget*>(QStringLiteral("List1"));
    list->setCurrentRow(0);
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
  PickFirstSymbol();
  w.Toolbar1_ButtonClick(QStringLiteral("keySim"));
  EXPECT_NE(grid->TextMatrix(1, 1), QStringLiteral("a"));
  EXPECT_EQ(grid->TextMatrix(2, 1), grid->TextMatrix(1, 1));
  EXPECT_TRUE(w.NoSave());
  EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("*")));
  ui.expectMessage(QStringLiteral("Сохранить изменения в документе"), MsgAnswer::Cancel);
  EXPECT_FALSE(w.close());
}

TEST(SymbolCommand, RecordEditorMarksTheRecordAndAsksOnClose) {
  recordeditor::frmMDMulti w(record_test::Parameters(QStringLiteral("Clients"), QStringLiteral("Заказчики")));
  platform::FlexGrid* grid = shown_grids::RecordEditorGrid(w, QStringLiteral("Clients/Person"));
  ASSERT_NE(grid, nullptr);
  SelectBlock(grid);
  w.SetNoSave(false);
  testing_ui::ScriptedUi ui;
  ui.expectMessage(QStringLiteral("Вставить символ в выделенные ячейки?"), MsgAnswer::Yes);
  PickFirstSymbol();
  w.Commands()->InsertSymbol();
  EXPECT_NE(grid->TextMatrix(1, 1), QStringLiteral("a"));
  EXPECT_TRUE(w.NoSave());
  EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral(" *")));
  ui.expectMessage(QStringLiteral("Сведения не были сохранены. Сохранить?"), MsgAnswer::Cancel);
  EXPECT_FALSE(w.close());
}

}  // namespace
