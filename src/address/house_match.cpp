/*
 * Turns the house, korpus and building texts into one designation string and tests it against
 * comma-separated house lists. HouseDesignation rewrites each text by the word after its first
 * blank and joins the three results. HouseListMatches splits a list on commas and asks
 * HouseElementMatches about each element. An element that starts with a parity letter or holds a
 * hyphen is a range, tested against the designation's leading decimal. Any other element is
 * compared whole.
 */
#include "address/house_match.h"

#include <cmath>
#include <optional>

namespace address {

namespace {

// The decimal number at the start of a text (digits, and a point with more
// digits); 0 when the text does not start with a digit.
double LeadingDecimal(const QString& text) {
  qsizetype end = 0;
  while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128) ++end;
  // With no leading ASCII digit the result is 0, e.g. "к1" gives 0.
  if (end == 0) return 0;
  // A point counts only when a digit follows it: "12.5а" gives 12.5, while "12." gives 12.
  if (end + 1 < text.size() && text[end] == u'.' && text[end + 1].isDigit() && text[end + 1].unicode() < 128) {
    ++end;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128) ++end;
  }
  return text.left(end).toDouble();
}

// Halves to even, as the classifier's numbers were rounded.
long long Nearest(double v) { return static_cast<long long>(std::nearbyint(v)); }

// When hasBlank is false, number holds the whole text and word is empty.
struct Split {
  bool hasBlank = false;
  QString number;  // before the first blank
  QString word;    // after it, lower case
};
Split SplitAtBlank(const QString& text) {
  // Only the first blank splits, so "2 корп 3" gives number "2" and word "корп 3".
  const qsizetype p = text.indexOf(u' ');
  if (p < 0) return {false, text, QString()};
  return {true, text.left(p), text.mid(p + 1).toLower()};
}

}  // namespace

QString HouseDesignation(const QString& house, const QString& korpus, const QString& building) {
  QString h = house;
  if (const Split s = SplitAtBlank(house); s.hasBlank) {
    // "5 вл" gives "влд5". An unrecognised word is dropped: "12 abc" gives "12".
    if (s.word == QStringLiteral("вл")) h = QStringLiteral("влд") + s.number;
    else if (s.word == QStringLiteral("сооружение")) h = QStringLiteral("сооружение") + s.number;
    else h = s.number;
  }
  QString k;
  if (!korpus.isEmpty()) {
    const Split s = SplitAtBlank(korpus);
    if (!s.hasBlank) k = QStringLiteral("к") + korpus;
    else if (s.word == QStringLiteral("вл") && h.isEmpty()) k = QStringLiteral("влд") + s.number;
    else if (s.word == QStringLiteral("сооружение")) k = QStringLiteral("сооружение") + s.number;
    else if (s.word == QStringLiteral("строение") &&
             (building.isEmpty() || building.toLower().contains(QStringLiteral("литера"))))
      k = QStringLiteral("стр") + s.number;
    else k = QStringLiteral("к") + s.number;
  }
  QString b;
  if (!building.isEmpty()) {
    const Split s = SplitAtBlank(building);
    // A building without a word gets "стр": "2" gives "стр2".
    if (!s.hasBlank) b = QStringLiteral("стр") + building;
    else if (s.word == QStringLiteral("литера")) b = QStringLiteral("литер") + s.number;
    else if (s.word == QStringLiteral("сооружение") && k.isEmpty()) b = QStringLiteral("сооружение") + s.number;
    else if (s.word == QStringLiteral("корп") && k.isEmpty()) b = QStringLiteral("к") + s.number;
    else b = QStringLiteral("стр") + s.number;
  }
  // For example, "12", "1" and "2" give "12" + "к1" + "стр2" = "12к1стр2".
  return h + k + b;
}

bool HouseElementMatches(const QString& element, const QString& designation) {
  enum class Kind { Any, Even, Odd } kind = Kind::Any;
  QString e = element;
  bool range = false;
  if (e.startsWith(u'Ч', Qt::CaseInsensitive)) {
    kind = Kind::Even;
    e.remove(0, 1);
    range = true;
  }
  // Both letters are checked in this order, so "ЧН..." strips both and ends as Odd. A lone "Ч" is
  // a range from 1 with no upper bound, so it admits every even number.
  if (e.startsWith(u'Н', Qt::CaseInsensitive)) {
    kind = Kind::Odd;
    e.remove(0, 1);
    range = true;
  }
  double lower = 1;
  std::optional<double> upper;  // none: a parity without bounds admits every number
  if (e.contains(u'-')) {
    range = true;
    e.remove(u'(');
    e.remove(u')');
    // "Ч(2-40)" loses its parentheses and gives lower 2 and upper 40. Bounds are rounded half to
    // even, so 2.5 gives 2.
    lower = static_cast<double>(Nearest(LeadingDecimal(e)));
    upper = static_cast<double>(Nearest(LeadingDecimal(e.mid(e.indexOf(u'-') + 1))));
  }
  if (range) {
    // A designation that does not start with an ASCII digit, such as "влд5", fails every range.
    if (designation.isEmpty() || !designation[0].isDigit() || designation[0].unicode() >= 128) return false;
    const double v = LeadingDecimal(designation);
    // The bounds are compared against the unrounded value, so "40.5" fails an upper bound of 40.
    // Parity uses the rounded value: "12к1" gives 12, which is even.
    if (v < lower || (upper && v > *upper)) return false;
    const long long n = Nearest(v);
    return kind == Kind::Any || (kind == Kind::Even ? n % 2 == 0 : n % 2 != 0);
  }
  if (element.compare(designation, Qt::CaseInsensitive) == 0) return true;
  if (!designation.contains(QStringLiteral("влд"))) return false;
  QString twice = designation;
  // "влд5" also matches an element written "двлд5", letter case ignored.
  twice.replace(QStringLiteral("влд"), QStringLiteral("двлд"));
  return twice.compare(element, Qt::CaseInsensitive) == 0;
}

// Elements are not trimmed. An empty list yields one empty element, which matches only an empty
// designation.
bool HouseListMatches(const QString& list, const QString& designation) {
  for (const QString& element : list.split(u','))
    if (HouseElementMatches(element, designation)) return true;
  return false;
}

}  // namespace address
