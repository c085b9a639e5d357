/*
 * Converts between texts and numbers, cleans cell texts, reads dates, and splits, escapes and
 * joins the quoted comma-separated lines of list files. Numbers pass through decimal texts.
 * LeadingNumber reads the number a text begins with, NumberText writes a double with 15
 * significant digits, and the rounding helpers round those digit texts with IncrementDigits
 * instead of in binary. Every function is free and keeps no state; the only statics are two
 * compiled regular expressions.
 */
#include "app/module1_text.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace Module1 {
namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isDigitAt(const QString& s, qsizetype i) { return i >= 0 && i < s.size() && isDigit(s.at(i)); }

// Reads a plain decimal text ("-12.5e3" and the like) independently of the
// machine's locale.
double readDecimal(const QString& text, bool* ok = nullptr) {
  bool good = false;
  // The C locale fixes "." as the decimal sign, so "12.5" reads as 12.5 on any machine. A text
  // that fails, or that gives infinity, yields 0 with ok false.
  const double v = QLocale::c().toDouble(text, &good);
  if (ok) *ok = good && std::isfinite(v);
  return good && std::isfinite(v) ? v : 0.0;
}

QString stripLeadingZeros(const QString& digits) {
  qsizetype i = 0;
  while (i + 1 < digits.size() && digits.at(i) == u'0') ++i;
  return digits.mid(i);
}

// Removes runs of blanks down to one blank, and blanks at both ends.
QString collapseBlanks(QString s) {
  while (s.contains(QStringLiteral("  "))) s.replace(QStringLiteral("  "), QStringLiteral(" "));
  while (s.startsWith(u' ')) s.remove(0, 1);
  while (s.endsWith(u' ')) s.chop(1);
  return s;
}

QString trimBlanks(const QString& s) {
  qsizetype b = 0;
  qsizetype e = s.size();
  while (b < e && s.at(b) == u' ') ++b;
  while (e > b && s.at(e - 1) == u' ') --e;
  return s.mid(b, e - b);
}

}  // namespace

QString IncrementDigits(QString digits) {
  // Carries from the right: in "199" both nines become "0" and the "1" becomes "2", giving "200".
  // All nines, as in "99", become "00" and get a leading "1"; an empty text gives "1".
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    if (digits[i] != u'9') {
      digits[i] = QChar(digits[i].unicode() + 1);
      return digits;
    }
    digits[i] = u'0';
  }
  return u'1' + digits;
}

namespace {

// A plain whole number (a sign, at most 15 digits, nothing else), as the
// numbers of document lines are, read without building texts; nothing for
// anything else. Fifteen digits are exact in a double.
std::optional<double> plainWholeNumber(const QString& text) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  const bool negative = n > 0 && text.at(0) == u'-';
  if (n > 0 && (negative || text.at(0) == u'+')) i = 1;
  // An empty text, a lone sign, or more than 15 digits such as "1234567890123456" falls through to
  // the general reader.
  if (i == n || n - i > 15) return std::nullopt;
  qint64 v = 0;
  for (; i < n; ++i) {
    if (!isDigit(text.at(i))) return std::nullopt;
    // Fifteen digits stay below 10^15, so the qint64 cannot overflow.
    v = v * 10 + (text.at(i).unicode() - u'0');
  }
  return negative ? -static_cast<double>(v) : static_cast<double>(v);
}

}  // namespace

bool IsNumberSpace(QChar c) {
  // Among ASCII characters only blank, tab and LF count, so a CR stays in the output of
  // RemoveSpaces.
  if (c.unicode() < 0x80) return c == u' ' || c == u'\t' || c == u'\n';
  return c.category() == QChar::Separator_Space;
}

QString RemoveSpaces(const QString& text) {
  QString s;
  s.reserve(text.size());
  for (QChar c : text)
    if (!IsNumberSpace(c)) s.append(c);
  return s;
}

double LeadingNumber(const QString& text) {
  // This is the fast path: "+7" gives 7 and "-12" gives -12. "12.5" and " 12" go on to the general
  // reader.
  if (const std::optional<double> whole = plainWholeNumber(text)) return *whole;
  const QString s = RemoveSpaces(text);

  qsizetype i = 0;
  const qsizetype n = s.size();
  QString out;
  if (i < n && (s.at(i) == u'+' || s.at(i) == u'-')) {
    if (s.at(i) == u'-') out.append(u'-');
    ++i;
  }
  QString intPart;
  while (i < n && isDigit(s.at(i))) intPart.append(s.at(i++));
  QString fracPart;
  if (i < n && s.at(i) == u'.') {
    ++i;
    while (i < n && isDigit(s.at(i))) fracPart.append(s.at(i++));
  }
  // "-abc" and "." give 0. ".5" gets a leading "0" and reads as 0.5.
  if (intPart.isEmpty() && fracPart.isEmpty()) return 0.0;
  out += intPart.isEmpty() ? QStringLiteral("0") : intPart;
  if (!fracPart.isEmpty()) out += u'.' + fracPart;

  if (i < n && (s.at(i) == u'E' || s.at(i) == u'e')) {
    qsizetype j = i + 1;
    QString exp;
    if (j < n && (s.at(j) == u'+' || s.at(j) == u'-')) exp.append(s.at(j++));
    const qsizetype digitsFrom = j;
    while (j < n && isDigit(s.at(j))) exp.append(s.at(j++));
    // An exponent sign without digits is dropped, so "12e" and "12e+" both read 12.
    if (j > digitsFrom) out += u'e' + exp;
  }
  return readDecimal(out);
}

QString NumberText(double value) {
  if (!std::isfinite(value) || value == 0.0) return QStringLiteral("0");
  // "d.dddddddddddddde±x": the 15 significant digits and the exponent.
  const QString sci = QString::number(value, 'e', 14);
  const bool negative = sci.startsWith(u'-');
  const qsizetype ePos = sci.indexOf(u'e');
  QString digits = sci.mid(negative ? 1 : 0, ePos - (negative ? 1 : 0));
  digits.remove(u'.');
  const int exponent = sci.mid(ePos + 1).toInt();
  while (digits.size() > 1 && digits.endsWith(u'0')) digits.chop(1);

  QString result;
  // Continuing the example: the digits trim to "12345" and the exponent is 3, so pointAfter is 4
  // and the result is "1234.5". For 0.00123, pointAfter is -2, giving "0." + "00" + "123". For
  // 1.5e20, pointAfter is 21, giving "15" followed by 19 zeros.
  const int pointAfter = exponent + 1;  // digits before the decimal sign
  if (pointAfter <= 0) {
    result = QStringLiteral("0.") + QString(-pointAfter, u'0') + digits;
  } else if (pointAfter >= digits.size()) {
    result = digits + QString(pointAfter - digits.size(), u'0');
  } else {
    result = digits.left(pointAfter) + u'.' + digits.mid(pointAfter);
  }
  return negative ? u'-' + result : result;
}

double GetNumberFromDigits(const QString& text) {
  QString digits;
  for (QChar c : text)
    if (isDigit(c)) digits.append(c);
  // Signs and points are dropped along with everything else, so "-1.5" gives 15.
  if (digits.isEmpty()) return 0.0;
  return readDecimal(digits);
}

QString KeepNumericChars(const QString& text, int mode) {
  QString out;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    const bool digitsAround = isDigitAt(text, i - 1) && isDigitAt(text, i + 1);
    // Mode 1 keeps what is not part of a number. For "12,5 руб" the comma between 2 and 5 is
    // dropped and the blank after 5 is kept, giving " руб". Mode 2 keeps only digits.
    if (mode == 1) {
      if (isDigit(c)) continue;
      const bool separator = c == u',' || c == u'.' || IsNumberSpace(c) || c == u'-';
      if (separator && i > 0 && digitsAround) continue;
      out.append(c);
    } else if (mode == 2) {
      if (isDigit(c)) out.append(c);
    } else {
      if (isDigit(c) || c == u';' || c == u':' || c == u'-') {
        out.append(c);
      } else if (c == u'.' || c == u',') {
        // Any other mode keeps a point or comma only when it comes first, stands between digits,
        // or follows "=": "a1.2b.c" gives "1.2".
        if (i == 0 || digitsAround || text.at(i - 1) == u'=') out.append(c);
      }
    }
  }
  return out;
}

QString CleanCellText(const QString& text, bool dashMeansEmpty) {
  QString s = trimBlanks(text);
  // At least one character is kept. Blanks that stood before the removed line breaks go in the
  // next step, so "ab \r\n" becomes "ab " and then "ab".
  while (s.size() > 1) {
    const QChar last = s.back();
    if (last != u'\n' && last != u'\r' && last != QChar(0)) break;
    s.chop(1);
  }
  s = collapseBlanks(s);
  s.remove(QChar(30));

  const QString dashResult = dashMeansEmpty ? QString() : QStringLiteral("-");
  if (s == QStringLiteral("-")) return dashResult;
  // Dashes with only blanks between them, such as "- -" or "--", count as a lone dash: every piece
  // split at "-" is blank.
  if (!s.isEmpty() && s.contains(u'-')) {
    bool onlyDashes = true;
    for (const QString& piece : s.split(u'-'))
      if (!trimBlanks(piece).isEmpty()) {
        onlyDashes = false;
        break;
      }
    if (onlyDashes) return dashResult;
  }
  return s;
}

QString RoundNumberText(const QString& text) {
  QString dotted = text;
  dotted.replace(u',', u'.');
  const QString number = NumberText(LeadingNumber(dotted));
  const qsizetype point = number.indexOf(u'.');
  // A number with no decimal part returns the original text, not the number: "12 шт" stays "12
  // шт".
  if (point < 0 || point + 1 >= number.size()) return text;

  const bool negative = number.startsWith(u'-');
  QString whole = number.mid(negative ? 1 : 0, point - (negative ? 1 : 0));
  // Rounds half away from zero on the first decimal digit. "2,5" gives "3" and "-2.5" gives "-3".
  // "-0.4" gives "0" with no sign.
  if (number.at(point + 1) >= u'5') whole = IncrementDigits(whole);
  whole = stripLeadingZeros(whole);
  if (whole == QStringLiteral("0")) return whole;
  return negative ? u'-' + whole : whole;
}

QString NormalizeBlanks(const QString& text) {
  if (text.isEmpty()) return text;
  QString s = text;
  // A "*" counts as a blank: "a**b" gives "a b".
  s.replace(u'*', u' ');
  return collapseBlanks(s);
}

QString Quoted(const QString& text) { return u'"' + text + u'"'; }

bool IsEmptyOrDash(const QString& text) { return text.isEmpty() || text == QLatin1String("-"); }

QString FormatXmlDate(const QString& text) {
  if (IsEmptyOrDash(text)) return QString();
  const QString separators = QStringLiteral("./ ,-");
  bool twice = false;
  for (QChar sep : separators)
    if (text.count(sep) == 2) twice = true;
  // Some separator must occur exactly twice: "31.12.2015" passes, "31122015" does not.
  if (!twice) return QString();

  QString s = text;
  s.replace(u'.', u'/');
  // Once "." has become "/", runs of separators split together, so "31. 12. 2015" still gives
  // three parts.
  static const QRegularExpression splitter(QStringLiteral("[/ ,\\-]+"));
  const QStringList parts = s.split(splitter, Qt::SkipEmptyParts);
  if (parts.size() != 3) return QString();
  static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));
  for (const QString& p : parts)
    if (!digitsOnly.match(p).hasMatch()) return QString();

  int year = 0;
  int month = 0;
  int day = 0;
  if (parts[0].size() == 4) {  // year first, as in "2015-12-31"
    if (parts[1].size() > 2 || parts[2].size() > 2) return QString();
    year = parts[0].toInt();
    month = parts[1].toInt();
    day = parts[2].toInt();
  } else {  // day, month, year
    if (parts[0].size() > 2 || parts[1].size() > 2) return QString();
    day = parts[0].toInt();
    month = parts[1].toInt();
    if (parts[2].size() == 4) {
      year = parts[2].toInt();
    } else if (parts[2].size() == 2) {
      // Two-digit years fall in 1930..2029, as the old platform completed them.
      const int yy = parts[2].toInt();
      // Example: "1.2.29" gives 2029 and "1.2.30" gives 1930.
      year = yy < 30 ? 2000 + yy : 1900 + yy;
    } else {
      return QString();
    }
  }
  const QDate date(year, month, day);
  // QDate refuses impossible days such as 31.2.2015, which give "".
  if (!date.isValid()) return QString();
  return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate DateOfText(const QString& text) { return QDate::fromString(FormatXmlDate(text), Qt::ISODate); }

QString FormatTwoDecimals(const QString& text) {
  QString s = trimBlanks(text);
  s.replace(u',', u'.');
  // Rounds the decimal digits themselves, half away from zero, so that
  // 12.345 gives 12.35 whatever its binary form is.
  const QString number = NumberText(LeadingNumber(s));
  const bool negative = number.startsWith(u'-');
  const QString body = negative ? number.mid(1) : number;
  const qsizetype point = body.indexOf(u'.');
  const QString whole = point < 0 ? body : body.left(point);
  QString frac = point < 0 ? QString() : body.mid(point + 1);
  while (frac.size() < 3) frac.append(u'0');

  QString cents = whole + frac.left(2);
  // Example: "12.345" gives cents "1234"; the third decimal "5" raises it to "1235", giving
  // "12.35". "-0.004" gives cents "000", padded back to "0.00", and gets no minus because the
  // value is zero.
  if (frac.at(2) >= u'5') cents = IncrementDigits(cents);
  cents = stripLeadingZeros(cents);
  while (cents.size() < 3) cents.prepend(u'0');
  const QString result = cents.left(cents.size() - 2) + u'.' + cents.right(2);
  const bool zero = cents.count(u'0') == cents.size();
  return negative && !zero ? u'-' + result : result;
}

QStringList SplitQuotedValues(const QString& line) {
  QStringList values;
  QString current;
  bool inside = false;
  const qsizetype n = line.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = line.at(i);
    if (c == u'"') {
      // Inside quotes a doubled quote stands for one quote: "a""b" gives a"b. Characters outside
      // quotes, such as the separating commas, are skipped, and "" gives an empty value.
      if (inside && i + 1 < n && line.at(i + 1) == u'"') {
        current.append(u'"');
        ++i;
      } else if (inside) {
        values.append(current);
        current.clear();
        inside = false;
      } else {
        inside = true;
      }
    } else if (inside) {
      current.append(c);
    }
  }
  // An unclosed last value is kept only when it holds characters.
  if (inside && !current.isEmpty()) values.append(current);
  return values;
}

QString NormalizeLineBreaks(const QString& text) {
  QString s = text;
  // The order matters. CR LF first becomes LF so that the lone-CR step does not turn it into two
  // breaks; then every LF becomes CR LF.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(u'\r', u'\n');
  s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return s;
}

QString OneLine(const QString& text) {
  if (!text.contains(u'\n') && !text.contains(u'\r')) return text;
  // Each break becomes one blank, so "a\n\nb" gives two blanks.
  return NormalizeLineBreaks(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

QString EscapeListValue(const QString& text) {
  // Every kind of line break becomes CR LF first: a lone LF or a lone CR
  // would otherwise split the line in the file.
  QString s = NormalizeLineBreaks(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("<ENTER>"));
  s.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return s;
}

QString UnescapeListValue(const QString& text) {
  QString s = text;
  // Turns each marker back into CR LF and each doubled quote into one quote.
  s.replace(QStringLiteral("<ENTER>"), QStringLiteral("\r\n"));
  s.replace(QStringLiteral("\"\""), QStringLiteral("\""));
  return s;
}

QString JoinQuotedValues(const QStringList& values) {
  QStringList fields;
  fields.reserve(values.size());
  // The loop variable is a by-value copy, so the replace leaves the caller's list unchanged. An
  // empty value is written as "".
  for (QString v : values) fields.append(u'"' + v.replace(u'"', QStringLiteral("\"\"")) + u'"');
  return fields.join(u',');
}

}  // namespace Module1
