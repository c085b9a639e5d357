// The classifier search dialog and the font chooser.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <random>

#include "app/dialog_protocol.h"
#include "common/scripted_ui.h"
#include "dialogs/classifier_history.h"
#include "dialogs/frm_clsf.h"
#include "dialogs/frm_font.h"
#include "platform/ansi_text.h"
#include "platform/settings_store.h"
#include "platform/twips.h"

namespace {

using engine::DictionaryEntry;
using platform::SettingsStore;

// Six dUtil rows whose codes nest by their leading digits (110 and 120 under 100, 111 under 110,
// 210 under 200) and one dConstructions row; every expectation about tree shape, order and search
// in this file rests on these codes and texts.
const std::vector<DictionaryEntry> kTable = {
    {"dUtil", "100", "Земли", ""},        {"dUtil", "110", "Пашни", ""},  {"dUtil", "111", "Орошаемые пашни", ""},
    {"dUtil", "120", "Луга", ""},         {"dUtil", "200", "Здания", ""}, {"dUtil", "210", "Жилые здания", ""},
    {"dConstructions", "1", "Мост", ""},
};

// Every node's text in the order shown, two blanks of indent per level.
QStringList shown(const frmClsf& d) {
  QStringList out;
  // QTreeWidgetItemIterator walks parents before their children in display order, so the list
  // reads like the visible tree; depth comes from climbing parent() links, e.g. "111 Орошаемые
  // пашни" has two ancestors and gets four blanks.
  for (QTreeWidgetItemIterator it(d.trV()); *it; ++it) {
    int depth = 0;
    for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++depth;
    out << QString(depth * 2, QLatin1Char(' ')) + (*it)->text(0);
  }
  return out;
}

// An empty string stands for no current item, which is what an emptied tree gives.
QString selected(const frmClsf& d) { return d.trV()->currentItem() ? d.trV()->currentItem()->text(0) : QString(); }

// Returns the first node whose column-0 text is exactly equal, or null; callers that dereference
// the result rely on the text being present.
QTreeWidgetItem* node(const frmClsf& d, const QString& text) {
  for (QTreeWidgetItemIterator it(d.trV()); *it; ++it)
    if ((*it)->text(0) == text) return *it;
  return nullptr;
}

// Each test starts as a first run: no history, no remembered sort.
class ClassifierDialog : public ::testing::Test {
 protected:
  // Without this reset, a history file or a sort choice written by an earlier test would change
  // the tree order and the history assertions of the next one.
  void SetUp() override {
    QFile::remove(dialogs::ClassifierHistoryPath());
    SettingsStore::remove(SettingsStore::kSettings, QStringLiteral("keySortA"));
    SettingsStore::remove(SettingsStore::kSettings, QStringLiteral("keySortKod"));
    Open(QStringLiteral("dUtil"));
  }
  // The dialog takes its inputs from the shared Module1::Dial() exchange, so bDialOK, sDialRez
  // (the dictionary id) and sKodFiltr (the code prefix) must be set before it is built; bDialOK
  // starts at 0 so a choice (-1) can be told from none. Assigning a new dialog destroys the
  // previous one.
  void Open(const QString& id, const QString& prefix = QString()) {
    Module1::Dial().bDialOK = 0;
    Module1::Dial().sDialRez = id;
    Module1::Dial().sKodFiltr = prefix;
    dialog = std::make_unique<frmClsf>(kTable);
    dialog->show();
  }
  // Types text and lets the search delay run out.
  void Search(const QString& text) {
    // setEditText alone only arms Timer1; calling Timer1_Timer directly runs the search at once
    // instead of waiting kSearchDelayMs.
    dialog->cmFind()->setEditText(text);
    dialog->Timer1_Timer();
  }
  std::unique_ptr<frmClsf> dialog;
};

// The tree is built on open with no search pending, and the history file exists even though
// nothing was searched yet.
TEST_F(ClassifierDialog, OpensWithTheWholeTreeExpandedAndTheFirstNodeSelected) {
  EXPECT_EQ(shown(*dialog), (QStringList{"100 Земли", "  110 Пашни", "    111 Орошаемые пашни", "  120 Луга",
                                         "200 Здания", "  210 Жилые здания"}));
  EXPECT_TRUE(node(*dialog, "100 Земли")->isExpanded());
  EXPECT_EQ(selected(*dialog), QStringLiteral("100 Земли"));
  EXPECT_FALSE(dialog->Timer1()->isActive());
  EXPECT_TRUE(QFile::exists(dialogs::ClassifierHistoryPath()));

  // Prefix "2" keeps only the 200 branch; the dConstructions dictionary shows its text without a
  // code.
  Open(QStringLiteral("dUtil"), QStringLiteral("2"));
  EXPECT_EQ(shown(*dialog), (QStringList{"200 Здания", "  210 Жилые здания"}));
  Open(QStringLiteral("dConstructions"));
  EXPECT_EQ(shown(*dialog), (QStringList{"Мост"}));
}

// The search opens on the value the field or cell held, in whatever form
// the list showed it; an unknown value leaves the first node selected.
TEST_F(ClassifierDialog, OpensOnTheCurrentValue) {
  // Each pair is the value handed to SelectValue and the node expected to become current: the text
  // alone, "code - text", "text (code)" or the bare code all find the same entry.
  const char* const cases[][2] = {{"Жилые здания", "210 Жилые здания"}, {"210 - Жилые здания", "210 Жилые здания"},
                                  {"Пашни (110)", "110 Пашни"},          {"111", "111 Орошаемые пашни"},
                                  {"Нет такого", "100 Земли"},           {"Найти...", "100 Земли"}};
  for (const auto& c : cases) {
    Open(QStringLiteral("dUtil"));
    dialog->SelectValue(QString::fromUtf8(c[0]));
    EXPECT_EQ(selected(*dialog), QString::fromUtf8(c[1])) << c[0];
  }
}

// Until the timer fires the tree keeps all six rows; firing it stops the timer, so one run per
// pause in typing.
TEST_F(ClassifierDialog, SearchesOnce500MsAfterTheLastChange) {
  dialog->cmFind()->setEditText(QStringLiteral("паш"));
  EXPECT_TRUE(dialog->Timer1()->isActive());
  EXPECT_EQ(dialog->Timer1()->interval(), frmClsf::kSearchDelayMs);
  EXPECT_EQ(shown(*dialog).size(), 6) << "nothing happens before the delay has run out";
  dialog->Timer1_Timer();
  EXPECT_FALSE(dialog->Timer1()->isActive());
  // Only matching rows are shown: 100 Земли does not match "паш" and drops out, while 111 stays
  // nested under 110 by its own code.
  EXPECT_EQ(shown(*dialog), (QStringList{"110 Пашни", "  111 Орошаемые пашни"}));

  // The same words with a blank more do not rebuild the tree.
  QTreeWidgetItem* before = dialog->trV()->topLevelItem(0);
  // The top-level item keeps its identity, which proves no rebuild: a trailing blank leaves the
  // same words.
  Search(QStringLiteral("паш "));
  EXPECT_EQ(dialog->trV()->topLevelItem(0), before);

  // Each word must match the code or the text: "здан" is in both 200 and 210, but only 210's code
  // contains "1".
  Search(QStringLiteral("1 здан"));
  EXPECT_EQ(shown(*dialog), (QStringList{"210 Жилые здания"}));
  Search(QStringLiteral("лес"));
  EXPECT_EQ(shown(*dialog), QStringList{});
}

// Only the text present when the timer fires counts; it equals the empty text the tree was built
// for, so the tree object is left untouched.
TEST_F(ClassifierDialog, TypingAndDeletingWithinTheDelayLeavesTheTree) {
  QTreeWidgetItem* before = dialog->trV()->topLevelItem(0);
  dialog->cmFind()->setEditText(QStringLiteral("жил"));
  dialog->cmFind()->setEditText(QString());
  dialog->Timer1_Timer();
  EXPECT_EQ(dialog->trV()->topLevelItem(0), before);
}

// 111 still matches "паш" and stays current; it is gone after "здан", so the selection falls to
// the first node shown, 200 Здания.
TEST_F(ClassifierDialog, ASearchKeepsTheSelectedEntryWhenItIsStillShown) {
  dialog->trV()->setCurrentItem(node(*dialog, "111 Орошаемые пашни"));
  Search(QStringLiteral("паш"));
  EXPECT_EQ(selected(*dialog), QStringLiteral("111 Орошаемые пашни"));
  Search(QStringLiteral("здан"));
  EXPECT_EQ(selected(*dialog), QStringLiteral("200 Здания"));
}

// Choosing sets bDialOK to -1, puts the whole node text in sDialRez, hides the dialog, appends the
// typed search text (not the node) to the history file and stores the window state as "0".
TEST_F(ClassifierDialog, ChoosingGivesTheNodeTextAndTheFlag) {
  Search(QStringLiteral("жил"));
  dialog->bPrint_Click();
  EXPECT_EQ(Module1::Dial().bDialOK, -1);
  EXPECT_EQ(Module1::Dial().sDialRez, QStringLiteral("210 Жилые здания"));
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(platform::readAnsiLines(dialogs::ClassifierHistoryPath()).lines, QStringList{"жил"});
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, QStringLiteral("frmClsfState")), QStringLiteral("0"));
}

TEST_F(ClassifierDialog, AMaximisedDialogKeepsItsSizeAndReopensNormal) {
  const QSize normal = dialog->frameGeometry().size();
  dialog->showMaximized();
  // Processing events lets the maximise take effect before the frame geometry is read.
  QApplication::processEvents();
  ASSERT_TRUE(dialog->isMaximized());
  const QRect maximised = dialog->frameGeometry();
  ASSERT_NE(maximised.size(), normal);
  dialog->bCancel_Click();
  // Reads "frmClsf" plus the given part from the settings as a number; the checks below show the
  // maximised frame is saved converted to twips.
  const auto stored = [](const char* part) {
    return SettingsStore::get(SettingsStore::kSettings, QStringLiteral("frmClsf") + QString::fromLatin1(part)).toDouble();
  };
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, QStringLiteral("frmClsfState")), QStringLiteral("0"));
  EXPECT_DOUBLE_EQ(stored("Width"), platform::pixelsToTwips(maximised.width()));
  EXPECT_DOUBLE_EQ(stored("Height"), platform::pixelsToTwips(maximised.height()));
  EXPECT_DOUBLE_EQ(stored("Left"), platform::pixelsToTwips(maximised.x()));
}

// A choice made while Timer1 is pending does not run the search first: the result is the node that
// was current before typing, and the pending search is cancelled.
TEST_F(ClassifierDialog, EnterWhileASearchIsPendingChoosesTheSelectedNode) {
  dialog->cmFind()->setEditText(QStringLiteral("жил"));
  ASSERT_TRUE(dialog->Timer1()->isActive());
  dialog->bPrint_Click();
  EXPECT_EQ(Module1::Dial().sDialRez, QStringLiteral("100 Земли"));
  EXPECT_FALSE(dialog->Timer1()->isActive());
}

TEST_F(ClassifierDialog, AnEmptyTreeRefusesAChoice) {
  // ScriptedUi checks that the expected message is shown; the expectation is registered before the
  // click that raises it.
  testing_ui::ScriptedUi ui;
  Search(QStringLiteral("лес"));
  ui.expectMessage(QStringLiteral("Сначала выберите строку!"));
  dialog->bPrint_Click();
  EXPECT_TRUE(dialog->isVisible());
  // A refused choice leaves the exchange as Open set it: flag 0 and sDialRez still the dictionary
  // id.
  EXPECT_EQ(Module1::Dial().bDialOK, 0);
  EXPECT_EQ(Module1::Dial().sDialRez, QStringLiteral("dUtil"));
}

TEST_F(ClassifierDialog, CancelAndTheCloseBoxGiveNoResult) {
  // Starting from -1 proves Cancel clears the flag; closing with close() must do the same.
  Module1::Dial().bDialOK = -1;
  dialog->bCancel_Click();
  EXPECT_EQ(Module1::Dial().bDialOK, 0);
  Open(QStringLiteral("dUtil"));
  dialog->close();
  EXPECT_EQ(Module1::Dial().bDialOK, 0);
  EXPECT_EQ(Module1::Dial().sDialRez, QStringLiteral("dUtil"));
}

TEST_F(ClassifierDialog, ADoubleClickChoosesOnlyANodeWithoutChildren) {
  // A node with children (200 Здания) ignores the double-click and the dialog stays open; a leaf
  // is chosen once it is current.
  emit dialog->trV()->itemDoubleClicked(node(*dialog, "200 Здания"), 0);
  EXPECT_TRUE(dialog->isVisible());
  dialog->trV()->setCurrentItem(node(*dialog, "120 Луга"));
  emit dialog->trV()->itemDoubleClicked(node(*dialog, "120 Луга"), 0);
  EXPECT_EQ(Module1::Dial().bDialOK, -1);
  EXPECT_EQ(Module1::Dial().sDialRez, QStringLiteral("120 Луга"));
}

TEST_F(ClassifierDialog, SortButtonsAreExclusiveAndRemembered) {
  // The sort actions are looked up by their settings keys.
  QAction* byText = dialog->Button(QStringLiteral("keySortA"));
  QAction* byCode = dialog->Button(QStringLiteral("keySortKod"));
  dialog->trV()->setCurrentItem(node(*dialog, "120 Луга"));
  // Text order applies at every level (Здания before Земли, Луга before Пашни) and keeps the
  // current node.
  byText->trigger();
  EXPECT_EQ(shown(*dialog), (QStringList{"200 Здания", "  210 Жилые здания", "100 Земли", "  120 Луга", "  110 Пашни",
                                         "    111 Орошаемые пашни"}));
  EXPECT_EQ(selected(*dialog), QStringLiteral("120 Луга"));
  byCode->trigger();
  EXPECT_FALSE(byText->isChecked());
  EXPECT_EQ(shown(*dialog).first(), QStringLiteral("100 Земли"));
  dialog->bCancel_Click();
  // Both states are written when the dialog closes, as "0" and "1".
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, QStringLiteral("keySortA")), QStringLiteral("0"));
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, QStringLiteral("keySortKod")), QStringLiteral("1"));

  // A stored keySortA of "1" checks that button on the next open and shows text order at once.
  SettingsStore::set(SettingsStore::kSettings, QStringLiteral("keySortA"), QStringLiteral("1"));
  Open(QStringLiteral("dUtil"));
  EXPECT_TRUE(dialog->Button(QStringLiteral("keySortA"))->isChecked());
  EXPECT_FALSE(dialog->Button(QStringLiteral("keySortKod"))->isChecked());
  EXPECT_EQ(shown(*dialog).first(), QStringLiteral("200 Здания"));
}

TEST_F(ClassifierDialog, CollapseAndExpandAll) {
  // Collapse reaches nested nodes too, and expand reopens them.
  dialog->Button(QStringLiteral("keyMinim"))->trigger();
  EXPECT_FALSE(node(*dialog, "100 Земли")->isExpanded());
  EXPECT_FALSE(node(*dialog, "110 Пашни")->isExpanded());
  dialog->Button(QStringLiteral("keyExpand"))->trigger();
  EXPECT_TRUE(node(*dialog, "110 Пашни")->isExpanded());
}

// The combo's "Найти..." through the real opener: the dialog runs modally
// over the exchange and the combo takes the chosen entry.
TEST_F(ClassifierDialog, TheOpenerShowsTheDialogAndTheComboTakesTheChoice) {
  // Dropping the fixture's dialog leaves only the modal one for activeModalWidget to find. The
  // opener installed here is what SearchClassifierForCombo uses, and it is cleared at the end so
  // later tests do not inherit it.
  dialog.reset();
  Module1::SetClassifierOpener(&frmClsf::Run);
  QComboBox combo;
  combo.addItems({"Найти...", "Земли", "Луга"});
  struct Step {
    const char* typed;
    bool choose;
    const char* comboText;
  };
  // Typing "луг" and choosing makes the combo show "Луга", the chosen node's text without its
  // code; closing without a choice leaves the combo with no current text and the flag 0.
  const Step steps[] = {{"луг", true, "Луга"}, {"", false, ""}};
  for (const Step& step : steps) {
    QString caption;
    // Starting from -1 makes the closing step prove the flag is cleared.
    Module1::Dial().bDialOK = -1;
    QTimer::singleShot(0, [&] {  // runs in the dialog's own event loop
      auto* d = qobject_cast<frmClsf*>(QApplication::activeModalWidget());
      if (!d) return;
      // The caption is captured to check the title is "Найти: " followed by the caption argument.
      caption = d->windowTitle();
      d->cmFind()->setEditText(QString::fromUtf8(step.typed));
      d->Timer1_Timer();
      if (step.choose) d->bPrint_Click();
      else d->close();
    });
    // This call blocks in the modal dialog until the queued step closes it, so the checks below
    // see the final state.
    Module1::SearchClassifierForCombo(&combo, QStringLiteral("Угодье"), QStringLiteral("dUtil"), QString(), kTable);
    EXPECT_EQ(caption, QStringLiteral("Найти: Угодье"));
    EXPECT_EQ(combo.currentText(), QString::fromUtf8(step.comboText)) << step.typed;
    EXPECT_EQ(Module1::Dial().bDialOK, step.choose ? -1 : 0) << step.typed;
  }
  Module1::SetClassifierOpener({});
}

// Choices made with these texts in the search box, the file holding «дом» and «дача» before each.
TEST_F(ClassifierDialog, TheHistoryKeepsWholeEntries) {
  struct Case {
    const char* typed;
    QStringList file;
  };
  // Each case starts from the two entries; empty or blank text and text with no ANSI characters
  // add nothing, an exact repeat leaves the file as it was, text that is only part of an entry
  // ("да", "ом") is added whole, "  сад   огород " is stored trimmed with single blanks, and "-
  // -" is stored as "-".
  const Case cases[] = {
      {"дом", {"дом", "дача"}},
      {"да", {"дом", "дача", "да"}},
      {"ом", {"дом", "дача", "ом"}},
      {"дома", {"дом", "дача", "дома"}},
      {"", {"дом", "дача"}},
      {"   ", {"дом", "дача"}},
      {"-  -", {"дом", "дача", "-"}},
      {"  сад   огород ", {"дом", "дача", "сад огород"}},
      {"日本", {"дом", "дача"}},
  };
  const QString path = dialogs::ClassifierHistoryPath();
  for (const Case& c : cases) {
    ASSERT_TRUE(platform::writeAnsiLines(path, {"дом", "дача"}).ok);
    dialogs::RememberClassifierSearch(path, QString::fromUtf8(c.typed));
    EXPECT_EQ(platform::readAnsiLines(path).lines, c.file) << c.typed;
  }
  QFile::remove(path);
  // With no file, nothing is created and false is returned.
  EXPECT_FALSE(dialogs::RememberClassifierSearch(path, QStringLiteral("дом"))) << "a missing file stays missing";
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ClassifierDialog, TheHistoryListIsCleanedAndBounded) {
  const QString path = dialogs::ClassifierHistoryPath();
  QStringList lines;
  for (int i = 0; i < dialogs::kHistoryLimit + 20; ++i) lines << QStringLiteral("поиск %1").arg(i);
  // The lines after the numbered ones: a lone "-", runs of blanks, one line longer than
  // kHistoryLineLimit and one with a control character.
  lines << "-" << "дом   сад" << QString(dialogs::kHistoryLineLimit + 1, QChar(u'ж')) << QStringLiteral("а\x01б");
  ASSERT_TRUE(platform::writeAnsiLines(path, lines).ok);
  const QStringList items = dialogs::ClassifierHistoryItems(path);
  ASSERT_FALSE(items.isEmpty());
  // "дом сад" coming last shows the over-long and the control-character lines after it were
  // dropped and the blanks collapsed; the oldest numbered entries give way to the limit.
  EXPECT_EQ(items.last(), QStringLiteral("дом сад"));
  EXPECT_FALSE(items.contains(QStringLiteral("-")));
  EXPECT_FALSE(items.contains(QStringLiteral("поиск 0")));
  EXPECT_LE(items.size(), dialogs::kHistoryLimit);

  // A new entry drops the oldest, never growing past the limit.
  ASSERT_TRUE(dialogs::RememberClassifierSearch(path, QStringLiteral("новый")));
  const QStringList stored = platform::readAnsiLines(path).lines;
  // The file is trimmed to exactly kHistoryLimit lines with the new entry last.
  EXPECT_EQ(stored.size(), dialogs::kHistoryLimit);
  EXPECT_EQ(stored.last(), QStringLiteral("новый"));

  Open(QStringLiteral("dUtil"));
  // The stored file holds kHistoryLimit lines, one of them "-", so the combo offers one fewer.
  EXPECT_EQ(dialog->cmFind()->count(), dialogs::kHistoryLimit - 1) << "the lone \"-\" is not offered";
  EXPECT_EQ(dialog->cmFind()->currentText(), QString()) << "the history offers, it does not fill the box";
}

TEST(ClassifierHistory, DamagedBytesNeverBreakTheReader) {
  QByteArray sample = platform::encodeAnsi(QStringLiteral("дом\r\nдача\r\nсад огород\r\n-\r\n"));
  // A fixed seed makes every run damage the bytes the same way.
  std::mt19937 random(20261214);
  for (int round = 0; round < 3000; ++round) {
    QByteArray bytes = sample;
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits; ++e) {
      // at may equal the size so an insert can append; a removal or an overwrite is skipped there.
      const int at = static_cast<int>(random() % (bytes.size() + 1));
      switch (random() % 3) {
        case 0: bytes.insert(at, static_cast<char>(random() % 256)); break;
        case 1: if (at < bytes.size()) bytes.remove(at, 1); break;
        default: if (at < bytes.size()) bytes[at] = static_cast<char>(random() % 256);
      }
    }
    // Every hundredth round repeats the damaged bytes up to 500 times, so the input can hold far
    // more lines than kHistoryLimit.
    if (round % 100 == 0) bytes = bytes.repeated(1 + static_cast<int>(random() % 500));
    // Odd rounds pass true as the second argument so both paths of ParseClassifierHistory are
    // exercised.
    const QStringList lines = dialogs::ParseClassifierHistory(bytes, round % 2 == 1);
    ASSERT_LE(lines.size(), dialogs::kHistoryLimit);
    for (const QString& line : lines) {
      ASSERT_FALSE(line.isEmpty());
      ASSERT_LE(line.size(), dialogs::kHistoryLineLimit);
    }
  }
}

TEST(frmFont, SelectsTheCurrentFontWithoutRegardToCase) {
  const QStringList families = QFontDatabase::families();
  // The test needs one installed family to select.
  if (families.isEmpty()) GTEST_SKIP() << "no fonts installed";
  const QString family = families.first();
  Module1::Dial().bDialOK = -1;
  // Passing the family in upper case checks the list is matched without regard to case;
  // constructing the dialog clears the flag.
  frmFont d(family.toUpper());
  EXPECT_EQ(Module1::Dial().bDialOK, 0) << "its load clears the flag";
  ASSERT_NE(d.List1()->currentItem(), nullptr);
  EXPECT_EQ(d.List1()->currentItem()->text(), family);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Выбор шрифта"));
  // OK copies the selected family into sVybShrift() and into the exchange's sVybShrift, and sets
  // the flag to -1.
  d.OKButton_Click();
  EXPECT_EQ(d.sVybShrift(), family);
  EXPECT_EQ(Module1::Dial().bDialOK, -1);
  EXPECT_EQ(Module1::Dial().sVybShrift, family);

  frmFont none(QStringLiteral("Нет такого шрифта"));
  // With no current row, OK gives an empty result and flag 0, the same as Cancel below.
  none.List1()->setCurrentRow(-1);
  none.OKButton_Click();
  EXPECT_FALSE(none.sVybShrift());
  EXPECT_EQ(Module1::Dial().bDialOK, 0);

  frmFont cancelled(family);
  cancelled.CancelButton_Click();
  EXPECT_FALSE(cancelled.sVybShrift());
  EXPECT_EQ(Module1::Dial().bDialOK, 0);
}

}  // namespace
