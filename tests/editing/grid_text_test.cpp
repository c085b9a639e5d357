// Rounding of numeric cells and the clipboard text of grid blocks.
#include <gtest/gtest.h>

#include "editing/grid_text.h"

namespace {

using editing::GridClipboardText;
using editing::ParseGridClipboardText;
using editing::RoundedCellText;

TEST(GridText, RoundingToTheColumnFormat) {
  const struct {
    const char* text;
    int decimals;
    const char* want;
  } cases[] = {
      {"1234,5", 4, "1234.5000"},      {"12 345,678", 4, "12345.6780"}, {"10,25", 1, "10.3"},
      {"-10,25", 1, "-10.3"},          {"7", 2, "7.00"},                {"0,5", 2, "0.50"},
      {"15 кв.м", 4, "15.0000"},       {"0", 4, "0"},                   {"0,0", 1, "0.0"},
      {"слово,слово", 2, "слово.слово"}, {"", 4, ""},                    {"-", 4, "-"},
      {"1E3", 0, "1000"},              {"2D2", 1, "200.0"},             {"&H1F", 0, "31"},
      {"0,125", 2, "0.13"},            {"9,999", 2, "10.00"},           {"-0,001", 2, "0.00"},
      {"1.005", 2, "1.01"},            {"123456789012,5", 0, "123456789013"},
      // Every digit a cost of the schema's 20 digits holds is kept.
      {"123456789012345,6789", 4, "123456789012345.6789"},
      {"99999999999999,9999", 4, "99999999999999.9999"},
      {"12345678901234,5678", 4, "12345678901234.5678"},
      {"1234567890123,4567", 4, "1234567890123.4567"},
      {"9999999999999999,9999", 4, "9999999999999999.9999"},
      {"99999999999999,99995", 4, "100000000000000.0000"},
      // A minus as Word and PDFs write it, and a dash before the digits.
      {"\u22125", 4, "-5.0000"},       {"\u20135", 4, "-5.0000"},      {"\u2014 1 234,5", 2, "-1234.50"},
      {"1e5", 4, "100000.0000"},       {"1,5e-3", 4, "0.0015"},         {"7 ,5", 4, "7.5000"},
      {"1,234,567.89", 4, "1.2340"},   {"1e99999", 0, "1e99999"},       {"\u2212", 4, "\u2212"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RoundedCellText(QString::fromUtf8(c.text), c.decimals), QString::fromUtf8(c.want)) << c.text;
}

TEST(GridText, ClipboardTextOfABlock) {
  EXPECT_EQ(GridClipboardText({{"a", "b", "c"}, {"d", "e", "f"}}), QStringLiteral("a\tb\tc\r\nd\te\tf"));
  EXPECT_EQ(GridClipboardText({{"", "", ""}, {"", "", ""}}), QStringLiteral("\t\t\r\n\t\t"));
  EXPECT_EQ(GridClipboardText({{"one"}}), QStringLiteral("one"));
  // Cells a spreadsheet would split are quoted, their quotes doubled.
  EXPECT_EQ(GridClipboardText({{"x\ty", "l1\r\nl2", "\"q\" z", "a\"b"}}),
            QStringLiteral("\"x\ty\"\t\"l1\r\nl2\"\t\"\"\"q\"\" z\"\ta\"b"));
}

TEST(GridText, ReadingAClipboardBlock) {
  using Rows = std::vector<QStringList>;
  const struct {
    const char* what;
    QString text;
    Rows want;
  } cases[] = {
      {"CR LF", QStringLiteral("a\tb\r\nc\td"), Rows{{"a", "b"}, {"c", "d"}}},
      {"LF", QStringLiteral("a\tb\nc\td"), Rows{{"a", "b"}, {"c", "d"}}},
      {"trailing break", QStringLiteral("a\tb\r\nc\td\r\n"), Rows{{"a", "b"}, {"c", "d"}}},
      {"trailing LF", QStringLiteral("a\n"), Rows{{"a"}}},
      {"empty cells", QStringLiteral("a\t\t"), Rows{{"a", "", ""}}},
      {"empty line inside", QStringLiteral("a\r\n\r\nb"), Rows{{"a"}, {""}, {"b"}}},
      {"quoted tab", QStringLiteral("\"x\ty\"\tz"), Rows{{"x\ty", "z"}}},
      {"quoted line break", QStringLiteral("\"l1\r\nl2\"\tq\r\nr"), Rows{{"l1\r\nl2", "q"}, {"r"}}},
      {"doubled quotes", QStringLiteral("\"a\"\"b\""), Rows{{"a\"b"}}},
      {"unclosed quote", QStringLiteral("\"abc\td"), Rows{{"\"abc", "d"}}},
      {"quote not ending the cell", QStringLiteral("\"a\"b\tc"), Rows{{"\"a\"b", "c"}}},
      {"nothing", QString(), Rows{}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseGridClipboardText(c.text), c.want) << c.what;
}

TEST(GridText, CopiedCellsPasteBackUnchanged) {
  const std::vector<QStringList> rows = {{"x\ty", "l1\nl2", "\"q\""}, {"", "a\"b", "\r\n"}};
  EXPECT_EQ(ParseGridClipboardText(GridClipboardText(rows)), rows);
}

}  // namespace

namespace {

// Clipboard texts from outside: random mixes of the characters that matter
// to the reader never break it, and what it reads writes back the same.
TEST(GridText, MutatedClipboardTextsAreReadSafely) {
  const QString alphabet = QStringLiteral("\t\r\n\"a б");
  quint32 seed = 20261214;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int i = 0; i < 4000; ++i) {
    QString text;
    const int length = static_cast<int>(next() % 40);
    for (int k = 0; k < length; ++k) text.append(alphabet.at(static_cast<int>(next() % alphabet.size())));
    const std::vector<QStringList> rows = ParseGridClipboardText(text);
    for (const QStringList& row : rows) ASSERT_FALSE(row.isEmpty()) << i;
    // A last row of one empty cell is a trailing line break, which adds no row.
    const bool endsEmpty = !rows.empty() && rows.back().size() == 1 && rows.back().front().isEmpty();
    if (!endsEmpty) {
      EXPECT_EQ(ParseGridClipboardText(GridClipboardText(rows)), rows) << i;
    }
  }
}

}  // namespace
