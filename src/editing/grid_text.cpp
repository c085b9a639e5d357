/*
 * Converts cell texts for the grid in two ways: it rounds number texts to a column's decimals, and
 * it turns a block of cells to and from TAB-separated clipboard text. RoundedCellText first checks
 * InRoundedForm so that a text already in final form is returned untouched without parsing.
 * GridClipboardText writes each cell through AppendClipboardCell, which quotes exactly the cells
 * that NeedsQuotes flags. ParseGridClipboardText reads that form back, and takes a leading quote
 * as quoting only when the closing quote is followed by a separator or the end.
 */
#include "editing/grid_text.h"

#include "app/number_text.h"

namespace editing {

// Whether a text is already a number in the form rounding gives it: an
// optional "-", digits, and "." with exactly `decimals` digits.
static bool InRoundedForm(const QString& text, int decimals) {
  // Example: "-12.50" with decimals 2 gives start 1; the digits end at index 3, a "." stands
  // there, and frac = 6 - 3 - 1 = 2, so the text passes.
  qsizetype i = text.startsWith(u'-') ? 1 : 0;
  const qsizetype start = i;
  while (i < text.size() && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') ++i;
  if (i == start) return false;
  // Rejects "07" and "-00" so that they get reformatted, while a lone "0" passes.
  if (i > start + 1 && text.at(start) == u'0') return false;  // leading zeros go
  // With no decimals, any "." or trailing text fails the test; for example, "5." gives false.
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
  // Even an unparsed or zero text is returned in this converted form, so "0,0" comes back as
  // "0.0".
  t.replace(u',', u'.');
  const std::optional<Module1::DecimalNumber> number = Module1::ReadNumberText(t);
  if (!number || number->isZero()) return t;
  return Module1::FormatNumberText(*number, decimals);
}

namespace {

bool NeedsQuotes(const QString& cell) {
  // A leading quote must be quoted, or the parser would read a cell "x" back as x.
  return cell.contains(u'\t') || cell.contains(u'\n') || cell.contains(u'\r') || cell.startsWith(u'"');
}

}  // namespace

void AppendClipboardCell(QString& out, const QString& cell) {
  if (NeedsQuotes(cell)) {
    QString q = cell;
    // Example: the cell a"b followed by a TAB and c is written as "a""b", then the TAB and c, then
    // a closing quote.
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
    // Rows are separated, not terminated, so no CR LF follows the last row.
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
  // True at the start of every cell; only there can a quote open a quoted cell.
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
          // A doubled quote inside quotes stands for one quote character and does not close the
          // cell.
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
      // Example: "a"b has its closing quote before b, so the branch is skipped and the cell is
      // read literally as "a"b; an unclosed quote is read literally as well.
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
      // CR LF counts as one break, but a lone CR or LF each end a row, so "a", LF, LF, "b" gives
      // three rows with an empty middle one.
      i += (ch == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ? 2 : 1;
    } else {
      cell.append(ch);
      ++i;
    }
  }
  // A trailing line break leaves rowOpen false, so it adds no row; a trailing TAB, by contrast,
  // leaves a final empty cell, so "a" plus TAB gives one row of two cells.
  if (rowOpen) endRow();
  return rows;
}

bool IsBlockText(const QString& text) {
  return text.contains(u'\t') || text.contains(u'\n') || text.contains(u'\r');
}

}  // namespace editing
