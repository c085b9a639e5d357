/*
 * Checks the main window's settings action and what it opens. Because trigger() waits while the
 * editor is modal, a zero-delay timer is queued first so that it runs inside that wait. The timer
 * copies what it sees into a local struct and cancels the editor, and the checks run after
 * trigger() returns. The second test calls Редактирование with both flags false and uses a
 * test-owned timer to catch any modal window.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

#include "mainwindow/form1.h"
#include "recordeditor/frm_md_multi.h"

namespace {

// The toolbar's settings button opens the record editor in settings mode,
// modally, and leaves the document alone.
TEST(SettingsCommand, ButtonOpensTheSettingsWindowModally) {
  Form1 w;
  w.show();
  QAction* button = w.Toolbar1()->findChild<QAction*>(QStringLiteral("keyParameters"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->toolTip(), QStringLiteral("Настройки программы"));
  EXPECT_TRUE(button->isVisible());
  // Taken before the trigger so the title can be shown unchanged afterwards, and compared with the
  // editor's isOwner after simplified() collapses its whitespace.
  const QString caption = w.windowTitle();
  struct Seen {
    bool opened = false, modal = false, buttons = false;
    QString title, tab, owner;
    int rows = 0;
  } seen;
  QTimer::singleShot(0, [&] {
    auto* editor = qobject_cast<recordeditor::frmMDMulti*>(QApplication::activeModalWidget());
    // Any other modal window, or none, leaves opened false and fails the checks below.
    if (!editor) return;
    seen.opened = true;
    seen.modal = editor->isModal();
    seen.title = editor->windowTitle();
    seen.tab = editor->Engine().TS1->tabText(0);
    seen.rows = static_cast<int>(editor->Engine().fields.size());
    seen.buttons = editor->OKButton()->isVisible() && editor->CancelButton()->isVisible();
    seen.owner = editor->Parameters().isOwner;
    // Cancel ends the modal wait; without it trigger() would not return.
    editor->CancelButton()->click();
  });
  button->trigger();
  EXPECT_TRUE(seen.opened);
  EXPECT_TRUE(seen.modal);
  EXPECT_EQ(seen.title, QStringLiteral("Настройки"));
  EXPECT_EQ(seen.tab, QStringLiteral("Настройки"));
  EXPECT_EQ(seen.rows, 27);
  EXPECT_TRUE(seen.buttons);
  EXPECT_EQ(seen.owner, caption.simplified());
  EXPECT_FALSE(w.NoSave());
  EXPECT_EQ(w.windowTitle(), caption);
}

TEST(SettingsCommand, NothingOpensWithoutTheOpenFlag) {
  Form1 w;
  bool opened = false;
  // A timer owned by the test: it cannot fire into a later test of the same process.
  QTimer closer;
  closer.setSingleShot(true);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* m = QApplication::activeModalWidget()) {
      opened = true;
      m->close();
    }
  });
  closer.start(0);
  w.Редактирование(false, false);
  // Lets the timer fire when no modal wait ran.
  QCoreApplication::processEvents();
  EXPECT_FALSE(opened);
}

}  // namespace
