// How the editor turns a file's bytes into text and back.
#include <gtest/gtest.h>

#include <random>

#include "platform/ansi_text.h"
#include "xmltools/editor_text.h"
#include "editor_support.h"

namespace {

const QString kUtf8 = QStringLiteral("UTF-8");
const QString kAnsi = QStringLiteral("windows-1251");
const QString kUtf16 = QStringLiteral("UTF-16LE");

QByteArray Ansi(const QString& s) { return platform::encodeAnsi(s); }

// Without a mark, the first bytes tell a UTF-16 or UTF-32 file and its byte
// order (XML 1.0, appendix F); written back, it stays without a mark.
TEST(EditorText, EncodingComesFromTheMarkOrTheDeclaration) {
  const QString declaredUtf16 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<a>Дом</a>");
  const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<!-- сохранено не в UTF-8 -->\n<a>Дом</a>");
  struct Case {
    const char* name;
    QByteArray bytes;
    QString text;
    QString encoding;
    bool bom;
    bool crlf;
  };
  const std::vector<Case> cases = {
      {"UTF-8 with a byte-order mark", QByteArray("\xEF\xBB\xBF") + QStringLiteral("<a>Дом</a>").toUtf8(),
       QStringLiteral("<a>Дом</a>"), kUtf8, true, false},
      {"UTF-8 declared", QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>Дом</a>\r\n").toUtf8(),
       QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>Дом</a>\n"), kUtf8, false, true},
      {"XML without a declared encoding", QStringLiteral("<?xml version='1.0'?><a>Дом</a>").toUtf8(),
       QStringLiteral("<?xml version='1.0'?><a>Дом</a>"), kUtf8, false, false},
      {"windows-1251 declared, mentioning UTF-8 in a comment", Ansi(text), text, kAnsi, false, false},
      {"UTF-8 never naming its encoding", QStringLiteral("<a>Дом</a>").toUtf8(), QStringLiteral("<a>Дом</a>"),
       kUtf8, false, false},
      {"a windows-1251 protocol", Ansi(QStringLiteral("1. Ошибка\r\n2. Ошибка")),
       QStringLiteral("1. Ошибка\n2. Ошибка"), kAnsi, false, true},
      {"UTF-16 with its mark", QByteArray("\xFF\xFE<\0a\0/\0>\0", 10), QStringLiteral("<a/>"), kUtf16,
       true, false},
      {"empty", QByteArray(), QString(), kUtf8, false, false},
      {"UTF-16 without a mark, little-endian", Encoded(QStringConverter::Utf16LE, declaredUtf16), declaredUtf16,
       kUtf16, false, false},
      {"UTF-16 without a mark, big-endian, CR LF",
       Encoded(QStringConverter::Utf16BE, QString(declaredUtf16).replace(u'\n', QStringLiteral("\r\n"))),
       declaredUtf16, QStringLiteral("UTF-16BE"), false, true},
      {"UTF-32LE without a mark", Encoded(QStringConverter::Utf32LE, QStringLiteral("<?xml version='1.0'?><a>Дом</a>")),
       QStringLiteral("<?xml version='1.0'?><a>Дом</a>"), QStringLiteral("UTF-32LE"), false, false},
      {"UTF-32BE without a mark, another name of it declared",
       Encoded(QStringConverter::Utf32BE, QStringLiteral("<?xml version='1.0' encoding='UCS-4'?><a/>")),
       QStringLiteral("<?xml version='1.0' encoding='UCS-4'?><a/>"), QStringLiteral("UTF-32BE"), false, false},
      {"mixed line ends", QByteArray("<a>\r\n<b/>\n</a>\r\n"), QStringLiteral("<a>\r\n<b/>\n</a>\r\n"), kUtf8,
       false, false},
  };
  for (const Case& c : cases) {
    const xmltools::DecodedText d = xmltools::DecodeDocumentBytes(c.bytes);
    EXPECT_EQ(d.text, c.text) << c.name;
    EXPECT_EQ(d.encoding, c.encoding) << c.name;
    EXPECT_EQ(d.byteOrderMark, c.bom) << c.name;
    EXPECT_EQ(d.crlf, c.crlf) << c.name;
    EXPECT_EQ(d.declaredOtherwise, QString()) << c.name;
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
    QString saveAs;     // what a save writes: the declared encoding
    int line;             // the line of the first bad byte
  };
  const Case cases[] = {
      {"UTF-8 declared, windows-1251 bytes", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + ansiBody,
       QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\n<b>Дом</b>\n</a>"), kUtf8, 3},
      {"a declaration without encoding", "<?xml version=\"1.0\"?>" + ansiBody,
       QStringLiteral("<?xml version=\"1.0\"?><a>\n<b>Дом</b>\n</a>"), kUtf8, 2},
      {"no declaration", ansiBody, QStringLiteral("<a>\n<b>Дом</b>\n</a>"), kUtf8, 2},
      {"a byte-order mark", QByteArray("\xEF\xBB\xBF") + ansiBody, QStringLiteral("<a>\n<b>Дом</b>\n</a>"),
       kUtf8, 2},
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
    const QByteArray letters = c.saveAs == kUtf8 ? QStringLiteral("Дом").toUtf8() : Ansi("Дом");
    EXPECT_TRUE(back->contains(letters));
    EXPECT_FALSE(back->contains("\xEF\xBF\xBD"));
  }
  // Valid bytes and a text that is no XML are not reported.
  EXPECT_TRUE(xmltools::DecodeDocumentBytes(QStringLiteral("<a>Дом</a>").toUtf8()).invalidIn.isEmpty());
  EXPECT_TRUE(xmltools::DecodeDocumentBytes(Ansi(QStringLiteral("1. Ошибка"))).invalidIn.isEmpty());
}

TEST(EditorText, TheDeclarationDecidesHowAnEditedTextIsWritten) {
  QString used;
  const QString declared1251 = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?><a>Я</a>");
  EXPECT_EQ(xmltools::EncodeDocumentText(declared1251, kUtf8, false, false, nullptr, &used),
            Ansi(declared1251));
  EXPECT_EQ(used, kAnsi);
  const QString declaredUtf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><a>Я</a>");
  EXPECT_EQ(xmltools::EncodeDocumentText(declaredUtf8, kAnsi, false, false, nullptr, &used),
            declaredUtf8.toUtf8());
  EXPECT_EQ(used, kUtf8);
  // A character windows-1251 has not is not dropped: nothing is written.
  QString bad;
  EXPECT_FALSE(xmltools::EncodeDocumentText(QStringLiteral("<a>€ и ☃</a>"), kAnsi, false, false, &bad));
  EXPECT_EQ(bad, QStringLiteral("эти символы нельзя записать в кодировке windows-1251: ☃"));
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

// The box's lines: when every line ends with CR LF, each pair becomes LF, a
// lone CR stays; a text that mixes its line ends keeps them.
TEST(EditorText, CrLfPairsBecomeLineFeeds) {
  struct Case {
    const char* in;
    const char* out;
    bool taken;
  };
  const Case cases[] = {
      {"", "", false},           {"a", "a", false},          {"a\r\nb\r\n", "a\nb\n", true},
      {"\r\r\n", "\r\n", true},   {"a\rb\nc", "a\rb\nc", false}, {"\r\n\r\n", "\n\n", true},
      {"Ж\r\nё\r", "Ж\nё\r", true}, {"a\r\nb\nc", "a\r\nb\nc", false}, {"a\nb\r\n", "a\nb\r\n", false},
      {"\na\r\n", "\na\r\n", false}};
  for (const Case& c : cases) {
    QString text = QString::fromUtf8(c.in);
    const QString shared = text;  // an opener's copy stays as it was
    EXPECT_EQ(xmltools::TakeCrLf(text), c.taken) << c.in;
    EXPECT_EQ(text, QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(shared, QString::fromUtf8(c.in)) << c.in;
  }
}

// One character of the box and what it stands for in the text.
struct Unit {
  QString text;
  bool isBreak() const {
    return text == QStringLiteral("\n") || text == QStringLiteral("\r") || text == QStringLiteral("\r\n") ||
           text == QString(QChar(0x2029)) || text == QString(QChar(0xFDD0));
  }
};

QString Boxed(const std::vector<Unit>& units) {
  QString s;
  for (const Unit& u : units) s += u.isBreak() ? QString(QChar(0x2029)) : u.text;
  return s;
}

QString Joined(const std::vector<Unit>& units) {
  QString s;
  for (const Unit& u : units) s += u.text;
  return s;
}

// Edits in the box keep every break they do not touch as the text had it,
// also when the box tells a change wider than it was.
TEST(EditorText, TheBoxTextKeepsTheBreaksNoEditTouched) {
  const QString letters[] = {QStringLiteral("x"), QStringLiteral("Д"), QString(QChar(0x00A0)),
                             QString(QChar(0x2028))};
  const QString breaks[] = {QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral("\r\n"),
                            QString(QChar(0x2029)), QString(QChar(0xFDD0))};
  std::mt19937 random(2029);
  auto pick = [&random](const auto& from) { return from[random() % std::size(from)]; };
  for (int round = 0; round < 200; ++round) {
    std::vector<Unit> units;
    for (int i = 0, n = static_cast<int>(random() % 12); i < n; ++i) {
      const QString next = random() % 3 ? pick(letters) : pick(breaks);
      // A lone CR before LF would be a CR LF pair.
      if (units.empty() || units.back().text != QStringLiteral("\r") || !next.startsWith(u'\n'))
        units.push_back({next});
    }
    xmltools::BoxText box;
    box.reset(Joined(units));
    ASSERT_EQ(box.boxed(), Boxed(units)) << round;
    ASSERT_EQ(box.text(), Joined(units)) << round;
    for (int step = 0; step < 30; ++step) {
      const qsizetype n = static_cast<qsizetype>(units.size());
      const qsizetype at = n ? static_cast<qsizetype>(random() % (n + 1)) : 0;
      const auto isLetter = [&units](qsizetype i) { return !units[static_cast<size_t>(i)].isBreak(); };
      // A break goes in or out only between letters: next to another break
      // either one may be taken for the other.
      const bool betweenLetters = (at == 0 || isLetter(at - 1)) && (at + 1 >= n || isLetter(at + 1));
      std::vector<Unit> put;
      qsizetype removed = 0;
      switch (random() % 4) {
        case 0:
          for (int i = 0, k = 1 + static_cast<int>(random() % 3); i < k; ++i) put.push_back({pick(letters)});
          break;
        case 1:
          while (at + removed < n && removed < 3 && isLetter(at + removed)) ++removed;
          break;
        case 2:
          if (betweenLetters && (at == n || isLetter(at))) put.push_back({QStringLiteral("\n")});
          break;
        default:
          if (at < n && !isLetter(at) && betweenLetters) removed = 1;
          break;
      }
      units.erase(units.begin() + at, units.begin() + at + removed);
      units.insert(units.begin() + at, put.begin(), put.end());
      // Told as it was, or wider on either side.
      const qsizetype left = random() % 2 ? 0 : std::min<qsizetype>(at, random() % 4);
      const qsizetype right = random() % 2 ? 0 : std::min<qsizetype>(n - at - removed, random() % 4);
      const QString boxed = Boxed(units);
      box.change(at - left, removed + left + right,
                 QStringView(boxed).sliced(at - left, static_cast<qsizetype>(put.size()) + left + right));
      ASSERT_EQ(box.boxed(), boxed) << round << " " << step;
      ASSERT_EQ(box.text(), Joined(units)) << round << " " << step;
      ASSERT_EQ(box.textSize(), Joined(units).size()) << round << " " << step;
      // A position of the text, between its characters, is the same place in the box.
      qsizetype textAt = 0;
      for (size_t i = 0; i < units.size(); textAt += units[i++].text.size())
        ASSERT_EQ(box.boxPosition(textAt), static_cast<qsizetype>(i)) << round << " " << step;
      ASSERT_EQ(box.boxPosition(textAt), static_cast<qsizetype>(units.size()));
    }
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
