#include "app/number_text.h"

#include <algorithm>

#include "app/module1_text.h"

namespace Module1 {
namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool allZeros(const QString& digits) { return digits.count(u'0') == digits.size(); }

// A minus as a keyboard, a word processor or a PDF writes it.
bool isMinus(QChar c) { return c == u'-' || c == QChar(0x2212) || c.category() == QChar::Punctuation_Dash; }

// Beyond this an exponent gives no number a cell could show.
constexpr int kMostExponent = 1000;

// A hexadecimal or octal whole number after &H or &O; nothing when s does
// not begin with one.
std::optional<DecimalNumber> readPrefixed(const QString& s) {
  if (s.size() < 3 || s.at(0) != u'&') return std::nullopt;
  const QChar kind = s.at(1).toUpper();
  const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
  if (!base) return std::nullopt;
  qsizetype end = 2;
  while (end < s.size() && end < 2 + 15) {
    bool ok = false;
    QString(s.at(end)).toInt(&ok, base);
    if (!ok) break;
    ++end;
  }
  if (end == 2) return std::nullopt;
  bool ok = false;
  const qlonglong v = s.mid(2, end - 2).toLongLong(&ok, base);
  if (!ok) return std::nullopt;
  DecimalNumber d;
  d.whole = QString::number(v);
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

}  // namespace

bool DecimalNumber::isZero() const { return allZeros(whole) && allZeros(fraction); }

std::optional<DecimalNumber> ReadNumberText(const QString& text) {
  const QString s = RemoveSpaces(text);
  if (std::optional<DecimalNumber> prefixed = readPrefixed(s)) return prefixed;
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
    }
  }
  return d;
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
