// Direction angles, closed contours, the middle point and coordinate limits.
#include <gtest/gtest.h>

#include "geometry/contour_geometry.h"
#include "platform/grid/flex_grid.h"

namespace {

using geometry::kPi;

// The angle of the direction from the first point to the second lies in [0, 2π), counted from the
// positive x axis. Equal points give π/2, and (10,20) to (13,24) gives atan(4/3).
TEST(ContourGeometry, DirectionAngleInEveryQuadrant) {
  struct Case {
    double x0, y0, x2, y2;
    double angle;
  };
  const Case cases[] = {
      {0, 0, 1, 0, 0},           {0, 0, 1, 1, kPi / 4},          {0, 0, 0, 1, kPi / 2},
      {0, 0, -1, 1, 0.75 * kPi}, {0, 0, -1, 0, kPi},             {0, 0, -1, -1, 1.25 * kPi},
      {0, 0, 0, -1, 1.5 * kPi},  {0, 0, 1, -1, 1.75 * kPi},      {5, 5, 5, 5, kPi / 2},
      {10, 20, 13, 24, std::atan(4.0 / 3.0)},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(geometry::ТангенсУгла(c.x0, c.y0, c.x2, c.y2), c.angle, 1e-12)
        << c.x0 << "," << c.y0 << " -> " << c.x2 << "," << c.y2;
}

// The angle is in degrees, between -90 and 90. Up and down both give 0, right gives -90 and left
// gives 90; (1,1) and (-1,-1) both give -45, and a zero-length segment gives 0.
TEST(ContourGeometry, SegmentAngleFoldedIntoAHalfTurn) {
  struct Case {
    double dx, dy;
    double degrees;
  };
  const Case cases[] = {{1, 0, -90}, {-1, 0, 90}, {0, 1, 0},   {0, -1, 0}, {1, 1, -45},
                        {-1, 1, 45}, {-1, -1, -45}, {1, -1, 45}, {0, 0, 0}};
  for (const Case& c : cases) {
    const geometry::SegmentRecord s{100, 200, 100 + c.dx, 200 + c.dy};
    EXPECT_NEAR(geometry::GetSegmentAngle(s), c.degrees, 1e-9) << c.dx << "," << c.dy;
  }
}

// Column 0 is not compared; columns 1..lastColumn of the first and last data rows must match as
// exact text, so letter case and blanks count. With no data rows the contour is open, with one
// data row or lastColumn 0 it is closed, and a column past the grid's three makes it open.
TEST(ContourGeometry, ClosedWhenFirstAndLastRowsAgree) {
  struct Case {
    const char* name;
    std::vector<QStringList> rows;  // data rows, columns 1..
    int lastColumn;
    bool closed;
  };
  const Case cases[] = {
      {"caption row only", {}, 2, false},
      {"one data row", {{"1", "2"}}, 2, true},
      {"closed", {{"1", "2"}, {"3", "4"}, {"1", "2"}}, 2, true},
      {"open", {{"1", "2"}, {"3", "4"}, {"1", "5"}}, 2, false},
      {"only the first column compared", {{"1", "2"}, {"1", "5"}}, 1, true},
      {"letter case counts", {{"н1", "2"}, {"3", "4"}, {"Н1", "2"}}, 2, false},
      {"blanks count", {{"1", "2"}, {"1 ", "2"}}, 2, false},
      {"no column to compare", {{"1"}, {"2"}}, 0, true},
      {"a column the grid lacks", {{"1", "2"}, {"1", "2"}}, 5, false},
  };
  for (const Case& c : cases) {
    platform::FlexGrid grid;
    grid.setCols(3);
    grid.setRows(static_cast<int>(c.rows.size()) + 1);
    for (int r = 0; r < static_cast<int>(c.rows.size()); ++r)
      for (int col = 0; col < c.rows[r].size(); ++col) grid.setTextMatrix(r + 1, col + 1, c.rows[r][col]);
    EXPECT_EQ(geometry::IsContourClosed(&grid, c.lastColumn), c.closed) << c.name;
  }
  // A null grid counts as open.
  EXPECT_FALSE(geometry::IsContourClosed(nullptr, 2));
}

// The middle of the bounding rectangle of the first kt points. For kt 0 the outputs become 0 even
// though they were 99 before. A kt larger than the list uses only the points it has, and kt 2
// keeps (100,100) out of the rectangle.
TEST(ContourGeometry, MiddleOfTheBoundingRectangle) {
  struct Case {
    std::vector<geometry::PlanPoint> points;
    int kt;
    double x, y;
  };
  const Case cases[] = {
      {{}, 0, 0, 0},
      {{{0, 0}, {4, 0}, {4, 2}, {1, 1}}, 4, 2, 1},
      {{{-3, 7}}, 1, -3, 7},
      {{{0, 0}, {4, 0}, {100, 100}}, 2, 2, 0},
      {{{0, 0}, {4, 2}}, 10, 2, 1},
  };
  for (const Case& c : cases) {
    double sx = 99, sy = 99;
    geometry::СерединаУчастка(c.points, c.kt, sx, sy);
    EXPECT_DOUBLE_EQ(sx, c.x);
    EXPECT_DOUBLE_EQ(sy, c.y);
  }
}

// Records each lookup as "table:code" and answers the code times 10, so a returned value shows
// which code was asked for.
class RecordingMap : public geometry::MapObject {
 public:
  std::optional<double> TableInfo(const QString& table, int code) override {
    calls.push_back(table + QLatin1Char(':') + QString::number(code));
    return code * 10.0;
  }
  QStringList calls;
};

// minX, minY, maxX and maxY ask the map for codes 25 to 28 and return its answer. Names are
// case-sensitive: "MINX" and the empty name ask nothing and give 0.99999.
TEST(ContourGeometry, CoordinateLimitsAskTheMapByCode) {
  struct Case {
    const char* limit;
    double value;
    const char* call;
  };
  const Case cases[] = {{"minX", 250, "Т:25"}, {"minY", 260, "Т:26"}, {"maxX", 270, "Т:27"}, {"maxY", 280, "Т:28"},
                        {"MINX", 0.99999, nullptr}, {"", 0.99999, nullptr}};
  for (const Case& c : cases) {
    RecordingMap map;
    EXPECT_DOUBLE_EQ(geometry::GetCoordLimit(map, QStringLiteral("Т"), c.limit), c.value) << c.limit;
    EXPECT_EQ(map.calls, c.call ? QStringList{c.call} : QStringList{}) << c.limit;
  }
  geometry::NoMapObject none;
  EXPECT_DOUBLE_EQ(geometry::GetCoordLimit(none, QStringLiteral("Т"), QStringLiteral("maxY")), geometry::kUnknownLimit);
}

// The rows keep their order after the call: "2" stays on row 1 and "1" on row 2.
TEST(ContourGeometry, SortContoursLeavesTheGrid) {
  platform::FlexGrid grid;
  grid.setRows(3);
  grid.setTextMatrix(1, 1, QStringLiteral("2"));
  grid.setTextMatrix(2, 1, QStringLiteral("1"));
  geometry::SortContours(&grid, QStringLiteral("Контур"));
  EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("2"));
  EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("1"));
}

}  // namespace
