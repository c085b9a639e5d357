// The schema model and the tree read damaged schemas: a fixed seed mutates a
// small schema with an include a few thousand times; nothing may crash or hang.
#include <gtest/gtest.h>

#include <random>

#include "xsd_support.h"

namespace {

// The main schema holds loops the walk must survive: G and AG contain themselves, T extends B and
// contains T, and R refers to R. The type dK comes from the include.
const QByteArray kMain = xsd_test::Schema(R"(
<xs:include schemaLocation="inc.xsd"/>
<xs:group name="G"><xs:choice><xs:element name="g1" type="xs:int"/><xs:group ref="G" minOccurs="0"/></xs:choice></xs:group>
<xs:attributeGroup name="AG"><xs:attribute name="ag" type="dK"/><xs:attributeGroup ref="AG"/></xs:attributeGroup>
<xs:complexType name="T"><xs:complexContent><xs:extension base="B"><xs:sequence>
  <xs:element name="Child" type="T" minOccurs="0" maxOccurs="unbounded"/><xs:group ref="G"/><xs:any/>
</xs:sequence><xs:attributeGroup ref="AG"/></xs:extension></xs:complexContent></xs:complexType>
<xs:complexType name="B"><xs:all><xs:element name="b" type="S"/></xs:all><xs:attribute ref="Glob"/></xs:complexType>
<xs:simpleType name="S"><xs:restriction base="S2"><xs:maxLength value="5"/><xs:pattern value="[a-z]+"/></xs:restriction></xs:simpleType>
<xs:simpleType name="S2"><xs:restriction base="xs:string"><xs:minLength value="1"/></xs:restriction></xs:simpleType>
<xs:attribute name="Glob" type="xs:decimal" fixed="1"/>
<xs:element name="R"><xs:annotation><xs:documentation>Корень</xs:documentation></xs:annotation><xs:complexType>
  <xs:sequence minOccurs="0"><xs:element ref="R" minOccurs="0"/><xs:element name="t" type="T"/></xs:sequence>
  <xs:attribute name="k" use="required"><xs:simpleType><xs:restriction base="xs:string">
    <xs:enumeration value="1"><xs:annotation><xs:documentation>Да</xs:documentation></xs:annotation></xs:enumeration>
  </xs:restriction></xs:simpleType></xs:attribute></xs:complexType></xs:element>)");

const QByteArray kInclude = xsd_test::Schema(R"(<xs:simpleType name="dK"><xs:restriction base="xs:string">
  <xs:enumeration value="01"><xs:annotation><xs:documentation>Один</xs:documentation></xs:annotation></xs:enumeration>
  <xs:enumeration value="02"/></xs:restriction></xs:simpleType>)");

// Applies one to four random edits. Each edit either cuts 1 to 20 bytes, overwrites a byte,
// inserts a fixed piece, or copies up to 60 bytes of the text to another place.
QByteArray Mutate(QByteArray bytes, std::mt19937& rng) {
  static const QByteArray pieces[] = {"<",         ">",        "\"",      "/",           "xs:",      "type=\"T\"",
                                      "ref=\"R\"", "base=\"T\"", "minOccurs=\"0\"", "maxOccurs=\"9\"", "name=\"\"",
                                      "<xs:element ref=\"R\"/>", "<xs:group ref=\"G\"/>", "\xD0", "\0"};
  const int edits = 1 + static_cast<int>(rng() % 4);
  // The loop stops once removals empty the array, since the positions below take rng() modulo its
  // size, and a size of zero would divide by zero.
  for (int i = 0; i < edits && !bytes.isEmpty(); ++i) {
    const qsizetype at = static_cast<qsizetype>(rng() % static_cast<unsigned>(bytes.size()));
    switch (rng() % 4) {
      case 0: bytes.remove(at, 1 + static_cast<qsizetype>(rng() % 20)); break;
      case 1: bytes[at] = static_cast<char>(rng() % 256); break;
      case 2: {
        const QByteArray& p = pieces[rng() % (sizeof(pieces) / sizeof(pieces[0]))];
        // A QByteArray built from "\0" reads up to the first NUL and is empty, so an empty piece
        // is inserted as one NUL byte.
        bytes.insert(at, p.isEmpty() ? QByteArray(1, '\0') : p);
        break;
      }
      default: {
        // Swap in a later piece of the schema itself: names and references shift.
        const qsizetype from = static_cast<qsizetype>(rng() % static_cast<unsigned>(bytes.size()));
        bytes.insert(at, bytes.mid(from, 1 + static_cast<qsizetype>(rng() % 60)));
      }
    }
  }
  return bytes;
}

// The unchanged pair must build with more than ten nodes, so any failure in the loop comes from
// the mutations alone.
TEST(XsdMutation, DamagedSchemasNeverCrashOrHang) {
  xsd_test::Folder unchanged;
  unchanged.Add(QStringLiteral("m.xsd"), kMain).Add(QStringLiteral("inc.xsd"), kInclude);
  ASSERT_TRUE(unchanged.Build().ok);
  ASSERT_GT(unchanged.built->nodes().size(), 10u);

  // A fixed seed makes every run mutate the same way, so a failing round repeats.
  std::mt19937 rng(20261214);
  QTemporaryDir dir;
  size_t built = 0;
  for (int i = 0; i < 3000; ++i) {
    // In three rounds out of four the main schema is damaged, otherwise the include is; the other
    // file stays intact.
    const bool mainFile = rng() % 4 != 0;
    xsd_test::WriteFile(dir.filePath(QStringLiteral("m.xsd")), mainFile ? Mutate(kMain, rng) : kMain);
    xsd_test::WriteFile(dir.filePath(QStringLiteral("inc.xsd")), mainFile ? kInclude : Mutate(kInclude, rng));
    // Each round rewrites both files in one folder and builds from disk with R as the root.
    xsd_test::Built b(dir.path(), QStringLiteral("m.xsd"), QStringLiteral("R"));
    if (b.ok) ++built;
    // Even a damaged or looping schema must keep the tree within kMaxNodes and every parent index
    // below the node count.
    ASSERT_LE(b.nodes().size(), xmltools::SchemaTree::kMaxNodes);
    for (const auto& n : b.nodes()) ASSERT_LT(n.parent, static_cast<int>(b.nodes().size()));
  }
  // At least 300 of the 3000 rounds, one in ten, must still build.
  EXPECT_GT(built, 300u);  // the mutations leave many schemas readable
}

}  // namespace
