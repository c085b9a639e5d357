#pragma once
// Plan geometry of contour tables: direction angles, the closure test of a
// contour held in a grid, the middle point of a contour, and a coordinate
// limit of a map table. X is a point's first coordinate and Y its second;
// angles run from the positive X direction towards the positive Y direction.
// None keeps state or touches document data.
#include <QString>
#include <optional>
#include <vector>

namespace platform {
class FlexGrid;
}

namespace geometry {

// The value of π the plan formulas were fixed with (not the full-precision constant).
inline constexpr double kPi = 3.14159265358979;

// Direction angle of the segment (x0, y0) → (x2, y2) in radians, 0 ≤ a < 2π;
// a vertical segment (equal X) gives π/2 upward and 1.5π downward, two equal
// points π/2.
double ТангенсУгла(double x0, double y0, double x2, double y2);

struct SegmentRecord {
  double startX = 0;
  double startY = 0;
  double endX = 0;
  double endY = 0;
};

// The segment's angle in degrees folded into −90..90 (a segment and its
// reverse agree, except on the X axis: +X gives −90, −X gives 90).
double GetSegmentAngle(const SegmentRecord& segment);

// Whether the first and the last data row of the grid agree, exactly, in
// columns 1 to lastColumn; false without a data row or a grid.
bool IsContourClosed(const platform::FlexGrid* grid, int lastColumn);

struct PlanPoint {
  double x = 0;
  double y = 0;
};

// The centre of the bounding rectangle of the first kt points (not their
// mean); (0, 0) for none. Points beyond the list are not read.
void СерединаУчастка(const std::vector<PlanPoint>& a, int kt, double& sx, double& sy);

// A map program that knows the coordinate limits of its tables.
class MapObject {
 public:
  virtual ~MapObject() = default;
  // The value of TableInfo(table, code); nothing when it cannot be asked.
  virtual std::optional<double> TableInfo(const QString& table, int code) = 0;
};

// The only map this program has: none. The MapInfo GIS that the limits came
// from does not run on Linux.
class NoMapObject : public MapObject {
 public:
  std::optional<double> TableInfo(const QString&, int) override { return std::nullopt; }
  static QString Reason() { return QStringLiteral("Карта MapInfo недоступна: программа MapInfo не работает в Linux."); }
};

// The value a limit takes when it is unknown.
inline constexpr double kUnknownLimit = 0.99999;

// "minX", "minY", "maxX", "maxY" (exact) ask the map for codes 25 to 28; any
// other text, and a map that cannot answer, give kUnknownLimit.
double GetCoordLimit(MapObject& mapinfo, const QString& tbName, const QString& CoordLimits);

// The hook the grid's cell-enter reaction calls when a contour grid's first
// column is selected whole; contours are not re-sorted, so it leaves the grid as it is.
void SortContours(platform::FlexGrid* fg, const QString& s);

}  // namespace geometry
