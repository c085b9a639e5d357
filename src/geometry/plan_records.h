#pragma once
// The points and lines of a plan with their drawing styles, as the plan
// tables and the style cells of their grids hold them.
#include <QString>

namespace geometry {

// One point of a plan with its drawing style.
struct PlanPointRecord {
  QString tableKey;    // field key of the grid that shows the point
  int row = 0;         // grid row of the point
  qint16 used = 0;     // non-zero: in use
  double x = 0;
  double y = 0;
  QString name;        // point name: a number, or a number after "н"
  QString pointMark;   // a point-mark name
  QString pointColour; // a colour name, or a colour number as text
  QString lineStyle;   // a line-style name
  QString lineColour;  // as pointColour
  bool firstFlag = false;   // "+" in grid column 10
  bool secondFlag = false;  // "+" in grid column 9
};

// One line of a plan with its drawing style.
struct PlanLineRecord {
  QString tableKey;    // field key of the grid that shows the line
  int row = 0;         // grid row of the line
  qint16 used = 0;     // non-zero: in use
  QString lineStyle;   // a line-style name
  QString lineColour;  // a colour name, or a colour number as text
  bool flag = false;   // "+" in grid column 5
};

}  // namespace geometry
