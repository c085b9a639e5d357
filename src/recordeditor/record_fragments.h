#pragma once
// Stored nested records: the text an owner keeps of a nested record is the
// record's XML element without the namespace declarations of its prefixes.
// These put the declarations back so that the text parses, take them out
// again, and give a one-line summary of a record's values.
#include <QString>
#include <optional>

#include "platform/xml.h"

namespace recordeditor {

// Adds to the first tag of the fragment the declaration of every prefix of
// the record's schemas that the fragment uses and whose declaration the first
// tag lacks. A declaration present already is never added a second time.
void AddNamespaceDeclarations(QString& fragment);
// Removes the eight declarations wherever they occur.
QString RemoveNamespaceDeclarations(QString text);
// "<ENTER>", the form a line break takes in the document file, as CR LF.
QString EnterToCrLf(QString text);

// The fragment parsed after its declarations are put back; nothing when it
// does not parse or is empty.
std::optional<platform::xml::Document> ParseFragment(QString fragment, bool enterToCrLf);
// An element serialised as an owner keeps it: no declarations.
QString StoredFragmentText(const platform::xml::Node& element);

// The values of the fragment in document order, "" and "-" left out, joined
// by ", "; "" when it is empty or does not parse.
QString DescribeFragment(const QString& fragment);
// The same for the cell of an owner grid: top-level "XMLTextNode" children
// are left out, and a fragment that is not empty but gives no summary (or
// does not parse) shows "добавлены сведения".
QString DescribeAddedFragment(const QString& fragment);

}  // namespace recordeditor
