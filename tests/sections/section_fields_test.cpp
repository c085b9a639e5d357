// Adding a section for an importer, the offer of an absent section, and the
// one-folder setting's move of the document folder.
#include <gtest/gtest.h>

#include "app/module1_globals.h"
#include "common/scripted_ui.h"
#include "sections/section_fields.h"
#include "sections_test_support.h"

namespace {

using platform::MsgAnswer;
using sections::DocumentFolderTexts;
using sections_test::Document;
using testing_ui::ScriptedUi;

// The cases pin down both directions. With oneFolder true, a text holding a folder is split: its
// file part stays in textFile and its folder replaces planPath, so "/old" is dropped. A bare name
// gets defaultFolder. With oneFolder false, planPath is joined in front of the name. The
// exceptions are a planPath equal to defaultFolder or an empty one, where the name stays bare.
TEST(MoveDocumentFolder, BothDirections) {
  const QString program = QStringLiteral("/opt/verizad");
  // This is the folder a bare name gets when the one-folder setting is on. The fourth case shows
  // it is never joined back in front of the name when the setting is off.
  const QString defaultFolder = program + u'/' + Module1::sDirReestr;
  struct Case {
    bool oneFolder;
    DocumentFolderTexts in, out;
  };
  const Case cases[] = {
      {true, {QStringLiteral("Реестр 1"), QString()}, {QStringLiteral("Реестр 1"), defaultFolder}},
      {true, {QStringLiteral("/home/u/Оценка/Реестр 1"), QStringLiteral("/old")},
       {QStringLiteral("Реестр 1"), QStringLiteral("/home/u/Оценка")}},
      {false, {QStringLiteral("Реестр 1"), QStringLiteral("/home/u/Оценка")},
       {QStringLiteral("/home/u/Оценка/Реестр 1"), QStringLiteral("/home/u/Оценка")}},
      {false, {QStringLiteral("Реестр 1"), defaultFolder}, {QStringLiteral("Реестр 1"), defaultFolder}},
      {false, {QStringLiteral("Реестр 1"), QString()}, {QStringLiteral("Реестр 1"), QString()}},
      // The box shows "Реестр.trv.trv" without its own extension: the file
      // part stays as it stands, both ways.
      {true, {QStringLiteral("/home/u/docs/Реестр.trv"), QString()},
       {QStringLiteral("Реестр.trv"), QStringLiteral("/home/u/docs")}},
      {false, {QStringLiteral("Реестр.trv"), QStringLiteral("/home/u/docs")},
       {QStringLiteral("/home/u/docs/Реестр.trv"), QStringLiteral("/home/u/docs")}},
      {true, {QStringLiteral("Отчет.TRV.trv"), QString()}, {QStringLiteral("Отчет.TRV.trv"), defaultFolder}},
  };
  for (const Case& c : cases) {
    // The program folder is passed in, so defaultFolder above is exactly the folder
    // MoveDocumentFolder builds for a bare name.
    const DocumentFolderTexts out = sections::MoveDocumentFolder(c.in, c.oneFolder, program);
    EXPECT_EQ(out.textFile, c.out.textFile) << c.in.textFile.toStdString();
    // Both checks stream the input text, so a failing expectation names the case row it came from.
    EXPECT_EQ(out.planPath, c.out.planPath) << c.in.textFile.toStdString();
  }
}

// QNewPart is set to "1", which turns the absent-section offer back on. Even so, SetFieldInSection
// includes the section as instance 1, makes its tab current and writes the value into the named
// combo. It leaves bAddRazd false afterwards.
TEST(SetFieldInSection, SelectsAddsAndWritesWithoutAnyQuestion) {
  Document d;
  // This overrides the "0" that the Document constructor stores. The Document destructor removes
  // the key again.
  platform::SettingsStore::set(platform::SettingsStore::kUser, QStringLiteral("QNewPart"), QStringLiteral("1"));
  sections::SetFieldInSection(*d.e, QStringLiteral("Квартал"), QStringLiteral("Кквартал"), QStringLiteral("50:01:02"));
  const int s = d.e->НомерРаздела(QStringLiteral("Квартал"));
  EXPECT_TRUE(d.e->state.bVklEst(1, s));
  // TabKey of the current TS1 index gives the key of the section whose tab is shown.
  EXPECT_EQ(d.e->TabKey(d.e->TS1->currentIndex()), QStringLiteral("Квартал"));
  EXPECT_EQ(d.combo(QStringLiteral("Кквартал"))->currentText(), QStringLiteral("50:01:02"));
  EXPECT_FALSE(d.e->state.bAddRazd);

  // A second call adds the second instance and writes into it.
  sections::SetFieldInSection(*d.e, QStringLiteral("Квартал"), QStringLiteral("Кквартал"), QStringLiteral("50:01:03"));
  // combo(field, n) finds the control through ElementIndex(n, row), so the second instance has its
  // own combo. Instance 1 keeps the value written by the first call.
  EXPECT_EQ(d.combo(QStringLiteral("Кквартал"), 2)->currentText(), QStringLiteral("50:01:03"));
  EXPECT_EQ(d.combo(QStringLiteral("Кквартал"), 1)->currentText(), QStringLiteral("50:01:02"));
}

// With QNewPart set to "1", selecting the tab of an absent section asks a question containing "не
// является обязательным". Answering Yes includes instance 1 of that section.
TEST(OfferToAddSection, ASingleSectionIsNeverAddedTwice) {
  Document d;
  platform::SettingsStore::set(platform::SettingsStore::kUser, QStringLiteral("QNewPart"), QStringLiteral("1"));
  const int tabs = d.e->TS1->count();
  {
    // Each ScriptedUi sits in its own block, so its scripted answers apply only to the calls
    // inside that block.
    ScriptedUi ui;
    ui.expectMessage(QStringLiteral("не является обязательным"), MsgAnswer::Yes);
    d.select(QStringLiteral("Индивидуальная"));
  }
  const int s = d.e->НомерРаздела(QStringLiteral("Индивидуальная"));
  EXPECT_TRUE(d.e->state.bVklEst(1, s));
  {
    // Entering the tab again asks nothing; adding again is refused.
    ScriptedUi ui;
    // Leaving for another tab first makes the next select a fresh entry into "Индивидуальная".
    // select calls SelectTab only for the tabs whose caption matches.
    d.select(QStringLiteral("Титульный"));
    d.select(QStringLiteral("Индивидуальная"));
    // This expectation comes after both selects, so re-entering the tab must not raise any
    // message. No answer is scripted for the refusal itself.
    ui.expectMessage(QStringLiteral("только в одном экземпляре"));
    d.add(QStringLiteral("Индивидуальная"));
  }
  EXPECT_EQ(d.e->TS1->count(), tabs);
  EXPECT_FALSE(d.e->state.bVklEst(2, s));
}

}  // namespace
