#pragma once
// The schema viewer's tree, built from the schema model: a node for every
// element and attribute with the markers of its occurrence, its prefix and
// its comment; under it the facets of its type, its content, its attributes
// and its enumeration values. Every node is repeated in the HTML mirror.
// The tree is a list of nodes in the order they were made (the order in
// which the viewer searches them), each naming its parent.
#include <QString>
#include <vector>

#include "platform/xml.h"
#include "xmltools/schema_dictionaries.h"
#include "xmltools/schema_mirror.h"
#include "xmltools/xsd_model.h"

namespace xmltools {

struct SchemaTreeNode {
  QString key;      // unique in the tree
  int parent = -1;  // index of the parent node; -1 for the root
  QString text;
  bool attribute = false;  // attribute nodes are shown in italics
};

// A complex type met again inside its own content is shown once more with
// this mark and not walked again.
inline const QString kRecursiveMark = QStringLiteral(" (рекурсия: содержимое показано выше)");

class SchemaTree {
 public:
  SchemaTree(SchemaDictionaries& dictionaries, SchemaMirror& mirror);

  // Builds the whole tree from the schema file and the root element's name
  // (its digits ignored in the lookup). False when the file is no usable
  // schema or has no such root element: the tree then stays empty.
  bool ЗагрузитьСхемуВСЮ(const QString& fileXsd, const QString& rootXsd);

  const std::vector<SchemaTreeNode>& nodes() const { return nodes_; }
  QString targetNamespace() const { return sTargetNS_; }
  // The walk stopped at this many nodes (a damaged schema that explodes).
  static constexpr size_t kMaxNodes = 200000;

  QString ElementNodeText(const XsdParticle& item) const;
  QString AttributeNodeText(const XsdAttribute& attribute) const;
  // The Russian word for a built-in type name, or the name itself.
  static QString ТипРусский(const QString& typeName);

 private:
  int addNode(int parent, const QString& key, const QString& text, bool attribute = false);
  void Узлы(const std::vector<const XsdParticle*>& particles, int treeNode, int level, const QString& addText,
            platform::xml::Node docParent);
  void walkElement(const XsdParticle& p, int treeNode, int level, const QString& addText,
                   platform::xml::Node docParent);
  void addAttributes(const XsdType* type, int treeNode, platform::xml::Node docParent, int level);
  void AddTypeFacets(const XsdType* type, const QString& fixedValue, int treeNode, platform::xml::Node docChild,
                     int level);
  void AddBaseTypeFacets(const XsdType* type, int treeNode, int depth, platform::xml::Node docChild, int level,
                         int guard);
  void addFacetRows(const XsdType* type, int depth, int treeNode, platform::xml::Node docChild, int level);
  void addFacet(int treeNode, const QString& key, const QString& text, const QString& mirrorText,
                platform::xml::Node docChild, int level);
  void ДобавитьПеречисления(const XsdType* type, int treeNode, platform::xml::Node docChild, int level);
  QString prefixText(const XsdType* type) const;
  QString newKey(int level);

  SchemaDictionaries& dictionaries_;
  SchemaMirror& mirror_;
  XsdModel model_;
  std::vector<SchemaTreeNode> nodes_;
  std::vector<const XsdType*> walking_;  // the complex types whose content is being walked
  QString sTargetNS_;
  int nodeCounter_ = 0;
  int typeCounter_ = 0;
  int baseTypeCounter_ = 0;
  int enumCounter_ = 0;
};

}  // namespace xmltools
