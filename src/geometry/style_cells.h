#pragma once
// The drawing-style cells of the grids that list plan points and lines: the
// style names with their pictures, colour cells painted in their colour with
// a readable text colour, and "+" flag cells. Also the trim of three grids of
// an older layout that still have one column too many.
#include <vector>

#include "geometry/plan_records.h"

namespace engine {
class FormEngine;
}

namespace geometry {

class StyleCells {
 public:
  explicit StyleCells(engine::FormEngine& engine) : engine_(engine) {}

  std::vector<PlanPointRecord> arrGeomA;  // points
  std::vector<PlanLineRecord> arrGeomB;   // lines
  int iVklGeom = 1;                       // the instance whose grids the records address

  // Writes the style cells of every record in use. The cells are written by
  // their index, so the grid's current cell stays and no cell event runs.
  void SetStyleCellPictures();
  // The grids "ИДДокументы" (23 columns), "ИДГеоОснова" (7) and
  // "ИДСистемыКоординат" (3) of instance 1 lose their last column when they
  // have exactly that many; nothing when skip is set.
  void TrimLegacyGridColumns(bool skip);

 private:
  engine::FormEngine& engine_;
};

}  // namespace geometry
