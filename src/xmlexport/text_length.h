#pragma once
// The length of a text as XML Schema counts it (maxLength, length): in
// characters, that is code points, so that a character outside the basic
// plane, two UTF-16 units in a QString, counts once.
#include <QString>

namespace xmlexport {

// The number of characters of text; a surrogate pair is one.
qsizetype SchemaLength(const QString& text);

// The first `length` characters of text, never half of a surrogate pair;
// text itself when it is not longer.
QString SchemaLeft(const QString& text, qsizetype length);

}  // namespace xmlexport
