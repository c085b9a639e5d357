#pragma once
// The values through which the windows that open the address dialog and the
// dialog talk to each other. They outlive the dialog: an opener reads the
// results after it closed, and a later opener overwrites them.
#include <QString>

#include "address/coded_address.h"

namespace address {

struct AddressExchange {
  // ---- set by the opener ----
  int iRejimDial = kModeFullAddress;  // 0 full address, 1 short form, 2 short form without street
  QString sAdresIn;                   // the CodedAddress the dialog starts from
  QString isOwner;                    // the caption of the opening window
  int qAdres = 0;                     // element index of the grid that receives the address
  int kAdres = 0;                     // and of its table
  // ---- in and out ----
  QString sAdresKod;  // the coded address of the main window's hidden cell; OK overwrites it in mode 0
  QString sAdresTxt;  // the visible cell's text; OK overwrites it in mode 0 when the main window opened
  // ---- set by OK (Cancel sets only bDialOK) ----
  QString sAdresRez;     // the CodedAddress composed by OK
  QString sDialRez;      // a copy of sAdresRez
  QString sAdresTxtAll;  // the ReadableAddress, with its final ", "
  int bDialOK = 0;       // -1 after OK, 0 after Cancel; Esc leaves it alone
};

// The program-wide exchange that the main window's grid and the record
// editor use; BuildLocationXml reads the last result from it.
AddressExchange& AddressExchangeGlobals();

// What OK writes: both texts composed from the boxes, sAdresRez, sDialRez and
// sAdresTxtAll; in mode 0 sAdresKod, and sAdresTxt when isOwner names the main
// window (mainCaption) once both went through NormalizeBlanks; bDialOK = -1.
void ApplyAddressOk(AddressExchange& exchange, const AddressBoxes& boxes, const QString& mainCaption);

// What Cancel writes: bDialOK = 0 and nothing else.
void ApplyAddressCancel(AddressExchange& exchange);

}  // namespace address
