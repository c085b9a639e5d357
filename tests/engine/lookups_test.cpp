/*
 * Tests element addressing and key lookups on the main-window descriptors from BuiltMainEngine. An
 * element number joins instance and row as (instance - 1) * 1000 + row. ControlFamilyOf picks a
 * control family for a number and role from the row's kind and height. Элемент and ЭлементНомер
 * convert between numbers and the widgets registered in e->controls. The key lookups resolve
 * field, table, column and section keys, and answer -1, 0 or nullopt when nothing matches.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "engine_test_support.h"

namespace {

using engine::ControlFamily;
using engine::FormEngine;
using engine_test::BuiltMainEngine;

// ---- Element addressing ----

TEST(ElementAddressing, FamilyArrayAndMemberOfAnElement) {
  const auto e = BuiltMainEngine();
  // Each case gives an element and role with the expected family, plus the array number n / 30000
  // + 1 and the member index n % 30000. For example, 299999 gives array 10 and member 29999, and
  // 30000 starts array 2.
  const struct Case {
    int n;
    int role;
    ControlFamily family;
    int array;
    int member;
  } cases[] = {
      {0, 0, ControlFamily::Line, 1, 0},  // row 0 is a separator
      {0, 1, ControlFamily::Label, 1, 0},
      {30000, 0, ControlFamily::Line, 2, 0},  // row 0 of instance 31
      {299999, 1, ControlFamily::Label, 10, 29999},  // row 999 of instance 300
      {299999, 3, ControlFamily::Cmd, 10, 29999},
      {1014, 0, ControlFamily::Cm, 1, 1014},  // instance 2, ТЛОФИО
      {1014, 1, ControlFamily::Label, 1, 1014},
      {1014, 2, ControlFamily::LabelH, 1, 1014},
      {1014, 3, ControlFamily::Cmd, 1, 1014},
      {58, 0, ControlFamily::FG, 1, 58},
      {12, 0, ControlFamily::DT, 1, 12},  // ТЛОДатаВыгрузки
      {4, 0, ControlFamily::Ch, 1, 4},    // ГалочкаДа
      {3, 0, ControlFamily::Text, 1, 3},  // Текст of height 1
      {132, 0, ControlFamily::TextM, 1, 132},  // Текст of height 3
      {5, 0, ControlFamily::Text, 1, 5},  // Обзор of height 1
  };
  for (const Case& c : cases) {
    const auto family = e->ControlFamilyOf(c.n, c.role);
    ASSERT_TRUE(family.has_value()) << c.n << " role " << c.role;
    EXPECT_EQ(*family, c.family) << c.n << " role " << c.role;
    EXPECT_EQ(engine::ElementArrayNumber(c.n), c.array) << c.n;
    EXPECT_EQ(engine::ElementMemberIndex(c.n), c.member) << c.n;
  }
  // 1014 splits into row 14 of instance 2 because instances are 1000 rows apart, and
  // ElementIndex(2, 14) rebuilds (2 - 1) * 1000 + 14.
  EXPECT_EQ(engine::ElementRow(1014), 14);
  EXPECT_EQ(engine::ElementInstance(1014), 2);
  EXPECT_EQ(engine::ElementIndex(2, 14), 1014);
}

TEST(ElementAddressing, ElementsWithoutAControl) {
  const auto e = BuiltMainEngine();
  const struct {
    int n;
    int role;
  } cases[] = {{-1, 0}, {-1, 1}, {300000, 1}, {-5, 1}, {14, 4}, {14, -1}, {999, 0}};
  for (const auto& c : cases) {
    EXPECT_FALSE(e->ControlFamilyOf(c.n, c.role).has_value()) << c.n << " role " << c.role;
    EXPECT_EQ(e->Элемент(c.n, c.role), nullptr) << c.n << " role " << c.role;
  }
}

TEST(ElementAddressing, TextFamilyFollowsHeightAndKind) {
  const auto e = BuiltMainEngine();
  // The family of a Текст row is decided on each call, not stored, so changing iH or sE on the
  // descriptor changes the answer at once.
  EXPECT_EQ(e->ControlFamilyOf(132, 0), ControlFamily::TextM);
  e->fields[132].iH = 1;  // as after a layout-file height of 1
  EXPECT_EQ(e->ControlFamilyOf(132, 0), ControlFamily::Text);
  e->fields[132].iH = 3;
  e->fields[132].sE = QStringLiteral("ТекстН");
  EXPECT_EQ(e->ControlFamilyOf(132, 0), ControlFamily::Text);
  // A kind the engine does not map yields no family at all rather than a default.
  e->fields[132].sE = QStringLiteral("Пароль");  // a word only the record editor knows
  EXPECT_FALSE(e->ControlFamilyOf(132, 0).has_value());
  e->fields[132].sE = QStringLiteral("текст");  // kinds compare exactly
  EXPECT_FALSE(e->ControlFamilyOf(132, 0).has_value());
}

TEST(ElementAddressing, ElementGivesTheRegisteredLiveWidgetOnly) {
  const auto e = BuiltMainEngine();
  // Never created: nothing, not a crash.
  EXPECT_EQ(e->Элемент(1014, 0), nullptr);

  // The widgets are held by unique_ptr so the test can delete one and see that the registry stops
  // returning it.
  auto combo = std::make_unique<QComboBox>();
  auto caption = std::make_unique<QLabel>();
  e->controls.Register(ControlFamily::Cm, 1014, combo.get());
  e->controls.Register(ControlFamily::Label, 1014, caption.get());
  EXPECT_EQ(e->Элемент(1014, 0), combo.get());
  EXPECT_EQ(e->Элемент(1014, 1), caption.get());
  EXPECT_EQ(e->Элемент(1014, 2), nullptr);
  EXPECT_EQ(e->Элемент(14, 0), nullptr);  // another instance

  // After the widget is destroyed, the registry no longer lists it, and Элемент gives null instead
  // of the old pointer.
  combo.reset();  // deleted elsewhere: absent
  EXPECT_EQ(e->Элемент(1014, 0), nullptr);
  EXPECT_TRUE(e->controls.Members(ControlFamily::Cm).empty());

  // Unregister drops the mapping while the widget still lives, so the reverse lookup also fails
  // with -1.
  e->controls.Unregister(ControlFamily::Label, 1014);
  EXPECT_EQ(e->Элемент(1014, 1), nullptr);
  EXPECT_EQ(e->ЭлементНомер(caption.get()), -1);
}

// Элемент sets tbl when the row is a grid, for any role and even when no widget exists. It never
// resets tbl, so a later call for a non-grid row leaves it true.
TEST(ElementAddressing, GridFlagIsSetForAnyRoleOfAGrid) {
  const auto e = BuiltMainEngine();
  e->Элемент(-1, 0);
  EXPECT_FALSE(e->tbl);
  e->Элемент(1014, 0);
  EXPECT_FALSE(e->tbl);
  e->Элемент(1058, 1);  // caption of the grid Робъекты, instance 2; no widget exists
  EXPECT_TRUE(e->tbl);
  e->Элемент(14, 0);
  EXPECT_TRUE(e->tbl);  // never cleared here
}

// ЭлементНомер reads back what Register stamped on the widget: an object name of family plus array
// number, and an Index property holding the member. For example, 9 * 30000 + 5 gives "TextM10" and
// Index 5. A widget never registered, or null, gives -1.
TEST(ElementAddressing, ElementNumberOfRegisteredAndForeignWidgets) {
  const auto e = BuiltMainEngine();
  QPlainTextEdit multi;
  QComboBox combo;
  QLineEdit stray;
  e->controls.Register(ControlFamily::TextM, 9 * 30000 + 5, &multi);
  e->controls.Register(ControlFamily::Cm, 2 * 30000 + 5, &combo);
  EXPECT_EQ(e->ЭлементНомер(&multi), 9 * 30000 + 5);
  EXPECT_EQ(multi.objectName(), QStringLiteral("TextM10"));
  EXPECT_EQ(multi.property("Index").toInt(), 5);
  EXPECT_EQ(e->ЭлементНомер(&combo), 2 * 30000 + 5);
  EXPECT_EQ(combo.objectName(), QStringLiteral("Cm3"));
  EXPECT_EQ(e->ЭлементНомер(&stray), -1);
  EXPECT_EQ(e->ЭлементНомер(nullptr), -1);
}

TEST(ElementAddressing, ElementAndElementNumberAreInverse) {
  const auto e = BuiltMainEngine();
  std::vector<std::unique_ptr<QWidget>> widgets;
  // 299999 - 999 + 14 is row 14 of instance 300. For each number, every role that has a family
  // gets a fresh widget, and the round trip must return the same number.
  for (int n : {0, 5, 1014, 30058, 299999 - 999 + 14}) {
    for (int role = 0; role <= 3; ++role) {
      const auto family = e->ControlFamilyOf(n, role);
      if (!family) continue;
      widgets.push_back(std::make_unique<QWidget>());
      e->controls.Register(*family, n, widgets.back().get());
      EXPECT_EQ(e->ЭлементНомер(e->Элемент(n, role)), n) << n << " role " << role;
    }
  }
}

// A Расчет row has no control. Its value is kept per element through SetRaschet, so setting
// element 1003 (instance 2) leaves element 3 (instance 1) empty.
TEST(ElementAddressing, RaschetFieldHoldsItsValueInsteadOfAControl) {
  const auto e = BuiltMainEngine();
  e->fields[3].sE = QStringLiteral("Расчет");
  EXPECT_FALSE(e->ControlFamilyOf(1003, 0).has_value());
  EXPECT_EQ(e->Элемент(1003, 0), nullptr);
  EXPECT_EQ(e->sRaschet(1003), QString());
  e->SetRaschet(1003, QStringLiteral("42"));
  EXPECT_EQ(e->sRaschet(1003), QStringLiteral("42"));
  EXPECT_EQ(e->ElementText(1003), QStringLiteral("42"));
  EXPECT_EQ(e->sRaschet(3), QString());  // per instance
}

// ElementText takes the line edit's text, the plain text or the combo's current text from the
// registered value control. It returns an empty string when no widget is registered or the number
// is invalid.
TEST(ElementAddressing, ElementTextReadsTheValueControl) {
  const auto e = BuiltMainEngine();
  QLineEdit line;
  line.setText(QStringLiteral("строка"));
  QPlainTextEdit multi;
  multi.setPlainText(QStringLiteral("много\nстрок"));
  QComboBox combo;
  combo.setEditable(true);
  combo.setCurrentText(QStringLiteral("выбор"));
  e->controls.Register(ControlFamily::Text, 3, &line);
  e->controls.Register(ControlFamily::TextM, 132, &multi);
  e->controls.Register(ControlFamily::Cm, 14, &combo);
  EXPECT_EQ(e->ElementText(3), QStringLiteral("строка"));
  EXPECT_EQ(e->ElementText(132), QStringLiteral("много\nстрок"));
  EXPECT_EQ(e->ElementText(14), QStringLiteral("выбор"));
  EXPECT_EQ(e->ElementText(1014), QString());
  EXPECT_EQ(e->ElementText(-1), QString());
}

// ---- Lookups by key ----

TEST(KeyLookups, FieldKey) {
  const auto e = BuiltMainEngine();
  const struct {
    const char* key;
    int row;
  } cases[] = {{"ТЛОФИО", 14},       {"тлофио", 14}, {"ТлОфИо", 14},        {"НетТакогоПоля", -1},
               {"", 8},              {"xmlдопфайлы", 2}, {"XMLДОПФАЙЛЫНОВ", 101}, {"МПАвтоФайл", 35}};
  for (const auto& c : cases) EXPECT_EQ(e->НомерЗакладки(QString::fromUtf8(c.key)), c.row) << c.key;
}

// The flag only moves where the search starts. With false, the walk continues past the remembered
// hit and wraps, so СООбъекты is still found at 21 after ОДокументы left the position at 147. A
// field key that is not a table gives nullopt.
TEST(KeyLookups, FirstColumnOfATableWhateverTheRememberedPosition) {
  const auto e = BuiltMainEngine();
  const QString so = QStringLiteral("СООбъекты");
  EXPECT_EQ(e->НомерНачальныйТаблицы(so, true), 21);
  EXPECT_EQ(e->НомерНачальныйТаблицы(QStringLiteral("ОДокументы"), false), 147);
  EXPECT_EQ(e->НомерНачальныйТаблицы(so, false), 21);  // wraps from 147
  EXPECT_EQ(e->НомерНачальныйТаблицы(QStringLiteral("СОАналоги"), false), 42);
  EXPECT_EQ(e->НомерНачальныйТаблицы(QStringLiteral("сообъекты"), false), 21);
  EXPECT_EQ(e->НомерНачальныйТаблицы(QStringLiteral("XMLДопФайлыНов"), false), 1);
  EXPECT_EQ(e->НомерНачальныйТаблицы(QStringLiteral("НетТакойТаблицы"), false), std::nullopt);
  EXPECT_EQ(e->НомерНачальныйТаблицы(QStringLiteral("ТЛОФИО"), true), std::nullopt);
}

TEST(KeyLookups, ColumnPositionWithinItsTable) {
  const auto e = BuiltMainEngine();
  const struct {
    const char* table;
    const char* column;
    int position;
  } cases[] = {
      {"СООбъекты", "СОТип", 2},
      {"ОДокументы", "ИО2Файл", 2},
      {"Робъекты", "РОНомер", 1},
      {"СООбъекты", "РОНомер", 0},      // a column of another table
      {"СООбъекты", "КОНомер", 0},      // of a later table
      {"ОДокументы", "НетТакой", 0},    // the last table lacks it
      {"НетТакойТаблицы", "СОТип", 0},
      {"сообъекты", "СОТип", 0},        // the walk compares the table key exactly
      {"СООбъекты", "сотип", 0},        // and the column key
  };
  // НомерГрафы gives the 1-based position of a column inside its table. It gives 0 when the column
  // belongs to another table, the table is unknown, or either key differs in case.
  for (const auto& c : cases)
    EXPECT_EQ(e->НомерГрафы(QString::fromUtf8(c.table), QString::fromUtf8(c.column)), c.position)
        << c.table << " / " << c.column;
}

TEST(KeyLookups, SectionKey) {
  const auto e = BuiltMainEngine();
  const struct {
    const char* key;
    int index;
  } cases[] = {{"Отчет", 12}, {"отчет", 12}, {"Титульный", 0},  // found again after a later hit
               {"ФАКТОРЫ", 7}, {"Факторы", 7}, {"НетТакого", -1}, {"", -1}, {"Иное", 11}};
  // Section keys ignore case, and an earlier section is still found after a later one matched.
  // Unknown and empty keys give -1.
  for (const auto& c : cases) EXPECT_EQ(e->НомерРаздела(QString::fromUtf8(c.key)), c.index) << c.key;
}

TEST(KeyLookups, NthColumnOfAGridField) {
  const auto e = BuiltMainEngine();
  const struct {
    int row;
    int n;
    int column;
  } cases[] = {{134, 1, 21}, {134, 2, 22}, {134, 16, 36}, {134, 17, -1}, {134, 0, -1}, {134, -1, -1},
               {14, 1, -1}, {8, 1, -1}, {-1, 1, -1}, {500, 1, -1}, {177, 2, 148}};
  // The grid row 134 owns columns 21..36, so n = 1 maps to 21 and n = 16 to 36. n past the last
  // column, n <= 0, rows that are not grids and rows out of range all give -1.
  for (const auto& c : cases) EXPECT_EQ(e->GetTableColumn(c.row, c.n), c.column) << c.row << ", " << c.n;
}

TEST(KeyLookups, CyrillicAndLatinLettersFold) {
  // Upper-casing folds "ё" to "Ё" and Latin letters alike.
  engine::HostProfile p;
  // A minimal profile with one section, one field record and one column record, each written as
  // apostrophe-separated text.
  engine::SectionDescriptor s;
  s.sRazd = QStringLiteral("Ёлка");
  p.sections = {s};
  p.fieldText = QStringLiteral("Ёлка'ЁмкостьXml'''Текст'1''''''''''");
  p.columnText = QStringLiteral("Ёлка'ЁмкостьXml'Ёж''10'''''''");
  FormEngine e(p);
  e.BuildDescriptors();
  // Upper-casing folds ё with Ё and Latin with Latin, but е and ё stay distinct.
  EXPECT_EQ(e.НомерЗакладки(QStringLiteral("ёмкостьxml")), 0);
  EXPECT_EQ(e.НомерЗакладки(QStringLiteral("емкостьxml")), -1);  // е and ё stay different letters
  EXPECT_EQ(e.НомерНачальныйТаблицы(QStringLiteral("ёМКОСТЬxML"), true), 0);
  EXPECT_EQ(e.НомерРаздела(QStringLiteral("ёлка")), 0);
  EXPECT_EQ(e.НомерГрафы(QStringLiteral("ЁмкостьXml"), QStringLiteral("Ёж")), 1);
}

TEST(KeyLookups, EmptyTablesAnswerAbsent) {
  // An empty profile builds empty tables. Every lookup answers absent, with НомерГрафы answering
  // 0, and Элемент gives null instead of failing.
  FormEngine e(engine::HostProfile{});
  e.BuildDescriptors();
  EXPECT_EQ(e.НомерЗакладки(QStringLiteral("x")), -1);
  EXPECT_EQ(e.НомерНачальныйТаблицы(QStringLiteral("x"), false), std::nullopt);
  EXPECT_EQ(e.НомерГрафы(QStringLiteral("x"), QStringLiteral("y")), 0);
  EXPECT_EQ(e.НомерРаздела(QStringLiteral("x")), -1);
  EXPECT_EQ(e.Элемент(0, 0), nullptr);
  EXPECT_EQ(e.Элемент(0, 1), nullptr);
}

}  // namespace
