#include "xmltools/editor_text.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

#include "platform/ansi_text.h"

namespace xmltools {
namespace {

bool isAnsiName(const QString& name) {
  return name == QStringLiteral("windows-1251") || name == QStringLiteral("cp1251") ||
         name == QStringLiteral("x-cp1251");
}

bool isUtf8Name(const QString& name) { return name == QStringLiteral("utf-8") || name == QStringLiteral("utf8"); }

}  // namespace

QString DeclaredEncoding(const QByteArray& start) {
  // The declaration is ASCII in every encoding this editor reads.
  static const QRegularExpression re(
      QStringLiteral("^\\s*<\\?xml\\s[^>]*?encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
  const QRegularExpressionMatch m = re.match(QString::fromLatin1(start.left(200)));
  return m.hasMatch() ? m.captured(1).toLower() : QString();
}

DecodedText DecodeDocumentBytes(const QByteArray& bytes) {
  DecodedText d;
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    d.byteOrderMark = true;
    d.encoding = TextEncoding::Utf16;
    QStringDecoder dec(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    d.text = dec.decode(bytes.mid(2));
  } else {
    d.byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArray body = d.byteOrderMark ? bytes.mid(3) : bytes;
    const QString declared = DeclaredEncoding(body);
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString asUtf8 = utf8.decode(body);
    const bool utf8Valid = !utf8.hasError();
    if (d.byteOrderMark || isUtf8Name(declared)) {
      d.encoding = TextEncoding::Utf8;
      if (!utf8Valid) d.invalidIn = QStringLiteral("UTF-8");
    } else if (isAnsiName(declared)) {
      d.encoding = TextEncoding::Ansi;
    } else {
      // Without a declared encoding XML is UTF-8. Bytes that are not are read
      // as windows-1251; a declaration without encoding still means UTF-8 for
      // the save, and a file without one is saved as its bytes were. Only a
      // text that is no XML at all (a protocol) is plain windows-1251.
      const QByteArray start = body.trimmed();
      const bool declaration = start.startsWith("<?xml");
      d.encoding = utf8Valid || declaration ? TextEncoding::Utf8 : TextEncoding::Ansi;
      if (!utf8Valid && start.startsWith('<')) d.invalidIn = QStringLiteral("UTF-8");
    }
    const bool ansi = d.encoding == TextEncoding::Ansi || !d.invalidIn.isEmpty();
    if (!d.invalidIn.isEmpty()) {
      // The line of the first byte that is no UTF-8.
      QStringDecoder probe(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
      qsizetype good = 0;
      for (qsizetype at = 0; at < body.size();) {
        const qsizetype next = body.indexOf('\n', at);
        const qsizetype end = next < 0 ? body.size() : next + 1;
        const QString line = probe.decode(QByteArrayView(body).sliced(at, end - at));
        if (probe.hasError()) break;
        ++good;
        at = end;
      }
      d.invalidLine = static_cast<int>(good) + 1;
    }
    d.text = ansi ? platform::decodeAnsi(body) : asUtf8;
  }
  d.crlf = TakeCrLf(d.text);
  return d;
}

bool TakeCrLf(QString& text) {
  const qsizetype first = text.indexOf(QLatin1StringView("\r\n"));
  if (first < 0) return false;
  // A lone LF: the text mixes its line ends, and keeps them.
  if (QStringView(text).first(first).contains(u'\n')) return false;
  for (qsizetype at = text.indexOf(u'\n', first + 2); at >= 0; at = text.indexOf(u'\n', at + 1))
    if (text.at(at - 1) != u'\r') return false;
  // A search and replace of the pair would scan a big text anew for each one.
  QString out(text.size(), Qt::Uninitialized);
  const QChar* from = text.constData();
  QChar* to = out.data();
  const qsizetype n = text.size();
  std::copy(from, from + first, to);
  qsizetype w = first;
  for (qsizetype i = first; i < n; ++i)
    if (from[i] != u'\r' || i + 1 >= n || from[i + 1] != u'\n') to[w++] = from[i];
  out.truncate(w);
  text = std::move(out);
  return true;
}

std::optional<QByteArray> EncodeDocumentText(const QString& text, TextEncoding encoding, bool byteOrderMark,
                                             bool crlf, QString* unmappable, TextEncoding* used) {
  // Only the start can hold the declaration: a big text is not converted whole.
  const QString declared = DeclaredEncoding(text.left(200).toUtf8());
  if (isAnsiName(declared)) encoding = TextEncoding::Ansi;
  else if (isUtf8Name(declared)) encoding = TextEncoding::Utf8;
  else if (declared == QStringLiteral("utf-16")) encoding = TextEncoding::Utf16;
  if (used) *used = encoding;
  // In UTF-8 and windows-1251 the byte 0x0A is a line feed only: the line
  // ends go into the bytes, and a big text is not copied to get them.
  const auto withLineEnds = [crlf](QByteArray bytes) {
    if (crlf) bytes.replace("\n", "\r\n");
    return bytes;
  };
  switch (encoding) {
    case TextEncoding::Ansi: {
      QString bad;
      QByteArray bytes = platform::encodeAnsi(text, &bad);
      if (!bad.isEmpty()) {
        if (unmappable) *unmappable = bad;
        return std::nullopt;
      }
      return withLineEnds(std::move(bytes));
    }
    case TextEncoding::Utf16: {
      QString out = text;
      if (crlf) out.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
      QStringEncoder enc(QStringConverter::Utf16LE);
      return QByteArray("\xFF\xFE", 2) + QByteArray(enc.encode(out));
    }
    case TextEncoding::Utf8:
    default:
      return withLineEnds((byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8());
  }
}

int StrUtils_GetCountSubStrings(const QString& text, const QString& part, int start) {
  if (part.isEmpty()) return 0;
  int count = 0;
  for (qsizetype at = text.indexOf(part, std::max(start, 1) - 1); at >= 0; at = text.indexOf(part, at + part.size()))
    ++count;
  return count;
}

QString TrimTrailingLineEnds(QString text) {
  while (text.endsWith(QLatin1Char('\n'))) {
    text.chop(1);
    if (text.size() <= 2) break;
  }
  return text;
}

qsizetype TrimmedLength(qsizetype size, qsizetype trailing) {
  if (trailing <= 0) return size;
  return size - std::min(trailing, std::max<qsizetype>(1, size - 2));
}

namespace {

// What the box's insertion of a text makes a break between blocks.
bool isBoxBreak(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

}  // namespace

void BoxText::reset(const QString& text) {
  breaks_.clear();
  pairs_ = 0;
  const qsizetype n = text.size();
  boxed_ = QString(n, Qt::Uninitialized);
  const QChar* from = text.constData();
  QChar* to = boxed_.data();
  qsizetype w = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = from[i];
    if (!isBoxBreak(c)) {
      to[w++] = c;
      continue;
    }
    const bool pair = c == u'\r' && i + 1 < n && from[i + 1] == u'\n';
    if (c != u'\n') breaks_.push_back({w, c, pair});
    if (pair) {
      ++pairs_;
      ++i;
    }
    to[w++] = QChar::ParagraphSeparator;
  }
  boxed_.truncate(w);
}

void BoxText::change(qsizetype position, qsizetype removed, QStringView added) {
  const QStringView old = QStringView(boxed_).sliced(position, removed);
  // Only the characters between the same beginning and the same end changed.
  qsizetype same = 0;
  while (same < old.size() && same < added.size() && old[same] == added[same]) ++same;
  qsizetype sameEnd = 0;
  while (sameEnd < old.size() - same && sameEnd < added.size() - same &&
         old[old.size() - 1 - sameEnd] == added[added.size() - 1 - sameEnd])
    ++sameEnd;
  const qsizetype from = position + same;
  const qsizetype to = position + removed - sameEnd;
  const QStringView put = added.sliced(same, added.size() - same - sameEnd);
  const auto before = [](const Break& b, qsizetype at) { return b.at < at; };
  const auto first = std::lower_bound(breaks_.begin(), breaks_.end(), from, before);
  const auto last = std::lower_bound(first, breaks_.end(), to, before);
  pairs_ -= std::count_if(first, last, [](const Break& b) { return b.pair; });
  for (auto b = last; b != breaks_.end(); ++b) b->at += put.size() - (to - from);
  breaks_.erase(first, last);
  boxed_.replace(from, to - from, put.data(), put.size());
}

QString BoxText::text() const {
  QString lines = boxed_;
  lines.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  if (breaks_.empty()) return lines;
  QString out;
  out.reserve(textSize());
  qsizetype from = 0;
  for (const Break& b : breaks_) {
    out.append(QStringView(lines).sliced(from, b.at - from));
    out.append(b.pair ? QStringView(u"\r\n") : QStringView(&b.given, 1));
    from = b.at + 1;
  }
  out.append(QStringView(lines).sliced(from));
  return out;
}

qsizetype BoxText::boxPosition(qsizetype textPosition) const {
  // Each CR LF pair before the position is one character in the box.
  qsizetype pairs = 0;
  for (const Break& b : breaks_)
    if (b.pair && b.at + pairs + 2 <= textPosition) ++pairs;
    else if (b.at + pairs >= textPosition) break;
  return textPosition - pairs;
}

qsizetype FindFromSelection(const QString& text, const QString& search, qsizetype selectionStart) {
  if (search.isEmpty()) return -1;
  qsizetype start = std::clamp<qsizetype>(selectionStart, 0, text.size());
  // The occurrence already selected is passed over; compared in place, so
  // that a big text is not copied for every search.
  if (QStringView(text).sliced(start).startsWith(search, Qt::CaseInsensitive)) start += search.size();
  const qsizetype at = text.indexOf(search, start, Qt::CaseInsensitive);
  return at >= 0 ? at : text.indexOf(search, 0, Qt::CaseInsensitive);
}

LineStarts::LineStarts(const QString& text) {
  starts_.reserve(static_cast<size_t>(text.size() / 40 + 1));
  for (qsizetype at = text.indexOf(QLatin1Char('\n')); at >= 0; at = text.indexOf(QLatin1Char('\n'), at + 1))
    starts_.push_back(static_cast<quint32>(at + 1));
}

int LineStarts::lineOf(qsizetype position) const {
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), static_cast<quint32>(std::max<qsizetype>(position, 0)));
  return static_cast<int>(it - starts_.begin()) - 1;
}

}  // namespace xmltools
