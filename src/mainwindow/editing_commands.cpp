// The editing commands of the main window: copy and paste through the
// shared field clipboard, with the document name box of the toolbar beside
// the fields; the grids' copy, paste and rows are the grid editing's.
#include <QLineEdit>

#include "address/address_exchange.h"
#include "address/frm_adres.h"
#include "mainwindow/form1.h"
#include "platform/grid/flex_grid.h"
#include "platform/focus_keeper.h"

platform::FlexGrid* Form1::FocusedGrid() const { return gridEditing_.ActiveGrid(); }

void Form1::CopyToClipboard() {
  QWidget* focus = focusWidget();
  if (focus && focus == textFile_) {
    fieldClipboard_.CopyText(textFile_->selectedText());
    return;
  }
  fieldClipboard_.CopyToClipboard(focus);
}

void Form1::Вставить(bool insert) {
  QWidget* focus = focusWidget();
  if (focus && focus == textFile_) {
    fieldClipboard_.PasteIntoBox(textFile_, insert);
    return;
  }
  fieldClipboard_.Вставить(focus, insert);
}

void Form1::ControlOwnPaste(QWidget* focus) { fieldClipboard_.ControlOwnPaste(focus); }

// ---- Grid operations: the grid editing's ----

bool Form1::УдалитьСтроку(bool fromKey) {
  bool asked = false;
  const bool changed = gridEditing_.УдалитьСтроку(fromKey, &asked);
  return changed || asked;
}

void Form1::ВставитьСтроку(bool fromKey, platform::FlexGrid* grid) {
  gridEditing_.ВставитьСтроку(fromKey && grid, grid);
}


bool Form1::ShowAddressDialog(editing::AddressExchange& exchange) {
  // The dialog talks through the program-wide exchange; only OK hands back.
  address::AddressExchange& g = address::AddressExchangeGlobals();
  g.iRejimDial = exchange.iRejimDial;
  // Codes kept beside a text changed outside the window (a paste) describe
  // another address: the window opens on the text, so OK keeps it.
  g.sAdresIn = address::CodedAddressFor(exchange.sAdresIn, exchange.sAdresTxt);
  g.sAdresKod = exchange.sAdresKod;
  g.sAdresTxt = exchange.sAdresTxt;
  g.qAdres = exchange.qAdres;
  g.kAdres = exchange.kAdres;
  g.isOwner = exchange.isOwner;
  {
    const platform::FocusKeeper keep;
    address::frmAdres::Show(formEngine_, g, this);
  }
  if (g.bDialOK != -1) return false;
  exchange.sAdresKod = g.sAdresKod;
  exchange.sAdresTxt = g.sAdresTxt;
  return true;
}
