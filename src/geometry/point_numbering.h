#pragma once
// The points of every point table of the open document: gathered into one
// list, and the next free point number. A point table is a grid field whose
// rows are points (name, X, Y); which grids are point tables belongs to the
// document type, and the standard tables define none.
#include <QString>
#include <vector>

#include "geometry/plan_records.h"

namespace engine {
class FormEngine;
}
namespace platform {
class FlexGrid;
}

namespace geometry {

struct PointTableEntry {
  QString sectionKey;  // the section that holds the grid, compared exactly with the tab tags
  QString tableKey;    // the field key of the grid field
  int nameColumn = 0;
  int xColumn = 0;
  int yColumn = 0;
};

class PointNumbering {
 public:
  explicit PointNumbering(engine::FormEngine& engine) : engine_(engine) {}

  std::vector<PointTableEntry> PointTables;
  // The gathered points; one empty record when none was gathered.
  std::vector<PlanPointRecord> arrTochki;
  // The caption of the section under validation: plain-number points are
  // gathered only from the tab whose tag equals it.
  QString sRazdProt;

  // Rebuilds arrTochki from every present instance of every point table.
  void ТочкиВТаблицахПрограммы();
  // One more than the largest point number of any present instance, 1 or more.
  int НомерТочкиБольш();

 private:
  // The grids of entry's table in the present instances, in tab order.
  std::vector<platform::FlexGrid*> presentGrids(const PointTableEntry& entry);

  engine::FormEngine& engine_;
};

}  // namespace geometry
