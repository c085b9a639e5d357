#include "editing/grid_text.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "app/module1_text.h"

namespace editing {

double CellNumberValue(const QString& text) {
  QString s;
  s.reserve(text.size());
  for (QChar c : text)
    if (c != u' ' && c != u'\t' && c != u'\n') s.append(c);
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
  QString digits = QLocale::c().toString(a, 'f', precision);
  digits.remove(u',');
  qsizetype point = digits.indexOf(u'.');
  if (point < 0) {
    point = digits.size();
    digits.append(u'.');
  }
  QString intPart = digits.left(point);
  QString frac = digits.mid(point + 1);
  while (frac.size() < decimals + 1) frac.append(u'0');
  const bool up = frac.at(decimals) >= u'5';
  frac.truncate(decimals);
  if (up) {
    // Carry the one through the kept digits.
    QString all = intPart + frac;
    qsizetype k = all.size() - 1;
    while (k >= 0) {
      if (all.at(k) == u'9') {
        all[k] = u'0';
        --k;
      } else {
        all[k] = QChar(all.at(k).unicode() + 1);
        break;
      }
    }
    if (k < 0) all.prepend(u'1');
    intPart = all.left(all.size() - decimals);
    frac = all.right(decimals);
  }
  if (intPart.isEmpty()) intPart = QStringLiteral("0");
  QString out = intPart;
  if (decimals > 0) out += u'.' + frac;
  const bool zero = std::none_of(out.begin(), out.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
  if (negative && !zero) out.prepend(u'-');
  return out;
}

QString RoundedCellText(const QString& text, int decimals) {
  if (text.isEmpty() || text == QStringLiteral("-")) return text;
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

QString GridClipboardText(const std::vector<QStringList>& rows) {
  QString out;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (r > 0) out += QStringLiteral("\r\n");
    const QStringList& cells = rows[r];
    for (qsizetype c = 0; c < cells.size(); ++c) {
      if (c > 0) out += u'\t';
      const QString& cell = cells.at(c);
      if (NeedsQuotes(cell)) {
        QString q = cell;
        q.replace(u'"', QStringLiteral("\"\""));
        out += u'"' + q + u'"';
      } else {
        out += cell;
      }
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
