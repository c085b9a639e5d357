/*
 * Converts bytes in a named encoding to text and back, choosing one route in the constructor: the
 * platform's windows-1251 routines, a Qt string converter, or a libxml2 encoding handler found by
 * name. Each decode or encode call builds its converter afresh and runs it statelessly over the
 * whole input, so calls share no conversion state. When encoding fails, each character is retried
 * alone to list those the encoding lacks. Two free functions look at a file's start: one for a
 * byte-order mark, one through libxml2's detection of the first four bytes.
 */
#include "xmltools/text_codec.h"

#include <libxml/encoding.h>
#include <libxml/tree.h>

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <climits>
#include <memory>

#include "platform/ansi_text.h"

namespace xmltools {
namespace {

// Takes a name that is already trimmed and lowercased; these spellings go to the program's own
// windows-1251 route ahead of Qt and libxml2.
bool isAnsiName(const QString& lower) {
  return lower == QLatin1StringView("windows-1251") || lower == QLatin1StringView("cp1251") ||
         lower == QLatin1StringView("x-cp1251");
}

// An iconv handler keeps a conversion state: each conversion takes a new one.
struct HandlerClose {
  void operator()(xmlCharEncodingHandler* h) const { xmlCharEncCloseFunc(h); }
};
using Handler = std::unique_ptr<xmlCharEncodingHandler, HandlerClose>;

// Null when libxml2 knows no handler of that name; the constructor uses the result only as a test,
// and each conversion looks the handler up again.
Handler findHandler(const QString& name) {
  return Handler(xmlFindCharEncodingHandler(name.toLatin1().constData()));
}

struct BufferFree {
  void operator()(xmlBuffer* b) const { xmlBufferFree(b); }
};
using Buffer = std::unique_ptr<xmlBuffer, BufferFree>;

// Runs one of libxml2's conversions over the whole input; false when the
// input is not valid or the conversion stops.
template <typename Convert>
bool convertAll(QByteArrayView input, QByteArray& output, Convert convert) {
  // Caps the input so that the doubled output size and the int casts below cannot overflow.
  if (input.size() > INT_MAX / 8) return false;
  Buffer in(xmlBufferCreateSize(static_cast<size_t>(input.size()) + 1));
  Buffer out(xmlBufferCreateSize(static_cast<size_t>(input.size()) * 2 + 16));
  if (!in || !out) return false;
  if (xmlBufferAdd(in.get(), reinterpret_cast<const xmlChar*>(input.data()), static_cast<int>(input.size())) != 0)
    return false;
  // Each call consumes what it can from the front of the input buffer. -2 is a conversion error,
  // and a call that consumes nothing would loop forever, so both count as failure.
  while (xmlBufferLength(in.get()) > 0) {
    const int before = xmlBufferLength(in.get());
    if (convert(out.get(), in.get()) == -2 || xmlBufferLength(in.get()) == before) return false;
  }
  output = QByteArray(reinterpret_cast<const char*>(xmlBufferContent(out.get())), xmlBufferLength(out.get()));
  return true;
}

}  // namespace

// Tests run in order: the windows-1251 spellings, then any name Qt knows, then libxml2. For
// example, " koi8-r " is lowercased to "koi8-r", which no Qt encoding matches, so name_ becomes
// "KOI8-R" and the kind is Libxml if a handler exists. A name no route accepts leaves kind None.
TextCodec::TextCodec(const QString& name) {
  const QString lower = name.trimmed().toLower();
  if (isAnsiName(lower)) {
    kind_ = Kind::Ansi;
    name_ = QStringLiteral("windows-1251");
    return;
  }
  // Qt's "System" is the machine's locale, no name a file can give.
  const std::optional<QStringConverter::Encoding> qt = QStringConverter::encodingForName(lower.toLatin1().constData());
  if (qt && *qt != QStringConverter::System) {
    kind_ = Kind::Qt;
    qt_ = *qt;
    // Qt's canonical name, so "utf8" and "UTF-8" store the same name_, which is() relies on.
    name_ = QString::fromLatin1(QStringConverter::nameForEncoding(*qt));
    return;
  }
  name_ = name.trimmed().toUpper();
  if (!lower.isEmpty() && findHandler(lower)) kind_ = Kind::Libxml;
}

// Parses the other name the same way. Spellings Qt resolves to one encoding count as equal;
// libxml2 names differ only in case and surrounding blanks.
bool TextCodec::is(const QString& other) const {
  const TextCodec o(other);
  return o.kind_ == kind_ && o.name_ == name_;
}

QByteArray TextCodec::lineFeed() const {
  // The windows-1251 and libxml2 routes write a line feed as the single byte 0x0A.
  if (kind_ != Kind::Qt) return QByteArray("\n");
  QStringEncoder enc(qt_, QStringConverter::Flag::Stateless);
  return enc.encode(u"\n");
}

QByteArray TextCodec::byteOrderMark() const {
  // For UTF-8 this gives the three-byte mark; for UTF-16 and UTF-32 it gives the mark in the byte
  // order Qt writes.
  if (kind_ != Kind::Qt || qt_ == QStringConverter::Latin1) return QByteArray();
  QStringEncoder enc(qt_, QStringConverter::Flag::Stateless);
  return enc.encode(QStringView(u"\uFEFF"));
}

bool TextCodec::needsByteOrderMark() const {
  // Utf16 and Utf32 are Qt's forms without a fixed byte order, as opposed to Utf16LE, Utf16BE and
  // the like.
  return kind_ == Kind::Qt && (qt_ == QStringConverter::Utf16 || qt_ == QStringConverter::Utf32);
}

std::optional<QString> TextCodec::decode(QByteArrayView bytes) const {
  switch (kind_) {
    case Kind::Ansi: {
      QString out;
      platform::appendDecodedAnsi(out, bytes);
      return out;
    }
    case Kind::Qt: {
      // A mark inside the text (a second one) is kept as a character.
      QStringDecoder dec(qt_, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
      QString out = dec.decode(bytes);
      if (dec.hasError()) return std::nullopt;
      return out;
    }
    case Kind::Libxml: {
      if (bytes.isEmpty()) return QString();
      const Handler h = findHandler(name_);
      QByteArray utf8;
      if (!h || !convertAll(bytes, utf8, [&](xmlBuffer* out, xmlBuffer* in) {
            return xmlCharEncInFunc(h.get(), out, in);
          }))
        return std::nullopt;
      // The bytes are UTF-8 by now; any leading mark is kept as U+FEFF, as on the Qt route.
      QStringDecoder dec(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
      QString out = dec.decode(utf8);
      if (dec.hasError()) return std::nullopt;
      return out;
    }
    case Kind::None: break;
  }
  return std::nullopt;
}

std::optional<QByteArray> TextCodec::encode(QStringView text, QString* unmappable) const {
  std::optional<QByteArray> out;
  switch (kind_) {
    case Kind::Ansi: {
      QString bad;
      QByteArray bytes;
      // appendAnsi collects the unmappable characters itself, so this route returns before the
      // per-character scan below.
      platform::appendAnsi(bytes, text, &bad);
      if (bad.isEmpty()) return bytes;
      if (unmappable) *unmappable = bad;
      return std::nullopt;
    }
    case Kind::Qt: {
      QStringEncoder enc(qt_, QStringConverter::Flag::Stateless);
      QByteArray bytes = enc.encode(text);
      if (!enc.hasError()) out = std::move(bytes);
      break;
    }
    case Kind::Libxml: {
      if (text.isEmpty()) return QByteArray();
      const Handler h = findHandler(name_);
      QByteArray bytes;
      // libxml2 writes a character the encoding lacks as a character
      // reference: only bytes that read back as the text will do.
      if (h && convertAll(text.toUtf8(), bytes, [&](xmlBuffer* o, xmlBuffer* in) {
            return xmlCharEncOutFunc(h.get(), o, in);
          }) && decode(bytes) == text)
        out = std::move(bytes);
      break;
    }
    case Kind::None: return std::nullopt;
  }
  // Each code point is tried alone by a nested encode, with a surrogate pair read as one.
  // Characters below 0x80 are skipped as always mappable, and repeats are skipped, so in "aЖЖ"
  // only one Ж is tried.
  if (!out && unmappable) {
    // The characters that fail alone, each named once.
    QString bad;
    QSet<char32_t> seen;
    for (qsizetype i = 0; i < text.size();) {
      const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      const QStringView one = text.sliced(i, n);
      const char32_t code = n == 2 ? QChar::surrogateToUcs4(one[0], one[1]) : one[0].unicode();
      i += n;
      if (code < 0x80 || seen.contains(code)) continue;
      seen.insert(code);
      if (!encode(one, nullptr)) bad += one;
    }
    *unmappable = bad;
  }
  return out;
}

// Marks are tested in table order and the first prefix that matches wins. For example, FF FE 00 00
// returns 4 with "UTF-32LE" rather than 2 with "UTF-16LE".
qsizetype ByteOrderMark(QByteArrayView bytes, QString* encoding) {
  struct Mark {
    QByteArrayView bytes;
    const char* name;
  };
  // UTF-32 first: its little-endian mark starts as UTF-16's does.
  static const Mark marks[] = {{QByteArrayView("\xFF\xFE\0\0", 4), "UTF-32LE"},
                               {QByteArrayView("\0\0\xFE\xFF", 4), "UTF-32BE"},
                               {QByteArrayView("\xEF\xBB\xBF", 3), "UTF-8"},
                               {QByteArrayView("\xFF\xFE", 2), "UTF-16LE"},
                               {QByteArrayView("\xFE\xFF", 2), "UTF-16BE"}};
  for (const Mark& m : marks)
    if (bytes.startsWith(m.bytes)) {
      if (encoding) *encoding = QString::fromLatin1(m.name);
      return m.bytes.size();
    }
  return 0;
}

QString EncodingOfStart(QByteArrayView bytes) {
  const auto* start = reinterpret_cast<const unsigned char*>(bytes.data());
  // At most four bytes go to libxml2. Any result not listed, UTF-8 included, gives an empty
  // string.
  switch (xmlDetectCharEncoding(start, static_cast<int>(std::min<qsizetype>(bytes.size(), 4)))) {
    case XML_CHAR_ENCODING_UTF16LE: return QStringLiteral("UTF-16LE");
    case XML_CHAR_ENCODING_UTF16BE: return QStringLiteral("UTF-16BE");
    case XML_CHAR_ENCODING_UCS4LE: return QStringLiteral("UTF-32LE");
    case XML_CHAR_ENCODING_UCS4BE: return QStringLiteral("UTF-32BE");
    case XML_CHAR_ENCODING_UCS4_2143: return QStringLiteral("UCS-4 (2143)");
    case XML_CHAR_ENCODING_UCS4_3412: return QStringLiteral("UCS-4 (3412)");
    case XML_CHAR_ENCODING_EBCDIC: return QStringLiteral("EBCDIC");
    default: return QString();
  }
}

}  // namespace xmltools
