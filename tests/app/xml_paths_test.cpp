#include <gtest/gtest.h>

#include "app/xml_paths.h"

using platform::xml::Document;
using platform::xml::Node;
using namespace Module1;

namespace {

// Every element carries an id, by which the tests tell which one was found.
const char* const kFixture = R"(<?xml version="1.0" encoding="UTF-8"?>
<p:Root xmlns:p="urn:p" id="root" Ver="1">
  <Plans id="plans">
    <Plan id="plan1" Name="Первый"><Point id="pt1" X="1"/><Point id="pt2" X="2"/></Plan>
    <Plan id="plan2" Name="Второй"><Point id="pt3" X="3"/></Plan>
    <p:Plan id="plan3" Name="Третий"/>
  </Plans>
  <Other id="other"><Plan id="plan4"><Plan id="plan5" Name="Вложенный"/></Plan></Other>
  <!-- Plan -->
  <Note id="note">текст <b id="b">жирный</b></Note>
</p:Root>)";

Document Parse(const char* text) {
  platform::xml::ParseError error;
  Document doc = Document::parseText(QString::fromUtf8(text), &error);
  EXPECT_TRUE(error.isEmpty()) << error.message.toStdString();
  return doc;
}

QString Id(const Node& n) { return n ? n.attribute("id") : QStringLiteral("none"); }

// The element of that id, found by walking the tree.
Node ById(const Node& from, const QString& id) {
  if (from.isElement() && from.attribute("id") == id) return from;
  for (const Node& c : from.childElements())
    if (Node found = ById(c, id)) return found;
  return Node();
}

struct SearchCase {
  const char* start;  // id of the start element
  const char* path;
  int n;
  const char* found;  // id of the element found, or "none"
};

class XmlPathsTest : public ::testing::Test {
 protected:
  Document doc = Parse(kFixture);
  Node root = doc.root();
};

}  // namespace

TEST_F(XmlPathsTest, GetXmlNodePathGivesQualifiedNamesFromTheDocumentElement) {
  EXPECT_EQ(GetXmlNodePath(root), "p:Root");
  EXPECT_EQ(GetXmlNodePath(ById(root, "pt2")), "p:Root/Plans/Plan/Point");
  EXPECT_EQ(GetXmlNodePath(ById(root, "plan3")), "p:Root/Plans/p:Plan");
  EXPECT_EQ(GetXmlNodePath(Node()), "");
  // A copy not yet linked into the tree is the top of its own path.
  Node copy = ById(root, "plan1").clone(true);
  EXPECT_EQ(GetXmlNodePath(copy), "Plan");
  copy.freeUnlinked();
}

TEST_F(XmlPathsTest, FindXmlNodeByPathMatchesTheWholeQualifiedPath) {
  const SearchCase cases[] = {
      {"root", "p:Root/Plans/Plan", 0, "plan1"},
      {"root", "p:Root/Plans/Plan", 1, "plan2"},
      {"root", "p:Root/Plans/Plan", 2, "none"},  // p:Plan has another name
      {"root", "p:Root/Plans/p:Plan", 0, "plan3"},
      {"root", "p:Root/Plans/Plan/Point", 2, "pt3"},
      {"root", "p:Root/Other/Plan/Plan", 0, "plan5"},
      {"root", "p:Root", 0, "root"},  // the start is the first candidate
      {"root", "p:Root", 1, "none"},
      {"root", "Root/Plans/Plan", 0, "none"},  // the prefix must be spelt
      {"root", "Plans/Plan", 0, "none"},       // paths are absolute
      {"root", "p:Root/Plans/plan", 0, "none"},
      {"root", "p:Root/Plans/Plan", -1, "none"},
      {"root", "p:Root/Plans/Plan/", 0, "none"},
      {"root", "", 0, "none"},
      {"root", "p:Root/Note/#text", 0, "none"},
      {"root", "p:Root/#comment", 0, "none"},
      // attribute searches give the element that carries the attribute
      {"root", "p:Root/Plans/Plan/@Name", 0, "plan1"},
      {"root", "p:Root/Plans/Plan/@Name", 1, "plan2"},
      {"root", "p:Root/Plans/Plan/@Name", 2, "none"},
      {"root", "p:Root/@Ver", 0, "root"},
      {"root", "p:Root/Plans/Plan/Point/@X", 1, "pt2"},
      {"root", "p:Root/Plans/Plan/@name", 0, "none"},
      {"root", "@id", 0, "none"},
      // a lower start still needs the absolute path, and sees only its own subtree
      {"plans", "p:Root/Plans/Plan", 1, "plan2"},
      {"plans", "Plans/Plan", 0, "none"},
      {"other", "p:Root/Plans/Plan", 0, "none"},
      {"plan2", "p:Root/Plans/Plan", 0, "plan2"},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.path + " " + std::to_string(c.n));
    EXPECT_EQ(Id(FindXmlNodeByPath(ById(root, c.start), c.path, c.n)), c.found);
  }
}

TEST_F(XmlPathsTest, SelectXmlNodeByPathMatchesLocalNamesOfTheLastTwoSteps) {
  const SearchCase cases[] = {
      {"root", "Plans/Plan", 0, "plan1"},
      {"root", "Plans/Plan", 2, "plan3"},  // p:Plan by its local name
      {"root", "Plans/Plan", 3, "none"},
      {"root", "Whatever/Plans/Plan", 1, "plan2"},
      {"root", "Plan/Point", 2, "pt3"},
      {"root", "Other/Plan", 0, "plan4"},
      {"root", "Plan/Plan", 0, "plan5"},
      {"root", "Root", 0, "root"},  // one step: the parent's local name must be empty
      {"root", "Plan", 0, "none"},
      {"root", "plans/plan", 0, "none"},
      {"root", "Note/b", 0, "b"},
      {"root", "", 0, "none"},
      {"root", "Plan/@Name", 0, "plan1"},
      {"root", "Plan/@Name", 2, "plan3"},
      {"root", "Plan/@Name", 3, "plan5"},  // plan4 has no Name
      {"root", "Plan/@Name", 4, "none"},
      {"root", "Root/@Ver", 0, "root"},
      {"plan4", "Plan/Plan", 0, "plan5"},
      {"plan5", "Plan/Plan", 0, "plan5"},  // the start itself, matched by its parent
      {"plans", "Plans/Plan", 1, "plan2"},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.path + " " + std::to_string(c.n));
    EXPECT_EQ(Id(New2015::SelectXmlNodeByPath(ById(root, c.start), c.path, c.n)), c.found);
  }
}

TEST(SelectXmlNodeByPath, DescendantsOfAMatchBelowTheStartAreNotSearched) {
  Document doc = Parse(R"(<a id="a1"><a id="a2" k="2"><a id="a3" k="3"/></a></a>)");
  const Node a1 = doc.root();
  const SearchCase cases[] = {
      {"a1", "a/a", 0, "a2"},
      {"a1", "a/a", 1, "none"},  // a3 lies below the match a2
      {"a2", "a/a", 0, "a2"},
      {"a2", "a/a", 1, "a3"},  // the start's own children are searched
      {"a1", "a/@k", 0, "a2"},
      {"a1", "a/@k", 1, "a3"},  // an attribute match does not stop the search below it
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.path + " " + std::to_string(c.n));
    EXPECT_EQ(Id(New2015::SelectXmlNodeByPath(ById(a1, c.start), c.path, c.n)), c.found);
  }
}

TEST(SelectXmlNodeByPath, AnElementWithTwoAttributesOfOneLocalNameCountsOnce) {
  Document doc = Parse(R"(<r xmlns:u="urn:u" xmlns:v="urn:v"><a id="d1" u:k="1" v:k="2"/><a id="d2" k="3"/></r>)");
  EXPECT_EQ(Id(New2015::SelectXmlNodeByPath(doc.root(), "a/@k", 1)), "d2");
  EXPECT_EQ(Id(FindXmlNodeByPath(doc.root(), "r/a/@v:k", 0)), "d1");
}

TEST_F(XmlPathsTest, TheCounterStartsAtZeroAndCountsTheMatchesPassedOver) {
  iNodeCnt = 42;
  EXPECT_EQ(Id(FindXmlNodeByPath(root, "p:Root/Plans/Plan/Point", 99)), "none");
  EXPECT_EQ(iNodeCnt, 3);
  EXPECT_EQ(Id(New2015::SelectXmlNodeByPath(root, "Plan/@Name", 1)), "plan2");
  EXPECT_EQ(iNodeCnt, 1);
  iNodeCnt = 42;
  EXPECT_EQ(Id(FindXmlNodeByPath(Node(), "p:Root", 0)), "none");
  EXPECT_EQ(iNodeCnt, 0);
  iNodeCnt = 42;
  EXPECT_EQ(Id(New2015::SelectXmlNodeByPath(Node(), "Root", 0)), "none");
  EXPECT_EQ(iNodeCnt, 0);
}

TEST_F(XmlPathsTest, WorkersCountOnFromTheCounter) {
  iNodeCnt = 1;
  EXPECT_EQ(Id(FindXmlNodeInChildren(root, "Point", "p:Root/Plans/Plan/Point", 2)), "pt2");
  iNodeCnt = 1;
  EXPECT_EQ(Id(New2015::SelectXmlNodeInChildren(root, "Point", "Plan", 2)), "pt2");
}

TEST_F(XmlPathsTest, GetXmlValueByPath) {
  const struct {
    const char* start;
    const char* path;
    int n;
    QString value;
  } cases[] = {
      {"root", "Root/Note", 0, "текст жирный"},  // the text of the element and its descendants
      {"root", "Plans/Plan/@Name", 1, "Второй"},
      {"root", "Plan/@Name", 1, ""},  // one step "Plan" finds nothing: the start has no Name
      {"root", "Plan/Point/@X", 2, "3"},
      {"plan2", "Plan/@Name", 0, "Второй"},  // no element for "Plan": the start's own attribute
      {"plan1", "Plan/@Missing", 0, ""},
      {"root", "@Ver", 0, "1"},
      {"root", "Root/Missing", 0, ""},
      {"root", "", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.path);
    EXPECT_EQ(GetXmlValueByPath(ById(root, c.start), c.path, c.n), c.value);
  }
  EXPECT_EQ(GetXmlValueByPath(Node(), "Root/@Ver", 0), "");
}

TEST_F(XmlPathsTest, HasXmlAttributes) {
  EXPECT_TRUE(HasXmlAttributes(root));
  EXPECT_FALSE(HasXmlAttributes(ById(root, "note").firstChild()));  // a text node
  EXPECT_FALSE(HasXmlAttributes(Node()));
  Document bare = Parse("<x><y/></x>");
  EXPECT_FALSE(HasXmlAttributes(bare.root()));
}

TEST(XmlPathsDepth, NodePathStopsAt2000Steps) {
  Document doc;
  Node cur = doc.createRoot("d");
  std::vector<Node> chain{cur};
  for (int i = 0; i < 2000; ++i) chain.push_back(cur = cur.appendElement("e"));
  const QString path1999 = GetXmlNodePath(chain[1999]);
  EXPECT_TRUE(path1999.startsWith("d/e/e/"));
  EXPECT_EQ(path1999.count(u'/'), 1999);
  EXPECT_EQ(GetXmlNodePath(chain[2000]), "");
  EXPECT_EQ(Id(FindXmlNodeByPath(doc.root(), path1999, 0)), Id(chain[1999]));
}

TEST(XmlPathsDepth, DeepTreesAreSearchedWithoutExhaustingTheStack) {
  // Far deeper than any parsed document can be; a recursive walk would overflow.
  Document doc;
  Node cur = doc.createRoot("d");
  for (int i = 0; i < 300000; ++i) cur = cur.appendElement("e");
  cur.appendElement("x").setAttribute("id", "bottom");
  EXPECT_EQ(Id(New2015::SelectXmlNodeByPath(doc.root(), "e/x", 0)), "bottom");
  EXPECT_EQ(Id(New2015::SelectXmlNodeByPath(doc.root(), "e/@id", 0)), "none");
  EXPECT_EQ(Id(FindXmlNodeByPath(doc.root(), "d/e/x", 0)), "none");
  EXPECT_EQ(Id(FindXmlNodeByPath(doc.root(), "d/e/e/@id", 0)), "none");
  EXPECT_EQ(GetXmlValueByPath(doc.root(), "e/x/@id", 0), "bottom");
}

TEST(DecodeUtf8, Cases) {
  const struct {
    QByteArray bytes;
    QString text;
  } cases[] = {
      {QByteArray(), ""},
      {QByteArray("\xD0\x9F\xD1\x80\xD0\xB8"), "При"},
      {QByteArray("\xEF\xBB\xBF<a/>"), QString(QChar(0xFEFF)) + "<a/>"},  // the mark stays
      {QByteArray("a\xFF" "b"), QString("a") + QChar(0xFFFD) + "b"},
      {QByteArray("\xF0\x9F\x98\x80"), QString::fromUcs4(U"\U0001F600")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.toHex().toStdString());
    EXPECT_EQ(DecodeUtf8(c.bytes), c.text);
  }
}
