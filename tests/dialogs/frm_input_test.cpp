// The chooser frmInput in each of its modes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include "common/scripted_ui.h"
#include "dialogs/frm_input.h"

namespace {

// Collects every item text of a combo, in order.
QStringList Items(const QComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  return out;
}

const QString kAll = QStringLiteral("Все");
const QString kStat = QStringLiteral("Статистическая оценка (разделы \"Статистическая\")");
const QString kIno = QStringLiteral("Иное определение стоимости (разделы \"Иное\")");

// The export-kind list and the section copy list show their items whole:
// the list widens, with its window, to its longest item.
TEST(frmInput, ListsShowTheirLongestItemWhole) {
  // An item fits when the combo is at least its text width plus 20 pixels, the combo lies within
  // its frame and the frame within the window; show() is needed so the layout sizes are applied.
  const auto fits = [](QComboBox* c, const QString& item) {
    QWidget* frame = c->parentWidget();
    return c->width() >= c->fontMetrics().horizontalAdvance(item) + 20 && frame->width() >= c->geometry().right() &&
           c->window()->width() >= frame->geometry().right();
  };
  frmInput kinds;
  kinds.bVygrXML = true;
  kinds.bVid = {true, true, true, true, true};
  kinds.Form_Load();
  kinds.show();
  EXPECT_TRUE(fits(kinds.Cm1(), kStat));
  kinds.hide();

  frmInput copy;
  copy.iRejimDial = 2;
  copy.Form_Load();
  const QString longest = QStringLiteral("Индивидуальная оценка - вариант II (12)");
  copy.Est()->addItem(QStringLiteral("Район (2)"), 2);
  copy.Est()->addItem(longest, 12);
  copy.show();
  EXPECT_TRUE(fits(copy.Est(), longest));
  copy.hide();
}

TEST(frmInput, ReportKindMode) {
  struct Case {
    const char* name;
    std::array<bool, 5> offered;
    int choose;          // item index to choose, -1 as preset, -2 typed text
    int cancel;  // 0 OK, 1 the Cancel button, 2 Esc
    QStringList items;
    std::array<bool, 5> result;
    bool ok;
  };
  const std::array<bool, 5> all{true, true, true, true, true};
  const std::array<bool, 5> none{};
  // Choosing "Все" keeps all offered kinds, index 3 (kIno when all are offered) keeps only the
  // fourth, typed text outside the list clears all, and Cancel or Esc clear all with bDialOK
  // false. With none offered the list holds only "Все"; with one offered that kind comes before
  // "Все".
  const Case cases[] = {
      {"all offered, Все", all, -1, 0, {}, all, true},
      {"one kind chosen", all, 3, 0, {}, {false, false, false, true, false}, true},
      {"none offered", none, -1, 0, {kAll}, none, true},
      {"one offered kept", {true, false, false, false, false}, -1, 0, {kStat, kAll}, {true, false, false, false, false}, true},
      {"typed text", all, -2, 0, {}, none, true},
      {"cancel", all, -1, 1, {}, none, false},
      {"Esc", all, -1, 2, {}, none, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frmInput d;
    d.bVygrXML = true;
    d.iRejimDial = 2;  // left over from an earlier dialog: the export mode wins
    d.iVybor = 7;
    d.bVid = c.offered;
    d.Form_Load();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Выгрузка в XML..."));
    EXPECT_EQ(d.ListFrame()->title(), QStringLiteral("Выберите вид отчета для выгрузки в XML файл:"));
    EXPECT_EQ(d.OkButton()->text(), QStringLiteral("ОК"));
    EXPECT_EQ(d.Cm1()->currentText(), kAll);
    if (!c.items.isEmpty()) {
      EXPECT_EQ(Items(d.Cm1()), c.items);
    }
    if (c.offered == all) {
      EXPECT_EQ(d.Cm1()->itemText(3), kIno);
    }
    if (c.choose >= 0) d.Cm1()->setCurrentIndex(c.choose);
    if (c.choose == -2) d.Cm1()->setEditText(QStringLiteral("что-то"));
    if (c.cancel == 1)
      d.bCancel_Click();
    else if (c.cancel == 2)
      QTest::keyClick(&d, Qt::Key_Escape);
    else
      d.bPrint_Click();
    EXPECT_EQ(d.bVid, c.result);
    EXPECT_EQ(d.bDialOK, c.ok);
    // The export mode leaves iRejimDial and iVybor as they were before the dialog.
    EXPECT_EQ(d.iRejimDial, 2);
    EXPECT_EQ(d.iVybor, 7);
  }
}

// With iRejimDial 2, Frame6 is shown and the list frame hidden; OK with an empty Est list shows
// the message and keeps bDialOK false, and after a choice iRejimDial becomes the chosen item's
// data, here 3.
TEST(frmInput, SourceModeAsksForAChoice) {
  testing_ui::ScriptedUi ui;
  ui.expectMessage(QStringLiteral("Выберите значение из списка!"));
  frmInput d;
  d.iRejimDial = 2;
  d.Form_Load();
  EXPECT_FALSE(d.Frame6()->isHidden());
  EXPECT_TRUE(d.ListFrame()->isHidden());
  EXPECT_EQ(d.OkButton()->text(), QStringLiteral("ОК"));
  d.bPrint_Click();  // nothing to choose: asked, stays open
  EXPECT_FALSE(d.bDialOK);
  d.Est()->addItem(QStringLiteral("Район"), 1);
  d.Est()->addItem(QStringLiteral("Район (3)"), 3);
  d.Est()->setCurrentIndex(1);
  d.bPrint_Click();
  EXPECT_TRUE(d.bDialOK);
  EXPECT_EQ(d.iRejimDial, 3);
}

TEST(frmInput, ListModes) {
  struct Case {
    int mode;
    bool select;
    int vybor;
    const char* frameTitle;
    bool frameShown;
  };
  // The current item's data (42) goes to iVybor; with nothing selected, mode 1 keeps 7 while mode
  // 99 sets -1. Mode 99 shows the list frame, mode 1 hides it.
  const Case cases[] = {
      {1, true, 42, "Выберите участок:", false},
      {1, false, 7, "Выберите участок:", false},
      {99, true, 42, "Выберите раздел, из которого копировать:", true},
      {99, false, -1, "Выберите раздел, из которого копировать:", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    frmInput d;
    d.iRejimDial = c.mode;
    d.iVybor = 7;
    d.Form_Load();
    d.Cm1()->addItem(QStringLiteral("первый"), 42);
    d.Cm1()->setCurrentIndex(c.select ? 0 : -1);
    EXPECT_EQ(d.ListFrame()->title(), QString::fromUtf8(c.frameTitle));
    EXPECT_EQ(!d.ListFrame()->isHidden(), c.frameShown);
    d.bPrint_Click();
    EXPECT_TRUE(d.bDialOK);
    EXPECT_EQ(d.iVybor, c.vybor);
  }
  frmInput d;
  d.iRejimDial = 99;
  d.Form_Load();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Декларация: копирование"));
  EXPECT_EQ(d.OkButton()->text(), QStringLiteral("OK"));
}

// The help callback runs once and the dialog gives no result.
TEST(frmInput, HelpRunsTheHelpCommandAndStaysOpen) {
  int helped = 0;
  frmInput d;
  d.help = [&] { ++helped; };
  d.Комманда2_Click();
  EXPECT_EQ(helped, 1);
  EXPECT_FALSE(d.bDialOK);
}

}  // namespace
