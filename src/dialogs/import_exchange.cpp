/*
 * Holds one function-local static exchange, shared by VibUch and frmXMLDial.
 */
#include "dialogs/import_exchange.h"

namespace dialogs {

ImportExchange& Imp() {
  static ImportExchange exchange;
  return exchange;
}

}  // namespace dialogs
