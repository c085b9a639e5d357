#pragma once
// Style columns of grids: a column captioned "Цвет точки" or "Цвет линии"
// shows each cell in the colour it names, "Тип линии" and "Тип точки" show
// the picture of the named line or point type. Every command that writes
// grid cells gives each written cell its look here.
#include <QString>

namespace platform {
class FlexGrid;
}

namespace sections {

// The number of the line type (line set) or point type of that name, compared
// in lower case and not trimmed; -1 for a name that is none of them.
int ЛинияЧисло(const QString& name, bool line);

// Whether a column caption (row 0) marks a style column; compared exactly.
bool IsStyleCaption(const QString& caption);

// Makes (row, column) the grid's current cell, removes its picture and, in a
// style column, paints it: a colour cell gets the named colour (black as 1,
// so that it still reads as set) with readable text, a type cell the type's
// picture at its right. Other cells keep their colours. A null grid or a
// cell outside the grid is left alone.
void ПокраситьЯчейку(platform::FlexGrid* grid, int row, int column);

}  // namespace sections
