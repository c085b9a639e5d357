#include "app/number_text.h"

#include <algorithm>

#include "app/module1_text.h"

namespace Module1 {
namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isHexDigit(QChar c) { return isDigit(c) || (c.toLower() >= u'a' && c.toLower() <= u'f'); }

bool allZeros(const QString& digits) { return digits.count(u'0') == digits.size(); }

// A minus as a keyboard, a word processor or a PDF writes it.
bool isMinus(QChar c) { return c == u'-' || c == QChar(0x2212) || c.category() == QChar::Punctuation_Dash; }

// Beyond this an exponent gives no number a cell could show.
constexpr int kMostExponent = 1000;

// A hexadecimal or octal whole number after &H or &O; nothing when s does
// not begin with one.
std::optional<DecimalNumber> readPrefixed(const QString& s, qsizetype& end) {
  if (s.size() < 3 || s.at(0) != u'&') return std::nullopt;
  const QChar kind = s.at(1).toUpper();
  const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
  if (!base) return std::nullopt;
  qsizetype last = 2;
  while (last < s.size() && last < 2 + 15) {
    bool ok = false;
    QString(s.at(last)).toInt(&ok, base);
    if (!ok) break;
    ++last;
  }
  if (last == 2) return std::nullopt;
  bool ok = false;
  const qlonglong v = s.mid(2, last - 2).toLongLong(&ok, base);
  if (!ok) return std::nullopt;
  DecimalNumber d;
  d.whole = QString::number(v);
  end = last;
  return d;
}

// Moves the decimal sign of d by `shift` places (to the right when positive).
void shiftPoint(DecimalNumber& d, int shift) {
  if (shift > 0) {
    QString moved = d.fraction.left(shift);
    moved += QString(shift - moved.size(), u'0');
    d.whole += moved;
    d.fraction = d.fraction.mid(shift);
  } else if (shift < 0) {
    const int n = -shift;
    QString whole = QString(std::max<qsizetype>(0, n - d.whole.size()), u'0') + d.whole;
    d.fraction = whole.right(n) + d.fraction;
    d.whole = whole.left(whole.size() - n);
  }
}

// The number s begins with (s without spaces); end is set past its last character.
std::optional<DecimalNumber> readNumber(const QString& s, qsizetype& end) {
  if (std::optional<DecimalNumber> prefixed = readPrefixed(s, end)) return prefixed;
  DecimalNumber d;
  qsizetype i = 0;
  const qsizetype n = s.size();
  if (i < n && (s.at(i) == u'+' || isMinus(s.at(i)))) d.negative = s.at(i++) != u'+';
  while (i < n && isDigit(s.at(i))) d.whole.append(s.at(i++));
  if (i < n && (s.at(i) == u'.' || s.at(i) == u',')) {
    ++i;
    while (i < n && isDigit(s.at(i))) d.fraction.append(s.at(i++));
  }
  if (d.whole.isEmpty() && d.fraction.isEmpty()) return std::nullopt;
  if (i < n && QStringLiteral("EeDd").contains(s.at(i))) {
    qsizetype j = i + 1;
    bool down = false;
    if (j < n && (s.at(j) == u'+' || isMinus(s.at(j)))) down = s.at(j++) != u'+';
    QString exponent;
    while (j < n && isDigit(s.at(j))) exponent.append(s.at(j++));
    if (!exponent.isEmpty()) {
      bool ok = false;
      const int e = exponent.size() <= 6 ? exponent.toInt(&ok) : 0;
      if (!ok || e > kMostExponent) return std::nullopt;
      shiftPoint(d, down ? -e : e);
      i = j;
    }
  }
  end = i;
  return d;
}

}  // namespace

bool DecimalNumber::isZero() const { return allZeros(whole) && allZeros(fraction); }

std::optional<DecimalNumber> ReadNumberText(const QString& text) {
  qsizetype end = 0;
  return readNumber(RemoveSpaces(text), end);
}

bool ZeroHoldsMore(const QString& text) {
  qsizetype end = 0;
  const std::optional<DecimalNumber> number = readNumber(RemoveSpaces(text), end);
  if (!number || !number->isZero()) return false;
  // What follows the number in the text as it is written, its spaces kept.
  qsizetype at = 0;
  for (qsizetype read = 0; at < text.size() && read < end; ++at)
    if (!IsNumberSpace(text.at(at))) ++read;
  const QStringView rest = QStringView(text).mid(at);
  // "0xFF": a hexadecimal number as programs write it.
  if (rest.size() >= 2 && rest.at(0).toLower() == u'x' && isHexDigit(rest.at(1))) return true;
  // A digit after a letter belongs to a unit ("0 руб/м2"); any other starts a number.
  for (qsizetype i = 0; i < rest.size(); ++i)
    if (isDigit(rest.at(i)) && (i == 0 || !rest.at(i - 1).isLetter())) return true;
  return false;
}

bool ReadInPart(const QString& text) {
  const QString s = RemoveSpaces(text);
  qsizetype end = 0;
  return readNumber(s, end) && end < s.size();
}

QString FormatNumberText(const DecimalNumber& number, int decimals) {
  decimals = std::max(decimals, 0);
  QString fraction = number.fraction;
  if (fraction.size() < decimals + 1) fraction += QString(decimals + 1 - fraction.size(), u'0');
  QString kept = (number.whole.isEmpty() ? QStringLiteral("0") : number.whole) + fraction.left(decimals);
  const QChar next = fraction.at(decimals);
  if (next >= u'5') kept = IncrementDigits(kept);
  QString whole = kept.left(kept.size() - decimals);
  qsizetype lead = 0;
  while (lead + 1 < whole.size() && whole.at(lead) == u'0') ++lead;
  whole = whole.mid(lead);
  const QString out = decimals > 0 ? whole + u'.' + kept.right(decimals) : whole;
  return number.negative && !allZeros(kept) ? u'-' + out : out;
}

int NumberDigitCount(const QString& text) {
  QString whole;
  QString fraction;
  bool inFraction = false;
  for (const QChar c : text) {
    if (isDigit(c))
      (inFraction ? fraction : whole).append(c);
    else if (c == u'.' || c == u',')
      inFraction = true;
  }
  qsizetype lead = 0;
  while (lead < whole.size() && whole.at(lead) == u'0') ++lead;
  while (fraction.endsWith(u'0')) fraction.chop(1);
  return static_cast<int>(whole.size() - lead + fraction.size());
}

}  // namespace Module1
