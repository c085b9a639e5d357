// The tab switch and the section commands, through the real engine offscreen
// with the scripted message boxes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QWidget>
#include <memory>

#include "common/scripted_ui.h"
#include "engine_test_support.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/settings_store.h"

namespace {

using engine::ElementIndex;
using engine::FormEngine;
using platform::MsgAnswer;
using platform::SettingsStore;
using testing_ui::ScriptedUi;

// Message fragments the scripted boxes and the recorded statuses are compared with; kOffer is part
// of the question asked when an absent tab is selected.
const QString kOffer = QStringLiteral("не является обязательным");
const QString kAdded = QStringLiteral("Раздел был добавлен.");
const QString kDeleted = QStringLiteral("Раздел удален.");
const QString kNotDeleted = QStringLiteral("Раздел не был удален.");
const QString kNotAdded = QStringLiteral("Невозможно добавить раздел.");

// Host that records what the engine reports. The tests read its status texts, its modified flag
// and how many times the window caption was refreshed.
class RecordingHost : public engine::FormHost {
 public:
  QStringList statuses;  // the texts written, in order (clearing writes none)
  QString shown;         // what the status bar shows now
  bool noSave = false;
  int captions = 0;
  // An empty text clears what is shown without adding to statuses, which lets the tests tell a
  // cleared bar from one that kept an earlier outcome.
  void ShowStatus(const QString& text) override {
    shown = text;
    if (!text.isEmpty()) statuses.append(text);
  }
  bool NoSave() const override { return noSave; }
  void SetNoSave(bool modified) override { noSave = modified; }
  void ЗаголовокОкна() override { ++captions; }
};

// A list file beside the program, windows-1251, removed afterwards.
using ListFile = engine_test::ProgramFolderFile;

// Header line the list reader accepts as the file's signature; the shorter header used further
// down is refused.
const QString kHeader = QStringLiteral("\"Verizad:DezuduraverOraziv\",\"54\",\"1.0.54\"");

class SectionTabs : public ::testing::Test {
 protected:
  // The QNewPart user setting is removed so that every test starts with the add offer enabled; a
  // stored "0" turns the offer off, as OfferAnswers shows.
  void SetUp() override {
    SettingsStore::remove(SettingsStore::kUser, QStringLiteral("QNewPart"));
    window.resize(900, 420);
    // Same build order as the page helper: descriptors, then page widgets, then cell editors, then
    // a new document through СоздатьФайл.
    e = std::make_unique<FormEngine>(engine::MainWindowProfile(), &host);
    e->BuildDescriptors();
    e->CreatePageWidgets(&window);
    e->CreateCellEditors(&window);
    e->СоздатьФайл();
    // Statuses and the modified flag from building the new document are dropped, so each test sees
    // only what its own commands report.
    host.statuses.clear();
    host.noSave = false;
  }

  int sectionOf(const char* key) { return e->НомерРаздела(QString::fromUtf8(key)); }
  int rowOf(const char* key) { return e->НомерЗакладки(QString::fromUtf8(key)); }
  // LastTabOf gives the tab of the highest instance of a repeated section, e.g. "Район (2)" once
  // two instances exist.
  void select(const char* key) { e->SelectTab(e->LastTabOf(QString::fromUtf8(key))); }
  void add(const char* key, bool silent = false) {
    QString k = QString::fromUtf8(key);
    e->ДобавитьРаздел(k, silent);
  }
  // An empty key makes DeleteSection act on the selected tab and ask first; with a section key it
  // asks nothing, as DeletingByKeyAsksNothing shows.
  void deleteSelected() {
    QString k;
    e->DeleteSection(k);
  }
  QStringList captions() const {
    QStringList out;
    for (int i = 0; i < e->TS1->count(); ++i) out.append(e->TS1->tabText(i));
    return out;
  }
  QString currentCaption() const { return e->TS1->tabText(e->TS1->currentIndex()); }
  // Value control of the field in instance n; null when that control is not a combo box.
  QComboBox* combo(const char* field, int n) {
    return qobject_cast<QComboBox*>(e->Элемент(ElementIndex(n, rowOf(field)), engine::kRoleValue));
  }

  QWidget window;
  RecordingHost host;
  std::unique_ptr<FormEngine> e;
};

// A new document has 13 tabs, one per section of the main window, with the first one selected and
// the page scrolled to its top.
TEST_F(SectionTabs, NewDocumentHasOneTabPerSectionAndShowsTheFirst) {
  ASSERT_EQ(e->TS1->count(), 13);
  EXPECT_EQ(e->TS1->currentIndex(), 0);
  EXPECT_EQ(e->state.sRazdCur, QStringLiteral("Титульный"));
  EXPECT_EQ(e->state.iVklCur, 1);
  EXPECT_EQ(e->VS1->value(), 0);
  EXPECT_EQ(captions().at(12), QStringLiteral("Индивидуальная - вариант II"));
}

// Answering Yes adds instance 1 in place: the tab count stays 13 and the value control is the same
// object as before, so no page rebuild takes place. The add is still reported, marks the document
// modified and refreshes the caption.
TEST_F(SectionTabs, ClickingAnAbsentTabOffersToAddItInPlace) {
  QWidget* before = e->Элемент(ElementIndex(1, rowOf("Рокруг")), engine::kRoleValue);
  ASSERT_NE(before, nullptr);
  {
    ScriptedUi ui;
    ui.expectMessage(kOffer, MsgAnswer::Yes);
    select("Район");
  }
  const int s = sectionOf("Район");
  EXPECT_TRUE(e->state.bVklEst(1, s));
  EXPECT_EQ(e->state.iVklKol(s), 1);
  EXPECT_EQ(e->TS1->count(), 13);
  EXPECT_EQ(currentCaption(), QStringLiteral("Район"));
  EXPECT_EQ(e->Элемент(ElementIndex(1, rowOf("Рокруг")), engine::kRoleValue), before) << "no control is rebuilt";
  EXPECT_EQ(host.statuses, QStringList{kAdded});
  EXPECT_TRUE(host.noSave);
  EXPECT_GT(host.captions, 0);
}

// The earlier outcome is shown and then dropped from statuses, so a decline can be seen to clear
// the bar without reporting anything.
TEST_F(SectionTabs, OfferAnswers) {
  const int s = sectionOf("Район");
  host.ShowStatus(kAdded);  // the outcome of an earlier command
  host.statuses.clear();
  {
    ScriptedUi ui;
    ui.expectMessage(kOffer, MsgAnswer::No);
    select("Район");
  }
  EXPECT_FALSE(e->state.bVklEst(1, s));
  EXPECT_TRUE(host.statuses.isEmpty());
  EXPECT_EQ(host.shown, QString()) << "declined: the earlier outcome does not stay";
  {
    ScriptedUi ui;
    // Cancel also declines, and it stores "0" under QNewPart, after which selecting an absent tab
    // neither asks nor adds.
    ui.expectMessage(kOffer, MsgAnswer::Cancel);
    select("Квартал");
  }
  EXPECT_EQ(SettingsStore::get(SettingsStore::kUser, QStringLiteral("QNewPart")), QStringLiteral("0"));
  {
    ScriptedUi ui;  // no question any more
    select("Район");
  }
  EXPECT_FALSE(e->state.bVklEst(1, s));
  // The setting is removed again so that later tests get the offer.
  SettingsStore::remove(SettingsStore::kUser, QStringLiteral("QNewPart"));
}

// The second add places "Район (2)" right after the section's first tab, grows the tab count to
// 14, selects the new tab and creates controls for slot 2.
TEST_F(SectionTabs, AddingAgainCreatesTheNextInstanceAfterTheSectionsTabs) {
  ScriptedUi ui;
  add("Район");
  add("Район");
  const int s = sectionOf("Район");
  EXPECT_EQ(e->state.iVklKol(s), 2);
  const int first = captions().indexOf(QStringLiteral("Район"));
  ASSERT_GE(first, 0);
  EXPECT_EQ(captions().value(first + 1), QStringLiteral("Район (2)"));
  EXPECT_EQ(e->TS1->count(), 14);
  EXPECT_EQ(currentCaption(), QStringLiteral("Район (2)"));
  EXPECT_EQ(e->state.iVklCur, 2);
  EXPECT_NE(combo("Рокруг", 2), nullptr);
  EXPECT_EQ(host.statuses, (QStringList{kAdded, kAdded}));
}

// Deleting instance 2 clears its present flag but leaves iVklKol at 2, so the next add takes slot
// 3 and its tab reads "Район (3)".
TEST_F(SectionTabs, DeletingOneOfTwoInstancesRemovesItsTabAndKeepsTheCount) {
  ScriptedUi ui;
  add("Район");
  add("Район");
  host.statuses.clear();
  ui.expectMessage(QStringLiteral("Удалить текущий раздел?"), MsgAnswer::Yes);
  deleteSelected();
  const int s = sectionOf("Район");
  EXPECT_FALSE(e->state.bVklEst(2, s));
  EXPECT_EQ(e->state.iVklKol(s), 2);
  EXPECT_FALSE(captions().contains(QStringLiteral("Район (2)")));
  EXPECT_EQ(currentCaption(), QStringLiteral("Район"));
  EXPECT_EQ(host.statuses, QStringList{kDeleted});

  add("Район");
  EXPECT_TRUE(captions().contains(QStringLiteral("Район (3)")));
  EXPECT_EQ(currentCaption(), QStringLiteral("Район (3)"));
}

// The only instance of a repeatable section keeps its tab. Its value text is emptied while the
// combo's item list stays, and a later add reuses the same control.
TEST_F(SectionTabs, DeletingTheOnlyInstanceOfARepeatableSectionKeepsItsTabEmptied) {
  ScriptedUi ui;
  add("Район");
  QComboBox* okrug = combo("Рокруг", 1);
  ASSERT_NE(okrug, nullptr);
  okrug->addItem(QStringLiteral("Пункт"));
  okrug->setEditText(QStringLiteral("Северный"));
  host.statuses.clear();
  host.noSave = false;
  ui.expectMessage(QStringLiteral("Удалить текущий раздел?"), MsgAnswer::Yes);
  deleteSelected();
  const int s = sectionOf("Район");
  EXPECT_FALSE(e->state.bVklEst(1, s));
  EXPECT_EQ(e->TS1->count(), 13);
  EXPECT_EQ(currentCaption(), QStringLiteral("Район"));
  EXPECT_EQ(okrug->currentText(), QString());
  EXPECT_EQ(okrug->findText(QStringLiteral("Пункт")), 0) << "the list stays";
  EXPECT_EQ(host.statuses, QStringList{kDeleted});
  EXPECT_TRUE(host.noSave);

  add("Район");
  EXPECT_TRUE(e->state.bVklEst(1, s));
  EXPECT_EQ(combo("Рокруг", 1), okrug);
}

// Each refusal reports kNotDeleted and leaves the modified flag alone.
TEST_F(SectionTabs, DeleteRefusals) {
  ScriptedUi ui;
  // A mandatory section is refused before any question.
  ui.expectMessage(QStringLiteral("Этот раздел нельзя удалить, так как он является обязательным."));
  deleteSelected();
  EXPECT_TRUE(e->state.bVklEst(1, sectionOf("Титульный")));
  EXPECT_EQ(host.statuses, QStringList{kNotDeleted});
  EXPECT_FALSE(host.noSave);

  // The only present Факторы likewise; with two, one can go.
  select("Факторы");
  ui.expectMessage(QStringLiteral("обязательным"));
  deleteSelected();
  EXPECT_TRUE(e->state.bVklEst(1, sectionOf("Факторы")));
  add("Факторы");
  ui.expectMessage(QStringLiteral("Удалить текущий раздел?"), MsgAnswer::Yes);
  deleteSelected();
  EXPECT_FALSE(e->state.bVklEst(2, sectionOf("Факторы")));
  EXPECT_TRUE(e->state.bVklEst(1, sectionOf("Факторы")));

  // An absent instance can only be added.
  host.statuses.clear();
  {
    // The whole state is copied only to put bAddRazd back after the tab is selected without the
    // offer.
    const engine::SectionState kept = e->state;
    e->state.bAddRazd = true;  // select without the offer
    select("Иное");
    e->state.bAddRazd = kept.bAddRazd;
  }
  // The selected tab here shows an absent instance, which can be added but not deleted.
  ui.expectMessage(QStringLiteral("Этот раздел можно только добавить, но нельзя удалить."));
  deleteSelected();
  EXPECT_EQ(host.statuses, QStringList{kNotDeleted});

  // Answering No changes nothing and reports nothing: the outcome of the
  // add before it does not stay either.
  add("Квартал");
  // The add leaves its outcome on the bar, so the No answer below can be seen to clear it.
  ASSERT_EQ(host.shown, QStringLiteral("Раздел был добавлен."));
  host.statuses.clear();
  host.noSave = false;
  ui.expectMessage(QStringLiteral("Удалить текущий раздел?"), MsgAnswer::No);
  deleteSelected();
  EXPECT_TRUE(e->state.bVklEst(1, sectionOf("Квартал")));
  EXPECT_TRUE(host.statuses.isEmpty());
  EXPECT_EQ(host.shown, QString());
  EXPECT_FALSE(host.noSave);
}

// With a key no question is asked, and a mandatory section is refused by the status text alone,
// with no message box.
TEST_F(SectionTabs, DeletingByKeyAsksNothing) {
  ScriptedUi ui;
  add("Квартал");
  add("Квартал");
  QString key = QStringLiteral("Квартал");
  e->DeleteSection(key);
  EXPECT_FALSE(e->state.bVklEst(2, sectionOf("Квартал")));
  key = QStringLiteral("Титульный");
  e->DeleteSection(key);  // mandatory: refused, only the status text
  EXPECT_EQ(host.statuses.last(), kNotDeleted);
  EXPECT_TRUE(ui.messages.empty());
}

// A second add of a single-instance section selects its present tab and is then refused, even when
// silent; the tab count stays 13.
TEST_F(SectionTabs, AddRefusals) {
  ScriptedUi ui;
  // A single-instance section already present: its tab is selected, then refused.
  add("Индивидуальная");
  host.statuses.clear();
  ui.expectMessage(QStringLiteral("может быть только в одном экземпляре."));
  add("Индивидуальная", true);
  EXPECT_EQ(host.statuses, QStringList{kNotAdded});
  EXPECT_EQ(currentCaption(), QStringLiteral("Индивидуальная"));
  EXPECT_EQ(e->TS1->count(), 13);

  // The instance limit, also when silent.
  const int s = sectionOf("Район");
  // iVklKol at 300 fills every slot, so the next add is refused with an exclamation box, even when
  // silent, and slot 300 stays absent.
  e->state.SetVklKol(s, 300);
  ui.expectMessage(QStringLiteral("максимально допустимое количество экземпляров раздела: 300."));
  add("Район", true);
  EXPECT_FALSE(e->state.bVklEst(300, s));
  EXPECT_EQ(ui.messages.back().text.right(6), QStringLiteral(": 300."));
  EXPECT_EQ(ui.messages.back().icon, platform::MsgIcon::Exclamation);
}

// Extra tabs are added directly to the strip until there are 255. The add is then refused: once
// with a message, silently with none, and in both cases with no status, no new instance and the
// selection unchanged.
TEST_F(SectionTabs, TabLimit) {
  ScriptedUi ui;
  select("Титульный");
  while (e->TS1->count() < 255) {
    const int i = e->TS1->addTab(QStringLiteral("Иное"));
    e->TS1->setTabData(i, QStringLiteral("Иное"));
  }
  const int before = e->TS1->currentIndex();
  ui.expectMessage(QStringLiteral("максимально допустимое количество разделов: 255."));
  add("Район");
  add("Район", true);  // silent: no message
  EXPECT_EQ(e->TS1->currentIndex(), before);
  EXPECT_FALSE(e->state.bVklEst(1, sectionOf("Район")));
  EXPECT_TRUE(host.statuses.isEmpty());
}

// The list file is read as quoted fields, a doubled quote standing for one quote. The line for an
// unknown field is passed over, and an empty item adds nothing.
TEST_F(SectionTabs, ReAddingDoesNotLoadTheListItemsTwice) {
  ListFile list(QStringLiteral("listtrv.txt"),
                {kHeader, QStringLiteral("\"Район\",\"Рокруг\",\"Центральный, \"\"старый\"\"\""),
                 QStringLiteral("\"Район\",\"НетТакого\",\"x\""), QStringLiteral("\"Район\",\"Ррайон\",\"\"")});
  ASSERT_TRUE(list.ok());
  ScriptedUi ui;
  add("Район");
  QComboBox* okrug = combo("Рокруг", 1);
  ASSERT_NE(okrug, nullptr);
  const QString item = QStringLiteral("Центральный, \"старый\"");
  EXPECT_EQ(okrug->findText(item), 0);
  ui.expectMessage(QStringLiteral("Удалить текущий раздел?"), MsgAnswer::Yes);
  // After deleting and re-adding, the reused combo must still hold the item once, not twice.
  deleteSelected();
  add("Район");
  int count = 0;
  for (int i = 0; i < okrug->count(); ++i) count += okrug->itemText(i) == item;
  EXPECT_EQ(count, 1);
  EXPECT_EQ(combo("Ррайон", 1)->count(), 0) << "an empty item is no item";

  // A new slot gets the items from the page builder.
  add("Район");
  EXPECT_EQ(combo("Рокруг", 2)->findText(item), 0);
}

// A header without the full signature makes the reader refuse the file. The message box is
// expected once, while each read writes the short status, so two calls give two statuses.
TEST_F(SectionTabs, ListFileWithoutTheSignatureIsReported) {
  ListFile list(QStringLiteral("listtrv.txt"),
                {QStringLiteral("\"Verizad\",\"54\""), QStringLiteral("\"Титульный\",\"ТЛОФИО\",\"Иванов\"")});
  ASSERT_TRUE(list.ok());
  const QString path = platform::joinPath(platform::programFolder(), QStringLiteral("listtrv.txt"));
  {
    // In a message box, which no later status hides, once while the file stays unread.
    ScriptedUi ui;
    ui.expectMessage(QStringLiteral("Некорректная структура файла списков. Файл \"") + path +
                     QStringLiteral("\" не прочитан"));
    e->ОткрытьСписки(false, 0);
    e->ОткрытьСписки(false, 0);
  }
  EXPECT_EQ(host.statuses, QStringList(2, QStringLiteral("Некорректная структура файла списков.")));
  EXPECT_EQ(combo("ТЛОФИО", 1)->findText(QStringLiteral("Иванов")), -1);
  EXPECT_TRUE(e->UnreadFile(path));
  // Read whole again: no longer kept from the saves.
  ListFile good(QStringLiteral("listtrv.txt"), {kHeader});
  e->ОткрытьСписки(false, 0);
  EXPECT_FALSE(e->UnreadFile(path));
}

// Present instances get their items when the lists are opened. "<ENTER>" becomes CR LF, the line
// "bad line" is skipped, and the two spellings of the first item give a single entry, so Петров is
// the second of two.
TEST_F(SectionTabs, ListItemsOfPresentInstancesAreLoadedOnce) {
  ListFile list(QStringLiteral("listtrv.txt"),
                {kHeader, QStringLiteral("\"титульный\",\"тлофио\",\"Иванов<ENTER>И. И.\""),
                 QStringLiteral("\"Титульный\",\"ТЛОФИО\",\"Иванов<ENTER>И. И.\""),
                 QStringLiteral("bad line"), QStringLiteral("\"Титульный\",\"ТЛОФИО\",\"Петров\"")});
  ASSERT_TRUE(list.ok());
  e->ОткрытьСписки(false, 0);
  QComboBox* fio = combo("ТЛОФИО", 1);
  ASSERT_NE(fio, nullptr);
  EXPECT_EQ(fio->findText(QStringLiteral("Иванов\r\nИ. И.")), 0);
  EXPECT_EQ(fio->count(), 2);
  EXPECT_EQ(fio->itemText(1), QStringLiteral("Петров"));
}

// The column list file has four fields: section, table, column and item. Its item is trimmed of
// blanks, an item equal to the combo's first entry is not added again, and an unknown column is
// passed over, so the count grows by exactly one.
TEST_F(SectionTabs, CellComboListsFromTheColumnListFile) {
  // A column with a dictionary gets its entries; the file adds what it lacks.
  int p = -1;
  for (int c = 0; c < static_cast<int>(e->columns.size()); ++c)
    if (e->columns[static_cast<size_t>(c)].sIt == QStringLiteral("РОЕдиница")) p = c;
  ASSERT_GE(p, 0);
  QComboBox* cell = e->CmT(p);
  ASSERT_NE(cell, nullptr);
  ASSERT_GT(cell->count(), 0);
  const QString first = cell->itemText(0);
  ListFile list(QStringLiteral("listttrv.txt"),
                {kHeader, QStringLiteral("\"Район\",\"Робъекты\",\"РОЕдиница\",\"  своя единица \""),
                 QStringLiteral("\"Район\",\"Робъекты\",\"РОЕдиница\",\"") + first + u'"',
                 QStringLiteral("\"Район\",\"Робъекты\",\"НетГрафы\",\"x\"")});
  ASSERT_TRUE(list.ok());
  const int before = cell->count();
  e->ОткрытьСпискиТаблиц();
  EXPECT_EQ(cell->count(), before + 1);
  EXPECT_EQ(cell->findText(QStringLiteral("своя единица")), before);
}

// Clearing an instance empties the text field and the combo text while keeping the combo's items.
// It shrinks the grid back to its caption row and one data row, numbered "1" in column 0, with the
// current cell at row 1 in the last column.
TEST_F(SectionTabs, ClearingAnInstance) {
  ScriptedUi ui;
  auto* text = qobject_cast<QLineEdit*>(e->Элемент(ElementIndex(1, rowOf("ШБФакторы")), engine::kRoleValue));
  auto* type = combo("ФТип", 1);
  auto* grid = qobject_cast<platform::FlexGrid*>(e->Элемент(ElementIndex(1, rowOf("ФКачественный")), engine::kRoleValue));
  ASSERT_TRUE(text && type && grid);
  text->setText(QStringLiteral("шаблон.ott"));
  const int items = type->count();
  type->setEditText(QStringLiteral("Качественный"));
  grid->setRows(6);
  grid->setTextMatrix(3, 1, QStringLiteral("A"));
  grid->setTextMatrix(1, 2, QStringLiteral("B"));
  e->очиститьВкладку(QStringLiteral("Факторы"), 1);
  EXPECT_EQ(text->text(), QString());
  EXPECT_EQ(type->currentText(), QString());
  EXPECT_EQ(type->count(), items);
  EXPECT_EQ(grid->Rows(), 2);
  EXPECT_EQ(grid->TextMatrix(1, 2), QString());
  EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("1"));
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_EQ(grid->Col(), grid->Cols() - 1);
}

// Each tab keeps its own scroll value: a tab first selected starts at 0, and returning to a tab
// restores the value it was left at.
TEST_F(SectionTabs, EachTabKeepsItsScrollPosition) {
  ScriptedUi ui;
  select("Титульный");
  ASSERT_GE(e->VS1->maximum(), 3) << "the page must be shorter than the section";
  e->VS1->setValue(3);
  select("Информация");
  EXPECT_EQ(e->VS1->value(), 0) << "a tab never left starts at its top";
  e->VS1->setValue(2);
  select("Титульный");
  EXPECT_EQ(e->VS1->value(), 3);
  select("Информация");
  EXPECT_EQ(e->VS1->value(), 2);
}

// The two instances of one section keep separate scroll values.
TEST_F(SectionTabs, TwoInstancesKeepSeparateScrollValues) {
  ScriptedUi ui;
  add("Статистическая");
  add("Статистическая");
  select("Статистическая");  // the last tab: instance 2
  ASSERT_EQ(currentCaption(), QStringLiteral("Статистическая (2)"));
  ASSERT_GE(e->VS1->maximum(), 2);
  e->VS1->setValue(2);
  // The tabs of one section's instances sit side by side, so the tab before the last one is
  // instance 1.
  e->SelectTab(e->LastTabOf(QStringLiteral("Статистическая")) - 1);
  EXPECT_EQ(currentCaption(), QStringLiteral("Статистическая"));
  EXPECT_EQ(e->VS1->value(), 0);
  e->VS1->setValue(1);
  select("Статистическая");
  EXPECT_EQ(e->VS1->value(), 2);
  EXPECT_EQ(e->state.iVklCur, 2);
}

TEST_F(SectionTabs, UserTabChangesRunTheSwitch) {
  // Without this call, changing the selected tab directly does not run the switch that sets
  // sRazdCur.
  e->ConnectTabStrip();
  ScriptedUi ui;
  e->TS1->setCurrentIndex(e->LastTabOf(QStringLiteral("Настройки")));
  EXPECT_EQ(e->state.sRazdCur, QStringLiteral("Настройки"));
}

// FGIndex is pointed at a grid before the new document is made; afterwards it must read -1, so the
// spinner leaves the row height iH unchanged although a grid is visible at the same index.
TEST_F(SectionTabs, ANewDocumentHasNoGridBeingEdited) {
  window.show();
  const int row = rowOf("XMLДопФайлы");
  ASSERT_GE(row, 0);
  e->FGIndex = ElementIndex(1, row);
  e->СоздатьФайл();
  auto* grid = qobject_cast<platform::FlexGrid*>(e->Элемент(ElementIndex(1, row), engine::kRoleValue));
  ASSERT_TRUE(grid && grid->isVisible()) << "the new document shows a grid at the same element index";
  const int lines = e->fields[static_cast<size_t>(row)].iH;
  // The grid-height spinner acts on the grid being edited only.
  e->VSFg->setValue(e->VSFg->value() + 1);
  EXPECT_EQ(e->fields[static_cast<size_t>(row)].iH, lines);
  EXPECT_EQ(e->FGIndex, -1);
}

}  // namespace
