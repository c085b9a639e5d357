#pragma once
// Stateless text, number and quoted-line helpers. None reports anything: a
// failing step gives the documented default.
#include <QDate>
#include <QString>
#include <QStringList>

namespace Module1 {

// The upper bound of a container (size - 1), -1 when it is empty.
template <class C>
int SafeUBound(const C& c) {
  return static_cast<int>(c.size()) - 1;
}

// Adds one to a text of decimal digits ("199" -> "200").
QString IncrementDigits(QString digits);

// Whether a character is a space a typed or pasted number may hold: a blank,
// a tab, a line feed or any other Unicode space, such as the no-break spaces
// (U+00A0, U+2007, U+202F) that spreadsheets group thousands with.
bool IsNumberSpace(QChar c);
// The text without any such space, as a number is read.
QString RemoveSpaces(const QString& text);

// The leading number of a text: spaces of every kind (IsNumberSpace) anywhere
// are skipped; an optional sign, digits with at most one "." and an optional
// exponent are read; 0 when the text does not begin with a number.
double LeadingNumber(const QString& text);

// A number as a number text: at most 15 significant digits, "." as the decimal
// sign, no group separators, no trailing zeros after the decimal sign.
QString NumberText(double value);

// A value that stands for nothing: "" or a lone "-".
bool IsEmptyOrDash(const QString& text);

double GetNumberFromDigits(const QString& text);
QString KeepNumericChars(const QString& text, int mode);
QString CleanCellText(const QString& text, bool dashMeansEmpty);
QString RoundNumberText(const QString& text);
QString NormalizeBlanks(const QString& text);
QString FormatXmlDate(const QString& text);
// The date a text gives, read as FormatXmlDate reads it (d.M.yyyy, a year of
// two digits as 1930-2029, the ISO form); an invalid date when it is none.
QDate DateOfText(const QString& text);
QString FormatTwoDecimals(const QString& text);
QStringList SplitQuotedValues(const QString& line);
QString EscapeListValue(const QString& text);
QString UnescapeListValue(const QString& text);

// The text in double quotes, as messages and protocols quote names and values.
QString Quoted(const QString& text);

// Every line break of the text (CR LF, a lone LF as Qt's editors give, a lone
// CR) as the pair CR LF.
QString NormalizeLineBreaks(const QString& text);

// The text as one line: every line break, whichever system wrote it, one blank.
QString OneLine(const QString& text);

// Writes values as one quoted-field line: each value in double quotes with its
// quotes doubled, separated by commas.
QString JoinQuotedValues(const QStringList& values);

}  // namespace Module1
