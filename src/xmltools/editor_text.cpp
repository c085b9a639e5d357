#include "xmltools/editor_text.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

#include "platform/ansi_text.h"
#include "xmltools/text_codec.h"

namespace xmltools {

QString DeclaredEncoding(const QByteArray& start) {
  // The declaration is ASCII in every encoding this editor reads.
  static const QRegularExpression re(
      QStringLiteral("^\\s*<\\?xml\\s[^>]*?encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
  const QRegularExpressionMatch m = re.match(QString::fromLatin1(start.left(200)));
  return m.hasMatch() ? m.captured(1).toLower() : QString();
}

namespace {

// A declaration agrees with an encoding that it names; with a wide one
// (UTF-16, UTF-32) also when it names its family without the byte order
// ("UTF-16" for UTF-16LE) or another name of it, in which the start of the
// text has the same bytes.
bool declarationAgrees(const QString& declared, const TextCodec& wide, QStringView start) {
  if (declared.isEmpty()) return true;
  const TextCodec named(declared);
  if (named.name() == wide.name()) return true;
  if (wide.lineFeed().size() == 1) return false;
  return named.name() == wide.name().chopped(2) ||
         (named.isValid() && named.encode(start, nullptr) == wide.encode(start, nullptr));
}

}  // namespace

std::vector<qsizetype> ByteLineStarts(QByteArrayView bytes, QByteArrayView lineFeed) {
  std::vector<qsizetype> starts{0};
  const qsizetype unit = lineFeed.size();
  for (qsizetype at = bytes.indexOf(lineFeed); at >= 0; at = bytes.indexOf(lineFeed, at + 1))
    if (at % unit == 0) starts.push_back(at + unit);
  return starts;
}

DecodedText DecodeDocumentBytes(const QByteArray& bytes) {
  DecodedText d;
  QString marked;
  const qsizetype mark = ByteOrderMark(bytes, &marked);
  const QByteArrayView body = QByteArrayView(bytes).sliced(mark);
  // Without a mark, the first bytes tell a UTF-16 or UTF-32 file and its
  // byte order, as libxml2 reads them; its declaration only names it.
  const QString started = mark > 0 ? QString() : EncodingOfStart(body);
  QString declared;
  if (mark > 0) {
    d.byteOrderMark = true;
    d.encoding = marked;
  } else if (!started.isEmpty()) {
    d.encoding = started;
    // EBCDIC and UCS-4 in an unusual byte order: no converter here reads them.
    d.unsupported = TextCodec(started).lineFeed().size() == 1;
  } else {
    declared = DeclaredEncoding(bytes.left(200));
    // A declaration read byte by byte names no UTF-16 or UTF-32, whatever it says.
    if (!declared.isEmpty() && TextCodec(declared).lineFeed().size() == 1) d.encoding = TextCodec(declared).name();
  }
  TextCodec codec(d.encoding);
  if (d.unsupported || !codec.isValid()) {
    d.unsupported = true;
    codec = TextCodec(QStringLiteral("UTF-8"));
  }
  if (std::optional<QString> whole = codec.decode(body)) {
    d.text = std::move(*whole);
  } else if (mark == 0 && started.isEmpty() && declared.isEmpty() && !body.trimmed().startsWith('<')) {
    // No XML and no UTF-8: a protocol of the program, in windows-1251.
    d.encoding = QStringLiteral("windows-1251");
    platform::appendDecodedAnsi(d.text, body);
  } else {
    // Line by line: a line whose bytes are not valid is shown as
    // windows-1251, the others read as they are.
    const std::vector<qsizetype> starts = ByteLineStarts(body, codec.lineFeed());
    for (size_t i = 0; i < starts.size(); ++i) {
      const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : body.size();
      const QByteArrayView line = body.sliced(starts[i], end - starts[i]);
      if (std::optional<QString> s = codec.decode(line)) {
        d.text += *s;
        continue;
      }
      platform::appendDecodedAnsi(d.text, line);
      if (d.invalidLine == 0) d.invalidLine = static_cast<int>(i) + 1;
    }
    if (d.invalidLine > 0) d.invalidIn = codec.name();
  }
  if (!started.isEmpty() && !d.unsupported) {
    const QString named = DeclaredEncoding(d.text.left(200).toUtf8());
    if (!declarationAgrees(named, codec, QStringView(d.text).left(200))) d.declaredOtherwise = TextCodec(named).name();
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

std::optional<QByteArray> EncodeWholeText(const QString& text, const TextCodec& codec, bool byteOrderMark, bool crlf,
                                          QString* error) {
  if (!codec.isValid()) {
    if (error) *error = QStringLiteral("запись в кодировке ") + codec.name() + QStringLiteral(" не поддерживается");
    return std::nullopt;
  }
  QString bad;
  const bool wide = codec.lineFeed().size() > 1;
  // In a byte-wide encoding the byte 0x0A is a line feed only: the line
  // ends go into the bytes, and a big text is not copied to get them.
  std::optional<QByteArray> bytes =
      crlf && wide ? codec.encode(QString(text).replace(u'\n', QStringLiteral("\r\n")), &bad) : codec.encode(text, &bad);
  if (!bytes) {
    if (error)
      *error = QStringLiteral("эти символы нельзя записать в кодировке ") + codec.name() + QStringLiteral(": ") + bad;
    return std::nullopt;
  }
  if (crlf && !wide) bytes->replace("\n", "\r\n");
  if (byteOrderMark || codec.needsByteOrderMark()) bytes->prepend(codec.byteOrderMark());
  return bytes;
}

std::optional<QByteArray> EncodeDocumentText(const QString& text, const QString& encoding, bool byteOrderMark,
                                             bool crlf, QString* error, QString* used) {
  // Only the start can hold the declaration: a big text is not converted whole.
  const QString declared = DeclaredEncoding(text.left(200).toUtf8());
  const TextCodec given(encoding);
  // "UTF-16" declared keeps the byte order the file was read in.
  const TextCodec codec(declarationAgrees(declared, given, QStringView(text).left(200)) ? given : TextCodec(declared));
  if (used) *used = codec.name();
  return EncodeWholeText(text, codec, byteOrderMark, crlf, error);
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
