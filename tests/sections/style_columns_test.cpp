// Style columns: colour cells in their colour with readable text, type cells
// with the type's picture, other cells only made current.
#include <gtest/gtest.h>

#include "app/style_lists.h"
#include "platform/grid/flex_grid.h"
#include "sections/style_columns.h"

namespace {

// The flag picks the list: true means line names, false means point names. Case is ignored, as
// "Пунктирная" and "ОКРУЖ. 1 ММ С ТОЧКОЙ" show, but a trailing space is not. A name missing from
// the chosen list, including the empty name, gives -1.
TEST(ЛинияЧисло, Names) {
  struct Case {
    const char* name;
    bool line;
    int number;
  };
  const Case cases[] = {
      {"сплошная", true, 1},         {"Пунктирная", true, 2},        {"стрелка вправо", true, 10},
      {"пунктирная ", true, -1},     {"нет", true, -1},              {"окружн. зал. 1 мм", false, 15},
      {"окружн.", false, 1},         {"ОКРУЖ. 1 ММ С ТОЧКОЙ", false, 16}, {"сплошная", false, -1},
      {"", false, -1},
  };
  // Each failure streams the name, because several cases share the same expected number.
  for (const Case& c : cases)
    EXPECT_EQ(sections::ЛинияЧисло(QString::fromUtf8(c.name), c.line), c.number) << c.name;
}

// ПокраситьЯчейку chooses what to do from the column's caption in row 0. Colour columns get a back
// colour and a text colour, type columns get a picture, and any other column is only made current.
TEST(ПокраситьЯчейку, StyleCellsGetTheirLook) {
  platform::FlexGrid grid;
  grid.setRows(2);
  grid.setCols(6);
  // Column 5 differs from column 1 only by the leading "! ". The last case shows that this prefix
  // stops the colour treatment.
  const QStringList captions = {QStringLiteral("Цвет точки"), QStringLiteral("Цвет линии"), QStringLiteral("Тип линии"),
                                QStringLiteral("Тип точки"), QStringLiteral("! Цвет точки")};
  for (int c = 0; c < captions.size(); ++c) grid.setTextMatrix(0, c + 1, captions[c]);

  struct Case {
    int column;
    const char* text;
    int back;          // expected colour value, -1: unchanged
    int fore;          // expected text colour value, -1: unchanged
    int picture;       // picture number expected in the cell, 0: none
  };
  // In colour columns, an empty or unrecognised text gives value 1, and a digit string such as
  // "32768" is taken as the value itself. In type columns, a name that ЛинияЧисло rejects clears
  // the picture.
  const Case cases[] = {
      {1, "красный", 255, 16777215, 0},  {2, "ЖЕЛТЫЙ", 65535, 0, 0},   {1, "", 1, 16777215, 0},
      {1, "что-то", 1, 16777215, 0},      {2, "32768", 32768, 16777215, 0},
      {3, "Пунктирная", -1, -1, 2},       {3, "пунктирная ", -1, -1, 0},
      {4, "окружн. зал. 1 мм", -1, -1, 15}, {5, "красный", -1, -1, 0},
  };
  // A distinct colour and a picture are set before every call. This lets each case show which of
  // back colour, text colour and picture the call changed. A null picture afterwards means the
  // call cleared it.
  const QColor untouched(1, 2, 3);
  for (const Case& c : cases) {
    grid.setTextMatrix(1, c.column, QString::fromUtf8(c.text));
    grid.setCellBackColor(1, c.column, untouched);
    grid.setCellForeColor(1, c.column, untouched);
    grid.setCellPicture(1, c.column, Module1::ColorImages().picture(1));
    sections::ПокраситьЯчейку(&grid, 1, c.column);
    // Every case, whatever the column, must leave the painted cell current.
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), c.column);
    EXPECT_EQ(grid.CellBackColor(1, c.column), c.back < 0 ? untouched : Module1::ColorOfValue(c.back)) << c.text;
    EXPECT_EQ(grid.CellForeColor(1, c.column), c.fore < 0 ? untouched : Module1::ColorOfValue(c.fore)) << c.text;
    const QPixmap picture = grid.CellPicture(1, c.column);
    if (c.picture == 0) {
      EXPECT_TRUE(picture.isNull()) << c.text;
    } else {
      // Column 3 holds line types, so its picture comes from the line-style list. Column 4 holds
      // point types and uses the point-mark list, matching the flag given to ЛинияЧисло.
      const Module1::ImageList images = c.column == 3 ? Module1::LineStyleImages() : Module1::PointMarkImages();
      EXPECT_EQ(picture.toImage(), images.picture(c.picture).toImage()) << c.text;
    }
  }
}

}  // namespace
