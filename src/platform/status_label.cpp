/*
 * A label that paints its own text, flattened to one line and elided at the right to the contents
 * width. It reports a small fixed size hint, so a long text never widens the status bar.
 */
#include "platform/status_label.h"

#include <QPainter>
#include <QStyle>

namespace platform {
namespace {

// One line: the breaks of a multi-line text become blanks.
QString oneLine(const QString& text) {
  QString s = text;
  s.replace(QLatin1String("\r\n"), QLatin1String(" "));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  s.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return s;
}

}  // namespace

StatusLabel::StatusLabel(QWidget* parent) : QLabel(parent) {
  // Ignored horizontally: the layout gives it whatever width is left, down to nothing.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize StatusLabel::sizeHint() const {
  const QMargins m = contentsMargins();
  // The preferred size is twenty average characters wide and one line high, plus the margins.
  return {fontMetrics().averageCharWidth() * 20 + m.left() + m.right(), fontMetrics().height() + m.top() + m.bottom()};
}

QSize StatusLabel::minimumSizeHint() const { return {0, sizeHint().height()}; }

void StatusLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = contentsRect();
  const QString shown = fontMetrics().elidedText(oneLine(text()), Qt::ElideRight, r.width());
  style()->drawItemText(&p, r, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), shown, foregroundRole());
}

}  // namespace platform
