/*
 * Keeps one guarded widget per (family, element index), so a widget deleted elsewhere reads as
 * absent. Register stamps the widget with its old-array object name and its index properties.
 * Unregister and Clear wipe those properties, so ElementIndexOf then answers kNoElement for that
 * widget. Keys sort by family first, then index, which lets Members scan one family in order.
 */
#include "engine/control_registry.h"

#include <QVariant>

namespace engine {
namespace {

// The family comes first in the key, so one family's entries sit together in the map, ordered by
// n.
std::pair<int, int> keyOf(ControlFamily family, int n) { return {static_cast<int>(family), n}; }

void clearIndex(QWidget* w) {
  if (!w) return;
  w->setProperty(kElementIndexProperty, QVariant());
  w->setProperty(kMemberIndexProperty, QVariant());
}

}  // namespace

QString ControlFamilyName(ControlFamily family) {
  switch (family) {
    case ControlFamily::Text: return QStringLiteral("Text");
    case ControlFamily::TextM: return QStringLiteral("TextM");
    case ControlFamily::Cm: return QStringLiteral("Cm");
    case ControlFamily::DT: return QStringLiteral("DT");
    case ControlFamily::Ch: return QStringLiteral("Ch");
    case ControlFamily::Cmd: return QStringLiteral("Cmd");
    case ControlFamily::FG: return QStringLiteral("FG");
    case ControlFamily::Label: return QStringLiteral("Label");
    case ControlFamily::LabelH: return QStringLiteral("LabelH");
    case ControlFamily::Line: return QStringLiteral("Line");
  }
  return QString();
}

void ControlRegistry::Register(ControlFamily family, int n, QWidget* widget) {
  if (!widget || n < 0 || n >= kElementCount) return;
  auto& slot = controls_[keyOf(family, n)];
  // The widget being replaced loses its index properties, so it stops reading as a field control.
  if (slot && slot != widget) clearIndex(slot);
  slot = widget;
  // For example, n = 31005 gives array 31005 / 30000 + 1 = 2 and member 1005, so a Text control is
  // named "Text2" with Index 1005.
  widget->setObjectName(ControlFamilyName(family) + QString::number(ElementArrayNumber(n)));
  widget->setProperty(kElementIndexProperty, n);
  widget->setProperty(kMemberIndexProperty, ElementMemberIndex(n));
}

void ControlRegistry::Unregister(ControlFamily family, int n) {
  const auto it = controls_.find(keyOf(family, n));
  if (it == controls_.end()) return;
  clearIndex(it->second);
  controls_.erase(it);
}

QWidget* ControlRegistry::Find(ControlFamily family, int n) const {
  const auto it = controls_.find(keyOf(family, n));
  return it == controls_.end() ? nullptr : it->second.data();
}

std::vector<std::pair<int, QWidget*>> ControlRegistry::Members(ControlFamily family) const {
  std::vector<std::pair<int, QWidget*>> out;
  const int f = static_cast<int>(family);
  // The scan starts at the family's lowest possible key and stops at the next family. Widgets that
  // were deleted leave null pointers, and those are skipped.
  for (auto it = controls_.lower_bound({f, 0}); it != controls_.end() && it->first.first == f; ++it)
    if (it->second) out.emplace_back(it->first.second, it->second.data());
  return out;
}

void ControlRegistry::Clear() {
  for (auto& [key, w] : controls_) clearIndex(w);
  controls_.clear();
}

int ControlRegistry::ElementIndexOf(const QObject* control) {
  if (!control) return kNoElement;
  bool ok = false;
  const int n = control->property(kElementIndexProperty).toInt(&ok);
  // A widget that was never registered, or was cleared, has an invalid property, so toInt fails
  // and -1 is returned.
  return ok ? n : kNoElement;
}

}  // namespace engine
