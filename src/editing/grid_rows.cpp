// Inserting, appending and deleting grid rows, pushing cells down, pulling
// them up and emptying blocks.
#include <QPixmap>

#include "app/grid_helpers.h"
#include "app/style_lists.h"
#include "editing/grid_editing.h"
#include "engine/address_twin.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/ui.h"

namespace editing {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

struct Block {
  int top, bottom, left, right;
  int height() const { return bottom - top + 1; }
  bool oneCell() const { return top == bottom && left == right; }
};

Block SelectionOf(const platform::FlexGrid* grid) {
  return {std::min(grid->Row(), grid->RowSel()), std::max(grid->Row(), grid->RowSel()),
          std::min(grid->Col(), grid->ColSel()), std::max(grid->Col(), grid->ColSel())};
}

// Moves a cell's text with its colours and picture.
void MoveCell(platform::FlexGrid* grid, int fromRow, int toRow, int c) {
  grid->setTextMatrix(toRow, c, grid->TextMatrix(fromRow, c));
  grid->setCellBackColor(toRow, c, grid->CellBackColor(fromRow, c));
  grid->setCellForeColor(toRow, c, grid->CellForeColor(fromRow, c));
  grid->setCellPicture(toRow, c, grid->CellPicture(fromRow, c));
  grid->gridModel()->setPictureAlignment(toRow, c, grid->gridModel()->pictureAlignment(fromRow, c));
}

// Empties a cell: no text, no picture, the grid's own colours.
void EmptyCell(platform::FlexGrid* grid, int r, int c) {
  grid->setTextMatrix(r, c, QString());
  grid->setCellPicture(r, c, QPixmap());
  grid->setCellBackColor(r, c, QColor());
  grid->setCellForeColor(r, c, QColor());
}

// A blank cell for the choice between emptying and deleting: nothing but
// blanks and the words "черный" and "нет".
bool IsBlankForDeletion(const QString& text) {
  QString t = text.toUpper();
  t.remove(QStringLiteral("ЧЕРНЫЙ"));
  t.remove(QStringLiteral("НЕТ"));
  return t.trimmed().isEmpty();
}

// Turns the grid's repainting off for the life of the object, and back to
// what it was.
class NoRedraw {
 public:
  explicit NoRedraw(platform::FlexGrid* grid) : grid_(grid), was_(grid->Redraw()) { grid_->setRedraw(false); }
  ~NoRedraw() { grid_->setRedraw(was_); }
  NoRedraw(const NoRedraw&) = delete;
  NoRedraw& operator=(const NoRedraw&) = delete;

 private:
  platform::FlexGrid* grid_;
  bool was_;
};

// The row commands' questions, asked in this order; a later one asked
// replaces the answer of an earlier one. Yes or OK: rows; No: cells.
MsgAnswer AskRowsOrCells(const Block& b, int cols, const QString& oneCell, const QString& verb,
                         const QString& block) {
  MsgAnswer answer = MsgAnswer::Cancel;
  bool asked = false;
  if (b.oneCell()) {
    answer = platform::Ui::message(oneCell, MsgIcon::Question, MsgButtons::YesNoCancel);
    asked = true;
  }
  if (b.right - b.left + 2 == cols) {
    answer = platform::Ui::message(verb + (b.top == b.bottom ? QStringLiteral("строку") : QStringLiteral("строки")) +
                                       QStringLiteral(" - нажмите \"Ok\", не выполнять ") +
                                       (verb.startsWith(u'В') ? QStringLiteral("вставку") : QStringLiteral("удаление")) +
                                       QStringLiteral(" - нажмите \"Отмена\"?"),
                                   MsgIcon::Question, MsgButtons::OkCancel);
    asked = true;
  }
  if (!asked) answer = platform::Ui::message(block, MsgIcon::Question, MsgButtons::YesNoCancel);
  return answer;
}

}  // namespace

// Cells of the block that shift keep a shown text and its hidden twin
// together (a readable address and its coded address, a nested record's
// summary and the record): the block grows over the twin at its edge. With
// addresses clear only the nested records' pairs count (an emptied address
// empties its coded twin by the address cells' own rule).
static void WidenToAddressPairs(const engine::FormEngine& e, int n, const platform::FlexGrid* grid, Block& b,
                                bool addresses = true) {
  const auto col = [&](int k) -> const engine::ColumnDescriptor* {
    const int c = e.GetTableColumn(engine::ElementRow(n), k);
    return c >= 0 ? &e.columns[static_cast<size_t>(c)] : nullptr;
  };
  const auto hiddenTwin = [&](int k) {
    const engine::ColumnDescriptor* c = col(k);
    return c && ((addresses && c->sIt.contains(QStringLiteral("АдресXML"))) ||
                 c->idCST.startsWith(QStringLiteral("NotXML_")));
  };
  const auto shownTwin = [&](int k) {
    const engine::ColumnDescriptor* c = col(k);
    return c && ((addresses && c->sIt.contains(QStringLiteral("АдресОН"))) ||
                 (k + 1 < grid->Cols() && hiddenTwin(k + 1) && !col(k + 1)->sIt.contains(QStringLiteral("АдресXML"))));
  };
  if (b.left > 1 && hiddenTwin(b.left)) --b.left;
  if (b.right < grid->Cols() - 1 && shownTwin(b.right)) ++b.right;
}

void GridEditing::paintCell(platform::FlexGrid* grid, int r, int c) {
  // Only the style columns a descriptor table may have are drawn from their text.
  grid->setCellPicture(r, c, QPixmap());
  const QString caption = grid->TextMatrix(0, c);
  if (caption == QStringLiteral("Цвет точки") || caption == QStringLiteral("Цвет линии"))
    Module1::PaintColourCell(grid, r, c);
}

void GridEditing::ВставитьСтроку(bool gridGiven, platform::FlexGrid* grid) {
  if (!gridGiven) grid = ActiveGrid();
  if (!grid) return;
  const int n = e_.ЭлементНомер(grid);
  Block b = SelectionOf(grid);
  if (b.top < 1 || b.left < 1) b = {std::max(b.top, 1), std::max(b.bottom, 1), std::max(b.left, 1), std::max(b.right, 1)};
  bool rows = true;
  if (!gridGiven) {
    const MsgAnswer answer = AskRowsOrCells(
        b, grid->Cols(),
        QStringLiteral("Вставить одну строку - нажмите \"Да\", вставить одну ячейку со сдвигом вниз содержимого "
                       "столбца - нажмите \"Нет\", не выполнять вставку - нажмите \"Отмена\"?"),
        QStringLiteral("Вставить "),
        QStringLiteral("Вставить строки - нажмите \"Да\", вставить ячейки (блок) со сдвигом вниз содержимого "
                       "столбцов - нажмите \"Нет\", не выполнять вставку - нажмите \"Отмена\"?"));
    if (answer == MsgAnswer::Cancel) return;
    rows = answer != MsgAnswer::No;
  }
  {
    NoRedraw quiet(grid);
    if (rows) {
      grid->insertRowsAt(b.top, gridGiven ? 1 : b.height());
      e_.УбратьКомбо();
    } else {
      Block shift = b;
      WidenToAddressPairs(e_, n, grid, shift);
      const int h = b.height();
      grid->setRows(grid->Rows() + h);
      bBusy = true;
      for (int r = grid->Rows() - 1; r >= b.bottom + 1; --r)
        for (int c = shift.left; c <= shift.right; ++c) MoveCell(grid, r - h, r, c);
      for (int r = b.top; r <= b.bottom; ++r)
        for (int c = shift.left; c <= shift.right; ++c) {
          grid->setTextMatrix(r, c, QString());
          grid->setCellPicture(r, c, QPixmap());
        }
      bBusy = false;
    }
    int index = -1;
    e_.ПронумероватьСтроки(grid, index);
  }
  Module1::SetGridSelection(grid, b.top, b.left, b.bottom, b.right);
  markModified();
}

void GridEditing::AppendGridRow() {
  platform::FlexGrid* grid = ActiveGrid();
  if (!grid) return;
  {
    NoRedraw quiet(grid);
    grid->setRows(grid->Rows() + 1);
    int index = -1;
    e_.ПронумероватьСтроки(grid, index);
  }
  markModified();
  Module1::SetGridSelection(grid, grid->Rows() - 1, 1, grid->Rows() - 1, 1);
}

bool GridEditing::УдалитьСтроку(bool fromKey, bool* asked) {
  if (asked) *asked = false;
  platform::FlexGrid* grid = ActiveGrid();
  if (!grid) return false;
  const int n = e_.ЭлементНомер(grid);
  Block b = SelectionOf(grid);
  if (b.top < 1 || b.left < 1) return false;
  const int h = b.height();
  if (fromKey) {
    if (b.oneCell()) return false;
    bool blank = true;
    for (int c = b.left; c <= b.right && blank; ++c)
      for (int r = b.top; r <= b.bottom && blank; ++r) blank = IsBlankForDeletion(grid->TextMatrix(r, c));
    if (asked) *asked = true;  // one of the questions below comes
    if (!blank) {
      if (platform::Ui::message(QStringLiteral("Очистить выделенные ячейки?"), MsgIcon::Exclamation,
                                MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
      e_.УбратьКомбо();
      bool changed = false;
      WidenToAddressPairs(e_, n, grid, b, false);  // a nested record's summary goes with its record
      {
        NoRedraw quiet(grid);
        bBusy = true;
        const engine::AddressTwins addresses(e_, engine::ElementRow(n), grid->Cols());
        for (int c = b.left; c <= b.right; ++c)
          for (int r = b.top; r <= b.bottom; ++r) {
            changed = changed || !grid->TextMatrix(r, c).isEmpty();
            EmptyCell(grid, r, c);
            if (addresses.twin(c) > b.right) addresses.takeAsText(grid, r, c);
          }
        engine::FormEngine::Cells(grid, b.top, b.left);
        bBusy = false;
      }
      if (changed) markModified();
      return true;
    }
  }
  if (asked) *asked = true;
  const MsgAnswer answer = AskRowsOrCells(
      b, grid->Cols(),
      QStringLiteral("Удалить одну строку - нажмите \"Да\", удалить одну ячейку со сдвигом вверх содержимого "
                     "столбца - нажмите \"Нет\", не выполнять удаление - нажмите \"Отмена\"?"),
      QStringLiteral("Удалить "),
      QStringLiteral("Удалить строки - нажмите \"Да\", удалить ячейки (блок) со сдвигом вверх содержимого "
                     "столбцов - нажмите \"Нет\", не выполнять удаление - нажмите \"Отмена\"?"));
  if (answer == MsgAnswer::Cancel) return false;
  e_.УбратьКомбо();
  {
    NoRedraw quiet(grid);
    if (answer != MsgAnswer::No) {
      // The last data row is never removed: it is emptied instead.
      const int removable = std::min(h, grid->Rows() - 2);
      if (removable > 0) grid->removeRowsAt(b.top, removable);
      if (removable < h) {
        for (int c = 1; c < grid->Cols(); ++c) EmptyCell(grid, 1, c);
      }
    } else {
      Block shift = b;
      WidenToAddressPairs(e_, n, grid, shift);
      const int rows = grid->Rows();
      bBusy = true;
      for (int r = b.top; r <= rows - h - 1; ++r)
        for (int c = shift.left; c <= shift.right; ++c) MoveCell(grid, r + h, r, c);
      for (int r = std::max(rows - h, b.top); r <= rows - 1; ++r)
        for (int c = shift.left; c <= shift.right; ++c) EmptyCell(grid, r, c);
      bBusy = false;
    }
    if (grid->Rows() < 2) grid->setRows(2);
    grid->setCol(b.left);
    if (b.top < grid->Rows()) grid->setRow(b.top);
    if (grid->Row() >= 1) finishCell(grid, n);
    int index = -1;
    e_.ПронумероватьСтроки(grid, index);
  }
  markModified();
  return true;
}

}  // namespace editing
