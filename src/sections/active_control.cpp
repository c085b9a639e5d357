/*
 * Maps a focused widget to the control a command means, and looks up grids by element number.
 */
#include "sections/active_control.h"

#include <QWidget>

#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"

namespace sections {

QWidget* ActiveControl(QWidget* focus) {
  for (QWidget* w = focus; w; w = w->parentWidget()) {
    if (engine::ControlRegistry::ElementIndexOf(w) != engine::kNoElement) return w;
    const QString name = w->objectName();
    // Names that start with "qt_", as Qt names inner parts such as a scroll area's viewport, are
    // climbed past. With no match the focus itself is returned.
    if (!name.isEmpty() && !name.startsWith(QStringLiteral("qt_"))) return w;
  }
  return focus;
}

bool IsFloatingEditor(const QWidget* control) {
  if (!control) return false;
  const QString name = control->objectName();
  return name == QStringLiteral("txtEdit") || name == QStringLiteral("CmU2") || name == QStringLiteral("ICm1") ||
         name == QStringLiteral("CmT");
}

platform::FlexGrid* GridOf(engine::FormEngine& engine, int n) {
  if (n < 0) return nullptr;
  return qobject_cast<platform::FlexGrid*>(engine.controls.Find(engine::ControlFamily::FG, n));
}

}  // namespace sections
