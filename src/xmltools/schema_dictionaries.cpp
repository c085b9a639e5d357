/*
 * Gathers two lists from the XSD files of a schema folder for later lookups: the namespaces
 * declared on each schema root, and one entry per enumeration value of each top-level simpleType
 * with its documentation. ЗагрузитьСправочники hands the files in name order to readFile, which
 * only appends. Nothing is ever cleared, so a second load adds to the first. FindComment searches
 * the enumerations in a cycle that starts at the last hit, so the answer for a value shared by
 * several types can depend on earlier lookups.
 */
#include "xmltools/schema_dictionaries.h"

#include <libxml/tree.h>

#include <QDir>
#include <algorithm>

#include "platform/xml.h"
#include "xmltools/xsd_model.h"

namespace xmltools {
namespace {

using platform::xml::Node;

// A null pointer, such as the prefix of a default namespace declaration, gives an empty string.
QString Q(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

// The XML Schema elements are known by their namespace, whatever prefix a
// file writes them with.
bool isXs(const Node& n, const char* local) {
  return n.isElement() && n.namespaceUri() == kXsdNamespace && n.localName() == QLatin1String(local);
}

// Returns a null Node when no child matches; readFile chains a second lookup on that result.
Node firstXs(const Node& n, const char* local) {
  for (const Node& c : n.childElements())
    if (isXs(c, local)) return c;
  return Node();
}

}  // namespace

void SchemaDictionaries::ЗагрузитьСправочники(const QString& folder) {
  const QDir dir(folder);
  // Only plain files are listed, sorted by name; the extension test comes afterwards and ignores
  // letter case.
  const QStringList names = dir.entryList(QDir::Files, QDir::Name);
  for (const QString& name : names)
    if (name.endsWith(QStringLiteral(".xsd"), Qt::CaseInsensitive)) readFile(dir.filePath(name));
}

void SchemaDictionaries::readFile(const QString& path) {
  const platform::xml::Document doc = platform::xml::Document::load(path);
  const Node schema = doc.root();
  // A root that is not xs:schema in the XSD namespace ends this file; nothing of it is recorded.
  if (!isXs(schema, "schema")) return;
  // Only the declarations made on the schema element itself are read. A URI already listed, from
  // this file or an earlier one, is skipped, so the prefix of its first declaration is the one
  // kept.
  for (xmlNs* ns = schema.raw()->nsDef; ns; ns = ns->next) {
    const QString uri = Q(ns->href);
    if (!IsKnownNamespace(uri)) namespaces_.push_back({Q(ns->prefix), uri});
  }
  // Only direct children of the root are read, that is, top-level simple types.
  for (const Node& t : schema.childElements()) {
    if (!isXs(t, "simpleType")) continue;
    const QString typeName = t.attribute(QStringLiteral("name"));
    for (const Node& e : firstXs(t, "restriction").childElements()) {
      // An enumeration without a value attribute adds no entry.
      if (!isXs(e, "enumeration") || !e.hasAttribute(QStringLiteral("value"))) continue;
      const QString value = e.attribute(QStringLiteral("value"));
      const Node documentation = firstXs(firstXs(e, "annotation"), "documentation");
      enumerations_.push_back({typeName, value, documentation ? documentation.text() : value});
    }
  }
}

QString SchemaDictionaries::NamespacePrefix(const QString& uri) const {
  // The first entry for the URI decides. Its prefix "xs" gives "", whatever the URI is.
  for (const NamespaceEntry& e : namespaces_)
    if (e.uri == uri) return e.prefix == QStringLiteral("xs") ? QString() : e.prefix;
  return QString();
}

bool SchemaDictionaries::IsKnownNamespace(const QString& uri) const {
  return std::any_of(namespaces_.begin(), namespaces_.end(), [&](const NamespaceEntry& e) { return e.uri == uri; });
}

QString SchemaDictionaries::ПолучитьКоммент(const QString& kod, const QString& spr) {
  return FindComment(kod, spr).value_or(QString());
}

std::optional<QString> SchemaDictionaries::FindComment(const QString& kod, const QString& spr) {
  // With no entries n is 0 and the loop does not run, so the modulo is never taken by zero.
  const size_t n = enumerations_.size();
  for (size_t k = 0; k < n; ++k) {
    // With n = 5 and lastHit_ = 3, the entries are tried in the order 3, 4, 0, 1, 2.
    const size_t i = (lastHit_ + k) % n;
    const EnumerationEntry& e = enumerations_[i];
    if (e.value == kod && (spr.isEmpty() || e.typeName == spr)) {
      lastHit_ = i;
      return e.comment;
    }
  }
  return std::nullopt;
}

QString SchemaDictionaries::EnumerationText(const QString& value, const QString& typeName) {
  return EnumerationTextWith(value, ПолучитьКоммент(value, typeName));
}

QString SchemaDictionaries::EnumerationTextWith(const QString& value, const QString& comment) {
  // Value "1" with comment " да " gives "1 / да"; a blank comment gives just "1".
  const QString c = comment.trimmed();
  return c.isEmpty() ? value : value + QStringLiteral(" / ") + c;
}

}  // namespace xmltools
