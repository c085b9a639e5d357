/*
 * Finds and builds the XML elements that descriptor paths name. Reading strips the prefixes, tries
 * the "&" alternatives in turn and looks each one up from the root. Building goes through
 * ResolveElementPath, which hands a path to resolveCell for grid cells or to resolveField for
 * plain fields; both write their result into PathBuild::target. The caller sets doc, current,
 * cellMode, rowOpen and sectionId before each call and reads target after it.
 */
#include "recordeditor/record_xml_paths.h"

#include "app/xml_paths.h"

namespace recordeditor {
namespace {

using platform::xml::Node;

const QString kInputData = QStringLiteral("Input_Data/Documents/");
const QString kInputData2 = QStringLiteral("InputData/Documents/");

// Accepts a letter or "_" first, then only letters, digits, "_", "-", "." and ":", so only such
// names reach appendElement and setAttribute. An empty name fails.
bool validName(const QString& name) {
  if (name.isEmpty()) return false;
  const QChar c = name.at(0);
  if (!(c.isLetter() || c == u'_')) return false;
  for (const QChar ch : name)
    if (!(ch.isLetterOrNumber() || ch == u'_' || ch == u'-' || ch == u'.' || ch == u':')) return false;
  return true;
}

// Whether the element's ancestors, from it upwards, carry the steps' names
// (the last step the element's own).
bool chainMatches(Node e, const QStringList& steps) {
  // The last step is compared with e itself and each earlier step with the next ancestor up.
  // Running out of elements before the first step fails the match.
  for (qsizetype k = steps.size() - 1; k >= 0; --k) {
    if (!e || !e.isElement() || e.name() != steps.at(k)) return false;
    e = e.parent();
  }
  return true;
}

// All elements of the document in document order, walked without recursion.
template <typename F>
void forEachElement(const platform::xml::Document& doc, F&& f) {
  Node n = doc.root();
  const Node top = n;
  while (n) {
    if (n.isElement()) f(n);
    // Only elements are descended into. When a node has no child, the walk climbs until some
    // ancestor has a next sibling, and it stops on reaching the top node.
    Node next = n.isElement() ? n.firstChild() : Node();
    if (next) {
      n = next;
      continue;
    }
    while (n && !(n == top) && !n.nextSibling()) n = n.parent();
    if (!n || n == top) break;
    n = n.nextSibling();
  }
}

// The last element in document order that "//" + steps selects.
Node lastMatch(const platform::xml::Document& doc, const QStringList& steps) {
  Node found;
  forEachElement(doc, [&](Node e) {
    if (chainMatches(e, steps)) found = e;
  });
  return found;
}

// The element, or its attribute, made under parent; the target it gives.
Node make(Node parent, const QString& step) {
  if (!parent) return Node();
  if (step.startsWith(u'@')) {
    const QString name = step.mid(1);
    if (!validName(name)) return Node();
    if (!parent.hasAttribute(name)) parent.setAttribute(name, QString());
    return parent;
  }
  if (!validName(step)) return Node();
  return parent.appendElement(step);
}

void resolveCell(PathBuild& b, QString path) {
  b.target = Node();
  path = StripPathPrefixes(path);
  // Drops the "NotXML_" prefix, its 7 characters, so the rest resolves as an ordinary path.
  if (path.startsWith(QStringLiteral("NotXML_"))) path = path.mid(7);
  const QStringList s = path.split(u'/');
  const qsizetype m = s.size() - 1;
  QStringList a{s.at(0)};
  for (qsizetype k = 1; k <= m; ++k) {
    const QString& step = s.at(k);
    Node candidate = step.contains(u'@') ? lastMatch(*b.doc, a) : lastMatch(*b.doc, a + QStringList{step});
    // For "Table/Row/Cell" (m = 2), the step "Row" reuses the last Table/Row only while rowOpen is
    // set and is made afresh otherwise. The last step "Cell" is always made anew under the last
    // Table/Row, and any step with no match is made too.
    const bool makeNew = !candidate || (k == m - 1 && !b.rowOpen) || k == m;
    if (makeNew) {
      // A first-level parent is the current element when its name is that step, so cells go under
      // the table being written rather than under another element of the same name.
      Node parent = a.size() == 1 && b.current && b.current.name() == a.at(0) ? b.current : lastMatch(*b.doc, a);
      b.target = make(parent, step);
    } else {
      b.target = candidate;
    }
    a << step;
  }
}

// Field mode: the chain below the current element, made where missing.
void resolveField(PathBuild& b, QString p, int copy) {
  if (!b.current) return;
  const QString n = b.current.name();
  if (!p.contains(u'/')) {
    // A one-step path resolves only to the current element itself, and only when its name equals
    // the path; nothing is made.
    if (n == p) b.target = b.current;
    return;
  }
  for (const QString& prefix : {kInputData, kInputData2}) {
    QString section = b.sectionId;
    section.remove(prefix);
    // Drops the section id, without either ignored prefix, from the front of the path, so a path
    // written from the section resolves below the current element.
    if (!section.isEmpty() && p.startsWith(section + u'/') && p.contains(u'/')) p = p.mid(section.size() + 1);
  }
  b.target = Module1::FindXmlNodeByPath(b.current, n + u'/' + p, 0);
  const QStringList steps = p.split(u'/');
  if (!b.target) {
    QString acc;
    for (qsizetype k = 0; k < steps.size(); ++k) {
      const QString& step = steps.at(k);
      b.target = Node();
      const QString look = n + (acc.isEmpty() ? QString() : u'/' + acc) + (step.contains(u'@') ? QString() : u'/' + step);
      b.target = Module1::FindXmlNodeByPath(b.current, look, 0);
      if (step.startsWith(u'@') && b.target && !b.target.hasAttribute(step.mid(1))) b.target = Node();
      if (!b.target) {
        Node parent = steps.size() > 1 && !acc.isEmpty() ? Module1::FindXmlNodeByPath(b.current, n + u'/' + acc, 0)
                                                         : b.current;
        b.target = make(parent, step);
        // When a name cannot be made, the target stays none and the rest of the path is left.
        if (!b.target) return;
      }
      acc += (acc.isEmpty() ? QString() : QStringLiteral("/")) + step;
    }
  }
  if (copy <= 0 || !b.target) return;
  // A later copy of a section: the element of the last step (or the one that
  // carries the attribute) is the copy's own, a sibling of the first copy's.
  Node first = b.target;
  Node parent = first.parent();
  if (!parent || !parent.isElement()) return;
  std::vector<Node> same;
  // Collects the same-named siblings and adds more until index copy exists. With one existing
  // element and copy 2, two are appended and the third is taken.
  for (const Node& c : parent.childElements())
    if (c.name() == first.name()) same.push_back(c);
  while (static_cast<int>(same.size()) <= copy) same.push_back(parent.appendElement(first.name()));
  b.target = same[static_cast<size_t>(copy)];
  if (steps.last().startsWith(u'@') && !b.target.hasAttribute(steps.last().mid(1)))
    b.target.setAttribute(steps.last().mid(1), QString());
}

}  // namespace

QString StripPathPrefixes(QString id) {
  id.remove(kInputData);
  id.remove(kInputData2);
  return id;
}

QStringList PathAlternatives(const QString& id) {
  QStringList out;
  for (const QString& a : StripPathPrefixes(id).split(u'&'))
    if (!a.isEmpty()) out << a;
  return out;
}

ReadPath SplitReadPath(const QString& path) {
  const qsizetype at = path.indexOf(u'@');
  if (at < 0) return {path, QString()};
  // The element part stops before the character ahead of the first "@", which is the "/" of "/@".
  // "A/B/@x" gives element "A/B" and attribute "x"; the attribute is the text after the last "@".
  return {path.left(std::max<qsizetype>(0, at - 1)), path.mid(path.lastIndexOf(u'@') + 1)};
}

Node FindRecordNode(const platform::xml::Document& doc, const QString& id, ReadPath* found) {
  const Node root = doc.root();
  if (!root) return Node();
  for (const QString& alternative : PathAlternatives(id)) {
    const ReadPath p = SplitReadPath(alternative);
    Node n = p.attribute.isEmpty() ? Module1::FindXmlNodeByPath(root, p.element, 0)
                                   : Module1::FindXmlNodeByPath(root, p.element + QStringLiteral("/@") + p.attribute, 0);
    if (!n) continue;
    if (found) *found = p;
    return n;
  }
  return Node();
}

std::vector<Node> NodesAtPath(const platform::xml::Document& doc, const QString& path) {
  std::vector<Node> out;
  const QStringList steps = path.split(u'/');
  forEachElement(doc, [&](Node e) {
    if (!chainMatches(e, steps)) return;
    // The chain must start at the root.
    Node top = e;
    for (qsizetype k = 1; k < steps.size(); ++k) top = top.parent();
    if (top == doc.root()) out.push_back(e);
  });
  return out;
}

void ResolveElementPath(PathBuild& build, const QString& alternative, int copy) {
  if (!build.doc) return;
  if (build.cellMode)
    resolveCell(build, alternative);
  else
    resolveField(build, StripPathPrefixes(alternative), copy);
}

QString AttributeOf(const QString& id) {
  const qsizetype at = id.indexOf(u'@');
  return at < 0 ? QString() : id.mid(at + 1);
}

}  // namespace recordeditor
