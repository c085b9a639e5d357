#pragma once
// Splits a line of quoted fields (each in double quotes, a doubled quote
// standing for one, whatever stands outside the quotes ignored; an unclosed
// last field ends with the line) by the same rules as
// Module1::SplitQuotedValues, but straight from the windows-1251 bytes of
// the file into buffers that are kept from line to line: a document has
// hundreds of thousands of lines.
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace document {

class QuotedFields {
 public:
  // Splits the line and decodes its fields; returns the number of fields.
  // Values() holds them (entries from the count on are left over from
  // earlier lines).
  int Split(QByteArrayView line);
  const std::vector<QString>& Values() const { return fields_; }
  // The last line split ends inside a quoted field: the writer never leaves
  // one open, so a file that ends so was cut short.
  bool EndsOpen() const { return endsOpen_; }

 private:
  QString& next();
  std::vector<QString> fields_;
  int count_ = 0;
  bool endsOpen_ = false;
};

}  // namespace document
