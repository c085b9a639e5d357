/*
 * Implements the program-wide exchange and the writes that end an address dialog. OK composes both
 * address texts from the boxes into the result fields and, in mode 0, into the owner's in/out
 * fields; Cancel records only the answer.
 */
#include "address/address_exchange.h"

#include "app/module1_text.h"

namespace address {

AddressExchange& AddressExchangeGlobals() {
  // A function-local static, built on the first call; every caller shares this one instance.
  static AddressExchange exchange;
  return exchange;
}

void ApplyAddressOk(AddressExchange& exchange, const AddressBoxes& boxes, const QString& mainCaption) {
  exchange.sAdresTxtAll = ComposeReadableAddress(boxes);
  exchange.sAdresRez = ComposeCodedAddress(boxes, exchange.iRejimDial);
  exchange.sDialRez = exchange.sAdresRez;
  if (exchange.iRejimDial != kModeShortForm && exchange.iRejimDial != kModeShortWithoutStreet) {
    if (Module1::NormalizeBlanks(exchange.isOwner) == Module1::NormalizeBlanks(mainCaption)) {
      // TrimBlanks drops the blank of the final ", ", so removing one character leaves no trailing
      // comma: "ул Ленина, 5, " becomes "ул Ленина, 5".
      const QString all = TrimBlanks(exchange.sAdresTxtAll);
      // Drops the comma of the final separator.
      exchange.sAdresTxt = all.isEmpty() ? QString() : all.left(all.size() - 1);
    }
    exchange.sAdresKod = exchange.sAdresRez;
  }
  exchange.bDialOK = -1;
}

void ApplyAddressCancel(AddressExchange& exchange) { exchange.bDialOK = 0; }

}  // namespace address
