#pragma once
// The well-formedness errors of libxml2 in Russian, by libxml2's error code:
// the user of the XML editor never reads libxml2's English.
#include <QString>

struct _xmlError;

namespace xmltools {

// The Russian text of a parse error. A code without a translation gives a
// general Russian sentence followed by libxml2's own text.
QString RussianParseMessage(const _xmlError& error);

}  // namespace xmltools
