#pragma once
// Who signs: a key and its certificate. The program signs with a PKCS#12
// file today; a hardware token is another implementation of this interface.
#include <QByteArray>
#include <QString>

#include "edoc/certificate_info.h"

namespace edoc {

class Signer {
 public:
  virtual ~Signer() = default;
  // The detached signature (CMS SignedData, DER, CAdES-BES with Streebog,
  // the signing time and the signer's certificate) of the file's bytes, or
  // an empty array with error set.
  virtual QByteArray SignDetached(const QString& dataPath, QString& error) = 0;
  virtual CertificateInfo Certificate() const = 0;
};

// Signs the file and writes the signature to "<file>.sig" whole or not at
// all. False with error set when anything failed.
bool SignFileDetached(Signer& signer, const QString& dataPath, QString& error);

// The signature file of a data file.
QString SignaturePath(const QString& dataPath);

}  // namespace edoc
