/*
 * Small helpers shared by the OpenSSL code: a memory BIO over bytes the caller keeps alive, the
 * error queue drained into text, and ASN.1 times formatted for display.
 */
#include "edoc/openssl_handles.h"

#include <openssl/err.h>

#include <QDateTime>
#include <QStringList>
#include <climits>

namespace edoc {

BioPtr MemoryBio(const QByteArray& bytes) {
  return BioPtr(BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())));
}

QString TakeOpenSslErrors() {
  QStringList texts;
  // Reading stops when ERR_get_error returns 0, which leaves the queue empty; each message is cut
  // to 256 bytes.
  while (const unsigned long code = ERR_get_error()) {
    char buf[256];
    ERR_error_string_n(code, buf, sizeof buf);
    texts << QString::fromLatin1(buf);
  }
  return texts.join(QStringLiteral("; "));
}

QString AsnTimeText(const ASN1_TIME* t) {
  struct tm tm {};
  if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return QString();
  // struct tm counts years from 1900 and months from 0, so 2024-03 arrives as tm_year 124 and
  // tm_mon 2.
  const QDateTime utc(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                      Qt::UTC);
  return utc.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QStringLiteral(" UTC");
}

}  // namespace edoc
