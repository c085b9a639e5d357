#pragma once
// The texts of grid cells as the editing reads and writes them: the rounding
// of a cell to its column's number format, and the clipboard text of a block
// of cells.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace editing {

// The rounded form of a cell text in a column whose number format has
// `decimals` zeros: "" and "-" stay; commas become points; a text that
// begins with no number (Module1::ReadNumberText) or whose number is 0 keeps
// that form; any other is its number with `decimals` decimals, a half
// rounded away from zero on the decimal digits themselves, so that 10.25
// gives 10.3 and a cost of 20 digits keeps all of them.
QString RoundedCellText(const QString& text, int decimals);

// The clipboard text of a block of cells, rows top to bottom joined by CR LF
// and cells joined by TAB, with nothing after the last row. A cell that holds
// a TAB, a line break or starts with a double quote is written in double
// quotes with its quotes doubled, as spreadsheets do, so that it pastes back
// into one cell.
QString GridClipboardText(const std::vector<QStringList>& rows);

// Appends one cell to a clipboard text as GridClipboardText writes it.
void AppendClipboardCell(QString& out, const QString& cell);

// The block of a clipboard text: rows end at CR LF or at a lone LF or CR;
// cells end at TAB; a cell that begins with a double quote and whose closing
// quote stands before a TAB, a line break or the end is read without its
// quotes and with doubled quotes as one. A line break at the end of the text
// adds no row. Every row has at least one cell; an empty text gives no row.
std::vector<QStringList> ParseGridClipboardText(const QString& text);

// Whether a clipboard text is a block (holds a TAB or a line break).
bool IsBlockText(const QString& text);

}  // namespace editing
