// The ENGINE interface is deprecated in OpenSSL 3, but the GOST keys of
// Debian 12 come only as an engine.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "edoc/gost_engine.h"

#include <openssl/engine.h>

#include <mutex>

#include "edoc/openssl_handles.h"

namespace edoc {

bool EnsureGostEngine(QString& error) {
  static std::once_flag once;
  static QString failure;
  std::call_once(once, [] {
    ENGINE_load_builtin_engines();
    // Looked up by id: OpenSSL loads gost.so from its engine folder itself.
    ENGINE* e = ENGINE_by_id("gost");
    if (!e) {
      failure = QStringLiteral("Не найден модуль ГОСТ для OpenSSL (пакет libengine-gost-openssl). ") +
                TakeOpenSslErrors();
      return;
    }
    if (!ENGINE_init(e)) {
      failure = QStringLiteral("Не удалось запустить модуль ГОСТ для OpenSSL. ") + TakeOpenSslErrors();
      ENGINE_free(e);
      return;
    }
    // Keys and digests only: the ciphers stay OpenSSL's own.
    const unsigned int methods = ENGINE_METHOD_PKEY_METHS | ENGINE_METHOD_PKEY_ASN1_METHS | ENGINE_METHOD_DIGESTS;
    if (!ENGINE_set_default(e, methods)) {
      failure = QStringLiteral("Не удалось подключить модуль ГОСТ для OpenSSL. ") + TakeOpenSslErrors();
    }
    // The functional reference stays for the life of the process.
    ENGINE_free(e);
    TakeOpenSslErrors();
  });
  error = failure;
  return failure.isEmpty();
}

}  // namespace edoc
