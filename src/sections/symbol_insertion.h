#pragma once
// Putting a special symbol where the user works: at the caret of the field in
// focus (its selection replaced), as the value of a date picker, or into a
// block of grid cells after asking. The outcome goes to the status bar.
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace engine {
class FormEngine;
}

namespace platform {
class FlexGrid;
}

namespace sections {

class SymbolInsertion {
 public:
  explicit SymbolInsertion(engine::FormEngine& engine) : e_(engine) {}

  // Keeps the caret and selection of a combo box in focus: the symbol
  // dialog takes the focus, and the combo does not keep them meanwhile.
  void RememberComboSelection(QWidget* active);
  int iComboSelStart = 0;
  int iComboSelLength = 0;

  // The "keySim" command: remembers a combo's caret, asks choose for a
  // symbol (nothing: cancelled, nothing happens) and inserts it.
  void InsertSymbol(QWidget* active, const std::function<std::optional<QString>()>& choose);

  // Inserts symbol into the active control (the control in focus before the
  // symbol dialog), or into the block selected in a grid.
  void ВставитьСИМВ(const QString& symbol, QWidget* active);

 private:
  void insertIntoGrid(platform::FlexGrid* grid, const QString& symbol, QWidget* active);
  // Reports "Вставка не выполнена." for a control that takes no text.
  void insertAtCaret(QWidget* active, const QString& symbol);
  // An address is not typed into its cell editor (the text would stay only
  // until the cell is left): the editor's new text becomes the current
  // cell's address, kept without codes. False when active is no such editor.
  bool intoAddressCell(QWidget* active, const QString& text);
  // The grid of FGIndex when it lies on the tab shown, else nullptr: a block
  // left selected on another tab is not where the user works.
  platform::FlexGrid* currentGrid() const;
  void markChanged();
  // The status of an insertion that went well, counting the addresses it
  // took as text without codes as a paste does.
  void done();

  engine::FormEngine& e_;
  int addressesAsText_ = 0;  // addresses the current insertion kept without codes
};

}  // namespace sections
