// The print templates generated from the descriptor tables, and the documents
// printed from them: every font a style names is declared among the part's
// font faces, where ODF readers look it up.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <QSet>
#include <QTemporaryDir>

#include "engine/form_engine.h"
#include "engine/host_profile.h"
#include "office/print_values.h"
#include "office/standard_templates.h"
#include "office/template_filler.h"
#include "office_test_support.h"

namespace {

// The values of the attributes an XPath selects.
QSet<QString> Values(xmlXPathContext* ctx, const char* path) {
  // Each node the expression matches gives its text content, and equal values collapse into one
  // entry of the set. A null result or a node set with no nodes yields an empty set.
  QSet<QString> out;
  xmlXPathObject* found = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path), ctx);
  if (found && found->nodesetval)
    for (int i = 0; i < found->nodesetval->nodeNr; ++i) {
      // For an attribute node this is the attribute's value, returned as a new string that the
      // caller owns, so it is freed right after it is copied into a QString.
      xmlChar* text = xmlNodeGetContent(found->nodesetval->nodeTab[i]);
      out.insert(QString::fromUtf8(reinterpret_cast<const char*>(text)));
      xmlFree(text);
    }
  xmlXPathFreeObject(found);
  return out;
}

// parsed tells an unreadable part apart from a part that names no fonts, since both leave the two
// sets empty.
struct Fonts {
  QSet<QString> named;     // by the styles of the part
  QSet<QString> declared;  // in its office:font-face-decls
  bool parsed = false;
};

Fonts FontsOf(const QByteArray& xml) {
  Fonts f;
  // XML_PARSE_NONET keeps the parser off the network. A part that fails to parse returns with
  // parsed still false, which the test asserts on.
  xmlDoc* doc = xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), "part.xml", nullptr, XML_PARSE_NONET);
  if (!doc) return f;
  xmlXPathContext* ctx = xmlXPathNewContext(doc);
  // The XPath prefixes resolve through these URIs and not through the document's own prefixes, so
  // the expressions below must use exactly office and style.
  xmlXPathRegisterNs(ctx, BAD_CAST "office", BAD_CAST "urn:oasis:names:tc:opendocument:xmlns:office:1.0");
  xmlXPathRegisterNs(ctx, BAD_CAST "style", BAD_CAST "urn:oasis:names:tc:opendocument:xmlns:style:1.0");
  f.named = Values(ctx, "//@style:font-name | //@style:font-name-asian | //@style:font-name-complex");
  // Only font faces directly under the root's office:font-face-decls count as declared. A
  // font-face element anywhere else would leave its name undeclared, while named takes all three
  // font-name attributes from anywhere in the part.
  f.declared = Values(ctx, "/*/office:font-face-decls/style:font-face/@style:name");
  f.parsed = true;
  xmlXPathFreeContext(ctx);
  xmlFreeDoc(doc);
  return f;
}

TEST(StandardTemplate, DeclaresEveryFontItsStylesNameAndSoDoesThePrintedDocument) {
  engine::FormEngine e(engine::MainWindowProfile());
  e.BuildDescriptors();
  ASSERT_FALSE(e.sections.empty());
  QTemporaryDir dir;
  for (int s = 0; s < static_cast<int>(e.sections.size()); ++s) {
    const QString name = e.sections[s].sRazd;
    const QString ott = dir.filePath(QString::number(s) + ".ott");
    const QString odt = dir.filePath(QString::number(s) + ".odt");
    QString error;
    // The files are named by section index, so the paths stay plain whatever text a section's name
    // holds.
    ASSERT_TRUE(office::WriteStandardTemplate(e, s, ott, error)) << name.toStdString() << ": " << error.toStdString();
    office::FillReport report;
    // The values are empty, so the markers stay unfilled. The check only needs the filler's
    // rewrite of the package to keep each font its styles name declared.
    ASSERT_TRUE(office::FillTemplate(ott, odt, office::PrintValues(), report, error)) << error.toStdString();
    for (const QString& path : {ott, odt}) {
      office::OdfPackage package;
      ASSERT_TRUE(office::ReadOdfPackage(path, package, error)) << error.toStdString();
      for (const char* part : {"styles.xml", "content.xml"}) {
        const QByteArray* xml = package.find(QString::fromLatin1(part));
        ASSERT_NE(xml, nullptr) << part;
        const Fonts fonts = FontsOf(*xml);
        ASSERT_TRUE(fonts.parsed) << path.toStdString() << " " << part;
        for (const QString& font : fonts.named)
          EXPECT_TRUE(fonts.declared.contains(font))
              << path.toStdString() << " " << part << " names the font " << font.toStdString() << " undeclared";
      }
    }
  }
  // The default paragraph style names the template's font.
  office::OdfPackage package;
  QString error;
  // 0.odt is the document printed from the first section's template.
  ASSERT_TRUE(office::ReadOdfPackage(dir.filePath("0.odt"), package, error));
  EXPECT_TRUE(FontsOf(*package.find("styles.xml")).named.contains("Liberation Serif"));
}

}  // namespace
