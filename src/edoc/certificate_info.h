#pragma once
// What a certificate tells about its owner and issuer, in the words of the
// Russian qualified certificate (ИНН, СНИЛС, ОГРН), for the signature check.
#include <openssl/x509.h>

#include <QString>

namespace edoc {

// A certificate of an organisation names the organisation (O, ИНН ЮЛ, ОГРН)
// and the person acting for it (SN, GN, the person's ИНН, СНИЛС); that of a
// person or an individual entrepreneur names the person only.
struct CertificateInfo {
  QString name;              // the person: surname and given names (SN GN), else CN
  QString inn;               // the person's ИНН
  QString snils;             // СНИЛС
  QString ogrnip;            // ОГРНИП of an individual entrepreneur
  QString organization;      // the organisation's name (O, else CN)
  QString innOrganization;   // ИНН ЮЛ
  QString ogrn;              // ОГРН of the organisation
  QString issuer;     // the issuer's name (CN, else the whole name)
  QString validFrom;  // dd.MM.yyyy hh:mm:ss UTC
  QString validTo;
};

CertificateInfo DescribeCertificate(X509* cert);

// A name as the report shows it: its CN, else the whole name on one line.
QString NameText(const X509_NAME* name);

// Why the certificate may not sign now, or "" when it may: outside its
// validity, or its key usage excludes signing.
QString CertificateUnfitForSigning(X509* cert);

// Whether the key is a GOST R 34.10-2012 key (256 or 512 bits).
bool IsGost2012Key(EVP_PKEY* key);

}  // namespace edoc
