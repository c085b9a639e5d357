/*
 * Checks SectionState on its own, with no engine, through its setters and getters only. The tests
 * cover which instances a section shows, how a tab caption carries an instance number and is read
 * back, what a reset for a new document clears, how indexes outside the matrices are handled, and
 * whom AnotherPresent counts. Each test builds a fresh SectionState, so no state passes from one
 * test to the next.
 */
#include <gtest/gtest.h>

#include "engine/host_profile.h"
#include "engine/section_state.h"

namespace {

using engine::SectionState;

// Section index shared by the instance tests; no section table is given to SectionState in them,
// so it is used only as a matrix column.
constexpr int kРайон = 2;

// Only slots 1..count are visited. When none of them is present, instance 1 is still listed alone,
// even with count 0. A present flag on slot 2 with count 1 is not seen.
TEST(SectionState, ShownInstances) {
  const struct Case {
    const char* what;
    int count;                  // iVklKol
    std::vector<int> present;   // present instances
    std::vector<int> shown;
  } cases[] = {
      {"no slot in use: instance 1, absent", 0, {}, {1}},
      {"none present of three: instance 1 alone", 3, {}, {1}},
      {"1 and 3 present, 2 absent", 3, {1, 3}, {1, 3}},
      {"only 2 present", 2, {2}, {2}},
      {"only 3 present of five", 5, {3}, {3}},
      {"all present", 3, {1, 2, 3}, {1, 2, 3}},
      {"present beyond the count is not visited", 1, {1, 2}, {1}},
  };
  for (const Case& c : cases) {
    SectionState st;
    st.SetVklKol(kРайон, c.count);
    for (int n : c.present) st.SetVklEst(n, kРайон, true);
    EXPECT_EQ(st.ShownInstances(kРайон), c.shown) << c.what;
  }
}

// Instance 1 keeps the bare tab name, and any other number is appended in brackets, e.g. 12 gives
// "… (12)". TabInstance reads the number back, so each caption must round-trip to its own n.
TEST(SectionState, TabCaptionsAndTheirInstances) {
  const struct {
    const char* tab;
    int n;
    const char* caption;
  } cases[] = {{"Район", 1, "Район"},
               {"Район", 3, "Район (3)"},
               {"Район", 2, "Район (2)"},
               {"Индивидуальная - вариант II", 12, "Индивидуальная - вариант II (12)"},
               {"Район", 300, "Район (300)"}};
  for (const auto& c : cases) {
    const QString caption = SectionState::TabCaption(QString::fromUtf8(c.tab), c.n);
    EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(SectionState::TabInstance(caption), c.n) << c.caption;
  }
  // A bracketed 0 reads as instance 1, and 1234 reads as 301, one past slot 300, the highest slot
  // the matrix test below can write.
  EXPECT_EQ(SectionState::TabInstance(QStringLiteral("Район (0)")), 1);
  EXPECT_EQ(SectionState::TabInstance(QStringLiteral("Район (1234)")), 301);
}

// The state is dirtied first so that the reset is seen to clear the present flags of other
// instances, the scroll values and the print marks. It leaves instance 1 present, with count 1, in
// the mandatory sections only.
TEST(SectionState, NewDocumentHasTheMandatorySectionsOnly) {
  const auto sections = engine::MainWindowSections();
  SectionState st;
  st.SetVklEst(2, 7, true);
  st.SetVklVS(1, 0, 9);
  st.SetVklPech(1, 0, true);
  st.SetVklKol(12, 5);
  st.ResetForNewDocument(sections);
  ASSERT_EQ(sections.size(), 13u);
  for (int s = 0; s < 13; ++s) {
    const bool mandatory = sections[s].bRazdObyaz;
    EXPECT_EQ(st.bVklEst(1, s), mandatory) << sections[s].sRazd.toStdString();
    EXPECT_EQ(st.iVklKol(s), mandatory ? 1 : 0) << sections[s].sRazd.toStdString();
    EXPECT_FALSE(st.bVklEst(2, s));
    EXPECT_EQ(st.iVklVS(1, s), 0);
    EXPECT_FALSE(st.bVklPech(1, s));
  }
  // Титульный, Настройки, Информация, Параметры, Объекты, Факторы.
  for (int s : {0, 1, 4, 5, 6, 7}) EXPECT_TRUE(st.bVklEst(1, s)) << s;
}

// Instances 0, 301 and negatives, and sections -1 and 21, lie outside the matrices. Setters ignore
// them and getters answer false or 0. SetVklKol clamps 500 down to 300 and ignores section 21.
TEST(SectionState, CellsOutsideTheMatricesAreAbsentAndUnwritable) {
  SectionState st;
  const struct {
    int n;
    int s;
  } outside[] = {{0, 0}, {301, 0}, {1, 21}, {1, -1}, {-3, 2}};
  for (const auto& c : outside) {
    st.SetVklEst(c.n, c.s, true);
    st.SetVklVS(c.n, c.s, 7);
    st.SetVklPech(c.n, c.s, true);
    EXPECT_FALSE(st.bVklEst(c.n, c.s));
    EXPECT_EQ(st.iVklVS(c.n, c.s), 0);
    EXPECT_FALSE(st.bVklPech(c.n, c.s));
  }
  st.SetVklEst(300, 20, true);
  EXPECT_TRUE(st.bVklEst(300, 20));
  EXPECT_FALSE(st.bVklEst(1, 20));  // distinct cells
  st.SetVklKol(3, 500);
  EXPECT_EQ(st.iVklKol(3), 300);
  st.SetVklKol(21, 5);
  EXPECT_EQ(st.iVklKol(21), 0);
  EXPECT_TRUE(st.ShownInstances(21).empty());
}

// Only slots 1..iVklKol other than the given one are looked at. With count 3 and slot 2 present,
// asking from 1 finds it and asking from 2 finds nothing; slot 5 is past the count.
TEST(SectionState, AnotherPresentLooksAtTheSlotsInUse) {
  SectionState st;
  st.SetVklKol(kРайон, 3);
  st.SetVklEst(2, kРайон, true);
  EXPECT_TRUE(st.AnotherPresent(kРайон, 1));
  EXPECT_FALSE(st.AnotherPresent(kРайон, 2));
  st.SetVklEst(5, kРайон, true);  // beyond iVklKol: not counted
  EXPECT_FALSE(st.AnotherPresent(kРайон, 2));
}

}  // namespace
