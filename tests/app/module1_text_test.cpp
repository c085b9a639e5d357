/*
 * Tests the text and number helpers used on document lines and grid cells. They cover reading and
 * writing numbers, keeping digits, cleaning cell text, rounding, dates, two-decimal amounts, and
 * quoted-value lines with their list-value escaping. Most suites are parameterised, with a PrintTo
 * per case type that shows the input through Shown so each test name stays on one line. The last
 * tests check that escaping, joining, splitting and unescaping round-trip a value holding quotes
 * and a break.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "app/module1_text.h"

using namespace Module1;

namespace {

// Test names must stay on one line, so line breaks are shown escaped.
std::string Shown(const QString& s) {
  QString out = s;
  // The backslash is doubled first, so the escapes added after it cannot be mistaken for a
  // backslash already in the text.
  out.replace(u'\\', QStringLiteral("\\\\")).replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
  // NUL and character 30 are among the characters CleanCellText strips, so they are made visible
  // when a case prints.
  out.replace(QChar(0), QStringLiteral("\\0")).replace(QChar(30), QStringLiteral("\\x1e"));
  return '[' + out.toStdString() + ']';
}

struct TextCase {
  QString input;
  QString expected;
};
// Only the input is printed; EXPECT_EQ shows the expected and actual values itself.
void PrintTo(const TextCase& c, std::ostream* os) { *os << Shown(c.input); }

// ---- leading number and number text ----

struct NumberCase {
  QString text;
  double expected;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << Shown(c.text); }

class LeadingNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LeadingNumberTest, ReadsTheNumberAtTheStart) {
  EXPECT_DOUBLE_EQ(LeadingNumber(GetParam().text), GetParam().expected);
}

// Blanks, tabs, line feeds and no-break spaces inside the number are skipped, even after a sign as
// in "- 7". A comma or a second point ends the number, and an exponent without digits is ignored.
// Two signs, text without digits, a lone point and an exponent too large for a double ("1E999")
// give 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingNumberTest,
    ::testing::Values(NumberCase{"12.5", 12.5}, NumberCase{"  -3.25abc", -3.25},
                      NumberCase{"1 234.5", 1234.5},       // blanks inside are skipped
                      NumberCase{"1\t2\n3", 123},          // so are tabs and line feeds
                      NumberCase{"1\u00A0234\u2007567\u202F8.5", 12345678.5},  // and no-break spaces
                      NumberCase{"12,5", 12},              // "," is no decimal sign here
                      NumberCase{"1.2.3", 1.2}, NumberCase{".5", 0.5}, NumberCase{"5.", 5},
                      NumberCase{"+7", 7}, NumberCase{"- 7", -7}, NumberCase{"--7", 0},
                      NumberCase{"1E3", 1000}, NumberCase{"2.5e-2", 0.025},
                      NumberCase{"12E", 12}, NumberCase{"12E+", 12}, NumberCase{"abc", 0},
                      NumberCase{"", 0}, NumberCase{".", 0}, NumberCase{"1E999", 0},
                      // plain whole numbers, as document lines hold them
                      NumberCase{"007", 7}, NumberCase{"-42", -42}, NumberCase{"+", 0}, NumberCase{"-", 0},
                      NumberCase{"999999999999999", 999999999999999.0},
                      NumberCase{"12345678901234567", 12345678901234567.0}, NumberCase{"42 ", 42}));

struct NumberTextCase {
  double value;
  QString expected;
};
void PrintTo(const NumberTextCase& c, std::ostream* os) { *os << Shown(c.expected); }

class NumberTextTest : public ::testing::TestWithParam<NumberTextCase> {};

TEST_P(NumberTextTest, WritesFifteenSignificantDigitsWithAPoint) {
  EXPECT_EQ(NumberText(GetParam().value), GetParam().expected);
}

// Fifteen significant digits with a point, no exponent and no minus on zero. So 0.1 + 0.2 prints
// 0.3, 2/3 ends in 667, and 123456789012345678 keeps fifteen digits followed by zeros.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextTest,
    ::testing::Values(NumberTextCase{0.0, "0"}, NumberTextCase{-0.0, "0"},
                      NumberTextCase{12.0, "12"}, NumberTextCase{12.5, "12.5"},
                      NumberTextCase{-2.45, "-2.45"}, NumberTextCase{0.1 + 0.2, "0.3"},
                      NumberTextCase{1234567.0, "1234567"}, NumberTextCase{0.00001, "0.00001"},
                      NumberTextCase{1e20, "100000000000000000000"},
                      NumberTextCase{123456789012345678.0, "123456789012346000"},
                      NumberTextCase{2.0 / 3.0, "0.666666666666667"}));

// ---- digits and numeric characters ----

TEST(GetNumberFromDigitsTest, ReadsAllDigitsAsOneNumber) {
  // The digits are joined and signs and letters skipped: "1а-2" gives 12, not 1 or -2; text
  // without digits gives 0.
  EXPECT_EQ(GetNumberFromDigits("Квартал (12)"), 12);
  EXPECT_EQ(GetNumberFromDigits("1а-2"), 12);
  EXPECT_EQ(GetNumberFromDigits("007"), 7);
  EXPECT_EQ(GetNumberFromDigits("без цифр"), 0);
  EXPECT_EQ(GetNumberFromDigits(""), 0);
}

struct KeepCase {
  QString text;
  int mode;
  QString expected;
};
void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.mode << ' ' << Shown(c.text); }

class KeepNumericCharsTest : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeepNumericCharsTest, KeepsByMode) {
  EXPECT_EQ(KeepNumericChars(GetParam().text, GetParam().mode), GetParam().expected);
}

// Mode 2 keeps only digits. Mode 0 keeps the span from the first digit, or a point or comma right
// before one, through the last digit, with whatever lies between: "a1;2:3-4b" gives "1;2:3-4",
// while in "x. 5" the point is followed by a blank and is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeepNumericCharsTest,
    ::testing::Values(KeepCase{"", 1, ""}, KeepCase{"12,5", 1, ""}, KeepCase{"-3.5", 1, "-"},
                      KeepCase{"1 200", 1, ""}, KeepCase{"12 м", 1, " м"}, KeepCase{"3-5", 1, ""},
                      KeepCase{".5", 1, "."}, KeepCase{"5.", 1, "."},
                      KeepCase{"123-456-789 01", 2, "12345678901"}, KeepCase{"h=.5м", 0, ".5"},
                      KeepCase{"1.2.3", 0, "1.2.3"}, KeepCase{"x. 5", 0, "5"},
                      KeepCase{",5", 0, ",5"}, KeepCase{"a1;2:3-4b", 0, "1;2:3-4"}));

// ---- cell text ----

struct CleanCase {
  QString text;
  bool dashMeansEmpty;
  QString expected;
};
void PrintTo(const CleanCase& c, std::ostream* os) { *os << c.dashMeansEmpty << ' ' << Shown(c.text); }

class CleanCellTextTest : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanCellTextTest, Cleans) {
  EXPECT_EQ(CleanCellText(GetParam().text, GetParam().dashMeansEmpty), GetParam().expected);
}

// A trailing CR LF, NUL and character 30 go, runs of blanks become one and the ends are trimmed.
// With dashMeansEmpty, a cell of only dashes and blanks such as " - " or "- -" becomes empty,
// while a dash beside other text stays. Without it, "--" still shrinks to one dash.
INSTANTIATE_TEST_SUITE_P(
    Cases, CleanCellTextTest,
    ::testing::Values(CleanCase{"\r", false, "\r"},  // a lone break is kept: needs two characters
                      CleanCase{"a\r\n", false, "a"}, CleanCase{"a \r\n", false, "a"},
                      CleanCase{QString("a") + QChar(0), false, "a"},
                      CleanCase{"  a    b  ", false, "a b"},
                      CleanCase{QString("a") + QChar(30) + "b", false, "ab"},
                      CleanCase{" - ", true, ""}, CleanCase{" - ", false, "-"},
                      CleanCase{"- -", true, ""}, CleanCase{"--", false, "-"},
                      CleanCase{"a - b", true, "a - b"}, CleanCase{"-5", true, "-5"},
                      CleanCase{"", true, ""}));

// ---- rounding, blanks, dates, two decimals ----

class RoundNumberTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RoundNumberTextTest, RoundsByTheFirstDecimal) {
  EXPECT_EQ(RoundNumberText(GetParam().input), GetParam().expected);
}

// Only the first decimal decides, half away from zero: "2.45" gives 2, "-2.7" gives -3 and "-0.3"
// gives 0 without a sign. A comma counts as the decimal sign and inner blanks are skipped, so "1
// 234,56" gives 1235. Text with no fraction, even "12,0", comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundNumberTextTest,
    ::testing::Values(TextCase{"12.4", "12"}, TextCase{"12,5", "13"}, TextCase{"2.45", "2"},
                      TextCase{"-2.3", "-2"}, TextCase{"-2.7", "-3"}, TextCase{"0.5", "1"},
                      TextCase{"-0.3", "0"}, TextCase{"9.5", "10"}, TextCase{"12.5abc", "13"},
                      TextCase{"1 234,56", "1235"},
                      // no fraction: the text comes back as passed
                      TextCase{"12,0", "12,0"}, TextCase{"7", "7"}, TextCase{"abc", "abc"},
                      TextCase{"", ""}));

TEST(NormalizeBlanksTest, TurnsStarsIntoSingleBlanks) {
  // Stars count as blanks, runs shrink to one and the ends are trimmed, so text of only stars
  // gives an empty string.
  EXPECT_EQ(NormalizeBlanks("  ул.**Мира  "), "ул. Мира");
  EXPECT_EQ(NormalizeBlanks(""), "");
  EXPECT_EQ(NormalizeBlanks("***"), "");
}

class FormatXmlDateTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(FormatXmlDateTest, WritesYearMonthDay) {
  EXPECT_EQ(FormatXmlDate(GetParam().input), GetParam().expected);
}

// Day, month and year separated by "." or "/", or a date already in ISO form, become
// year-month-day. Two-digit years give 15 → 2015 and 45 → 1945. An impossible date, a missing
// part, four parts or non-numbers give an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatXmlDateTest,
    ::testing::Values(TextCase{"31.12.2015", "2015-12-31"}, TextCase{"5.1.2016", "2016-01-05"},
                      TextCase{"2015-12-31", "2015-12-31"}, TextCase{"05/01/2016", "2016-01-05"},
                      TextCase{"1.2.15", "2015-02-01"}, TextCase{"1.2.45", "1945-02-01"},
                      TextCase{"29.02.2015", ""}, TextCase{"31.12", ""}, TextCase{"32.13.2015", ""},
                      TextCase{"", ""}, TextCase{"-", ""}, TextCase{"a.b.c", ""},
                      TextCase{"1.2.3.2015", ""}));

class FormatTwoDecimalsTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(FormatTwoDecimalsTest, WritesTwoDecimals) {
  EXPECT_EQ(FormatTwoDecimals(GetParam().input), GetParam().expected);
}

// Halfway rounds away from zero on the written digits: "2.675" gives 2.68 although the nearest
// double lies below it. "-0.001" gives 0.00 without a sign, and text that is no number gives 0.00.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTwoDecimalsTest,
    ::testing::Values(TextCase{"12,346", "12.35"}, TextCase{"abc", "0.00"}, TextCase{"-1.5", "-1.50"},
                      TextCase{" 7 ", "7.00"}, TextCase{"12.345", "12.35"},  // halfway goes up
                      TextCase{"2.675", "2.68"}, TextCase{"-2.675", "-2.68"},
                      TextCase{"99.999", "100.00"}, TextCase{"-0.001", "0.00"},
                      TextCase{"1 000 000,1", "1000000.10"}, TextCase{"0.005", "0.01"}));

// ---- quoted lines ----

struct SplitCase {
  QString line;
  QStringList values;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << Shown(c.line); }

class SplitQuotedValuesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitQuotedValuesTest, ReadsTheFields) {
  EXPECT_EQ(SplitQuotedValues(GetParam().line), GetParam().values);
}

// Each field is the text between a pair of quotes, with a doubled quote read as one, and text
// between fields is skipped. A last field missing its closing quote is still read, but a lone
// opening quote at the end adds nothing. No quotes gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitQuotedValuesTest,
    ::testing::Values(SplitCase{R"("a","b""c","")", QStringList{"a", "b\"c", ""}},
                      SplitCase{R"("x" junk "y")", QStringList{"x", "y"}},
                      SplitCase{R"("a","b)", QStringList{"a", "b"}},
                      SplitCase{R"("a",")", QStringList{"a"}},
                      SplitCase{R"("")", QStringList{""}},
                      SplitCase{R"("a""")", QStringList{"a\""}},
                      SplitCase{R"("a""""b")", QStringList{"a\"\"b"}},
                      SplitCase{"", QStringList{}},
                      SplitCase{"no quotes, at all", QStringList{}}));

TEST(SplitQuotedValuesTest, EmptyLineHasNoUpperBound) {
  // SafeUBound gives the last index, so -1 for an empty list.
  EXPECT_EQ(SafeUBound(SplitQuotedValues("")), -1);
  EXPECT_EQ(SafeUBound(QStringList{}), -1);
  EXPECT_EQ(SafeUBound(SplitQuotedValues(R"("a","b")")), 1);
}

TEST(JoinQuotedValuesTest, SplitReadsBackWhatJoinWrote) {
  // An empty value, quotes and a comma are included because each must survive the join and split
  // unchanged.
  const QStringList values{"a", "", "b\"c", "\"\"", "x,y"};
  EXPECT_EQ(JoinQuotedValues(values), R"("a","","b""c","""""","x,y")");
  EXPECT_EQ(SplitQuotedValues(JoinQuotedValues(values)), values);
}

// ---- list-value encoding ----

class EscapeListValueTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(EscapeListValueTest, KeepsTheValueOnOneLine) {
  const QString encoded = EscapeListValue(GetParam().input);
  EXPECT_EQ(encoded, GetParam().expected);
  EXPECT_FALSE(encoded.contains(u'\r') || encoded.contains(u'\n'));
}

// CR LF, a lone LF and a lone CR each become one <ENTER>, so "\r\n\n" makes two, and quotes are
// doubled.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeListValueTest,
    ::testing::Values(TextCase{"a\r\nb", "a<ENTER>b"}, TextCase{"a\nb", "a<ENTER>b"},
                      TextCase{"a\rb", "a<ENTER>b"}, TextCase{"a\n\nb", "a<ENTER><ENTER>b"},
                      TextCase{"a\r\n\nb", "a<ENTER><ENTER>b"}, TextCase{"say \"hi\"", "say \"\"hi\"\""},
                      TextCase{"", ""}));

TEST(UnescapeListValueTest, DecodesBreaksAndQuotes) {
  EXPECT_EQ(UnescapeListValue("a<ENTER>b"), "a\r\nb");
  // Decoding is case-sensitive and writes the break back as CR LF.
  EXPECT_EQ(UnescapeListValue("a<enter>b"), "a<enter>b");  // only the upper-case word
  EXPECT_EQ(UnescapeListValue("say \"\"hi\"\""), "say \"hi\"");
  // A value that held the word itself comes back with a break in its place.
  EXPECT_EQ(UnescapeListValue(EscapeListValue("x<ENTER>y")), "x\r\ny");
}

TEST(ListValueInQuotedLineTest, OneQuoteStandsAsFourInTheFile) {
  const QString value = "ООО \"Ромашка\"\nстрока 2";
  const QString line = JoinQuotedValues({EscapeListValue(value)});
  // EscapeListValue doubles the quote once and JoinQuotedValues doubles it again, so each quote
  // stands as four in the line. Splitting undoes one doubling and unescaping the other.
  EXPECT_EQ(line, "\"ООО \"\"\"\"Ромашка\"\"\"\"<ENTER>строка 2\"");
  EXPECT_EQ(UnescapeListValue(SplitQuotedValues(line).value(0)), "ООО \"Ромашка\"\r\nстрока 2");
}

}  // namespace
