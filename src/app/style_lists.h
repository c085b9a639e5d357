#pragma once
// The lists with which plan styles are chosen in grid cells (point marks,
// line styles, colours), their pictures, and the colour helpers of style cells.
//
// A colour is a number with red in the low byte, green in the middle byte and
// blue in the high byte (0 to 16777215), as the document files store it.
//
// A picture combo is a QComboBox whose items carry an icon and their picture
// number (1-based in the combo's image list) in the item data role
// kPictureRole; 0 or no data means the item has no picture.
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>

class QComboBox;

namespace platform {
class FlexGrid;
}

namespace Module1 {

inline constexpr int kPictureRole = Qt::UserRole;

// Small pictures numbered from 1.
class ImageList {
 public:
  void add(const QPixmap& picture) { pictures_.append(picture); }
  int count() const { return static_cast<int>(pictures_.size()); }
  // The picture of that number; a null pixmap when there is none.
  QPixmap picture(int number) const;

 private:
  QList<QPixmap> pictures_;
};

// The pictures of the colour list (7), the line-style list (10) and the
// point-mark list (16), in the numbering their items refer to.
ImageList ColorImages();
ImageList LineStyleImages();
ImageList PointMarkImages();

// The Qt colour of a colour number; only the low 24 bits count.
QColor ColorOfValue(int colour);

// The colour named by a text (blanks around it and letter case ignored:
// "черный", "красный", "голубой", "зеленый", "т.зеленый", "желтый", "синий",
// or "" for black); any other text gives the number it begins with, rounded
// to a whole number, 0 when it begins with none or that number is too large.
int GetColorFromName(const QString& text);

// Black (0) when more than one of the colour's red, green and blue parts is
// 128 or more, else white (16777215): the text colour that stays readable.
int GetContrastTextColor(int colour);

// Paints a colour cell of a grid in the colour its text names (black as 1,
// so that the cell still reads as set) with the readable text colour.
void PaintColourCell(platform::FlexGrid* grid, int row, int column);

// Append the items of the colour, line-style or point-mark list to a picture
// combo, each with its icon from images and its picture number. The list is
// not cleared first. A null combo is left alone.
void FillColorCombo(QComboBox* combo, const ImageList& images = ColorImages());
void FillLineStyleCombo(QComboBox* combo, const ImageList& images = LineStyleImages());
void FillPointMarkCombo(QComboBox* combo, const ImageList& images = PointMarkImages());

// The picture number of a line style (line set) or point mark named exactly
// as in its list, letter case ignored and blanks kept; -1 for a name that is
// not in the list or has no picture ("нет", "другая...").
int StylePictureNumber(const QString& name, bool line);

// The point mark named in a point-type cell text, as written in sPointMark(),
// and the number that remains in the text as radius (0 when none). A text
// that names no mark but holds a number above 0 gives "радиус".
QString ParsePointMark(const QString& text, double& radius);

// The picture of the first item of the combo whose text equals text (letter
// case ignored), taken from imageList by the item's picture number; a null
// pixmap when there is no such item or it has no picture.
QPixmap GetImageComboPicture(const ImageList& imageList, const QComboBox* combo, const QString& text);

}  // namespace Module1
