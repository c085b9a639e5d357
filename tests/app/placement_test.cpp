/*
 * Tests how stored window values become a placement in twips. ComputePlacement reads each value
 * through a lookup by name. With nothing stored it takes 10 and 80 percent of the primary work
 * area. Stored values within a 120-twip tolerance are kept, a window of a detached monitor moves
 * to the nearest one, and damaged values give a fixed placement. Pixel rectangles convert at 15
 * twips a pixel. The last test opens real widgets to check that saving and restoring keeps the
 * outer size.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QWidget>

#include "app/placement.h"

namespace {

using Модуль5::Placement;
using Модуль5::Rect;

// Primary monitor 1920 x 1040 pixels of work area (a task bar of 40 below).
const Rect kPrimaryPx{0, 0, 1920, 1040};

// Keys are "Main" plus the field name, and a missing key reads as an empty string. The
// nearest-monitor callback ignores the placement it is given and always answers nearestPx.
Placement compute(const QMap<QString, QString>& stored, const Rect& nearestPx = kPrimaryPx) {
  return Модуль5::ComputePlacement(
      QStringLiteral("Main"), kPrimaryPx, [&](const Placement&) { return nearestPx; },
      [&](const QString& name) { return stored.contains(name) ? stored.value(name) : QString(); });
}

// Left is 28800 × 0.1 = 2880 and top is 15600 × 0.1 = 1560. Width is 28800 × 0.8 = 23040 and
// height is 15600 × 0.8 = 12480.
TEST(Placement, FirstStartTakesTenAndEightyPercentOfThePrimaryWorkArea) {
  // 1920 px = 28800 twips, 1040 px = 15600 twips.
  EXPECT_EQ(compute({}), (Placement{2880, 1560, 23040, 12480, 0}));
}

TEST(Placement, StoredValuesAreKeptWhenInside) {
  const QMap<QString, QString> stored = {{"MainLeft", "1500"}, {"MainTop", "600"}, {"MainWidth", "15000"},
                                         {"MainHeight", "9000"}, {"MainState", "0"}};
  EXPECT_EQ(compute(stored), (Placement{1500, 600, 15000, 9000, 0}));
}

// State 1 (minimised) comes back as 0, while state 2 is kept as stored.
TEST(Placement, MinimisedReopensNormalMaximisedStaysMaximised) {
  QMap<QString, QString> stored = {{"MainLeft", "1500"}, {"MainTop", "600"}, {"MainWidth", "15000"},
                                   {"MainHeight", "9000"}, {"MainState", "1"}};
  EXPECT_EQ(compute(stored).state, 0);
  stored["MainState"] = "2";
  EXPECT_EQ(compute(stored).state, 2);
}

// Only left varies here. A rejected left replaces the whole placement with the first-start
// default, not just that one value.
TEST(Placement, ToleranceOf120TwipsOutsideTheWorkArea) {
  struct Case {
    const char* left;
    bool kept;
  } cases[] = {{"-120", true}, {"-121", false}, {"0", true}};
  for (const auto& c : cases) {
    const QMap<QString, QString> stored = {{"MainLeft", c.left}, {"MainTop", "0"}, {"MainWidth", "15000"},
                                           {"MainHeight", "9000"}};
    const Placement p = compute(stored);
    EXPECT_EQ(p.left == QString(c.left).toDouble(), c.kept) << c.left;
    if (!c.kept) {
      EXPECT_EQ(p, (Placement{2880, 1560, 23040, 12480, 0}));
    }
  }
}

// Left 30000 twips lies beyond the primary's 28800. The nearest monitor is 1000 × 800 px, which is
// 15000 × 12000 twips. A normal window is not kept at its stored size: it gets that area's 10/80
// percent default, 1500, 1200, 12000 and 9600.
TEST(Placement, WindowOfADetachedMonitorMovesToTheNearestOne) {
  // Saved on a second monitor to the right; only the primary is attached now.
  const QMap<QString, QString> stored = {{"MainLeft", "30000"}, {"MainTop", "1500"}, {"MainWidth", "15000"},
                                         {"MainHeight", "9000"}, {"MainState", "2"}};
  const Rect otherPx{0, 0, 1000, 800};
  // A maximised window covers its monitor's work area, so it stays maximised there.
  EXPECT_EQ(compute(stored, otherPx).state, 2);
  QMap<QString, QString> normal = stored;
  normal["MainState"] = "0";
  EXPECT_EQ(compute(normal, otherPx), (Placement{1500, 1200, 12000, 9600, 0}));
}

// With no values at all the first-start default applies. When some value is present but
// unreadable, empty, 1e30 or nan, the fixed placement is used instead. A state outside 0 to 2,
// such as 7, does the same.
TEST(Placement, DamagedValuesGiveTheFixedPlacement) {
  const Placement fixed{1000, 1000, 10000, 7000, 0};
  const char* bad[] = {"abc", "", "1e30", "nan"};
  for (const char* b : bad) {
    const QMap<QString, QString> stored = {{"MainLeft", "100"}, {"MainWidth", b}};
    EXPECT_EQ(compute(stored), fixed) << b;
  }
  EXPECT_EQ(compute({{"MainState", "7"}}), fixed);
}

// "1500,5" and "1500.5" must give the same placement, and left keeps its fraction rather than
// being rounded.
TEST(Placement, DecimalCommaOrPointReadAlike) {
  const QMap<QString, QString> a = {{"MainLeft", "1500,5"}, {"MainTop", "600"}, {"MainWidth", "15000"},
                                    {"MainHeight", "9000"}};
  const QMap<QString, QString> b = {{"MainLeft", "1500.5"}, {"MainTop", "600"}, {"MainWidth", "15000"},
                                    {"MainHeight", "9000"}};
  EXPECT_EQ(compute(a), compute(b));
  EXPECT_DOUBLE_EQ(compute(a).left, 1500.5);
}

// The bounds allow a margin of 120 on every side, with the edge itself counted as inside: -120
// passes and -121 fails. PixelsToTwips multiplies each of the four fields by 15.
TEST(Placement, IsRectInsideBoundsIncluded) {
  const Rect b{0, 0, 1000, 1000};
  EXPECT_TRUE(Модуль5::IsRectInside(Rect{-120, -120, 1120, 1120}, b));
  EXPECT_FALSE(Модуль5::IsRectInside(Rect{-121, 0, 500, 500}, b));
  EXPECT_FALSE(Модуль5::IsRectInside(Rect{0, 0, 1121, 500}, b));
  EXPECT_EQ(Модуль5::PixelsToTwips(Rect{1, 2, 3, 4}), (Rect{15, 30, 45, 60}));
}

}  // namespace

namespace {

// Any window restored from its stored outer size keeps that size across
// openings: the frame is taken off once it is shown.
TEST(Placement, AWindowDoesNotGrowFromOneOpeningToTheNext) {
  // The first opening sets 500 × 300 while shown and records the outer size including the frame.
  // Each opening then saves under "Probe", so the next restore reads what was just saved. Any
  // frame added again would show up as growth on openings 1 and 2.
  QSize first;
  for (int opening = 0; opening < 3; ++opening) {
    QWidget w;
    Модуль5::RestoreFormPlacement(&w, QStringLiteral("Probe"));
    w.show();
    if (opening == 0) {
      w.resize(500, 300);
      first = w.frameGeometry().size();
    }
    EXPECT_EQ(w.frameGeometry().size(), first) << "opening " << opening;
    Модуль5::SaveFormPlacement(&w, QStringLiteral("Probe"));
  }
}

}  // namespace
