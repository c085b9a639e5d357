#include "document/quoted_fields.h"

#include "platform/ansi_text.h"

namespace document {

QString& QuotedFields::next() {
  if (count_ == static_cast<int>(fields_.size())) fields_.emplace_back();
  QString& f = fields_[static_cast<size_t>(count_++)];
  f.resize(0);  // keeps the buffer when no one else shares it
  return f;
}

int QuotedFields::Split(QByteArrayView line) {
  // Quotes are ASCII, and windows-1251 has one byte a character: the bytes
  // split as the decoded text would.
  count_ = 0;
  endsOpen_ = false;
  const char* p = line.data();
  const qsizetype n = line.size();
  qsizetype i = 0;
  while (i < n) {
    while (i < n && p[i] != '"') ++i;  // text outside the quotes
    if (i >= n) break;
    QString& field = next();
    ++i;
    bool closed = false;
    while (i < n) {
      qsizetype j = i;
      while (j < n && p[j] != '"') ++j;
      platform::appendDecodedAnsi(field, QByteArrayView(p + i, j - i));
      if (j >= n) {
        i = n;
        break;
      }
      if (j + 1 < n && p[j + 1] == '"') {
        field.append(u'"');
        i = j + 2;
      } else {
        i = j + 1;
        closed = true;
        break;
      }
    }
    endsOpen_ = !closed;
    // An unclosed empty last field is no field.
    if (!closed && field.isEmpty()) --count_;
  }
  return count_;
}

}  // namespace document
