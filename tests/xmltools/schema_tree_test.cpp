// The schema tree built from the schema model: the real output schema, and
// small schemas for each construct the walk meets.
#include <gtest/gtest.h>

#include "xsd_support.h"

namespace {

using xsd_test::Folder;
using xsd_test::Schema;

TEST(SchemaTree, RealScheduleOfStdCadastralCost) {
  xsd_test::Built b(xsd_test::ProjectSchemaFolder(), QStringLiteral("STD_Cadastral_Cost.xsd"),
                    QStringLiteral("LandValuation"));
  ASSERT_TRUE(b.ok);
  ASSERT_FALSE(b.nodes().empty());
  EXPECT_EQ(b.nodes()[0].text, QStringLiteral("LandValuation"));
  EXPECT_EQ(b.nodes()[0].key, QStringLiteral("LandValuation"));
  EXPECT_EQ(b.Children(0), (QStringList{QStringLiteral("O eDocument / Электронный документ"),
                                        QStringLiteral("O Package / Пакет ДОКУМЕНТОВ")}));
  // Find returns a node's index by its exact shown text, or -1 when none matches. The ASSERT keeps
  // a -1 from being used as an index.
  const int parcel = b.Find(QStringLiteral("O M Parcel / Объект недвижимости"));
  ASSERT_GE(parcel, 0);
  // Each step of the path is an ancestor's text, from the root down. A leading O marks a required
  // element and M a repeated one, so Cadastral_Blocks, with no O, is optional in the schema.
  EXPECT_EQ(b.PathTexts(parcel).join(QLatin1Char('|')),
            QStringLiteral("LandValuation|O Package / Пакет ДОКУМЕНТОВ|O Federal / Кадастровый округ Общероссийский|"
                           "O Cadastral_Regions / Кадастровые округа|O M Cadastral_Region / Кадастровый округ|"
                           "O Cadastral_Districts / Кадастровые районы|O M Cadastral_District / Кадастровый район|"
                           "Cadastral_Blocks / Кадастровые кварталы|O M Cadastral_Block / Кадастровый квартал|"
                           "O Parcels / Объекты недвижимости|O M Parcel / Объект недвижимости"));
  // An element of a named complex type: its type, its content, its attribute.
  EXPECT_EQ(b.Children(parcel), (QStringList{QStringLiteral("Type: tParcel"),
                                             QStringLiteral("O Ground_Payments / Базовые платежи"),
                                             QStringLiteral("AO CadastralNumber / Кадастровый номер")}));
  const int sender = b.Find(QStringLiteral("O Sender / Отправитель"));
  ASSERT_GE(sender, 0);
  // An attribute node hangs under its element: Kod's parent index equals Sender's.
  const int kod = b.Find(QStringLiteral("A Kod"));
  EXPECT_EQ(b.nodes()[kod].parent, sender);
  // Kod's own type is anonymous, so there is no Type line. Its chain is listed farthest first,
  // anySimpleType as baseType2 and string as baseType1, followed by the restriction's facet.
  EXPECT_EQ(b.Children(kod), (QStringList{QStringLiteral("baseType2: anySimpleType"), QStringLiteral("baseType1: string"),
                                          QStringLiteral("MaxLength: 12")}));
  const int codeType = b.Find(QStringLiteral("AO CodeType / Тип программы"));
  // CodeType is typed xs:string directly, so string is the Type line and anySimpleType one step up
  // is baseType1. The attribute's fixed value follows the type lines.
  EXPECT_EQ(b.Children(codeType), (QStringList{QStringLiteral("baseType1: anySimpleType"), QStringLiteral("Type: string"),
                                               QStringLiteral("fixedValue: 004")}));
  const int value = b.Find(QStringLiteral("AO Value / Значение"));
  // A decimal restriction shows both digit facets with their values, totalDigits before
  // fractionDigits.
  EXPECT_EQ(b.Children(value), (QStringList{QStringLiteral("baseType2: anySimpleType"), QStringLiteral("baseType1: decimal"),
                                            QStringLiteral("totalDigits: 20"), QStringLiteral("fractionDigits: 4")}));
  // The enumeration of the included dictionary, with its documentation.
  const int unit = b.Find(QStringLiteral("A Unit / Единицы платежа"));
  // Unit's type dUnit comes from the included dictionary. After its chain, each enumeration shows
  // as value / documentation in schema order.
  const QStringList unitChildren = b.Children(unit);
  // ASSERT so that mid(0, 5) below compares five real entries rather than a shorter list.
  ASSERT_GE(unitChildren.size(), 5);
  EXPECT_EQ(unitChildren.mid(0, 5), (QStringList{QStringLiteral("baseType2: anySimpleType"),
                                                 QStringLiteral("baseType1: string"), QStringLiteral("Type: dUnit"),
                                                 QStringLiteral("003 / Миллиметр"), QStringLiteral("004 / Сантиметр")}));
  // The list goes on beyond the first two codes; a later code is checked by membership only.
  EXPECT_TRUE(unitChildren.contains(QStringLiteral("059 / Гектар")));
  // The whole tree size is pinned, so a node added or dropped anywhere in the walk fails here.
  EXPECT_EQ(b.nodes().size(), 273u);
  // Keys are unique.
  QSet<QString> keys;
  // Inserting every key into a set and comparing sizes proves no two nodes share a key.
  for (const auto& n : b.nodes()) keys.insert(n.key);
  EXPECT_EQ(static_cast<size_t>(keys.size()), b.nodes().size());
}

TEST(SchemaTree, NodeTextsOfOccurrenceChoiceAndSequence) {
  Folder f;
  f.Add(QStringLiteral("m.xsd"), Schema(R"(
<xs:element name="R"><xs:complexType><xs:sequence>
  <xs:element name="Name" type="xs:string"><xs:annotation><xs:documentation>Наименование</xs:documentation></xs:annotation></xs:element>
  <xs:element name="Opt" type="xs:string" minOccurs="0" maxOccurs="3"/>
  <xs:element name="Many" type="xs:string" maxOccurs="unbounded"/>
  <xs:choice><xs:element name="X" type="xs:string"/></xs:choice>
  <xs:choice minOccurs="0">
    <xs:element name="Y" type="xs:string"/>
    <xs:sequence><xs:element name="S1" type="xs:string"/></xs:sequence>
    <xs:sequence><xs:element name="S2" type="xs:string"/></xs:sequence>
  </xs:choice>
  <xs:element name="After" type="xs:string"/>
  <xs:sequence minOccurs="0" maxOccurs="unbounded"><xs:element name="InSeq" type="xs:string"/></xs:sequence>
  <xs:sequence><xs:element name="Plain" type="xs:string" minOccurs="0"/></xs:sequence>
  <xs:any minOccurs="0"/>
</xs:sequence><xs:attribute name="Kod" type="xs:string" use="required"/></xs:complexType></xs:element>)"));
  // The name passed to Build becomes the root's shown text, R1 here, though the element is named
  // R.
  auto& b = f.Build(QStringLiteral("R1"));
  ASSERT_TRUE(b.ok);
  EXPECT_EQ(b.nodes()[0].text, QStringLiteral("R1"));
  // Worked from the schema: Name has default occurrence, so it is O, with its documentation after
  // a slash. Opt, with minOccurs 0 and maxOccurs 3, loses O and gets M3. Many is required and
  // unbounded, so O M. X sits in a required choice, so У O, while the optional choice's members
  // lose O. The plain inner sequence is flattened, so Plain stands alone, and xs:any gives
  // nothing. The required attribute Kod comes last as AO.
  EXPECT_EQ(b.Children(0),
            (QStringList{QStringLiteral("O Name / Наименование"), QStringLiteral("M3 Opt"), QStringLiteral("O M Many"),
                         QStringLiteral("У O X"), QStringLiteral("У Y"), QStringLiteral("У Н (Последовательность узлов)"),
                         QStringLiteral("У Н (Последовательность узлов)"), QStringLiteral("O After"),
                         QStringLiteral("Н (Последовательность узлов)M "), QStringLiteral("Plain"),
                         QStringLiteral("AO Kod")}));
  // The optional unbounded sequence is kept as a node whose text ends in M and a space. Inside it,
  // InSeq is required and shows O.
  const int seq = b.Find(QStringLiteral("Н (Последовательность узлов)M "));
  EXPECT_EQ(b.Children(seq), QStringList{QStringLiteral("O InSeq")});
  // Two choice branches share this text; the expected child S1 shows that Find returns the earlier
  // one.
  const int alt = b.Find(QStringLiteral("У Н (Последовательность узлов)"));
  EXPECT_EQ(b.Children(alt), QStringList{QStringLiteral("O S1")});
  // The attribute's key, ChAN1, differs from its shown text, and the node is flagged as an
  // attribute.
  EXPECT_EQ(b.nodes()[b.Find(QStringLiteral("AO Kod"))].key, QStringLiteral("ChAN1"));
  EXPECT_TRUE(b.nodes()[b.Find(QStringLiteral("AO Kod"))].attribute);
  // xs:any produces no node, so looking it up yields -1.
  EXPECT_EQ(b.Find(QStringLiteral("any")), -1);
}

// Members of xs:all go straight under the element, marked like sequence members: A1 is required
// and gets O, while A2 has minOccurs 0 and does not.
TEST(SchemaTree, AllGroupMembersAreShownWithoutAnElementNamedAll) {
  Folder f;
  f.Add(QStringLiteral("m.xsd"), Schema(R"(
<xs:element name="R"><xs:complexType><xs:all>
  <xs:element name="A1" type="xs:string"/><xs:element name="A2" type="xs:string" minOccurs="0"/>
</xs:all></xs:complexType></xs:element>)"));
  auto& b = f.Build();
  EXPECT_EQ(b.Children(0), (QStringList{QStringLiteral("O A1"), QStringLiteral("A2")}));
}

// One root reaches content four ways: a ref to a global element, a ref into an imported namespace,
// a type from an included file and a named group.
TEST(SchemaTree, IncludeImportRefAndGroupRef) {
  Folder f;
  // The import names a remote location, yet the expectations below need Imp, which exists only in
  // the folder's imp.xsd, to be read.
  f.Add(QStringLiteral("m.xsd"), Schema(R"(
<xs:include schemaLocation="inc.xsd"/>
<xs:import namespace="urn:imp" schemaLocation="http://example.org/far/away/imp.xsd"/>
<xs:group name="G"><xs:sequence><xs:element name="InGroup" type="xs:string"/></xs:sequence></xs:group>
<xs:element name="R"><xs:complexType><xs:sequence>
  <xs:element ref="Shared" minOccurs="0"><xs:annotation><xs:documentation>Здесь</xs:documentation></xs:annotation></xs:element>
  <xs:element ref="i:Imp"/>
  <xs:element name="Inc" type="tInc"/>
  <xs:group ref="G"/>
</xs:sequence></xs:complexType></xs:element>
<xs:element name="Shared" type="xs:string"><xs:annotation><xs:documentation>Общий</xs:documentation></xs:annotation></xs:element>)",
                                        "xmlns:i=\"urn:imp\""))
      .Add(QStringLiteral("inc.xsd"), Schema(R"(<xs:simpleType name="tInc"><xs:restriction base="xs:string"><xs:maxLength value="7"/></xs:restriction></xs:simpleType>)"))
      .Add(QStringLiteral("imp.xsd"),
           Schema(R"(<xs:element name="Imp" type="xs:int"/>)",
                  "xmlns:imp=\"urn:imp\" targetNamespace=\"urn:imp\" elementFormDefault=\"qualified\""));
  auto& b = f.Build();
  ASSERT_TRUE(b.ok);
  // The ref takes its local documentation Здесь over the global Общий and, with minOccurs 0, gets
  // no O. The imported element is shown with its own schema's prefix imp, not the i bound in
  // m.xsd. The group's element InGroup stands directly under the root.
  EXPECT_EQ(b.Children(0), (QStringList{QStringLiteral("Shared / Здесь"), QStringLiteral("O imp:Imp"),
                                        QStringLiteral("O Inc"), QStringLiteral("O InGroup")}));
  // tInc from the included file shows its chain up to anySimpleType and its maxLength of 7.
  EXPECT_EQ(b.Children(b.Find(QStringLiteral("O Inc"))),
            (QStringList{QStringLiteral("baseType2: anySimpleType"), QStringLiteral("baseType1: string"),
                         QStringLiteral("Type: tInc"), QStringLiteral("MaxLength: 7")}));
  // A built-in type with its derivation: int, long, integer, decimal.
  EXPECT_EQ(b.Children(b.Find(QStringLiteral("O imp:Imp"))),
            (QStringList{QStringLiteral("baseType4: anySimpleType"), QStringLiteral("baseType3: decimal"),
                         QStringLiteral("baseType2: integer"), QStringLiteral("baseType1: long"),
                         QStringLiteral("Type: int")}));
}

TEST(SchemaTree, ExtensionAddsTheBaseContentAndAttributesFirst) {
  Folder f;
  f.Add(QStringLiteral("m.xsd"), Schema(R"(
<xs:complexType name="B"><xs:sequence><xs:element name="b1" type="xs:string"/></xs:sequence>
  <xs:attribute name="ab" type="xs:string"/></xs:complexType>
<xs:complexType name="E"><xs:complexContent><xs:extension base="B">
  <xs:sequence><xs:element name="e1" type="xs:string"/></xs:sequence><xs:attribute name="ae" type="xs:string"/>
</xs:extension></xs:complexContent></xs:complexType>
<xs:element name="R"><xs:complexType><xs:sequence><xs:element name="X" type="E"/></xs:sequence></xs:complexType></xs:element>)"));
  auto& b = f.Build();
  // The base B is the one baseType line above Type: E. All elements come before any attribute, and
  // in each group the base's member precedes the extension's: b1 before e1, ab before ae.
  EXPECT_EQ(b.Children(b.Find(QStringLiteral("O X"))),
            (QStringList{QStringLiteral("baseType1: B"), QStringLiteral("Type: E"), QStringLiteral("O b1"),
                         QStringLiteral("O e1"), QStringLiteral("A ab"), QStringLiteral("A ae")}));
}

// Each of the four schemas leads the walk back into a type or element it is already inside.
TEST(SchemaTree, RecursiveTypesAreShownOnceMarkedAndNotWalkedAgain) {
  struct Case {
    const char* name;
    const char* body;
    // The text, before the mark, of the node where the walk meets the repeat. In the third case R
    // is of type A, ToB leads to B, and ToA returns to A.
    const char* recursiveNode;
  };
  const Case cases[] = {
      {"type containing itself",
       R"(<xs:complexType name="T"><xs:sequence><xs:element name="Child" type="T" minOccurs="0"/></xs:sequence></xs:complexType>
          <xs:element name="R" type="T"/>)",
       "Child"},
      {"element referring to itself",
       R"(<xs:element name="R"><xs:complexType><xs:sequence><xs:element ref="R" minOccurs="0"/></xs:sequence></xs:complexType></xs:element>)",
       "R"},
      {"two types containing each other",
       R"(<xs:complexType name="A"><xs:sequence><xs:element name="ToB" type="B" minOccurs="0"/></xs:sequence></xs:complexType>
          <xs:complexType name="B"><xs:sequence><xs:element name="ToA" type="A" minOccurs="0"/></xs:sequence></xs:complexType>
          <xs:element name="R" type="A"/>)",
       "ToA"},
      {"type deriving from itself",
       R"(<xs:complexType name="T"><xs:complexContent><xs:extension base="T"><xs:sequence><xs:element name="Child" type="T" minOccurs="0"/></xs:sequence></xs:extension></xs:complexContent></xs:complexType>
          <xs:element name="R" type="T"/>)",
       "Child"},
  };
  for (const Case& c : cases) {
    Folder f;
    f.Add(QStringLiteral("m.xsd"), Schema(c.body));
    auto& b = f.Build();
    ASSERT_TRUE(b.ok) << c.name;
    // The repeated node's text is its name followed by kRecursiveMark.
    const int node = b.Find(QString::fromUtf8(c.recursiveNode) + xmltools::kRecursiveMark);
    ASSERT_GE(node, 0) << c.name;
    // A small bound on the node count shows the walk stopped at the repeat instead of expanding it
    // again.
    EXPECT_LT(b.nodes().size(), 12u) << c.name;
    // Only the facets of its type stand under the repeated node.
    for (const QString& child : b.Children(node))
      EXPECT_TRUE(child.startsWith(QStringLiteral("Type")) || child.startsWith(QStringLiteral("baseType"))) << c.name;
  }
}

// A restriction of a restriction shows facets from every level, and zero-valued facets are kept or
// dropped depending on the facet.
TEST(SchemaTree, FacetsOfTheDerivationChainAndTheirThresholds) {
  Folder f;
  f.Add(QStringLiteral("m.xsd"), Schema(R"(
<xs:simpleType name="B1"><xs:restriction base="xs:string"><xs:minLength value="2"/><xs:maxLength value="5"/>
  <xs:pattern value="a"/><xs:pattern value="b"/></xs:restriction></xs:simpleType>
<xs:simpleType name="T"><xs:restriction base="B1"><xs:maxLength value="4"/></xs:restriction></xs:simpleType>
<xs:element name="R"><xs:complexType><xs:sequence>
  <xs:element name="X" type="T" fixed="ab"/>
  <xs:element name="Zeros"><xs:simpleType><xs:restriction base="xs:decimal"><xs:totalDigits value="0"/>
    <xs:fractionDigits value="0"/></xs:restriction></xs:simpleType></xs:element>
  <xs:element name="Lengths"><xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="0"/>
    <xs:maxLength value="0"/></xs:restriction></xs:simpleType></xs:element>
  <xs:element name="Plain" type="xs:gYear"/>
</xs:sequence></xs:complexType></xs:element>)"));
  auto& b = f.Build();
  // X's type T restricts B1, which restricts string. B1's facets sit between its baseType1 line
  // and Type: T: its maxLength shows as MaxLength1 beside T's own MaxLength: 4, and its patterns
  // are numbered 1 and 2. The element's fixed value comes last.
  EXPECT_EQ(b.Children(b.Find(QStringLiteral("O X"))),
            (QStringList{QStringLiteral("baseType3: anySimpleType"), QStringLiteral("baseType2: string"),
                         QStringLiteral("baseType1: B1"), QStringLiteral("MinLength: 2"), QStringLiteral("MaxLength1: 5"),
                         QStringLiteral("Patterns1: a"), QStringLiteral("Patterns2: b"), QStringLiteral("Type: T"),
                         QStringLiteral("MaxLength: 4"), QStringLiteral("fixedValue: ab")}));
  // A zero totalDigits produces no line, while a zero fractionDigits does.
  EXPECT_EQ(b.Children(b.Find(QStringLiteral("O Zeros"))),
            (QStringList{QStringLiteral("baseType2: anySimpleType"), QStringLiteral("baseType1: decimal"),
                         QStringLiteral("fractionDigits: 0")}));
  // Likewise, a zero maxLength produces no line, while a zero minLength does.
  EXPECT_EQ(b.Children(b.Find(QStringLiteral("O Lengths"))),
            (QStringList{QStringLiteral("baseType2: anySimpleType"), QStringLiteral("baseType1: string"),
                         QStringLiteral("MinLength: 0")}));
  // A built-in type without restriction shows only its type and the one step to anySimpleType.
  EXPECT_EQ(b.Children(b.Find(QStringLiteral("O Plain"))),
            (QStringList{QStringLiteral("baseType1: anySimpleType"), QStringLiteral("Type: gYear")}));
  // The mirror spells the same facets in Russian, base-type facets with their depth.
  const QString mirror = b.mirror.document().root().toXml();
  // Each leaf starts with a space, and base-type facets carry their depth in parentheses. String,
  // two steps above T, is (2); B1's facets are (1); Zeros' decimal, one step up, is (1); the
  // second pattern shows (1)2.
  for (const char* leaf : {" Базовый тип (2): строка", " Минимальное количество символов (1): 2",
                           " Максимальное количество символов (1): 5", " Шаблон проверки (1)2: b", " Тип: T",
                           " Максимальное количество символов: 4", " Фиксированное значение: ab",
                           " Цифр в дробной части не более: 0", " Базовый тип (1): десятичное число"})
    EXPECT_TRUE(mirror.contains(QString::fromUtf8(leaf))) << leaf;
}

// The same enumeration value 01 is declared in an included named type and in an anonymous type,
// each with different documentation.
TEST(SchemaTree, EnumerationTextsComeFromTheirOwnType) {
  Folder f;
  f.Add(QStringLiteral("dK.xsd"), Schema(R"(<xs:simpleType name="dK"><xs:restriction base="xs:string">
    <xs:enumeration value="01"><xs:annotation><xs:documentation> Да </xs:documentation></xs:annotation></xs:enumeration>
    <xs:enumeration value="02"/>
    <xs:enumeration value="03"><xs:annotation><xs:documentation/></xs:annotation></xs:enumeration>
  </xs:restriction></xs:simpleType>)"));
  f.Add(QStringLiteral("m.xsd"), Schema(R"(<xs:include schemaLocation="dK.xsd"/>
<xs:element name="R"><xs:complexType><xs:sequence>
  <xs:element name="Named" type="dK"/>
  <xs:element name="Anon"><xs:simpleType><xs:restriction base="xs:string">
    <xs:enumeration value="01"><xs:annotation><xs:documentation>Свой</xs:documentation></xs:annotation></xs:enumeration>
    <xs:enumeration value="09"/>
  </xs:restriction></xs:simpleType></xs:element>
</xs:sequence></xs:complexType></xs:element>)"));
  auto& b = f.Build();
  const QStringList named = b.Children(b.Find(QStringLiteral("O Named")));
  // Documentation is trimmed, so " Да " becomes Да. A value without documentation repeats itself
  // (02 / 02), and an empty documentation element leaves the bare value (03).
  EXPECT_EQ(named.mid(named.size() - 3), (QStringList{QStringLiteral("01 / Да"), QStringLiteral("02 / 02"),
                                                      QStringLiteral("03")}));
  const QStringList anon = b.Children(b.Find(QStringLiteral("O Anon")));
  // The anonymous type's 01 takes its own Свой, not Да from dK, and 09 repeats itself.
  EXPECT_EQ(anon.mid(anon.size() - 2), (QStringList{QStringLiteral("01 / Свой"), QStringLiteral("09 / 09")}));
}

TEST(SchemaTree, MissingRootOrNoSchemaLeavesTheTreeAndMirrorEmpty) {
  // The inputs are a schema with no element R (the root the other tests build), XML that is no
  // schema, text that is not XML, and no bytes at all.
  const QByteArray noRoot = Schema(R"(<xs:element name="Other" type="xs:string"/>)");
  for (const QByteArray& bytes : {noRoot, QByteArray("<a/>"), QByteArray("not xml"), QByteArray()}) {
    Folder f;
    f.Add(QStringLiteral("m.xsd"), bytes);
    auto& b = f.Build();
    // Each failure leaves ok false and both the node list and the mirror empty, rather than a
    // partial tree.
    EXPECT_FALSE(b.ok) << bytes.constData();
    EXPECT_TRUE(b.nodes().empty());
    EXPECT_TRUE(b.mirror.isEmpty());
  }
}

TEST(SchemaTree, RussianTypeWords) {
  // Known names ignore case and surrounding spaces, so " STRING " gives строка. gYear, the
  // prefixed xs:string and the padded dUnit are not known and come back exactly as given, spaces
  // included.
  const std::pair<const char*, const char*> cases[] = {
      {"string", "строка"},         {" STRING ", "строка"},   {"Date", "дата"},
      {"int", "целое число"},       {"IDREF", "ссылка (ID)"}, {"positiveInteger", "целое положительное число (1, 2, 3... >0)"},
      {"gYear", "gYear"},           {"xs:string", "xs:string"}, {" dUnit ", " dUnit "},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(xmltools::SchemaTree::ТипРусский(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

}  // namespace
