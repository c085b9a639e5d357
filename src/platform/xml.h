#pragma once
// A thin RAII layer over libxml2: what the program needs of an XML document
// object model. Parsing never expands entities, never loads a DTD and never
// touches the network.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

struct _xmlDoc;
struct _xmlNode;
struct _xmlAttr;
struct _xmlOutputBuffer;
class QIODevice;

namespace platform::xml {

enum class Encoding { Utf8, Windows1251 };

// text without the characters that no XML 1.0 document may hold: the
// control characters other than tab, line feed and carriage return,
// U+FFFE, U+FFFF and a surrogate that is not half of a pair (text pasted
// from a PDF brings such characters). dropped tells whether any was there.
// Every text set into a Node goes through it, so that no file written from
// a Document holds one; a writer that tells the user asks it first.
QString xmlCharsOnly(const QString& text, bool* dropped = nullptr);

class Document;

// A non-owning handle to a node of a Document. Valid as long as its document lives
// and the node is not removed. A default handle is "none".
class Node {
 public:
  Node() = default;
  explicit Node(_xmlNode* n) : n_(n) {}
  bool isNull() const { return n_ == nullptr; }
  explicit operator bool() const { return n_ != nullptr; }
  bool operator==(const Node& o) const { return n_ == o.n_; }
  _xmlNode* raw() const { return n_; }

  bool isElement() const;
  bool isText() const;  // text or CDATA
  // The node name as the document object model gives it: qualified ("p:Name")
  // for an element, "#text", "#cdata-section", "#comment", "#document".
  QString name() const;
  // The name without namespace prefix; "" for a text node.
  QString localName() const;
  QString prefix() const;
  QString namespaceUri() const;

  Node parent() const;  // the parent node; for the document element, the document node
  Node firstChild() const;
  Node nextSibling() const;
  std::vector<Node> children() const;  // all child nodes, in order
  std::vector<Node> childElements() const;
  bool hasChildNodes() const;

  // Attributes in document order: (qualified name, value).
  std::vector<std::pair<QString, QString>> attributes() const;
  // Attributes in document order: (local name, value).
  std::vector<std::pair<QString, QString>> attributesLocal() const;
  bool hasAttributes() const;
  bool hasAttribute(const QString& name) const;
  QString attribute(const QString& name) const;  // by qualified name; "" when absent
  void setAttribute(const QString& name, const QString& value);
  void removeAttribute(const QString& name);

  // The text of the node and all its descendants.
  QString text() const;
  // Replaces the children by one text node.
  void setText(const QString& text);

  // Creates an element child at the end, in the namespace of this element
  // when the name has no prefix of its own.
  Node appendElement(const QString& name);
  Node appendText(const QString& text);
  // Moves or copies a node (of any document) to the end of this element's children.
  // A node cannot go below itself: moving this node or an ancestor of it
  // (or, for insertBefore, of reference) does nothing and gives a null node.
  Node appendChild(Node child);
  Node insertBefore(Node child, Node reference);
  void removeChild(Node child);  // unlinks and frees the child
  // A copy in the same document, not yet linked.
  Node clone(bool deep) const;
  // Frees a node that is linked nowhere (a copy that found no place) and
  // makes this handle none; a node in the tree is left alone.
  void freeUnlinked();

  // The element serialised as text (no XML declaration).
  QString toXml() const;

 private:
  _xmlNode* n_ = nullptr;
};

struct ParseError {
  QString message;  // libxml2's description
  int line = 0;
  int column = 0;
  bool isEmpty() const { return message.isEmpty(); }
};

class Document {
 public:
  Document();  // an empty document
  ~Document();
  Document(Document&&) noexcept;
  Document& operator=(Document&&) noexcept;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  static Document parse(const QByteArray& bytes, ParseError* error = nullptr);
  static Document parseText(const QString& text, ParseError* error = nullptr);
  static Document load(const QString& path, ParseError* error = nullptr);

  bool isNull() const { return doc_ == nullptr; }
  Node documentNode() const;
  Node root() const;
  Node createRoot(const QString& name, const QString& namespaceUri = QString());
  Node createElement(const QString& name);  // unlinked element
  // Declares a namespace on an element: prefix "" for the default namespace.
  void declareNamespace(Node element, const QString& prefix, const QString& uri);

  // Serialised with an XML declaration naming the encoding.
  QByteArray serialize(Encoding encoding, bool indent = true) const;
  // The same bytes written straight into device, without a copy of them in
  // memory; false when the document is empty or a write failed.
  bool write(QIODevice& device, Encoding encoding, bool indent = true) const;
  // Replaces the file whole or not at all (writeFileWhole); an empty document
  // writes nothing and gives false. *error says why, in Russian.
  bool save(const QString& path, Encoding encoding, bool indent = true, QString* error = nullptr) const;

  _xmlDoc* raw() const { return doc_; }

 private:
  explicit Document(_xmlDoc* d) : doc_(d) {}
  _xmlDoc* doc_ = nullptr;
};

// Writes one XML file into a device in pieces, in one encoding: bytes that
// are already in that encoding as they stand, and elements serialised as an
// indented whole document serialises them at their depth. A big document
// goes out piece by piece instead of being built and held whole.
class StreamWriter {
 public:
  StreamWriter(QIODevice& device, Encoding encoding);
  ~StreamWriter();
  StreamWriter(const StreamWriter&) = delete;
  StreamWriter& operator=(const StreamWriter&) = delete;

  void writeBytes(const QByteArray& bytes);
  // The element on a line of its own after indent (blanks), indented inside
  // for its depth (the root element's being 0).
  void writeElement(Node element, int depth, const QByteArray& indent);
  // Writes out what is buffered; false when any write failed.
  bool finish();

 private:
  QIODevice& device_;
  Encoding encoding_;
  _xmlOutputBuffer* out_ = nullptr;
  bool failed_ = false;
};

}  // namespace platform::xml
