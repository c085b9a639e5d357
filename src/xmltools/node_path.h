#pragma once
// From a schema tree node's text to the element or attribute it stands for,
// and the texts the tree search compares.
#include <QString>
#include <QStringList>

namespace xmltools {

// The name a node text stands for: the word before the comment, "@" in
// front for an attribute ("AO Kod / Код" gives "@Kod").
QString NodeNameFromText(const QString& text);

// The node path from the names of the root, every node between and the
// node itself, root first.
QString NodePathFromNames(const QStringList& namesRootFirst);

// A node matches when its text contains the search text, both in upper case
// (Latin and Cyrillic letters alike).
bool NodeMatches(const QString& nodeText, const QString& search);

}  // namespace xmltools
