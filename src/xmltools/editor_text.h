#pragma once
// The text side of the XML text editor: how a file's bytes become the text
// shown (the encoding comes from the byte-order mark, the first bytes of a
// UTF-16 or UTF-32 file or the XML declaration, never from a word somewhere
// in the text), how the text goes back to bytes, and the counts the editor
// shows.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

namespace xmltools {

class TextCodec;

struct DecodedText {
  QString text;  // line ends as "\n" when every one is CR LF (crlf), else as they are
  // The file's own encoding: by its byte-order mark, else by its first bytes
  // (UTF-16 and UTF-32 in their byte order), else as its XML declaration
  // names it, else UTF-8 (windows-1251 for a text that is no XML and no
  // UTF-8, such as a protocol).
  QString encoding = QStringLiteral("UTF-8");
  bool byteOrderMark = false;
  bool crlf = false;  // every line of the file ends with CR LF
  // No library here reads the file's encoding: the text is shown as UTF-8.
  bool unsupported = false;
  // The encoding a declaration names where the first bytes show another;
  // the text is read as the bytes show.
  QString declaredOtherwise;
  // Lines whose bytes are not valid in the file's encoding (named here) are
  // shown as windows-1251, which holds every byte; invalidLine is the first.
  QString invalidIn;
  int invalidLine = 0;
};

// The encoding an XML declaration at the start names, lower-case; "" when
// there is no declaration or it names none.
QString DeclaredEncoding(const QByteArray& start);

// The starts of the lines of bytes whose line feed is lineFeed (one byte,
// or a unit of UTF-16 or UTF-32 at its own place); the first is 0.
std::vector<qsizetype> ByteLineStarts(QByteArrayView bytes, QByteArrayView lineFeed);

// The text of a file's bytes, read in the file's own encoding line by line
// where some lines are not valid in it; never with U+FFFD for a bad byte.
DecodedText DecodeDocumentBytes(const QByteArray& bytes);

// The bytes of a whole text in the encoding its own XML declaration names
// (so that the file says what it is), else in the given one; line ends as
// the file had them, a byte-order mark where the file had one or the
// encoding needs one. Nothing when the encoding cannot be written or a
// character has no bytes in it: *error then says why, in Russian.
std::optional<QByteArray> EncodeDocumentText(const QString& text, const QString& encoding, bool byteOrderMark,
                                             bool crlf, QString* error, QString* used = nullptr);
// The same in the given encoding, whatever the text declares.
std::optional<QByteArray> EncodeWholeText(const QString& text, const TextCodec& codec, bool byteOrderMark, bool crlf,
                                          QString* error);

// The number of non-overlapping occurrences of part in text at or after the
// 1-based position start; 0 for an empty part.
int StrUtils_GetCountSubStrings(const QString& text, const QString& part, int start);

// When every line of the text ends with CR LF, each pair becomes LF, in one
// pass over it, and the answer is true (the box shows lines, the file keeps
// its line ends). A text that mixes line ends keeps them as they are.
bool TakeCrLf(QString& text);

// The text without the line ends at its end, as the modified mark compares
// it: line ends are removed while more than two characters remain.
QString TrimTrailingLineEnds(QString text);
// The length TrimTrailingLineEnds leaves of a text of size characters that
// ends in trailing line ends.
qsizetype TrimmedLength(qsizetype size, qsizetype trailing);

// The text an edit box holds, as the file holds it. The box makes every
// line break of a text ("\n", a lone "\r", "\r\n", U+2029, U+FDD0, U+FDD1)
// a break between its blocks and gives each back as U+2029. This keeps what
// each break that is no "\n" stood for through the box's changes, so that
// only what was edited changes; a break the user adds is a "\n".
class BoxText {
 public:
  // The text the box was just given.
  void reset(const QString& text);
  // The box's characters from position, removed of them, became added (as
  // the box has them: its breaks as U+2029). A change reported wider than
  // it was (the box does that) keeps the breaks it did not touch.
  void change(qsizetype position, qsizetype removed, QStringView added);
  // The box's text, its breaks as U+2029: the box's positions are its own.
  const QString& boxed() const { return boxed_; }
  // The text with every break as it was given.
  QString text() const;
  qsizetype textSize() const { return boxed_.size() + pairs_; }
  // The box position of a position in text().
  qsizetype boxPosition(qsizetype textPosition) const;

 private:
  struct Break {
    qsizetype at;  // in the box
    QChar given;   // "\r" for a CR LF pair too
    bool pair;
  };
  QString boxed_;
  std::vector<Break> breaks_;  // the breaks that are no "\n", in order
  qsizetype pairs_ = 0;        // of them, CR LF pairs
};

// Find in the editor: the first occurrence of search (compared without
// regard to case) after the one standing at the selection start, wrapping
// to the beginning once; -1 when the text holds none.
qsizetype FindFromSelection(const QString& text, const QString& search, qsizetype selectionStart);

// The starts of the lines of a text (a line ends after "\n"), so that the
// line of a position is found without walking the text again.
class LineStarts {
 public:
  LineStarts() = default;
  explicit LineStarts(const QString& text);
  int count() const { return static_cast<int>(starts_.size()); }
  // The first position of a 0-based line.
  qsizetype start(int line) const { return starts_[static_cast<size_t>(line)]; }
  // The 0-based line of a position.
  int lineOf(qsizetype position) const;

 private:
  std::vector<quint32> starts_{0};
};

}  // namespace xmltools
