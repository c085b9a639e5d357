/*
 * Writes drawing-style data from the point and line records into the grids of instance iVklGeom,
 * and trims surplus columns of three older-layout grids. SetStyleCellPictures first calls
 * УбратьКомбо. It then flattens both record lists into one target shape of column-and-picker pairs
 * plus flag columns. Finally it writes every target in use whose grid, row and column exist. Each
 * picture comes from the engine's ICm1 combo for its picker and an image list built once per
 * picker kind.
 */
#include "geometry/style_cells.h"

#include <QComboBox>

#include "app/style_lists.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"

namespace geometry {
namespace {

// These values also serve as indices into engine_.ICm1.
enum Picker { kPointMarks = 1, kLineStyles = 2, kColours = 3 };

struct StyleColumn {
  int column;
  Picker picker;
  bool coloured;
};

const Module1::ImageList& images(Picker picker) {
  // Function-local statics: each list is built on first use and shared by later calls.
  static const Module1::ImageList marks = Module1::PointMarkImages();
  static const Module1::ImageList styles = Module1::LineStyleImages();
  static const Module1::ImageList colours = Module1::ColorImages();
  return picker == kPointMarks ? marks : picker == kLineStyles ? styles : colours;
}

constexpr int kRightCentred = 7;
const QString kPlus = QStringLiteral("+");

QString plus(bool set) { return set ? kPlus : QString(); }

}  // namespace

void StyleCells::SetStyleCellPictures() {
  engine_.УбратьКомбо();
  struct Target {
    QString tableKey;
    int row;
    qint16 used;
    std::vector<std::pair<StyleColumn, QString>> styles;
    std::vector<std::pair<int, bool>> flags;
  };
  std::vector<Target> targets;
  for (const PlanPointRecord& p : arrGeomA)
    targets.push_back({p.tableKey, p.row, p.used,
                       {{{5, kPointMarks, false}, p.pointMark},
                        {{6, kColours, true}, p.pointColour},
                        {{7, kLineStyles, false}, p.lineStyle},
                        {{8, kColours, true}, p.lineColour}},
                       {{9, p.secondFlag}, {10, p.firstFlag}}});
  for (const PlanLineRecord& l : arrGeomB)
    targets.push_back({l.tableKey, l.row, l.used,
                       {{{3, kLineStyles, false}, l.lineStyle}, {{4, kColours, true}, l.lineColour}},
                       {{5, l.flag}}});

  for (const Target& t : targets) {
    if (t.used == 0) continue;
    const int fieldRow = engine_.НомерЗакладки(t.tableKey);
    if (fieldRow < 0) continue;
    auto* grid = qobject_cast<platform::FlexGrid*>(engine_.Элемент(engine::ElementIndex(iVklGeom, fieldRow), 0));
    // A record whose field, grid or row is missing is skipped silently. Columns beyond the grid
    // are skipped one by one below.
    if (!grid || t.row < 0 || t.row >= grid->Rows()) continue;
    for (const auto& [col, name] : t.styles) {
      if (col.column >= grid->Cols()) continue;
      const QComboBox* picker = engine_.ICm1[col.picker];
      grid->setTextMatrix(t.row, col.column, name);
      grid->setCellPicture(t.row, col.column, Module1::GetImageComboPicture(images(col.picker), picker, name));
      grid->setCellPictureAlignment(t.row, col.column, kRightCentred);
      if (col.coloured) Module1::PaintColourCell(grid, t.row, col.column);
    }
    // A cleared flag writes "", which erases any "+" the cell held.
    for (const auto& [column, set] : t.flags) grid->setTextMatrix(t.row, column, plus(set));
  }
}

void StyleCells::TrimLegacyGridColumns(bool skip) {
  if (skip) return;
  static const std::pair<QString, int> kLegacy[] = {{QStringLiteral("ИДДокументы"), 23},
                                                    {QStringLiteral("ИДГеоОснова"), 7},
                                                    {QStringLiteral("ИДСистемыКоординат"), 3}};
  // A grid with more or fewer columns than listed is left alone. ИДГеоОснова with exactly 7
  // columns becomes 6.
  for (const auto& [key, oldCount] : kLegacy) {
    const int row = engine_.НомерЗакладки(key);
    if (row < 0) continue;
    auto* grid = qobject_cast<platform::FlexGrid*>(engine_.Элемент(row, 0));
    if (grid && grid->Cols() == oldCount) grid->setCols(oldCount - 1);
  }
}

}  // namespace geometry
