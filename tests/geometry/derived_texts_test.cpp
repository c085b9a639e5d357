// Address, customer and engineer texts composed from their parts.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "geometry/derived_texts.h"
#include "geometry/plan_page.h"

namespace {

using page_test::FieldRow;
using page_test::Section;

const QString kZ = QStringLiteral("З");

// Fields the compositions read from, in the customer, engineer and address groups.
const QStringList kSources = {
    "ЧАдресXML", "ЗакНаим",      "ЗакСНИЛС",  "ЗакСтрана",   "ЗакФамилия",   "ЗакИмя",       "ЗакОтчество",
    "ЗакДолжность", "ЗакТип",    "КИТип",     "КИТелефонФиз", "КИАдресФиз",  "КИЭлПочтаФиз", "КИОргНаимФиз",
    "КИФамилия", "КИИмя",        "КИОтчество", "КИАттестат", "КИТелефон",    "КИАдрес",      "КИЭлПочта",
    "КИОргНаим", "КИОргФамилия", "КИОргИмя",  "КИОргОтчество", "КИОГРН",     "КИАккр"};
// Fields the compositions write. kShown lists further written fields whose rows keep the plain
// text kind.
const QStringList kComputed = {"ХАдресЗдНеИное", "ХАдресИное", "ЗакФамилияИО", "КИАдресПочта", "КИФИО"};
const QStringList kShown = {"ЗакКР", "КИТелефонКИ", "КИОргКИ", "КИДокФЮ", "КИФамилияИО"};
const QStringList kSettings = {"МПАдресПреф", "МППодписьКИ"};

// Computed keys get the "Расчет" kind and settings get "ГалочкаНет", which Set treats as a check
// box; every other key is a one-line text field of section З.
QStringList fieldRows(const QStringList& keys) {
  QStringList rows;
  for (const QString& k : keys) {
    QString kind = QStringLiteral("Текст");
    if (kComputed.contains(k)) kind = QStringLiteral("Расчет");
    if (kSettings.contains(k)) kind = QStringLiteral("ГалочкаНет");
    rows << FieldRow(kZ, k, k, {}, kind, 1);
  }
  return rows;
}

// A stand-in for the address entry's rules: a known type word becomes its
// abbreviation, a text without one gets the level's default type.
geometry::AddressElementRules rules() {
  geometry::AddressElementRules r;
  // A last word "улица" becomes "ул". Any other text gets a blank and the default word of its
  // level, e.g. "5" at level 7 becomes "5 д"; a level past the list, or one with an empty entry,
  // adds only the blank.
  r.NormalizeAddressElement = [](const QString& text, int level) {
    static const QStringList defaults = {"", "р-н", "г", "", "", "нп", "ул", "д", "корп", "строен"};
    QStringList words = text.split(QLatin1Char(' '));
    if (words.size() > 1 && words.last() == QStringLiteral("улица")) {
      words.last() = QStringLiteral("ул");
      return words.join(QLatin1Char(' '));
    }
    return text + QLatin1Char(' ') + defaults.value(level);
  };
  // Splits at the last blank. With cut, only the part up to and including that blank is kept.
  // Otherwise the last word moves to the front, e.g. "Химки г" becomes "г Химки ".
  r.MoveAddressTypeFirst = [](const QString& text, bool cut) {
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
    if (blank < 0) return text;
    return cut ? text.left(blank + 1) : text.mid(blank + 1) + QLatin1Char(' ') + text.left(blank + 1);
  };
  return r;
}

struct Composition {
  // page is declared before texts, so it is built first; texts needs page.engine() when it is
  // constructed.
  explicit Composition(const QStringList& keys)
      : page({Section(kZ, true)}, fieldRows(keys), QString()), texts(page.engine(), rules()) {}

  // A check box is ticked only by "1", and a line edit takes the text as given. A key without a
  // row, or a control of another kind, fails the test.
  void Set(const QString& key, const QString& value) {
    const int row = page.engine().НомерЗакладки(key);
    ASSERT_GE(row, 0) << key.toStdString();
    QWidget* w = page.engine().Элемент(row, 0);
    if (auto* box = qobject_cast<QCheckBox*>(w)) box->setChecked(value == QStringLiteral("1"));
    else if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(value);
    else FAIL() << "no control for " << key.toStdString();
  }
  // A key with no row reads as "<absent>", so a field the composition should not have created
  // cannot pass as an empty one.
  QString Get(const QString& key) {
    const int row = page.engine().НомерЗакладки(key);
    return row < 0 ? QStringLiteral("<absent>") : page.engine().ElementText(row);
  }

  plan_test::PlanPage page;
  geometry::DerivedTexts texts;
};

QStringList allKeys() { return kSources + kComputed + kShown + kSettings; }

// A coded address of 17 parts with the given parts filled.
QString coded(const std::map<int, QString>& parts, int count = 17) {
  QStringList p;
  for (int i = 0; i < count; ++i) p << (parts.count(i) ? parts.at(i) : QString());
  return p.join(QLatin1Char('\''));
}

// onlyEngineer skips both the address and the customer texts, withoutAddress skips only the
// address. From empty sources the composed texts are "-", while the engineer's short name is "_"
// in every case.
TEST(DerivedTexts, FlagsChooseTheGroups) {
  struct Case {
    bool onlyEngineer, withoutAddress;
    bool address, customer;
  };
  const Case cases[] = {{true, true, false, false}, {true, false, false, false}, {false, true, false, true},
                        {false, false, true, true}};
  for (const Case& c : cases) {
    Composition t(allKeys());
    t.texts.ComposeDerivedTexts(c.onlyEngineer, c.withoutAddress);
    EXPECT_EQ(t.Get("ХАдресЗдНеИное"), c.address ? "-" : "") << c.onlyEngineer << c.withoutAddress;
    EXPECT_EQ(t.Get("ЗакКР"), c.customer ? "-" : "") << c.onlyEngineer << c.withoutAddress;
    EXPECT_EQ(t.Get("КИФамилияИО"), "_");
  }
}

TEST(DerivedTexts, AddressTexts) {
  const std::map<int, QString> himki = {{3, "Московская обл"}, {5, "Химки"}, {7, "Ленина улица"}, {8, "5"}};
  struct Case {
    const char* name;
    QString address;
    bool typesFirst;
    const char* readable;
    const char* other;
  };
  // At least 15 parts are needed. Parts made only of blanks, apostrophes and hyphens, a district
  // "-" and the flat part 10 are left out of the readable text, while a city " - " stays as "-".
  // Other parts 14 and 16 are trimmed and joined by "; ". Whenever a text has nothing, it reads
  // "-".
  const Case cases[] = {
      {"plain order", coded(himki), false, "Московская обл, Химки г, Ленина ул, 5 д", "-"},
      {"types first", coded(himki), true, "обл Московская, г Химки, ул Ленина, д 5", "-"},
      {"only blanks, apostrophes and hyphens", QStringLiteral(" ' - ''''''''''''''"), false, "-", "-"},
      {"14 parts", coded({{3, "Область"}}, 14), false, "-", "-"},
      {"15 parts are enough", coded({{3, "Область"}}, 15), false, "Область", "-"},
      {"a district '-' is passed over, a city '-' is not", coded({{3, "Обл"}, {4, "-"}, {5, " - "}}), false, "Обл, - г", "-"},
      {"block and building", coded({{8, "1"}, {9, "2"}, {10, "кв"}, {11, "3"}}), false, "1 д, 2 корп, 3 строен", "-"},
      {"other parts", coded({{14, " прим "}, {16, "X"}}), false, "-", "прим; X"},
      {"only the last other part", coded({{16, "X"}}), false, "-", "X"},
  };
  for (const Case& c : cases) {
    Composition t(allKeys());
    t.Set("ЧАдресXML", c.address);
    t.Set("МПАдресПреф", c.typesFirst ? "1" : "0");
    t.texts.ComposeDerivedTexts(false, false);
    EXPECT_EQ(t.Get("ХАдресЗдНеИное"), QString::fromUtf8(c.readable)) << c.name;
    EXPECT_EQ(t.Get("ХАдресИное"), QString::fromUtf8(c.other)) << c.name;
  }
}

TEST(DerivedTexts, CustomerTexts) {
  struct Case {
    std::map<QString, QString> fields;
    const char* requisites;
    const char* name;
  };
  // Requisites join the trimmed parts by ", " and leave out a "-". The name is a surname followed
  // by upper-case initials, then ", " and the position. For Физическое лицо the name is taken from
  // ЗакНаим: a double blank yields an empty initial, a fourth word is dropped, and an empty
  // ЗакНаим gives "". Юридическое лицо gives "-".
  const Case cases[] = {
      {{}, "-", "-"},
      {{{"ЗакНаим", " ООО Ромашка "}, {"ЗакСНИЛС", "-"}, {"ЗакСтрана", "Россия"}}, "ООО Ромашка, Россия", "-"},
      {{{"ЗакСНИЛС", "123"}}, "123", "-"},
      {{{"ЗакФамилия", "Иванов"}, {"ЗакИмя", "пётр"}, {"ЗакОтчество", "николаевич"}, {"ЗакДолжность", "директор"}},
       "-",
       "Иванов П.Н., директор"},
      {{{"ЗакИмя", "Иван"}}, "-", " И."},
      {{{"ЗакДолжность", "директор"}}, "-", "директор"},
      {{{"ЗакТип", "Физическое лицо"}, {"ЗакНаим", "Иванов  Пётр"}}, "Иванов  Пётр", "Иванов .П."},
      {{{"ЗакТип", "Физическое лицо"}, {"ЗакНаим", "Петров Иван Ильич Старший"}}, "Петров Иван Ильич Старший",
       "Петров И.И."},
      {{{"ЗакТип", "Физическое лицо"}}, "-", ""},
      {{{"ЗакТип", "Юридическое лицо"}, {"ЗакНаим", "Иванов Пётр"}}, "Иванов Пётр", "-"},
  };
  for (const Case& c : cases) {
    Composition t(allKeys());
    for (const auto& [k, v] : c.fields) t.Set(k, v);
    t.texts.ComposeDerivedTexts(false, true);
    EXPECT_EQ(t.Get("ЗакКР"), QString::fromUtf8(c.requisites));
    EXPECT_EQ(t.Get("ЗакФамилияИО"), QString::fromUtf8(c.name));
  }
}

TEST(DerivedTexts, EngineerTexts) {
  struct Case {
    const char* name;
    std::map<QString, QString> fields;
    std::map<QString, QString> expected;
  };
  // For an individual, the phone is trimmed, the address and mail are joined by ", ", the full
  // name by blanks, and the certificate becomes the document. An organisation, which an empty
  // КИТип also selects, joins OGRN and accreditation. A document already written stays, and
  // without the signature ticked the short name is "_".
  const Case cases[] = {
      {"individual",
       {{"КИТип", "Физическое лицо"}, {"МППодписьКИ", "1"}, {"КИТелефонФиз", " 123 "}, {"КИАдресФиз", "Москва"},
        {"КИЭлПочтаФиз", "a@b.ru"}, {"КИОргНаимФиз", "ИП"}, {"КИФамилия", "Петров"}, {"КИИмя", "Иван"},
        {"КИОтчество", "Ильич"}, {"КИАттестат", "77-1"}, {"КИТелефон", "999"}},
       {{"КИТелефонКИ", "123"}, {"КИАдресПочта", "Москва, a@b.ru"}, {"КИОргКИ", "ИП"}, {"КИФИО", "Петров Иван Ильич"},
        {"КИДокФЮ", "77-1"}, {"КИФамилияИО", "Петров И.И."}}},
      {"individual without a certificate",
       {{"КИТип", "Физическое лицо"}, {"КИЭлПочтаФиз", "a@b.ru"}, {"КИИмя", "Иван"}},
       {{"КИТелефонКИ", "-"}, {"КИАдресПочта", "a@b.ru"}, {"КИФИО", " Иван"}, {"КИДокФЮ", ""}, {"КИФамилияИО", "_"}}},
      {"organisation",
       {{"КИТип", ""}, {"МППодписьКИ", "1"}, {"КИОргФамилия", "Сидоров"}, {"КИОГРН", "102"}, {"КИАккр", "А-5"},
        {"КИФамилия", "Петров"}},
       {{"КИФИО", "Сидоров"}, {"КИДокФЮ", "102, А-5"}, {"КИФамилияИО", "Сидоров"}, {"КИАдресПочта", "-"}}},
      {"organisation without numbers", {{"КИТип", "Юридическое лицо"}}, {{"КИДокФЮ", "-"}, {"КИФИО", "-"}}},
      {"a written document stays",
       {{"КИДокФЮ", "-"}, {"КИОГРН", "102"}},
       {{"КИДокФЮ", "-"}}},
      {"signature not ticked",
       {{"МППодписьКИ", "0"}, {"КИОргФамилия", "Сидоров"}, {"КИОргИмя", "Пётр"}},
       {{"КИФИО", "Сидоров Пётр"}, {"КИФамилияИО", "_"}}},
  };
  for (const Case& c : cases) {
    Composition t(allKeys());
    for (const auto& [k, v] : c.fields) t.Set(k, v);
    t.texts.ComposeDerivedTexts(true, false);
    for (const auto& [k, v] : c.expected) EXPECT_EQ(t.Get(k), v) << c.name << ": " << k.toStdString();
  }
}

// With none of the keys, composing leaves the one other field empty.
TEST(DerivedTexts, TablesWithSomeOrNoneOfTheKeys) {
  {
    Composition none({"Прочее"});
    none.texts.ComposeDerivedTexts(false, false);
    EXPECT_EQ(none.Get("Прочее"), QString());
  }
  // No signature setting counts as ticked; no engineer kind means an organisation.
  Composition some({"КИОргФамилия", "КИОргИмя", "КИФИО", "КИФамилияИО", "ХАдресИное"});
  some.Set("КИОргФамилия", "Сидоров");
  some.Set("КИОргИмя", "Пётр");
  some.texts.ComposeDerivedTexts(false, false);
  EXPECT_EQ(some.Get("КИФИО"), QStringLiteral("Сидоров Пётр"));
  // ХАдресИное reads "-" although none of the address sources exist.
  EXPECT_EQ(some.Get("КИФамилияИО"), QStringLiteral("Сидоров П."));
  EXPECT_EQ(some.Get("ХАдресИное"), QStringLiteral("-"));
}

}  // namespace
