/*
 * Builds a line edit's standard context menu and rewires its paste item to a caller's function.
 */
#include "platform/line_edit_menu.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace platform {

void PopupMenuPastingBy(QLineEdit* edit, const QPoint& at, std::function<void()> paste) {
  if (!edit) return;
  QMenu* menu = edit->createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const QString item = QLineEdit::tr("&Paste");
  for (QAction* a : menu->actions()) {
    // An item's text may carry a tab and a shortcut, so only the part before the tab is compared.
    if (a->text().section(u'\t', 0, 0) != item) continue;
    a->disconnect(edit);
    QObject::connect(a, &QAction::triggered, edit, paste);
  }
  menu->popup(edit->mapToGlobal(at));
}

}  // namespace platform
