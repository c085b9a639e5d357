/*
 * Tests the region-code lookup and the building of the Location XML element from an
 * apostrophe-separated coded address. RegionCodeOrDefault returns a code without asking, with 98
 * for an unmatched name and 99 for an empty one. RegionCod asks the user in those two cases and
 * lowercases its argument in place. The Location tests call BuildAddressTypeTables, queue the
 * answers a ScriptedUi gives to the questions raised, and compare BuildLocationXml's output string
 * exactly.
 */
#include <gtest/gtest.h>

#include "address/address_types.h"
#include "address/location_element.h"
#include "common/scripted_ui.h"

using namespace address;
using platform::MsgAnswer;

namespace {

std::string S(const QString& text) { return text.toStdString(); }

struct RegionCase {
  QString name;
  QString code;
};
// gtest prints the region name for each parameter instead of raw bytes.
void PrintTo(const RegionCase& c, std::ostream* os) { *os << S(c.name); }

class RegionCodeTest : public ::testing::TestWithParam<RegionCase> {};

TEST_P(RegionCodeTest, FindsTheFirstStem) {
  EXPECT_EQ(S(RegionCodeOrDefault(GetParam().name)), S(GetParam().code));
  QString region = GetParam().name;
  // Codes 98 and 99 make RegionCod ask a question, which needs scripted answers. They are covered
  // by the next test.
  if (GetParam().code != "98" && GetParam().code != "99") {
    EXPECT_EQ(S(RegionCod(region)), S(GetParam().code));  // asks nothing: no scripted Ui needed
    EXPECT_EQ(S(region), S(GetParam().name.toLower()));
  }
}

// Pairs such as Томская and Омская, Ненецкий and Ямало-Ненецкий, or Пермский and Коми-Пермяцкий
// check that neither is taken for the other. A two-digit code passes through as itself. An empty
// name or a dash gives 99, and an unmatched name gives 98.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionCodeTest,
    ::testing::Values(RegionCase{"Республика Алтай", "04"}, RegionCase{"Алтайский край", "22"},
                      RegionCase{"Москва", "77"}, RegionCase{"г. Москва", "77"}, RegionCase{"Московская обл", "50"},
                      RegionCase{"Сахалинская обл", "65"}, RegionCase{"Республика Саха (Якутия)", "14"},
                      RegionCase{"Ненецкий АО", "83"}, RegionCase{"Ямало-Ненецкий АО", "89"},
                      RegionCase{"Пермский край", "59"}, RegionCase{"Коми-Пермяцкий АО", "81"},
                      RegionCase{"Томская область", "70"}, RegionCase{"Омская область", "55"},
                      RegionCase{"77", "77"}, RegionCase{"16", "16"}, RegionCase{"Республика Крым", "91"},
                      RegionCase{"г. Севастополь", "92"}, RegionCase{"91", "91"}, RegionCase{"92", "92"},
                      RegionCase{"Донецкая Народная Республика", "93"}, RegionCase{"Херсонская обл", "95"},
                      RegionCase{"Неизвестно", "98"}, RegionCase{"", "99"}, RegionCase{"-", "99"}));

// The questions are scripted in order. Yes to the empty-value question keeps 99, while No to the
// unmatched-name question gives "Error!".
TEST(RegionCod, AsksForTheDefaultsAndGivesErrorOnNo) {
  testing_ui::ScriptedUi ui;
  ui.expectMessage(QStringLiteral("Значение в поле \"Регион\" отсутствует. \"Да\" - сохранить значение - \"99 - "
                                  "значение отсутствует\", \"Нет\" - отменить сохранение."),
                   MsgAnswer::Yes)
      .expectMessage(QStringLiteral("не соответствует ни одному из списка. \"Да\" - сохранить значение - \"98 - "
                                    "неопределено\""),
                     MsgAnswer::No);
  QString empty = "-";
  EXPECT_EQ(S(RegionCod(empty)), "99");
  QString unknown = "Неизвестно";
  EXPECT_EQ(S(RegionCod(unknown)), "Error!");
  // The argument is lowercased even when the answer refuses the value.
  EXPECT_EQ(S(unknown), S(QStringLiteral("неизвестно")));
}

// ---- the Location element ----

struct LocationCase {
  const char* name;
  QString coded;
  int yesAnswers;  // questions answered Yes, in order
  QString xml;
};
void PrintTo(const LocationCase& c, std::ostream* os) { *os << c.name; }

class LocationTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(LocationTest, BuildsTheElement) {
  // Fills the type tables the element build reads before each case.
  BuildAddressTypeTables();
  testing_ui::ScriptedUi ui;
  // Each question the address raises is answered Yes, in order. The count must equal the questions
  // asked.
  for (int i = 0; i < GetParam().yesAnswers; ++i) ui.expectMessage(QString(), MsgAnswer::Yes);
  EXPECT_EQ(S(BuildLocationXml(GetParam().coded)), S(GetParam().xml));
}

// Five parts are joined with commas into Other. Sixteen apostrophes give seventeen empty parts and
// one question, ending with region 99. The full address asks two questions and fills codes, city,
// street, house levels, apartment, Other and Note.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocationTest,
    ::testing::Values(
        LocationCase{"empty", QString(), 0, "<Location><Other/><Note/></Location>"},
        LocationCase{"five parts go to Other", "a'b'c'd'e", 0,
                     "<Location><Other>a,b,c,d,e</Other><Note/></Location>"},
        LocationCase{"seventeen empty parts keep only the region", "''''''''''''''''", 1,
                     "<Location><Region>99</Region></Location>"},
        LocationCase{"a full address",
                     QStringLiteral("7100000100000040000'70401000000'300000'Тульская обл''Тула город''Ленина "
                                    "улица'5 д'2 корп'12'3'''Н'И'"),
                     2,
                     QStringLiteral("<Location><Code_OKATO>70401000000</Code_OKATO>"
                                    "<Code_KLADR>7100000100000040000</Code_KLADR><Postal_Code>300000</Postal_Code>"
                                    "<Region>71</Region><City Name=\"Тула\" Type=\"г\"/>"
                                    "<Street Name=\"Ленина\" Type=\"ул\"/><Level1 Type=\"д\" Value=\"5\"/>"
                                    "<Level2 Type=\"корп\" Value=\"2\"/><Level3 Type=\"строен\" Value=\"3\"/>"
                                    "<Apartment Type=\"кв\" Value=\"12\"/><Other>И</Other><Note>Н</Note>"
                                    "</Location>")},
        LocationCase{"a house of one word asks, an unknown house word stays in the value",
                     QStringLiteral("'''Москва'''''5 литера А''7''''''"), 1,
                     QStringLiteral("<Location><Region>77</Region><Level1 Type=\"д\" Value=\"5 литера А\"/>"
                                    "<Apartment Type=\"кв\" Value=\"7\"/></Location>")},
        // Eleven parts are an address without its free texts, not an empty template.
        LocationCase{"eleven parts", QStringLiteral("'''Москва''''Тверская ул'1 д''"), 0,
                     QStringLiteral("<Location><Region>77</Region><Street Name=\"Тверская\" Type=\"ул\"/>"
                                    "<Level1 Type=\"д\" Value=\"1\"/></Location>")},
        LocationCase{"fifteen parts have no Other", QStringLiteral("'''Москва'''''''''''Н"), 0,
                     QStringLiteral("<Location><Region>77</Region><Note>Н</Note></Location>")}));

TEST(LocationElement, FirstRefusalEndsWithError) {
  BuildAddressTypeTables();
  testing_ui::ScriptedUi ui;
  // The answer No to the first question stops the build at once, so no later question is queued.
  ui.expectMessage(QStringLiteral("\"Квартира\""), MsgAnswer::No);  // apartment is asked first; nothing after
  EXPECT_EQ(S(BuildLocationXml(QStringLiteral("'''''''''5'7''''''"))), "Error!");
}

}  // namespace
