/*
 * Hands out one function-local static exchange, created on first call.
 */
#include "app/dialog_protocol.h"

namespace Module1 {

DialogExchange& Dial() {
  static DialogExchange exchange;
  return exchange;
}

}  // namespace Module1
