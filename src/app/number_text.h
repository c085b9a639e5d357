#pragma once
// Number texts as the grids' rounding and the XML export read and write
// them. Both read the decimal text itself and round it there, never through
// a binary floating-point number, so that every digit a value holds is kept:
// a cost of 20 digits with 4 decimals comes back digit for digit.
#include <QString>
#include <optional>

namespace Module1 {

// A number read from a text, as decimal digits.
struct DecimalNumber {
  bool negative = false;
  QString whole;     // the digits before the decimal sign, "" for none
  QString fraction;  // the digits after it
  bool isZero() const;
};

// The number a text begins with. Spaces of every kind (IsNumberSpace)
// anywhere are skipped; then an optional sign: "+", "-", the minus sign
// U+2212 or any dash (U+2013 and the like, as word processors write a minus);
// digits with at most one decimal sign ("." or ","); an optional exponent (E
// or D, an optional sign, digits), which moves the decimal sign. &H and &O
// lead a hexadecimal or octal whole number of at most 15 digits. What follows
// the number is ignored. Nothing when the text does not begin with a number,
// or its exponent is beyond a thousand.
std::optional<DecimalNumber> ReadNumberText(const QString& text);

// Whether a text that reads as 0 holds more than a zero: a further number
// after it ("0 руб. 50 коп.", "0-5") or a hexadecimal number as programs
// write one ("0x10", "0xFF"). A zero with a unit only ("0 руб.", "0 м2") is
// a zero. False for a text that reads as no number or as another number.
bool ZeroHoldsMore(const QString& text);

// Whether the reading of a text that begins with a number stops before the
// text's end, its spaces aside: "1,234,567.89" reads as 1.234, "15 руб. 50
// коп." as 15. False for a text read whole ("1 234 567,89", "7 ,5") and for
// one that begins with no number.
bool ReadInPart(const QString& text);

// The number with exactly `decimals` decimals, a half of the last decimal
// kept rounded away from zero: "." as the decimal sign, at least one digit
// before it, no grouping, and "-" before a negative value that does not
// round to zero. The window and the export both round so, so the file
// carries the number the cell shows.
QString FormatNumberText(const DecimalNumber& number, int decimals);

// The digits that an XML schema's totalDigits counts in a number text: those
// before the decimal sign ("." or ",") without leading zeros and those after
// it without trailing zeros. Blanks, signs and anything else are not counted.
int NumberDigitCount(const QString& text);

}  // namespace Module1
