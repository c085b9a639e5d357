// The XML editor reads a file's encoding as the file declares it: bytes that
// are not valid there are reported on open and by the check, the check's
// lines are the file's own (as xmllint gives them), and damaged bytes of any
// kind never crash the reading.
#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <functional>
#include <random>

#include "common/scripted_ui.h"
#include "platform/ansi_text.h"
#include "xmltools/editor_text.h"
#include "xmltools/frm_editor.h"
#include "xmltools/saved_bytes.h"
#include "xmltools/xml_check.h"
#include "editor_support.h"

namespace {

// The file's bytes as the editor opens them.
xmltools::OpenedText Opened(const QByteArray& bytes) {
  return xmltools::OpenedFrom(xmltools::DecodeDocumentBytes(bytes), bytes, true);
}

QString Write(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
  const QString path = dir.filePath(QString::fromLatin1(name));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return path;
}

TEST(EditorEncoding, Windows1251BytesUnderAUtf8DeclarationAreNoWellFormedDocument) {
  QTemporaryDir dir;
  const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LandValuation>\n<a>" +
                           platform::encodeAnsi(QStringLiteral("Дом")) + "</a>\n</LandValuation>\n";
  const QString path = Write(dir, "bad.xml", bytes);
  testing_ui::ScriptedUi ui;
  frmEditor editor;
  ASSERT_TRUE(editor.ОткрытьФайл(path));
  EXPECT_NE(editor.StatusText(), QStringLiteral("Файл успешно открыт."));
  EXPECT_TRUE(editor.StatusText().contains(QStringLiteral("не допустимы в кодировке UTF-8"))) << editor.StatusText().toStdString();
  EXPECT_TRUE(editor.Text1()->toPlainText().contains(QStringLiteral("<a>Дом</a>")));
  editor.ПроверитьЭлектронныйДокумент();
  EXPECT_EQ(editor.StatusText(), QStringLiteral("Документ не является правильным XML-документом."));
  ASSERT_GE(editor.CheckList()->count(), 2);
  EXPECT_TRUE(editor.CheckList()->item(1)->text().startsWith(QStringLiteral("Строка 3: ")));
  const int lint = XmllintLine(path);
  if (lint >= 0) {
    EXPECT_EQ(lint, 3);
  }
  // Saved unedited, the file keeps its bytes. With line 3 edited and the
  // question answered "Да", its letters are UTF-8 as declared; the file is
  // then well-formed.
  ASSERT_TRUE(editor.СохранитьФайл(path));
  EXPECT_EQ(ReadAll(path), bytes);
  QTextCursor c(editor.Text1()->document()->findBlockByNumber(2));
  c.movePosition(QTextCursor::EndOfBlock);
  editor.Text1()->setTextCursor(c);
  QTest::keyClick(editor.Text1(), Qt::Key_Space);
  ui.expectMessage(QStringLiteral("Всё равно сохранить его в кодировке UTF-8?"), platform::MsgAnswer::Yes);
  ASSERT_TRUE(editor.СохранитьФайл(path));
  const QByteArray saved = ReadAll(path);
  EXPECT_TRUE(saved.contains(QStringLiteral("<a>Дом</a> \n").toUtf8()));
  EXPECT_FALSE(saved.contains("\xEF\xBF\xBD"));
  if (lint >= 0) {
    EXPECT_EQ(XmllintLine(path), 0);
  }
  editor.ПроверитьЭлектронныйДокумент();
  EXPECT_NE(editor.StatusText(), QStringLiteral("Документ не является правильным XML-документом."));
}

TEST(EditorEncoding, ErrorLinesAreTheFilesOwnLines) {
  // The declaration runs over two lines; the tag left open is on line 5.
  const QByteArray bytes = "<?xml version=\"1.0\"\n  encoding=\"windows-1251\"?>\n<LandValuation>\n<a>\n<b></a>\n"
                           "</LandValuation>\n";
  const xmltools::CheckResult r =
      xmltools::CheckElectronicDocument(xmltools::DecodeDocumentBytes(bytes).text, QStringLiteral("/nonexistent"));
  ASSERT_FALSE(r.issues.empty());
  EXPECT_EQ(r.issues.front().line, 5);
  QTemporaryDir dir;
  const int lint = XmllintLine(Write(dir, "open.xml", bytes));
  if (lint >= 0) {
    EXPECT_EQ(r.issues.front().line, lint);
  }
}

// A save reads its bytes back before it writes them: an edit that would
// leave a file unreadable in its encoding, or a file libxml2 read no longer
// readable as XML only for its encoding, is refused with the reason.
TEST(EditorEncoding, AnEditIsNeverSavedAsBytesThatNoLongerRead) {
  const QByteArray utf16 = Encoded(QStringConverter::Utf16LE,
                                   QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>\n<root>\n<a>Привет</a>\n</root>\n"));
  // Read as UTF-8, where its zero bytes are valid, as the editor once did.
  xmltools::OpenedText misread;
  misread.read = true;
  misread.bytes = utf16;
  misread.text = QString::fromUtf8(utf16);
  // libxml2 reads this file in the declared windows-1251, which has no byte 0x98 (UTF-8 "И" is D0 98).
  const QByteArray markUnder1251 = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<a>" +
                                   QStringLiteral("Привет").toUtf8() + "</a>\n";
  struct Case {
    const char* name;
    xmltools::OpenedText opened;
    std::function<QString(QString)> edit;
    QString reason;
  };
  const Case cases[] = {
      {"UTF-16 without a mark, its declaration taken away", Opened(utf16),
       [](QString t) { return t.mid(t.indexOf(u'\n') + 1); },
       QStringLiteral("в кодировке UTF-16LE файл читался бы не так, как показан текст")},
      {"UTF-16 misread as UTF-8, a letter typed at the end of line 3", misread,
       [](QString t) {
         qsizetype end = -1;
         for (int line = 0; line < 3; ++line) end = t.indexOf(u'\n', end + 1);
         return t.insert(end, u'Q');
       },
       QStringLiteral("в кодировке UTF-8 файл читался бы не так, как показан текст")},
      {"a UTF-8 mark under a windows-1251 declaration, a letter 1251 has no byte for", Opened(markUnder1251),
       [](QString t) { return t.insert(t.indexOf(QStringLiteral("</a>")), QStringLiteral("И")); },
       QStringLiteral("в кодировке UTF-8 файл перестал бы читаться как XML-документ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString error;
    EXPECT_FALSE(xmltools::BytesToSave(c.edit(c.opened.text), c.opened, &error).has_value());
    EXPECT_EQ(error, c.reason);
  }
}

QByteArray Mutate(QByteArray bytes, std::mt19937& rng) {
  static const QByteArray pieces[] = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "encoding=\"windows-1251\"",
                                      "\xEF\xBB\xBF", "\xFF\xFE", "\xD0", "\xC4\xEE\xEC", "\xF0\x9F", "\r\n",
                                      "?>", "\0", "<", "'", "\n", "encoding=\"KOI8-R\"", "encoding=\"Shift_JIS\"",
                                      "encoding=\"UTF-16\"", "encoding=\"x-no-such\"", QByteArray("\xFE\xFF\0", 3),
                                      QByteArray("\0\0\xFE\xFF", 4), QByteArray("\xFF\xFE\0\0", 4),
                                      QByteArray("\0\n", 2), "\x82\xA0", "\x1B$B"};
  // Starts that tell an encoding without a mark (UTF-16, UTF-32, UCS-4 in a
  // mixed order, EBCDIC), and some that almost do.
  static const QByteArray starts[] = {QByteArray("<\0?\0", 4), QByteArray("\0<\0?", 4), QByteArray("<\0\0\0", 4),
                                      QByteArray("\0\0\0<", 4), QByteArray("\0\0<\0", 4), QByteArray("\0<\0\0", 4),
                                      "\x4C\x6F\xA7\x94", QByteArray("<\0?", 3), QByteArray("\0<", 2)};
  const int edits = 1 + static_cast<int>(rng() % 4);
  for (int i = 0; i < edits; ++i) {
    const qsizetype at = bytes.isEmpty() ? 0 : static_cast<qsizetype>(rng() % static_cast<unsigned>(bytes.size()));
    switch (rng() % 5) {
      case 0: bytes.remove(at, 1 + static_cast<qsizetype>(rng() % 8)); break;
      case 1: bytes.insert(at, pieces[rng() % std::size(pieces)]); break;
      case 2:
        if (!bytes.isEmpty()) bytes[at] = static_cast<char>(rng() % 256);
        break;
      case 3: bytes.replace(0, static_cast<qsizetype>(rng() % 5), starts[rng() % std::size(starts)]); break;
      default: bytes.truncate(at); break;
    }
  }
  return bytes;
}

TEST(EditorEncoding, DamagedBytesNeverCrashTheReading) {
  const QByteArray utf8 = "<?xml version=\"1.0\"\n encoding=\"UTF-8\"?>\r\n<LandValuation>\r\n<a k='" +
                          QStringLiteral("Дом").toUtf8() + "'>" + platform::encodeAnsi(QStringLiteral("Улица")) +
                          "</a>\r\n</LandValuation>\r\n";
  const auto wide = [](QStringConverter::Encoding encoding, const char* name) {
    return Encoded(encoding, QStringLiteral("<?xml version=\"1.0\"\n encoding=\"") + QString::fromLatin1(name) +
                                 QStringLiteral("\"?>\r\n<LandValuation>\r\n<a k='Дом'>Улица</a>\r\n</LandValuation>\r\n"));
  };
  // Files without a mark whose first bytes tell their encoding.
  const std::pair<QByteArray, int> seeds[] = {{utf8, 3000},
                                              {wide(QStringConverter::Utf16LE, "UTF-16"), 1000},
                                              {wide(QStringConverter::Utf16BE, "UTF-16BE"), 1000},
                                              {wide(QStringConverter::Utf32LE, "UTF-32"), 1000},
                                              {wide(QStringConverter::Utf32BE, "UTF-32BE"), 1000}};
  std::mt19937 rng(20261214);
  for (const auto& [seed, cases] : seeds) {
    SCOPED_TRACE(seed.left(8).toHex().toStdString());
    for (int i = 0; i < cases; ++i) {
      const QByteArray bytes = Mutate(seed, rng);
      const xmltools::DecodedText d = xmltools::DecodeDocumentBytes(bytes);
      EXPECT_GE(d.invalidLine, 0);
      if (!d.invalidIn.isEmpty()) {
        EXPECT_FALSE(d.text.contains(QChar(0xFFFD))) << i;
      }
      QString error;
      (void)xmltools::EncodeDocumentText(d.text, d.encoding, d.byteOrderMark, d.crlf, &error);
      // Saved unedited: the very bytes; edited in the middle: lines kept or
      // written, never a crash.
      const xmltools::OpenedText opened = Opened(bytes);
      const std::optional<xmltools::SavedBytes> same = xmltools::BytesToSave(d.text, opened, &error);
      ASSERT_TRUE(same.has_value()) << i;
      EXPECT_EQ(same->bytes, bytes) << i;
      (void)xmltools::BytesToSave(QString(d.text).insert(d.text.size() / 2, QStringLiteral("Ж\n")), opened, &error);
      (void)xmltools::CheckElectronicDocument(d.text, QStringLiteral("/nonexistent"));
    }
  }
}

}  // namespace
