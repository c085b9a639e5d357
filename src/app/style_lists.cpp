#include "app/style_lists.h"

#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <limits>

#include "app/module1_globals.h"
#include "app/module1_text.h"
#include "platform/grid/flex_grid.h"

namespace Module1 {
namespace {

struct NamedColour {
  const char16_t* name;  // upper case, as compared
  int colour;
};

// In the order in which a text is compared with them; entries 1 to 7 are also
// the pictures 1 to 7 of the colour list.
constexpr NamedColour kColourNames[] = {
    {u"", 0},
    {u"ЧЕРНЫЙ", 0},
    {u"КРАСНЫЙ", 255},
    {u"ГОЛУБОЙ", 16763904},
    {u"ЗЕЛЕНЫЙ", 65280},
    {u"Т.ЗЕЛЕНЫЙ", 26112},
    {u"ЖЕЛТЫЙ", 65535},
    {u"СИНИЙ", 8323072},
};

struct ListItem {
  const char16_t* text;
  int picture;  // number in the list's image list, 0 for none
};

constexpr ListItem kColourItems[] = {
    {u"черный", 1}, {u"красный", 2},   {u"голубой", 3}, {u"зеленый", 4},
    {u"т.зеленый", 5}, {u"желтый", 6}, {u"синий", 7},   {u"палитра...", 0},
};

constexpr ListItem kLineStyleItems[] = {
    {u"нет", 0},
    {u"сплошная", 1},
    {u"пунктирная", 2},
    {u"двойная", 3},
    {u"дв.пунктир", 4},
    {u"длин.пунктир", 5},
    {u"шир.пунктир", 6},
    {u"пунктир 1 т.", 7},
    {u"пунктир 2 т.", 8},
    {u"стрелка влево", 9},
    {u"стрелка вправо", 10},
    {u"другая...", 0},
};

constexpr ListItem kPointMarkItems[] = {
    {u"нет", 0},
    {u"окружн. зал. 1 мм", 15},
    {u"окружн.", 1},
    {u"окружн. зал.", 2},
    {u"окружн. зал. 3 мм", 12},
    {u"квадрат 2 мм", 3},
    {u"кв.зал. 2 мм", 4},
    {u"квадрат 3 мм", 5},
    {u"кв.зал. 3 мм", 6},
    {u"точка", 7},
    {u"станция", 8},
    {u"квадрат пол.", 9},
    {u"треуг. вверх", 10},
    {u"треуг. вниз", 11},
    {u"треуг. 3 мм с точкой", 13},
    {u"квадр. 2 мм с точкой", 14},
    {u"окруж. 1 мм с точкой", 16},
    {u"радиус...", 0},
};

constexpr int kPictureSize = 16;
constexpr int kLineStyleCount = 10;
constexpr int kPointMarkCount = 16;

QPixmap blankPicture() {
  QPixmap pm(kPictureSize, kPictureSize);
  pm.fill(Qt::transparent);
  return pm;
}

template <std::size_t N>
void fillCombo(QComboBox* combo, const ListItem (&items)[N], const ImageList& images) {
  if (!combo) return;
  for (const ListItem& item : items) {
    const QString text = QString::fromUtf16(item.text);
    const QPixmap picture = item.picture > 0 ? images.picture(item.picture) : QPixmap();
    combo->addItem(picture.isNull() ? QIcon() : QIcon(picture), text, item.picture);
  }
}

// A horizontal line across the picture, drawn as the repeating pattern of
// lengths on, off, on, off ...
void patternLine(QPainter& p, int y, int thickness, std::initializer_list<int> pattern) {
  int x = 1;
  while (x < kPictureSize - 1) {
    bool on = true;
    for (int length : pattern) {
      const int w = std::min(length, kPictureSize - 1 - x);
      if (w <= 0) break;
      if (on) p.fillRect(x, y, w, thickness, Qt::black);
      x += length;
      on = !on;
    }
  }
}

void arrow(QPainter& p, bool pointsLeft) {
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(pointsLeft ? 5 : 1, 7, 10, 2, Qt::black);
  const qreal tip = pointsLeft ? 0.5 : 15.5;
  const qreal base = pointsLeft ? 6.5 : 9.5;
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawPolygon(QPolygonF{QPointF(tip, 8), QPointF(base, 3), QPointF(base, 13)});
}

QPixmap lineStylePicture(int number) {
  QPixmap pm = blankPicture();
  QPainter p(&pm);
  switch (number) {
    case 1: patternLine(p, 7, 2, {14, 0}); break;                   // solid
    case 2: patternLine(p, 7, 2, {3, 2}); break;                    // dashed
    case 3: patternLine(p, 4, 2, {14, 0}); patternLine(p, 10, 2, {14, 0}); break;  // double
    case 4: patternLine(p, 4, 2, {3, 2}); patternLine(p, 10, 2, {3, 2}); break;    // double dashed
    case 5: patternLine(p, 7, 2, {6, 2}); break;                    // long dashes
    case 6: patternLine(p, 6, 4, {4, 3}); break;                    // wide dashes
    case 7: patternLine(p, 7, 2, {5, 2, 1, 2}); break;              // dash and dot
    case 8: patternLine(p, 7, 2, {4, 2, 1, 2, 1, 2}); break;        // dash and two dots
    case 9: arrow(p, true); break;
    case 10: arrow(p, false); break;
    default: break;
  }
  return pm;
}

enum class Shape { Circle, Square, TriangleUp, TriangleDown, Station, HalfSquare };

struct MarkPicture {
  Shape shape;
  qreal half;  // half the size of the mark in pixels
  bool filled;
  bool dot;  // a dot in the middle
};

// Pictures 1 to 16 of the point-mark list; "1 мм", "2 мм" and "3 мм" marks are
// drawn at growing sizes rather than true millimetres, which a 16-pixel
// picture cannot show.
constexpr MarkPicture kMarkPictures[kPointMarkCount] = {
    {Shape::Circle, 5, false, false},       // 1 окружн.
    {Shape::Circle, 5, true, false},        // 2 окружн. зал.
    {Shape::Square, 4, false, false},       // 3 квадрат 2 мм
    {Shape::Square, 4, true, false},        // 4 кв.зал. 2 мм
    {Shape::Square, 6.5, false, false},     // 5 квадрат 3 мм
    {Shape::Square, 6.5, true, false},      // 6 кв.зал. 3 мм
    {Shape::Circle, 1.5, true, false},      // 7 точка
    {Shape::Station, 6, false, false},      // 8 станция
    {Shape::HalfSquare, 6, false, false},   // 9 квадрат пол.
    {Shape::TriangleUp, 6.5, false, false}, // 10 треуг. вверх
    {Shape::TriangleDown, 6.5, false, false}, // 11 треуг. вниз
    {Shape::Circle, 7, true, false},        // 12 окружн. зал. 3 мм
    {Shape::TriangleUp, 6.5, false, true},  // 13 треуг. 3 мм с точкой
    {Shape::Square, 4, false, true},        // 14 квадр. 2 мм с точкой
    {Shape::Circle, 2.5, true, false},      // 15 окружн. зал. 1 мм
    {Shape::Circle, 3.5, false, true},      // 16 окруж. 1 мм с точкой
};

QPixmap pointMarkPicture(const MarkPicture& m) {
  QPixmap pm = blankPicture();
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(m.filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
  const QPointF c(8, 8);
  const QRectF box(c.x() - m.half, c.y() - m.half, 2 * m.half, 2 * m.half);
  switch (m.shape) {
    case Shape::Circle: p.drawEllipse(c, m.half, m.half); break;
    case Shape::Square: p.drawRect(box); break;
    case Shape::HalfSquare:
      p.fillRect(QRectF(box.left(), box.top(), m.half, 2 * m.half), Qt::black);
      p.drawRect(box);
      break;
    case Shape::Station:
      p.drawEllipse(c, m.half, m.half);
      p.drawLine(QPointF(c.x() - m.half, c.y()), QPointF(c.x() + m.half, c.y()));
      p.drawLine(QPointF(c.x(), c.y() - m.half), QPointF(c.x(), c.y() + m.half));
      break;
    case Shape::TriangleUp:
      p.drawPolygon(QPolygonF{QPointF(c.x(), box.top()), box.bottomLeft(), box.bottomRight()});
      break;
    case Shape::TriangleDown:
      p.drawPolygon(QPolygonF{QPointF(c.x(), box.bottom()), box.topLeft(), box.topRight()});
      break;
  }
  if (m.dot) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The middle of a triangle lies lower than the middle of its box.
    const QPointF at = m.shape == Shape::TriangleUp ? QPointF(c.x(), c.y() + m.half / 3) : c;
    p.drawEllipse(at, 1.3, 1.3);
  }
  return pm;
}

}  // namespace

QPixmap ImageList::picture(int number) const {
  if (number < 1 || number > pictures_.size()) return QPixmap();
  return pictures_.at(number - 1);
}

QColor ColorOfValue(int colour) {
  const auto v = static_cast<unsigned>(colour);
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

ImageList ColorImages() {
  ImageList list;
  // Entries 1.. of the name table are the colours of the list, in its order.
  for (std::size_t i = 1; i < std::size(kColourNames); ++i) {
    QPixmap pm = blankPicture();
    QPainter p(&pm);
    p.fillRect(0, 0, kPictureSize, kPictureSize, QColor(0x80, 0x80, 0x80));
    p.fillRect(1, 1, kPictureSize - 2, kPictureSize - 2, ColorOfValue(kColourNames[i].colour));
    p.end();
    list.add(pm);
  }
  return list;
}

ImageList LineStyleImages() {
  ImageList list;
  for (int number = 1; number <= kLineStyleCount; ++number) list.add(lineStylePicture(number));
  return list;
}

ImageList PointMarkImages() {
  ImageList list;
  for (const MarkPicture& m : kMarkPictures) list.add(pointMarkPicture(m));
  return list;
}

int GetColorFromName(const QString& text) {
  const QString name = text.trimmed().toUpper();
  for (const NamedColour& c : kColourNames)
    if (name == QString::fromUtf16(c.name)) return c.colour;
  // Any other text is a colour number; one that no colour can hold gives 0.
  const double v = std::nearbyint(LeadingNumber(name));
  if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())) return 0;
  return static_cast<int>(v);
}

int GetContrastTextColor(int colour) {
  // Integer division and remainder truncate toward zero, so a negative value
  // has no part of 128 or more.
  const int blue = colour / 65536;
  const int green = (colour - blue * 65536) / 256;
  const int red = colour % 256;
  const int bright = (red >= 128) + (green >= 128) + (blue >= 128);
  return bright > 1 ? 0 : 16777215;
}

void PaintColourCell(platform::FlexGrid* grid, int row, int column) {
  int back = GetColorFromName(grid->TextMatrix(row, column));
  if (back == 0) back = 1;
  grid->setCellBackColor(row, column, ColorOfValue(back));
  grid->setCellForeColor(row, column, ColorOfValue(GetContrastTextColor(back)));
}

void FillColorCombo(QComboBox* combo, const ImageList& images) { fillCombo(combo, kColourItems, images); }
void FillLineStyleCombo(QComboBox* combo, const ImageList& images) { fillCombo(combo, kLineStyleItems, images); }
void FillPointMarkCombo(QComboBox* combo, const ImageList& images) { fillCombo(combo, kPointMarkItems, images); }

int StylePictureNumber(const QString& name, bool line) {
  const QString wanted = name.toLower();
  const auto find = [&wanted](const auto& items) {
    for (const ListItem& item : items)
      if (item.picture > 0 && QString::fromUtf16(item.text) == wanted) return item.picture;
    return -1;
  };
  return line ? find(kLineStyleItems) : find(kPointMarkItems);
}

QString ParsePointMark(const QString& text, double& radius) {
  QString s = text.toUpper().trimmed();
  QString name;
  // A later name found in the text wins; removing each name found keeps the
  // shorter names it contains from being found again.
  for (const QString& mark : sPointMark()) {
    const QString upper = mark.toUpper();
    if (s.contains(upper)) {
      s.remove(upper);
      name = mark;
    }
  }
  s = s.trimmed();
  radius = 0;
  if (!s.isEmpty()) {
    s.remove(u'-');
    s.replace(u',', u'.');
    radius = LeadingNumber(KeepNumericChars(s, 0));
  }
  if (radius > 0 && name.isEmpty()) name = QStringLiteral("радиус");
  return name;
}

QPixmap GetImageComboPicture(const ImageList& imageList, const QComboBox* combo, const QString& text) {
  if (!combo) return QPixmap();
  const QString wanted = text.toUpper();
  for (int i = 0; i < combo->count(); ++i) {
    if (combo->itemText(i).toUpper() != wanted) continue;
    const int number = combo->itemData(i, kPictureRole).toInt();
    return number > 0 ? imageList.picture(number) : QPixmap();
  }
  return QPixmap();
}

}  // namespace Module1
