#pragma once
// How a column caption fits its column: wrapped at word boundaries (a word
// wider than the column is broken), at most maxLines lines, the last one cut
// at its end with "…" when the caption needs more. The start of a caption
// (the "!" of a mandatory column) is therefore never cut off.
#include <QFont>
#include <QString>
#include <QStringList>

namespace platform {

// The lines of text drawn in font within width pixels; none for an empty
// text, a width below 1 or maxLines below 1.
QStringList CaptionLines(const QString& text, const QFont& font, int width, int maxLines);

}  // namespace platform
