/*
 * Fixes a picker's size in pixels, keeps only the title bar and close button, and centres the
 * picker on the primary screen's available area. With no primary screen the position is left as it
 * is.
 */
#include "dialogs/picker_frame.h"

#include <QGuiApplication>
#include <QScreen>

namespace dialogs {

void MakePickerFrame(QDialog* dialog, int width, int height) {
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  dialog->setFixedSize(width, height);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    dialog->move(area.center() - QPoint(width / 2, height / 2));
  }
}

}  // namespace dialogs
