/*
 * Implements the style-column helpers. Captions are matched against four fixed strings.
 * ПокраситьЯчейку clears a cell's picture, then uses the caption in row 0 to decide between colour
 * painting and a type picture.
 */
#include "sections/style_columns.h"

#include <QSignalBlocker>

#include "app/style_lists.h"
#include "platform/grid/flex_grid.h"

namespace sections {
namespace {

const QString kPointColour = QStringLiteral("Цвет точки");
const QString kLineColour = QStringLiteral("Цвет линии");
const QString kLineType = QStringLiteral("Тип линии");
const QString kPointType = QStringLiteral("Тип точки");

constexpr int kRightCentre = 7;  // picture alignment: right, vertically centred

}  // namespace

int ЛинияЧисло(const QString& name, bool line) { return Module1::StylePictureNumber(name, line); }

bool IsStyleCaption(const QString& caption) {
  return caption == kPointColour || caption == kLineColour || caption == kLineType || caption == kPointType;
}

void ПокраситьЯчейку(platform::FlexGrid* grid, int row, int column) {
  if (!grid || row < 0 || column < 0 || row >= grid->Rows() || column >= grid->Cols()) return;
  {
    // Making the cell current must not start the editing handlers.
    const QSignalBlocker quiet(grid);
    grid->setRow(row);
    grid->setCol(column);
  }
  // The picture is cleared first, so a type cell whose text names no known type (number -1) ends
  // up with no picture rather than a stale one.
  grid->setCellPicture(row, column, QPixmap());
  const QString caption = grid->TextMatrix(0, column);
  const QString text = grid->TextMatrix(row, column);
  if (caption == kPointColour || caption == kLineColour) {
    Module1::PaintColourCell(grid, row, column);
  } else if (caption == kLineType || caption == kPointType) {
    const bool line = caption == kLineType;
    const int number = ЛинияЧисло(text, line);
    if (number == -1) return;
    // line selects the image list: "Тип линии" uses line style images and "Тип точки" uses point
    // marks. Both are indexed by the number found above.
    const Module1::ImageList images = line ? Module1::LineStyleImages() : Module1::PointMarkImages();
    grid->setCellPicture(row, column, images.picture(number));
    grid->setCellPictureAlignment(row, column, kRightCentre);
  }
}

}  // namespace sections
