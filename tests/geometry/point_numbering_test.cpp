// Points gathered from every point table, and the next free point number.
#include <gtest/gtest.h>

#include "geometry/plan_page.h"
#include "geometry/point_numbering.h"

namespace {

using page_test::FieldRow;
using page_test::Section;

// Section keys shared by the page's section list, the field rows, the column text and the point
// table list in SetUp.
const QString kP = QStringLiteral("П");
const QString kB = QStringLiteral("Б");

// Section "П" (mandatory, a second instance present) and "Б" (optional,
// absent) each hold a point table: name, X, Y.
struct Points : ::testing::Test {
  // The extra pair {0, 2} makes a second instance of section 0 (П) present. Б is optional and gets
  // no extra pair, so its tables are built but never read. Each table has three columns, Имя, X
  // and Y, which Fill addresses from column 1.
  plan_test::PlanPage page{
      {Section(kP, true), Section(kB, false)},
      {FieldRow(kP, "Точки", "Точки", {}, "Таблица", 3), FieldRow(kB, "ТочкиБ", "Точки", {}, "Таблица", 3)},
      QStringLiteral("П'Точки'Имя'Имя'30'''''''П'Точки'X'X'30'''''''П'Точки'Y'Y'30'''''''"
                     "Б'ТочкиБ'Имя'Имя'30'''''''Б'ТочкиБ'X'X'30'''''''Б'ТочкиБ'Y'Y'30'''''''"),
      {{0, 2}}};
  geometry::PointNumbering numbering{page.engine()};

  void SetUp() override {
    // The tests below assume this tab count.
    ASSERT_EQ(page.engine().TS1->count(), 3);
    // Each entry names a section key and a table key, then the name, X and Y columns. These are 1,
    // 2 and 3, as Fill lays the cells out.
    numbering.PointTables = {{kP, "Точки", 1, 2, 3}, {kB, "ТочкиБ", 1, 2, 3}};
    page.Fill(1, "Точки", {});
    page.Fill(2, "Точки", {});
    page.Fill(1, "ТочкиБ", {{"99", "1", "1"}});  // absent instance: never read
  }
  // One "name x y" line per gathered record. QString::arg prints the doubles in their short form,
  // so 1234.56 stays 1234.56 and zero prints as 0.
  QStringList gathered() const {
    QStringList out;
    for (const geometry::PlanPointRecord& p : numbering.arrTochki)
      out << QStringLiteral("%1 %2 %3").arg(p.name).arg(p.x).arg(p.y);
    return out;
  }
};

// With no tables listed, gathering still leaves one record with an empty name and zero
// coordinates, and the next free number is 1.
TEST_F(Points, NoPointTablesGiveOneEmptyRecordAndNumberOne) {
  numbering.PointTables.clear();
  numbering.ТочкиВТаблицахПрограммы();
  ASSERT_EQ(numbering.arrTochki.size(), 1u);
  EXPECT_EQ(gathered(), QStringList{" 0 0"});
  EXPECT_EQ(numbering.НомерТочкиБольш(), 1);
}

TEST_F(Points, NextFreeNumberByPointName) {
  struct Case {
    QStringList names;
    int next;
  };
  // Letters before or after the digits are ignored ("н7" and "7а" give 8), and a name with no
  // digits gives 1. Fractions fit rounding half to even before adding one: 7.5 → 8 → 9, 6.5 → 6 →
  // 7. Negative, empty and out-of-range names add nothing, so "2147483647", whose successor would
  // overflow int, gives 1. The largest usable name wins: 3, 12 and н4 give 13.
  const Case cases[] = {
      {{"7"}, 8},   {{"н7"}, 8},       {{"Н7"}, 8},     {{"7а"}, 8},   {{"н"}, 1},
      {{"н7.5"}, 9}, {{"н6.5"}, 7},    {{"-3"}, 1},     {{"3", "", "12", "н4"}, 13},
      {{"99999999999"}, 1}, {{"2147483647"}, 1}, {{" 5"}, 6},
      {{"-99999999999"}, 1}, {{"-1e400", "4"}, 5}, {{"-2147483648"}, 1},
  };
  for (const Case& c : cases) {
    std::vector<QStringList> rows;
    for (const QString& n : c.names) rows.push_back({n, "1", "1"});
    // Fill blanks every data cell before writing, so no name from an earlier case survives into
    // the next.
    page.Fill(1, "Точки", rows);
    EXPECT_EQ(numbering.НомерТочкиБольш(), c.next) << c.names.join(',').toStdString();
  }
}

TEST_F(Points, NextFreeNumberReadsEveryPresentInstance) {
  // Both present instances of П are read, so the maximum of 3 and 8 gives 9.
  page.Fill(1, "Точки", {{"3", "1", "1"}});
  page.Fill(2, "Точки", {{"н8", "1", "1"}});
  EXPECT_EQ(numbering.НомерТочкиБольш(), 9);
  page.Fill(1, "Точки", {});
  EXPECT_EQ(numbering.НомерТочкиБольш(), 9) << "an empty first grid does not end the search";
}

TEST_F(Points, GatheringReadsEveryPresentInstanceInTabOrder) {
  // "1234,56" is read with a comma as the decimal sign. The rows named "-", "н2" with an empty X,
  // and "12а" with X " 3 " and Y "-" give no record in either run.
  page.Fill(1, "Точки", {{"н1", "1234,56", "7.5"}, {"-", "1", "1"}, {"н2", "", "1"}, {"12а", " 3 ", "-"}, {"12", "5", "6"}});
  page.Fill(2, "Точки", {{"н3", "10", "20"}});
  // A key that matches no section: the plain-number name "12" is left out and only the н-names are
  // kept.
  numbering.sRazdProt = QStringLiteral("Другой");
  numbering.ТочкиВТаблицахПрограммы();
  EXPECT_EQ(gathered(), (QStringList{"н1 1234.56 7.5", "н3 10 20"}));

  numbering.sRazdProt = kP;
  numbering.ТочкиВТаблицахПрограммы();
  EXPECT_EQ(gathered(), (QStringList{"н1 1234.56 7.5", "12 5 6", "н3 10 20"}))
      << "plain numbers come only from the tab under validation";
}

}  // namespace
