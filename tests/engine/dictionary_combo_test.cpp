// Dictionary combos and the classifier search that their search item opens.
#include "engine/dictionary_combo.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "engine_test_support.h"

namespace {

using engine::DictionaryEntry;

QStringList items(const QComboBox& combo) {
  QStringList list;
  for (int i = 0; i < combo.count(); ++i) list << combo.itemText(i);
  return list;
}

TEST(FillComboFromDictionary, MainWindowDictionaries) {
  const auto e = engine_test::BuiltMainEngine();
  QComboBox combo;
  Module1::FillComboFromDictionary(&combo, e->dictionary, QStringLiteral("dCategories"), QString());
  // Eight dCategories entries make a long list, so the search item comes first and the entries
  // follow it: 1 + 8 = 9 items, with the last entry at index 8.
  ASSERT_EQ(combo.count(), 9);
  EXPECT_EQ(combo.itemText(0), QStringLiteral("Найти..."));
  EXPECT_EQ(combo.itemText(1), QStringLiteral("Земли сельскохозяйственного назначения"));
  EXPECT_EQ(combo.itemText(8), QStringLiteral("Категория не установлена"));

  // Refilling the same combo replaces its items. The two sTypeFactor entries are too few for the
  // search item.
  Module1::FillComboFromDictionary(&combo, e->dictionary, QStringLiteral("sTypeFactor"), QString());
  EXPECT_EQ(items(combo), QStringList({"Качественный", "Количественный"}));
  // Seven entries are no long list.
  Module1::FillComboFromDictionary(&combo, e->dictionary, QStringLiteral("dLocationLevel1Type"), QString());
  EXPECT_EQ(combo.count(), 7);
  EXPECT_NE(combo.itemText(0), QStringLiteral("Найти..."));
  // An id with no entries and an empty table both leave the combo empty, which also clears the
  // items left by the previous fill.
  Module1::FillComboFromDictionary(&combo, e->dictionary, QStringLiteral("dНетТакого"), QString());
  EXPECT_EQ(combo.count(), 0);
  Module1::FillComboFromDictionary(&combo, {}, QStringLiteral("dCategories"), QString());
  EXPECT_EQ(combo.count(), 0);
}

TEST(FillComboFromDictionary, ItemTextsFlagsAndPrefix) {
  // Eight plain dAllDocuments1 entries, enough for the search item. For dФлаг there is a flagged
  // 01, an unflagged 02, then eight flagged ones.
  std::vector<DictionaryEntry> table;
  for (int i = 1; i <= 8; ++i)
    table.push_back({"dAllDocuments1", QStringLiteral("55800%1").arg(i), QStringLiteral("Док %1").arg(i), ""});
  table.push_back({"dФлаг", "01", "Один", "1"});
  table.push_back({"dФлаг", "02", "Два", ""});
  for (int i = 1; i <= 8; ++i) table.push_back({"dФлаг", QStringLiteral("1%1").arg(i), QStringLiteral("Т%1").arg(i), "1"});

  struct Case {
    QString id;
    QString prefix;
    QStringList items;
  };
  // Each case gives the id, the code prefix that filters entries by their start, and the full item
  // list. The prefix 558001 keeps one entry and no search item, while the empty prefix keeps all
  // eight and adds it. For dФлаг the prefix 0 keeps codes 01 and 02, and the empty prefix gives
  // ten items still without it.
  const Case cases[] = {
      {"dAllDocuments1", "558001",
       {"Док 1 (558001)"}},
      {"dAllDocuments1", "",
       {"Найти...", "Док 1 (558001)", "Док 2 (558002)", "Док 3 (558003)", "Док 4 (558004)", "Док 5 (558005)",
        "Док 6 (558006)", "Док 7 (558007)", "Док 8 (558008)"}},
      // Flagged entries show code and text and are not counted for the search item.
      {"dФлаг", "0", {"01 - Один", "Два"}},
      {"dФлаг", "", {"01 - Один", "Два", "11 - Т1", "12 - Т2", "13 - Т3", "14 - Т4", "15 - Т5", "16 - Т6", "17 - Т7", "18 - Т8"}},
  };
  QComboBox combo;
  // A leftover item shows that every fill clears what the combo held before.
  combo.addItem(QStringLiteral("старое"));
  for (const Case& c : cases) {
    Module1::FillComboFromDictionary(&combo, table, c.id, c.prefix);
    // Streaming the id and prefix names the failing case.
    EXPECT_EQ(items(combo), c.items) << c.id.toStdString() << " " << c.prefix.toStdString();
  }
}

// Routes every classifier opening to a recorder that stores the request and returns answer. A test
// thereby picks the user's choice, or a cancel as an empty optional, before it calls the search.
class ClassifierSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::SetClassifierOpener([this](const Module1::ClassifierRequest& r) {
      requests.push_back(r);
      return answer;
    });
  }
  // The opener captures this, so it is cleared here; otherwise later tests would call into a
  // destroyed fixture.
  void TearDown() override { Module1::SetClassifierOpener({}); }

  std::vector<Module1::ClassifierRequest> requests;
  std::optional<QString> answer;
  // One dRealty entry, code 002001002000 and text Здание, in which the answers below are looked
  // up.
  std::vector<DictionaryEntry> table{{"dRealty", "002001002000", "Здание", ""}};
};

TEST_F(ClassifierSearchTest, SelectsTheChosenEntry) {
  struct Case {
    QString id;
    QStringList items;
    QString selected;
  };
  // The answer is the same node text each time, and the id decides which item text is chosen.
  // dRealty takes the bare text, dAllDocuments the text with its code in brackets, and
  // dConstructions the code before the text. The earlier bare Здание items show that the format,
  // not the first partial match, decides.
  const Case cases[] = {
      {"dRealty", {"Найти...", "Сооружение", "Здание"}, "Здание"},
      {"dAllDocuments", {"Найти...", "Здание", "Здание (002001002000)"}, "Здание (002001002000)"},
      {"dConstructions", {"Найти...", "Здание", "002001002000 Здание"}, "002001002000 Здание"},
  };
  answer = QStringLiteral("002001002000 Здание");
  for (const Case& c : cases) {
    QComboBox combo;
    combo.addItems(c.items);
    Module1::SearchClassifierForCombo(&combo, QStringLiteral("!Вид объекта"), c.id, QString(), table);
    EXPECT_EQ(combo.currentText(), c.selected) << c.id.toStdString();
  }
  // One request per search. The first carries the caption behind the Найти: prefix, the dictionary
  // id, and the address of the very table that was passed in.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].caption, QStringLiteral("Найти: !Вид объекта"));
  EXPECT_EQ(requests[0].sDialRez, QStringLiteral("dRealty"));
  EXPECT_EQ(requests[0].dictionary, &table);
}

TEST_F(ClassifierSearchTest, LastEqualItemWinsAndAnUnknownOneChangesNothing) {
  QComboBox combo;
  combo.addItems({"Найти...", "Здание", "Здание", "Сооружение"});
  combo.setCurrentIndex(3);
  answer = QStringLiteral("002001002000 Здание");
  // Items 1 and 2 both read Здание, and the selection lands on index 2, the later one.
  Module1::SearchClassifierForCombo(&combo, QStringLiteral("Вид"), QStringLiteral("dRealty"), QString(), table);
  EXPECT_EQ(combo.currentIndex(), 2);
  combo.setCurrentIndex(3);
  // An answer whose code has no entry in the table leaves index 3 as it was.
  answer = QStringLiteral("002001001000 Земельный участок");
  Module1::SearchClassifierForCombo(&combo, QStringLiteral("Вид"), QStringLiteral("dRealty"), QString(), table);
  EXPECT_EQ(combo.currentIndex(), 3);
}

TEST_F(ClassifierSearchTest, CancelEmptiesTheTextAndEmptyIdDoesNothing) {
  QComboBox editable;
  editable.setEditable(true);
  editable.addItems({"Найти...", "Здание"});
  editable.setCurrentIndex(0);
  QComboBox fixed;
  fixed.addItems({"Найти...", "Здание"});
  // An empty answer stands for a cancelled search. Whether the combo is editable or not, it ends
  // with no text.
  answer.reset();
  Module1::SearchClassifierForCombo(&editable, QStringLiteral("Вид"), QStringLiteral("dRealty"), QString(), table);
  Module1::SearchClassifierForCombo(&fixed, QStringLiteral("Вид"), QStringLiteral("dRealty"), QString(), table);
  EXPECT_EQ(editable.currentText(), QString());
  EXPECT_EQ(fixed.currentText(), QString());

  fixed.setCurrentIndex(1);
  // With an empty dictionary id the search is skipped: the selection holds and no third request is
  // recorded.
  Module1::SearchClassifierForCombo(&fixed, QStringLiteral("Вид"), QString(), QString(), table);
  EXPECT_EQ(fixed.currentText(), QStringLiteral("Здание"));
  EXPECT_EQ(requests.size(), 2u);
}

}  // namespace

namespace {

// Filling a combo's list must never choose a value for the field.
TEST(FillComboFromDictionary, FillingLeavesTheFieldEmptyAndAppendingKeepsItsText) {
  // The combo is editable and counts editTextChanged, to show that appending does not touch text
  // the user typed.
  const auto e = engine_test::BuiltMainEngine();
  QComboBox combo;
  combo.setEditable(true);
  int changes = 0;
  QObject::connect(&combo, &QComboBox::editTextChanged, [&changes] { ++changes; });
  Module1::FillComboFromDictionary(&combo, e->dictionary, QStringLiteral("dCategories"), QString());
  // The index is -1 even though the filled list starts with the search item.
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_EQ(combo.currentText(), QString());

  combo.setEditText(QStringLiteral("свой текст"));
  // Counting restarts after the user's text is set, so only the append is measured.
  changes = 0;
  Module1::AppendComboItems(&combo, {QStringLiteral("К-77")});
  EXPECT_EQ(combo.currentText(), QStringLiteral("свой текст"));
  EXPECT_EQ(changes, 0);

  QComboBox empty;
  empty.setEditable(true);
  // Appending to an empty editable combo adds both items but selects neither of them.
  Module1::AppendComboItems(&empty, {QStringLiteral("К-77"), QStringLiteral("К-78")});
  EXPECT_EQ(empty.count(), 2);
  EXPECT_EQ(empty.currentText(), QString());
}

}  // namespace
