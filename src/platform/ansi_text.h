#pragma once
// The program's own text files (documents, layout and list files, protocols)
// are windows-1251 with CR LF line ends, as the files exchanged with other
// installations are. Every read and write of such a file goes through here.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace platform {

// Decodes windows-1251 bytes. Every byte maps to a character, so nothing is lost.
QString decodeAnsi(const QByteArray& bytes);

// Encodes to windows-1251. A character the code page cannot hold becomes "?"
// and is reported in *unmappable (each distinct character once, in order of
// first appearance) so that the caller can tell the user instead of losing it silently.
QByteArray encodeAnsi(const QString& text, QString* unmappable = nullptr);

// Appends the text encoded to windows-1251 to out, as encodeAnsi does.
void appendAnsi(QByteArray& out, QStringView text, QString* unmappable = nullptr);
// Encodes the text into out, which has room for text.size() bytes, as encodeAnsi does.
void encodeAnsiInto(char* out, QStringView text, QString* unmappable = nullptr);
// Decodes windows-1251 bytes and appends them to out, as decodeAnsi does.
void appendDecodedAnsi(QString& out, QByteArrayView bytes);

// True when every character of the text has a windows-1251 byte.
bool isAnsiRepresentable(const QString& text);

struct AnsiReadResult {
  bool ok = false;      // the file existed and was read
  QStringList lines;    // without their line ends (CR LF, LF or a lone CR)
  QString error;        // why it could not be read
};

// Reads a whole windows-1251 text file as lines.
AnsiReadResult readAnsiLines(const QString& path);
// The same lines as one text, joined by CR LF (the last one without a line
// end), made straight from the bytes: a long protocol is not split into a
// list of lines first. Nothing when the file cannot be read.
std::optional<QString> readAnsiJoined(const QString& path);

struct AnsiWriteResult {
  bool ok = false;       // every byte reached the disk
  QString unmappable;    // characters that windows-1251 cannot hold, written as "?"
  QString error;         // why the file could not be written, in Russian
  bool hadFile = false;  // a file stood at the path before (a failed write leaves it as it was)
};

// Writes the lines, each followed by CR LF, replacing the file whole or not
// at all (writeFileWhole): a failed write leaves the old file as it was.
AnsiWriteResult writeAnsiLines(const QString& path, const QStringList& lines);

// Writes text whose lines end in CR LF already, in the same way; or bytes
// encoded already.
AnsiWriteResult writeAnsiText(const QString& path, const QString& text);
AnsiWriteResult writeAnsiBytes(const QString& path, const QByteArray& bytes);

// Appends the lines, each followed by CR LF. With createIfMissing false a
// missing file is not created and the call fails. Lines that cannot be
// appended whole are taken back, and the reason is returned.
AnsiWriteResult appendAnsiLines(const QString& path, const QStringList& lines, bool createIfMissing);

}  // namespace platform
