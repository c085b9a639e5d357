#pragma once
// The text boxes of the fields keep every value they are given: a box's
// length limits only what the user types, and a multi-line box reads back
// the characters it was given (no-break spaces and line separators too).
#include <QString>
#include <limits>

class QPlainTextEdit;
class QWidget;

namespace platform {

// The maximum length that lets a line box hold every text it is given: its
// own default (32767) would cut a longer one, and the edit would save the cut.
inline constexpr int kWholeText = std::numeric_limits<int>::max();

// Limits typing into box (a QLineEdit, a QPlainTextEdit or an editable
// QComboBox) to most characters, no limit when most is 0 or less. A text the
// program sets or a paste is kept whole; typing only never makes a text
// longer than the limit or than the text already there. Called again, it
// takes the new limit.
void LimitTyping(QWidget* box, int most);

// The text of a multi-line box as it was set: its paragraphs joined by "\n",
// every other character as it stands.
QString BoxText(const QPlainTextEdit* box);

}  // namespace platform
