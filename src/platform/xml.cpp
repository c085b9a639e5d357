/*
 * Wraps libxml2 trees in Document, which owns an xmlDoc and frees it, and Node, which only borrows
 * a raw node pointer, so a Node stays usable only while its node is still in, or owned through, a
 * living Document. Parsing, creating a document and opening an output buffer each call initOnce
 * first, which initialises libxml2 and silences its global error output. Text and attribute values
 * pass through xmlCharsOnly before they enter a tree. Output goes through an xmlOutputBuffer that
 * converts to UTF-8 or windows-1251 and writes into a QIODevice; Document::write, Document::save
 * (through writeFileWhole) and StreamWriter all use it.
 */
#include "platform/xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>

#include <QFile>
#include <QIODevice>
#include <QRegularExpression>

#include "platform/whole_file.h"

namespace platform::xml {
namespace {

const xmlChar* X(const QByteArray& b) { return reinterpret_cast<const xmlChar*>(b.constData()); }
// A null libxml2 string becomes a null QString, not an empty one.
QString Q(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

// Example: local name "Signature" in a namespace with prefix "ds" gives "ds:Signature"; a default
// namespace (no prefix) or no namespace leaves the bare name.
QString qualified(const xmlChar* name, xmlNs* ns) {
  QString n = Q(name);
  if (ns && ns->prefix) return Q(ns->prefix) + u':' + n;
  return n;
}

// Big line numbers: errors in long exported files name their real line.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES;

// Swallows libxml2's generic error output; parse still reads the error from its own parser
// context.
void silentErrors(void*, const char*, ...) {}

struct QuietLibxml {
  QuietLibxml() {
    xmlInitParser();
    xmlSetGenericErrorFunc(nullptr, silentErrors);
  }
};

// A function-local static, so the constructor runs once, on the first call, even when several
// threads call at the same time.
void initOnce() { static QuietLibxml q; }

// Any value other than Utf8 selects windows-1251.
const char* encodingName(Encoding encoding) { return encoding == Encoding::Utf8 ? "UTF-8" : "windows-1251"; }

// libxml2 treats a negative return as a write error, so a short device write is reported as a
// failure, never as a partial count.
int writeToDevice(void* device, const char* bytes, int size) {
  return static_cast<QIODevice*>(device)->write(bytes, size) == size ? size : -1;
}
// The close callback does nothing, so closing the buffer leaves the caller's device open.
int keepDeviceOpen(void*) { return 0; }

// An output buffer of libxml2 that converts into the encoding and writes
// into device; the device stays open when the buffer is closed.
xmlOutputBufferPtr deviceOutput(QIODevice& device, Encoding encoding) {
  initOnce();
  // Null when libxml2 has no converter for the encoding; the callers then report failure.
  xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(encodingName(encoding));
  if (!handler) return nullptr;
  return xmlOutputBufferCreateIO(writeToDevice, keepDeviceOpen, &device, handler);
}

// How many UTF-16 units the character at i of text takes; 0 for one that
// XML 1.0 does not allow.
int xmlCharLength(const QString& text, qsizetype i) {
  const char16_t u = text.at(i).unicode();
  // Below 0x20 only tab, line feed and carriage return are allowed.
  if (u < 0x20) return u == 0x9 || u == 0xA || u == 0xD ? 1 : 0;
  // A low surrogate reached here has no high surrogate before it, because a valid pair is consumed
  // as two units at once.
  if (u == 0xFFFE || u == 0xFFFF || QChar::isLowSurrogate(u)) return 0;
  if (!QChar::isHighSurrogate(u)) return 1;
  // Example: U+1F600 is stored as 0xD83D 0xDE00 and gives 2; a 0xD83D at the end of the text gives
  // 0.
  return i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 0;
}

}  // namespace

// Scans for the first rejected unit; with none found the input is returned as it is, otherwise the
// valid prefix is copied and the rest is filtered unit by unit.
QString xmlCharsOnly(const QString& text, bool* dropped) {
  if (dropped) *dropped = false;
  qsizetype i = 0;
  int n = 0;
  while (i < text.size() && (n = xmlCharLength(text, i)) > 0) i += n;
  // Most texts hold none: they come back shared, not copied.
  if (i == text.size()) return text;
  if (dropped) *dropped = true;
  QString kept = text.left(i);
  while (i < text.size()) {
    n = xmlCharLength(text, i);
    if (n > 0) kept += QStringView(text).mid(i, n);
    // A rejected unit is skipped one at a time: "a", 0x01, "b" keeps "a", skips one unit, keeps
    // "b", giving "ab" with dropped set.
    i += std::max(n, 1);
  }
  return kept;
}

// ---- Node

bool Node::isElement() const { return n_ && n_->type == XML_ELEMENT_NODE; }
// CDATA sections count as text too.
bool Node::isText() const { return n_ && (n_->type == XML_TEXT_NODE || n_->type == XML_CDATA_SECTION_NODE); }

QString Node::name() const {
  if (!n_) return QString();
  switch (n_->type) {
    case XML_ELEMENT_NODE: return qualified(n_->name, n_->ns);
    case XML_TEXT_NODE: return QStringLiteral("#text");
    case XML_CDATA_SECTION_NODE: return QStringLiteral("#cdata-section");
    case XML_COMMENT_NODE: return QStringLiteral("#comment");
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE: return QStringLiteral("#document");
    case XML_PI_NODE: return Q(n_->name);
    // Any other node type gives libxml2's own name field.
    default: return Q(n_->name);
  }
}

QString Node::localName() const {
  if (!n_) return QString();
  // Text, comment and document nodes have no local name and give an empty string.
  if (n_->type == XML_ELEMENT_NODE || n_->type == XML_PI_NODE) return Q(n_->name);
  return QString();
}

QString Node::prefix() const { return (n_ && n_->ns) ? Q(n_->ns->prefix) : QString(); }
QString Node::namespaceUri() const { return (n_ && n_->ns) ? Q(n_->ns->href) : QString(); }

// The root element's parent is the xmlDoc itself, so parent() of the root gives the node whose
// name() is "#document".
Node Node::parent() const {
  if (!n_ || !n_->parent) return Node();
  return Node(n_->parent);
}

Node Node::firstChild() const { return n_ ? Node(n_->children) : Node(); }
Node Node::nextSibling() const { return n_ ? Node(n_->next) : Node(); }

std::vector<Node> Node::children() const {
  std::vector<Node> v;
  if (!n_) return v;
  for (xmlNodePtr c = n_->children; c; c = c->next) v.emplace_back(c);
  return v;
}

std::vector<Node> Node::childElements() const {
  std::vector<Node> v;
  if (!n_) return v;
  for (xmlNodePtr c = n_->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) v.emplace_back(c);
  return v;
}

bool Node::hasChildNodes() const { return n_ && n_->children != nullptr; }

std::vector<std::pair<QString, QString>> Node::attributes() const {
  std::vector<std::pair<QString, QString>> v;
  if (!isElement()) return v;
  for (xmlAttrPtr a = n_->properties; a; a = a->next) {
    // With the last argument 1, entity references in the value are replaced by their text; the
    // returned copy is freed after conversion.
    xmlChar* val = xmlNodeListGetString(n_->doc, a->children, 1);
    v.emplace_back(qualified(a->name, a->ns), Q(val));
    xmlFree(val);
  }
  return v;
}

// The same list with local names: two attributes that differ only by prefix then show the same
// name.
std::vector<std::pair<QString, QString>> Node::attributesLocal() const {
  std::vector<std::pair<QString, QString>> v;
  if (!isElement()) return v;
  for (xmlAttrPtr a = n_->properties; a; a = a->next) {
    xmlChar* val = xmlNodeListGetString(n_->doc, a->children, 1);
    v.emplace_back(Q(a->name), Q(val));
    xmlFree(val);
  }
  return v;
}

bool Node::hasAttributes() const { return isElement() && n_->properties != nullptr; }

// Builds the whole qualified-name list on each call and compares names exactly, so "id" does not
// match "x:id".
bool Node::hasAttribute(const QString& name) const {
  for (const auto& a : attributes())
    if (a.first == name) return true;
  return false;
}

QString Node::attribute(const QString& name) const {
  for (const auto& a : attributes())
    if (a.first == name) return a.second;
  return QString();
}

void Node::setAttribute(const QString& name, const QString& value) {
  if (!isElement()) return;
  // Forbidden characters in the value are dropped without notice; an attribute of the same name is
  // overwritten.
  xmlSetProp(n_, X(name.toUtf8()), X(xmlCharsOnly(value).toUtf8()));
}

void Node::removeAttribute(const QString& name) {
  if (!isElement()) return;
  // By qualified name: xmlHasProp would match the local name in any namespace.
  for (xmlAttrPtr a = n_->properties; a; a = a->next) {
    // Only the first attribute with that qualified name is removed.
    if (qualified(a->name, a->ns) == name) {
      xmlRemoveProp(a);
      return;
    }
  }
}

QString Node::text() const {
  if (!n_) return QString();
  // For an element this is the text of all its descendants joined together.
  xmlChar* c = xmlNodeGetContent(n_);
  QString s = Q(c);
  xmlFree(c);
  return s;
}

void Node::setText(const QString& text) {
  if (!n_) return;
  // xmlNodeSetContent would parse entity references; set a text child instead.
  while (n_->children) {
    xmlNodePtr c = n_->children;
    xmlUnlinkNode(c);
    xmlFreeNode(c);
  }
  const QByteArray b = xmlCharsOnly(text).toUtf8();
  xmlAddChild(n_, xmlNewDocTextLen(n_->doc, X(b), b.size()));
}

// A prefixed name whose prefix is declared on this node or an ancestor gets that namespace and
// keeps only the local name: "ds:Reference" becomes "Reference" in the ds namespace. An undeclared
// prefix leaves the colon in the name and no namespace.
Node Node::appendElement(const QString& name) {
  if (!n_) return Node();
  const QByteArray b = name.toUtf8();
  xmlNodePtr e = xmlNewDocNode(n_->doc, nullptr, X(b), nullptr);
  if (!e) return Node();
  const int colon = name.indexOf(u':');
  if (colon > 0) {
    xmlNsPtr ns = xmlSearchNs(n_->doc, n_, X(name.left(colon).toUtf8()));
    if (ns) {
      xmlNodeSetName(e, X(name.mid(colon + 1).toUtf8()));
      e->ns = ns;
    }
  } else if (n_->type == XML_ELEMENT_NODE && n_->ns && !n_->ns->prefix) {
    e->ns = n_->ns;  // stay in the parent's default namespace
  }
  return Node(xmlAddChild(n_, e));
}

Node Node::appendText(const QString& text) {
  if (!n_) return Node();
  const QByteArray b = xmlCharsOnly(text).toUtf8();
  return Node(xmlAddChild(n_, xmlNewDocTextLen(n_->doc, X(b), b.size())));
}

namespace {

// A node ready to be linked into doc: a node of another document is copied,
// one of the same document is taken out of its place.
xmlNodePtr detachedFor(xmlDocPtr doc, xmlNodePtr c) {
  // A node from another document is deep-copied and its original stays where it was, so the
  // returned Node differs from the caller's.
  if (c->doc != doc) return xmlDocCopyNode(c, doc, 1);
  xmlUnlinkNode(c);
  return c;
}

// Whether node is `of` itself or one of its ancestors: linking it below `of`
// would make a cycle in the tree.
bool isSelfOrAncestor(xmlNodePtr node, xmlNodePtr of) {
  for (xmlNodePtr p = of; p; p = p->parent)
    if (p == node) return true;
  return false;
}

}  // namespace

Node Node::appendChild(Node child) {
  // Appending a node to itself or to one of its descendants would make a cycle: an empty Node
  // comes back and nothing changes.
  if (!n_ || !child.n_ || isSelfOrAncestor(child.n_, n_)) return Node();
  xmlNodePtr c = detachedFor(n_->doc, child.n_);
  return c ? Node(xmlAddChild(n_, c)) : Node();
}

Node Node::insertBefore(Node child, Node reference) {
  // Without a reference this appends. The check walks up from the reference, which covers the
  // reference, this node and their ancestors.
  if (!reference.n_) return appendChild(child);
  if (!n_ || !child.n_ || isSelfOrAncestor(child.n_, reference.n_)) return Node();
  xmlNodePtr c = detachedFor(n_->doc, child.n_);
  return c ? Node(xmlAddPrevSibling(reference.n_, c)) : Node();
}

void Node::removeChild(Node child) {
  // Only a direct child is removed; it is freed with its subtree, so Nodes into it become invalid.
  if (!n_ || !child.n_ || child.n_->parent != n_) return;
  xmlUnlinkNode(child.n_);
  xmlFreeNode(child.n_);
}

Node Node::clone(bool deep) const {
  if (!n_) return Node();
  // Argument 1 copies recursively; 2 copies the attributes and namespaces but no children. The
  // copy is linked nowhere: append it or free it with freeUnlinked.
  return Node(xmlDocCopyNode(n_, n_->doc, deep ? 1 : 2));
}

void Node::freeUnlinked() {
  // A node with a parent or a sibling is still in a tree, which frees it together with its
  // document, so it is left alone.
  if (!n_ || n_->parent || n_->prev || n_->next) return;
  xmlFreeNode(n_);
  n_ = nullptr;
}

QString Node::toXml() const {
  if (!n_) return QString();
  xmlBufferPtr buf = xmlBufferCreate();
  // Level 0 and format 0: the node is dumped without added indentation.
  xmlNodeDump(buf, n_->doc, n_, 0, 0);
  QString s = Q(xmlBufferContent(buf));
  xmlBufferFree(buf);
  return s;
}

// ---- Document

namespace {

// A new document whose names (of elements and attributes) are kept once in
// its dictionary, as a parsed document's are: an export of a hundred
// thousand copied elements neither allocates nor stores a name per node.
xmlDocPtr newDocument() {
  xmlDocPtr doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  // The dictionary is created only when xmlNewDoc did not already give one.
  if (doc && !doc->dict) doc->dict = xmlDictCreate();
  return doc;
}

}  // namespace

Document::Document() = default;
Document::~Document() {
  if (doc_) xmlFreeDoc(doc_);
}
Document::Document(Document&& o) noexcept : doc_(std::exchange(o.doc_, nullptr)) {}
Document& Document::operator=(Document&& o) noexcept {
  if (this != &o) {
    // The old tree is freed before the other's is taken, so Nodes into the old tree become
    // invalid.
    if (doc_) xmlFreeDoc(doc_);
    doc_ = std::exchange(o.doc_, nullptr);
  }
  return *this;
}

Document Document::parse(const QByteArray& bytes, ParseError* error) {
  initOnce();
  // The error is reset first, so a successful parse leaves no stale message.
  if (error) *error = ParseError();
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) {
    if (error) error->message = QStringLiteral("out of memory");
    return Document();
  }
  // With no URL and no encoding given, libxml2 takes the encoding from the declaration or a byte
  // order mark.
  xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.constData(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                    kParseOptions);
  Document d;
  // Both the result and wellFormed are checked; a tree returned for input that is not well formed
  // is freed, never kept.
  if (!doc || !ctxt->wellFormed) {
    if (error) {
      const xmlError* e = xmlCtxtGetLastError(ctxt);
      if (e) {
        error->message = QString::fromUtf8(e->message ? e->message : "").trimmed();
        error->line = e->line;
        // libxml2 keeps the column in int2.
        error->column = e->int2;
      }
      // Fallback when the context recorded no error, as for an empty byte array.
      if (error->message.isEmpty()) error->message = QStringLiteral("document is empty");
    }
    if (doc) xmlFreeDoc(doc);
  } else {
    d.doc_ = doc;
  }
  xmlFreeParserCtxt(ctxt);
  return d;
}

Document Document::parseText(const QString& text, ParseError* error) {
  // The text is already decoded: drop a declared encoding so libxml2 reads UTF-8.
  QString t = text;
  if (t.startsWith(QChar(0xFEFF))) t.remove(0, 1);
  if (t.startsWith(QStringLiteral("<?xml"))) {
    // Only the encoding's name changes: a declaration written over several
    // lines keeps them, so that error lines are the text's own.
    const qsizetype end = t.indexOf(QStringLiteral("?>"));
    // \2 requires the closing quote to match the opening one. Example: encoding='windows-1251'
    // becomes encoding="UTF-8", with the whitespace before it kept.
    static const QRegularExpression encoding(QStringLiteral("(\\sencoding\\s*=\\s*)([\"'])[^\"']*\\2"));
    // The replacement is limited to the text before the first "?>", so an "encoding=" later in the
    // document is untouched.
    if (end > 0) t = t.left(end).replace(encoding, QStringLiteral("\\1\"UTF-8\"")) + t.mid(end);
  }
  return parse(t.toUtf8(), error);
}

Document Document::load(const QString& path, ParseError* error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) {
      *error = ParseError();
      // Only the message is set; line and column keep their reset values.
      error->message = f.errorString();
    }
    return Document();
  }
  return parse(f.readAll(), error);
}

Node Document::documentNode() const { return doc_ ? Node(reinterpret_cast<xmlNodePtr>(doc_)) : Node(); }
Node Document::root() const { return doc_ ? Node(xmlDocGetRootElement(doc_)) : Node(); }

Node Document::createRoot(const QString& name, const QString& namespaceUri) {
  initOnce();
  // An existing root is replaced and freed, so Nodes into the old root become invalid.
  if (!doc_) doc_ = newDocument();
  xmlNodePtr r = xmlNewDocNode(doc_, nullptr, X(name.toUtf8()), nullptr);
  if (!namespaceUri.isEmpty()) {
    // The namespace is declared on the root without a prefix and the root is put into it;
    // appendElement then puts unprefixed children into it too.
    xmlNsPtr ns = xmlNewNs(r, X(namespaceUri.toUtf8()), nullptr);
    xmlSetNs(r, ns);
  }
  xmlNodePtr old = xmlDocSetRootElement(doc_, r);
  if (old) xmlFreeNode(old);
  return Node(r);
}

Node Document::createElement(const QString& name) {
  initOnce();
  if (!doc_) doc_ = newDocument();
  // The element is linked nowhere: appendChild links it (a node of the same document is moved, not
  // copied), or freeUnlinked releases it.
  return Node(xmlNewDocNode(doc_, nullptr, X(name.toUtf8()), nullptr));
}

void Document::declareNamespace(Node element, const QString& prefix, const QString& uri) {
  if (!element.isElement()) return;
  // An empty prefix declares the default namespace. The declaration alone does not move the
  // element into that namespace.
  xmlNewNs(element.raw(), X(uri.toUtf8()), prefix.isEmpty() ? nullptr : X(prefix.toUtf8()));
}

QByteArray Document::serialize(Encoding encoding, bool indent) const {
  if (!doc_) return QByteArray();
  xmlChar* mem = nullptr;
  int size = 0;
  xmlDocDumpFormatMemoryEnc(doc_, &mem, &size, encodingName(encoding), indent ? 1 : 0);
  QByteArray out(reinterpret_cast<const char*>(mem), size);
  xmlFree(mem);
  return out;
}

bool Document::write(QIODevice& device, Encoding encoding, bool indent) const {
  if (!doc_) return false;
  xmlOutputBufferPtr out = deviceOutput(device, encoding);
  if (!out) return false;
  // Closes the buffer; -1 when a write failed.
  return xmlSaveFormatFileTo(out, doc_, encodingName(encoding), indent ? 1 : 0) >= 0;
}

bool Document::save(const QString& path, Encoding encoding, bool indent, QString* error) const {
  // No document: the file on disk must stay as it was.
  if (!doc_) {
    if (error) *error = QStringLiteral("nothing to write");
    return false;
  }
  const FileWriteResult written =
      writeFileWhole(path, [&](QIODevice& device) { return write(device, encoding, indent); });
  if (!written.ok && error) *error = written.error;
  return written.ok;
}

// ---- StreamWriter

StreamWriter::StreamWriter(QIODevice& device, Encoding encoding) : device_(device), encoding_(encoding) {
  out_ = deviceOutput(device, encoding);
  // With no buffer every later call does nothing and finish returns false.
  failed_ = out_ == nullptr;
}

StreamWriter::~StreamWriter() {
  // Closing flushes what is still buffered; its result is lost here, so callers call finish first
  // to learn whether it all reached the device.
  if (out_) xmlOutputBufferClose(out_);
}

void StreamWriter::writeBytes(const QByteArray& bytes) {
  // The bytes bypass the conversion, so they must already be in the writer's encoding.
  if (failed_ || bytes.isEmpty()) return;
  // The buffered nodes go first; the bytes need no conversion.
  if (xmlOutputBufferFlush(out_) < 0 || device_.write(bytes) != bytes.size()) failed_ = true;
}

void StreamWriter::writeElement(Node element, int depth, const QByteArray& indent) {
  if (failed_ || !element.isElement()) return;
  // The indent goes through the buffer and is converted like the element.
  xmlOutputBufferWrite(out_, static_cast<int>(indent.size()), indent.constData());
  xmlNodePtr n = element.raw();
  // A whole document is serialised with its encoding set, which keeps the
  // letters of attribute values as letters instead of character references.
  const xmlChar* before = n->doc ? n->doc->encoding : nullptr;
  // Points the document at a string literal only for this dump and restores it on the next line
  // but one, so the document never keeps or frees it.
  if (n->doc) n->doc->encoding = reinterpret_cast<const xmlChar*>(encodingName(encoding_));
  xmlNodeDumpOutput(out_, n->doc, n, depth, 1, encodingName(encoding_));
  if (n->doc) n->doc->encoding = before;
  // Each element is followed by a newline.
  xmlOutputBufferWrite(out_, 1, "\n");
  // The buffer's error is latched: once set, every later write and finish are refused.
  if (out_->error) failed_ = true;
}

bool StreamWriter::finish() {
  if (!failed_ && xmlOutputBufferFlush(out_) < 0) failed_ = true;
  return !failed_;
}

}  // namespace platform::xml
