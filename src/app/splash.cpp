/*
 * Builds and runs the splash window: a white frameless modal dialog whose layout is given in twips
 * and converted to pixels, with a drawn logo, shrink-to-fit labels and a version line. A
 * one-second single-shot timer, any key with text, or a press on the frame's free area calls
 * accept. The frame's presses reach the dialog through its event filter, while the labels, picture
 * and inner box keep their own presses, so only empty space closes the window.
 */
#include "app/splash.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "platform/program_info.h"
#include "platform/twips.h"

namespace {

using platform::twipsToPixels;

// Converts each of the four twip values separately, so rounding can differ from converting the
// rectangle's corners.
QRect tw(int x, int y, int w, int h) { return QRect(twipsToPixels(x), twipsToPixels(y), twipsToPixels(w), twipsToPixels(h)); }

// The colour is set through the palette's WindowText role, the role a QLabel uses for its text.
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QFont& font, const QColor& color) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setFont(font);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, color);
  l->setPalette(p);
  return l;
}

QFont makeFont(const QString& family, double points, bool bold) {
  QFont f(family);
  f.setPointSizeF(points);
  f.setBold(bold);
  f.setStyleHint(QFont::SansSerif);
  return f;
}

// The logo: a cadastral plan in miniature, parcels in a quarter's frame.
QPixmap logo(int size) {
  // The picture is square; all shapes are placed as fractions of its side, so any size keeps the
  // same drawing.
  QPixmap pm(size, size);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(0x28, 0x60, 0x5F);
  p.setPen(QPen(ink, 2));
  const double s = size;
  p.drawRect(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8));
  p.setPen(QPen(ink, 1.5));
  p.drawLine(QPointF(s * 0.1, s * 0.45), QPointF(s * 0.9, s * 0.55));
  p.drawLine(QPointF(s * 0.5, s * 0.1), QPointF(s * 0.45, s * 0.9));
  p.setBrush(QColor(0xC0, 0xFF, 0xFF));
  QPainterPath parcel;
  parcel.moveTo(s * 0.55, s * 0.6);
  parcel.lineTo(s * 0.82, s * 0.63);
  parcel.lineTo(s * 0.8, s * 0.82);
  parcel.lineTo(s * 0.58, s * 0.8);
  parcel.closeSubpath();
  p.drawPath(parcel);
  p.setBrush(QColor(0x80, 0x40, 0x00));
  p.setPen(Qt::NoPen);
  for (const QPointF& pt : {QPointF(s * 0.55, s * 0.6), QPointF(s * 0.82, s * 0.63), QPointF(s * 0.8, s * 0.82),
                            QPointF(s * 0.58, s * 0.8)})
    p.drawEllipse(pt, 2.5, 2.5);
  return pm;
}

// Font metrics differ between machines; a text must never be cut, so the font
// shrinks until the text fits the label's width.
void fitToWidth(QLabel* l, int width) {
  QFont f = l->font();
  while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(l->text()) > width) f.setPointSizeF(f.pointSizeF() - 0.5);
  l->setFont(f);
}

}  // namespace

frmSplash::frmSplash(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmSplash"));
  setModal(true);
  // The window, and below the frame, the labels and the logo, are laid out in twips and turned
  // into pixels at this point.
  setFixedSize(twipsToPixels(7380), twipsToPixels(4245));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  frame1_ = new QFrame(this);
  frame1_->setObjectName(QStringLiteral("Frame1"));
  frame1_->setGeometry(tw(150, 60, 7080, 4050));
  frame1_->setFrameShape(QFrame::Box);
  frame1_->setAutoFillBackground(true);
  frame1_->setPalette(pal);
  // The frame covers almost the whole window, so presses on empty space land on it and are caught
  // by eventFilter.
  frame1_->installEventFilter(this);

  const QColor brand(0x28, 0x60, 0x5F);
  // Kept so that VersionText returns the same text that lblVersion shows.
  version_ = QStringLiteral("Версия ") + platform::versionText();

  auto* license = label(frame1_, QStringLiteral("lblLicenseTo"),
                        QStringLiteral("Программа для создания XML-файлов сведений о кадастровой стоимости"),
                        makeFont(QStringLiteral("Arial"), 9.75, false), Qt::black);
  license->setGeometry(tw(120, 240, 6855, 255));
  license->setAlignment(Qt::AlignCenter);
  // The label keeps the width from its geometry and the font shrinks to it, so the centred text is
  // not cut.
  fitToWidth(license, license->width());

  auto* line = new QFrame(frame1_);
  line->setObjectName(QStringLiteral("Line1"));
  // One pixel high and filled with its palette's window colour, so the frame shows as a coloured
  // horizontal rule.
  line->setGeometry(twipsToPixels(2400), twipsToPixels(1080), twipsToPixels(6720 - 2400), 1);
  line->setAutoFillBackground(true);
  QPalette lp = line->palette();
  lp.setColor(QPalette::Window, QColor(0x80, 0x40, 0x00));
  line->setPalette(lp);

  auto* img = new QLabel(frame1_);
  img->setObjectName(QStringLiteral("imgLogo"));
  img->setGeometry(tw(360, 840, 1425, 1425));
  img->setFrameShape(QFrame::Box);
  // Two pixels smaller than the label, so the picture fits inside the label's one-pixel box border
  // on each side.
  img->setPixmap(logo(twipsToPixels(1425) - 2));

  auto* product = label(frame1_, QStringLiteral("lblProductName"), QStringLiteral("Verizad:"),
                        makeFont(QStringLiteral("Arial"), 20.25, true), brand);
  product->move(twipsToPixels(2400), twipsToPixels(1200));
  product->adjustSize();

  auto* name = label(frame1_, QStringLiteral("Label1"), QStringLiteral("Dezuduraver oraziv"),
                     makeFont(QStringLiteral("Arial"), 22, true), brand);
  name->setWordWrap(true);
  // The font is first shrunk toward one line of 4500 twips; word wrap remains for a text still too
  // wide at the smallest size.
  fitToWidth(name, twipsToPixels(4500));
  name->move(twipsToPixels(2400), twipsToPixels(1780));
  // The height follows from the wrapped text at that width, so a text on two lines is not cut at
  // the bottom.
  name->resize(twipsToPixels(4500), name->heightForWidth(twipsToPixels(4500)));

  auto* box = new QFrame(frame1_);
  box->setObjectName(QStringLiteral("Рамка1"));
  box->setGeometry(tw(360, 2520, 3615, 855));
  box->setFrameShape(QFrame::Box);
  auto* note = label(box, QStringLiteral("Метка1"), QStringLiteral("Программа для сотрудников органов власти"),
                     makeFont(QStringLiteral("Sans Serif"), 9.75, false), Qt::black);
  note->setGeometry(tw(120, 240, 3375, 495));
  note->setAlignment(Qt::AlignCenter);
  note->setWordWrap(true);

  auto* ver = label(frame1_, QStringLiteral("lblVersion"), version_, makeFont(QStringLiteral("Arial"), 14.25, true),
                    QColor(0x40, 0x40, 0x40));
  ver->setAlignment(Qt::AlignRight);
  // adjustSize gives the label the width of its text, which the placement below subtracts from the
  // frame's width.
  ver->adjustSize();
  // Right-aligned: the text ends at the frame's right margin whatever its width.
  ver->move(std::min(twipsToPixels(5520), frame1_->width() - ver->width() - twipsToPixels(120)), twipsToPixels(2520));
  // Labels and pictures take their clicks, so only the free area of the frame closes the window.
  const QList<QWidget*> owners = {license, img, product, name, box, ver};
  // Line1 is not listed, so a press on it goes on to the frame and closes the window; note needs
  // no entry, as its presses stop at box.
  for (QWidget* w : owners)
    w->setAttribute(Qt::WA_NoMousePropagation);

  clock_ = new QTimer(this);
  clock_->setObjectName(QStringLiteral("Часы1"));
  // Single shot: the timeout fires once, one second after the constructor ends, and calls accept,
  // so exec in the caller returns.
  clock_->setSingleShot(true);
  clock_->setInterval(1000);
  connect(clock_, &QTimer::timeout, this, &QDialog::accept);
  clock_->start();
}

QString frmSplash::VersionText() const { return version_; }

void frmSplash::keyPressEvent(QKeyEvent* event) {
  // Keys that produce no text, such as Shift alone, leave the window open; QDialog's own key
  // handling is not called.
  if (!event->text().isEmpty()) accept();
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
  // Only presses on frame1_ itself close the window, and they are consumed; every other event goes
  // on to QDialog's handling.
  if (watched == frame1_ && event->type() == QEvent::MouseButtonPress) {
    accept();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
