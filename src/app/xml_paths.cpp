#include "app/xml_paths.h"

#include <QStringDecoder>
#include <QStringList>
#include <algorithm>

using platform::xml::Node;

namespace Module1 {
std::int32_t iNodeCnt = 0;
}  // namespace Module1

namespace {

using Module1::iNodeCnt;

// A node path holds at most this many ancestor steps; deeper elements have no path.
constexpr int kMaxPathSteps = 2000;

bool isAttributeStep(const QString& step) { return step.startsWith(u'@'); }

// The part of a search path before its first "@", less the "/" in front of it.
QString elementPartOf(const QString& path) {
  const qsizetype at = path.indexOf(u'@');
  if (at < 0) return path;
  return at > 0 ? path.left(at - 1) : QString();
}

// The parent of an element when that parent is an element too.
Node parentElement(const Node& node) {
  const Node p = node.parent();
  return p.isElement() ? p : Node();
}

// Whether GetXmlNodePath(element) equals the path whose steps are given,
// comparing from the element upwards and stopping at the first difference,
// so that a deep tree costs no more than the length of the path.
bool nodePathEquals(const Node& element, const QStringList& steps) {
  if (steps.isEmpty() || steps.size() > kMaxPathSteps) return false;
  Node cur = element;
  for (qsizetype i = steps.size() - 1; i >= 0; --i) {
    if (!cur || cur.name() != steps.at(i)) return false;
    cur = parentElement(cur);
  }
  return !cur;  // the first step must be the top of the tree
}

QString localNameOfParent(const Node& node) {
  const Node p = node.parent();
  return p ? p.localName() : QString();
}

bool hasAttributeLocal(const Node& element, const QString& localName) {
  for (const auto& a : element.attributesLocal())
    if (a.first == localName) return true;
  return false;
}

// The node itself when it is an element, else its first following sibling that is one.
Node elementFrom(Node node) {
  while (node && !node.isElement()) node = node.nextSibling();
  return node;
}

// Examines start and the elements below it in document order, without
// recursion. Every match is counted against n on iNodeCnt; the match at which
// the counter equals n is returned. Below start, the descendants of a matching
// element are not looked into when skipBelowMatch is set. Only element
// children are walked: text, comments and entity references are not searched.
template <class Match>
Node examine(const Node& start, std::int32_t n, bool skipBelowMatch, const Match& isMatch) {
  if (!start) return Node();
  if (start.isElement() && isMatch(start)) {
    if (iNodeCnt == n) return start;
    ++iNodeCnt;
  }
  Node cur = elementFrom(start.firstChild());
  while (cur) {
    const bool matched = isMatch(cur);
    if (matched) {
      if (iNodeCnt == n) return cur;
      ++iNodeCnt;
    }
    Node next = (matched && skipBelowMatch) ? Node() : elementFrom(cur.firstChild());
    while (!next && cur) {
      next = elementFrom(cur.nextSibling());
      if (!next) {
        cur = cur.parent();
        if (cur == start) cur = Node();
      }
    }
    cur = next;
  }
  return Node();
}

}  // namespace

namespace Module1 {

QString GetXmlNodePath(const Node& node) {
  if (!node) return QString();
  QStringList names{node.name()};
  Node cur = node;
  int count = 0;
  while (count < kMaxPathSteps) {
    const Node parent = parentElement(cur);
    if (!parent) break;
    names.append(parent.name());
    cur = parent;
    ++count;
  }
  if (count == kMaxPathSteps) return QString();
  std::reverse(names.begin(), names.end());
  return names.join(u'/');
}

bool HasXmlAttributes(const Node& node) { return node.hasAttributes(); }

Node FindXmlNodeInChildren(const Node& node, const QString& lastStep, const QString& elementPath, std::int32_t n) {
  const QStringList steps = elementPath.split(u'/');
  if (isAttributeStep(lastStep)) {
    const QString attrName = lastStep.mid(1);
    return examine(node, n, false, [&](const Node& e) {
      return e.hasAttribute(attrName) && nodePathEquals(e, steps);
    });
  }
  return examine(node, n, true, [&](const Node& e) { return e.name() == lastStep && nodePathEquals(e, steps); });
}

Node FindXmlNodeByPath(const Node& start, const QString& path, std::int32_t n) {
  iNodeCnt = 0;
  if (!start) return Node();
  const QString lastStep = path.section(u'/', -1);
  const QString elementPath = isAttributeStep(lastStep) ? elementPartOf(path) : path;
  return FindXmlNodeInChildren(start, lastStep, elementPath, n);
}

QString GetXmlValueByPath(const Node& start, const QString& path, std::int32_t n) {
  if (!start || path.isEmpty()) return QString();
  const qsizetype at = path.indexOf(u'@');
  if (at < 0) {
    const Node e = New2015::SelectXmlNodeByPath(start, path, n);
    return e ? e.text() : QString();
  }
  const Node e = New2015::SelectXmlNodeByPath(start, elementPartOf(path), n);
  return (e ? e : start).attribute(path.mid(at + 1));
}

QString DecodeUtf8(const QByteArray& bytes) {
  if (bytes.isEmpty()) return QString();
  // Callers strip a byte-order mark themselves, so it is kept here.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  return decoder.decode(bytes);
}

}  // namespace Module1

namespace New2015 {

Node SelectXmlNodeInChildren(const Node& node, const QString& lastStep, const QString& parentStep, std::int32_t n) {
  if (isAttributeStep(lastStep)) {
    const QString attrName = lastStep.mid(1);
    return examine(node, n, false, [&](const Node& e) {
      return e.localName() == parentStep && hasAttributeLocal(e, attrName);
    });
  }
  return examine(node, n, true, [&](const Node& e) {
    return e.localName() == lastStep && localNameOfParent(e) == parentStep;
  });
}

Node SelectXmlNodeByPath(const Node& start, const QString& path, std::int32_t n) {
  iNodeCnt = 0;
  const QStringList steps = path.split(u'/');
  const QString lastStep = steps.last();
  const QString parentStep = steps.size() > 1 ? steps.at(steps.size() - 2) : QString();
  return SelectXmlNodeInChildren(start, lastStep, parentStep, n);
}

}  // namespace New2015
