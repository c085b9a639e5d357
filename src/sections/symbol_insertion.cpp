/*
 * Implements SymbolInsertion. InsertSymbol saves a combo box's caret and selection, gets a symbol
 * from the caller's chooser and hands it to ВставитьСИМВ, which dispatches on the upper-cased
 * object name of the active control. Text controls go to insertAtCaret unless a block is selected
 * in the grid shown, grids and ICM1 go to insertIntoGrid, and date pickers take the symbol parsed
 * as a date. Cells are written with the grid's signals blocked, so markChanged flags the document
 * itself. addressesAsText_, reset for each insertion, counts the address cells kept without codes
 * for the status text from done.
 */
#include "sections/symbol_insertion.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "app/grid_helpers.h"
#include "engine/address_twin.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/ui.h"
#include "sections/active_control.h"

namespace sections {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::Ui;

const QString kNotDone = QStringLiteral("Вставка не выполнена.");
const QString kAskBlock = QStringLiteral("Вставить символ в выделенные ячейки?");

// Names are compared upper-cased, so a combo named "CmT" counts as a text control here, while
// "ICm1" does not and reaches the separate ICM1 branch.
bool isTextControl(const QString& upperName) {
  return upperName.startsWith(QStringLiteral("TEXT")) || upperName.startsWith(QStringLiteral("CM")) ||
         upperName == QStringLiteral("TXTEDIT");
}

// A block means the selection end (RowSel, ColSel) differs from the current cell in either
// direction.
bool isBlock(const platform::FlexGrid* grid) {
  return grid->Row() != grid->RowSel() || grid->Col() != grid->ColSel();
}

// Replaces k characters at p by symbol; the caret goes behind the symbol.
QString spliced(const QString& text, int p, int k, const QString& symbol) {
  // Clamping keeps a remembered position valid after the text shrank. For "ab" with p 5 and k 2, p
  // becomes 2 and k becomes 0, so the symbol is appended.
  p = std::clamp(p, 0, static_cast<int>(text.size()));
  k = std::clamp(k, 0, static_cast<int>(text.size()) - p);
  return text.left(p) + symbol + text.mid(p + k);
}

}  // namespace

void SymbolInsertion::InsertSymbol(QWidget* active, const std::function<std::optional<QString>()>& choose) {
  // The dialog may outlive nothing of the page, but the control may go meanwhile.
  const QPointer<QWidget> keep = active;
  RememberComboSelection(active);
  // A null choose is treated like a cancel. If the control is destroyed meanwhile, keep turns null
  // and ВставитьСИМВ receives nullptr.
  const std::optional<QString> symbol = choose ? choose() : std::nullopt;
  if (!symbol) return;
  ВставитьСИМВ(*symbol, keep);
}

void SymbolInsertion::RememberComboSelection(QWidget* active) {
  auto* combo = qobject_cast<QComboBox*>(ActiveControl(active));
  QLineEdit* edit = combo ? combo->lineEdit() : nullptr;
  if (!edit) return;
  if (edit->hasSelectedText()) {
    // The start and length of the selection, or the caret with length 0, so that spliced later
    // either replaces the selection or inserts at the caret.
    iComboSelStart = edit->selectionStart();
    iComboSelLength = static_cast<int>(edit->selectedText().size());
  } else {
    iComboSelStart = edit->cursorPosition();
    iComboSelLength = 0;
  }
}

platform::FlexGrid* SymbolInsertion::currentGrid() const {
  platform::FlexGrid* grid = GridOf(e_, e_.FGIndex);
  if (!grid) return nullptr;
  const int row = engine::ElementRow(e_.FGIndex);
  // A row past the field table means FGIndex points at no field, so no grid is reported.
  if (row >= static_cast<int>(e_.fields.size())) return nullptr;
  // An iVklCur below 1 is treated as instance 1.
  const bool shown = e_.fields[static_cast<size_t>(row)].sR == e_.state.sRazdCur &&
                     engine::ElementInstance(e_.FGIndex) == std::max(1, e_.state.iVklCur);
  return shown ? grid : nullptr;
}

void SymbolInsertion::ВставитьСИМВ(const QString& symbol, QWidget* focus) {
  addressesAsText_ = 0;
  QWidget* active = ActiveControl(focus);
  const QString name = active ? active->objectName().toUpper() : QString();
  // Names shorter than three characters match none of the prefixes tested below and are dropped
  // without a status message.
  if (name.size() < 3) return;

  if (isTextControl(name)) {
    // Only a grid on the shown tab with a block selected takes the symbol into its cells.
    // Otherwise the text control gets it at its caret.
    platform::FlexGrid* grid = currentGrid();
    if (grid && isBlock(grid))
      insertIntoGrid(grid, symbol, active);
    else
      insertAtCaret(active, symbol);
    return;
  }
  if (name.startsWith(QStringLiteral("DT"))) {
    auto* date = qobject_cast<QDateEdit*>(active);
    // Only a symbol written as dd.MM.yyyy, after trimming, becomes a date.
    const QDate value = QDate::fromString(symbol.trimmed(), QStringLiteral("dd.MM.yyyy"));
    // A symbol that is no date changes nothing, and says so.
    if (!date || !value.isValid()) {
      e_.host().ShowStatus(kNotDone);
      return;
    }
    date->setDate(value);
    done();
    return;
  }
  if (name.startsWith(QStringLiteral("FG"))) {
    if (auto* grid = qobject_cast<platform::FlexGrid*>(active)) insertIntoGrid(grid, symbol, active);
    return;
  }
  if (name == QStringLiteral("ICM1")) {
    if (platform::FlexGrid* grid = GridOf(e_, e_.FGIndex)) insertIntoGrid(grid, symbol, active);
    return;
  }
  e_.host().ShowStatus(kNotDone);
}

void SymbolInsertion::insertIntoGrid(platform::FlexGrid* grid, const QString& symbol, QWidget* active) {
  // Normalising the corners makes the loops run from top-left to bottom-right, whichever way the
  // user dragged.
  const int r1 = std::min(grid->Row(), grid->RowSel());
  const int r2 = std::max(grid->Row(), grid->RowSel());
  const int c1 = std::min(grid->Col(), grid->ColSel());
  const int c2 = std::max(grid->Col(), grid->ColSel());
  {
    const QSignalBlocker quiet(grid);
    // The selection is reapplied in normalised form with signals blocked, so no selection handler
    // runs.
    Module1::SetGridSelection(grid, r1, c1, r2, c2);
  }
  e_.УбратьКомбо();
  const bool block = r1 != r2 || c1 != c2;
  // A single cell, or a No to the question, falls back to inserting at the caret of active.
  if (!block || Ui::message(kAskBlock, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) {
    insertAtCaret(active, symbol);
    return;
  }
  {
    // The program writes the cells: the editing handlers stay out.
    const QSignalBlocker quiet(grid);
    const engine::AddressTwins addresses(e_, engine::ElementRow(e_.ЭлементНомер(grid)), grid->Cols());
    for (int r = r1; r <= r2; ++r)
      for (int c = c1; c <= c2; ++c) {
        if (addresses.isCoded(c)) continue;  // a symbol is never a coded address
        grid->setTextMatrix(r, c, symbol);
        grid->setCellPicture(r, c, QPixmap());
        // takeAsText returns true when the cell was an address that is now kept without codes.
        // Each such cell is counted for done.
        if (addresses.takeAsText(grid, r, c)) ++addressesAsText_;
      }
    Module1::SetGridSelection(grid, r1, c1, r2, c2);
  }
  markChanged();
  done();
}

bool SymbolInsertion::intoAddressCell(QWidget* active, const QString& text) {
  platform::FlexGrid* grid = currentGrid();
  // Only the combo named "CmT" over a row other than row 0 of the shown grid qualifies.
  if (!grid || active->objectName() != QStringLiteral("CmT") || grid->Row() < 1) return false;
  const engine::AddressTwins addresses(e_, engine::ElementRow(e_.FGIndex), grid->Cols());
  // A column without an address twin is a plain column, so the caller types into the editor
  // instead.
  if (addresses.twin(grid->Col()) < 0) return false;
  e_.УбратьКомбо();
  {
    const QSignalBlocker quiet(grid);
    grid->setText(text);
    if (addresses.takeAsText(grid, grid->Row(), grid->Col())) ++addressesAsText_;
  }
  grid->setFocus();
  markChanged();
  return true;
}

// The cells were written with the grid's signals blocked: the document (or
// the record) is marked here, as an edit by hand marks it.
void SymbolInsertion::markChanged() {
  e_.host().SetNoSave(true);
  e_.host().ЗаголовокОкна();
}

void SymbolInsertion::done() { e_.host().ShowStatus(engine::InsertionDone(addressesAsText_)); }

void SymbolInsertion::insertAtCaret(QWidget* active, const QString& symbol) {
  bool inserted = true;
  if (auto* grid = qobject_cast<platform::FlexGrid*>(active)) {
    // A grid has no caret: the symbol goes in front of the current cell's text.
    {
      const QSignalBlocker quiet(grid);
      grid->setText(symbol + grid->Text());
      if (engine::AddressTwins(e_, engine::ElementRow(e_.ЭлементНомер(grid)), grid->Cols())
              .takeAsText(grid, grid->Row(), grid->Col()))
        ++addressesAsText_;
    }
    markChanged();
  } else if (auto* combo = qobject_cast<QComboBox*>(active)) {
    QLineEdit* edit = combo->lineEdit();
    // The text is spliced at the position saved by RememberComboSelection, because the combo lost
    // its own selection to the dialog.
    if (edit && intoAddressCell(active, spliced(edit->text(), iComboSelStart, iComboSelLength, symbol))) {
      // The cell took the text; its editor is gone.
      done();
      return;
    }
    // The ICm1 combo is not given typed text here and is reported as not done.
    if (edit && active->objectName() != QStringLiteral("ICm1")) {
      edit->setText(spliced(edit->text(), iComboSelStart, iComboSelLength, symbol));
      // The caret goes right after the symbol. The clamp matches the one inside spliced.
      edit->setCursorPosition(std::clamp(iComboSelStart, 0, static_cast<int>(edit->text().size())) +
                              static_cast<int>(symbol.size()));
    } else {
      inserted = false;  // a list without an edit part takes no text
    }
    combo->setFocus();
  } else if (auto* line = qobject_cast<QLineEdit*>(active); line && (line->isReadOnly() || !line->isEnabled())) {
    // A locked box (a nested record's summary) keeps its text.
    inserted = false;
  } else if (auto* line = qobject_cast<QLineEdit*>(active)) {
    const int p = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    // With no selection, selectedText is empty, so k is 0 and the symbol is inserted at the caret.
    const int k = static_cast<int>(line->selectedText().size());
    line->setText(spliced(line->text(), p, k, symbol));
    line->setCursorPosition(p + static_cast<int>(symbol.size()));
    line->setFocus();
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(active)) {
    // The editor's cursor replaces its selection itself.
    QTextCursor cursor = text->textCursor();
    cursor.insertText(symbol);
    text->setTextCursor(cursor);
    text->setFocus();
  } else {
    // A control without text (a browse button) takes nothing.
    inserted = false;
  }
  // Every branch ends here except the address-cell case, which reported its own status and
  // returned.
  if (inserted) done();
  else e_.host().ShowStatus(kNotDone);
}

}  // namespace sections
