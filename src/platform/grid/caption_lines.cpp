#include "platform/grid/caption_lines.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QTextOption>

namespace platform {

QStringList CaptionLines(const QString& text, const QFont& font, int width, int maxLines) {
  QStringList lines;
  if (text.isEmpty() || width < 1 || maxLines < 1) return lines;
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    if (lines.size() == maxLines - 1) {
      // The last line allowed holds the rest, cut at its end when it is too long.
      lines << QFontMetrics(font).elidedText(text.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
      break;
    }
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

}  // namespace platform
