#pragma once
// Window and control geometry is kept in twips (1/1440 inch) as the stored
// placements and the layout arithmetic expect; the screen works in pixels.
// 15 twips a pixel at 96 dpi; every conversion happens here.
#include <cmath>

namespace platform {

inline constexpr int kTwipsPerPixel = 15;

inline int twipsToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
inline double pixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }

}  // namespace platform
