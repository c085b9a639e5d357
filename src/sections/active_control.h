#pragma once
// The control a command works on, as the user sees it: the focus may sit in
// a part of a control (the edit box of a combo, the line of a date picker,
// the viewport of a grid), whose named owner is the control meant.
#include <QString>

class QWidget;

namespace engine {
class FormEngine;
}

namespace platform {
class FlexGrid;
}

namespace sections {

// The nearest of focus and its parents that carries a name of its own, or
// nullptr for no focus.
QWidget* ActiveControl(QWidget* focus);

// Whether the control is one of the floating editors of grid cells
// ("txtEdit", "CmU2", "ICm1", "CmT"; letter case counts).
bool IsFloatingEditor(const QWidget* control);

// The grid of element n, or nullptr.
platform::FlexGrid* GridOf(engine::FormEngine& engine, int n);

}  // namespace sections
