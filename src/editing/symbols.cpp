// Special symbols put at the caret of the field in focus.
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cmath>

#include "app/module1_text.h"
#include "editing/grid_editing.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/ui.h"

namespace editing {

// Saves the editable combo's selection before the picker takes the focus, then asks host_ for a
// symbol, starting from iVybSimv. A cancelled picker changes nothing; otherwise the choice is kept
// in sVybSimv, focus returns to the control, and ВставитьСИМВ inserts the symbol.
void GridEditing::InsertSymbol() {
  QWidget* focus = focusControl();
  QComboBox* combo = nullptr;
  // Walks up the parents, so a focused line edit inside a combo box still finds its combo.
  for (QWidget* w = focus; w && !combo; w = w->parentWidget()) combo = qobject_cast<QComboBox*>(w);
  // A combo box loses its selection while the picker has the focus.
  if (combo && combo->isEditable() && combo->lineEdit()) {
    QLineEdit* edit = combo->lineEdit();
    // With no selection, the start is the caret and the length is 0.
    iComboSelStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    iComboSelLength = static_cast<int>(edit->selectedText().size());
  }
  const std::optional<QString> symbol = host_.ChooseSymbol(iVybSimv);
  if (!symbol) return;
  sVybSimv = *symbol;
  if (focus) focus->setFocus();
  ВставитьСИМВ(sVybSimv);
}

void GridEditing::ВставитьСИМВ(const QString& text) {
  const QString done = QStringLiteral("Вставка успешно выполнена.");
  const QString notDone = QStringLiteral("Вставка не выполнена.");
  QWidget* focus = focusControl();
  if (!focus) {
    status(notDone);
    return;
  }
  if (auto* grid = qobject_cast<platform::FlexGrid*>(focus)) {
    const int r1 = std::min(grid->Row(), grid->RowSel()), r2 = std::max(grid->Row(), grid->RowSel());
    const int c1 = std::min(grid->Col(), grid->ColSel()), c2 = std::max(grid->Col(), grid->ColSel());
    // A selection that reaches row or column 0 is refused before any question is asked.
    if (r1 < 1 || c1 < 1 ||
        platform::Ui::message(QStringLiteral("Вставить символ в выделенные ячейки?"), platform::MsgIcon::Question,
                              platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes) {
      status(notDone);
      return;
    }
    // changed_ is cleared first, so markModified runs only if writeCell set it during this loop.
    changed_ = false;
    bBusy = true;
    for (int r = r1; r <= r2; ++r)
      for (int c = c1; c <= c2; ++c) writeCell(grid, r, c, grid->TextMatrix(r, c) + text);
    bBusy = false;
    if (changed_) markModified();
    changed_ = false;
    status(done);
    return;
  }
  // The first editable kind of widget found up the parent chain decides; a read-only one breaks
  // out to the "not done" status.
  for (QWidget* w = focus; w; w = w->parentWidget()) {
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      QLineEdit* edit = combo->lineEdit();
      if (!edit || edit->isReadOnly()) break;
      const QString s = edit->text();
      // The saved values are clamped because the text may have changed meanwhile; e.g. with text
      // "abc", start 5 and length 2 give p = 3 and n = 0, so the symbol is appended.
      const int p = std::clamp(iComboSelStart, 0, static_cast<int>(s.size()));
      const int n = std::clamp(iComboSelLength, 0, static_cast<int>(s.size()) - p);
      combo->setEditText(s.left(p) + text + s.mid(p + n));
      edit->setCursorPosition(p + static_cast<int>(text.size()));
      status(done);
      return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      if (edit->isReadOnly() || !edit->isEnabled()) break;
      edit->insert(text);
      status(done);
      return;
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
      if (edit->isReadOnly()) break;
      edit->insertPlainText(text);
      status(done);
      return;
    }
    if (auto* date = qobject_cast<QDateTimeEdit*>(w)) {
      // A date field accepts only a complete dd.MM.yyyy text; anything else leaves the date
      // unchanged and reports "not done".
      const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
      if (d.isValid()) date->setDate(d);
      status(d.isValid() ? done : notDone);
      return;
    }
  }
  status(notDone);
}

int GridEditing::СколькоМинут() {
  // The digits before anything that is no number; a half goes to the even neighbour.
  const double value = Module1::LeadingNumber(QStringLiteral("0") + e_.ElementText(e_.iAvtoFailRow));
  // Rounds with the current rounding mode; under the default mode, 2.5 gives 2 and 3.5 gives 4.
  const double minutes = std::nearbyint(value);
  // Clamps to 0..60, so 75 gives 60.
  return minutes > 60 ? 60 : minutes < 0 ? 0 : static_cast<int>(minutes);
}

}  // namespace editing
