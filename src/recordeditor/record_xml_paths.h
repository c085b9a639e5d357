#pragma once
// Element paths of the record editor's descriptors: a field or column id
// names where its value lies in the record's XML ("Person/FIO/Surname", a
// last step "@name" for an attribute, alternatives joined by "&", the
// prefixes "Input_Data/Documents/" and "InputData/Documents/" ignored).
// Reading finds the element a path names; building finds or makes it.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/xml.h"

namespace recordeditor {

// The id without the two ignored prefixes.
QString StripPathPrefixes(QString id);
// The alternatives of an id ("&"), prefixes removed; empty ones dropped.
QStringList PathAlternatives(const QString& id);
// For reading an attribute path: the element part (before "/@") and the
// attribute name; for an element path the path itself and "".
struct ReadPath {
  QString element;
  QString attribute;
};
ReadPath SplitReadPath(const QString& path);

// The first element of the document at the path (its first step the root),
// or, for an attribute path, the first such element that carries the
// attribute; of the "&" alternatives the first one that the document holds.
// found receives the alternative used.
platform::xml::Node FindRecordNode(const platform::xml::Document& doc, const QString& id, ReadPath* found = nullptr);
// Every element whose path from the root is path, in document order.
std::vector<platform::xml::Node> NodesAtPath(const platform::xml::Document& doc, const QString& path);

// What the build keeps while it resolves paths.
struct PathBuild {
  platform::xml::Document* doc = nullptr;
  platform::xml::Node current;  // the root, or a table's element while its rows are written
  bool cellMode = false;
  bool rowOpen = false;         // a cell of the current grid row has been written
  QString sectionId;            // section id of the field row being written
  platform::xml::Node target;   // the result of the last resolution (may be none)
};

// Resolves one alternative: finds the element (or the element carrying the
// attribute) it names and makes what is missing on the way. In field mode a
// copy above 0 of a section gets an element of its own beside the first
// copy's. Sets build.target, which stays none when nothing can be made.
void ResolveElementPath(PathBuild& build, const QString& alternative, int copy = 0);

// The attribute name of an id that has an "@" step: the text after its first "@".
QString AttributeOf(const QString& id);

}  // namespace recordeditor
