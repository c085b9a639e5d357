/*
 * Converts text to and from windows-1251 at one UTF-16 unit per byte, so a text and its bytes
 * always have the same length, and builds the file reads and writes on that. decodeInto and
 * encodeInto do the conversion into memory their callers have already sized; decodeAnsi,
 * encodeAnsi and the append and into variants only size that memory. Reads take the file whole and
 * split or join its lines at CR, LF or CR LF. Whole writes go through writeFileWhole, while
 * appendAnsiLines writes with POSIX calls and cuts back an append that failed part-way.
 */
#include "platform/ansi_text.h"

#include <QFile>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/whole_file.h"

namespace platform {
namespace {

// Characters of the bytes 0x80..0xFF. 0x98 has no character in the code
// page; it is kept as U+0098 so that reading and writing a file round-trips.
constexpr char16_t kHigh[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Returns the byte for one UTF-16 unit, or -1 when windows-1251 has none. Bytes 0xC0..0xFF stand
// for the contiguous run U+0410..U+044F, so a subtraction handles them (U+0412 gives 0xC2), and
// only the first 64 table entries, bytes 0x80..0xBF, are searched. A surrogate half never matches,
// so a character outside the basic plane encodes as two "?".
int encodeChar(char16_t c) {
  if (c < 0x80) return c;
  if (c >= 0x0410 && c <= 0x044F) return 0xC0 + (c - 0x0410);
  for (int i = 0; i < 64; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  return -1;
}

// Each line gets CR LF, the last one too, so appending "a" and "b" adds "a\r\nb\r\n" and the next
// append starts on a fresh line.
QByteArray joinLines(const QStringList& lines, QString* unmappable) {
  QString text;
  for (const QString& l : lines) {
    text += l;
    text += QStringLiteral("\r\n");
  }
  return encodeAnsi(text, unmappable);
}

}  // namespace

namespace {

// Writes bytes.size() characters to d. Bytes below 0x80 map to the same code point, and the rest
// index kHigh by their distance from 0x80.
void decodeInto(char16_t* d, QByteArrayView bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  for (qsizetype i = 0, n = bytes.size(); i < n; ++i) d[i] = b[i] < 0x80 ? char16_t(b[i]) : kHigh[b[i] - 0x80];
}

}  // namespace

QString decodeAnsi(const QByteArray& bytes) {
  // Written in place: documents run to tens of megabytes.
  QString out(bytes.size(), Qt::Uninitialized);
  decodeInto(reinterpret_cast<char16_t*>(out.data()), bytes);
  return out;
}

// Grows out by one character per byte, then decodes into the new tail, which starts at the old
// size.
void appendDecodedAnsi(QString& out, QByteArrayView bytes) {
  const qsizetype at = out.size();
  out.resize(at + bytes.size());
  decodeInto(reinterpret_cast<char16_t*>(out.data()) + at, bytes);
}

namespace {

// Encodes text into d, which has room for text.size() bytes.
void encodeInto(char* d, QStringView text, QString* unmappable) {
  // Position i of the text becomes byte i. An unmappable unit becomes '?' and is added to
  // unmappable only the first time it is seen, so a character that appears twice is reported once.
  for (qsizetype i = 0, n = text.size(); i < n; ++i) {
    const int b = encodeChar(text[i].unicode());
    if (b < 0) {
      d[i] = '?';
      if (unmappable && !unmappable->contains(text[i])) unmappable->append(text[i]);
    } else {
      d[i] = static_cast<char>(b);
    }
  }
}

}  // namespace

QByteArray encodeAnsi(const QString& text, QString* unmappable) {
  QByteArray out(text.size(), Qt::Uninitialized);
  encodeInto(out.data(), text, unmappable);
  return out;
}

void encodeAnsiInto(char* out, QStringView text, QString* unmappable) { encodeInto(out, text, unmappable); }

void appendAnsi(QByteArray& out, QStringView text, QString* unmappable) {
  const qsizetype at = out.size();
  out.resize(at + text.size());
  encodeInto(out.data() + at, text, unmappable);
}

// An empty text counts as representable.
bool isAnsiRepresentable(const QString& text) {
  for (QChar qc : text)
    if (encodeChar(qc.unicode()) < 0) return false;
  return true;
}

// The file is read whole before decoding, and ok is set only after both the open and the read
// succeed. "a\r\n\r\nb" gives "a", "", "b"; "a\n" gives only "a", because a trailing line end adds
// no empty line; an empty file gives ok with no lines.
AnsiReadResult readAnsiLines(const QString& path) {
  AnsiReadResult r;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    r.error = f.errorString();
    return r;
  }
  const QByteArray bytes = f.readAll();
  // A read that failed half-way did not take the file whole.
  if (f.error() != QFileDevice::NoError) {
    r.error = f.errorString();
    return r;
  }
  const QString text = decodeAnsi(bytes);
  r.ok = true;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c == u'\r' || c == u'\n') {
      r.lines.append(text.mid(start, i - start));
      // A CR directly followed by LF is one line end, so the LF is skipped; a lone CR or a lone LF
      // also ends a line.
      if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
      start = i + 1;
    }
  }
  // Text after the last line end is a line of its own.
  if (start < n) r.lines.append(text.mid(start));
  return r;
}

// Splits on the raw bytes, which works because CR and LF are single ASCII bytes and every byte
// decodes on its own. Every line end, a lone CR or LF included, comes out as CR LF: "a\nb\r" gives
// "a\r\nb".
std::optional<QString> readAnsiJoined(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return std::nullopt;
  const char* const data = bytes.constData();
  const qsizetype n = bytes.size();
  QString text;
  text.reserve(n);
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    if (data[i] != '\r' && data[i] != '\n') continue;
    // The separator goes before every line except the first, so the text never ends in a line end.
    if (start > 0) text += QStringLiteral("\r\n");
    appendDecodedAnsi(text, QByteArrayView(data + start, i - start));
    if (data[i] == '\r' && i + 1 < n && data[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) {
    if (start > 0) text += QStringLiteral("\r\n");
    appendDecodedAnsi(text, QByteArrayView(data + start, n - start));
  }
  return text;
}

AnsiWriteResult writeAnsiLines(const QString& path, const QStringList& lines) {
  QString text;
  for (const QString& l : lines) {
    text += l;
    text += QStringLiteral("\r\n");
  }
  return writeAnsiText(path, text);
}

// The characters replaced during encoding are reported whether or not the write succeeded.
AnsiWriteResult writeAnsiText(const QString& path, const QString& text) {
  QString unmappable;
  const QByteArray bytes = encodeAnsi(text, &unmappable);
  AnsiWriteResult r = writeAnsiBytes(path, bytes);
  r.unmappable = unmappable;
  return r;
}

// Copies the outcome of writeFileWhole. unmappable stays empty because the bytes arrive already
// encoded.
AnsiWriteResult writeAnsiBytes(const QString& path, const QByteArray& bytes) {
  AnsiWriteResult r;
  const FileWriteResult written = writeFileWhole(path, bytes);
  r.ok = written.ok;
  r.error = written.error;
  r.hadFile = written.hadFile;
  return r;
}

AnsiWriteResult appendAnsiLines(const QString& path, const QStringList& lines, bool createIfMissing) {
  AnsiWriteResult r;
  const QByteArray bytes = joinLines(lines, &r.unmappable);
  // Opened, written and closed at every call, in a few system calls: a
  // protocol gets hundreds of thousands of findings one by one. O_APPEND
  // puts each write at the end; a missing file is refused by the opening.
  const int flags = O_WRONLY | O_APPEND | O_CLOEXEC | (createIfMissing ? O_CREAT : 0);
  // Mode 0666 applies only when O_CREAT creates the file, and the process umask reduces it.
  const int fd = ::open(QFile::encodeName(path).constData(), flags, 0666);
  if (fd < 0) {
    r.error = writeErrorText(errno, path, createIfMissing);
    return r;
  }
  // The size before writing is what a failed append is cut back to; if fstat fails, nothing is cut
  // back.
  struct stat before {};
  const bool sized = ::fstat(fd, &before) == 0;
  int failure = 0;
  for (qsizetype written = 0; written < bytes.size();) {
    // write may take fewer bytes than asked, so the loop resumes after the last byte taken. EINTR
    // retries, and a write that returns 0 counts as EIO so the loop cannot spin.
    const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure = n < 0 ? errno : EIO;
      break;
    }
    written += n;
  }
  // A line written in part goes again: the file keeps whole lines only.
  if (failure != 0 && sized) (void)::ftruncate(fd, before.st_size);
  // An error from close counts as a failure too, since a delayed write error may only surface
  // there; EINTR from close is not counted.
  if (::close(fd) != 0 && failure == 0 && errno != EINTR) failure = errno;
  if (failure != 0) r.error = writeErrorText(failure, path, false);
  // ok holds only when every byte was written and close succeeded.
  r.ok = failure == 0;
  return r;
}

}  // namespace platform
