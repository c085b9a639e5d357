/*
 * Pins down the two address type tables, aTipAO (full) and aTipAOXML, level by level. The tests
 * check how many pairs each level holds, which default type each level has, and chosen pairs
 * exactly as stored. They also check that the levels both tables share are equal pair for pair,
 * and how ПолныйТипАО finds the full name of an abbreviation. Levels run from 0 to kAddressLevels
 * - 1. Any level outside that range has an empty list and no default.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "address/address_types.h"

using namespace address;

namespace {

std::string S(const QString& text) { return text.toStdString(); }

// Adds up the lengths of every level's list, giving the table's total number of pairs.
int PairCount(const AddressTypeTable& table) {
  int n = 0;
  for (const AddressTypeList& level : table) n += static_cast<int>(level.size());
  return n;
}

// ---- full name of an abbreviation ----

struct FullNameCase {
  QString abbreviation;
  int level;
  QString fullName;
};
void PrintTo(const FullNameCase& c, std::ostream* os) {
  *os << '"' << S(c.abbreviation) << "\" at " << c.level;
}

class FullTypeNameTest : public ::testing::TestWithParam<FullNameCase> {};

// ПолныйТипАО searches only the full table and only the given level. It compares
// case-insensitively and returns the full name of the first matching pair, or "-" when nothing
// matches.
TEST_P(FullTypeNameTest, FindsTheFirstPairOfTheLevel) {
  BuildAddressTypeTables();
  EXPECT_EQ(S(ПолныйТипАО(GetParam().abbreviation, GetParam().level)), S(GetParam().fullName));
}

// "С/ПОС" finds the first of two "с/пос" pairs at level 2. "высел" gives different names at levels
// 5 and 6. "п" is no level-1 type in the full table, so it gives "-". A full name, a wrong level,
// a blank around the text, an empty text or "-" all give "-". So do levels 0, 11, -1 and 1000000,
// which have no list.
INSTANTIATE_TEST_SUITE_P(
    Cases, FullTypeNameTest,
    ::testing::Values(
        FullNameCase{"ул", 6, "Улица"}, FullNameCase{"г", 2, "Город"}, FullNameCase{"кв", 10, "Квартира"},
        // Case is ignored on both sides; the first of two "с/пос" pairs wins.
        FullNameCase{"С/ПОС", 2, "Сельское поселение"}, FullNameCase{"аллея", 6, "Аллея"},
        FullNameCase{"кожуун", 1, "Кожуун"},
        // The same abbreviation stands first with different names on different levels.
        FullNameCase{"высел", 5, "Выселки"}, FullNameCase{"высел", 6, "Выселки(ок)"},
        FullNameCase{"ж/д_оп", 6, "ж/д остановочный (обгонный) пункт"},
        // The full table, not the XML one: "бокс" keeps its small letter, "п" is no district type.
        FullNameCase{"бокс", 10, "бокс"}, FullNameCase{"п", 1, "-"},
        // Only abbreviations are looked up, and only at the level given.
        FullNameCase{"Улица", 6, "-"}, FullNameCase{"ул", 5, "-"},
        // The text is not trimmed.
        FullNameCase{" ул", 6, "-"}, FullNameCase{"ул ", 6, "-"},
        // Empty and "-" give "-" on any level.
        FullNameCase{"", 6, "-"}, FullNameCase{"-", 6, "-"}, FullNameCase{"", 0, "-"},
        // Levels without a list.
        FullNameCase{"ул", 0, "-"}, FullNameCase{"ул", 11, "-"}, FullNameCase{"ул", -1, "-"},
        FullNameCase{"р-н", 1000000, "-"}));

// ---- the tables ----

TEST(AddressTypeTables, PairCountsPerLevel) {
  // Level 0 holds no pairs in either table. The tables differ only at level 2, with 17 pairs
  // against 16. That one pair is the difference between the totals of 197 and 196 checked below.
  const std::array<int, kAddressLevels> full{0, 5, 17, 1, 1, 60, 89, 8, 8, 4, 4};
  const std::array<int, kAddressLevels> xml{0, 5, 16, 1, 1, 60, 89, 8, 8, 4, 4};
  for (int level = 0; level < kAddressLevels; ++level) {
    EXPECT_EQ(TypesOfLevel(aTipAO(), level).size(), full[level]) << "level " << level;
    EXPECT_EQ(TypesOfLevel(aTipAOXML(), level).size(), xml[level]) << "level " << level;
  }
  EXPECT_EQ(PairCount(aTipAO()), 197);
  EXPECT_EQ(PairCount(aTipAOXML()), 196);
}

TEST(AddressTypeTables, DefaultTypesOfBothTables) {
  // Both tables have the same default, level by level. Level 0 has an empty default.
  const QStringList defaults{"", "р-н", "г", "р-н", "с/с", "нп", "ул", "д", "корп", "строен", "кв"};
  for (int level = 0; level < kAddressLevels; ++level) {
    EXPECT_EQ(S(DefaultAddressType(aTipAO(), level)), S(defaults[level])) << "level " << level;
    EXPECT_EQ(S(DefaultAddressType(aTipAOXML(), level)), S(defaults[level])) << "level " << level;
  }
  // Level 11 is past the last level, so it has no default. Level -1 has an empty list rather than
  // a failure.
  EXPECT_EQ(S(DefaultAddressType(aTipAO(), 11)), "");
  EXPECT_TRUE(TypesOfLevel(aTipAO(), -1).isEmpty());
}

struct EntryCase {
  bool xml;
  int level;
  int position;
  QString abbreviation;
  QString fullName;
};
void PrintTo(const EntryCase& c, std::ostream* os) {
  *os << (c.xml ? "aTipAOXML" : "aTipAO") << '[' << c.level << "][" << c.position << ']';
}

class AddressTypeEntryTest : public ::testing::TestWithParam<EntryCase> {};

// The ASSERT stops the test before an index past the end of the list is used.
TEST_P(AddressTypeEntryTest, HoldsThePairAsStored) {
  const EntryCase& c = GetParam();
  const AddressTypeList& types = TypesOfLevel(c.xml ? aTipAOXML() : aTipAO(), c.level);
  ASSERT_LT(c.position, types.size());
  EXPECT_EQ(S(types[c.position].abbreviation), S(c.abbreviation));
  EXPECT_EQ(S(types[c.position].fullName), S(c.fullName));
}

// The pairs below are stored as written, case included. In aTipAO level 1 "Кожуун" stands
// capitalized, and in aTipAOXML the pairs "с/пос" and "с/п" swap their places. The XML cases show
// the same positions holding other text.
INSTANTIATE_TEST_SUITE_P(
    Spots, AddressTypeEntryTest,
    ::testing::Values(
        EntryCase{false, 1, 3, "Кожуун", "Кожуун"}, EntryCase{false, 2, 2, "рп", "Рабочий Поселок"},
        EntryCase{false, 2, 13, "с/пос", "с/п"}, EntryCase{false, 5, 39, "рп", "Рабочий поселок"},
        EntryCase{false, 5, 59, "массив", "Массив"}, EntryCase{false, 6, 1, "Аллея", "Аллея"},
        EntryCase{false, 6, 88, "зона", "Зона"}, EntryCase{false, 7, 6, "в/ч", "военная часть"},
        EntryCase{false, 9, 2, "блок", "блок"}, EntryCase{false, 10, 1, "бокс", "бокс"},
        // Where the XML table differs.
        EntryCase{true, 1, 3, "АО", "Автономный округ"}, EntryCase{true, 1, 4, "п", "Поселение"},
        EntryCase{true, 2, 11, "с/мо", "Сельское муниципальное образование"},
        EntryCase{true, 2, 13, "с/п", "с/пос"}, EntryCase{true, 6, 1, "аллея", "Аллея"},
        EntryCase{true, 6, 88, "зона", "Зона"}, EntryCase{true, 9, 2, "блок", "Блок"},
        EntryCase{true, 10, 1, "бокс", "Бокс"}, EntryCase{true, 10, 3, "пом", "Помещение"}));

// Only levels 3, 4, 5, 7 and 8 are compared. The entries above show levels 1, 2, 6, 9 and 10
// differing.
TEST(AddressTypeTables, SharedLevelsAreEqualPairForPair) {
  for (int level : {3, 4, 5, 7, 8}) {
    const AddressTypeList& full = TypesOfLevel(aTipAO(), level);
    const AddressTypeList& xml = TypesOfLevel(aTipAOXML(), level);
    ASSERT_EQ(full.size(), xml.size()) << "level " << level;
    for (qsizetype i = 0; i < full.size(); ++i) {
      EXPECT_EQ(full[i].abbreviation, xml[i].abbreviation) << "level " << level << " pair " << i;
      EXPECT_EQ(full[i].fullName, xml[i].fullName) << "level " << level << " pair " << i;
    }
  }
}

}  // namespace
