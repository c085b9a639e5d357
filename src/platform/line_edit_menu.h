#pragma once
// A one-line box's own context menu whose "Вставить" runs the window's paste
// instead of the box's, which would keep the clipboard's line breaks.
#include <QPoint>
#include <functional>

class QLineEdit;

namespace platform {

// Opens edit's standard context menu at `at` (in edit's coordinates); its
// paste item runs paste.
void PopupMenuPastingBy(QLineEdit* edit, const QPoint& at, std::function<void()> paste);

}  // namespace platform
