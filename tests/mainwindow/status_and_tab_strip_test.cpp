// The main window as its user sees it: a long status text never widens it,
// every command starts with an empty status, and a click on the tab strip
// puts the focus there, so that the copy command means the whole tab.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <functional>

#include "common/scripted_ui.h"
#include "mainwindow/form1.h"
#include "platform/grid/flex_grid.h"

namespace {

struct MainWindowSeen : ::testing::Test {
  Form1 w;
  void SetUp() override {
    w.resize(1000, 700);
    w.show();
    QApplication::processEvents();
  }
};

TEST_F(MainWindowSeen, ALongStatusTextNeverWidensTheWindow) {
  QStringList paths;
  for (int i = 1; i <= 40; ++i) paths << QStringLiteral("/home/user/Архив/Реестр %1.zip").arg(i);
  const QString text = QStringLiteral("ZIP-архивы созданы: ") + paths.join(QStringLiteral(", "));
  const int width = w.width();
  w.SetStatus(text);
  QApplication::processEvents();
  EXPECT_EQ(w.width(), width);
  EXPECT_LE(w.minimumSizeHint().width(), width);
  EXPECT_EQ(w.StatusText(), text);
  auto* panel = w.statusBar()->findChild<QLabel*>(QStringLiteral("SB1Panel1"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->toolTip(), text);
  EXPECT_LE(panel->width(), w.width());
}

TEST_F(MainWindowSeen, EachCommandStartsWithAnEmptyStatus) {
  struct Case {
    const char* before;
    std::function<void(Form1&)> command;
  };
  const Case cases[] = {
      {"Копирование отменено.", [](Form1& f) { f.Toolbar1_ButtonClick(QStringLiteral("Undo")); }},
      {"Печать не была выполнена.", [](Form1& f) { f.Toolbar1_ButtonClick(QStringLiteral("keyPod")); }},
      // Delete in a grid, one cell: the row deletion declines, but it was the command.
      {"Вставка успешно выполнена.",
       [](Form1& f) {
         engine::FormEngine& e = f.Engine();
         auto* grid = qobject_cast<platform::FlexGrid*>(
             e.Элемент(engine::ElementIndex(1, e.НомерЗакладки(QStringLiteral("XMLДопФайлы"))), 0));
         ASSERT_NE(grid, nullptr);
         grid->setFocus();
         int code = 46;
         f.Form_KeyDown(code, 0);
       }},
  };
  for (const Case& c : cases) {
    testing_ui::ScriptedUi ui;
    w.SetStatus(QString::fromUtf8(c.before));
    c.command(w);
    EXPECT_EQ(w.StatusText(), QString()) << c.before;
  }
}

TEST_F(MainWindowSeen, AClickOnTheTabStripPutsTheFocusThere) {
  QTabBar* strip = w.Engine().TS1;
  ASSERT_NE(strip, nullptr);
  w.Engine().SelectTab(0);
  QApplication::processEvents();
  QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(strip->currentIndex()).center());
  EXPECT_EQ(w.focusWidget(), strip);
}

}  // namespace
