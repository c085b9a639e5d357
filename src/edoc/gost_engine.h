#pragma once
// The GOST engine of OpenSSL (Debian's libengine-gost-openssl), loaded once
// per process for the GOST R 34.10-2012 keys and the Streebog digests. The
// system's openssl.cnf is not needed.
#include <QString>

namespace edoc {

// True when the engine is ready; otherwise error says why (in Russian).
bool EnsureGostEngine(QString& error);

}  // namespace edoc
