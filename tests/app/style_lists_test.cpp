/*
 * Tests the colour, line-style and point-mark helpers. These cover reading colour names or
 * numbers, picking a readable text colour, painting a grid cell, filling combo boxes, building
 * picture lists, parsing a point mark with its radius and finding the picture of a named combo
 * item. Items and ExpectItems read each combo entry back as its text, its picture number under
 * kPictureRole and whether it has an icon. The fixed tables below can then be compared with the
 * combo box item by item, in order.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <vector>

#include "app/style_lists.h"
#include "platform/grid/flex_grid.h"

using namespace Module1;

namespace {

// One combo entry as the tests read it back: its shown text and its picture number, where 0 means
// no picture.
struct ComboItem {
  QString text;
  int picture;
};

// Walks the items in order; itemData(i, kPictureRole).toInt() gives 0 when an item carries no data
// under that role.
std::vector<ComboItem> Items(const QComboBox& combo) {
  std::vector<ComboItem> items;
  for (int i = 0; i < combo.count(); ++i)
    items.push_back({combo.itemText(i), combo.itemData(i, kPictureRole).toInt()});
  return items;
}

// The size ASSERT stops the test before the loop could index past either vector; SCOPED_TRACE
// names a failing item by its expected text.
void ExpectItems(const QComboBox& combo, const std::vector<ComboItem>& expected) {
  const std::vector<ComboItem> items = Items(combo);
  ASSERT_EQ(items.size(), expected.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(expected[i].text.toStdString());
    EXPECT_EQ(items[i].text, expected[i].text);
    EXPECT_EQ(items[i].picture, expected[i].picture);
    // An item shows an icon exactly when it has a picture.
    EXPECT_EQ(combo.itemIcon(static_cast<int>(i)).isNull(), expected[i].picture == 0);
  }
}

// Colours carry pictures 1 to 7 in order, and the last item carries none.
const std::vector<ComboItem> kColours = {
    {"черный", 1}, {"красный", 2}, {"голубой", 3}, {"зеленый", 4},
    {"т.зеленый", 5}, {"желтый", 6}, {"синий", 7}, {"палитра...", 0}};

// The first and last line styles have no picture, and the ten between them are numbered 1 to 10 in
// order.
const std::vector<ComboItem> kLineStyles = {
    {"нет", 0},           {"сплошная", 1},     {"пунктирная", 2},    {"двойная", 3},
    {"дв.пунктир", 4},    {"длин.пунктир", 5}, {"шир.пунктир", 6},   {"пунктир 1 т.", 7},
    {"пунктир 2 т.", 8},  {"стрелка влево", 9}, {"стрелка вправо", 10}, {"другая...", 0}};

// Point marks are not in picture order: the second item has picture 15 and the fifth has 12. There
// are 16 numbered items, plus two items with no picture.
const std::vector<ComboItem> kPointMarks = {
    {"нет", 0},           {"окружн. зал. 1 мм", 15}, {"окружн.", 1},       {"окружн. зал.", 2},
    {"окружн. зал. 3 мм", 12}, {"квадрат 2 мм", 3}, {"кв.зал. 2 мм", 4}, {"квадрат 3 мм", 5},
    {"кв.зал. 3 мм", 6},  {"точка", 7},           {"станция", 8},       {"квадрат пол.", 9},
    {"треуг. вверх", 10}, {"треуг. вниз", 11},    {"треуг. 3 мм с точкой", 13},
    {"квадр. 2 мм с точкой", 14}, {"окруж. 1 мм с точкой", 16}, {"радиус...", 0}};

}  // namespace

// Names are trimmed and matched regardless of case; a text that starts with a number gives that
// number ("12.5" gives 12, "13.5" gives 14). Unknown names and numbers too large for an int give
// 0.
TEST(GetColorFromName, NamesAndNumbers) {
  const struct {
    QString text;
    int colour;
  } cases[] = {
      {"  красный  ", 255},     {"т.зеленый", 26112},   {"Т.ЗЕЛЕНЫЙ", 26112}, {"", 0},
      {"   ", 0},               {"черный", 0},          {"голубой", 16763904}, {"зеленый", 65280},
      {"желтый", 65535},        {"синий", 8323072},     {"12345", 12345},     {" 255 abc", 255},
      {"розовый", 0},           {"12.5", 12},           {"13.5", 14},         {"-7", -7},
      {"99999999999999", 0},    {"1e300", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(GetColorFromName(c.text), c.colour);
  }
}

// The expected values fit a single rule: black text when at least two of the three bytes are 128
// or more, otherwise white. For example, 65535 has red and green at 255, so it gets black, while
// 255 has only red bright and gets white.
TEST(GetContrastTextColor, BlackOnlyOnBrightBackgrounds) {
  const struct {
    int background;
    int text;
  } cases[] = {
      {65535, 0},        // yellow: red and green bright
      {255, 16777215},   // red: one bright part
      {16763904, 0},     // green 204 and blue 255
      {16777215, 0},     // white
      {0, 16777215},     // black
      {-1, 16777215},    // negative: no part counts as bright
      {-16777215, 16777215},
      {128 + 128 * 256, 0},        // exactly 128 counts as bright
      {127 + 127 * 256 + 127 * 65536, 16777215},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.background);
    EXPECT_EQ(GetContrastTextColor(c.background), c.text);
  }
}

// Bytes are read from the low end as red, green and blue, so 0x12345678 gives (0x78, 0x56, 0x34)
// and the top byte is dropped.
TEST(ColorOfValue, RedIsTheLowByte) {
  EXPECT_EQ(ColorOfValue(255), QColor(255, 0, 0));
  EXPECT_EQ(ColorOfValue(16763904), QColor(0, 204, 255));
  EXPECT_EQ(ColorOfValue(0x12345678), QColor(0x78, 0x56, 0x34));
}

// Empty or unknown text paints the cell (1,0,0) rather than pure black, and the cell text is left
// as it was.
TEST(PaintColourCell, NamedColourWithReadableText) {
  const struct {
    const char* text;
    QColor back;
    QColor fore;
  } cases[] = {
      {"желтый", QColor(255, 255, 0), QColor(0, 0, 0)},
      {"красный", QColor(255, 0, 0), QColor(255, 255, 255)},
      {"", QColor(1, 0, 0), QColor(255, 255, 255)},  // black is 1: the cell still reads as set
      {"abc", QColor(1, 0, 0), QColor(255, 255, 255)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case gets a fresh 2x2 grid, so no colour from an earlier case remains in cell (1,1).
    platform::FlexGrid grid;
    grid.setRows(2);
    grid.setCols(2);
    grid.setTextMatrix(1, 1, QString::fromUtf8(c.text));
    PaintColourCell(&grid, 1, 1);
    EXPECT_EQ(grid.CellBackColor(1, 1), c.back);
    EXPECT_EQ(grid.CellForeColor(1, 1), c.fore);
    EXPECT_EQ(grid.TextMatrix(1, 1), QString::fromUtf8(c.text));
  }
}

TEST(FillCombos, ItemsInOrderWithTheirPictures) {
  QComboBox colours, lines, marks;
  FillColorCombo(&colours);
  FillLineStyleCombo(&lines);
  FillPointMarkCombo(&marks);
  ExpectItems(colours, kColours);
  ExpectItems(lines, kLineStyles);
  ExpectItems(marks, kPointMarks);
}

// Filling does not clear the combo first: a second call appends the whole list again.
TEST(FillCombos, FillingTwiceListsEveryItemTwice) {
  QComboBox combo;
  FillLineStyleCombo(&combo);
  FillLineStyleCombo(&combo);
  std::vector<ComboItem> twice = kLineStyles;
  twice.insert(twice.end(), kLineStyles.begin(), kLineStyles.end());
  ExpectItems(combo, twice);
}

// Passes as long as none of the three calls crashes on a null combo.
TEST(FillCombos, NullComboIsIgnored) {
  FillColorCombo(nullptr);
  FillLineStyleCombo(nullptr);
  FillPointMarkCombo(nullptr);
}

// Picture 0 and picture count+1 lie outside the list and are null. Each picture 1..count is 16x16
// and is compared once with every later one, so any two equal pictures fail.
TEST(ImageLists, SizesAndDistinctPictures) {
  const struct {
    const char* name;
    ImageList list;
    int count;
  } lists[] = {{"colours", ColorImages(), 7}, {"line styles", LineStyleImages(), 10},
               {"point marks", PointMarkImages(), 16}};
  for (const auto& l : lists) {
    SCOPED_TRACE(l.name);
    ASSERT_EQ(l.list.count(), l.count);
    EXPECT_TRUE(l.list.picture(0).isNull());
    EXPECT_TRUE(l.list.picture(l.count + 1).isNull());
    for (int i = 1; i <= l.count; ++i) {
      const QImage a = l.list.picture(i).toImage();
      ASSERT_EQ(a.size(), QSize(16, 16)) << i;
      for (int j = i + 1; j <= l.count; ++j) EXPECT_NE(a, l.list.picture(j).toImage()) << i << " and " << j;
    }
  }
}

// The centre pixel (8,8) of picture i must equal the colour that names[i-1] gives through
// GetColorFromName and ColorOfValue.
TEST(ImageLists, ColourPicturesShowTheirColour) {
  const ImageList images = ColorImages();
  const char* names[] = {"черный", "красный", "голубой", "зеленый", "т.зеленый", "желтый", "синий"};
  for (int i = 1; i <= 7; ++i) {
    SCOPED_TRACE(names[i - 1]);
    EXPECT_EQ(images.picture(i).toImage().pixelColor(8, 8), ColorOfValue(GetColorFromName(names[i - 1])));
  }
}

// The radius starts at -1, so every case, even those expecting 0, shows that the parser wrote it.
// Marks come back trimmed and in lower case, a trailing number becomes the radius (a comma works
// as the decimal point), and a number alone gives "радиус" with its absolute value.
TEST(ParsePointMark, MarkAndRadius) {
  const struct {
    QString text;
    QString mark;
    double radius;
  } cases[] = {
      {"Окружн. зал. 3 мм", "окружн. зал. 3 мм", 0},
      {"окружн. 2,5", "окружн.", 2.5},
      {"5", "радиус", 5},
      {"-3", "радиус", 3},
      {"", "", 0},
      {"точка станция", "станция", 0},
      {"окружн. зал. 1 мм 2", "окружн. зал. 1 мм", 2},
      {"  ОКРУЖ. 1 ММ С ТОЧКОЙ ", "окруж. 1 мм с точкой", 0},
      {"квадрат 3 мм", "квадрат 3 мм", 0},
      {"что-то", "", 0},
      {"0", "", 0},
      {"r=1.5 м", "радиус", 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    double radius = -1;
    EXPECT_EQ(ParsePointMark(c.text, radius), c.mark);
    EXPECT_DOUBLE_EQ(radius, c.radius);
  }
}

// The item is found by its text regardless of case ("ТОЧКА" finds picture 7). Items with picture
// 0, unknown or empty text and a null combo all give a null pixmap.
TEST(GetImageComboPicture, ThePictureOfTheItemNamed) {
  QComboBox marks;
  const ImageList images = PointMarkImages();
  FillPointMarkCombo(&marks, images);
  EXPECT_EQ(GetImageComboPicture(images, &marks, "ТОЧКА").toImage(), images.picture(7).toImage());
  EXPECT_EQ(GetImageComboPicture(images, &marks, "окружн. зал. 1 мм").toImage(), images.picture(15).toImage());
  for (const QString text : {"нет", "радиус...", "круг", ""}) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(GetImageComboPicture(images, &marks, text).isNull());
  }
  EXPECT_TRUE(GetImageComboPicture(images, nullptr, "точка").isNull());

  // A picture number beyond the image list gives none.
  QComboBox other;
  // The number 99 lies beyond the 16 point-mark pictures.
  other.addItem("далеко", 99);
  EXPECT_TRUE(GetImageComboPicture(images, &other, "далеко").isNull());
}
