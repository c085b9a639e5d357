#pragma once
// What a certificate tells about its owner and issuer, in the words of the
// Russian qualified certificate (ИНН, СНИЛС, ОГРН), for the signature check.
#include <openssl/x509.h>

#include <QString>

namespace edoc {

struct CertificateInfo {
  QString name;       // the owner's name (CN, else surname and given name)
  QString inn;        // ИНН, of a person or of an organisation
  QString snils;      // СНИЛС
  QString ogrn;       // ОГРН or ОГРНИП
  QString organization;
  QString issuer;     // the issuer's name (CN, else the whole name)
  QString validFrom;  // dd.MM.yyyy hh:mm:ss UTC
  QString validTo;
};

CertificateInfo DescribeCertificate(X509* cert);

// Why the certificate may not sign now, or "" when it may: outside its
// validity, or its key usage excludes signing.
QString CertificateUnfitForSigning(X509* cert);

// Whether the key is a GOST R 34.10-2012 key (256 or 512 bits).
bool IsGost2012Key(EVP_PKEY* key);

}  // namespace edoc
