// Copying into the tab shown from another instance of its section: a field,
// a grid, a whole tab; the source never changes, a cancelled copy changes
// nothing.
#include <gtest/gtest.h>

#include "common/scripted_ui.h"
#include "sections/section_copy.h"
#include "sections_test_support.h"

namespace {

using platform::MsgAnswer;
using sections::SourceItem;
using sections_test::Document;
using sections_test::Fill;
using sections_test::Rows;
using testing_ui::ScriptedUi;

// Tab caption, field keys and messages shared by the tests; kQuarter2 is the caption of the
// section's second instance.
const QString kQuarter = QStringLiteral("Квартал");
const QString kQuarter2 = QStringLiteral("Квартал (2)");
const QString kNumber = QStringLiteral("Кквартал");
const QString kObjects = QStringLiteral("Кобъекты");
const QString kTemplate = QStringLiteral("ШБКвартал");
const QString kCancelled = QStringLiteral("Копирование отменено.");
const QString kAskGrid = QStringLiteral("Таблица \"! Объекты недвижимости\" уже заполнена.");
const QString kAskFields = QStringLiteral("Выберите действие для уже заполненных полей");

class SectionCopy : public ::testing::Test {
 protected:
  // Two Квартал instances are added. The first gets a number, a template path and two object rows,
  // then the second is selected, so copies run from instance 1 into instance 2.
  void SetUp() override {
    d.add(kQuarter);
    d.add(kQuarter);
    d.combo(kNumber, 1)->setEditText(QStringLiteral("01:02:0304"));
    d.text(kTemplate, 1)->setText(QStringLiteral("/шаблоны/к.odt"));
    Fill(d.grid(kObjects, 1), {QStringLiteral("50:01;Участок"), QStringLiteral("50:02;Здание")});
    d.select(kQuarter2);
    ASSERT_EQ(d.e->TabInstanceAt(d.e->TS1->currentIndex()), 2);
    // The flag and statuses are cleared so each test sees only what the copy does.
    d.host.noSave = false;
    d.host.statuses.clear();
  }
  // The chooser answers with the first item (or cancels) and records what it was shown.
  sections::SectionCopy copier(bool cancel = false) {
    // The chooser stub keeps what it was shown. It returns nullopt when told to cancel or given no
    // items, and otherwise the instance number held in the second member of the first item.
    return sections::SectionCopy(*d.e, [this, cancel](const QString& caption, const QString& frame,
                                                      const std::vector<SourceItem>& items) -> std::optional<int> {
      shownCaption = caption;
      shownFrame = frame;
      shownItems = items;
      if (cancel || items.empty()) return std::nullopt;
      return items.front().second;
    });
  }
  // Snapshot of the source instance (object rows, number and template), compared before and after
  // to show the source unchanged.
  QStringList source() { return Rows(d.grid(kObjects, 1), 2) << d.combo(kNumber, 1)->currentText() << d.text(kTemplate, 1)->text(); }

  Document d;
  QString shownCaption, shownFrame;
  std::vector<SourceItem> shownItems;
};

TEST_F(SectionCopy, WholeTabFromTheTabStrip) {
  const QStringList before = source();
  // With false and the tab strip in focus, the whole tab is copied. The chooser lists only the
  // other instance, never the one shown.
  copier().CopyFrom(false, d.e->TS1);
  EXPECT_EQ(shownCaption, QStringLiteral("Копировать все поля из раздела..."));
  EXPECT_EQ(shownFrame, QStringLiteral("Выберите раздел из списка:"));
  ASSERT_EQ(shownItems.size(), 1u);
  EXPECT_EQ(shownItems[0], SourceItem(kQuarter, 1));
  EXPECT_EQ(d.combo(kNumber, 2)->currentText(), QStringLiteral("01:02:0304"));
  EXPECT_EQ(d.text(kTemplate, 2)->text(), QStringLiteral("/шаблоны/к.odt"));
  EXPECT_EQ(Rows(d.grid(kObjects, 2), 2), (QStringList{QStringLiteral("50:01;Участок"), QStringLiteral("50:02;Здание")}));
  // Copied rows are renumbered in column 0 of the target.
  EXPECT_EQ(d.grid(kObjects, 2)->TextMatrix(2, 0), QStringLiteral("2"));
  EXPECT_EQ(source(), before);
  EXPECT_TRUE(d.host.noSave);
}

TEST_F(SectionCopy, OneGridIntoAFilledTargetByAnswer) {
  platform::FlexGrid* target = d.grid(kObjects, 2);
  const QStringList own = {QStringLiteral("77:01;Свой")};
  struct Case {
    MsgAnswer answer;
    QStringList expected;
  };
  // Cancel keeps the target's own row and reports the copy as cancelled; No appends the source
  // rows after it; Yes replaces it.
  const Case cases[] = {
      {MsgAnswer::Cancel, own},
      {MsgAnswer::No, own + QStringList{QStringLiteral("50:01;Участок"), QStringLiteral("50:02;Здание")}},
      {MsgAnswer::Yes, {QStringLiteral("50:01;Участок"), QStringLiteral("50:02;Здание")}},
  };
  for (const Case& c : cases) {
    // The target is refilled on each pass, since No and Yes change it.
    Fill(target, own);
    ScriptedUi ui;
    ui.expectMessage(kAskGrid, c.answer);
    copier().CopyFrom(false, target);
    EXPECT_EQ(Rows(target, 2), c.expected);
  }
  // The first status comes from the Cancel case, which runs first.
  EXPECT_EQ(d.host.statuses.first(), kCancelled);
  EXPECT_EQ(d.combo(kNumber, 2)->currentText(), QString()) << "only the grid in focus is copied";
}

TEST_F(SectionCopy, EmptyRowsOfTheTargetStayAbove) {
  platform::FlexGrid* target = d.grid(kObjects, 2);
  // The target gets empty rows before the copy; they are kept, and the copied rows follow them.
  target->setRows(4);
  copier().CopyFrom(false, target);
  EXPECT_EQ(Rows(target, 2), (QStringList{QStringLiteral(";"), QStringLiteral(";"), QStringLiteral("50:01;Участок"),
                                         QStringLiteral("50:02;Здание")}));
}

TEST_F(SectionCopy, FilledFieldsExtendedOrLeftByTheOneQuestion) {
  // One question covers all filled plain fields. With No a value is extended: ' 01:02:0999 ' is
  // trimmed and the source value added after a comma, giving '01:02:0999, 01:02:0304'.
  d.combo(kNumber, 2)->setEditText(QStringLiteral(" 01:02:0999 "));
  {
    ScriptedUi ui;
    ui.expectMessage(kAskFields, MsgAnswer::No);
    copier().CopyFrom(false, d.e->TS1);
  }
  EXPECT_EQ(d.combo(kNumber, 2)->currentText(), QStringLiteral("01:02:0999, 01:02:0304"));

  // Cancel leaves every plain field, also the empty ones before the filled
  // one, while grids are still copied.
  d.combo(kNumber, 2)->setEditText(QStringLiteral("01:02:0999"));
  d.text(kTemplate, 2)->clear();
  // The template is cleared and the grid emptied, so Cancel can be seen to skip even empty plain
  // fields while the grid is still filled.
  d.e->ОчиститьТаблицу(d.grid(kObjects, 2));
  {
    ScriptedUi ui;
    ui.expectMessage(kAskFields, MsgAnswer::Cancel);
    copier().CopyFrom(false, d.e->TS1);
  }
  EXPECT_EQ(d.combo(kNumber, 2)->currentText(), QStringLiteral("01:02:0999"));
  EXPECT_EQ(d.text(kTemplate, 2)->text(), QString());
  EXPECT_EQ(Rows(d.grid(kObjects, 2), 2).size(), 2);
}

TEST_F(SectionCopy, CancelledChooserChangesNothing) {
  copier(true).CopyFrom(false, d.e->TS1);
  EXPECT_EQ(d.host.statuses, QStringList{kCancelled});
  // An empty grid reads as one empty row.
  EXPECT_EQ(Rows(d.grid(kObjects, 2), 2), QStringList{QStringLiteral(";")});
  EXPECT_FALSE(d.host.noSave);
}

TEST_F(SectionCopy, TheGridEditedLastOnTheSourceTabIsNotTheTarget) {
  // The grid edited last lies on the source tab; with no control in focus the
  // copy goes into the tab shown, never into the source.
  d.e->FGIndex = engine::ElementIndex(1, d.row(kObjects));
  const QStringList before = source();
  copier().CopyFrom(false, nullptr);
  EXPECT_EQ(source(), before);
  EXPECT_EQ(Rows(d.grid(kObjects, 2), 2).size(), 2);
}

TEST_F(SectionCopy, Refusals) {
  {
    ScriptedUi ui;
    ui.expectMessage(QStringLiteral("Сначала выберите показатель для копирования."));
    // true asks for a single field, which the tab strip is not, so a message is shown and no
    // chooser appears.
    copier().CopyFrom(true, d.e->TS1);
  }
  d.select(QStringLiteral("Титульный"));
  {
    ScriptedUi ui;
    // The section selected here is refused as not multiple, and Район below is refused as having
    // no other tab.
    ui.expectMessage(QStringLiteral("Копирование не предусмотрено, так как раздел не является множественным."));
    copier().CopyFrom(false, d.e->TS1);
  }
  d.select(QStringLiteral("Район"));
  {
    ScriptedUi ui;
    ui.expectMessage(QStringLiteral("Копирование не выполнено, так как не найдены другие вкладки раздела \"Район\"."));
    copier().CopyFrom(false, d.e->TS1);
  }
  EXPECT_TRUE(shownCaption.isEmpty()) << "no chooser was shown";
}

// Analogues and the rows of their characteristics, which name an analogue by
// its row number: copied from "Статистическая (2)" into "Статистическая".
class NestedRowsCopy : public ::testing::Test {
 protected:
  // Instance 2 of Статистическая is the source: one analogue and one factor row whose first column
  // names analogue row 1. Instance 1 holds two of each and is selected as the target.
  void SetUp() override {
    d.add(kStat);
    d.add(kStat);
    Fill(d.grid(kAnalogues, 2), {QStringLiteral("77:02:9;Журнал")});
    Fill(d.grid(kFactors, 2), {QStringLiteral("1;Плохое;F10")});
    Fill(d.grid(kAnalogues, 1), kOwnAnalogues);
    Fill(d.grid(kFactors, 1), kOwnFactors);
    d.select(kStat);
    ASSERT_EQ(d.e->TabInstanceAt(d.e->TS1->currentIndex()), 1);
  }
  void copy(QWidget* focus) {
    // The chooser always takes the first item, which is the only other instance.
    sections::SectionCopy(*d.e, [](const QString&, const QString&, const std::vector<SourceItem>& items) {
      return std::optional<int>(items.front().second);
    }).CopyFrom(false, focus);
  }
  QStringList analogues() { return Rows(d.grid(kAnalogues, 1), 2); }
  QStringList factors() { return Rows(d.grid(kFactors, 1), 3); }

  const QString kStat = QStringLiteral("Статистическая");
  const QString kAnalogues = QStringLiteral("СОАналоги");
  const QString kFactors = QStringLiteral("СОАналогФактор");
  const QStringList kOwnAnalogues = {QStringLiteral("77:01:900;Авито"), QStringLiteral("77:01:901;Циан")};
  const QStringList kOwnFactors = {QStringLiteral("1;Хорошее;F1"), QStringLiteral("2;Среднее;F2")};
  Document d;
};

TEST_F(NestedRowsCopy, CopiedRowsNameTheObjectsCopiedWithThem) {
  const QString askAnalogues = QStringLiteral("Таблица \"Объекты-аналоги\" уже заполнена.");
  const QString askFactors = QStringLiteral("Таблица \"Значения характеристик объекта-аналога");
  const QString mixed = QStringLiteral(
      "Таблицы \"Объекты-аналоги\" и \"Значения характеристик объекта-аналога, которые были использованы при описании "
      "фактора стоимости\" не скопированы: строки второй таблицы ссылаются на номера строк первой, поэтому обе "
      "таблицы нужно либо очистить (\"Да\"), либо дополнить (\"Нет\").");
  const QString elsewhere = QStringLiteral(
      "Таблица \"Значения характеристик объекта-аналога, которые были использованы при описании фактора стоимости\" "
      "не скопирована: ее строки ссылаются на номера строк таблицы \"Объекты-аналоги\", а в этой вкладке под этими "
      "номерами другие объекты. Скопируйте обе таблицы вместе.");
  using A = MsgAnswer;
  struct Case {
    const char* name;
    std::optional<A> analogues, factors;  // the answers; none: not asked
    QString message;                      // told after the answers; empty: none
    QStringList wantAnalogues, wantFactors;
  };
  const QStringList journal = {QStringLiteral("77:02:9;Журнал")};
  // When both are appended, the two own analogues stay and Журнал lands in row 3, so the copied
  // factor row's 1 becomes 3. Mixed answers leave both tables and show mixed. Appending analogues
  // while cancelling factors needs no message. Cancelling the analogues skips the factor question
  // and shows elsewhere.
  const Case cases[] = {
      {"both appended: the copied row names the third analogue", A::No, A::No, {}, kOwnAnalogues + journal,
       kOwnFactors + QStringList{QStringLiteral("3;Плохое;F10")}},
      {"both cleared", A::Yes, A::Yes, {}, journal, {QStringLiteral("1;Плохое;F10")}},
      {"analogues cleared, factors appended", A::Yes, A::No, mixed, kOwnAnalogues, kOwnFactors},
      {"analogues cleared, factors not copied", A::Yes, A::Cancel, mixed, kOwnAnalogues, kOwnFactors},
      {"analogues appended, factors cleared", A::No, A::Yes, mixed, kOwnAnalogues, kOwnFactors},
      {"analogues appended, factors not copied", A::No, A::Cancel, {}, kOwnAnalogues + journal, kOwnFactors},
      {"analogues not copied: the factors would name other analogues", A::Cancel, {}, elsewhere, kOwnAnalogues,
       kOwnFactors},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both target grids are restored on each pass, since earlier cases change them.
    Fill(d.grid(kAnalogues, 1), kOwnAnalogues);
    Fill(d.grid(kFactors, 1), kOwnFactors);
    {
      ScriptedUi ui;
      if (c.analogues) ui.expectMessage(askAnalogues, *c.analogues);
      if (c.factors) ui.expectMessage(askFactors, *c.factors);
      if (!c.message.isEmpty()) ui.expectMessage(c.message);
      copy(d.e->TS1);
    }
    EXPECT_EQ(analogues(), c.wantAnalogues);
    EXPECT_EQ(factors(), c.wantFactors);
  }
}

// Analogues cleared ("Да") while the factor rows of the tab stay, the factor
// grid not copied (the analogues alone, or a tab whose source has no factor
// rows): kept rows naming an analogue that the copy replaces are told and
// change neither table; appending, or the same analogues under the numbers
// named, copy as before.
TEST_F(NestedRowsCopy, AnaloguesClearedUnderTheFactorsOfTheTab) {
  const QString askAnalogues = QStringLiteral("Таблица \"Объекты-аналоги\" уже заполнена.");
  const QString kept = QStringLiteral(
      "Таблица \"Объекты-аналоги\" не скопирована: строки таблицы \"Значения характеристик объекта-аналога, которые "
      "были использованы при описании фактора стоимости\" ссылаются на номера ее строк, а после очистки под этими "
      "номерами будут другие объекты, поэтому таблицу \"Объекты-аналоги\" нужно либо дополнить (\"Нет\"), либо "
      "очистить вместе с таблицей \"Значения характеристик объекта-аналога, которые были использованы при описании "
      "фактора стоимости\".");
  const QStringList journal = {QStringLiteral("77:02:9;Журнал")};
  const QStringList journalFirst = {QStringLiteral("77:02:9;Журнал"), QStringLiteral("77:01:901;Циан")};
  const QStringList first = {QStringLiteral("1;Хорошее;F1")};
  using A = MsgAnswer;
  struct Case {
    const char* name;
    bool wholeTab;         // else the analogue grid alone
    QStringList own, ownFactors;  // the target's analogues and factor rows
    A answer;
    bool told;
    QStringList wantAnalogues;
  };
  // Clearing is refused only where kept factor rows name a row whose analogue would change. With
  // no factor rows, or with Журнал already first under the one factor row naming 1, Yes clears the
  // grid and copies.
  const Case cases[] = {
      {"the grid alone cleared under factors of other analogues", false, kOwnAnalogues, kOwnFactors, A::Yes, true,
       kOwnAnalogues},
      {"the tab cleared, no factor rows to copy", true, kOwnAnalogues, kOwnFactors, A::Yes, true, kOwnAnalogues},
      {"the grid alone appended", false, kOwnAnalogues, kOwnFactors, A::No, false, kOwnAnalogues + journal},
      {"the tab appended", true, kOwnAnalogues, kOwnFactors, A::No, false, kOwnAnalogues + journal},
      {"no factor rows in the tab", false, kOwnAnalogues, {}, A::Yes, false, journal},
      {"the rows named keep their analogue", false, journalFirst, first, A::Yes, false, journal},
      {"the tab: the rows named keep their analogue", true, journalFirst, first, A::Yes, false, journal},
  };
  // The source's factor rows are cleared, so no case copies factor rows; the target's own factor
  // rows are what the cleared analogues are checked against.
  d.e->ОчиститьТаблицу(d.grid(kFactors, 2));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(d.grid(kAnalogues, 1), c.own);
    if (c.ownFactors.isEmpty())
      d.e->ОчиститьТаблицу(d.grid(kFactors, 1));
    else
      Fill(d.grid(kFactors, 1), c.ownFactors);
    {
      ScriptedUi ui;
      ui.expectMessage(askAnalogues, c.answer);
      if (c.told) ui.expectMessage(kept);
      // Focus on the tab strip copies the tab; focus on the analogue grid of instance 1 copies
      // that grid alone.
      copy(c.wholeTab ? static_cast<QWidget*>(d.e->TS1) : d.grid(kAnalogues, 1));
    }
    EXPECT_EQ(analogues(), c.wantAnalogues);
    // An empty factor grid reads as one empty row of three columns.
    EXPECT_EQ(Rows(d.grid(kFactors, 1), 3), c.ownFactors.isEmpty() ? QStringList{";;"} : c.ownFactors);
  }
}

// Empty rows of an empty target stay above the copied ones: the numbers
// follow the rows down.
TEST_F(NestedRowsCopy, EmptyRowsAboveShiftTheNumbers) {
  // Resizing, clearing and resizing again leaves the analogue grid empty apart from two empty
  // rows. Журнал lands in row 3 under them, so the copied factor row's 1 becomes 3.
  d.grid(kAnalogues, 1)->setRows(2);
  d.e->ОчиститьТаблицу(d.grid(kAnalogues, 1));
  d.grid(kAnalogues, 1)->setRows(4);
  d.e->ОчиститьТаблицу(d.grid(kFactors, 1));
  copy(d.e->TS1);
  EXPECT_EQ(analogues(), (QStringList{";", ";", "77:02:9;Журнал"}));
  EXPECT_EQ(factors(), QStringList{"3;Плохое;F10"});
}

// The factor grid alone keeps its numbers where the tab holds the same
// analogues under them, and is refused where it holds others.
TEST_F(NestedRowsCopy, OneGridKeepsItsNumbersOnlyOverTheSameObjects) {
  {
    ScriptedUi ui;
    ui.expectMessage(QStringLiteral("не скопирована: ее строки ссылаются на номера строк таблицы \"Объекты-аналоги\""));
    // Copying the factor grid alone is refused while row 1 of the target holds Авито, not the
    // Журнал the copied row names.
    copy(d.grid(kFactors, 1));
  }
  EXPECT_EQ(factors(), kOwnFactors);
  // With Журнал as row 1 the factor grid is copied; No appends it, and the number 1 stays as it
  // is.
  Fill(d.grid(kAnalogues, 1), {QStringLiteral("77:02:9;Журнал"), QStringLiteral("77:01:901;Циан")});
  {
    ScriptedUi ui;
    ui.expectMessage(QStringLiteral("Таблица \"Значения характеристик объекта-аналога"), MsgAnswer::No);
    copy(d.grid(kFactors, 1));
  }
  EXPECT_EQ(factors(), kOwnFactors + QStringList{QStringLiteral("1;Плохое;F10")});
}

}  // namespace
