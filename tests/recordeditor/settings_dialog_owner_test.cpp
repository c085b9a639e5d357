// The settings window owns its questions and choosers: they come up over it,
// not over the main window behind it, and it stays in front when they close.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimer>

#include "common/scripted_ui.h"
#include "record_test_support.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_commands.h"
#include "platform/key_codes.h"

namespace {

using platform::MsgAnswer;
using recordeditor::frmMDMulti;

TEST(SettingsWindowDialogs, AreOwnedByTheSettingsWindow) {
  QWidget mainWindow;
  platform::Ui::setParentWidget(&mainWindow);
  testing_ui::ScriptedUi ui;
  frmMDMulti w(record_test::Parameters(QStringLiteral("Настройки"), QStringLiteral("Настройки"), -1));
  w.resize(1000, 700);
  w.show();
  engine::FormEngine& e = w.Engine();
  const int n = engine::ElementIndex(1, e.НомерЗакладки(QStringLiteral("МПСертификат")));
  auto* box = qobject_cast<QLineEdit*>(e.Элемент(n, engine::kRoleValue));
  ASSERT_NE(box, nullptr);
  box->show();
  box->setText(QStringLiteral("ключ.p12"));
  box->setFocus();
  ui.expectMessage(QStringLiteral("Удалить сертификат?"), MsgAnswer::No);
  int code = platform::vbkey::Delete;
  w.Commands()->Form_KeyDown(code, 0);
  ui.expectFile({});  // the certificate chooser, cancelled
  EXPECT_TRUE(w.BrowseCommand(e, n));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].owner, &w);
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  EXPECT_EQ(ui.fileRequests[0].owner, &w);
  platform::Ui::setParentWidget(nullptr);
}

// While the window runs modally, also the shared code's questions (which
// name no window) belong to it.
TEST(SettingsWindowDialogs, TheModalRunOwnsTheQuestionsOfSharedCode) {
  QWidget mainWindow;
  platform::Ui::setParentWidget(&mainWindow);
  testing_ui::ScriptedUi ui;
  frmMDMulti w(record_test::Parameters(QStringLiteral("Настройки"), QStringLiteral("Настройки"), -1));
  ui.expectMessage(QStringLiteral("из общего кода"));
  QTimer::singleShot(0, &w, [&w] {
    platform::Ui::info(QStringLiteral("из общего кода"));
    w.close();
  });
  w.ShowModal();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].owner, &w);
  platform::Ui::setParentWidget(nullptr);
}

}  // namespace
