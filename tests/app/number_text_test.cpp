#include <gtest/gtest.h>

#include <QString>
#include <random>

#include "app/number_text.h"

using namespace Module1;

namespace {

// The text as the window and the export write it, "" for no number.
QString Formatted(const QString& text, int decimals) {
  const std::optional<DecimalNumber> n = ReadNumberText(text);
  return n ? FormatNumberText(*n, decimals) : QString();
}

TEST(NumberText, ReadsAndRoundsTheDecimalTextItself) {
  const struct {
    const char* text;
    int decimals;
    const char* expected;
  } cases[] = {
      {"123456789012345,6789", 4, "123456789012345.6789"},
      {"99999999999999,99995", 4, "100000000000000.0000"},  // the half carries through every digit
      {"0,125", 2, "0.13"},                                  // a half away from zero
      {"-0,125", 2, "-0.13"},
      {"-0,00001", 4, "0.0000"},  // no minus before a value that rounds to zero
      {"1e5", 4, "100000.0000"},
      {"1,5E-3", 4, "0.0015"},
      {"12,5d+2", 0, "1250"},
      {"7 ,5", 4, "7.5000"},
      {"1\u00A0234\u202F567,5", 1, "1234567.5"},
      {"\u22125", 4, "-5.0000"},  // a minus as Word writes it
      {"\u20135", 4, "-5.0000"},  // an en dash before the digits
      {"+,5", 1, "0.5"},
      {"1,234,567.89", 4, "1.2340"},  // the second decimal sign ends the number
      {"55 кв.м", 2, "55.00"},
      {"&HFF", 0, "255"},
      {"&O17", 0, "15"},
      {"1e1001", 0, ""},  // beyond any cell
      {"e5", 0, ""},
      {"-", 0, ""},
      {"abc", 0, ""},
      {"", 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Formatted(QString::fromUtf8(c.text), c.decimals), QString::fromUtf8(c.expected)) << c.text;
  EXPECT_EQ(Formatted(QStringLiteral("1e1000"), 0), u'1' + QString(1000, u'0'));
}

TEST(NumberText, DigitsCountAsTheSchemaCountsThem) {
  const struct {
    const char* text;
    int digits;
  } cases[] = {
      {"9999999999999999.9999", 20}, {"12345678901234.5600", 16}, {"-0.0500", 2},  // zeros after the point before a digit count
      {"000120.000", 3},             {"12 345,6", 6},             {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberDigitCount(QString::fromUtf8(c.text)), c.digits) << c.text;
}

// Texts made of what numbers are typed and pasted with: reading never fails
// on them, and a number once formatted reads back as itself, so a cell the
// window has rounded is exported as it shows.
TEST(NumberText, SeededTextsReadBackAsTheyAreShown) {
  const QString pieces[] = {QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("9"), QStringLiteral("123"),
                            QStringLiteral(","), QStringLiteral("."), QStringLiteral("-"), QStringLiteral("+"),
                            QStringLiteral("\u2212"), QStringLiteral("\u2013"), QStringLiteral("e"),
                            QStringLiteral("D"), QStringLiteral(" "), QStringLiteral("\u00A0"), QStringLiteral("&H"),
                            QStringLiteral("&O"), QStringLiteral("F"), QStringLiteral("x"), QStringLiteral("999"),
                            QStringLiteral("E-"), QStringLiteral("e+")};
  std::mt19937 rng(44);
  for (int i = 0; i < 5000; ++i) {
    QString text;
    const int n = 1 + static_cast<int>(rng() % 12);
    for (int k = 0; k < n; ++k) text += pieces[rng() % std::size(pieces)];
    const int decimals = static_cast<int>(rng() % 5);
    const QString shown = Formatted(text, decimals);
    if (shown.isEmpty()) continue;
    ASSERT_EQ(Formatted(shown, decimals), shown) << text.toStdString();
    const qsizetype point = shown.indexOf(u'.');
    ASSERT_EQ(point < 0 ? 0 : shown.size() - point - 1, decimals) << text.toStdString();
  }
}

}  // namespace
