/*
 * Extends a combo box with a lookup of an item by value, and with a drop-down list that is widened
 * to its longest item and opens on the matching item.
 */
#include "platform/list_combo.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace platform {

ListCombo::ListCombo(QWidget* parent) : QComboBox(parent) {}

int ListCombo::ItemOfValue(const QString& text) const {
  const QString value = text.trimmed();
  if (value.isEmpty()) return -1;
  const int exact = findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (exact >= 0) return exact;
  // With no exact match, the first item that shows the value beside a caption, as "v (…)", "…
  // (v)", "v - …" or "… - v", is taken.
  for (int i = 0; i < count(); ++i) {
    const QString item = itemText(i);
    if (item.startsWith(value + QStringLiteral(" (")) || item.endsWith(QStringLiteral("(") + value + QStringLiteral(")")) ||
        item.startsWith(value + QStringLiteral(" - ")) || item.endsWith(QStringLiteral(" - ") + value))
      return i;
  }
  return -1;
}

void ListCombo::showPopup() {
  QAbstractItemView* list = view();
  if (list) {
    int widest = 0;
    const QFontMetrics metrics(list->font());
    for (int i = 0; i < count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    if (!itemIcon(0).isNull()) widest += iconSize().width() + 4;
    const int chrome = 2 * list->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) +
                       2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 12;
    // Set before the popup is shown, and never narrower than the combo itself.
    list->setMinimumWidth(std::max(width(), widest + chrome));
  }
  QComboBox::showPopup();
  if (!list) return;
  // The current index counts only if its text is the one shown; otherwise the shown text is looked
  // up as a value.
  const int item = currentIndex() >= 0 && itemText(currentIndex()) == currentText() ? currentIndex()
                                                                                    : ItemOfValue(currentText());
  if (item < 0) return;
  // Only the list's highlight moves: the value changes when the user picks.
  const QModelIndex index = model()->index(item, modelColumn(), rootModelIndex());
  list->setCurrentIndex(index);
  list->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

}  // namespace platform
