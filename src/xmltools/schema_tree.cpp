/*
 * Builds the schema tree as a flat list of nodes and the HTML mirror side by side from the parsed
 * XSD model. Each node holds a key, its parent's index, its text and an attribute flag.
 * ЗагрузитьСхемуВСЮ loads the model and finds the root element. Узлы then walks particle lists,
 * unpacking choices and groups, and hands elements to walkElement, which adds type rows,
 * attributes and enumeration values. walking_ is a stack of the complex types being expanded, used
 * to stop recursion. The counters keep keys unique across the whole tree. Once kMaxNodes tree
 * nodes exist, no more tree rows are added, though facet rows still reach the mirror.
 */
#include "xmltools/schema_tree.h"

#include <QRegularExpression>
#include <algorithm>

namespace xmltools {
namespace {

using platform::xml::Node;

const QString kSequenceText = QStringLiteral("(Последовательность узлов)");
// Choice and optional markers. walkElement looks for the text "У Н O " they form together with the
// required mark.
const QString kChoice = QStringLiteral("У ");
const QString kOptional = QStringLiteral("Н ");

// The number a facet value starts with, as the threshold of its row reads
// it; 0 when it starts with none.
long long leadingNumber(const QString& text) {
  // " 12abc" reads 12 and "-3" reads -3. "x", or a number too large for long long, reads 0.
  static const QRegularExpression re(QStringLiteral("^\\s*([+-]?\\d+)"));
  const QRegularExpressionMatch m = re.match(text);
  if (!m.hasMatch()) return 0;
  bool ok = false;
  const long long v = m.captured(1).toLongLong(&ok);
  return ok ? v : 0;
}

bool isGroup(const XsdParticle& p) {
  // Sequence and all groups are shown the same way.
  return p.kind == ParticleKind::Sequence || p.kind == ParticleKind::All;
}

}  // namespace

SchemaTree::SchemaTree(SchemaDictionaries& dictionaries, SchemaMirror& mirror)
    : dictionaries_(dictionaries), mirror_(mirror) {}

QString SchemaTree::newKey(int level) {
  // The counter is shared by all levels, so keys are unique: level 2 with the counter at 6 gives
  // "Ch2N7".
  return QStringLiteral("Ch") + QString::number(level) + QStringLiteral("N") + QString::number(++nodeCounter_);
}

int SchemaTree::addNode(int parent, const QString& key, const QString& text, bool attribute) {
  // Returns the new node's index, which later calls pass as the parent; the root's parent is -1.
  nodes_.push_back({key, parent, text, attribute});
  return static_cast<int>(nodes_.size()) - 1;
}

bool SchemaTree::ЗагрузитьСхемуВСЮ(const QString& fileXsd, const QString& rootXsd) {
  if (!model_.load(fileXsd)) return false;
  sTargetNS_ = model_.targetNamespace();
  QString lookFor = rootXsd;
  // Digits are dropped only for the lookup: "Root12" finds the global element "Root", while the
  // tree's root node keeps "Root12" as its key and text.
  lookFor.remove(QRegularExpression(QStringLiteral("[0-9]")));
  const XsdParticle* root = model_.globalElement(lookFor);
  if (!root) return false;
  const Node div = mirror_.CreateSkeleton();
  const Node rootMirror = mirror_.СоздатьУзелСхемы(root->name, div, 1, 0);
  const int rootNode = addNode(-1, rootXsd, rootXsd);
  const XsdType* type = root->type;
  // An element without a type leaves the tree with just its root, and this still counts as
  // success.
  if (!type) return true;
  // The root's type goes on the stack, so an element of that same type further down is marked
  // recursive and not expanded.
  if (type->complex) walking_.push_back(type);
  if (const XsdParticle* content = type->contentModel) {
    const QString marker = content->kind == ParticleKind::Choice ? kChoice : QString();
    Узлы(content->particles, rootNode, 1, marker, rootMirror);
  }
  int i = 0;
  for (const XsdAttribute& a : type->attributes) {
    const QString text = AttributeNodeText(a);
    // Root attribute keys are "ChAN1", "ChAN2" and so on. They sit at mirror level 2 and their
    // rows at level 3.
    const int node = addNode(rootNode, QStringLiteral("ChAN") + QString::number(++i), text, true);
    const Node m = mirror_.СоздатьУзелСхемы(text, rootMirror, 2, 2);
    AddTypeFacets(a.type, a.fixedValue, node, m, 3);
    ДобавитьПеречисления(a.type, node, m, 3);
  }
  walking_.clear();
  return true;
}

void SchemaTree::Узлы(const std::vector<const XsdParticle*>& particles, int treeNode, int level,
                      const QString& addText, Node docParent) {
  for (const XsdParticle* p : particles) {
    // A null particle, or reaching the cap, ends the rest of this list as well, not just this
    // item.
    if (!p || nodes_.size() >= kMaxNodes) return;
    if (p->kind == ParticleKind::Any) continue;  // a wildcard names no element
    if (p->kind == ParticleKind::Choice) {
      // A choice makes no node of its own. Its members take the marker "У ", or "У Н " when the
      // choice may be absent.
      const QString marker = kChoice + (p->minOccurs == 0 ? kOptional : QString());
      Узлы(p->particles, treeNode, level, marker, docParent);
      continue;
    }
    if (isGroup(*p)) {
      // An unnamed group that is not exactly once gets its own node. With maxOccurs 3 and
      // minOccurs 0 the text is "МН (Последовательность узлов)M3 ", since the group's nameless
      // text adds "M3 ".
      if (p->name.isEmpty() && (p->maxOccurs != 1 || p->minOccurs != 1)) {
        QString bounds = p->maxOccurs > 1 ? QStringLiteral("М") : QString();
        if (p->minOccurs == 0) bounds += QStringLiteral("Н");
        const QString text = bounds + QStringLiteral(" ") + kSequenceText + ElementNodeText(*p);
        const int node = addNode(treeNode, newKey(level), text);
        const Node m = mirror_.СоздатьУзелСхемы(text, docParent, level + 1, 0);
        Узлы(p->particles, node, level + 1, QString(), m);
      } else if (!addText.isEmpty()) {
        const QString text = addText + kSequenceText;
        const int node = addNode(treeNode, newKey(level), text);
        const Node m = mirror_.СоздатьУзелСхемы(text, docParent, level + 1, 0);
        Узлы(p->particles, node, level + 1, QString(), m);
      } else {
        // Otherwise the group's members are added directly under the current node, at the same
        // level.
        Узлы(p->particles, treeNode, level, QString(), docParent);
      }
      continue;
    }
    walkElement(*p, treeNode, level, addText, docParent);
  }
}

void SchemaTree::walkElement(const XsdParticle& p, int treeNode, int level, const QString& addText,
                             Node docParent) {
  const QString key = newKey(level);
  QString text = addText + ElementNodeText(p);
  // A required element inside an optional choice shows only the choice marker.
  if (text.contains(kChoice + kOptional + QStringLiteral("O "))) text = kChoice + text.mid(6);
  const XsdType* type = p.type;
  // A complex type already on the stack is marked and not expanded, so types that refer to
  // themselves end here.
  const bool recursive = type && type->complex && std::find(walking_.begin(), walking_.end(), type) != walking_.end();
  if (recursive) text += kRecursiveMark;
  const int node = addNode(treeNode, key, text);
  const Node m = mirror_.СоздатьУзелСхемы(text, docParent, level + 1, 0);
  AddTypeFacets(type, p.fixedValue, node, m, level + 2);
  // With no type, or a recursive one, only the element row and its type rows are made.
  if (recursive || !type) return;
  if (type->complex) walking_.push_back(type);
  const XsdParticle* content = type->complex ? type->contentModel : nullptr;
  if (content && !content->particles.empty()) {
    // Otherwise the content particle itself goes through Узлы, which gives a bounded sequence or
    // all group its own node and gives a choice its marker according to its minOccurs.
    if (sTargetNS_.isEmpty() || (content->minOccurs == 1 && content->maxOccurs == 1)) {
      const QString marker = content->kind == ParticleKind::Choice ? kChoice : QString();
      Узлы(content->particles, node, level + 1, marker, m);
    } else {
      // A content model that repeats or may be left out shows as a group node of its own.
      Узлы({content}, node, level + 1, QString(), m);
    }
  }
  addAttributes(type, node, m, level);
  ДобавитьПеречисления(type, node, m, level + 2);
  // This pop matches the push made above for complex types, which keeps the stack correct for the
  // element's siblings.
  if (type->complex) walking_.pop_back();
}

void SchemaTree::addAttributes(const XsdType* type, int treeNode, Node docParent, int level) {
  // Only complex types carry attributes here. Their blocks sit two levels below the element and
  // their rows three.
  if (!type || !type->complex) return;
  for (const XsdAttribute& a : type->attributes) {
    const QString text = AttributeNodeText(a);
    const int node = addNode(treeNode, newKey(level), text, true);
    const Node m = mirror_.СоздатьУзелСхемы(text, docParent, level + 2, 2);
    AddTypeFacets(a.type, a.fixedValue, node, m, level + 3);
    ДобавитьПеречисления(a.type, node, m, level + 3);
  }
}

// Name "Doc" with prefix "ns", maxOccurs 5, minOccurs 1 and annotation "Док" gives "O M5 ns:Doc /
// Док". An unbounded maxOccurs (-1) adds "M " instead.
QString SchemaTree::ElementNodeText(const XsdParticle& item) const {
  QString t = item.name;
  if (!item.ns.isEmpty()) {
    const QString prefix = dictionaries_.NamespacePrefix(item.ns);
    if (!prefix.isEmpty()) t = prefix + QLatin1Char(':') + t;
  }
  if (item.maxOccurs == -1) t = QStringLiteral("M ") + t;
  if (item.maxOccurs > 1) t = QStringLiteral("M") + QString::number(item.maxOccurs) + QLatin1Char(' ') + t;
  if (item.minOccurs == 1) t = QStringLiteral("O ") + t;
  if (!item.annotation.isEmpty()) t += QStringLiteral(" / ") + item.annotation;
  return t;
}

QString SchemaTree::AttributeNodeText(const XsdAttribute& attribute) const {
  // A required attribute reads "AO name"; any other reads "A name".
  QString t = QStringLiteral("A") + (attribute.required ? QStringLiteral("O") : QString()) + QLatin1Char(' ') +
              attribute.name;
  if (!attribute.annotation.isEmpty()) t += QStringLiteral(" / ") + attribute.annotation;
  return t;
}

QString SchemaTree::prefixText(const XsdType* type) const {
  // Only a namespace with a non-empty prefix other than "xs" is written before the type name.
  if (type->ns.isEmpty()) return QString();
  const QString prefix = dictionaries_.NamespacePrefix(type->ns);
  return prefix.isEmpty() ? QString() : prefix + QLatin1Char(':');
}

void SchemaTree::AddTypeFacets(const XsdType* type, const QString& fixedValue, int treeNode, Node docChild,
                               int level) {
  if (type) {
    // The rows come in this order: base types, deepest first, then the type's own name, its own
    // facets, and last the fixed value.
    for (const XsdType* base : type->baseTypes) AddBaseTypeFacets(base, treeNode, 1, docChild, level, 0);
    if (!type->name.isEmpty())
      addFacet(treeNode, QStringLiteral("Type") + QString::number(++typeCounter_),
               QStringLiteral("Type: ") + prefixText(type) + type->name,
               QStringLiteral("Тип: ") + prefixText(type) + ТипРусский(type->name), docChild, level);
    addFacetRows(type, 0, treeNode, docChild, level);
  }
  if (!fixedValue.isEmpty())
    addFacet(treeNode, QStringLiteral("Type") + QString::number(++typeCounter_),
             QStringLiteral("fixedValue: ") + fixedValue, QStringLiteral("Фиксированное значение: ") + fixedValue,
             docChild, level);
}

void SchemaTree::AddBaseTypeFacets(const XsdType* type, int treeNode, int depth, Node docChild, int level,
                                   int guard) {
  // The guard limits the depth of the base-type recursion to 64, so a chain of base types that
  // loops still ends.
  if (!type || guard > 64) return;
  // Bases are handled before this type's row, so the deepest base shows first; the direct base is
  // depth 1.
  for (const XsdType* base : type->baseTypes) AddBaseTypeFacets(base, treeNode, depth + 1, docChild, level, guard + 1);
  const QString d = QString::number(depth);
  if (!type->name.isEmpty())
    addFacet(treeNode, QStringLiteral("Type") + d + QStringLiteral("b") + QString::number(++baseTypeCounter_),
             QStringLiteral("baseType") + d + QStringLiteral(": ") + prefixText(type) + type->name,
             QStringLiteral("Базовый тип (") + d + QStringLiteral("): ") + prefixText(type) + ТипРусский(type->name),
             docChild, level);
  addFacetRows(type, depth, treeNode, docChild, level);
}

// The facet rows of a type; depth 0 is the item's own type. Only the facets
// the type declares are shown.
void SchemaTree::addFacetRows(const XsdType* type, int depth, int treeNode, Node docChild, int level) {
  const bool own = depth == 0;
  const QString d = QString::number(depth);
  const QString dp = own ? QString() : QStringLiteral(" (") + d + QStringLiteral(")");
  // The lambda runs only inside a call that adds a row, so a counter advances only when a row is
  // made.
  auto key = [&] {
    return own ? QStringLiteral("Type") + QString::number(++typeCounter_)
               : QStringLiteral("Type") + d + QStringLiteral("b") + QString::number(++baseTypeCounter_);
  };
  const XsdFacets& f = type->facets;
  // totalDigits and maxLength show only above 0; fractionDigits and minLength show from 0. A value
  // with no leading number reads 0, so a minLength of "abc" shows while a maxLength of "abc" does
  // not.
  if (f.totalDigits && leadingNumber(*f.totalDigits) > 0)
    addFacet(treeNode, key(), QStringLiteral("totalDigits") + (own ? QString() : d) + QStringLiteral(": ") + *f.totalDigits,
             QStringLiteral("Максимальное количество цифр") + dp + QStringLiteral(": ") + *f.totalDigits, docChild, level);
  if (f.fractionDigits && leadingNumber(*f.fractionDigits) >= 0)
    addFacet(treeNode, key(),
             QStringLiteral("fractionDigits") + (own ? QString() : d) + QStringLiteral(": ") + *f.fractionDigits,
             QStringLiteral("Цифр в дробной части не более") + dp + QStringLiteral(": ") + *f.fractionDigits, docChild,
             level);
  if (f.minLength && leadingNumber(*f.minLength) >= 0)
    addFacet(treeNode, key(), QStringLiteral("MinLength: ") + *f.minLength,
             QStringLiteral("Минимальное количество символов") + dp + QStringLiteral(": ") + *f.minLength, docChild,
             level);
  if (f.maxLength && leadingNumber(*f.maxLength) > 0)
    addFacet(treeNode, key(), QStringLiteral("MaxLength") + (own ? QString() : d) + QStringLiteral(": ") + *f.maxLength,
             QStringLiteral("Максимальное количество символов") + dp + QStringLiteral(": ") + *f.maxLength, docChild,
             level);
  for (int i = 0; i < f.patterns.size(); ++i) {
    // Patterns are numbered from 1 in declaration order.
    const QString n = QString::number(i + 1);
    const QString mirror = own ? QStringLiteral("Шаблон проверки ") + n
                               : QStringLiteral("Шаблон проверки (") + d + QStringLiteral(")") + n;
    addFacet(treeNode, key(), QStringLiteral("Patterns") + n + QStringLiteral(": ") + f.patterns[i],
             mirror + QStringLiteral(": ") + f.patterns[i], docChild, level);
  }
}

void SchemaTree::addFacet(int treeNode, const QString& key, const QString& text, const QString& mirrorText,
                          Node docChild, int level) {
  // Past the cap the tree row is dropped, but the mirror row is still made.
  if (nodes_.size() < kMaxNodes) addNode(treeNode, key, text);
  mirror_.СоздатьУзелСхемы(mirrorText, docChild, level, 1);
}

void SchemaTree::ДобавитьПеречисления(const XsdType* type, int treeNode, Node docChild, int level) {
  if (!type) return;
  const std::vector<XsdEnumValue>* values = type->effectiveEnumerations();
  // A type with no enumerations, even through its bases, adds nothing.
  if (!values) return;
  for (const XsdEnumValue& v : *values) {
    if (nodes_.size() >= kMaxNodes) return;
    // A named type takes its comments from the folder's dictionaries; an
    // anonymous one from its own documentation, not from whatever type
    // happens to have the same value.
    std::optional<QString> comment;
    if (!type->name.isEmpty()) comment = dictionaries_.FindComment(v.value, type->name);
    // An empty comment found in the dictionaries is kept as it is. Only a missing entry falls back
    // to the documentation, and then to the value.
    if (!comment) comment = v.documentation.value_or(v.value);
    const QString text = SchemaDictionaries::EnumerationTextWith(v.value, *comment);
    // The key extends the parent's key: parent "Ch2N7" with the counter at 3 gives "Ch2N7E3".
    addNode(treeNode, nodes_[treeNode].key + QStringLiteral("E") + QString::number(++enumCounter_), text);
    mirror_.СоздатьУзелСхемы(text, docChild, level, 3);
  }
}

QString SchemaTree::ТипРусский(const QString& typeName) {
  static const std::pair<const char*, const char*> table[] = {
      {"string", "строка"},
      {"date", "дата"},
      {"anySimpleType", "любой простой тип"},
      {"decimal", "десятичное число"},
      {"integer", "целое число"},
      {"int", "целое число"},
      {"IDREF", "ссылка (ID)"},
      {"positiveInteger", "целое положительное число (1, 2, 3... >0)"},
      {"boolean", "логический тип (0-нет или 1-да)"},
  };
  // Matching ignores case and surrounding spaces: " INT " gives "целое число". An unknown name
  // comes back exactly as it was given, untrimmed.
  const QString name = typeName.trimmed().toUpper();
  for (const auto& [en, ru] : table)
    if (QString::fromUtf8(en).toUpper() == name) return QString::fromUtf8(ru);
  return typeName;
}

}  // namespace xmltools
