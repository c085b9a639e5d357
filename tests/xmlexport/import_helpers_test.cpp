// Reading numbers of a STD_Cadastral_Cost.xsd branch back: the tab that
// matches them, or a new one; and the built-in default list.
#include <gtest/gtest.h>

#include <QFile>

#include "app/xml_paths.h"
#include "export_test_support.h"
#include "platform/ansi_text.h"
#include "platform/program_folder.h"
#include "xmlexport/default_lists.h"
#include "xmlexport/import_helpers.h"

namespace {

using export_test::Doc;
using platform::xml::Document;
using platform::xml::Node;

// One region 77 with district 02, which holds block 77:02:0001 with an empty Parcels, and its own
// Parcels with parcels a and b.
const char* kXml =
    "<LandValuation><Package><Federal><Cadastral_Regions><Cadastral_Region CadastralNumber=\"77\">"
    "<Cadastral_Districts><Cadastral_District CadastralNumber=\"02\">"
    "<Cadastral_Blocks><Cadastral_Block CadastralNumber=\"77:02:0001\"><Parcels/></Cadastral_Block></Cadastral_Blocks>"
    "<Parcels><Parcel CadastralNumber=\"a\"/><Parcel CadastralNumber=\"b\"/></Parcels>"
    "</Cadastral_District></Cadastral_Districts></Cadastral_Region></Cadastral_Regions></Federal></Package></LandValuation>";

// GetNodeText returns the text of the given 0-based match. Index 1 gives b; an index past the last
// match and an expression that does not parse both give an empty string.
TEST(GetNodeText, ItemsOfAnExpression) {
  Document doc = Document::parse(kXml);
  EXPECT_EQ(xmlexport::GetNodeText(doc.root(), QStringLiteral("//Parcel/@CadastralNumber"), 1), QStringLiteral("b"));
  EXPECT_EQ(xmlexport::GetNodeText(doc.root(), QStringLiteral("//Parcel/@CadastralNumber"), 2), QString());
  EXPECT_EQ(xmlexport::GetNodeText(doc.root(), QStringLiteral("//[broken"), 0), QString());
}

// SelectDistrictBlockTab reads the numbers around the given node and returns the instance whose
// fields hold them, or adds an instance filled with them.
TEST(SelectDistrictBlockTab, MatchingOrAddedTab) {
  Document doc = Document::parse(kXml);
  Node districtParcels = Module1::FindXmlNodeByPath(
      doc.root(), "LandValuation/Package/Federal/Cadastral_Regions/Cadastral_Region/Cadastral_Districts/Cadastral_District/Parcels", 0);
  Node blockParcels = Module1::FindXmlNodeByPath(
      doc.root(),
      "LandValuation/Package/Federal/Cadastral_Regions/Cadastral_Region/Cadastral_Districts/Cadastral_District/"
      "Cadastral_Blocks/Cadastral_Block/Parcels", 0);
  ASSERT_TRUE(districtParcels && blockParcels);

  Doc d({{QStringLiteral("Район"), 2}});
  d.Set("Рокруг", "77", 2).Set("Ррайон", "02", 2);
  // Instance 2 holds region 77 and district 02, which match the node.
  EXPECT_EQ(xmlexport::SelectDistrictBlockTab(d.engine(), "Cadastral_District/Parcels", districtParcels), 2);

  d.Set("Ррайон", "03", 2);
  // With district 03 nothing matches, so instance 3 is added and its district field is set to 02.
  EXPECT_EQ(xmlexport::SelectDistrictBlockTab(d.engine(), "Cadastral_District/Parcels", districtParcels), 3);
  EXPECT_EQ(d.engine().ElementText(engine::ElementIndex(3, d.engine().НомерЗакладки("Ррайон"))), QStringLiteral("02"));

  // No quarter tab present: the first one is added and filled.
  EXPECT_EQ(xmlexport::SelectDistrictBlockTab(d.engine(), "Cadastral_Block/Parcels", blockParcels), 1);
  // The added block instance holds the full CadastralNumber of the enclosing Cadastral_Block, and
  // the next call finds that instance instead of adding another.
  EXPECT_EQ(d.engine().ElementText(d.engine().НомерЗакладки("Кквартал")), QStringLiteral("77:02:0001"));
  EXPECT_EQ(xmlexport::SelectDistrictBlockTab(d.engine(), "Cadastral_Block/Parcels", blockParcels), 1);

  // Tab 2 of three slots deleted: the helpers name the instance really added.
  const int s = d.engine().НомерРаздела(QStringLiteral("Район"));
  // Marks instance 3 as no longer present, then changes instance 2's region so that no present
  // instance matches.
  d.engine().state.SetVklEst(3, s, false);
  d.Set("Рокруг", "78", 2);
  const int added = xmlexport::SelectDistrictBlockTab(d.engine(), "Cadastral_District/Parcels", districtParcels);
  // Whatever index is returned, that instance must be present and must hold region 77.
  EXPECT_TRUE(d.engine().state.bVklEst(added, s));
  EXPECT_EQ(d.engine().ElementText(engine::ElementIndex(added, d.engine().НомерЗакладки("Рокруг"))), QStringLiteral("77"));
}

// заполнитьList appends to an existing file, once, each given item that no line already contains.
// It never creates the file.
TEST(DefaultLists, MissingItemsAppended) {
  const QString path = platform::joinPath(platform::programFolder(), QStringLiteral("listttrv.txt"));
  QFile::remove(path);
  xmlexport::заполнитьList(path, {QStringLiteral("a")});
  EXPECT_FALSE(QFile::exists(path));  // never created
  ASSERT_TRUE(platform::writeAnsiLines(path, {QStringLiteral("xx Зелёный yy")}).ok);
  // With no items the file stays as it is.
  xmlexport::заполнитьList(path);  // the built-in list is empty
  // Зелёный is found inside "xx Зелёный yy" and skipped, and the second Синий is a duplicate, so
  // exactly one line is added.
  xmlexport::заполнитьList(path, {QStringLiteral("Зелёный"), QStringLiteral("Синий"), QStringLiteral("Синий")});
  EXPECT_EQ(platform::readAnsiLines(path).lines, (QStringList{"xx Зелёный yy", "Синий"}));
  QFile::remove(path);
}

}  // namespace
