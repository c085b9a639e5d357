// The namespace and enumeration tables gathered from the schema folder, and
// the HTML mirror of the tree.
#include <gtest/gtest.h>

#include "xsd_support.h"

namespace {

using xsd_test::Schema;

// Checks SchemaDictionaries, which ЗагрузитьСправочники fills by reading each .xsd file of a
// folder, with the extension in any case. It keeps namespace prefixes and the enumerations of
// named simple types together with their documentation. ПолучитьКоммент resumes from its last hit,
// so the steps of its test must run in the order given. SchemaMirror builds nested div blocks of
// an HTML tree and saves the page with its script and images.
TEST(SchemaDictionaries, NamespacePrefixesFromTheFirstDeclaringFile) {
  QTemporaryDir dir;
  xsd_test::WriteFile(dir.filePath(QStringLiteral("a.xsd")),
                      Schema("", "xmlns=\"urn:default\" xmlns:p=\"urn:shared\" xmlns:q=\"urn:q\""));
  xsd_test::WriteFile(dir.filePath(QStringLiteral("b.xsd")), Schema("", "xmlns:other=\"urn:shared\""));
  xmltools::SchemaDictionaries d;
  d.ЗагрузитьСправочники(dir.path());
  // a.xsd is read first, so urn:shared keeps "p" rather than "other". The default namespace gives
  // an empty prefix, like an unknown URI; IsKnownNamespace tells the two apart.
  const std::pair<const char*, const char*> cases[] = {
      {"urn:shared", "p"},
      {"urn:q", "q"},
      {"http://www.w3.org/2001/XMLSchema", ""},  // declared as "xs"
      {"urn:default", ""},
      {"urn:nobody", ""},
  };
  for (const auto& [uri, prefix] : cases)
    EXPECT_EQ(d.NamespacePrefix(QString::fromUtf8(uri)), QString::fromUtf8(prefix)) << uri;
  EXPECT_TRUE(d.IsKnownNamespace(QStringLiteral("urn:q")));
  EXPECT_FALSE(d.IsKnownNamespace(QStringLiteral("urn:nobody")));
}

TEST(SchemaDictionaries, EveryXsdFileIsReadWhateverComesBeforeIt) {
  QTemporaryDir dir;
  const QByteArray t1 = Schema(R"(<xs:simpleType name="t1"><xs:restriction base="xs:string">
      <xs:enumeration value="01"><xs:annotation><xs:documentation>Первый</xs:documentation></xs:annotation></xs:enumeration>
      </xs:restriction></xs:simpleType>)");
  // Another prefix for the XML Schema namespace: the file is read all the same.
  const QByteArray t2 = QByteArray(xsd_test::kHead) + R"(<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema">
      <xsd:simpleType name="t2"><xsd:restriction base="xsd:string"><xsd:enumeration value="01">
      <xsd:annotation><xsd:documentation>Второй</xsd:documentation></xsd:annotation></xsd:enumeration>
      </xsd:restriction></xsd:simpleType></xsd:schema>)";
  const QByteArray t3 = Schema(R"(<xs:simpleType name="t3"><xs:restriction base="xs:string">
      <xs:enumeration value="01"/></xs:restriction></xs:simpleType>
      <xs:element name="e"><xs:simpleType><xs:restriction base="xs:string"><xs:enumeration value="inner"/>
      </xs:restriction></xs:simpleType></xs:element>)");
  // A non-schema file and an unparsable one are skipped without stopping the reading. 4.XSD and
  // 5.Xsd are read despite the case of their extension, while 6.xml is ignored, which is why t1
  // appears only once.
  xsd_test::WriteFile(dir.filePath(QStringLiteral("1.xsd")), "<notASchema/>");
  xsd_test::WriteFile(dir.filePath(QStringLiteral("2.xsd")), "damaged <");
  xsd_test::WriteFile(dir.filePath(QStringLiteral("3.xsd")), t1);
  xsd_test::WriteFile(dir.filePath(QStringLiteral("4.XSD")), t2);
  xsd_test::WriteFile(dir.filePath(QStringLiteral("5.Xsd")), t3);
  xsd_test::WriteFile(dir.filePath(QStringLiteral("6.xml")), t1);
  xmltools::SchemaDictionaries d;
  d.ЗагрузитьСправочники(dir.path());
  QStringList entries;
  for (const auto& e : d.enumerations()) entries << e.typeName + QLatin1Char('|') + e.value + QLatin1Char('|') + e.comment;
  // An enumeration without documentation takes its value as its comment, and the anonymous type
  // inside element e is not listed.
  EXPECT_EQ(entries, (QStringList{QStringLiteral("t1|01|Первый"), QStringLiteral("t2|01|Второй"),
                                  QStringLiteral("t3|01|01")}));
}

TEST(SchemaDictionaries, CommentLookupGoesOnFromTheLastHit) {
  QTemporaryDir dir;
  xsd_test::WriteFile(dir.filePath(QStringLiteral("a.xsd")), Schema(R"(
    <xs:simpleType name="t1"><xs:restriction base="xs:string">
      <xs:enumeration value="01"><xs:annotation><xs:documentation>A</xs:documentation></xs:annotation></xs:enumeration>
      <xs:enumeration value="02"><xs:annotation><xs:documentation>B</xs:documentation></xs:annotation></xs:enumeration>
    </xs:restriction></xs:simpleType>
    <xs:simpleType name="t2"><xs:restriction base="xs:string">
      <xs:enumeration value="01"><xs:annotation><xs:documentation>C</xs:documentation></xs:annotation></xs:enumeration>
    </xs:restriction></xs:simpleType>)"));
  xmltools::SchemaDictionaries d;
  d.ЗагрузитьСправочники(dir.path());
  struct Step {
    const char* kod;
    const char* type;
    const char* comment;
  };
  // In order: each lookup starts where the previous hit was.
  const Step steps[] = {{"01", "", "A"}, {"01", "t2", "C"}, {"01", "", "C"}, {"02", "", "B"},
                        {"01", "", "C"}, {"03", "", ""},   {"01", "t1", "A"}, {"01", "t3", ""}};
  for (const Step& s : steps)
    EXPECT_EQ(d.ПолучитьКоммент(QString::fromUtf8(s.kod), QString::fromUtf8(s.type)), QString::fromUtf8(s.comment))
        << s.kod << ' ' << s.type;
  // Value and comment are joined with " / "; an unknown value stands alone.
  EXPECT_EQ(d.EnumerationText(QStringLiteral("02"), QStringLiteral("t1")), QStringLiteral("02 / B"));
  EXPECT_EQ(d.EnumerationText(QStringLiteral("09"), QStringLiteral("t1")), QStringLiteral("09"));
  // A blank comment adds nothing to the value.
  EXPECT_EQ(xmltools::SchemaDictionaries::EnumerationTextWith(QStringLiteral("1"), QStringLiteral("  ")),
            QStringLiteral("1"));
}

TEST(SchemaMirror, BlocksNumbersAndLabels) {
  xmltools::SchemaMirror m;
  const platform::xml::Node div = m.CreateSkeleton();
  // The third argument sets the indent at 15px per step and the fourth the kind. The node returned
  // is the block's s<id> container, so nodes given it nest inside. Only the first block is
  // displayed.
  const platform::xml::Node rootBlock = m.СоздатьУзелСхемы(QStringLiteral("R"), div, 1, 0);
  const platform::xml::Node attrBlock = m.СоздатьУзелСхемы(QStringLiteral("AO Kod"), rootBlock, 2, 2);
  // Kind 1 makes a leaf with t.gif, and kind 3 below a leaf with e.gif.
  m.СоздатьУзелСхемы(QStringLiteral("Максимальное количество символов: 10"), attrBlock, 3, 1);
  m.СоздатьУзелСхемы(QStringLiteral("01 / Да"), attrBlock, 0, 3);
  // The rejected node still uses id 5, so the next block gets id 6.
  EXPECT_TRUE(m.СоздатьУзелСхемы(QStringLiteral("x"), attrBlock, 3, 7).isNull());  // an unknown kind makes nothing
  // An empty label still yields an expandable block with a blank span.
  m.СоздатьУзелСхемы(QString(), attrBlock, 3, 0);
  const QString expected = QStringLiteral(
      "<div class=\"schema\"><script type=\"text/javascript\" src=\"schema.js\"> </script>"
      "<div style=\"margin-left:15px;\" id=\"1\"><nobr><a href=\"javascript:showS('1')\">"
      "<img src=\"p.gif\" width=\"9\" height=\"9\" border=\"0\" id=\"i1\"/><span> R</span></a></nobr></div>"
      "<div style=\"display:block;\" id=\"s1\"> "
      "<div style=\"margin-left:30px;\" id=\"2\"><nobr><a href=\"javascript:showS('2')\">"
      "<img src=\"p.gif\" width=\"9\" height=\"9\" border=\"0\" id=\"i2\"/><i> AO Kod</i></a></nobr></div>"
      "<div style=\"display:none;\" id=\"s2\"> "
      "<div style=\"margin-left:45px;\" id=\"3\"><nobr>"
      "<img src=\"t.gif\" width=\"9\" height=\"9\" border=\"0\" id=\"i3\"/><span> Максимальное количество символов: 10</span></nobr></div>"
      "<div style=\"margin-left:0px;\" id=\"4\"><nobr>"
      "<img src=\"e.gif\" width=\"9\" height=\"9\" border=\"0\" id=\"i4\"/><span> 01 / Да</span></nobr></div>"
      "<div style=\"margin-left:45px;\" id=\"6\"><nobr><a href=\"javascript:showS('6')\">"
      "<img src=\"p.gif\" width=\"9\" height=\"9\" border=\"0\" id=\"i6\"/><span> </span></a></nobr></div>"
      "<div style=\"display:none;\" id=\"s6\"> </div></div></div></div>");
  QString xml = m.document().root().toXml();
  // Line breaks in the output are removed before the comparison.
  xml.remove(QLatin1Char('\n'));
  EXPECT_EQ(xml, expected);
}

TEST(SchemaMirror, SavedPageCarriesItsScriptAndPictures) {
  xsd_test::Built b(xsd_test::ProjectSchemaFolder(), QStringLiteral("STD_Cadastral_Cost.xsd"),
                    QStringLiteral("LandValuation"));
  QTemporaryDir dir;
  QString error;
  ASSERT_TRUE(b.mirror.SaveTo(dir.filePath(QStringLiteral("схема.html")), &error)) << error.toStdString();
  QFile page(dir.filePath(QStringLiteral("схема.html")));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(page.readAll());
  EXPECT_TRUE(html.contains(QStringLiteral("<span> Тип: dUnit</span>")));
  EXPECT_TRUE(html.contains(QStringLiteral("<span> 059 / Гектар</span>")));
  // SaveTo writes the script and the three pictures beside the page, and each must be non-empty.
  for (const char* name : {"schema.js", "p.gif", "t.gif", "e.gif"})
    EXPECT_GT(QFileInfo(dir.filePath(QString::fromLatin1(name))).size(), 0) << name;
}

}  // namespace
