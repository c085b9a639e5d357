#pragma once
// The certificate and its password for signing. The settings record keeps
// the PKCS#12 file (`МПСертификат`) and the password encrypted
// (`МППарольСертификата`); with no password stored, the user is asked once
// per session and the answer is kept in memory only, never written.
#include <QString>
#include <optional>

namespace edoc {

// The PKCS#12 file named by the settings.
QString CertificateFile();

// The password: the stored one decrypted, else the one given this session,
// else asked. Nothing when the user cancelled; error set when the stored
// value cannot be decrypted.
std::optional<QString> CertificatePassword(QString& error);

// Forgets the password of this session (after it proved wrong).
void ForgetSessionPassword();
// Whether the password comes from the session (asked), not from the settings.
bool PasswordIsAsked();

}  // namespace edoc
