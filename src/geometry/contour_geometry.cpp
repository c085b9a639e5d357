/*
 * Plain plan-geometry functions. GetSegmentAngle shifts and folds the radian direction from
 * ТангенсУгла, IsContourClosed reads cells by flat index, and GetCoordLimit maps four names onto
 * map codes.
 */
#include "geometry/contour_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/grid/flex_grid.h"

namespace geometry {

double ТангенсУгла(double x0, double y0, double x2, double y2) {
  const double dx = x2 - x0;
  const double dy = y2 - y0;
  // Equal X takes π/2 before any division is made. Otherwise the reference angle from |atan| is
  // moved into its quadrant: (0,0)→(−1,−1) gives π/4, and dx≤0 with dy<0 turns it into 5π/4.
  double a = x0 == x2 ? kPi / 2 : std::fabs(std::atan(dy / dx));
  if (dx < 0 && dy >= 0) a = kPi - a;
  else if (dx <= 0 && dy < 0) a = kPi + a;
  else if (dx > 0 && dy < 0) a = 2 * kPi - a;
  return a;
}

double GetSegmentAngle(const SegmentRecord& s) {
  double a = ТангенсУгла(s.startX, s.startY, s.endX, s.endY) - kPi / 2;
  // Upward (π/2) shifts to 0. Downward (1.5π) shifts to π, which is folded to 0, so both give 0
  // degrees.
  if (a > kPi / 2 && a < 1.5 * kPi) a -= kPi;
  return a / kPi * 180;
}

bool IsContourClosed(const platform::FlexGrid* grid, int lastColumn) {
  if (!grid || grid->Rows() <= 1) return false;
  const int cols = grid->Cols();
  const int last = grid->Rows() - 1;
  for (int c = 1; c <= lastColumn; ++c) {
    // A column the grid lacks cannot be read.
    if (c >= cols) return false;
    // Cell (r, c) sits at index r·cols + c, so row 1 is compared with the last row.
    if (grid->TextArray(1 * cols + c) != grid->TextArray(last * cols + c)) return false;
  }
  return true;
}

void СерединаУчастка(const std::vector<PlanPoint>& a, int kt, double& sx, double& sy) {
  double maxX = -1e15, maxY = -1e15, minX = 1e15, minY = 1e15;
  const int n = std::min<int>(kt, static_cast<int>(a.size()));
  for (int i = 0; i < n; ++i) {
    maxX = std::max(maxX, a[i].x);
    maxY = std::max(maxY, a[i].y);
    minX = std::min(minX, a[i].x);
    minY = std::min(minY, a[i].y);
  }
  sx = (maxX + minX) / 2;
  sy = (maxY + minY) / 2;
}

double GetCoordLimit(MapObject& mapinfo, const QString& tbName, const QString& CoordLimits) {
  static const QString kLimits[] = {QStringLiteral("minX"), QStringLiteral("minY"), QStringLiteral("maxX"),
                                    QStringLiteral("maxY")};
  for (int i = 0; i < 4; ++i) {
    if (CoordLimits != kLimits[i]) continue;
    return mapinfo.TableInfo(tbName, 25 + i).value_or(kUnknownLimit);
  }
  return kUnknownLimit;
}

void SortContours(platform::FlexGrid*, const QString&) {}

}  // namespace geometry
