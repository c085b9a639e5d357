#pragma once
// The program's own model of an XSD schema, read with libxml2's DOM: global
// elements, named and anonymous types, model groups, attributes, facets and
// enumerations with their documentation. xs:include and xs:import are taken
// from the schema's own folder only (never from the network); refs, group
// and attribute-group refs, extension and restriction are resolved. A type
// that derives from itself in a damaged schema loses the looping base.
#include <QHash>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "platform/xml.h"

struct _xmlNode;

namespace xmltools {

inline const QString kXsdNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema");

struct XsdParticle;

// A declared facet keeps its value text as the schema writes it.
struct XsdFacets {
  std::optional<QString> totalDigits;
  std::optional<QString> fractionDigits;
  std::optional<QString> minLength;
  std::optional<QString> maxLength;
  QStringList patterns;
};

struct XsdEnumValue {
  QString value;
  std::optional<QString> documentation;  // the text of its xs:documentation, when it has one
};

struct XsdType;

struct XsdAttribute {
  QString name;
  bool required = false;
  QString annotation;  // text of the first child of its xs:annotation
  QString fixedValue;
  const XsdType* type = nullptr;
};

struct XsdType {
  QString name;  // empty for an anonymous type
  QString ns;    // namespace of a named type
  bool complex = false;
  bool builtin = false;
  std::vector<const XsdType*> baseTypes;  // the type it derives from (none or one)
  XsdFacets facets;                       // declared by this type itself
  std::vector<XsdEnumValue> enumerations;  // declared by this type itself
  const XsdParticle* contentModel = nullptr;  // complex type: its model group
  std::vector<XsdAttribute> attributes;       // complex type: own and inherited

  // The enumeration of the value space: its own, or that of the nearest base.
  const std::vector<XsdEnumValue>* effectiveEnumerations() const;
};

enum class ParticleKind { Element, Sequence, Choice, All, Any };

struct XsdParticle {
  ParticleKind kind = ParticleKind::Element;
  QString name;  // element name, or the name of a referenced group
  QString ns;    // element namespace ("" when unqualified)
  int minOccurs = 1;
  int maxOccurs = 1;  // -1 unbounded
  QString annotation;
  QString fixedValue;
  const XsdType* type = nullptr;  // element type
  std::vector<const XsdParticle*> particles;  // members of a model group
};

class XsdModel {
 public:
  XsdModel() = default;
  XsdModel(const XsdModel&) = delete;
  XsdModel& operator=(const XsdModel&) = delete;

  // Reads the schema file and the files it includes or imports. False, with
  // a reason, when the main file is no schema.
  bool load(const QString& path, QString* error = nullptr);

  QString targetNamespace() const { return targetNamespace_; }
  // The global elements, the main file's first, each in document order.
  const std::vector<const XsdParticle*>& globalElements() const { return globalElements_; }
  // The first global element with exactly this name, or nullptr.
  const XsdParticle* globalElement(const QString& name) const;

 private:
  struct SchemaDoc {
    platform::xml::Document doc;
    QString folder;
    QString targetNs;     // the namespace its components belong to
    bool ownTargetNs = false;
    bool qualifiedElements = false;
    bool qualifiedAttributes = false;
  };
  struct Global {
    _xmlNode* node = nullptr;
    const SchemaDoc* doc = nullptr;
  };

  void loadFile(const QString& path, const QString& chameleonNs, int depth);
  void registerGlobals(const SchemaDoc& d);
  const SchemaDoc* docOf(_xmlNode* n) const;
  QString resolveQName(_xmlNode* context, const QString& qname, QString* local) const;
  Global lookup(const QHash<QString, Global>& table, _xmlNode* context, const QString& qname) const;

  const XsdType* builtin(const QString& name);
  const XsdType* typeByName(_xmlNode* context, const QString& qname);
  const XsdType* typeFromNode(_xmlNode* n);
  void fillSimpleType(XsdType& t, _xmlNode* n);
  void fillComplexType(XsdType& t, _xmlNode* n);
  void setBase(XsdType& t, const XsdType* base);
  const XsdParticle* particleFromNode(_xmlNode* n);
  const XsdParticle* elementParticle(_xmlNode* n);
  const XsdParticle* groupParticle(_xmlNode* n);
  void collectAttributes(_xmlNode* owner, std::vector<XsdAttribute>& out, int depth);
  XsdAttribute attributeFromNode(_xmlNode* n);

  std::deque<SchemaDoc> docs_;
  QStringList loadedPaths_;
  QString targetNamespace_;
  QHash<QString, Global> elements_, types_, groups_, attributeGroups_, attributes_;
  std::vector<const XsdParticle*> globalElements_;
  std::deque<XsdType> typeStore_;
  std::deque<XsdParticle> particleStore_;
  QHash<_xmlNode*, const XsdType*> typeOfNode_;
  QHash<QString, const XsdType*> builtins_;
  QHash<_xmlNode*, int> groupsOpen_;  // group definitions being expanded, against self-reference
  int nesting_ = 0;                   // depth of the resolution, against deep chains
};

}  // namespace xmltools
