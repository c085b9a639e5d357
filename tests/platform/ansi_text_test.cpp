/*
 * Checks the platform's single-byte code page conversion and its line-file helpers. decodeAnsi and
 * encodeAnsi must carry all 256 byte values to text and back. A character the page lacks becomes
 * '?' and is reported once. Writes end every line with CR LF, and appends add lines after the old
 * ones, creating the file only when asked. Reads split on any line ending, and a joined read
 * equals the line read joined by CR LF. Each file test uses its own name in the program folder and
 * removes its file at the end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/ansi_text.h"
#include "platform/program_folder.h"

namespace {

// Returns the raw bytes, or an empty array when the file cannot be opened, so a missing file reads
// the same as an empty one.
QByteArray readBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Test files go straight into the program folder, so each test needs a file name of its own to
// avoid meeting another test's file.
QString tempPath(const QString& name) { return platform::joinPath(platform::programFolder(), name); }

TEST(AnsiText, CodePageRoundTripsEveryByte) {
  QByteArray all;
  // Each byte value 0 to 255 appears once. Every byte must decode to a character that encodes back
  // to the same byte, with nothing reported as unmappable.
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  const QString text = platform::decodeAnsi(all);
  QString unmappable;
  EXPECT_EQ(platform::encodeAnsi(text, &unmappable), all);
  EXPECT_TRUE(unmappable.isEmpty());
}

TEST(AnsiText, KnownCharacters) {
  struct Case {
    QString text;
    QByteArray bytes;
  } cases[] = {
      {QStringLiteral("Реестр"), QByteArray("\xD0\xE5\xE5\xF1\xF2\xF0")},
      {QStringLiteral("Ёё№"), QByteArray("\xA8\xB8\xB9")},
      {QStringLiteral("«—»"), QByteArray("\xAB\x97\xBB")},
  };
  // Each pair is checked both ways: encoding the text gives the bytes, and decoding the bytes
  // gives the text.
  for (const auto& c : cases) {
    EXPECT_EQ(platform::encodeAnsi(c.text), c.bytes) << c.text.toStdString();
    EXPECT_EQ(platform::decodeAnsi(c.bytes), c.text);
  }
}

TEST(AnsiText, UnmappableCharactersAreReportedNotDropped) {
  QString unmappable;
  // Six characters give six bytes, since each character the page lacks is kept in place as one
  // '?'.
  const QByteArray b = platform::encodeAnsi(QStringLiteral("a€b✓c✓"), &unmappable);
  EXPECT_EQ(b, QByteArray("a\x88" "b?c?"));  // the euro sign exists in the code page, the check mark not
  // The report names each unmappable character once, although the check mark occurs twice in the
  // text.
  EXPECT_EQ(unmappable, QStringLiteral("✓"));
  EXPECT_FALSE(platform::isAnsiRepresentable(QStringLiteral("✓")));
  EXPECT_TRUE(platform::isAnsiRepresentable(QStringLiteral("Кадастр")));
}

TEST(AnsiText, WriteUsesCrLfAndAppendAddsLines) {
  const QString path = tempPath(QStringLiteral("ansi.txt"));
  // One text line and one empty line each get CR LF, so the six encoded bytes are followed by two
  // line breaks.
  auto w = platform::writeAnsiLines(path, {QStringLiteral("Раздел"), QString()});
  ASSERT_TRUE(w.ok);
  EXPECT_EQ(readBytes(path), QByteArray("\xD0\xE0\xE7\xE4\xE5\xEB\r\n\r\n"));
  // With the create flag false the file must already exist, and the new line follows the old
  // ending as a third CR LF.
  ASSERT_TRUE(platform::appendAnsiLines(path, {QStringLiteral("x")}, false).ok);
  EXPECT_EQ(readBytes(path), QByteArray("\xD0\xE0\xE7\xE4\xE5\xEB\r\n\r\nx\r\n"));
  QFile::remove(path);
}

// A protocol shown whole is its lines joined by CR LF, whatever ends they had.
TEST(AnsiText, AFileReadJoinedIsItsLinesJoined) {
  const QString path = tempPath(QStringLiteral("joined.txt"));
  // Covers an empty file, a last line with and without an ending, a bare CR, a bare LF, LF then
  // CR, and non-ASCII bytes. For each, the joined read must equal whatever the line read gives,
  // joined by CR LF.
  const QByteArray cases[] = {"",       "a",         "a\r\n",  "a\r\nb",     "\r\n\r\n",
                              "\r\na", "a\rb\nc\r\n\r\nd", "a\n\r", "\xD0\xE5\r\n\xE5\n"};
  for (const QByteArray& bytes : cases) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    EXPECT_EQ(platform::readAnsiJoined(path), platform::readAnsiLines(path).lines.join(QStringLiteral("\r\n")))
        << bytes.toStdString();
  }
  QFile::remove(path);
  // Once the file is gone, the joined read gives an empty optional rather than an empty string.
  EXPECT_FALSE(platform::readAnsiJoined(path).has_value());
}

TEST(AnsiText, AppendDoesNotCreateUnlessAsked) {
  const QString path = tempPath(QStringLiteral("missing.txt"));
  QFile::remove(path);
  // Without the create flag a missing file is a failure, and no file is made.
  EXPECT_FALSE(platform::appendAnsiLines(path, {QStringLiteral("x")}, false).ok);
  EXPECT_FALSE(QFile::exists(path));
  // With the flag the file is created and holds only the appended line.
  EXPECT_TRUE(platform::appendAnsiLines(path, {QStringLiteral("x")}, true).ok);
  EXPECT_EQ(readBytes(path), QByteArray("x\r\n"));
  QFile::remove(path);
}

TEST(AnsiText, ReadSplitsAnyLineEnd) {
  const QString path = tempPath(QStringLiteral("lines.txt"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Mixes CR LF, LF, bare CR and an empty line between two CR LF, with no ending after the last
    // line. The read gives six lines, the fifth of them empty.
    f.write("a\r\nb\nc\rd\r\n\r\ne");
  }
  const auto r = platform::readAnsiLines(path);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.lines, (QStringList{"a", "b", "c", "d", "", "e"}));
  QFile::remove(path);
  // A missing file reads as a failure.
  EXPECT_FALSE(platform::readAnsiLines(path).ok);
}

TEST(AnsiText, FailedWriteKeepsTheOldFile) {
  const QString dir = tempPath(QStringLiteral("ro"));
  QDir().mkpath(dir);
  const QString path = platform::joinPath(dir, QStringLiteral("keep.txt"));
  ASSERT_TRUE(platform::writeAnsiLines(path, {QStringLiteral("old")}).ok);
  // A path whose folder does not exist cannot be written and says so.
  const auto w = platform::writeAnsiLines(platform::joinPath(dir, QStringLiteral("no/such/file.txt")), {"x"});
  EXPECT_FALSE(w.ok);
  EXPECT_FALSE(w.error.isEmpty());
  // The file written earlier in the same folder keeps its content after the failed write.
  EXPECT_EQ(readBytes(path), QByteArray("old\r\n"));
  QDir(dir).removeRecursively();
}

}  // namespace
