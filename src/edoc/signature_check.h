#pragma once
// The check of a detached signature (.sig beside its file): whether the data
// still matches, who signed and when, and whether the signer's certificate
// leads to a trusted one. Revocation is not checked.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "edoc/certificate_info.h"

namespace edoc {

struct SignerCheck {
  CertificateInfo certificate;
  bool certificateFound = false;
  QString signerId;      // how the signature names its signer's certificate (issuer and serial, or key id)
  QString signingTime;   // "" when the signature carries none
  bool trusted = false;
  QString trustText;     // why the certificate is or is not trusted
};

struct SignatureCheck {
  QString sigPath;
  QString dataPath;
  QString error;         // the check could not run at all (no file, no signature)
  bool intact = false;   // the data matches the signature
  // A signer's certificate is neither in the signature nor among the known
  // certificates: without its key the data cannot be checked at all.
  bool signerCertificateMissing = false;
  std::vector<SignerCheck> signers;

  bool ok() const { return error.isEmpty() && intact; }
  // The report shown to the user.
  QString Text() const;
};

// The folder of certificates trusted besides the system's: "Сертификаты"
// beside the program.
QString TrustedCertificatesFolder();

// Checks the signature file; its data is the same path without ".sig".
SignatureCheck CheckSignatureFile(const QString& sigPath);
// Checks signature bytes against the data file, trusting the system's CA
// certificates and those in the folders given. A signature made without its
// signer's certificate is checked with the signer's certificate found there.
SignatureCheck CheckSignature(const QByteArray& signature, const QString& dataPath, const QStringList& trustFolders);

}  // namespace edoc
