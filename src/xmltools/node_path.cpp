/*
 * Turns a schema tree node's shown text into the name used in node paths, joins such names into a
 * path, and compares node texts with a search without regard to case.
 */
#include "xmltools/node_path.h"

#include "xmltools/schema_tree.h"

namespace xmltools {

QString NodeNameFromText(const QString& shown) {
  // The recursion mark is no part of the node's name.
  const QString text = shown.endsWith(kRecursiveMark) ? shown.chopped(kRecursiveMark.size()) : shown;
  if (text.trimmed().isEmpty()) return QString();
  const qsizetype slash = text.indexOf(QLatin1Char('/'));
  // Without a slash the whole text, untrimmed, is the head; its last blank-separated word is the
  // name.
  const QString head = slash < 0 ? text : text.left(slash).trimmed();
  const qsizetype blank = head.lastIndexOf(QLatin1Char(' '));
  const QString name = blank < 0 ? head : head.mid(blank + 1);
  // The size checks demand at least one character after the "A " or "AO " prefix.
  const bool attribute = (text.size() > 2 && text.startsWith(QStringLiteral("A "))) ||
                         (text.size() > 3 && text.startsWith(QStringLiteral("AO ")));
  return attribute ? QStringLiteral("@") + name : name;
}

QString NodePathFromNames(const QStringList& namesRootFirst) { return namesRootFirst.join(QLatin1Char('/')); }

bool NodeMatches(const QString& nodeText, const QString& search) {
  // An empty node text never matches, not even an empty search.
  return !nodeText.isEmpty() && nodeText.toUpper().contains(search.toUpper());
}

}  // namespace xmltools
