#include "xmltools/saved_bytes.h"

#include <QHash>
#include <QStringView>
#include <algorithm>
#include <vector>

#include "platform/xml.h"
#include "xmltools/editor_text.h"
#include "xmltools/text_codec.h"

namespace xmltools {
namespace {

QStringView lineOf(const QString& text, const LineStarts& starts, int line) {
  const qsizetype from = starts.start(line);
  const qsizetype to = line + 1 < starts.count() ? starts.start(line + 1) : text.size();
  return QStringView(text).sliced(from, to - from);
}

// The edited text with each line the edit did not change in the bytes the
// file had for it; nothing when the file's lines cannot be told apart.
std::optional<QByteArray> keepLines(const QString& text, const OpenedText& opened, const TextCodec& codec,
                                    const QByteArray& mark, QString* error, bool* failed) {
  const QByteArrayView body =
      QByteArrayView(opened.bytes).sliced(opened.byteOrderMark ? ByteOrderMark(opened.bytes, nullptr) : 0);
  const std::vector<qsizetype> bytes = ByteLineStarts(body, codec.lineFeed());
  const LineStarts old(opened.text);
  const LineStarts now(text);
  if (static_cast<qsizetype>(bytes.size()) != old.count()) return std::nullopt;
  const auto oldBytes = [&](int line) {
    const size_t i = static_cast<size_t>(line);
    return body.sliced(bytes[i], (i + 1 < bytes.size() ? bytes[i + 1] : body.size()) - bytes[i]);
  };
  // The lines before the first changed character stand as they were.
  const auto differ = std::mismatch(opened.text.cbegin(), opened.text.cend(), text.cbegin(), text.cend());
  const int same = old.lineOf(differ.first - opened.text.cbegin());
  // A line further on that the edit left as it was is found by its text.
  QHash<QStringView, std::vector<int>> oldLines;
  for (int line = same; line < old.count(); ++line) oldLines[lineOf(opened.text, old, line)].push_back(line);
  QByteArray out = mark;
  out.append(body.first(bytes[static_cast<size_t>(same)]));
  QString edited;
  const auto flush = [&]() {
    if (edited.isEmpty()) return true;
    const std::optional<QByteArray> b = EncodeWholeText(edited, codec, false, opened.crlf, error);
    if (!b) return false;
    out.append(*b);
    edited.clear();
    return true;
  };
  int last = same - 1;
  for (int line = same; line < now.count(); ++line) {
    const QStringView l = lineOf(text, now, line);
    const auto it = oldLines.constFind(l);
    if (it == oldLines.constEnd()) {
      edited.append(l);
      continue;
    }
    // Of equal lines, the next one in order.
    const auto next = std::upper_bound(it->begin(), it->end(), last);
    last = next != it->end() ? *next : it->front();
    if (!flush()) {
      *failed = true;
      return std::nullopt;
    }
    out.append(oldBytes(last));
  }
  if (!flush()) {
    *failed = true;
    return std::nullopt;
  }
  return out;
}

// The bytes read back give the text, its line ends as the file holds them.
bool readsAs(const DecodedText& back, const QString& text, bool crlf) {
  if (back.crlf == crlf) return back.text == text;
  const auto inFile = [](const QString& t, bool pairs) {
    return pairs ? QString(t).replace(u'\n', QStringLiteral("\r\n")) : t;
  };
  return inFile(back.text, back.crlf) == inFile(text, crlf);
}

// A file libxml2 read as XML would read no more, and not for the edit's
// sake: the text is still XML, or the editor's text of the file never was
// (its reading of the file is then in doubt).
bool noLongerXml(const QByteArray& bytes, const QString& text, const OpenedText& opened) {
  using platform::xml::Document;
  if (!opened.read || !Document::parse(bytes).isNull() || Document::parse(opened.bytes).isNull()) return false;
  return !Document::parseText(text).isNull() || Document::parseText(opened.text).isNull();
}

}  // namespace

OpenedText OpenedFrom(DecodedText decoded, QByteArray bytes, bool read) {
  OpenedText opened;
  opened.read = read;
  opened.bytes = std::move(bytes);
  opened.text = std::move(decoded.text);
  opened.encoding = decoded.encoding;
  opened.byteOrderMark = decoded.byteOrderMark;
  opened.crlf = decoded.crlf;
  opened.unsupported = decoded.unsupported;
  opened.declaredOtherwise = decoded.declaredOtherwise;
  return opened;
}

std::optional<SavedBytes> BytesToSave(const QString& text, const OpenedText& opened, QString* error) {
  SavedBytes saved;
  if (opened.read && text == opened.text) {
    saved.bytes = opened.bytes;
    saved.encoding = opened.encoding;
    saved.unchanged = true;
    return saved;
  }
  const QString before = DeclaredEncoding(opened.text.left(200).toUtf8());
  const QString now = DeclaredEncoding(text.left(200).toUtf8());
  // The encoding the file was read in holds while its declaration says what it said.
  const bool same = opened.read && (now.isEmpty() || now == before);
  const TextCodec codec(same || now.isEmpty() ? opened.encoding : now);
  saved.encoding = codec.name();
  // The text of a file no library reads is shown as UTF-8: it is no text of the file.
  if (same && opened.unsupported) {
    if (error) *error = QStringLiteral("запись в кодировке ") + codec.name() + QStringLiteral(" не поддерживается");
    return std::nullopt;
  }
  std::optional<QByteArray> bytes;
  std::optional<DecodedText> back;
  if (same && codec.isValid()) {
    const QByteArray mark = opened.byteOrderMark ? codec.byteOrderMark() : QByteArray();
    bool failed = false;
    bytes = keepLines(text, opened, codec, mark, error, &failed);
    if (failed) return std::nullopt;
    // An encoding whose lines are no units of their own (one that keeps a
    // state across them): the text is written whole.
    if (bytes) back = DecodeDocumentBytes(*bytes);
    if (back && !readsAs(*back, text, opened.crlf)) {
      bytes.reset();
      back.reset();
    }
  }
  if (!bytes) bytes = EncodeWholeText(text, codec, opened.byteOrderMark, opened.crlf, error);
  if (!bytes) return std::nullopt;
  if (!back) back = DecodeDocumentBytes(*bytes);
  // Bytes that would not read back as they were meant are not written.
  const char* unreadable = !readsAs(*back, text, opened.crlf)      ? " файл читался бы не так, как показан текст"
                           : noLongerXml(*bytes, text, opened) ? " файл перестал бы читаться как XML-документ"
                                                                 : nullptr;
  if (unreadable) {
    if (error) *error = QStringLiteral("в кодировке ") + codec.name() + QString::fromUtf8(unreadable);
    return std::nullopt;
  }
  saved.invalidIn = back->invalidIn;
  saved.invalidLine = back->invalidLine;
  saved.declaredOtherwise = back->declaredOtherwise;
  saved.bytes = std::move(*bytes);
  return saved;
}

}  // namespace xmltools
