#include "geometry/point_numbering.h"

#include <QTabBar>
#include <cmath>
#include <limits>

#include "app/grid_helpers.h"
#include "app/module1_text.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"

namespace geometry {
namespace {

double leadingNumber(QString text) { return Module1::LeadingNumber(text.replace(QLatin1Char(','), QLatin1Char('.'))); }

// The number of a point name: "н" in front of a number is no part of it.
double pointNumber(const QString& name) {
  static const QString kN = QStringLiteral("Н");
  const double plain = Module1::LeadingNumber(name);
  if (plain == 0 && name.left(1).toUpper() == kN) return Module1::LeadingNumber(name.mid(1));
  return plain;
}

}  // namespace

std::vector<platform::FlexGrid*> PointNumbering::presentGrids(const PointTableEntry& entry) {
  std::vector<platform::FlexGrid*> grids;
  if (!engine_.TS1) return grids;
  const int row = engine_.НомерЗакладки(entry.tableKey);
  if (row < 0) return grids;
  for (int t = 0; t < engine_.TS1->count(); ++t) {
    const QString tag = engine_.TabKey(t);
    if (tag != entry.sectionKey) continue;
    const int s = engine_.НомерРаздела(tag);
    int n = engine_.TabInstanceAt(t);
    if (n == 0) n = 1;
    if (!engine_.state.bVklEst(n, s)) continue;
    if (auto* grid = qobject_cast<platform::FlexGrid*>(engine_.Элемент(engine::ElementIndex(n, row), 0)))
      grids.push_back(grid);
  }
  return grids;
}

void PointNumbering::ТочкиВТаблицахПрограммы() {
  arrTochki.assign(1, PlanPointRecord{});
  bool stored = false;
  for (const PointTableEntry& entry : PointTables) {
    for (platform::FlexGrid* grid : presentGrids(entry)) {
      if (Module1::IsGridEmpty(grid)) continue;
      const bool validatedTab = entry.sectionKey == sRazdProt;
      for (int r = 1; r < grid->Rows(); ++r) {
        const QString x = Module1::CleanCellText(grid->TextMatrix(r, entry.xColumn), false);
        const QString y = Module1::CleanCellText(grid->TextMatrix(r, entry.yColumn), false);
        const QString name = Module1::CleanCellText(grid->TextMatrix(r, entry.nameColumn), false);
        if (Module1::IsEmptyOrDash(x) || Module1::IsEmptyOrDash(y) || Module1::IsEmptyOrDash(name)) continue;
        const bool plainNumber = Module1::KeepNumericChars(name, 1).isEmpty();
        if (plainNumber && !validatedTab) continue;
        if (stored) arrTochki.emplace_back();
        stored = true;
        PlanPointRecord& p = arrTochki.back();
        p.x = leadingNumber(x);
        p.y = leadingNumber(y);
        p.name = name;
      }
    }
  }
}

int PointNumbering::НомерТочкиБольш() {
  int m = 0;
  // Every present instance counts: a number used in a second instance of the
  // section is as taken as one in the first.
  for (const PointTableEntry& entry : PointTables) {
    for (platform::FlexGrid* grid : presentGrids(entry)) {
      if (Module1::IsGridEmpty(grid)) continue;
      for (int r = 1; r < grid->Rows(); ++r) {
        const QString t = grid->TextMatrix(r, entry.nameColumn);
        if (t.isEmpty()) continue;
        const double v = std::nearbyint(pointNumber(t));
        // A number beyond the integers either way (or the largest, whose
        // successor is none) changes nothing: it has no int to convert to.
        if (!(v > std::numeric_limits<int>::min() && v < std::numeric_limits<int>::max())) continue;
        m = std::max(m, static_cast<int>(v));
      }
    }
  }
  return m + 1;
}

}  // namespace geometry
