#include "recordeditor/record_fragments.h"

#include <QStringList>

#include <libxml/tree.h>

namespace recordeditor {
namespace {

// In the order the declarations are tested and inserted.
const char* const kPrefixes[] = {"GKN1", "Doc4", "tns", "Qua1", "Not1", "Doc2", "DocI3", "Doc1"};
// In the order they are removed from a stored text.
const char* const kRemoveOrder[] = {"Doc2", "Doc1", "DocI3", "tns", "Doc4", "Qua1", "Not1", "GKN1"};

QString declaration(const QString& prefix) {
  return QStringLiteral(" xmlns:") + prefix + QStringLiteral("=\"") + prefix + u'"';
}

const QString kAdded = QStringLiteral("добавлены сведения");

void appendValue(QString& summary, QString value) {
  if (value == QStringLiteral("-")) value.clear();
  if (value.isEmpty()) return;
  if (!summary.isEmpty()) summary += QStringLiteral(", ");
  summary += value;
}

// A child summarised by its own values: the element's text when it holds
// text first (or nothing), else its child elements one by one. Walked on the
// nodes, so that a child whose prefix an ancestor declares still counts.
void describeElement(const platform::xml::Node& e, QString& summary, bool skipTextNode, int depth) {
  const platform::xml::Node first = e.firstChild();
  if (!first || first.isText() || depth > 200) {
    appendValue(summary, e.text());
    return;
  }
  for (const platform::xml::Node& child : e.childElements()) {
    if (skipTextNode && child.localName() == QStringLiteral("XMLTextNode")) continue;
    describeElement(child, summary, false, depth + 1);
  }
}

}  // namespace

void AddNamespaceDeclarations(QString& fragment) {
  for (const char* p : kPrefixes) {
    const QString prefix = QString::fromLatin1(p);
    if (!fragment.contains(u'<' + prefix + u':')) continue;
    const qsizetype close = fragment.indexOf(u'>');
    if (close < 0) return;
    const QString decl = declaration(prefix);
    // The first tag already declares it: a second declaration would break it.
    if (fragment.left(close).contains(QStringLiteral("xmlns:") + prefix + u'=')) continue;
    const qsizetype at = close > 0 && fragment.at(close - 1) == u'/' ? close - 1 : close;
    fragment.insert(at, decl);
  }
}

QString RemoveNamespaceDeclarations(QString text) {
  for (const char* p : kRemoveOrder) text.remove(declaration(QString::fromLatin1(p)));
  return text;
}

QString EnterToCrLf(QString text) { return text.replace(QStringLiteral("<ENTER>"), QStringLiteral("\r\n")); }

std::optional<platform::xml::Document> ParseFragment(QString fragment, bool enterToCrLf) {
  if (fragment.trimmed().isEmpty()) return std::nullopt;
  AddNamespaceDeclarations(fragment);
  if (enterToCrLf) fragment = EnterToCrLf(fragment);
  platform::xml::ParseError error;
  platform::xml::Document doc = platform::xml::Document::parseText(fragment, &error);
  if (doc.isNull() || !error.isEmpty() || !doc.root()) return std::nullopt;
  return doc;
}

QString StoredFragmentText(const platform::xml::Node& element) {
  if (!element) return QString();
  // A document without a declared encoding has its attribute texts written
  // as character references; declared UTF-8, they stay readable.
  xmlDocPtr doc = element.raw()->doc;
  const bool declare = doc && !doc->encoding;
  if (declare) doc->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>("UTF-8"));
  const QString text = element.toXml();
  if (declare) {
    xmlFree(const_cast<xmlChar*>(doc->encoding));
    doc->encoding = nullptr;
  }
  return RemoveNamespaceDeclarations(text);
}

QString DescribeFragment(const QString& fragment) {
  const std::optional<platform::xml::Document> doc = ParseFragment(fragment, true);
  if (!doc) return QString();
  QString summary;
  describeElement(doc->root(), summary, false, 0);
  return summary;
}

QString DescribeAddedFragment(const QString& fragment) {
  if (fragment.isEmpty()) return QString();
  const std::optional<platform::xml::Document> doc = ParseFragment(fragment, true);
  if (!doc) return kAdded;
  QString summary;
  describeElement(doc->root(), summary, true, 0);
  return summary.isEmpty() ? kAdded : summary;
}

}  // namespace recordeditor
