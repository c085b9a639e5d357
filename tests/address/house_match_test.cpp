/*
 * Parameterised tests of two house functions. HouseDesignation joins house, korpus and building
 * texts into one compact designation. HouseListMatches says whether a designation is admitted by a
 * classifier house list of comma-separated elements, ranges and odd or even ranges. Each case is
 * one row of the tables below.
 */
#include <gtest/gtest.h>

#include "address/house_match.h"

using namespace address;

namespace {

struct DesignationCase {
  QString house, korpus, building, designation;
};
// gtest prints a failing case with this; the expected designation is left out because the
// assertion shows it.
void PrintTo(const DesignationCase& c, std::ostream* os) {
  *os << c.house.toStdString() << '|' << c.korpus.toStdString() << '|' << c.building.toStdString();
}

class HouseDesignationTest : public ::testing::TestWithParam<DesignationCase> {};

TEST_P(HouseDesignationTest, JoinsTheNormalisedTexts) {
  const DesignationCase& c = GetParam();
  EXPECT_EQ(HouseDesignation(c.house, c.korpus, c.building).toStdString(), c.designation.toStdString());
}

// Worked cases: "12","1","2" gives "12к1стр2"; the type "д" is dropped ("3 д" gives "3"); "вл"
// becomes the prefix "влд" ("5 вл" gives "влд5"). A korpus marked "строение" stands as "стр2" when
// the building is empty, but falls back to "к2" when the building holds a plain "3". "вл" in the
// korpus becomes "влд3" alone, yet only "к3" after house "1".
INSTANTIATE_TEST_SUITE_P(
    Cases, HouseDesignationTest,
    ::testing::Values(DesignationCase{"12", "1", "2", "12к1стр2"}, DesignationCase{"5 вл", "", "", "влд5"},
                      DesignationCase{"7 сооружение", "", "", "сооружение7"}, DesignationCase{"3 д", "", "", "3"},
                      DesignationCase{"", "2 строение", "", "стр2"}, DesignationCase{"", "2 строение", "3", "к2стр3"},
                      DesignationCase{"", "2 строение", "А литера", "стр2литерА"}, DesignationCase{"", "4", "", "к4"},
                      DesignationCase{"", "", "А литера", "литерА"}, DesignationCase{"", "", "4 корп", "к4"},
                      DesignationCase{"", "", "6 сооружение", "сооружение6"},
                      DesignationCase{"1", "", "6 сооружение", "1сооружение6"},
                      DesignationCase{"", "3 вл", "", "влд3"}, DesignationCase{"1", "3 вл", "", "1к3"},
                      DesignationCase{"_ д", "", "", "_"}));

struct ElementCase {
  QString list, designation;
  // The expected result of HouseListMatches for this list and designation.
  bool matches;
};
void PrintTo(const ElementCase& c, std::ostream* os) {
  *os << c.designation.toStdString() << " in " << c.list.toStdString();
}

class HouseListTest : public ::testing::TestWithParam<ElementCase> {};

TEST_P(HouseListTest, AdmitsByElementOrRange) {
  EXPECT_EQ(HouseListMatches(GetParam().list, GetParam().designation), GetParam().matches);
}

// Ч and Н admit even and odd numbers within their bounds, or any such number when unbounded ("Ч"
// admits "1200", "Ч(2-998)" does not). A numbered range admits a designation by its leading number
// ("12к1", "12А" under Ч(2-40)), but an exact element "12" does not admit "12к1". Exact elements
// compare regardless of case ("5А" admits "5а"), "двлд5" still admits "влд5", and "_" is in no
// list.
INSTANTIATE_TEST_SUITE_P(
    Cases, HouseListTest,
    ::testing::Values(ElementCase{"Ч(2-40),Н(1-39)", "12", true}, ElementCase{"Ч(2-40),Н(1-39)", "13", true},
                      ElementCase{"Ч(2-40),Н(1-39)", "41", false}, ElementCase{"Ч(2-40)", "12к1", true},
                      ElementCase{"Ч(2-40)", "12А", true}, ElementCase{"Ч", "1200", true},
                      ElementCase{"Ч(2-998)", "1200", false}, ElementCase{"10-12", "11", true},
                      ElementCase{"10-12", "13", false},
                      // A written bound of 999 admits exactly up to 999.
                      ElementCase{"Н(1-999)", "999", true}, ElementCase{"Н(1-999)", "1201", false},
                      ElementCase{"Н", "1201", true}, ElementCase{"12к1", "12к1", true},
                      ElementCase{"12", "12к1", false}, ElementCase{"влд5", "влд5", true},
                      ElementCase{"ВЛД5", "влд5", true}, ElementCase{"двлд5", "влд5", true},
                      ElementCase{"Ч", "влд6", false}, ElementCase{"1,3,5А", "5а", true},
                      ElementCase{"1,3,5А", "_", false}));

}  // namespace
