// How the editor turns a file's bytes into text and back.
#include <gtest/gtest.h>

#include "platform/ansi_text.h"
#include "xmltools/editor_text.h"

namespace {

using xmltools::TextEncoding;

QByteArray Ansi(const QString& s) { return platform::encodeAnsi(s); }

TEST(EditorText, EncodingComesFromTheMarkOrTheDeclaration) {
  const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<!-- сохранено не в UTF-8 -->\n<a>Дом</a>");
  struct Case {
    const char* name;
    QByteArray bytes;
    QString text;
    TextEncoding encoding;
    bool bom;
    bool crlf;
  };
  const std::vector<Case> cases = {
      {"UTF-8 with a byte-order mark", QByteArray("\xEF\xBB\xBF") + QStringLiteral("<a>Дом</a>").toUtf8(),
       QStringLiteral("<a>Дом</a>"), TextEncoding::Utf8, true, false},
      {"UTF-8 declared", QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>Дом</a>\r\n").toUtf8(),
       QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>Дом</a>\n"), TextEncoding::Utf8, false, true},
      {"XML without a declared encoding", QStringLiteral("<?xml version='1.0'?><a>Дом</a>").toUtf8(),
       QStringLiteral("<?xml version='1.0'?><a>Дом</a>"), TextEncoding::Utf8, false, false},
      {"windows-1251 declared, mentioning UTF-8 in a comment", Ansi(text), text, TextEncoding::Ansi, false, false},
      {"UTF-8 never naming its encoding", QStringLiteral("<a>Дом</a>").toUtf8(), QStringLiteral("<a>Дом</a>"),
       TextEncoding::Utf8, false, false},
      {"a windows-1251 protocol", Ansi(QStringLiteral("1. Ошибка\r\n2. Ошибка")),
       QStringLiteral("1. Ошибка\n2. Ошибка"), TextEncoding::Ansi, false, true},
      {"UTF-16 with its mark", QByteArray("\xFF\xFE<\0a\0/\0>\0", 10), QStringLiteral("<a/>"), TextEncoding::Utf16,
       true, false},
      {"empty", QByteArray(), QString(), TextEncoding::Utf8, false, false},
  };
  for (const Case& c : cases) {
    const xmltools::DecodedText d = xmltools::DecodeDocumentBytes(c.bytes);
    EXPECT_EQ(d.text, c.text) << c.name;
    EXPECT_EQ(d.encoding, c.encoding) << c.name;
    EXPECT_EQ(d.byteOrderMark, c.bom) << c.name;
    EXPECT_EQ(d.crlf, c.crlf) << c.name;
    // Written back unchanged, the file keeps every byte.
    const std::optional<QByteArray> back =
        xmltools::EncodeDocumentText(d.text, d.encoding, d.byteOrderMark, d.crlf, nullptr);
    ASSERT_TRUE(back.has_value()) << c.name;
    EXPECT_EQ(*back, c.bytes) << c.name;
  }
}

TEST(EditorText, BytesNotValidInTheirEncodingAreShownAsWindows1251AndReported) {
  const QByteArray ansiBody = Ansi(QStringLiteral("<a>\n<b>Дом</b>\n</a>"));
  struct Case {
    const char* name;
    QByteArray bytes;
    QString text;
    TextEncoding saveAs;  // what a save writes: the declared encoding
    int line;             // the line of the first bad byte
  };
  const Case cases[] = {
      {"UTF-8 declared, windows-1251 bytes", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + ansiBody,
       QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\n<b>Дом</b>\n</a>"), TextEncoding::Utf8, 3},
      {"a declaration without encoding", "<?xml version=\"1.0\"?>" + ansiBody,
       QStringLiteral("<?xml version=\"1.0\"?><a>\n<b>Дом</b>\n</a>"), TextEncoding::Utf8, 2},
      {"no declaration", ansiBody, QStringLiteral("<a>\n<b>Дом</b>\n</a>"), TextEncoding::Ansi, 2},
      {"a byte-order mark", QByteArray("\xEF\xBB\xBF") + ansiBody, QStringLiteral("<a>\n<b>Дом</b>\n</a>"),
       TextEncoding::Utf8, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const xmltools::DecodedText d = xmltools::DecodeDocumentBytes(c.bytes);
    EXPECT_EQ(d.text, c.text);
    EXPECT_FALSE(d.text.contains(QChar(0xFFFD)));
    EXPECT_EQ(d.invalidIn, QStringLiteral("UTF-8"));
    EXPECT_EQ(d.invalidLine, c.line);
    EXPECT_EQ(d.encoding, c.saveAs);
    // A save keeps the user's letters, in bytes valid in the file's encoding.
    const std::optional<QByteArray> back =
        xmltools::EncodeDocumentText(d.text, d.encoding, d.byteOrderMark, d.crlf, nullptr);
    ASSERT_TRUE(back.has_value());
    const QByteArray letters = c.saveAs == TextEncoding::Utf8 ? QStringLiteral("Дом").toUtf8() : Ansi("Дом");
    EXPECT_TRUE(back->contains(letters));
    EXPECT_FALSE(back->contains("\xEF\xBF\xBD"));
  }
  // Valid bytes and a text that is no XML are not reported.
  EXPECT_TRUE(xmltools::DecodeDocumentBytes(QStringLiteral("<a>Дом</a>").toUtf8()).invalidIn.isEmpty());
  EXPECT_TRUE(xmltools::DecodeDocumentBytes(Ansi(QStringLiteral("1. Ошибка"))).invalidIn.isEmpty());
}

TEST(EditorText, TheDeclarationDecidesHowAnEditedTextIsWritten) {
  TextEncoding used = TextEncoding::Utf8;
  const QString declared1251 = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?><a>Я</a>");
  EXPECT_EQ(xmltools::EncodeDocumentText(declared1251, TextEncoding::Utf8, false, false, nullptr, &used),
            Ansi(declared1251));
  EXPECT_EQ(used, TextEncoding::Ansi);
  const QString declaredUtf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><a>Я</a>");
  EXPECT_EQ(xmltools::EncodeDocumentText(declaredUtf8, TextEncoding::Ansi, false, false, nullptr, &used),
            declaredUtf8.toUtf8());
  EXPECT_EQ(used, TextEncoding::Utf8);
  // A character windows-1251 has not is not dropped: nothing is written.
  QString bad;
  EXPECT_FALSE(xmltools::EncodeDocumentText(QStringLiteral("<a>€ и ☃</a>"), TextEncoding::Ansi, false, false, &bad));
  EXPECT_EQ(bad, QStringLiteral("☃"));
}

TEST(EditorText, CountsAndTrailingLineEnds) {
  struct Count {
    const char* text;
    const char* part;
    int start;
    int count;
  };
  const Count counts[] = {{"a\r\nb\r\nc", "\r\n", 1, 2}, {"a\r\nb\r\nc", "\r\n", 3, 1}, {"aaaa", "aa", 1, 2},
                          {"a\nb", "\r\n", 1, 0},        {"abc", "", 1, 0},              {"", "\n", 1, 0},
                          {"ab", "b", 0, 1}};
  for (const Count& c : counts)
    EXPECT_EQ(xmltools::StrUtils_GetCountSubStrings(QString::fromUtf8(c.text), QString::fromUtf8(c.part), c.start),
              c.count)
        << c.text << ' ' << c.start;
  const std::pair<const char*, const char*> trims[] = {
      {"abc\n\n", "abc"}, {"abc", "abc"}, {"ab\n\n", "ab"}, {"a\n\n\n", "a\n"}, {"\n", ""}, {"\n\n\n", "\n\n"}, {"", ""}};
  for (const auto& [in, out] : trims) {
    const QString text = QString::fromUtf8(in);
    EXPECT_EQ(xmltools::TrimTrailingLineEnds(text), QString::fromUtf8(out)) << in;
    // The length alone, from the count of line ends at the end, as the editor's mark works it out.
    qsizetype trailing = 0;
    while (trailing < text.size() && text.at(text.size() - 1 - trailing) == u'\n') ++trailing;
    EXPECT_EQ(xmltools::TrimmedLength(text.size(), trailing), QString::fromUtf8(out).size()) << in;
  }
}

// The box's lines: each CR LF pair becomes LF, a lone CR or LF stays.
TEST(EditorText, CrLfPairsBecomeLineFeeds) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},           {"a", "a"},         {"a\r\nb\r\n", "a\nb\n"}, {"\r\r\n", "\r\n"},
      {"a\rb\nc", "a\rb\nc"}, {"\r\n\r\n", "\n\n"}, {"Ж\r\nё\r", "Ж\nё\r"}};
  for (const auto& [in, out] : cases) {
    QString text = QString::fromUtf8(in);
    const QString shared = text;  // an opener's copy stays as it was
    EXPECT_EQ(xmltools::TakeCrLf(text), QString::fromUtf8(in).contains(QStringLiteral("\r\n"))) << in;
    EXPECT_EQ(text, QString::fromUtf8(out)) << in;
    EXPECT_EQ(shared, QString::fromUtf8(in)) << in;
  }
}

TEST(EditorText, FindFromTheSelectionIgnoresCaseAndWraps) {
  struct Case {
    const char* name;
    QString text;
    QString search;  // lower case, as the editor keeps it
    qsizetype selectionStart;
    qsizetype found;
  };
  const Case cases[] = {
      {"the occurrence at the selection is passed over", QStringLiteral("Дом и ДОМ"), QStringLiteral("дом"), 0, 6},
      {"wraps to the start once", QStringLiteral("Дом и ДОМ"), QStringLiteral("дом"), 6, 0},
      {"the only occurrence, at the selection, is found again", QStringLiteral("x Дом"), QStringLiteral("дом"), 2, 2},
      {"none", QStringLiteral("Дом"), QStringLiteral("нет"), 0, -1},
      // A letter whose lower case is two characters does not shift what is found.
      {"after a letter that grows in lower case", QStringLiteral("İ дом"), QStringLiteral("дом"), 0, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(xmltools::FindFromSelection(c.text, c.search, c.selectionStart), c.found) << c.name;
}

}  // namespace
