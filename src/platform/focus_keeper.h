#pragma once
// Gives the keyboard focus back to the control that had it when a modal
// dialog or question opened: closing a modal window otherwise lets Qt pick a
// control of its own when the one in focus was hidden meanwhile (a cell
// editor), and typed text would land there.
#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace platform {

class FocusKeeper {
 public:
  FocusKeeper() : focus_(QApplication::focusWidget()) {}
  ~FocusKeeper() {
    QWidget* w = focus_.data();
    if (w && w->isVisible() && w->isEnabled() && QApplication::focusWidget() != w) w->setFocus(Qt::OtherFocusReason);
  }
  FocusKeeper(const FocusKeeper&) = delete;
  FocusKeeper& operator=(const FocusKeeper&) = delete;

 private:
  QPointer<QWidget> focus_;
};

}  // namespace platform
