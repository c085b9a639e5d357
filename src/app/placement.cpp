#include "app/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/settings_store.h"
#include "platform/twips.h"

namespace Модуль5 {
namespace {

// A stored value is read as a single-precision number; either decimal sign is
// accepted so that a value written under another locale still reads.
double readNumber(const QString& text) {
  QString t = text.trimmed();
  t.replace(u',', u'.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v) || std::fabs(v) > 2.0e9) throw std::runtime_error("bad placement value");
  return static_cast<float>(v);
}

Rect toRect(const QRect& r) { return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// Windows' rounding of a twip position: to the nearest, halves to even.
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

QString numberText(double v) {
  // Decimal text of a single-precision number; whole twips have no fraction.
  return QLocale::c().toString(static_cast<double>(static_cast<float>(v)), 'g', 9);
}

}  // namespace

Rect PixelsToTwips(Rect r) {
  r.left = static_cast<int>(std::lround(platform::pixelsToTwips(r.left)));
  r.top = static_cast<int>(std::lround(platform::pixelsToTwips(r.top)));
  r.right = static_cast<int>(std::lround(platform::pixelsToTwips(r.right)));
  r.bottom = static_cast<int>(std::lround(platform::pixelsToTwips(r.bottom)));
  return r;
}

bool IsRectInside(const Rect& a, const Rect& b) {
  const int L = b.left - 120, R = b.right + 120, T = b.top - 120, B = b.bottom + 120;
  if (a.left < L || a.left > R) return false;
  if (a.top < T || a.top > B) return false;
  if (a.right < L || a.right > R) return false;
  if (a.bottom < T || a.bottom > B) return false;
  return true;
}

Placement ComputePlacement(const QString& key, const Rect& primaryPx,
                           const std::function<Rect(const Placement&)>& nearestPx,
                           const std::function<QString(const QString&)>& read) {
  try {
    const Rect w1 = PixelsToTwips(primaryPx);
    Placement p;
    auto value = [&](const QString& name, double def) {
      const QString s = read(key + name);
      return s.isNull() ? def : readNumber(s);
    };
    p.left = value(QStringLiteral("Left"), w1.left + (w1.right - w1.left) * 0.1);
    p.top = value(QStringLiteral("Top"), w1.top + (w1.bottom - w1.top) * 0.1);
    p.width = value(QStringLiteral("Width"), std::fabs(double(w1.right - w1.left)) * 0.8);
    p.height = value(QStringLiteral("Height"), std::fabs(double(w1.bottom - w1.top)) * 0.8);
    const double st = value(QStringLiteral("State"), 0);
    if (st != 0 && st != 1 && st != 2) throw std::runtime_error("bad state");
    p.state = static_cast<int>(st);
    if (p.state == 1) p.state = 0;
    if (p.width < 0 || p.height < 0) throw std::runtime_error("bad size");

    const Rect w2 = PixelsToTwips(nearestPx(p));
    // A maximised window covers the work area of its monitor.
    const Rect current = p.state == 2 ? w2
                                      : Rect{roundEven(p.left), roundEven(p.top), roundEven(p.left + p.width),
                                             roundEven(p.top + p.height)};
    if (IsRectInside(current, w2)) return p;
    p.left = w2.left + (w2.right - w2.left) * 0.1;
    p.top = w2.top + (w2.bottom - w2.top) * 0.1;
    p.width = std::fabs(double(w2.right - w2.left)) * 0.8;
    p.height = std::fabs(double(w2.bottom - w2.top)) * 0.8;
    p.state = 0;
    return p;
  } catch (...) {
    return Placement{1000, 1000, 10000, 7000, 0};
  }
}

Rect GetWorkArea(QWidget* form, bool primaryOnly) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!primaryOnly && form && QGuiApplication::screens().size() > 1) {
    QScreen* near = QGuiApplication::screenAt(form->frameGeometry().center());
    if (near) screen = near;
  }
  if (!screen) return Rect{0, 0, 1024, 768};
  return toRect(screen->availableGeometry());
}

namespace {

bool isNormal(const QWidget* form) {
  return !(form->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

// The frame around a shown window as the window system has it now; none
// before the window manager has framed it. Taken from the native window:
// the widget's own copy of the frame can lag behind it on a busy machine
// and then gives an outer rectangle smaller than the window.
QMargins shownFrame(const QWidget* form) {
  const QWindow* native = form->windowHandle();
  const QRect inner = native ? native->geometry() : form->geometry();
  const QRect outer = native ? native->frameGeometry() : form->frameGeometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                       outer.bottom() - inner.bottom());
  const bool around = frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
  return around ? frame : QMargins();
}

// The frame of the last window seen framed. A window manager gives the
// windows of a run the same frame, so a window about to be shown is sized with it.
QMargins& lastFrame() {
  static QMargins frame;
  return frame;
}

// The stored placement is the outer rectangle, frame included, but a window
// is sized without its frame, which the window manager adds only some time
// after the window is shown. The keeper sizes the window with the frame it
// expects and sizes it again once the real frame is known and differs,
// unless someone else has resized it meanwhile. It also keeps the outer
// rectangle of the window's normal state, which a maximised window is saved with.
class FrameKeeper : public QObject {
 public:
  static inline const QString kName = QStringLiteral("FrameKeeper");

  explicit FrameKeeper(QWidget* form) : QObject(form), form_(form), frame_(lastFrame()) {
    setObjectName(kName);
    form->installEventFilter(this);
  }

  static FrameKeeper* of(QWidget* form) {
    // Found by name: the class has no meta-object of its own to look it up by.
    return dynamic_cast<FrameKeeper*>(form->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
  }

  void place(const QPoint& pos, const QSize& outer) {
    outer_ = outer;
    given_ = outer.shrunkBy(frame_).expandedTo(QSize(1, 1));
    normalOuter_ = QRect(pos, outer);
    form_->move(pos);  // a window's position is that of its frame
    form_->resize(given_);
  }

  // The frame and the outer rectangle of the normal state, brought up to date.
  QMargins frame() {
    update();
    return frame_;
  }
  QRect normalOuter() {
    update();
    return normalOuter_;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowStateChange: update(); break;
      default: break;
    }
    return false;
  }

 private:
  void update() {
    if (!form_->isVisible() || !isNormal(form_)) return;
    if (outer_.isValid() && form_->size() != given_) outer_ = QSize();  // resized by someone else: theirs
    const QMargins seen = shownFrame(form_);
    if (!seen.isNull()) {
      lastFrame() = seen;
      if (seen != frame_) {
        frame_ = seen;
        if (outer_.isValid()) {
          given_ = outer_.shrunkBy(seen).expandedTo(QSize(1, 1));
          form_->resize(given_);
        }
      }
    }
    normalOuter_ = QRect(form_->pos(), form_->size().grownBy(frame_));
  }

  QWidget* form_;
  QMargins frame_;     // the frame expected, or the one seen
  QSize outer_;        // the outer size the window is held to; invalid once someone else resized it
  QSize given_;        // the inner size the keeper last gave
  QRect normalOuter_;  // the outer rectangle of the normal state
};

FrameKeeper* keeperOf(QWidget* form) {
  FrameKeeper* keeper = FrameKeeper::of(form);
  return keeper ? keeper : new FrameKeeper(form);
}

}  // namespace

void ApplyPlacement(QWidget* form, const Placement& p) {
  if (!form) return;
  const QPoint pos(platform::twipsToPixels(p.left), platform::twipsToPixels(p.top));
  const QSize outer(std::max(1, platform::twipsToPixels(p.width)), std::max(1, platform::twipsToPixels(p.height)));
  keeperOf(form)->place(pos, outer);
  if (p.state == 2) form->setWindowState(form->windowState() | Qt::WindowMaximized);
  else form->setWindowState(form->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
}

void RestoreFormPlacement(QWidget* form, const QString& key) {
  if (!form) return;
  const Rect primary = GetWorkArea(form, true);
  auto nearest = [&](const Placement& p) {
    if (QGuiApplication::screens().size() <= 1) return primary;
    const QPoint c(platform::twipsToPixels(p.left + p.width / 2), platform::twipsToPixels(p.top + p.height / 2));
    QScreen* s = QGuiApplication::screenAt(c);
    if (!s) {  // the nearest monitor to a point off every screen
      long best = std::numeric_limits<long>::max();
      for (QScreen* sc : QGuiApplication::screens()) {
        const QRect g = sc->geometry();
        const long dx = std::max({0, g.left() - c.x(), c.x() - g.right()});
        const long dy = std::max({0, g.top() - c.y(), c.y() - g.bottom()});
        if (dx * dx + dy * dy < best) {
          best = dx * dx + dy * dy;
          s = sc;
        }
      }
    }
    return s ? toRect(s->availableGeometry()) : primary;
  };
  auto read = [](const QString& name) {
    if (!platform::SettingsStore::contains(platform::SettingsStore::kSettings, name)) return QString();
    QString v = platform::SettingsStore::get(platform::SettingsStore::kSettings, name);
    if (v.isNull()) v = QStringLiteral("");
    return v;
  };
  ApplyPlacement(form, ComputePlacement(key, primary, nearest, read));
}

void SaveFormPlacement(QWidget* form, const QString& key, bool stateAlwaysNormal) {
  if (!form) return;
  using platform::SettingsStore;
  const bool minimised = form->isMinimized();
  const bool maximised = form->isMaximized();
  // The five values in one write of the settings file.
  SettingsStore::Batch batch;
  if (!minimised) {
    // The outer rectangle, as the window is restored with. A maximised window
    // keeps the one of its normal state, unless it always reopens normal: then
    // it keeps its maximised size.
    FrameKeeper* keeper = keeperOf(form);
    const QRect g = maximised && !stateAlwaysNormal ? keeper->normalOuter()
                                                    : QRect(form->pos(), form->size().grownBy(keeper->frame()));
    SettingsStore::set(SettingsStore::kSettings, key + QStringLiteral("Left"), numberText(platform::pixelsToTwips(g.x())));
    SettingsStore::set(SettingsStore::kSettings, key + QStringLiteral("Top"), numberText(platform::pixelsToTwips(g.y())));
    SettingsStore::set(SettingsStore::kSettings, key + QStringLiteral("Width"),
                       numberText(platform::pixelsToTwips(g.width())));
    SettingsStore::set(SettingsStore::kSettings, key + QStringLiteral("Height"),
                       numberText(platform::pixelsToTwips(g.height())));
  }
  const int state = stateAlwaysNormal ? 0 : (minimised ? 1 : (maximised ? 2 : 0));
  SettingsStore::set(SettingsStore::kSettings, key + QStringLiteral("State"), QString::number(state));
  if (!batch.commit()) SettingsStore::ReportWriteFailure();
}

}  // namespace Модуль5
