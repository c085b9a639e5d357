/*
 * Counts and cuts text by code points rather than UTF-16 units, with UnitsAt stepping over each
 * surrogate pair as one character.
 */
#include "xmlexport/text_length.h"

namespace xmlexport {
namespace {

// The UTF-16 units from i that make one character.
qsizetype UnitsAt(const QString& text, qsizetype i) {
  return i + 1 < text.size() && text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

}  // namespace

qsizetype SchemaLength(const QString& text) {
  qsizetype count = 0;
  for (qsizetype i = 0; i < text.size(); i += UnitsAt(text, i)) ++count;
  return count;
}

QString SchemaLeft(const QString& text, qsizetype length) {
  qsizetype i = 0;
  // For example, a surrogate pair followed by "a", cut to length 1, stops at i = 2, so the whole
  // pair is kept.
  for (qsizetype count = 0; i < text.size() && count < length; ++count) i += UnitsAt(text, i);
  return text.left(i);
}

}  // namespace xmlexport
