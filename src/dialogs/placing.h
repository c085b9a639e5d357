#pragma once
// Controls of the fixed dialogs placed as designed, in twips.
#include <QWidget>

#include "platform/twips.h"

namespace dialogs {

inline void Place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(platform::twipsToPixels(left), platform::twipsToPixels(top), platform::twipsToPixels(width),
                 platform::twipsToPixels(height));
}

}  // namespace dialogs
