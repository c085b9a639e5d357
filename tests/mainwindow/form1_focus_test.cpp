// Where the keyboard focus goes in the main window: never into the document
// name box unless the user puts it there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include "common/scripted_ui.h"
#include "mainwindow/form1.h"
#include "platform/settings_store.h"

namespace {

using platform::MsgAnswer;
using platform::SettingsStore;

// Settings key removed at the test's start and end, so the test runs with it unset and leaves it
// unset.
const QString kQNewPart = QStringLiteral("QNewPart");

TEST(Form1Focus, StaysOnThePageAfterTabSwitchesAndSectionCommands) {
  SettingsStore::remove(SettingsStore::kUser, kQNewPart);  // the offer to add is made
  Form1 w;
  w.resize(1000, 700);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  engine::FormEngine& e = w.Engine();
  QLineEdit* name = w.TextFile();
  const QString documentName = name->text();
  ASSERT_FALSE(documentName.isEmpty());
  // Passes only when a widget has the focus, it is not the name box, and it is the tab bar or lies
  // inside Frame1; after names the step in the failure message.
  const auto focusOnPage = [&](const char* after) {
    QWidget* f = QApplication::focusWidget();
    EXPECT_TRUE(f && f != name && (f == e.TS1 || e.Frame1->isAncestorOf(f)))
        << after << ": " << (f ? f->objectName().toStdString() : std::string("no focus"));
  };
  focusOnPage("start");

  // The user's tab switch, then keys: the name stays.
  e.TS1->setCurrentIndex(1);
  focusOnPage("a tab switch");
  // Delete and "x" go to whatever holds the focus, so the name box changing would show the focus
  // had reached it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
  EXPECT_EQ(name->text(), documentName);

  testing_ui::ScriptedUi ui;
  // Expected before the switch: entering the "Район" tab asks this question, and No declines the
  // offer.
  ui.expectMessage(QStringLiteral("не является обязательным"), MsgAnswer::No);
  e.TS1->setCurrentIndex(e.LastTabOf(QStringLiteral("Район")));
  focusOnPage("the offer to add declined");

  w.RunCommand(mainwindow::Command::AddSection);
  focusOnPage("a section added");
  EXPECT_TRUE(e.Frame1->isAncestorOf(QApplication::focusWidget())) << "the added section's first field";

  // Answered Yes, so the section is really deleted before the focus and the name are checked.
  ui.expectMessage(QStringLiteral("Удалить текущий раздел?"), MsgAnswer::Yes);
  w.RunCommand(mainwindow::Command::DeleteSection);
  focusOnPage("a section deleted");
  EXPECT_EQ(name->text(), documentName);
  SettingsStore::remove(SettingsStore::kUser, kQNewPart);
}

}  // namespace
