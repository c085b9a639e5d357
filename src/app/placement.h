#pragma once
// Windows reopen where the user left them: position, size and state are kept
// in `Settings` under the window's placement key ("Main", "MainM", "SH",
// "frmClsf") followed by "Left", "Top", "Width", "Height" and "State", in twips.
#include <QString>
#include <functional>

class QWidget;

namespace Модуль5 {

// left, top, right, bottom, in screen coordinates.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Rect&) const = default;
};

// What a window is given: outer left, top, width and height in twips, and its
// state (0 normal, 1 minimised, 2 maximised).
struct Placement {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  int state = 0;
  bool operator==(const Placement&) const = default;
};

// The computation of the restore, with the work areas injected: primaryPx is
// the primary monitor's work area in pixels, nearestPx gives the work area in
// pixels of the monitor nearest to a placement. read(name) gives the stored
// value of key + name, or an absent optional-like empty string.
Placement ComputePlacement(const QString& key, const Rect& primaryPx,
                           const std::function<Rect(const Placement&)>& nearestPx,
                           const std::function<QString(const QString&)>& read);

// Reads the stored placement of key and applies it to the window, before it is shown.
void RestoreFormPlacement(QWidget* form, const QString& key);

// Writes the window's placement: left, top, width and height unless it is
// minimised, and its state always (or "0" when stateAlwaysNormal).
void SaveFormPlacement(QWidget* form, const QString& key, bool stateAlwaysNormal = false);

// The work area in pixels: of the primary monitor, or of the one nearest to the window.
Rect GetWorkArea(QWidget* form, bool primaryOnly);
Rect PixelsToTwips(Rect rect);
// True when a lies inside b within 120 twips on each side, bounds included.
bool IsRectInside(const Rect& a, const Rect& b);

// Applies a placement to a window (pixels from twips): its frame at the stored
// position and, once the window manager has framed it, its outer size the
// stored one.
void ApplyPlacement(QWidget* form, const Placement& p);

}  // namespace Модуль5
