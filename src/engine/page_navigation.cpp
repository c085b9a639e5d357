// Moving about the page from the keyboard and with the wheel: where the
// focus goes after a tab switch or a section command, Tab and Shift+Tab
// from field to field within the page, and the wheel over the page turning
// the page scroll bar.
#include <QCoreApplication>
#include <QGroupBox>
#include <QScrollBar>
#include <QTabBar>
#include <QWheelEvent>
#include <algorithm>

#include "engine/event_guard.h"
#include "engine/form_engine.h"
#include "engine/page_geometry.h"

namespace engine {
namespace {

// The page frame: Tab and Shift+Tab from any control of the page stay in
// the page, and a wheel that no control of the page took turns VS1.
class PageFrame final : public QGroupBox {
 public:
  PageFrame(FormEngine& engine, QWidget* parent) : QGroupBox(parent), engine_(engine) {}

 protected:
  bool focusNextPrevChild(bool next) override {
    QWidget* focus = window()->focusWidget();
    bool moved = false;
    Guarded([&] {
      if (focus && focus->isVisible() && focus->isEnabled()) {
        const int n = page::FieldElementOf(engine_, focus);
        if (n != kNoElement) moved = engine_.TabToField(n, next);
      } else if (engine_.TS1) {
        // The control in focus is being hidden or disabled by a layout: the
        // focus waits on the tab strip, never in a box outside the page,
        // until the caller gives it to a field.
        engine_.TS1->setFocus(Qt::OtherFocusReason);
        moved = true;
      }
    });
    return moved || QGroupBox::focusNextPrevChild(next);
  }

  void wheelEvent(QWheelEvent* event) override {
    bool taken = false;
    Guarded([&] { taken = page::TurnPageByWheel(engine_, event); });
    event->setAccepted(taken);
  }

 private:
  FormEngine& engine_;
};

// The control of element n that can take the focus: its value control, or
// its browse button where the value is not shown. shownNow false asks
// whether it could once on the page (shown or not yet).
QWidget* focusTarget(FormEngine& e, int n, bool shownNow = true) {
  const bool tbl = e.tbl;  // asking for a grid field must not raise the flag
  QWidget* found = nullptr;
  for (const int role : {kRoleValue, kRoleBrowse}) {
    QWidget* w = e.Элемент(n, role);
    if (w && (!shownNow || w->isVisibleTo(e.Frame1)) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
      found = w;
      break;
    }
  }
  e.tbl = tbl;
  return found;
}

}  // namespace

QGroupBox* page::NewPageFrame(FormEngine& e, QWidget* parent) { return new PageFrame(e, parent); }

int page::FieldElementOf(FormEngine& e, QWidget* w) {
  for (; w && w != e.Frame1; w = w->parentWidget()) {
    const int n = ControlRegistry::ElementIndexOf(w);
    if (n != kNoElement) return n;
  }
  return kNoElement;
}

bool page::TurnPageByWheel(FormEngine& e, const QWheelEvent* event) {
  if (!e.VS1 || !event) return false;
  // VS1 turns as it does under the wheel itself: its rows a notch, its page with Ctrl.
  QWheelEvent copy(e.VS1->mapFromGlobal(event->globalPosition()), event->globalPosition(), event->pixelDelta(),
                   event->angleDelta(), event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                   Qt::MouseEventNotSynthesized, event->pointingDevice());
  QCoreApplication::sendEvent(e.VS1, &copy);
  return true;
}

void FormEngine::FocusFirstField() {
  if (!TS1 || !VS1 || !Frame1) return;
  const int s = sectionOfKey(state.sRazdCur);
  if (s >= 0) {
    const int instance = std::max(state.iVklCur, 1);
    for (int r = iRazdStart[static_cast<size_t>(s)] + VS1->value(); r < iRazdStart[static_cast<size_t>(s) + 1]; ++r) {
      if (QWidget* w = focusTarget(*this, ElementIndex(instance, r))) {
        w->setFocus(Qt::OtherFocusReason);
        return;
      }
    }
  }
  TS1->setFocus(Qt::OtherFocusReason);
}

bool FormEngine::TabToField(int n, bool forward) {
  const FieldDescriptor* from = n >= 0 && n < kElementCount ? fieldAt(ElementRow(n)) : nullptr;
  const int s = from ? sectionOfKey(from->sR) : -1;
  if (s < 0 || !VS1 || !Frame1) return false;
  const int first = iRazdStart[static_cast<size_t>(s)];
  const int count = iRazdStart[static_cast<size_t>(s) + 1] - first;
  const int at = ElementRow(n) - first;
  const int instance = ElementInstance(n);
  for (int step = 1; step <= count; ++step) {
    // The page wraps: after its last field comes its first.
    const int offset = ((at + (forward ? step : -step)) % count + count) % count;
    const int k = ElementIndex(instance, first + offset);
    if (!focusTarget(*this, k, false)) continue;
    // Scroll the row into view: up at once, down a row at a time until the
    // layout has shown it or the page is at its end.
    if (offset < VS1->value()) VS1->setValue(offset);
    while (k > iLastElem && VS1->value() < VS1->maximum()) {
      const int before = VS1->value();
      VS1->setValue(before + 1);
      if (VS1->value() == before) break;
    }
    if (QWidget* w = focusTarget(*this, k)) {
      w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  return false;
}

}  // namespace engine
