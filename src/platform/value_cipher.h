#pragma once
// Encryption of the password values a record stores (the settings record's
// certificate password among them). The stored form is versioned so that a
// later change of algorithm can still read older values.
#include <QString>

namespace ModuleEDS {

// An encrypted or decrypted value, or a Russian error text when the operation failed.
struct CipherResult {
  QString value;
  QString error;  // empty on success
  bool ok() const { return error.isEmpty(); }
};

// The pass phrase: a setting (group `Settings`, key `ПарольШифрования`) whose
// default is the phrase the program always used, so that nothing changes for the user.
QString PassPhrase();

// "" for "" (nothing to hide). Otherwise "trvenc1:" + Base64(salt | IV | ciphertext | tag),
// AES-256-GCM under a key derived from the pass phrase with PBKDF2-HMAC-SHA256.
CipherResult EncryptValue(const QString& text);
CipherResult EncryptValue(const QString& text, const QString& passPhrase);

// "" for "". A value without the prefix, a damaged value or a wrong pass phrase give an error.
CipherResult DecryptValue(const QString& stored);
CipherResult DecryptValue(const QString& stored, const QString& passPhrase);

// True when the text has the stored form's prefix.
bool IsEncryptedValue(const QString& text);

}  // namespace ModuleEDS
