/*
 * Tests the address-element normalizer. NormalizeAddressElement makes sure a name ends in its
 * level's abbreviation, shortening a trailing full type word or adding the default type.
 * ShortAddressType maps one type word to its abbreviation. NormalizeAddressElementXml does the
 * same as NormalizeAddressElement, but asks through the scripted UI before it adds a default or
 * refuses. MoveAddressTypeFirst moves the last word to the front or cuts it. Each test builds the
 * type tables first, because every lookup reads them.
 */
#include <gtest/gtest.h>

#include "address/address_normalize.h"
#include "address/address_types.h"
#include "common/scripted_ui.h"

using namespace Module1;
using platform::MsgAnswer;

namespace {

// Converts to std::string so that a failed EXPECT_EQ prints readable text instead of QString
// internals.
std::string S(const QString& text) { return text.toStdString(); }

struct NormalCase {
  QString text;
  int level;
  QString result;
};
// Gives each parameterized case a readable name in gtest's failure output, such as "5" at 7.
void PrintTo(const NormalCase& c, std::ostream* os) { *os << '"' << S(c.text) << "\" at " << c.level; }

class NormalizeTest : public ::testing::TestWithParam<NormalCase> {};

TEST_P(NormalizeTest, WritesTheTypeAsItsAbbreviation) {
  // The tables are built in every test, so the result does not depend on which test runs first.
  address::BuildAddressTypeTables();
  EXPECT_EQ(S(NormalizeAddressElement(GetParam().text, GetParam().level)), S(GetParam().result));
}

// A name without a type word gets the level's default, for example "Ленина" at level 6 becomes
// "Ленина ул". A known abbreviation stays as typed, even in capitals. Blanks are trimmed, and
// doubled blanks collapse. An empty text stays empty, while a text of blanks only comes back
// unchanged. Level 0 has no types, so "Москва" is left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeTest,
    ::testing::Values(
        NormalCase{"Ленина улица", 6, "Ленина ул"}, NormalCase{"Ленина ул", 6, "Ленина ул"},
        NormalCase{"Ленина УЛ", 6, "Ленина УЛ"}, NormalCase{"Ленина", 6, "Ленина ул"},
        NormalCase{" Ленина ", 6, "Ленина ул"}, NormalCase{"Набережная реки Мойки", 6, "Набережная реки Мойки ул"},
        NormalCase{"5 д", 7, "5 д"}, NormalCase{"5", 7, "5 д"}, NormalCase{"5 корп 2", 7, "5 корп 2 д"},
        NormalCase{"", 6, ""}, NormalCase{"   ", 6, "   "}, NormalCase{"Москва", 0, "Москва"},
        NormalCase{"Ленина  улица", 6, "Ленина ул"},
        // A type word inside the name stays: only the trailing word is the type.
        NormalCase{"Улица Строителей улица", 6, "Улица Строителей ул"},
        NormalCase{"Поселок Строителей поселок", 5, "Поселок Строителей п"},
        NormalCase{"Тула город", 2, "Тула г"}));

TEST(ShortAddressType, AbbreviationKeepsItsCaseAndFullNameGivesTheAbbreviation) {
  address::BuildAddressTypeTables();
  // A full name in any case gives the stored lower-case abbreviation. An abbreviation keeps the
  // case it was given in. An unknown word gives an empty string, and so does any word at level 0.
  EXPECT_EQ(S(ShortAddressType("УЛИЦА", 6)), "ул");
  EXPECT_EQ(S(ShortAddressType("УЛ", 6)), "УЛ");
  EXPECT_EQ(S(ShortAddressType("нечто", 6)), "");
  EXPECT_EQ(S(ShortAddressType("ул", 0)), "");
}

TEST(NormalizeAddressElementXml, AsksBeforeTheDefaultAndRefusesWithError) {
  address::BuildAddressTypeTables();
  testing_ui::ScriptedUi ui;
  // The scripted answers are taken in order. Yes to the first question keeps the default "ул" for
  // "Ленина". No to the second makes "5 литера" at level 7 come back as "Error!".
  ui.expectMessage(QStringLiteral("Не заполнен тип адресного элемента \"Улица\". \"Да\" - сохранить значение по "
                                  "умолчанию \"ул\", \"Нет\" - отменить сохранение."),
                   MsgAnswer::Yes)
      .expectMessage(QStringLiteral("Не заполнен или некорректно заполнен тип адресного элемента \"Дом\""),
                     MsgAnswer::No);
  EXPECT_EQ(S(NormalizeAddressElementXml("Ленина", 6)), "Ленина ул");
  EXPECT_EQ(S(NormalizeAddressElementXml("5 литера", 7)), "Error!");
  // A text that already ends in a known type, or one that is only blanks, asks nothing, so the
  // script above is not consumed further.
  EXPECT_EQ(S(NormalizeAddressElementXml("Ленина улица", 6)), "Ленина ул");  // no question
  EXPECT_EQ(S(NormalizeAddressElementXml("  ", 6)), "  ");                  // no question
}

TEST(MoveAddressTypeFirst, MovesOrCutsTheLastWord) {
  // The last word goes in front, followed by one blank, and a blank is left where it stood. With
  // true, the word is only cut.
  EXPECT_EQ(S(MoveAddressTypeFirst("Ленина ул", false)), "ул Ленина ");
  EXPECT_EQ(S(MoveAddressTypeFirst("Ленина ул", true)), "Ленина ");
  EXPECT_EQ(S(MoveAddressTypeFirst("Ленина", false)), "Ленина");
  // A trailing blank makes the last word empty, so an empty word is moved to the front and the
  // result only gains a leading blank.
  EXPECT_EQ(S(MoveAddressTypeFirst("Ленина ", false)), " Ленина ");
}

}  // namespace
