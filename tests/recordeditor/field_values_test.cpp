// The record editor's fields keep what they are given: a paste longer than
// its field is kept whole for the field's check to name, whichever way it
// comes, with its lines as one line; a long name goes whole into the record
// and back into the settings field that keeps it; typing stops at the length.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "app/protocol.h"
#include "common/context_menu.h"
#include "common/scripted_ui.h"
#include "common/typing.h"
#include "platform/ansi_text.h"
#include "record_test_support.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_commands.h"
#include "recordeditor/record_validation.h"

namespace {

using recordeditor::frmMDMulti;

// Key of the OGRN field, the one the typing test fills.
const QString kOgrn = QStringLiteral("Declarant/Organization/OGRN");

// An organisation's declarant record, shown and active.
struct Declarant {
  // Declared before w so that the scripted dialogs are in place while the window is built. Members
  // are initialised in declaration order, so e is bound only after w exists.
  testing_ui::ScriptedUi ui;
  frmMDMulti w{record_test::Parameters(QStringLiteral("Declarant"), QStringLiteral("Заявитель"))};
  engine::FormEngine& e = w.Engine();

  Declarant() {
    w.resize(1000, 800);
    w.show();
    // Triggers the second action of the declarant menu before the fields are looked up, so the
    // boxes used by the tests are the visible ones.
    w.Commands()->DeclarantMenu()->actions()[1]->trigger();
    QApplication::setActiveWindow(&w);
  }
  QLineEdit* box(const QString& key) {
    return qobject_cast<QLineEdit*>(e.Элемент(engine::ElementIndex(1, e.НомерЗакладки(key)), engine::kRoleValue));
  }
  // The findings of the field's own check, as the save writes them.
  QStringList check(const QString& key) {
    // The protocol is started before ValidateRecord writes into it. The first three lines of the
    // file are dropped, leaving only the findings.
    Module1::WriteProtocol(true, QString(), 0, 0, false, false, QStringLiteral("Запись"), false, true, false, -1, 0);
    recordeditor::ValidateRecord(e, engine::ElementIndex(1, e.НомерЗакладки(key)), {QStringLiteral("Declarant"), {}, false});
    return platform::readAnsiLines(Module1::ProtocolFilePath(Module1::kProtocolSave, -1)).lines.mid(3);
  }
};

enum class Way { CtrlV, ShiftInsert, Menu };

// Focus comes first, so each of the three ways acts on this box. The menu way fails the test if
// the paste item cannot be chosen.
void Paste(QLineEdit* box, Way way) {
  box->setFocus();
  if (way == Way::CtrlV) QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  else if (way == Way::ShiftInsert) QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
  else ASSERT_TRUE(testing_menu::ChooseFromContextMenu(box, testing_menu::PasteItem()));
}

TEST(RecordFieldPaste, EveryWayKeepsThePasteWholeWithItsLinesAsOneLine) {
  const struct Case {
    const char* field;
    QString clip;
    QString kept;
    const char* finding;  // of the field's check; nullptr: none
  } cases[] = {
      {"Declarant/Organization/OGRN", QStringLiteral("1 234 567 890 123"), QStringLiteral("1 234 567 890 123"),
       "Ошибка: 1. Некорректно заполнено поле \"! ОГРН (13 цифр)\" на вкладке \"Заявитель\". Количество символов в "
       "строке должно быть равно 13."},
      {"Declarant/Organization/INN", QStringLiteral("77012345678901"), QStringLiteral("77012345678901"),
       "Ошибка: 1. Некорректно заполнено поле \"! ИНН (10 цифр)\" на вкладке \"Заявитель\". Количество символов в "
       "строке должно быть равно 10."},
      {"Declarant/Organization/Name", QStringLiteral("ООО \"Рога\r\nи копыта\""), QStringLiteral("ООО \"Рога и копыта\""),
       nullptr},
  };
  // A new Declarant for each way and case, so no paste or check result carries into the next.
  for (const Way way : {Way::CtrlV, Way::ShiftInsert, Way::Menu}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.field) + " by way " + std::to_string(static_cast<int>(way)));
      Declarant d;
      QLineEdit* box = d.box(QString::fromUtf8(c.field));
      ASSERT_NE(box, nullptr);
      ASSERT_TRUE(box->isVisible());
      QGuiApplication::clipboard()->setText(c.clip);
      Paste(box, way);
      // A paste longer than the field is kept whole, e.g. 17 characters in the OGRN field where
      // typing stops at 13. It is then left to the check to report. The line break in the name
      // becomes one space: "Рога\r\nи" gives "Рога и".
      EXPECT_EQ(box->text(), c.kept);
      EXPECT_EQ(d.w.StatusText(), QStringLiteral("Вставка успешно выполнена."));
      const QStringList found = d.check(QString::fromUtf8(c.field));
      if (c.finding) EXPECT_EQ(found, QStringList{QString::fromUtf8(c.finding)});
      else EXPECT_TRUE(found.isEmpty()) << found.join(u'|').toStdString();
    }
  }
}

TEST(RecordFieldTyping, TypingStopsAtTheFieldsLength) {
  Declarant d;
  QLineEdit* box = d.box(kOgrn);
  ASSERT_NE(box, nullptr);
  box->setFocus();
  testing_keys::Type(QStringLiteral("10277001321951234"));
  // Of the 17 digits typed, only the first 13 are kept.
  EXPECT_EQ(box->text(), QStringLiteral("1027700132195"));
}

using record_test::SettingsOwner;

// A name of more than 32 767 characters, pasted, goes whole into the record,
// into the settings field, whose check still reads it, and back.
TEST(RecordFieldValues, ALongPastedNameComesBackWhole) {
  // 5 characters of "ООО «", 41997 letters and the closing guillemet make 42003, more than 32767.
  const QString name = QStringLiteral("ООО «") + QString(42003 - 6, u'Я') + u'»';
  ASSERT_EQ(name.size(), 42003);
  SettingsOwner owner;
  ASSERT_NE(owner.box, nullptr);
  // The owner's field is emptied first, so the contains check below proves the name arrived
  // through the save.
  owner.box->clear();
  testing_ui::ScriptedUi ui;
  const auto nameBox = [](frmMDMulti& w) {
    engine::FormEngine& e = w.Engine();
    return qobject_cast<QLineEdit*>(e.Элемент(e.НомерЗакладки(QStringLiteral("Declarant/Name")), engine::kRoleValue));
  };
  {
    frmMDMulti w(owner.nested(QStringLiteral("Declarant")), &owner.window);
    w.resize(1000, 800);
    w.show();
    QApplication::setActiveWindow(&w);
    QLineEdit* box = nameBox(w);
    ASSERT_NE(box, nullptr);
    QGuiApplication::clipboard()->setText(name);
    Paste(box, Way::CtrlV);
    ASSERT_EQ(box->text(), name);
    // The family name and first name are filled so that SaveRecord succeeds.
    for (const char* key : {"Declarant/Person/FamilyName", "Declarant/Person/FirstName"}) {
      engine::FormEngine& e = w.Engine();
      qobject_cast<QLineEdit*>(e.Элемент(e.НомерЗакладки(QString::fromUtf8(key)), engine::kRoleValue))
          ->setText(QStringLiteral("Иванов"));
    }
    ASSERT_TRUE(w.SaveRecord()) << w.StatusText().toStdString();
  }
  EXPECT_TRUE(owner.box->text().contains(name));
  Module1::WriteProtocol(true, QString(), 0, 0, false, false, QStringLiteral("Запись"), false, true, false, -1, 0);
  // The owner's field is validated through owner.keep. No findings means its check reads the whole
  // long value.
  recordeditor::ValidateRecord(owner.window.Engine(), owner.keep, {QStringLiteral("Настройки"), {}, false});
  EXPECT_EQ(platform::readAnsiLines(Module1::ProtocolFilePath(Module1::kProtocolSave, -1)).lines.mid(3), QStringList());

  // A new window built from what the owner now keeps must show the whole name.
  frmMDMulti again(owner.nested(QStringLiteral("Declarant")), &owner.window);
  QLineEdit* box = nameBox(again);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), name);
}

}  // namespace
