// Where typing goes after a real question or dialog, answered by key and by
// mouse: back to the page (the cell, the field), never into the document name
// box of the main window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>

#include "common/typing.h"
#include "editing/grid_editing.h"
#include "mainwindow/form1.h"
#include "platform/grid/flex_grid.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_commands.h"
#include "recordeditor/record_test_support.h"

namespace {

using engine::ElementIndex;

enum class By { Key, Mouse };

// Answers the next modal window (a question or a dialog) with its button
// captioned caption, by Enter on the button or by a click on it.
void AnswerNext(const QString& caption, By by) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, caption, by] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    for (QAbstractButton* b : modal->findChildren<QAbstractButton*>()) {
      if (b->text().remove(u'&') != caption || !b->isVisible()) continue;
      timer->stop();
      timer->deleteLater();
      if (by == By::Mouse) {
        QTest::mouseClick(b, Qt::LeftButton);
      } else {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
      }
      return;
    }
  });
  timer->start();
}

// Lets the answered dialog close and the window take the focus back.
void Settle(QWidget* window) {
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    QTest::qWait(10);
  }
  if (!window->isActiveWindow()) {
    window->activateWindow();
    QApplication::processEvents();
  }
}

struct Route {
  const char* name;
  std::function<void(By)> run;  // leaves the focus where the user would type next
};

struct MainWindow {
  Form1 w;
  engine::FormEngine& e = w.Engine();
  platform::FlexGrid* grid = nullptr;
  int n = -1;

  MainWindow() {
    w.resize(1100, 800);
    w.show();
    w.activateWindow();
    (void)QTest::qWaitForWindowActive(&w);
    QString key = QStringLiteral("Район");
    e.ДобавитьРаздел(key, true);
    for (int i = 0; i < e.TS1->count(); ++i)
      if (e.TabKey(i) == QStringLiteral("Район")) e.SelectTab(i);
    n = ElementIndex(1, e.НомерЗакладки(QStringLiteral("Робъекты")));
    grid = qobject_cast<platform::FlexGrid*>(e.Элемент(n, engine::kRoleValue));
    grid->setRows(4);
    for (int r = 1; r <= 3; ++r) grid->setTextMatrix(r, 1, QStringLiteral("77:01:000100%1:1").arg(r));
  }
  void click(int r, int c) {
    grid->setFocus();
    grid->setRow(r);
    grid->setCol(c);
    w.GridEditor().FG_Click(n);
  }
};

TEST(FocusAfterDialogs, MainWindowTypingNeverRenamesTheDocument) {
  const std::vector<Route> routes = {
      {"Insert in a cell, \"Да\"",
       [](By) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert); }},
      {"Delete on a blank block, \"ОК\"",
       [](By) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete); }},
  };
  const QString answers[] = {QStringLiteral("Да"), QStringLiteral("ОК")};
  for (size_t i = 0; i < routes.size(); ++i) {
    for (By by : {By::Key, By::Mouse}) {
      SCOPED_TRACE(std::string(routes[i].name) + (by == By::Key ? " by key" : " by mouse"));
      MainWindow m;
      const QString name = m.w.TextFile()->text();
      if (i == 0) {
        m.click(2, 1);
      } else {
        m.grid->setRows(6);  // rows 4 and 5 blank, selected whole
        m.click(4, 1);
        m.grid->setRowSel(5);
        m.grid->setColSel(m.grid->Cols() - 1);
        m.grid->setFocus();
      }
      AnswerNext(answers[i], by);
      routes[i].run(by);
      Settle(&m.w);
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      EXPECT_NE(focus, m.w.TextFile());
      EXPECT_TRUE(m.e.Frame1->isAncestorOf(focus)) << focus->objectName().toStdString();
      testing_keys::Type(QStringLiteral("77:01:0001001:99"));
      EXPECT_EQ(m.w.TextFile()->text(), name);
    }
  }
}

TEST(FocusAfterDialogs, NameBoxTakesTheFocusOnlyByAClick) {
  MainWindow m;
  QLineEdit* name = m.w.TextFile();
  EXPECT_EQ(name->focusPolicy(), Qt::ClickFocus);
  // The program handing the focus over (a hidden editor, a closed dialog) sends it to the page.
  name->setFocus(Qt::OtherFocusReason);
  Settle(&m.w);
  EXPECT_NE(QApplication::focusWidget(), name);
  // The user's click keeps it there.
  QTest::mouseClick(name, Qt::LeftButton);
  Settle(&m.w);
  EXPECT_EQ(QApplication::focusWidget(), name);
}

TEST(FocusAfterDialogs, RecordEditorTypingLandsInTheGrid) {
  for (By by : {By::Key, By::Mouse}) {
    SCOPED_TRACE(by == By::Key ? "by key" : "by mouse");
    recordeditor::frmMDMulti w(record_test::Parameters(QStringLiteral("Clients"), QStringLiteral("Заказчики")));
    w.resize(1000, 700);
    w.show();
    w.activateWindow();
    (void)QTest::qWaitForWindowActive(&w);
    engine::FormEngine& e = w.Engine();
    const int n = ElementIndex(1, e.НомерЗакладки(QStringLiteral("Clients/Person")));
    auto* grid = qobject_cast<platform::FlexGrid*>(e.Элемент(n, engine::kRoleValue));
    ASSERT_NE(grid, nullptr);
    grid->setRows(3);
    grid->setTextMatrix(1, 1, QStringLiteral("Иванов"));
    grid->setTextMatrix(2, 1, QStringLiteral("Петров"));
    grid->setFocus();
    grid->setRow(2);
    grid->setCol(1);
    w.Commands()->Grids().FG_Click(n);
    AnswerNext(QStringLiteral("Да"), by);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    Settle(&w);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(e.Frame1->isAncestorOf(focus)) << focus->objectName().toStdString();
    EXPECT_EQ(grid->Rows(), 4);
  }
}

}  // namespace
