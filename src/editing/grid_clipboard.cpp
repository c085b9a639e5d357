// Copying blocks of grid cells to the clipboard and pasting clipboard text
// into grids.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>

#include "app/grid_helpers.h"
#include "app/module1_text.h"
#include "editing/grid_editing.h"
#include "editing/grid_text.h"
#include "engine/address_twin.h"
#include "engine/date_picker.h"
#include "engine/event_guard.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/line_edit_menu.h"
#include "platform/text_box.h"
#include "platform/ui.h"

namespace editing {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

const QString kCopyDone = QStringLiteral("Копирование в буфер обмена выполнено.");
const QString kCopyNotDone = QStringLiteral("Копирование в буфер обмена не выполнено.");
const QString kPasteDone = QStringLiteral("Вставка успешно выполнена.");
const QString kPasteNotDone = QStringLiteral("Вставка не выполнена.");
const QString kClipboardEmpty = QStringLiteral("Буфер обмена пуст. Вставка не выполнена.");

QLineEdit* LineEditOf(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e;
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->lineEdit();
  }
  return nullptr;
}

}  // namespace

void GridEditing::CopyClipboard(platform::FlexGrid* grid, QWidget* focus) {
  if (!grid) {
    status(kCopyNotDone);
    return;
  }
  const int top = std::min(grid->Row(), grid->RowSel()), bottom = std::max(grid->Row(), grid->RowSel());
  const int left = std::min(grid->Col(), grid->ColSel()), right = std::max(grid->Col(), grid->ColSel());
  QString text;
  if (top != bottom || left != right) {
    const bool block = platform::Ui::message(QStringLiteral("Скопировать все выделенные ячейки - нажмите \"Да\", "
                                                            "скопировать только содержимое одной ячейки - нажмите "
                                                            "\"Нет\"?"),
                                             MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes;
    if (block) {
      // Written straight into one text: a whole grid is millions of cells.
      for (int r = std::max(top, 1); r <= bottom; ++r) {
        if (r > std::max(top, 1)) text += QStringLiteral("\r\n");
        for (int c = std::max(left, 1); c <= right; ++c) {
          if (c > std::max(left, 1)) text += u'\t';
          AppendClipboardCell(text, grid->TextMatrix(r, c));
        }
      }
    } else {
      text = GridClipboardText({{grid->Text()}});
    }
    if (block) {
      QGuiApplication::clipboard()->setText(text);
      status(kCopyDone);
      return;
    }
  } else if (IsCellEditor(focus)) {
    // One cell: what is selected in its editor.
    if (QLineEdit* e = LineEditOf(focus)) text = e->selectedText();
  } else {
    text = GridClipboardText({{grid->Text()}});
  }
  // Nothing to copy leaves the clipboard as it was.
  if (text.isEmpty()) {
    status(kCopyNotDone);
    return;
  }
  QGuiApplication::clipboard()->setText(text);
  status(kCopyDone);
}

void GridEditing::PasteIntoGrid(platform::FlexGrid* grid, QWidget* target, const QString& text) {
  if (!grid) {
    status(kPasteNotDone);
    return;
  }
  // The paste takes the place of a date being typed into a date cell: the
  // text typed is not read.
  if (auto* picker = qobject_cast<engine::DatePicker*>(e_.DTEdit.data())) picker->CancelTyping();
  if (IsBlockText(text)) {
    e_.УбратьКомбо();
    grid->setRedraw(false);
    bBusy = true;
    bool written = false;
    addressesAsText_ = 0;
    engine::Guarded([&] { written = PasteClipboard(grid, text); });
    bBusy = false;
    grid->setRedraw(true);
    grid->setFocus();
    status(written ? engine::InsertionDone(addressesAsText_) : kPasteNotDone);
    return;
  }
  const engine::AddressTwins addresses(e_, engine::ElementRow(e_.ЭлементНомер(grid)), grid->Cols());
  addressesAsText_ = 0;
  // A readable address whose text the value replaces keeps it without codes.
  const auto writeValue = [&](int r, int c) {
    if (addresses.isCoded(c)) return;  // a value is never a coded address
    if (writeCell(grid, r, c, text) && addresses.takeAsText(grid, r, c)) ++addressesAsText_;
    paintCell(grid, r, c);
  };
  const int r1 = std::min(grid->Row(), grid->RowSel()), r2 = std::max(grid->Row(), grid->RowSel());
  const int c1 = std::min(grid->Col(), grid->ColSel()), c2 = std::max(grid->Col(), grid->ColSel());
  // One date cell takes a date only; a block or several cells take the text
  // as it is, for the record's check and the export to name.
  if (r1 == r2 && c1 == c2) {
    if (const std::optional<bool> pasted = pasteIntoDateCell(grid, target, text)) {
      if (*pasted) status(kPasteDone);
      return;
    }
  }
  QLineEdit* edit = IsCellEditor(target) ? LineEditOf(target) : nullptr;
  // An address is not typed into its editor, where a text would stay only
  // until the cell is left: the value goes into the cell as with the grid in focus.
  if (edit && addresses.twin(grid->Col()) >= 0) {
    e_.УбратьКомбо();
    grid->setFocus();
    edit = nullptr;
  }
  // The status of a paste at the editor's caret; the editor writes its new text into the cell itself.
  const auto atCaret = [&]() -> QString {
    if (!edit || edit->isReadOnly() || !edit->isEnabled()) return kPasteNotDone;
    insertAtCaret(edit, text);
    return kPasteDone;
  };
  if (r1 != r2 || c1 != c2) {
    Module1::SetGridSelection(grid, r1, c1, r2, c2);
    if (platform::Ui::message(QStringLiteral("Вставить текст во все выделенные ячейки?"), MsgIcon::Question,
                              MsgButtons::YesNo) != MsgAnswer::Yes) {
      status(atCaret());
      return;
    }
    e_.УбратьКомбо();
    changed_ = false;
    {
      const bool redraw = grid->Redraw();
      grid->setRedraw(false);
      bBusy = true;
      for (int r = std::max(r1, 1); r <= r2; ++r)
        for (int c = std::max(c1, 1); c <= c2; ++c) writeValue(r, c);
      bBusy = false;
      grid->setRedraw(redraw);
    }
    Module1::SetGridSelection(grid, r1, c1, r2, c2);
    if (changed_) markModified();
    changed_ = false;
    status(engine::InsertionDone(addressesAsText_));
    return;
  }
  if (edit) {
    status(atCaret());
    return;
  }
  // The grid itself in focus: the value becomes the current cell's text.
  changed_ = false;
  if (r1 >= 1 && c1 >= 1) {
    bBusy = true;
    writeValue(r1, c1);
    bBusy = false;
  }
  if (changed_) markModified();
  changed_ = false;
  status(engine::InsertionDone(addressesAsText_));
}

void GridEditing::insertAtCaret(QLineEdit* edit, const QString& text) {
  // The column's limit refuses typing only: a paste goes in whole, every
  // digit and every character, as a longer text loaded stays whole, and the
  // column's check names what is too long.
  SetMaxLength(edit, platform::kWholeText);
  pasting_ = true;
  edit->insert(text);
  pasting_ = false;
  // Typing after the paste meets the column's limit again.
  if (platform::FlexGrid* grid = GridOf(e_.FGIndex); grid && edit == e_.txtEdit) limitText(edit, grid);
  edit->setFocus();
}

void GridEditing::PasteIntoCellEditor(QWidget* editor) {
  QString text = QGuiApplication::clipboard()->text();
  if (text.isEmpty()) {
    status(kClipboardEmpty);
    return;
  }
  text.remove(QChar(30));
  PasteIntoGrid(GridOf(e_.FGIndex), editor, text);
}

void GridEditing::showEditorMenu(QLineEdit* edit, const QPoint& at) {
  // The box's own paste would put an address only into the editor, which
  // gives it up when the cell is left: the menu pastes as Ctrl+V does.
  const QPointer<QLineEdit> target = edit;
  platform::PopupMenuPastingBy(edit, at, [this, target] {
    if (target) engine::Guarded([&] { PasteIntoCellEditor(target); });
  });
}

bool GridEditing::PasteClipboard(platform::FlexGrid* grid, const QString& text) {
  if (!grid) return false;
  grid->setRedraw(false);
  int c1 = std::max(grid->Col(), 1), r1 = std::max(grid->Row(), 1);
  int c2 = std::max(grid->ColSel(), 1), r2 = std::max(grid->RowSel(), 1);
  if (r2 < r1) std::swap(r1, r2);
  if (c2 < c1) std::swap(c1, c2);
  Module1::SetGridSelection(grid, r1, c1, r2, c2);
  const std::vector<QStringList> rows = ParseGridClipboardText(text);
  int R = static_cast<int>(rows.size());
  int C = rows.empty() ? 0 : static_cast<int>(rows.front().size());
  const int W = c2 - c1 + 1, H = r2 - r1 + 1;
  int kC = C > 0 && C < W ? W / C : 1;
  int kR = R > 0 && R < H ? H / R : 1;
  const auto refuse = [&] {
    e_.УбратьКомбо();
    return false;
  };
  if (R == 0 || C == 0) return refuse();
  if (W < C || H < R) {
    const MsgAnswer a = platform::Ui::message(
        QStringLiteral("Выделенная Вами область меньше вставляемой. Расширить выделенную область? \"Да\" - "
                       "расширить, \"Нет\" - вставить только в выделенную область, \"Отмена\" - не вставлять."),
        MsgIcon::Question, MsgButtons::YesNoCancel);
    if (a == MsgAnswer::Yes) {
      if (c1 + C - 1 > grid->Cols() - 1) {
        if (platform::Ui::message(QStringLiteral("Не хватает столбцов для вставки. Все равно вставить?"),
                                  MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
          return refuse();
        C = grid->Cols() - c1;
      }
    } else if (a == MsgAnswer::No) {
      C = std::min(C, W);
      R = std::min(R, H);
      kC = kR = 1;
    } else {
      return refuse();
    }
  } else if (platform::Ui::message(QStringLiteral("Вставить данные в выделенную область?"), MsgIcon::Question,
                                   MsgButtons::YesNo) != MsgAnswer::Yes) {
    return refuse();
  }
  if (C < 1) return refuse();
  // The grid grows once to the rows the block reaches.
  const int lastRow = r1 + R * kR - 1;
  if (lastRow >= grid->Rows()) grid->setRows(lastRow + 1);
  changed_ = false;
  const engine::AddressTwins addresses(e_, engine::ElementRow(e_.ЭлементНомер(grid)), grid->Cols());
  // Whether the block writes column x of a row with `pieces` cells: a block
  // copied in the program carries the coded twin of each address along.
  const auto writes = [&](int x, qsizetype pieces) {
    const int offset = x - c1;
    return offset >= 0 && offset / C < kC && offset % C < pieces;
  };
  for (int i = 0; i < kR; ++i)
    for (int j = 0; j < kC; ++j)
      for (int t = 0; t < R; ++t) {
        const QStringList& pieces = rows[static_cast<size_t>(t)];
        const int y = r1 + i * R + t;
        for (int s = 0; s < C && s < pieces.size(); ++s) {
          const int x = c1 + j * C + s;
          // A line break inside a cell is saved as a blank: the grid shows it so.
          const bool changed = writeCell(grid, y, x, Module1::OneLine(pieces.at(s)));
          const int twin = addresses.twin(x);
          if (changed && twin >= 0 && !writes(twin, pieces.size()) && addresses.takeAsText(grid, y, x))
            ++addressesAsText_;
          paintCell(grid, y, x);
        }
      }
  int index = -1;
  e_.ПронумероватьСтроки(grid, index);
  grid->setRedraw(true);
  Module1::SetGridSelection(grid, r1, c1, lastRow, c1 + C * kC - 1);
  if (changed_) markModified();
  changed_ = false;
  return true;
}

}  // namespace editing
