// The pictures of the toolbar buttons: the icon theme's where it has one,
// otherwise a small picture drawn here, so that a machine without an icon
// theme still shows buttons the user can tell apart.
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "app/toolbar_icons.h"

namespace Module1 {

namespace {

// Every drawn picture is kSize by kSize pixels; the fixed coordinates in the helpers below are
// laid out for 24, so changing this alone leaves pictures cut off or off-centre.
constexpr int kSize = 24;
const QColor kInk(45, 55, 75);
const QColor kPaper(252, 252, 248);
const QColor kGreen(40, 150, 60);
const QColor kRed(200, 45, 40);
const QColor kBlue(50, 100, 180);

// Draws a sheet filling r with its top right corner folded; the fold is 35% of the width, so a
// 15-wide sheet gets a fold of 5.25, and the two lines after the outline draw the crease.
void page(QPainter& p, QRectF r) {
  const double fold = r.width() * 0.35;
  QPainterPath path;
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - fold, r.top());
  path.lineTo(r.right(), r.top() + fold);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(kPaper);
  p.drawPath(path);
  p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
  p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void lines(QPainter& p, QRectF r, int count) {
  p.setPen(QPen(QColor(150, 160, 175), 1));
  for (int i = 0; i < count; ++i) {
    const double y = r.top() + 4 + i * 3;
    if (y > r.bottom() - 2) break;
    p.drawLine(QPointF(r.left() + 2.5, y), QPointF(r.right() - 2.5, y));
  }
}

// A plus or a minus badge at the bottom right.
void badge(QPainter& p, bool plus) {
  // The badge has a fixed place and size, so it covers the lower right of whatever was drawn
  // before it; it must therefore be drawn last.
  p.setPen(Qt::NoPen);
  p.setBrush(plus ? kGreen : kRed);
  p.drawEllipse(QRectF(13, 13, 10, 10));
  p.setPen(QPen(Qt::white, 2));
  p.drawLine(QPointF(15.5, 18), QPointF(20.5, 18));
  if (plus) p.drawLine(QPointF(18, 15.5), QPointF(18, 20.5));
}

// The bold font of px pixels and the pen stay set on the painter, so anything drawn after this
// call with the same painter uses them unless it sets its own.
void text(QPainter& p, QRectF r, const QString& t, int px, QColor colour = kInk) {
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(px);
  p.setFont(f);
  p.setPen(colour);
  p.drawText(r, Qt::AlignCenter, t);
}

// The back is drawn first and the lighter front flap second, so the flap hides the lower part of
// the back.
void folder(QPainter& p) {
  p.setPen(QPen(QColor(140, 100, 20), 1.2));
  p.setBrush(QColor(240, 195, 80));
  p.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(9, 6), QPointF(11, 8), QPointF(21, 8), QPointF(21, 20),
                           QPointF(2, 20)}));
  p.setBrush(QColor(250, 215, 110));
  p.drawPolygon(QPolygonF({QPointF(2, 20), QPointF(5, 11), QPointF(23, 11), QPointF(21, 20)}));
}

void floppy(QPainter& p) {
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(kBlue);
  p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
  p.setBrush(kPaper);
  p.drawRect(QRectF(6, 3, 12, 7));
  p.setBrush(QColor(200, 205, 215));
  p.drawRect(QRectF(7, 14, 10, 7));
}

// The paper feed, the body and the output sheet are drawn in that order, so each covers the one
// before; the body hides the lower part of the feed.
void printer(QPainter& p) {
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(kPaper);
  p.drawRect(QRectF(7, 3, 10, 7));
  p.setBrush(QColor(150, 155, 165));
  p.drawRoundedRect(QRectF(3, 9, 18, 8), 2, 2);
  p.setBrush(kPaper);
  p.drawRect(QRectF(7, 14, 10, 7));
  lines(p, QRectF(7, 14, 10, 7), 2);
}

void clipboard(QPainter& p) {
  p.setPen(QPen(QColor(110, 75, 30), 1.2));
  p.setBrush(QColor(190, 140, 70));
  p.drawRoundedRect(QRectF(4, 4, 16, 18), 2, 2);
  page(p, QRectF(7, 7, 10, 13));
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(QColor(160, 165, 175));
  p.drawRoundedRect(QRectF(8, 2, 8, 4), 1, 1);
}

// Two cubic curves with round caps form the arrow's shaft, and a filled triangle with no pen at
// the upper left forms its head.
void undoArrow(QPainter& p) {
  p.setPen(QPen(kBlue, 2.5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QPainterPath arc;
  arc.moveTo(6, 10);
  arc.cubicTo(12, 4, 22, 7, 20, 15);
  arc.cubicTo(19, 19, 15, 20, 12, 20);
  p.drawPath(arc);
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(10, 5), QPointF(5, 13)}));
}

void tab(QPainter& p) {
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(QColor(215, 225, 240));
  p.drawPolygon(QPolygonF({QPointF(2, 20), QPointF(2, 9), QPointF(4, 6), QPointF(11, 6), QPointF(13, 9),
                           QPointF(21, 9), QPointF(21, 20)}));
}

void rows(QPainter& p) {
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(kPaper);
  p.drawRect(QRectF(2, 3, 18, 15));
  p.setPen(QPen(QColor(130, 140, 160), 1));
  for (const double y : {8.0, 13.0}) p.drawLine(QPointF(2, y), QPointF(20, y));
  p.drawLine(QPointF(7, 3), QPointF(7, 18));
}

// The key rows are 3.3 apart, so the last row ends at 11.5 + 6.6 + 2.3 = 20.4, inside the body,
// which ends at 22.
void calculator(QPainter& p) {
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(QColor(150, 155, 165));
  p.drawRoundedRect(QRectF(4, 2, 16, 20), 2, 2);
  p.setBrush(QColor(200, 225, 200));
  p.drawRect(QRectF(6.5, 4.5, 11, 5));
  p.setPen(Qt::NoPen);
  p.setBrush(kPaper);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) p.drawRect(QRectF(6.5 + c * 4, 11.5 + r * 3.3, 3, 2.3));
}

// A page with three lines carries a red seal with a white tick at its lower right.
void sealed(QPainter& p) {
  page(p, QRectF(3, 2, 14, 19));
  lines(p, QRectF(3, 2, 14, 19), 3);
  p.setPen(QPen(QColor(130, 20, 20), 1));
  p.setBrush(kRed);
  p.drawEllipse(QRectF(12, 12, 10, 10));
  p.setPen(QPen(Qt::white, 1.3));
  p.drawLine(QPointF(14.5, 17), QPointF(16.5, 19.5));
  p.drawLine(QPointF(16.5, 19.5), QPointF(20, 14.5));
}

// A box with a lighter lid and a dashed line down the middle.
void box(QPainter& p) {
  p.setPen(QPen(QColor(110, 75, 30), 1.2));
  p.setBrush(QColor(205, 160, 95));
  p.drawRect(QRectF(3, 7, 18, 14));
  p.setBrush(QColor(225, 185, 120));
  p.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(6, 3), QPointF(18, 3), QPointF(21, 7)}));
  p.setPen(QPen(kInk, 1.5, Qt::DashLine));
  p.drawLine(QPointF(12, 3), QPointF(12, 21));
}

void pencil(QPainter& p) {
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(QColor(240, 190, 60));
  p.drawPolygon(QPolygonF({QPointF(5, 16), QPointF(16, 5), QPointF(19, 8), QPointF(8, 19)}));
  p.setBrush(kPaper);
  p.drawPolygon(QPolygonF({QPointF(5, 16), QPointF(8, 19), QPointF(3, 21)}));
}

// A blue disc with the letter drawn in white at 15 pixels.
void disc(QPainter& p, const QString& letter) {
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawEllipse(QRectF(2, 2, 20, 20));
  text(p, QRectF(2, 2, 20, 20), letter, 15, Qt::white);
}

// Chooses the picture by an exact, case-sensitive key. Save and SaveClose share the floppy; RAdd
// and RDel share the tab, with a plus only for RAdd. RowAdd and RowDel work the same way. Any
// other key, an empty one included, gets the "i" disc.
void draw(QPainter& p, const QString& key) {
  if (key == QStringLiteral("New")) {
    page(p, QRectF(4, 2, 15, 20));
    badge(p, true);
  } else if (key == QStringLiteral("Open")) {
    folder(p);
  } else if (key == QStringLiteral("Save") || key == QStringLiteral("SaveClose")) {
    floppy(p);
  } else if (key == QStringLiteral("Clear")) {
    page(p, QRectF(4, 2, 15, 20));
    badge(p, false);
  } else if (key == QStringLiteral("keyV")) {
    page(p, QRectF(3, 2, 18, 20));
    text(p, QRectF(3, 7, 18, 12), QStringLiteral("XML"), 7, kBlue);
  } else if (key == QStringLiteral("keyEDS1")) {
    sealed(p);
  } else if (key == QStringLiteral("keyZip")) {
    box(p);
  } else if (key == QStringLiteral("Print")) {
    printer(p);
  } else if (key == QStringLiteral("Copy")) {
    page(p, QRectF(3, 2, 12, 15));
    page(p, QRectF(9, 7, 12, 15));
  } else if (key == QStringLiteral("Paste")) {
    clipboard(p);
  } else if (key == QStringLiteral("Undo")) {
    undoArrow(p);
  } else if (key == QStringLiteral("RAdd") || key == QStringLiteral("RDel")) {
    tab(p);
    badge(p, key == QStringLiteral("RAdd"));
  } else if (key == QStringLiteral("RowAdd") || key == QStringLiteral("RowDel")) {
    rows(p);
    badge(p, key == QStringLiteral("RowAdd"));
  } else if (key == QStringLiteral("Calculate")) {
    calculator(p);
  } else if (key == QStringLiteral("keyCopyFrom")) {
    tab(p);
    p.setPen(QPen(kGreen, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 15), QPointF(16, 15));
    p.drawLine(QPointF(13, 12), QPointF(16, 15));
    p.drawLine(QPointF(13, 18), QPointF(16, 15));
  } else if (key == QStringLiteral("keySim")) {
    // The Ω is drawn at 18 pixels over the whole picture.
    text(p, QRectF(0, 0, kSize, kSize), QStringLiteral("Ω"), 18);
  } else if (key == QStringLiteral("keyRed")) {
    pencil(p);
  } else if (key == QStringLiteral("Help")) {
    disc(p, QStringLiteral("?"));
  } else {
    disc(p, QStringLiteral("i"));
  }
}

}  // namespace

// An empty theme name or "hicolor" counts as no theme. Only then is Adwaita made both the theme
// and the fallback. Whether it is installed is not checked, so missing icons still fall through to
// the drawn pictures in ButtonIcon.
void UseIconTheme() {
  const QString name = QIcon::themeName();
  if (!name.isEmpty() && name != QStringLiteral("hicolor")) return;
  QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
  QIcon::setThemeName(QStringLiteral("Adwaita"));
}

// The theme icon is used only when a name is given and the theme has it. Otherwise key is drawn
// antialiased on a transparent 24-pixel pixmap. The painter is ended before the pixmap becomes the
// icon.
QIcon ButtonIcon(const QString& key, const QString& themeIcon) {
  if (!themeIcon.isEmpty() && QIcon::hasThemeIcon(themeIcon)) return QIcon::fromTheme(themeIcon);
  QPixmap pm(kSize, kSize);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p, key);
  p.end();
  return QIcon(pm);
}

}  // namespace Module1
