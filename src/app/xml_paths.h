#pragma once
// Finding elements of an XML document by the paths of the descriptor tables
// ("Name/Name/...", the last step optionally "@attribute") and reading values
// at such paths.
//
// Two searches exist side by side and match differently:
// - Module1::FindXmlNodeByPath matches the whole path from the document
//   element down, by qualified names (prefix included);
// - New2015::SelectXmlNodeByPath matches only the last step and the step
//   before it, by local names, at any depth below the start.
// Both return the n-th match (from 0) in document order, the start element
// itself being the first candidate, and share the counter iNodeCnt.
//
// Nothing here reports an error: a search that finds nothing gives a null
// Node, a value that is not there gives "". The searches walk the tree without
// recursion, so a deeply nested document cannot exhaust the stack.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/xml.h"

namespace Module1 {

// The match counter of the two searches: each search sets it to 0 when it
// starts and raises it by one for every match it passes over. After a search
// that found nothing it holds the number of matches there were.
extern std::int32_t iNodeCnt;

// The names of the element's ancestors from the document element down to the
// element itself, qualified as in the document, joined by "/"; "" when the
// element lies 2000 or more levels below the document element.
QString GetXmlNodePath(const platform::xml::Node& node);

// The element number n (from 0) whose node path is the element part of path
// and which, for a last step "@name", carries the attribute name, or else is
// named by the last step. Names and paths compare exactly, case included.
platform::xml::Node FindXmlNodeByPath(const platform::xml::Node& start, const QString& path, std::int32_t n);

// The worker of FindXmlNodeByPath: examines node and the elements below it,
// counting matches on from iNodeCnt (which it does not reset). lastStep is the
// last step of the search path ("@name" for an attribute search), elementPath
// the node path a match must have.
platform::xml::Node FindXmlNodeInChildren(const platform::xml::Node& node, const QString& lastStep,
                                          const QString& elementPath, std::int32_t n);

// True when the node has at least one attribute.
bool HasXmlAttributes(const platform::xml::Node& node);

// The text of the element found at path by New2015::SelectXmlNodeByPath, or,
// for a path with "@", the value of the attribute after the first "@" on the
// element found for the part before it (the start element itself when none is
// found); "" when there is none.
QString GetXmlValueByPath(const platform::xml::Node& start, const QString& path, std::int32_t n);

// The text that UTF-8 bytes give; a byte-order mark is kept as U+FEFF.
QString DecodeUtf8(const QByteArray& bytes);

}  // namespace Module1

namespace New2015 {

// The element number n (from 0) in document order, from start downwards,
// whose local name is the last step of path and whose parent's local name is
// the step before it ("" for a one-step path, which only an element at the top
// of its tree satisfies); for a last step "@name", the element whose local name is the
// step before it and which carries an attribute of local name name. The
// descendants of a matching element below start are not searched.
platform::xml::Node SelectXmlNodeByPath(const platform::xml::Node& start, const QString& path, std::int32_t n);

// The worker of SelectXmlNodeByPath: examines node and the elements below it,
// counting matches on from Module1::iNodeCnt without resetting it.
platform::xml::Node SelectXmlNodeInChildren(const platform::xml::Node& node, const QString& lastStep,
                                            const QString& parentStep, std::int32_t n);

}  // namespace New2015
