#pragma once
// Bytes of a named encoding to text and back: Qt's own converters for
// UTF-8, UTF-16, UTF-32 and Latin-1, the program's windows-1251, and
// libxml2's encoding handlers (iconv) for the rest, such as KOI8-R.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringConverter>
#include <QStringView>
#include <optional>

namespace xmltools {

class TextCodec {
 public:
  // The encoding as a file names it, in any letter case.
  explicit TextCodec(const QString& name);

  // A library reads and writes the encoding.
  bool isValid() const { return kind_ != Kind::None; }
  // The name to show: "UTF-8", "windows-1251", "KOI8-R" …
  const QString& name() const { return name_; }
  // The same encoding as that name.
  bool is(const QString& other) const;
  // The bytes of a line feed (two for UTF-16, four for UTF-32).
  QByteArray lineFeed() const;
  // The byte-order mark of the encoding; empty for one without.
  QByteArray byteOrderMark() const;
  // UTF-16 or UTF-32 named without its byte order: written with the mark.
  bool needsByteOrderMark() const;

  // The text of the bytes; nothing when they are not valid in the encoding.
  // A byte-order mark among them is a character like any other.
  std::optional<QString> decode(QByteArrayView bytes) const;
  // The bytes of the text; nothing when a character has no bytes in the
  // encoding: *unmappable then lists them, each once.
  std::optional<QByteArray> encode(QStringView text, QString* unmappable) const;

 private:
  enum class Kind { None, Qt, Ansi, Libxml };
  Kind kind_ = Kind::None;
  QStringConverter::Encoding qt_ = QStringConverter::Utf8;
  QString name_;
};

// The length of the byte-order mark the bytes start with (UTF-8, UTF-16,
// UTF-32) and its encoding; 0 when there is none.
qsizetype ByteOrderMark(QByteArrayView bytes, QString* encoding);

// The encoding the first bytes of a file without a byte-order mark show, as
// libxml2 tells it (XML 1.0, appendix F): "UTF-16LE", "UTF-16BE",
// "UTF-32LE", "UTF-32BE", or "EBCDIC", "UCS-4 (2143)" and "UCS-4 (3412)",
// which no Qt converter reads; "" for a start whose declaration names the
// encoding (one ASCII reads) or that shows none.
QString EncodingOfStart(QByteArrayView bytes);

}  // namespace xmltools
