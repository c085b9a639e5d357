// The auto-save interval of the settings.

#include <cmath>

#include "app/module1_text.h"
#include "editing/grid_editing.h"
#include "engine/form_engine.h"

namespace editing {

int GridEditing::СколькоМинут() {
  // The digits before anything that is no number; a half goes to the even neighbour.
  const double value = Module1::LeadingNumber(QStringLiteral("0") + e_.ElementText(e_.iAvtoFailRow));
  const double minutes = std::nearbyint(value);
  return minutes > 60 ? 60 : minutes < 0 ? 0 : static_cast<int>(minutes);
}

}  // namespace editing
