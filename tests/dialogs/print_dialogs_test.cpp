// The print and join choosers over the real section model.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/dialog_protocol.h"
#include "common/scripted_ui.h"
#include "dialogs/frm_join_dial.h"
#include "dialogs/frm_ur_dial.h"
#include "engine/form_engine.h"
#include "platform/twips.h"

namespace {

using engine::FormEngine;

// These are indices into the engine's 13 sections, and only the ones these tests touch are named.
constexpr int kTitle = 0, kSettings = 1, kDistrict = 2, kParams = 5, kFactors = 7, kReport = 12;

// The descriptors must be built before ResetForNewDocument, which takes the section list built
// from them.
std::unique_ptr<FormEngine> Engine() {
  auto e = std::make_unique<FormEngine>(engine::MainWindowProfile());
  e->BuildDescriptors();
  e->state.ResetForNewDocument(e->sections);
  return e;
}

// n present instances of section s.
void Present(FormEngine& e, int s, int n) {
  for (int k = 1; k <= n; ++k) e.state.SetVklEst(k, s, true);
  e.state.SetVklKol(s, std::max(e.state.iVklKol(s), n));
}

QStringList Captions(const dialogs::PagedCheckDialog& d) {
  QStringList out;
  for (int i = 0; i < d.count(); ++i) out << d.Ch1(i)->text();
  return out;
}

QList<int> Visible(const dialogs::PagedCheckDialog& d) {
  QList<int> out;
  for (int i = 0; i < d.count(); ++i)
    if (!d.Ch1(i)->isHidden()) out << i;
  return out;
}

class PrintChooser : public ::testing::Test {
 protected:
  // Page() is static and kept across openings of the chooser, so each test starts it from page 0.
  void SetUp() override { FrmUrDial::Page() = 0; }
};

TEST_F(PrintChooser, ListsPresentPrintableInstancesTickedByTheirMarks) {
  auto e = Engine();
  Present(*e, kDistrict, 2);
  Present(*e, kReport, 3);
  // District instance 2 is marked for printing. Settings and parameters are marked too, but they
  // are sections the chooser never lists.
  e->state.SetVklPech(2, kDistrict, true);
  e->state.SetVklPech(1, kSettings, true);
  e->state.SetVklPech(1, kParams, true);
  Module1::Dial().bDialOK = -1;
  FrmUrDial d(*e);
  EXPECT_EQ(Module1::Dial().bDialOK, 0);
  EXPECT_EQ(d.windowTitle(), "Печатная форма");
  // Present instances after the first get " (n)". Settings and parameters are absent from the
  // list.
  EXPECT_EQ(Captions(d), QStringList({"Титульный", "Район", "Район (2)", "Информация", "Объекты", "Факторы",
                                      "Индивидуальная - вариант II", "Индивидуальная - вариант II (2)",
                                      "Индивидуальная - вариант II (3)"}));
  EXPECT_FALSE(d.Ch1(1)->isChecked());
  EXPECT_TRUE(d.Ch1(2)->isChecked());
  // The sections that are never printed lose their marks at opening.
  EXPECT_FALSE(e->state.bVklPech(1, kSettings));
  EXPECT_FALSE(e->state.bVklPech(1, kParams));

  // The third report instance: the Roman numeral is no digit.
  d.Ch1(8)->setChecked(true);
  d.Ch1(2)->setChecked(false);
  d.OKButton_Click();
  EXPECT_EQ(Module1::Dial().bDialOK, -1);
  EXPECT_TRUE(e->state.bVklPech(3, kReport));
  EXPECT_FALSE(e->state.bVklPech(2, kDistrict));
}

// Cancel writes nothing back. OK with every box cleared still sets bDialOK to -1 and clears
// instance 1 of all 13 sections, unlike the join chooser.
TEST_F(PrintChooser, CancelKeepsTheMarksAndOkWithNothingTickedClearsThem) {
  auto e = Engine();
  e->state.SetVklPech(1, kTitle, true);
  {
    FrmUrDial d(*e);
    d.Отметить_Click(0);
    d.CancelButton_Click();
    EXPECT_EQ(Module1::Dial().bDialOK, 0);
    EXPECT_TRUE(e->state.bVklPech(1, kTitle));
  }
  FrmUrDial d(*e);
  d.Отметить_Click(0);
  d.OKButton_Click();
  EXPECT_EQ(Module1::Dial().bDialOK, -1);
  for (int s = 0; s < 13; ++s) EXPECT_FALSE(e->state.bVklPech(1, s)) << s;
}

struct PagingCase {
  int boxes;           // check boxes wanted
  int windowWidth;     // twips, outer
  QList<int> first;    // shown at opening (first and last index)
  QList<int> afterNext;
};

class PrintChooserPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(PrintChooserPaging, TwoColumnsOfFifteen) {
  FrmUrDial::Page() = 0;
  auto e = Engine();
  // Five standing boxes (title, information, objects, factors) plus districts.
  const int standing = 4;
  Present(*e, kDistrict, GetParam().boxes - standing);
  FrmUrDial d(*e);
  ASSERT_EQ(d.count(), GetParam().boxes);
  // The dialog's inner width is the outer window width minus 90 twips. It is 4050 outer below 15
  // boxes and 5640 from 15 on.
  EXPECT_EQ(d.width(), platform::twipsToPixels(GetParam().windowWidth - 90));
  const QList<int> v = Visible(d);
  EXPECT_EQ(QList<int>({v.first(), v.last()}), GetParam().first);
  // The first column starts at x = 240 twips, and the sixteenth visible box, which opens the
  // second column, sits at 2880.
  EXPECT_EQ(d.Ch1(v.first())->x(), platform::twipsToPixels(240));
  if (v.size() > 15) {
    EXPECT_EQ(d.Ch1(v[15])->x(), platform::twipsToPixels(2880));
  }
  d.Cmd1_Click(1);
  const QList<int> w = Visible(d);
  EXPECT_EQ(QList<int>({w.first(), w.last()}), GetParam().afterNext);
  // A second ">" at the last page changes nothing, and "<" returns exactly the first view.
  d.Cmd1_Click(1);
  EXPECT_EQ(Visible(d), w);  // at the last page already
  d.Cmd1_Click(0);
  EXPECT_EQ(Visible(d), v);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintChooserPaging,
                         ::testing::Values(PagingCase{14, 4050, {0, 13}, {0, 13}},
                                           PagingCase{15, 5640, {0, 14}, {0, 14}},
                                           PagingCase{31, 5640, {0, 29}, {15, 30}}));

TEST_F(PrintChooser, TickAllReachesHiddenColumnsAndAnEmptyPageSaysSo) {
  auto e = Engine();
  // With 50 districts plus 4 standing sections, there are 54 boxes, and marking all ticks boxes
  // hidden on other pages too.
  Present(*e, kDistrict, 50);
  {
    FrmUrDial d(*e);
    d.Отметить_Click(1);
    for (int i = 0; i < d.count(); ++i) EXPECT_TRUE(d.Ch1(i)->isChecked()) << i;
    d.Cmd1_Click(1);
    d.Cmd1_Click(1);
    EXPECT_EQ(FrmUrDial::Page(), 2);
    EXPECT_EQ(d.EmptyPageNote(), QString());
    d.CancelButton_Click();
  }
  // Reopened with fewer boxes than the kept page needs.
  auto small = Engine();
  // The fresh engine has only the 4 standing boxes, but page 2 was kept. That page shows none of
  // them and shows the empty-page note instead. Page 1 starts at box 15, so one "<" is still
  // empty. Only page 0 shows all four.
  FrmUrDial d(*small);
  EXPECT_TRUE(Visible(d).isEmpty());
  EXPECT_EQ(d.EmptyPageNote(), "На этой странице нет разделов. Нажмите кнопку \"<\" или \">\".");
  d.Cmd1_Click(0);
  EXPECT_TRUE(Visible(d).isEmpty());  // one column back at a time
  d.Cmd1_Click(0);
  EXPECT_EQ(Visible(d).size(), d.count());
  EXPECT_EQ(d.EmptyPageNote(), QString());
}

TEST_F(PrintChooser, ADocumentWithNothingPrintableSaysSo) {
  auto e = Engine();
  // Clearing presence of the four standing sections leaves nothing to list, and a different note
  // is shown.
  for (int s : {kTitle, 4, 6, kFactors}) e->state.SetVklEst(1, s, false);
  FrmUrDial d(*e);
  EXPECT_EQ(d.count(), 0);
  EXPECT_EQ(d.EmptyPageNote(), "В документе нет разделов, которые можно распечатать.");
}

class JoinChooser : public ::testing::Test {
 protected:
  // Each test points the join state at a fresh temporary folder with file prefix "Реестр 1". isOO
  // is set, and every mark is preset to "1" so that tests can see which marks the chooser resets.
  void SetUp() override {
    FrmJoinDial::Page() = 0;
    auto& j = dialogs::Join();
    j.sdir = dir.path();
    j.sfl = "Реестр 1";
    j.isOO = true;
    std::fill(j.sVklFile.begin(), j.sVklFile.end(), QString("1"));
  }
  // Creates an empty file, because only the file's name matters to the chooser.
  void Touch(const QString& name) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QTemporaryDir dir;
};

TEST_F(JoinChooser, NothingOrOneDocumentIsToldAndNotShown) {
  auto e = Engine();
  {
    testing_ui::ScriptedUi ui;
    ui.expectMessage("Не найдено ни одного распечатанного раздела. Распечатайте все разделы с помощью команды \"Печать...\"");
    FrmJoinDial d(*e);
    EXPECT_FALSE(d.ShouldShow());
    EXPECT_EQ(Module1::Dial().bDialOK, 0);
    // Finding no file resets the marks to "0" even though the chooser is never shown.
    EXPECT_EQ(dialogs::Join().mark(1, kTitle), "0");
  }
  Touch("Реестр 1 Титульный.odt");
  // With isOO set, only the .odt file counts, so this is still a single section.
  Touch("Реестр 1 Титульный.doc");  // Word's documents are not Writer's
  testing_ui::ScriptedUi ui;
  ui.expectMessage("Найден только один распечатанный раздел. Распечатайте все разделы с помощью команды \"Печать в Writer...\"");
  FrmJoinDial d(*e);
  EXPECT_FALSE(d.ShouldShow());
}

TEST_F(JoinChooser, ListsTheNewestCopiesAndKeepsInstancesApart) {
  auto e = Engine();
  Present(*e, kDistrict, 2);
  // The instance count is raised to 20 while instance 20 itself is not present.
  e->state.SetVklKol(kDistrict, 20);
  Present(*e, kReport, 1);
  for (const char* name : {"Реестр 1 Настройки.odt", "Реестр 1 Район.odt", "Реестр 1 Район (1).odt",
                           "Реестр 1 Район (2).odt", "Реестр 1 Район 2.odt", "Реестр 1 Район 20.odt",
                           "Реестр 1 Индивидуальная - вариант II.odt", "Реестр 1 Информация.doc"})
    Touch(name);
  FrmJoinDial d(*e);
  ASSERT_TRUE(d.ShouldShow());
  EXPECT_EQ(d.windowTitle(), "Печатная форма");
  // Of the plain, "(1)" and "(2)" files for district instance 1, only the "(2)" copy is listed.
  // "Район 2" and "Район 20" are separate instances. The settings file and the .doc are not
  // listed.
  EXPECT_EQ(Captions(d), QStringList({"Реестр 1 Район (2).odt", "Реестр 1 Район 2.odt", "Реестр 1 Район 20.odt",
                                      "Реестр 1 Индивидуальная - вариант II.odt"}));
  // Instance 20 is no longer part of the document: listed, not ticked.
  EXPECT_TRUE(d.Ch1(1)->isChecked());
  EXPECT_FALSE(d.Ch1(2)->isChecked());
  EXPECT_EQ(dialogs::Join().mark(1, kSettings), "0");
  EXPECT_EQ(d.width(), platform::twipsToPixels(5880 - 90));

  d.Ch1(0)->setChecked(false);
  d.Ch1(2)->setChecked(true);
  d.OKButton_Click();
  EXPECT_EQ(Module1::Dial().bDialOK, -1);
  EXPECT_EQ(dialogs::Join().mark(1, kDistrict), "0");
  EXPECT_EQ(dialogs::Join().mark(20, kDistrict), "1");
  // MarkedDocuments gives the full paths of the ticked documents in list order: district 2,
  // district 20 and then the report.
  const std::vector<QString> docs = FrmJoinDial::MarkedDocuments(*e);
  ASSERT_EQ(docs.size(), 3u);
  EXPECT_EQ(docs[0], dir.filePath("Реестр 1 Район 2.odt"));
  EXPECT_EQ(docs[2], dir.filePath("Реестр 1 Индивидуальная - вариант II.odt"));
}

TEST_F(JoinChooser, OkWithNothingTickedGivesNoResult) {
  auto e = Engine();
  Touch("Реестр 1 Титульный.odt");
  Touch("Реестр 1 Информация.odt");
  FrmJoinDial d(*e);
  // Unlike the print chooser, OK with nothing ticked leaves bDialOK at 0, and all marks end as
  // "0".
  d.Отметить_Click(0);
  Module1::Dial().bDialOK = 0;
  d.OKButton_Click();
  EXPECT_EQ(Module1::Dial().bDialOK, 0);
  EXPECT_EQ(dialogs::Join().mark(1, kTitle), "0");
  EXPECT_EQ(dialogs::Join().mark(1, 4), "0");
}

}  // namespace
