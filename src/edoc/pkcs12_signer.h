#pragma once
// A signer whose key and certificate come from a PKCS#12 file (.pfx, .p12).
#include <memory>

#include "edoc/openssl_handles.h"
#include "edoc/signer.h"

namespace edoc {

class Pkcs12Signer : public Signer {
 public:
  // Opens the file with the password. Refuses, with error set in Russian, a
  // wrong password, a key that is not GOST R 34.10-2012, a certificate
  // outside its validity or one whose key usage excludes signing.
  static std::unique_ptr<Pkcs12Signer> Open(const QString& path, const QString& password, QString& error);

  QByteArray SignDetached(const QString& dataPath, QString& error) override;
  CertificateInfo Certificate() const override { return DescribeCertificate(cert_.get()); }

  // Whether error of the last Open meant a wrong password.
  static bool IsWrongPassword(const QString& error);

 private:
  Pkcs12Signer(PkeyPtr key, X509Ptr cert) : key_(std::move(key)), cert_(std::move(cert)) {}
  PkeyPtr key_;
  X509Ptr cert_;
};

}  // namespace edoc
