#pragma once
// A right click on a widget and a click on one item of the context menu it
// opens, whoever builds that menu (the widget itself or the program).
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace testing_menu {

// Opens w's context menu and triggers its item whose text, without the
// shortcut after the tab, is item. False when no menu opened or it had no
// such enabled item.
inline bool ChooseFromContextMenu(QWidget* w, const QString& item) {
  if (!w) return false;
  bool chosen = false;
  // The menu may run its own loop: the item is clicked from the event loop,
  // and never after this call.
  QObject call;
  QTimer::singleShot(0, &call, [&chosen, item] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* a : menu->actions()) {
      if (a->text().section(u'\t', 0, 0) != item || !a->isEnabled()) continue;
      chosen = true;
      menu->close();
      a->trigger();
      return;
    }
    menu->close();
  });
  const QPoint at(2, 2);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
  QApplication::sendEvent(w, &event);
  QApplication::processEvents();
  return chosen;
}

// The paste item of a one-line text box's context menu ("Вставить" in Russian).
inline QString PasteItem() { return QApplication::translate("QLineEdit", "&Paste"); }

}  // namespace testing_menu
