// The Location element filled from a coded address.
#include <gtest/gtest.h>

#include "address/address_types.h"
#include "platform/xml.h"
#include "xmlexport/location_element.h"
#include "xmlexport/node_bin.h"

namespace {

using platform::xml::Document;
using platform::xml::Node;

// The sixteen children every test Location starts with, in this order.
const QStringList kChildren = {"Code_OKATO", "Code_KLADR", "Postal_Code", "Region",  "Note",   "District",
                               "City",       "Urban_District", "Soviet_Village", "Locality", "Street", "Level1",
                               "Level2",     "Level3",     "Apartment",   "Other"};

// A row with a Location of the skeleton's children, filled from parts.
QString Filled(const QStringList& parts, bool consolidation = false, bool* result = nullptr) {
  // Builds a Row holding a Location with every child empty, plus Name_consolidation when asked,
  // fills it from the parts and returns the serialized document. Children left unfilled are absent
  // from the output, as the expected strings show.
  address::BuildAddressTypeTables();
  Document doc;
  Node row = doc.createRoot(QStringLiteral("Rows")).appendElement(QStringLiteral("Row"));
  Node location = row.appendElement(QStringLiteral("Location"));
  for (const QString& c : kChildren) location.appendElement(c);
  if (consolidation) location.appendElement(QStringLiteral("Name_consolidation"));
  xmlexport::NodeBin bin;
  const bool r = xmlexport::FillLocationElement(location, parts, true, bin);
  // result receives FillLocationElement's return value when the caller asks for it.
  if (result) *result = r;
  return QString::fromUtf8(doc.serialize(platform::xml::Encoding::Utf8, false));
}

// Gives count empty parts, 17 by default, with the listed indexes set.
QStringList Parts(std::initializer_list<std::pair<int, const char*>> set, int count = 17) {
  QStringList parts;
  for (int i = 0; i < count; ++i) parts << QString();
  for (const auto& [i, v] : set) parts[i] = QString::fromUtf8(v);
  return parts;
}

TEST(RegionCod, Names) {
  const std::pair<const char*, const char*> cases[] = {
      {"Сахалинская обл.", "65"}, {"Республика Саха (Якутия)", "14"}, {"Московская область", "50"},
      {"г. Москва", "77"},        {"Томская область", "70"},          {"Омская область", "55"},
      {"Республика Коми", "11"},  {"16", "16"},                        {"Неизвестно", "98"},
      {"", "99"},                 {"-", "99"},
  };
  // Known region names give their codes in short or full form, a two-digit code passes through, an
  // unknown name gives 98, and an empty or dash name gives 99.
  for (const auto& [name, code] : cases) EXPECT_EQ(xmlexport::RegionCod(QString::fromUtf8(name)), QString::fromUtf8(code)) << name;
}

TEST(FillLocationElement, PartsToChildren) {
  struct Case {
    const char* name;
    QStringList parts;
    const char* contains;
  };
  // Part 0's 13-digit code lands in Code_KLADR and part 1's 11-digit code in Code_OKATO. Part 3 is
  // the region name, part 7 the street, part 8 the house and part 15 Other.
  const Case cases[] = {
      {"codes swapped into place", Parts({{0, "7700000000000"}, {1, "45000000000"}, {3, "г. Москва"}}),
       "<Location><Code_OKATO>45000000000</Code_OKATO><Code_KLADR>7700000000000</Code_KLADR><Region>77</Region></Location>"},
      {"house of one word", Parts({{3, "Москва"}, {8, "12"}}), "<Level1 Type=\"д\" Value=\"12\"/>"},
      {"house with a full name stays whole", Parts({{3, "Москва"}, {8, "12 Владение"}}),
       "<Level1 Type=\"д\" Value=\"12 Владение\"/>"},
      {"street without a type gets the default", Parts({{3, "Москва"}, {7, "Ленина"}}),
       "<Street Name=\"Ленина\" Type=\"ул\"/>"},
      {"only the region", Parts({{3, "Москва"}}), "<Location><Region>77</Region></Location>"},
      {"other description kept", Parts({{15, "у реки"}}), "<Other>у реки</Other>"},
      {"fifteen parts lose Other", Parts({{3, "Омск"}}, 15), "<Location><Region>55</Region></Location>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString xml = Filled(c.parts);
    EXPECT_TRUE(xml.contains(QString::fromUtf8(c.contains))) << xml.toStdString();
  }
}

TEST(FillLocationElement, AssociationName) {
  // Part 16 goes to Name_consolidation. When it is empty the element is removed, and with only 16
  // parts there is no part 16, so the element is removed as well.
  EXPECT_TRUE(Filled(Parts({{3, "Омск"}, {16, "СНТ Заря"}}), true).contains("<Name_consolidation>СНТ Заря</Name_consolidation>"));
  EXPECT_FALSE(Filled(Parts({{3, "Омск"}}), true).contains("Name_consolidation"));
  EXPECT_FALSE(Filled(Parts({{3, "Омск"}, {15, "x"}}, 16), true).contains("Name_consolidation"));
}

}  // namespace
