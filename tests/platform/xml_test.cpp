/*
 * Tests the platform XML wrapper built on libxml2. Parsing must report failures with a message and
 * a line, and deep nesting, external resources and entity expansion must give an error or a
 * harmless document rather than a crash or a leak. Serialisation to UTF-8 and windows-1251 must
 * read back the same. Node editing must keep names, attributes and tree shape consistent. Parse
 * tests go through Document::parse or load with an optional ParseError. Build tests create a tree
 * with createRoot and appendElement, then compare serialize, write and a reparse. The NoLoading
 * fixture swaps libxml2's process-wide external entity loader for one that counts calls.
 */
#include <gtest/gtest.h>

#include <libxml/parserInternals.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <string>

#include "platform/xml.h"

using namespace platform::xml;

namespace {

// Builds depth opening tags followed by depth closing tags, e.g. Nested(2) gives "<a><a></a></a>",
// so only the nesting depth varies between calls.
QByteArray Nested(int depth) {
  QByteArray x;
  for (int i = 0; i < depth; ++i) x += "<a>";
  for (int i = 0; i < depth; ++i) x += "</a>";
  return x;
}

// Records every attempt of the parser to load an outside resource, and loads nothing.
int gLoadAttempts = 0;
// Installed through xmlSetExternalEntityLoader. libxml2 calls it for each outside resource it
// would fetch, so the counter sees every attempt, even one whose failure the parser then swallows.
// Returning nullptr makes every such load fail.
xmlParserInputPtr RecordingLoader(const char*, const char*, xmlParserCtxtPtr) {
  ++gLoadAttempts;
  return nullptr;
}

// Test fixture whose tests run with RecordingLoader in place. It writes a file holding the marker
// text and a DTD declaring an entity with the same text, so any test output containing that marker
// proves something was loaded.
class NoLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    // The previous loader is saved before the swap so that TearDown can restore it. Without this,
    // later tests in the same process would keep the recording loader.
    previous_ = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(RecordingLoader);
    // Reset after the swap so that counts from earlier tests never carry into this one.
    gLoadAttempts = 0;
    ASSERT_TRUE(dir_.isValid());
    QFile secret(dir_.filePath("secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("SECRET-CONTENT");
    QFile dtd(dir_.filePath("evil.dtd"));
    ASSERT_TRUE(dtd.open(QIODevice::WriteOnly));
    dtd.write("<!ENTITY leak \"SECRET-CONTENT\">");
  }
  void TearDown() override { xmlSetExternalEntityLoader(previous_); }
  // Gives a file: URL for a file in the temporary directory, the form a SYSTEM identifier or href
  // takes in the test documents.
  QString url(const QString& name) const { return QUrl::fromLocalFile(dir_.filePath(name)).toString(); }

  QTemporaryDir dir_;
  xmlExternalEntityLoader previous_ = nullptr;
};

}  // namespace

TEST(XmlParse, ErrorsCarryMessageAndLine) {
  const struct {
    QByteArray text;
    int line;
  } cases[] = {
      {"<a>\n<b>\n</a>", 3},
      {"<a>\n\n\n<b x='1' x='2'/></a>", 4},
      {"<a>", 1},
      {"", 1},
      {"<a/><b/>", 1},
      {"<?xml version=\"1.0\"?>\n<a>&undefined;</a>", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    ParseError error;
    const Document doc = Document::parse(c.text, &error);
    EXPECT_TRUE(doc.isNull());
    EXPECT_FALSE(error.message.isEmpty());
    EXPECT_EQ(error.line, c.line) << error.message.toStdString();
  }
  ParseError error;
  // A well-formed document must parse and must leave the passed ParseError empty.
  EXPECT_FALSE(Document::parse("<a>\n<b/>\n</a>", &error).isNull());
  EXPECT_TRUE(error.isEmpty());
}

TEST(XmlParse, LoadOfAMissingFileReportsIt) {
  ParseError error;
  // The file name is not created by any test, so load must fail on opening rather than on parsing,
  // and still fill in the message.
  EXPECT_TRUE(Document::load(QDir::temp().filePath("no-such-file-here.xml"), &error).isNull());
  EXPECT_FALSE(error.message.isEmpty());
}

TEST(XmlParse, NestingBeyondTheParserLimitIsAnErrorNotACrash) {
  // 250 levels must parse while 300 must not, so the depth limit the test relies on lies between
  // them. 100000 checks that a far deeper input also ends in an error rather than exhausting the
  // stack.
  EXPECT_FALSE(Document::parse(Nested(250)).isNull());
  for (int depth : {300, 100000}) {
    SCOPED_TRACE(depth);
    ParseError error;
    EXPECT_TRUE(Document::parse(Nested(depth), &error).isNull());
    EXPECT_FALSE(error.message.isEmpty());
  }
}

// The five documents reach outside through different routes: an external general entity, an
// external DTD, a parameter entity pulling that DTD into the internal subset, a network URL, and a
// stylesheet instruction with an XInclude element. Parsing may fail or succeed. On success,
// neither the text nor the serialised bytes may hold the marker. In both cases the loader count
// must stay zero.
TEST_F(NoLoading, ExternalEntitiesAndDtdsAreNeverLoaded) {
  const QString documents[] = {
      "<!DOCTYPE a [<!ENTITY x SYSTEM \"" + url("secret.txt") + "\">]><a>&x;</a>",
      "<!DOCTYPE a SYSTEM \"" + url("evil.dtd") + "\"><a>&leak;</a>",
      "<!DOCTYPE a [<!ENTITY % p SYSTEM \"" + url("evil.dtd") + "\"> %p;]><a>&leak;</a>",
      "<!DOCTYPE a [<!ENTITY x SYSTEM \"http://127.0.0.1:9/x\">]><a>&x;</a>",
      "<?xml-stylesheet href=\"" + url("secret.txt") + "\"?><a xmlns:xi=\"http://www.w3.org/2001/XInclude\">"
      "<xi:include href=\"" + url("secret.txt") + "\" parse=\"text\"/></a>",
  };
  for (const QString& text : documents) {
    SCOPED_TRACE(text.toStdString());
    const Document doc = Document::parse(text.toUtf8());
    if (!doc.isNull()) {
      EXPECT_FALSE(doc.root().text().contains("SECRET"));
      EXPECT_FALSE(doc.serialize(Encoding::Utf8).contains("SECRET"));
    }
  }
  EXPECT_EQ(gLoadAttempts, 0);
}

// e0 is 2 characters, and each level repeats the one below ten times, so e9 would be 2 × 10^9
// characters. The bounds of 1000 and 10000 are therefore met only if the entity is left
// unexpanded.
TEST(XmlParse, InternalEntitiesAreNotExpanded) {
  // Nine levels of tenfold references would expand to a billion characters.
  QByteArray text = "<!DOCTYPE a [<!ENTITY e0 \"ha\">";
  for (int i = 1; i < 10; ++i) {
    text += "<!ENTITY e" + QByteArray::number(i) + " \"";
    for (int k = 0; k < 10; ++k) text += "&e" + QByteArray::number(i - 1) + ";";
    text += "\">";
  }
  text += "]><a>x&e9;y</a>";
  ParseError error;
  const Document doc = Document::parse(text, &error);
  // Either outcome is accepted: a document whose content stays small, or a parse failure with a
  // message.
  if (!doc.isNull()) {
    EXPECT_LT(doc.root().text().size(), 1000);
    EXPECT_LT(doc.serialize(Encoding::Utf8).size(), 10000);
  } else {
    EXPECT_FALSE(error.message.isEmpty());
  }
}

// The tree mixes Cyrillic, guillemets, the number sign, markup characters that need escaping, and
// a Polish word outside windows-1251. The test checks both the raw bytes and the values read back.
TEST(XmlSerialize, Windows1251RoundTripsCyrillic) {
  Document doc;
  Node root = doc.createRoot("Документ");
  root.setAttribute("Имя", "Ёлка «№5»");
  root.appendElement("Строка").setText("Привет, мир & <ёж>");
  root.appendElement("Другое").setText("łódź");  // not in windows-1251

  const QByteArray bytes = doc.serialize(Encoding::Windows1251);
  EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"));
  EXPECT_TRUE(bytes.contains("\xCF\xF0\xE8\xE2\xE5\xF2"));  // "Привет" in windows-1251
  EXPECT_FALSE(bytes.contains("\xD0\x9F"));                // and not in UTF-8
  EXPECT_TRUE(bytes.contains("&#322;"));                   // "ł" as a character reference

  ParseError error;
  const Document back = Document::parse(bytes, &error);
  ASSERT_FALSE(back.isNull()) << error.message.toStdString();
  EXPECT_EQ(back.root().name(), "Документ");
  EXPECT_EQ(back.root().attribute("Имя"), "Ёлка «№5»");
  const auto children = back.root().childElements();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0].name(), "Строка");
  EXPECT_EQ(children[0].text(), "Привет, мир & <ёж>");
  // The character written as a reference reads back as the original character, so the whole Polish
  // word survives.
  EXPECT_EQ(children[1].text(), "łódź");

  // The same document read back from UTF-8 reads the same.
  const Document utf8 = Document::parse(doc.serialize(Encoding::Utf8));
  EXPECT_EQ(utf8.root().attribute("Имя"), "Ёлка «№5»");
}

// Written into a file straight, a document gives the bytes it serialises
// to; a device that takes no bytes is told.
TEST(XmlSerialize, WrittenIntoADeviceAsSerialised) {
  // Each of the four encoding and indent combinations must give write() exactly the bytes of
  // serialize(). A buffer that was never opened, and a document with no root, both make write()
  // return false.
  Document doc;
  Node root = doc.createRoot("Документ");
  root.setAttribute("Имя", "Ёлка «№5» łódź");
  Node row = root.appendElement("Строки").appendElement("Строка");
  row.setAttribute("N", "1 & <2>");
  row.appendElement("Текст").setText("Привет, мир & <ёж> łódź");
  for (Encoding encoding : {Encoding::Utf8, Encoding::Windows1251})
    for (bool indent : {true, false}) {
      QBuffer out;
      out.open(QIODevice::WriteOnly);
      EXPECT_TRUE(doc.write(out, encoding, indent));
      EXPECT_EQ(out.data(), doc.serialize(encoding, indent));
    }
  QBuffer closed;
  EXPECT_FALSE(doc.write(closed, Encoding::Utf8));
  QBuffer empty;
  empty.open(QIODevice::WriteOnly);
  EXPECT_FALSE(Document().write(empty, Encoding::Utf8));
}

// Characters that no XML 1.0 document may hold never reach one: whatever
// a value holds, the document written parses, in either encoding.
TEST(XmlNode, CharactersXmlCannotHoldAreLeftOut) {
  // Each case gives an input and what must survive: form feed, vertical tab, other C0 controls,
  // U+FFFE, U+FFFF and unpaired surrogates are dropped, while tab, CR, LF and a proper pair are
  // kept.
  struct Case {
    const char* name;
    QString value;
    QString kept;
  };
  const QChar high(0xD83D), low(0xDE00);  // the halves of U+1F600
  const Case cases[] = {
      {"ordinary", QStringLiteral("Ёлка\t«№5»\r\n& <ёж>"), QStringLiteral("Ёлка\t«№5»\r\n& <ёж>")},
      {"a pair of surrogates", QString(high) + low, QString(high) + low},
      {"form feed, vertical tab", QStringLiteral("a\fb\vc"), QStringLiteral("abc")},
      {"NUL and the other C0 controls", QString(QChar(0)) + QStringLiteral("\x01" "a\x1F\x08"), QStringLiteral("a")},
      {"U+FFFE, U+FFFF", QStringLiteral("a\uFFFEb\uFFFF"), QStringLiteral("ab")},
      {"lone surrogates", QString(high) + u'a' + low + high + low + high, QStringLiteral("a") + high + low},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as true so that the check on the next lines also proves xmlCharsOnly clears the flag
    // when nothing is dropped.
    bool dropped = true;
    EXPECT_EQ(xmlCharsOnly(c.value, &dropped), c.kept);
    EXPECT_EQ(dropped, c.value != c.kept);
    Document doc;
    Node root = doc.createRoot("R");
    // The same value goes through an attribute, setText and appendText, so each path must filter
    // characters on its own.
    root.setAttribute("a", c.value);
    root.appendElement("T").setText(c.value);
    root.appendElement("U").appendText(c.value);
    for (Encoding encoding : {Encoding::Utf8, Encoding::Windows1251}) {
      ParseError error;
      const Document back = Document::parse(doc.serialize(encoding, false), &error);
      ASSERT_FALSE(back.isNull()) << error.message.toStdString();
      EXPECT_EQ(back.root().attribute("a"), c.kept);
      // The root's text gathers the text of both children, T and U, hence the kept value twice.
      EXPECT_EQ(back.root().text(), c.kept + c.kept);
    }
  }
}

// Names follow DOM conventions. Elements give their qualified name, and other nodes give
// "#document", "#text", "#comment" or "#cdata-section", with an empty local name.
TEST(XmlNode, NamesAreQualifiedLikeTheDocumentObjectModel) {
  const Document doc = Document::parseText(
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?><p:R xmlns:p=\"urn:p\" p:k=\"1\" k=\"2\">т<!--c--><![CDATA[d]]></p:R>");
  ASSERT_FALSE(doc.isNull());
  const Node root = doc.root();
  EXPECT_EQ(root.name(), "p:R");
  EXPECT_EQ(root.localName(), "R");
  EXPECT_EQ(root.parent().name(), "#document");
  EXPECT_EQ(root.parent().localName(), "");
  const auto children = root.children();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0].name(), "#text");
  EXPECT_EQ(children[0].localName(), "");
  EXPECT_EQ(children[1].name(), "#comment");
  EXPECT_EQ(children[2].name(), "#cdata-section");
  // Comment content is left out while CDATA content is included, so the root's text is "т"
  // followed by "d".
  EXPECT_EQ(root.text(), "тd");
  EXPECT_EQ(root.attribute("p:k"), "1");
  EXPECT_EQ(root.attribute("k"), "2");
  // The xmlns declaration is not counted, and entry 0 is the local name of p:k, which equals that
  // of the unprefixed attribute.
  ASSERT_EQ(root.attributesLocal().size(), 2u);
  EXPECT_EQ(root.attributesLocal()[0].first, "k");
}

TEST(XmlNode, AttributesAreSetAndRemovedByQualifiedName) {
  Document doc = Document::parse("<R xmlns:p=\"urn:p\" p:k=\"1\" k=\"2\"/>");
  ASSERT_FALSE(doc.isNull());
  Node root = doc.root();
  // Removing "k" matches only the unprefixed attribute; p:k, which has the same local name, stays.
  root.removeAttribute("k");
  EXPECT_EQ(root.attribute("p:k"), "1");
  EXPECT_FALSE(root.hasAttribute("k"));
  root.setAttribute("k", "a & <b>");
  root.setAttribute("p:k", "3");
  EXPECT_EQ(root.attribute("k"), "a & <b>");
  EXPECT_EQ(root.attribute("p:k"), "3");
  root.removeAttribute("p:k");
  EXPECT_FALSE(root.hasAttribute("p:k"));
  // The re-added k comes after the namespace declaration because it was removed first. The
  // declaration stays even though no attribute uses the prefix any more. The value is escaped on
  // output.
  EXPECT_EQ(root.toXml(), "<R xmlns:p=\"urn:p\" k=\"a &amp; &lt;b&gt;\"/>");
}

// The file is written first, so the test can prove that a failed save of an empty document reports
// an error and leaves the old bytes untouched.
TEST(XmlSave, AnEmptyDocumentLeavesTheFileAsItWas) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("kept.xml");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<old/>");
  }
  QString error;
  EXPECT_FALSE(Document().save(path, Encoding::Utf8, true, &error));
  EXPECT_FALSE(error.isEmpty());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("<old/>"));
}

TEST(XmlNode, ANodeIsNeverMovedBelowItself) {
  Document doc;
  Node root = doc.createRoot("a");
  Node b = root.appendElement("b");
  Node c = b.appendElement("c");
  // Each move would create a cycle or place a node relative to itself. Each must return a null
  // node, and the tree must serialise exactly as before afterwards.
  struct Case {
    const char* what;
    std::function<Node()> move;
  };
  const Case cases[] = {
      {"parent below its child", [&] { return c.appendChild(b); }},
      {"node below itself", [&] { return b.appendChild(b); }},
      {"root before its grandchild", [&] { return b.insertBefore(root, c); }},
      {"node before itself", [&] { return b.insertBefore(c, c); }},
  };
  for (const Case& k : cases) {
    // The lambdas capture the nodes by reference, and every case runs against the same tree. A
    // move that went through would therefore also break the cases after it.
    EXPECT_TRUE(!k.move()) << k.what;
    EXPECT_EQ(doc.root().toXml(), "<a><b><c/></b></a>") << k.what;
  }
}
