/*
 * Tests of frmMDMulti built from the settings parameters: its initial controls, which edits mark
 * the record modified, and how Cancel, the close box and Esc treat unsaved changes, seen through
 * NoSave, the title and bDialOK. Each test builds its own window. Message boxes are answered by a
 * testing_ui::ScriptedUi that is given each expected message and its answer. The last test opens a
 * nested record window from a settings field and inspects it while it runs modally.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "common/scripted_ui.h"
#include "engine/control_registry.h"
#include "record_test_support.h"
#include "recordeditor/frm_md_multi.h"

namespace {

using platform::MsgAnswer;
using recordeditor::frmMDMulti;

// Finds the row of a field by its key. A negative row, meaning no such key, gives nullptr;
// otherwise it returns the widget in the value role of ElementIndex(1, row) for the caller to
// cast.
QWidget* valueOf(frmMDMulti& w, const QString& key) {
  const int row = w.Engine().НомерЗакладки(key);
  return row < 0 ? nullptr : w.Engine().Элемент(engine::ElementIndex(1, row), engine::kRoleValue);
}

// The prompt expected when a changed window is closed; the tests script Cancel, No or Yes as its
// answer.
const QString kQuestion = QStringLiteral("Сведения не были сохранены. Сохранить?");

TEST(SettingsWindow, ShowsItsButtonsTabAndFieldsAndNoToolbar) {
  frmMDMulti w(record_test::SettingsParameters());
  ASSERT_TRUE(w.Loaded());
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Настройки"));
  EXPECT_TRUE(w.OKButton()->isVisible());
  EXPECT_EQ(w.OKButton()->text(), QStringLiteral("OK"));
  EXPECT_EQ(w.CancelButton()->text(), QStringLiteral("Отмена"));
  EXPECT_EQ(w.HelpButton()->text(), QStringLiteral("Помощь"));
  EXPECT_FALSE(w.Toolbar1()->isVisible());
  ASSERT_EQ(w.Engine().TS1->count(), 1);
  EXPECT_EQ(w.Engine().TS1->tabText(0), QStringLiteral("Настройки"));
  EXPECT_EQ(w.Engine().TS1->tabToolTip(0), QStringLiteral("Настройки"));
  auto* first = qobject_cast<QCheckBox*>(valueOf(w, QStringLiteral("МППечататьПрочерки")));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(first->isChecked());  // "ГалочкаДа"
  auto* password = qobject_cast<QLineEdit*>(valueOf(w, QStringLiteral("МППарольСертификата")));
  ASSERT_NE(password, nullptr);
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  auto* declarant =
      w.Engine().Элемент(engine::ElementIndex(1, w.Engine().НомерЗакладки("МПЗаявительСведXML")), engine::kRoleBrowse);
  ASSERT_NE(declarant, nullptr);
  EXPECT_EQ(qobject_cast<QPushButton*>(declarant)->text(), QStringLiteral("Заполнить"));
  // Loading the stored values must not leave the record marked as modified.
  EXPECT_FALSE(w.NoSave());
}

TEST(SettingsWindow, OnlyAChangedValueMarksTheRecord) {
  frmMDMulti w(record_test::SettingsParameters());
  w.show();
  auto* minutes = qobject_cast<QLineEdit*>(valueOf(w, QStringLiteral("МПАвтоФайл")));
  auto* prefix = valueOf(w, QStringLiteral("МПXMLПрефикс"));
  ASSERT_TRUE(minutes && prefix);
  // The window is made active so the focus moves below reach the fields as a user's would. These
  // moves and the End key change no text, so the record must stay unmodified until a digit is
  // typed.
  QApplication::setActiveWindow(&w);
  minutes->setFocus();
  prefix->setFocus();
  minutes->setFocus();
  QTest::keyClick(minutes, Qt::Key_End);
  EXPECT_FALSE(w.NoSave());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Настройки"));
  QTest::keyClicks(minutes, QStringLiteral("5"));
  EXPECT_TRUE(w.NoSave());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Настройки *"));
}

TEST(SettingsWindow, CancelLeavesDialOkAtZeroWithoutAQuestion) {
  testing_ui::ScriptedUi ui;  // no question expected
  frmMDMulti w(record_test::SettingsParameters());
  w.show();
  // Setting the text from code marks the record just as typing does, which the assertion requires
  // before Cancel is tried.
  qobject_cast<QLineEdit*>(valueOf(w, QStringLiteral("МПАвтоФайл")))->setText(QStringLiteral("10"));
  ASSERT_TRUE(w.NoSave());
  w.CancelButton()->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.bDialOK, 0);
}

// Closing with the close box or Esc after a change asks; Cancel keeps the
// window and its changes, No closes without a confirmed end (nothing was saved).
TEST(SettingsWindow, ClosingAfterAChangeAsksWhetherToSave) {
  // esc picks Esc on the field over close(); answer is the scripted reply to kQuestion; stays and
  // dialOk are the expected visibility and bDialOK, which is 0 in every case.
  const struct Case {
    bool esc;
    MsgAnswer answer;
    bool stays;
    int dialOk;
  } cases[] = {
      {false, MsgAnswer::Cancel, true, 0},
      {true, MsgAnswer::Cancel, true, 0},
      {false, MsgAnswer::No, false, 0},
      {true, MsgAnswer::No, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.esc ? "Esc" : "close box");
    testing_ui::ScriptedUi ui;
    ui.expectMessage(kQuestion, c.answer);
    frmMDMulti w(record_test::SettingsParameters());
    w.show();
    auto* minutes = qobject_cast<QLineEdit*>(valueOf(w, QStringLiteral("МПАвтоФайл")));
    minutes->setText(QStringLiteral("7"));
    if (c.esc) QTest::keyClick(minutes, Qt::Key_Escape);
    else w.close();
    EXPECT_EQ(w.isVisible(), c.stays);
    EXPECT_EQ(w.bDialOK, c.dialOk);
    // Neither answer reverts the field: Cancel keeps the edit, and No closes without restoring the
    // text.
    EXPECT_EQ(minutes->text(), QStringLiteral("7"));
  }
}

TEST(SettingsWindow, YesWhenTheRecordCannotBeSavedKeepsTheWindowOpen) {
  testing_ui::ScriptedUi ui;
  // Yes starts a save, and its refusal shows a second message, answered Cancel; the expectations
  // are chained in the order they appear.
  ui.expectMessage(kQuestion, MsgAnswer::Yes)
      .expectMessage(QStringLiteral("обнаружены критические ошибки"), MsgAnswer::Cancel);
  frmMDMulti w(record_test::SettingsParameters());
  w.show();
  // A stored declarant that was cut off: the save refuses it.
  qobject_cast<QLineEdit*>(valueOf(w, QStringLiteral("МПЗаявительСведXML")))->setText(QStringLiteral("<Declarant>"));
  w.close();
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.NoSave());
}

TEST(SettingsWindow, ClosingUnchangedAsksNothingAndConfirms) {
  testing_ui::ScriptedUi ui;
  frmMDMulti w(record_test::SettingsParameters());
  w.show();
  w.close();
  EXPECT_FALSE(w.isVisible());
  // An unchanged close ends with bDialOK -1, unlike the 0 left by Cancel or by No.
  EXPECT_EQ(w.bDialOK, -1);
}

TEST(NestedRecordWindow, UnknownKindIsNeverShown) {
  frmMDMulti w(record_test::Parameters(QStringLiteral("Encumbrance"), QStringLiteral("Обременение")));
  EXPECT_FALSE(w.Loaded());
  // A window that failed to load returns 0 from ShowModal without being shown.
  EXPECT_EQ(w.ShowModal(), 0);
  EXPECT_FALSE(w.isVisible());
}

TEST(NestedRecordWindow, DeclarantOpensFromTheSettingsField) {
  frmMDMulti w(record_test::SettingsParameters());
  w.show();
  const int row = w.Engine().НомерЗакладки(QStringLiteral("МПЗаявительСведXML"));
  QString title, tab;
  // Defaults opposite to the expected values make the checks fail if the timer found no modal
  // window.
  bool toolbar = false, modified = true;
  // The browse click runs the nested window modally and returns only once it closes. This
  // zero-delay timer, queued first, therefore fires inside the nested event loop, reads the nested
  // window's state and closes it.
  QTimer::singleShot(0, [&] {
    auto* nested = qobject_cast<frmMDMulti*>(QApplication::activeModalWidget());
    if (!nested) return;
    title = nested->windowTitle();
    tab = nested->Engine().TS1->tabText(0) + " / " + nested->Engine().TS1->tabToolTip(0);
    toolbar = nested->Toolbar1()->isVisible();
    modified = nested->NoSave();
    nested->close();
  });
  qobject_cast<QPushButton*>(w.Engine().Элемент(engine::ElementIndex(1, row), engine::kRoleBrowse))->click();
  EXPECT_EQ(title, QStringLiteral("Настройки - Сведения о заявителе"));
  EXPECT_EQ(tab, QStringLiteral("Заявитель / Сведения о заявителе"));
  EXPECT_TRUE(toolbar);
  EXPECT_FALSE(modified);
  EXPECT_TRUE(w.isVisible());
}

}  // namespace
