#include "editing/grid_text.h"

#include <cstdio>
#include <string>
#include <algorithm>
#include <cmath>

#include "app/module1_text.h"

namespace editing {

double CellNumberValue(const QString& text) {
  QString s = Module1::RemoveSpaces(text);
  if (s.size() > 2 && s.at(0) == u'&') {
    const QChar kind = s.at(1).toUpper();
    const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
    if (base) {
      qsizetype end = 2;
      while (end < s.size()) {
        bool ok = false;
        QString(s.at(end)).toInt(&ok, base);
        if (!ok) break;
        ++end;
      }
      if (end == 2) return 0;
      bool ok = false;
      const qlonglong v = s.mid(2, std::min<qsizetype>(end - 2, 15)).toLongLong(&ok, base);
      return ok ? static_cast<double>(v) : 0;
    }
  }
  // The exponent letter D reads as E.
  qsizetype i = 0;
  if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-')) ++i;
  while (i < s.size() && (s.at(i).isDigit() || s.at(i) == u'.')) ++i;
  if (i < s.size() && (s.at(i) == u'D' || s.at(i) == u'd')) s[i] = u'E';
  return Module1::LeadingNumber(s);
}

std::optional<QString> FormatCellNumber(double value, int decimals) {
  if (!std::isfinite(value) || decimals < 0 || decimals > 30) return std::nullopt;
  const bool negative = value < 0;
  const double a = std::fabs(value);
  // The value's 15 significant digits in fixed notation, rounded from there
  // in decimal, so that a half written in the text rounds up.
  const int whole = a >= 1 ? static_cast<int>(std::floor(std::log10(a))) + 1 : 0;
  const int precision = std::clamp(15 - whole, 0, 40);
  char buffer[512];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*f", precision, a);
  if (length <= 0 || length >= static_cast<int>(sizeof buffer)) return std::nullopt;
  std::string digits(buffer, static_cast<size_t>(length));
  size_t point = digits.find('.');
  if (point == std::string::npos) {
    point = digits.size();
    digits.push_back('.');
  }
  std::string all = digits.substr(0, point) + digits.substr(point + 1);
  const size_t keep = point + static_cast<size_t>(decimals);  // digits kept
  while (all.size() < keep + 1) all.push_back('0');
  const bool up = all[keep] >= '5';
  all.resize(keep);
  if (up) {
    // Carry the one through the kept digits.
    size_t k = all.size();
    while (k > 0 && all[k - 1] == '9') all[--k] = '0';
    if (k == 0) {
      all.insert(all.begin(), '1');
      ++point;
    } else {
      ++all[k - 1];
    }
  }
  std::string out = all.substr(0, all.size() - static_cast<size_t>(decimals));
  if (out.empty()) out = "0";
  if (decimals > 0) out += '.' + all.substr(all.size() - static_cast<size_t>(decimals));
  const bool zero = out.find_first_of("123456789") == std::string::npos;
  if (negative && !zero) out.insert(out.begin(), '-');
  return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

// Whether a text is already a number in the form rounding gives it: an
// optional "-", digits, and "." with exactly `decimals` digits.
static bool InRoundedForm(const QString& text, int decimals) {
  qsizetype i = text.startsWith(u'-') ? 1 : 0;
  const qsizetype start = i;
  while (i < text.size() && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') ++i;
  if (i == start) return false;
  if (i > start + 1 && text.at(start) == u'0') return false;  // leading zeros go
  if (decimals == 0) return i == text.size();
  if (i >= text.size() || text.at(i) != u'.') return false;
  const qsizetype frac = text.size() - i - 1;
  if (frac != decimals) return false;
  for (qsizetype k = i + 1; k < text.size(); ++k)
    if (text.at(k).unicode() < '0' || text.at(k).unicode() > '9') return false;
  return true;
}

QString RoundedCellText(const QString& text, int decimals) {
  if (text.isEmpty() || text == QStringLiteral("-") || InRoundedForm(text, decimals)) return text;
  QString t = text;
  t.replace(u',', u'.');
  const double v = CellNumberValue(t);
  if (v == 0) return t;
  const std::optional<QString> s = FormatCellNumber(v, decimals);
  return s ? *s : t;
}

namespace {

bool NeedsQuotes(const QString& cell) {
  return cell.contains(u'\t') || cell.contains(u'\n') || cell.contains(u'\r') || cell.startsWith(u'"');
}

}  // namespace

void AppendClipboardCell(QString& out, const QString& cell) {
  if (NeedsQuotes(cell)) {
    QString q = cell;
    q.replace(u'"', QStringLiteral("\"\""));
    out += u'"';
    out += q;
    out += u'"';
  } else {
    out += cell;
  }
}

QString GridClipboardText(const std::vector<QStringList>& rows) {
  QString out;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (r > 0) out += QStringLiteral("\r\n");
    const QStringList& cells = rows[r];
    for (qsizetype c = 0; c < cells.size(); ++c) {
      if (c > 0) out += u'\t';
      AppendClipboardCell(out, cells.at(c));
    }
  }
  return out;
}

std::vector<QStringList> ParseGridClipboardText(const QString& text) {
  std::vector<QStringList> rows;
  QStringList row;
  QString cell;
  const qsizetype n = text.size();
  qsizetype i = 0;
  bool rowOpen = false;  // something of the current row has been read
  const auto endCell = [&] {
    row.append(cell);
    cell.clear();
  };
  const auto endRow = [&] {
    endCell();
    rows.push_back(row);
    row.clear();
    rowOpen = false;
  };
  bool cellStart = true;
  while (i < n) {
    const QChar ch = text.at(i);
    if (cellStart && ch == u'"') {
      // A quoted cell: only when its closing quote ends the cell.
      QString value;
      qsizetype j = i + 1;
      bool closed = false;
      while (j < n) {
        if (text.at(j) == u'"') {
          if (j + 1 < n && text.at(j + 1) == u'"') {
            value.append(u'"');
            j += 2;
            continue;
          }
          closed = true;
          ++j;
          break;
        }
        value.append(text.at(j++));
      }
      if (closed && (j == n || text.at(j) == u'\t' || text.at(j) == u'\n' || text.at(j) == u'\r')) {
        cell = value;
        i = j;
        cellStart = false;
        rowOpen = true;
        continue;
      }
    }
    cellStart = false;
    rowOpen = true;
    if (ch == u'\t') {
      endCell();
      cellStart = true;
      ++i;
    } else if (ch == u'\r' || ch == u'\n') {
      endRow();
      cellStart = true;
      i += (ch == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ? 2 : 1;
    } else {
      cell.append(ch);
      ++i;
    }
  }
  if (rowOpen) endRow();
  return rows;
}

bool IsBlockText(const QString& text) {
  return text.contains(u'\t') || text.contains(u'\n') || text.contains(u'\r');
}

}  // namespace editing
