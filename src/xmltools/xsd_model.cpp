/*
 * Builds an in-memory model of an XML Schema from libxml2 trees. load reads the main file and,
 * depth-first, each file that its include, redefine and import children name. It then registers
 * every named top-level declaration by namespace and name, and builds a particle for each global
 * element. Types and particles are built only when something refers to them, and the model points
 * into typeStore_ and particleStore_. typeOfNode_ gives each type node one XsdType, while
 * nesting_, groupsOpen_ and the two depth limits stop a damaged schema's recursion.
 */
#include "xmltools/xsd_model.h"

#include <libxml/tree.h>

#include <QDir>
#include <algorithm>
#include <QFileInfo>

#include "platform/program_folder.h"

namespace xmltools {
namespace {

// Deeper than any real schema; a damaged one stops here instead of
// exhausting the stack.
constexpr int kMaxNesting = 200;
// Caps the chain of included or imported files, and also the nesting of attribute groups in
// collectAttributes.
constexpr int kMaxIncludeDepth = 20;

// libxml2 strings are UTF-8; a null pointer gives a null QString, which the callers treat as
// empty.
QString Q(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

// Only an element in the XML Schema namespace passes, and with local given its local name must
// match too; text, comments and elements of other namespaces fail, so every walk below skips them.
bool isXs(xmlNode* n, const char* local = nullptr) {
  if (!n || n->type != XML_ELEMENT_NODE || !n->ns || !n->ns->href) return false;
  if (Q(n->ns->href) != kXsdNamespace) return false;
  return !local || xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>(local));
}

// A missing attribute and an empty one both give an empty string; hasAttr tells them apart. The
// copy from xmlGetNoNsProp is freed here.
QString attr(xmlNode* n, const char* name) {
  if (!n) return QString();
  xmlChar* v = xmlGetNoNsProp(n, reinterpret_cast<const xmlChar*>(name));
  QString s = Q(v);
  xmlFree(v);
  return s;
}

bool hasAttr(xmlNode* n, const char* name) {
  return n && xmlHasNsProp(n, reinterpret_cast<const xmlChar*>(name), nullptr) != nullptr;
}

// Direct schema-namespace element children only, in document order.
std::vector<xmlNode*> xsChildren(xmlNode* n) {
  std::vector<xmlNode*> v;
  if (!n) return v;
  for (xmlNode* c = n->children; c; c = c->next)
    if (isXs(c)) v.push_back(c);
  return v;
}

xmlNode* firstXsChild(xmlNode* n, const char* local) {
  for (xmlNode* c : xsChildren(n))
    if (xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(local))) return c;
  return nullptr;
}

// xmlNodeGetContent joins the text of all descendants into one copy, which is freed here.
QString textOf(xmlNode* n) {
  xmlChar* t = xmlNodeGetContent(n);
  QString s = Q(t);
  xmlFree(t);
  return s;
}

// The comment of a declaration: the text of the first child of its annotation.
QString annotationText(xmlNode* n) {
  // The first element child counts, whatever its name, and its whole text is trimmed; an
  // annotation without element children gives an empty string.
  xmlNode* a = firstXsChild(n, "annotation");
  if (!a) return QString();
  for (xmlNode* c = a->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) return textOf(c).trimmed();
  return QString();
}

// No attribute means 1, the schema default, and "unbounded" gives -1. An unparsable or negative
// value also gives 1, and large values are clamped so the int cannot overflow:
// maxOccurs="5000000000" gives 1000000000, and maxOccurs="x" gives 1.
int occurs(xmlNode* n, const char* name) {
  if (!hasAttr(n, name)) return 1;
  const QString v = attr(n, name).trimmed();
  if (v == QStringLiteral("unbounded")) return -1;
  bool ok = false;
  const qlonglong k = v.toLongLong(&ok);
  if (!ok || k < 0) return 1;
  return static_cast<int>(std::min<qlonglong>(k, 1000000000));
}

// "xs:string" gives "string"; a name without a colon comes back as it is.
QString localPart(const QString& qname) {
  const qsizetype colon = qname.indexOf(QLatin1Char(':'));
  return colon < 0 ? qname : qname.mid(colon + 1);
}

// The tables are keyed by namespace and local name: key("urn:a", "T") is "urn:a|T", and a name
// without a namespace gives "|T".
QString key(const QString& ns, const QString& name) { return ns + QLatin1Char('|') + name; }

// The base of each built-in type, as XML Schema Part 2 derives them.
const QHash<QString, QString>& builtinBases() {
  // Built once, on the first call. The primitive types derive from anySimpleType, and the pairs
  // chain the derived ones: byte, short, int, long, integer, decimal, anySimpleType. The two roots
  // map to an empty base, which ends the chain in builtin.
  static const QHash<QString, QString> bases = [] {
    QHash<QString, QString> h;
    for (const char* n : {"string", "boolean", "float", "double", "decimal", "duration", "dateTime", "time", "date",
                          "gYearMonth", "gYear", "gMonthDay", "gDay", "gMonth", "hexBinary", "base64Binary", "anyURI",
                          "QName", "NOTATION", "IDREFS", "ENTITIES", "NMTOKENS"})
      h.insert(QString::fromLatin1(n), QStringLiteral("anySimpleType"));
    const char* pairs[][2] = {{"normalizedString", "string"}, {"token", "normalizedString"}, {"language", "token"},
                              {"Name", "token"}, {"NMTOKEN", "token"}, {"NCName", "Name"}, {"ID", "NCName"},
                              {"IDREF", "NCName"}, {"ENTITY", "NCName"}, {"integer", "decimal"},
                              {"nonPositiveInteger", "integer"}, {"negativeInteger", "nonPositiveInteger"},
                              {"long", "integer"}, {"int", "long"}, {"short", "int"}, {"byte", "short"},
                              {"nonNegativeInteger", "integer"}, {"unsignedLong", "nonNegativeInteger"},
                              {"unsignedInt", "unsignedLong"}, {"unsignedShort", "unsignedInt"},
                              {"unsignedByte", "unsignedShort"}, {"positiveInteger", "nonNegativeInteger"}};
    for (const auto& p : pairs) h.insert(QString::fromLatin1(p[0]), QString::fromLatin1(p[1]));
    h.insert(QStringLiteral("anySimpleType"), QString());
    h.insert(QStringLiteral("anyType"), QString());
    return h;
  }();
  return bases;
}

// Counts a nesting level for as long as it lives.
struct Nest {
  int& n;
  explicit Nest(int& depth) : n(depth) { ++n; }
  ~Nest() { --n; }
  // Checked after the increment, so the level past kMaxNesting is refused, while the destructor
  // still undoes the count on that early return.
  bool tooDeep() const { return n > kMaxNesting; }
};

}  // namespace

// Walks the chain of first bases for at most kMaxNesting steps and returns the list of the nearest
// type that has its own values. A restriction that only adds a pattern therefore offers its base's
// values; nullptr when no type in the chain has any.
const std::vector<XsdEnumValue>* XsdType::effectiveEnumerations() const {
  const XsdType* t = this;
  for (int guard = 0; t && guard < kMaxNesting; ++guard) {
    if (!t->enumerations.empty()) return &t->enumerations;
    t = t->baseTypes.empty() ? nullptr : t->baseTypes.front();
  }
  return nullptr;
}

// Every file is loaded first and every name registered next; only then are global elements built,
// because building them resolves types and refs across files. The main file is docs_.front(), so
// its namespace becomes the model's. A missing or non-schema included file is skipped without
// error.
bool XsdModel::load(const QString& path, QString* error) {
  loadFile(path, QString(), 0);
  if (docs_.empty()) {
    if (error) *error = QStringLiteral("Файл не является XSD-схемой: ") + path;
    return false;
  }
  targetNamespace_ = docs_.front().targetNs;
  for (const SchemaDoc& d : docs_) registerGlobals(d);
  // Every global element of every file, the main file's first.
  for (const SchemaDoc& d : docs_)
    for (xmlNode* c : xsChildren(xmlDocGetRootElement(d.doc.raw())))
      if (isXs(c, "element"))
        if (const XsdParticle* p = elementParticle(c)) globalElements_.push_back(p);
  return true;
}

// Compares the local name only, not the namespace; with duplicates, the first in globalElements_
// wins, and the main file's come first.
const XsdParticle* XsdModel::globalElement(const QString& name) const {
  for (const XsdParticle* p : globalElements_)
    if (p->name == name) return p;
  return nullptr;
}

// A file is loaded at most once, by absolute path, so include cycles end. The path is recorded
// before parsing, so a file that is no schema is not tried again either.
void XsdModel::loadFile(const QString& path, const QString& chameleonNs, int depth) {
  const QString canonical = QFileInfo(path).absoluteFilePath();
  if (depth > kMaxIncludeDepth || loadedPaths_.contains(canonical)) return;
  loadedPaths_.append(canonical);
  platform::xml::Document doc = platform::xml::Document::load(path);
  xmlNode* root = doc.isNull() ? nullptr : xmlDocGetRootElement(doc.raw());
  if (!isXs(root, "schema")) return;
  SchemaDoc d;
  d.folder = QFileInfo(canonical).absolutePath();
  // A file without a targetNamespace takes chameleonNs: the includer's namespace when included,
  // empty when imported or loaded first.
  d.ownTargetNs = hasAttr(root, "targetNamespace");
  d.targetNs = d.ownTargetNs ? attr(root, "targetNamespace") : chameleonNs;
  d.qualifiedElements = attr(root, "elementFormDefault") == QStringLiteral("qualified");
  d.qualifiedAttributes = attr(root, "attributeFormDefault") == QStringLiteral("qualified");
  d.doc = std::move(doc);
  docs_.push_back(std::move(d));
  const SchemaDoc& added = docs_.back();
  for (xmlNode* c : xsChildren(root)) {
    const bool include = isXs(c, "include") || isXs(c, "redefine");
    if (!include && !isXs(c, "import")) continue;
    // Only the file name counts: schemas come from the schema folder, never
    // from elsewhere on the disk or the network.
    const QString location = attr(c, "schemaLocation").trimmed();
    // Only the last path segment counts, under either slash: "../common/Types.xsd" and
    // "C:\x\Types.xsd" both give "Types.xsd", which is looked up case-insensitively in the
    // including file's folder.
    const QString name = location.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    if (name.isEmpty()) continue;
    const QString file = platform::findCaseInsensitive(added.folder, name);
    if (file.isEmpty()) continue;
    // include and redefine pass the current namespace on to a chameleon file; import passes none.
    loadFile(file, include ? added.targetNs : QString(), depth + 1);
  }
}

// Only named top-level declarations are registered, and complex and simple types share one table.
// The first declaration of a key wins, and docs_ starts with the main file, so its names shadow
// the same names in files it includes.
void XsdModel::registerGlobals(const SchemaDoc& d) {
  for (xmlNode* c : xsChildren(xmlDocGetRootElement(d.doc.raw()))) {
    const QString name = attr(c, "name");
    if (name.isEmpty()) continue;
    QHash<QString, Global>* table = nullptr;
    if (isXs(c, "element")) table = &elements_;
    else if (isXs(c, "complexType") || isXs(c, "simpleType")) table = &types_;
    else if (isXs(c, "group")) table = &groups_;
    else if (isXs(c, "attributeGroup")) table = &attributeGroups_;
    else if (isXs(c, "attribute")) table = &attributes_;
    if (table && !table->contains(key(d.targetNs, name))) table->insert(key(d.targetNs, name), Global{c, &d});
  }
}

// Finds the loaded file by libxml2 document pointer; a null node or one from no loaded file gives
// nullptr.
const XsdModel::SchemaDoc* XsdModel::docOf(xmlNode* n) const {
  for (const SchemaDoc& d : docs_)
    if (n && n->doc == d.doc.raw()) return &d;
  return nullptr;
}

// The prefix before the first colon is looked up among the namespace declarations in scope at
// context; no prefix finds the default namespace. With xmlns:tns="urn:x", "tns:Addr" gives "urn:x"
// and local "Addr"; an unknown prefix gives an empty URI.
QString XsdModel::resolveQName(xmlNode* context, const QString& qname, QString* local) const {
  const qsizetype colon = qname.indexOf(QLatin1Char(':'));
  *local = localPart(qname);
  const QByteArray prefix = colon < 0 ? QByteArray() : qname.left(colon).toUtf8();
  xmlNs* ns = xmlSearchNs(context->doc, context,
                          colon < 0 ? nullptr : reinterpret_cast<const xmlChar*>(prefix.constData()));
  QString uri = ns ? Q(ns->href) : QString();
  // A file without a namespace of its own, included by one with a namespace,
  // takes that namespace for its unqualified references.
  if (uri.isEmpty())
    if (const SchemaDoc* d = docOf(context); d && !d->ownTargetNs) uri = d->targetNs;
  return uri;
}

// An unknown name yields a default Global whose node is null; callers test g.node.
XsdModel::Global XsdModel::lookup(const QHash<QString, Global>& table, xmlNode* context, const QString& qname) const {
  QString local;
  const QString uri = resolveQName(context, qname, &local);
  return table.value(key(uri, local));
}

// Each built-in type is created at most once and kept in builtins_ before its base is built,
// recursively, up to anySimpleType or anyType. Unknown names give nullptr, and only anyType is
// complex.
const XsdType* XsdModel::builtin(const QString& name) {
  if (const XsdType* t = builtins_.value(name)) return t;
  if (!builtinBases().contains(name)) return nullptr;
  typeStore_.emplace_back();
  XsdType& t = typeStore_.back();
  t.name = name;
  t.ns = kXsdNamespace;
  t.builtin = true;
  t.complex = name == QStringLiteral("anyType");
  builtins_.insert(name, &t);
  const QString base = builtinBases().value(name);
  if (!base.isEmpty())
    if (const XsdType* b = builtin(base)) t.baseTypes.push_back(b);
  return &t;
}

// Names in the XSD namespace go to the built-ins; any other name must be a registered global type,
// built on first use, else the result is nullptr.
const XsdType* XsdModel::typeByName(xmlNode* context, const QString& qname) {
  QString local;
  const QString uri = resolveQName(context, qname, &local);
  if (uri == kXsdNamespace) return builtin(local);
  const Global g = types_.value(key(uri, local));
  return g.node ? typeFromNode(g.node) : nullptr;
}

// Kept per node, so a named type used in many places yields one XsdType. Only named types get a
// namespace; anonymous ones keep both name and ns empty. Beyond kMaxNesting levels the result is
// nullptr.
const XsdType* XsdModel::typeFromNode(xmlNode* n) {
  if (const XsdType* known = typeOfNode_.value(n)) return known;
  Nest nest(nesting_);
  if (nest.tooDeep()) return nullptr;
  typeStore_.emplace_back();
  XsdType& t = typeStore_.back();
  // Known before it is filled, so that a type used inside itself is the same object.
  typeOfNode_.insert(n, &t);
  t.name = attr(n, "name");
  if (!t.name.isEmpty())
    if (const SchemaDoc* d = docOf(n)) t.ns = d->targetNs;
  if (isXs(n, "complexType")) fillComplexType(t, n);
  else fillSimpleType(t, n);
  return &t;
}

void XsdModel::setBase(XsdType& t, const XsdType* base) {
  // A damaged schema may derive a type from itself: that base is left out.
  for (const XsdType* b = base; b; b = b->baseTypes.empty() ? nullptr : b->baseTypes.front())
    if (b == &t) return;
  // A null base, from a name that did not resolve, adds nothing and leaves baseTypes empty.
  if (base) t.baseTypes.push_back(base);
}

// Only a restriction is read. Its base comes from the base attribute, else from an inner anonymous
// simpleType. Facet values stay strings, and a later facet of a kind replaces an earlier one,
// except patterns, which accumulate. Enumerations keep document order, each with its documentation
// text when an annotation holds one.
void XsdModel::fillSimpleType(XsdType& t, xmlNode* n) {
  xmlNode* r = firstXsChild(n, "restriction");
  if (!r) {
    // A list or a union: a simple type without facets of its own.
    setBase(t, builtin(QStringLiteral("anySimpleType")));
    return;
  }
  if (hasAttr(r, "base")) setBase(t, typeByName(r, attr(r, "base")));
  else if (xmlNode* inner = firstXsChild(r, "simpleType")) setBase(t, typeFromNode(inner));
  for (xmlNode* f : xsChildren(r)) {
    const QString v = attr(f, "value");
    if (isXs(f, "totalDigits")) t.facets.totalDigits = v;
    else if (isXs(f, "fractionDigits")) t.facets.fractionDigits = v;
    else if (isXs(f, "minLength")) t.facets.minLength = v;
    else if (isXs(f, "maxLength")) t.facets.maxLength = v;
    else if (isXs(f, "pattern")) t.facets.patterns.append(v);
    else if (isXs(f, "enumeration")) {
      XsdEnumValue e{v, std::nullopt};
      if (xmlNode* a = firstXsChild(f, "annotation"))
        if (xmlNode* doc = firstXsChild(a, "documentation")) e.documentation = textOf(doc);
      t.enumerations.push_back(e);
    }
  }
}

void XsdModel::fillComplexType(XsdType& t, xmlNode* n) {
  t.complex = true;
  xmlNode* body = n;
  xmlNode* derivation = nullptr;
  const XsdType* base = nullptr;
  // A derivation may sit under complexContent or simpleContent, and extension is taken before
  // restriction; content and attributes are then read from that derivation element instead of the
  // type itself.
  if (xmlNode* content = firstXsChild(n, "complexContent")) {
    derivation = firstXsChild(content, "extension");
    if (!derivation) derivation = firstXsChild(content, "restriction");
  } else if (xmlNode* simple = firstXsChild(n, "simpleContent")) {
    derivation = firstXsChild(simple, "extension");
    if (!derivation) derivation = firstXsChild(simple, "restriction");
  }
  if (derivation) {
    body = derivation;
    base = typeByName(derivation, attr(derivation, "base"));
    setBase(t, base);
    // When setBase refused the base as circular, it is dropped, so neither content nor attributes
    // are inherited from it.
    if (t.baseTypes.empty()) base = nullptr;
  }
  const XsdParticle* own = nullptr;
  // Only the first model group child counts.
  for (xmlNode* c : xsChildren(body))
    if (isXs(c, "sequence") || isXs(c, "choice") || isXs(c, "all") || isXs(c, "group")) {
      own = particleFromNode(c);
      break;
    }
  const bool extension = derivation && isXs(derivation, "extension");
  // A base sequence (A, B) extended by a sequence (C) gives a new sequence of the two, so the
  // children run A, B, C.
  if (extension && base && base->complex && base->contentModel && own) {
    // An extension's content is the base's content followed by its own.
    particleStore_.emplace_back();
    XsdParticle& both = particleStore_.back();
    both.kind = ParticleKind::Sequence;
    both.particles = {base->contentModel, own};
    t.contentModel = &both;
  } else if (extension && base && base->complex && !own) {
    t.contentModel = base->contentModel;
  } else {
    // A restriction or a type without derivation has only its own content, which is null when
    // there is none, as with simpleContent.
    t.contentModel = own;
  }
  // Attributes: the base's, then this type's own, a redeclared one replacing the base's.
  std::vector<XsdAttribute> mine;
  collectAttributes(body, mine, 0);
  if (base && base->complex)
    for (const XsdAttribute& a : base->attributes) {
      // Attributes match by name only: with base attributes id and code, and code redeclared here,
      // the result is id, then this type's code.
      const bool redeclared = std::any_of(mine.begin(), mine.end(), [&](const XsdAttribute& m) { return m.name == a.name; });
      if (!redeclared) t.attributes.push_back(a);
    }
  for (const XsdAttribute& a : mine) t.attributes.push_back(a);
}

// Direct attribute declarations and, recursively, those of referenced attribute groups, in
// document order; declarations with use="prohibited" are skipped.
void XsdModel::collectAttributes(xmlNode* owner, std::vector<XsdAttribute>& out, int depth) {
  if (depth > kMaxIncludeDepth) return;  // attribute groups that refer to themselves
  for (xmlNode* c : xsChildren(owner)) {
    if (isXs(c, "attribute")) {
      if (attr(c, "use") == QStringLiteral("prohibited")) continue;
      out.push_back(attributeFromNode(c));
    } else if (isXs(c, "attributeGroup")) {
      // An attributeGroup without ref is read in place; a ref that does not resolve adds nothing.
      const Global g = hasAttr(c, "ref") ? lookup(attributeGroups_, c, attr(c, "ref")) : Global{c, nullptr};
      if (g.node) collectAttributes(g.node, out, depth + 1);
    }
  }
}

// A reference takes its name from the local part of ref, so ref="tns:code" gives "code". Its type
// and fallback annotation come from the global declaration, while use and a fixed value or
// annotation on the reference itself come first. Without a type attribute, the inner simpleType is
// used, else anySimpleType.
XsdAttribute XsdModel::attributeFromNode(xmlNode* n) {
  XsdAttribute a;
  xmlNode* decl = n;
  if (hasAttr(n, "ref")) {
    const Global g = lookup(attributes_, n, attr(n, "ref"));
    a.name = localPart(attr(n, "ref"));
    if (g.node) decl = g.node;
  } else {
    a.name = attr(n, "name");
  }
  a.required = attr(n, "use") == QStringLiteral("required");
  a.annotation = annotationText(n);
  if (a.annotation.isEmpty() && decl != n) a.annotation = annotationText(decl);
  a.fixedValue = hasAttr(n, "fixed") ? attr(n, "fixed") : attr(decl, "fixed");
  if (hasAttr(decl, "type")) a.type = typeByName(decl, attr(decl, "type"));
  else if (xmlNode* inner = firstXsChild(decl, "simpleType")) a.type = typeFromNode(inner);
  else a.type = builtin(QStringLiteral("anySimpleType"));
  return a;
}

// Elements and group references have their own builders; sequence, choice, all and any become a
// new particle with their own occurs. A member whose builder returns nullptr, because it is too
// deep or an unknown group, is left out.
const XsdParticle* XsdModel::particleFromNode(xmlNode* n) {
  Nest nest(nesting_);
  if (nest.tooDeep()) return nullptr;
  if (isXs(n, "element")) return elementParticle(n);
  if (isXs(n, "group")) return groupParticle(n);
  particleStore_.emplace_back();
  XsdParticle& p = particleStore_.back();
  p.minOccurs = occurs(n, "minOccurs");
  p.maxOccurs = occurs(n, "maxOccurs");
  if (isXs(n, "any")) {
    p.kind = ParticleKind::Any;
    return &p;
  }
  p.kind = isXs(n, "choice") ? ParticleKind::Choice : isXs(n, "all") ? ParticleKind::All : ParticleKind::Sequence;
  for (xmlNode* c : xsChildren(n)) {
    if (!(isXs(c, "element") || isXs(c, "sequence") || isXs(c, "choice") || isXs(c, "group") || isXs(c, "any")))
      continue;
    if (const XsdParticle* member = particleFromNode(c)) p.particles.push_back(member);
  }
  return &p;
}

const XsdParticle* XsdModel::groupParticle(xmlNode* n) {
  // The group's model is its last sequence, choice or all child.
  const Global g = lookup(groups_, n, attr(n, "ref"));
  xmlNode* model = nullptr;
  if (g.node)
    for (xmlNode* c : xsChildren(g.node))
      if (isXs(c, "sequence") || isXs(c, "choice") || isXs(c, "all")) model = c;
  // groupsOpen_ counts the groups being expanded, so a reference to a group already open returns
  // nullptr and ends the recursion.
  if (!model || groupsOpen_.value(g.node) > 0) return nullptr;  // a group that contains itself
  groupsOpen_[g.node] += 1;
  const XsdParticle* inner = particleFromNode(model);
  groupsOpen_[g.node] -= 1;
  if (!inner) return nullptr;
  // The referenced group with the occurrence of the reference.
  particleStore_.push_back(*inner);
  XsdParticle& p = particleStore_.back();
  p.name = localPart(attr(n, "ref"));
  p.minOccurs = occurs(n, "minOccurs");
  p.maxOccurs = occurs(n, "maxOccurs");
  return &p;
}

// A new particle is built on every call. A global element, whose parent is the schema, always
// occurs once and is always namespace-qualified. A local one is qualified by its form, or, without
// form, by elementFormDefault, so with neither set its ns stays empty. A ref takes its name from
// the reference and its namespace, type and fixed value from the referenced declaration, but its
// occurs from the reference itself.
const XsdParticle* XsdModel::elementParticle(xmlNode* n) {
  Nest nest(nesting_);
  if (nest.tooDeep()) return nullptr;
  xmlNode* decl = n;
  const SchemaDoc* d = docOf(n);
  particleStore_.emplace_back();
  XsdParticle& p = particleStore_.back();
  const bool global = n->parent && isXs(n->parent, "schema");
  if (hasAttr(n, "ref")) {
    const Global g = lookup(elements_, n, attr(n, "ref"));
    p.name = localPart(attr(n, "ref"));
    if (g.node) {
      decl = g.node;
      p.ns = g.doc ? g.doc->targetNs : QString();
    }
  } else {
    p.name = attr(n, "name");
    const QString form = attr(n, "form");
    const bool qualified = global || form == QStringLiteral("qualified") ||
                           (form.isEmpty() && d && d->qualifiedElements);
    if (qualified && d) p.ns = d->targetNs;
  }
  p.minOccurs = global ? 1 : occurs(n, "minOccurs");
  p.maxOccurs = global ? 1 : occurs(n, "maxOccurs");
  p.annotation = annotationText(n);
  if (p.annotation.isEmpty() && decl != n) p.annotation = annotationText(decl);
  p.fixedValue = attr(decl, "fixed");
  // The type comes from the type attribute, else an inner complexType, else an inner simpleType,
  // else anyType.
  if (hasAttr(decl, "type")) p.type = typeByName(decl, attr(decl, "type"));
  else if (xmlNode* c = firstXsChild(decl, "complexType")) p.type = typeFromNode(c);
  else if (xmlNode* s = firstXsChild(decl, "simpleType")) p.type = typeFromNode(s);
  else p.type = builtin(QStringLiteral("anyType"));
  return &p;
}

}  // namespace xmltools
