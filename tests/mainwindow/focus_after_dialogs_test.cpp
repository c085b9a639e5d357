// Where typing goes after a real question or dialog, answered by key and by
// mouse: back to the page (the cell, the field), never into the document name
// box of the main window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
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
// captioned caption, by a key (Enter unless told) on the button or by a click on it.
void AnswerNext(const QString& caption, By by, Qt::Key key = Qt::Key_Return) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, caption, by, key] {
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
        QTest::keyClick(b, key);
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
      // The typing lands in the current cell, whole.
      EXPECT_EQ(m.grid->TextMatrix(m.grid->Row(), m.grid->Col()), QStringLiteral("77:01:0001001:99"));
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

// The text of a field the user types into.
QString TypedInto(QWidget* focus) {
  if (auto* t = qobject_cast<QLineEdit*>(focus)) return t->text();
  if (auto* c = qobject_cast<QComboBox*>(focus)) return c->currentText();
  return {};
}

// The other dialogs of the main window: each answered, the focus is back on
// the page and the next typed text goes into the cell or the field.
struct DialogRoute {
  const char* name;
  const char* section;
  int instances;
  QString answer;
  Qt::Key key;  // answers by key
  // Puts the focus where the user works and opens the dialog.
  std::function<void(Form1&)> open;
  // The control that must have the focus after the answer; a field receives the typed text.
  std::function<QWidget*(Form1&)> back;
};

platform::FlexGrid* GridOf(engine::FormEngine& e, int instance, const QString& key) {
  return qobject_cast<platform::FlexGrid*>(e.Элемент(ElementIndex(instance, e.НомерЗакладки(key)), engine::kRoleValue));
}

QLineEdit* TextOf(engine::FormEngine& e, int instance, const QString& key) {
  return qobject_cast<QLineEdit*>(e.Элемент(ElementIndex(instance, e.НомерЗакладки(key)), engine::kRoleValue));
}

// Enters the address cell of the objects grid; its editor is the address combo.
QComboBox* EnterAddressCell(Form1& w) {
  engine::FormEngine& e = w.Engine();
  platform::FlexGrid* grid = GridOf(e, 1, QStringLiteral("СООбъекты"));
  const int n = e.ЭлементНомер(grid);
  grid->setRows(3);
  for (int c = 1; c < grid->Cols(); ++c) {
    grid->setFocus();
    grid->setRow(1);
    grid->setCol(c);
    w.GridEditor().FG_Click(n);
    for (QComboBox* combo : e.Frame1->findChildren<QComboBox*>())
      if (combo->isVisible() && combo->findText(QStringLiteral("Ввести адрес…")) >= 0) return combo;
  }
  return nullptr;
}

TEST(FocusAfterDialogs, MainWindowDialogsGiveTheFocusBackToThePage) {
  const QString typed = QStringLiteral("ул. Ленина 5");
  const std::vector<DialogRoute> routes = {
      {"Address dialog, \"ОК\"", "Статистическая", 1, QStringLiteral("ОК"),
       Qt::Key_Space,  // Enter moves between the dialog's boxes
       [](Form1& w) {
         QComboBox* address = EnterAddressCell(w);
         ASSERT_NE(address, nullptr);
         address->setCurrentIndex(address->findText(QStringLiteral("Ввести адрес…")));  // opens the dialog
       },
       [](Form1& w) -> QWidget* { return GridOf(w.Engine(), 1, QStringLiteral("СООбъекты")); }},
      {"Copy from another tab, \"ОК\" in the chooser", "Квартал", 2, QStringLiteral("ОК"), Qt::Key_Return,
       [](Form1& w) {
         engine::FormEngine& e = w.Engine();
         TextOf(e, 1, QStringLiteral("ШБКвартал"))->setText(QStringLiteral("/шаблоны/к.odt"));
         QLineEdit* target = TextOf(e, 2, QStringLiteral("ШБКвартал"));
         target->setFocus();
         w.Toolbar1_ButtonClick(QStringLiteral("keyCopyFrom"));
       },
       [](Form1& w) -> QWidget* { return TextOf(w.Engine(), 2, QStringLiteral("ШБКвартал")); }},
  };
  for (const DialogRoute& route : routes) {
    for (By by : {By::Key, By::Mouse}) {
      SCOPED_TRACE(std::string(route.name) + (by == By::Key ? " by key" : " by mouse"));
      Form1 w;
      w.resize(1100, 800);
      w.show();
      w.activateWindow();
      (void)QTest::qWaitForWindowActive(&w);
      engine::FormEngine& e = w.Engine();
      for (int i = 0; i < route.instances; ++i) {
        QString key = QString::fromUtf8(route.section);
        e.ДобавитьРаздел(key, true);
      }
      for (int i = 0; i < e.TS1->count(); ++i)
        if (e.TabKey(i) == QString::fromUtf8(route.section) && e.TabInstanceAt(i) == route.instances) e.SelectTab(i);
      const QString name = w.TextFile()->text();
      AnswerNext(route.answer, by, route.key);
      route.open(w);
      Settle(&w);
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      EXPECT_EQ(focus, route.back(w)) << focus->metaObject()->className();
      const QString before = TypedInto(focus);
      testing_keys::Type(typed);
      if (qobject_cast<QLineEdit*>(focus)) {
        EXPECT_FALSE(before.isEmpty());  // the dialog's answer was carried out
        EXPECT_EQ(TypedInto(focus), before + typed);
      }
      EXPECT_EQ(w.TextFile()->text(), name);
    }
  }
}

// The grid questions of the record editor, asked from a key and from the
// toolbar: the focus stays in the grid.
TEST(FocusAfterDialogs, RecordEditorTypingLandsInTheGrid) {
  struct Case {
    const char* name;
    QString answer;
    std::function<void(recordeditor::frmMDMulti&, platform::FlexGrid*)> open;
    int rows;
  };
  const std::vector<Case> cases = {
      {"Insert, \"Да\"", QStringLiteral("Да"),
       [](recordeditor::frmMDMulti&, platform::FlexGrid*) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
       },
       4},
      {"Delete on a filled row, \"Да\"", QStringLiteral("Да"),
       [](recordeditor::frmMDMulti&, platform::FlexGrid* grid) {
         grid->setColSel(grid->Cols() - 1);
         grid->setFocus();
         QTest::keyClick(grid, Qt::Key_Delete);
       },
       3},
      {"\"Удалить строку\" on the toolbar, \"Да\"", QStringLiteral("Да"),
       [](recordeditor::frmMDMulti& w, platform::FlexGrid*) { w.Commands()->Toolbar1_ButtonClick(QStringLiteral("RowDel")); },
       2},
  };
  for (const Case& c : cases) {
    for (By by : {By::Key, By::Mouse}) {
      SCOPED_TRACE(std::string(c.name) + (by == By::Key ? " by key" : " by mouse"));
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
      AnswerNext(c.answer, by);
      c.open(w, grid);
      Settle(&w);
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      EXPECT_TRUE(e.Frame1->isAncestorOf(focus)) << focus->metaObject()->className();
      EXPECT_EQ(grid->Rows(), c.rows);
      // The cell editor was hidden by the answer: its grid has the focus, and
      // what the user types next lands in the current cell.
      EXPECT_EQ(focus, grid);
      testing_keys::Type(QStringLiteral("Сидоров-Петров"));
      EXPECT_EQ(grid->TextMatrix(grid->Row(), grid->Col()), QStringLiteral("Сидоров-Петров"));
    }
  }
}

}  // namespace
