#pragma once
// What the grid editing needs of the window that runs it, beyond FormHost:
// the dialogs it opens and the lists a window fills its own way. Every
// virtual has a default, so the editing runs without a window (tests).
#include <QString>
#include <optional>

class QComboBox;
class QWidget;

namespace editing {

// The values exchanged with the address dialog for one grid cell.
struct AddressExchange {
  int iRejimDial = 0;  // 0: the full address form
  QString sAdresIn;    // coded address the dialog starts from
  QString sAdresKod;   // coded address in place; the new one on OK
  QString sAdresTxt;   // readable address in place; the new one on OK
  int qAdres = -1;     // element index of the grid that receives the address
  int kAdres = -1;
  QString isOwner;     // caption of the window that opens the dialog
};

class EditingHost {
 public:
  virtual ~EditingHost() = default;

  // Shows the address dialog modally; true (bDialOK -1) when the user
  // confirmed it and sAdresKod and sAdresTxt hold the new address. The
  // default has no dialog and changes nothing.
  virtual bool ShowAddressDialog(AddressExchange& exchange) {
    (void)exchange;
    return false;
  }

  // Opens the nested record of the current cell of the grid being edited
  // (the record editor's "keyRed"); a window without nested records has none.
  virtual void EditCellRecord() {}

  // Fills the list of the plain combo editor CmU2 for column row c before it
  // is placed; the main window's tables have no such column.
  virtual void FillCmU2(QComboBox* combo, int c) {
    (void)combo;
    (void)c;
  }

  // When `item` of the cell combo of column row c starts the window's own
  // attachment chooser (the record editor's "Выбрать файл…"), the dialog kind
  // of Module1::ChooseCellFiles it opens; nullopt for any other item. The
  // grid editing runs the chooser and places the files as for every window.
  virtual std::optional<int> CellFilesKind(int c, const QString& item) const {
    (void)c, (void)item;
    return std::nullopt;
  }

  // The line thickness in millimetres entered last (sTxtLineW).
  virtual QString RememberedLineWidth() const { return lineWidth_; }
  virtual void RememberLineWidth(const QString& text) { lineWidth_ = text; }

  // The window's active control (its focus widget), which the row and
  // clipboard commands work on; nullptr: the application's focus widget.
  virtual QWidget* ActiveControl() const { return nullptr; }

  // The caption of the window, given to the address dialog.
  virtual QString WindowCaption() const { return {}; }

 private:
  QString lineWidth_ = QStringLiteral("0,5");
};

}  // namespace editing
