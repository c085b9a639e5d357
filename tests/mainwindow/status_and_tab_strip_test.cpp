// The main window as its user sees it: a long status text never widens it,
// every command starts with an empty status, and a click on the tab strip
// puts the focus there, so that the copy command means the whole tab.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>

#include "common/scripted_ui.h"
#include "mainwindow/form1.h"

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
  w.SetStatus(text);
  QApplication::processEvents();
  EXPECT_EQ(w.width(), 1000);
  EXPECT_EQ(w.StatusText(), text);
  auto* panel = w.statusBar()->findChild<QLabel*>(QStringLiteral("SB1Panel1"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->toolTip(), text);
  EXPECT_LE(panel->width(), w.width());
}

TEST_F(MainWindowSeen, EachCommandStartsWithAnEmptyStatus) {
  struct Case {
    const char* before;
    const char* button;
  };
  const Case cases[] = {{"Копирование отменено.", "Undo"},
                        {"Вставка успешно выполнена.", "RowDel"},
                        {"Печать не была выполнена.", "RowAdd"}};
  for (const Case& c : cases) {
    testing_ui::ScriptedUi ui;
    w.SetStatus(QString::fromUtf8(c.before));
    w.Toolbar1_ButtonClick(QString::fromLatin1(c.button));
    EXPECT_NE(w.StatusText(), QString::fromUtf8(c.before)) << c.button;
  }
}

TEST_F(MainWindowSeen, AClickOnTheTabStripPutsTheFocusThere) {
  QTabBar* strip = w.Engine().TS1;
  ASSERT_NE(strip, nullptr);
  w.Engine().SelectTab(0);
  QApplication::processEvents();
  QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(strip->currentIndex()).center());
  EXPECT_EQ(QApplication::focusWidget(), strip);
}

}  // namespace
