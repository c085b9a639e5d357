/*
 * Encrypts and decrypts stored password values with AES-256-GCM under a key that
 * PBKDF2-HMAC-SHA256 derives from the pass phrase and a salt of each value. EncryptValue draws a
 * random salt and IV, derives the key, runs RunGcm and packs prefix + Base64(salt | IV |
 * ciphertext | tag); DecryptValue cuts that layout apart at fixed offsets, and the GCM tag check
 * rejects a wrong phrase or altered bytes. RunGcm wipes the key it is given.
 */
#include "platform/value_cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <memory>

#include "platform/settings_store.h"

namespace ModuleEDS {
namespace {

const QString kPrefix = QStringLiteral("trvenc1:");
// Byte sizes of the packed fields; DecryptValue slices at these offsets, so changing one makes
// every value already stored unreadable.
constexpr int kSaltSize = 16;
constexpr int kIvSize = 12;
constexpr int kTagSize = 16;
constexpr int kKeySize = 32;
// The round count enters the key: another count derives another key, and stored values no longer
// decrypt.
constexpr int kIterations = 100000;

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

CipherResult Fail(const QString& error) { return {QString(), error}; }

bool DeriveKey(const QString& passPhrase, const QByteArray& salt, unsigned char* key) {
  const QByteArray phrase = passPhrase.toUtf8();
  return PKCS5_PBKDF2_HMAC(phrase.constData(), int(phrase.size()),
                           reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                           kIterations, EVP_sha256(), kKeySize, key) == 1;
}

auto U(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }
auto U(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }

// AES-256-GCM over input into output, which has room for it. Encrypting fills tag;
// decrypting checks it. The key is wiped before the return.
bool RunGcm(bool encrypt, unsigned char* key, const QByteArray& iv, const QByteArray& input, QByteArray& output,
            QByteArray& tag) {
  Ctx ctx(EVP_CIPHER_CTX_new());
  const int enc = encrypt ? 1 : 0;
  int len = 0, total = 0;
  // The chain stops at the first failing call. Decrypting must set the expected tag before
  // EVP_CipherFinal_ex, which checks it; encrypting can read the tag only after that final step.
  const bool ok = ctx && EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, enc) == 1 &&
                  EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kIvSize, nullptr) == 1 &&
                  EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, key, U(iv), enc) == 1 &&
                  EVP_CipherUpdate(ctx.get(), U(output), &len, U(input), int(input.size())) == 1 &&
                  (total = len,
                   encrypt || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, U(tag)) == 1) &&
                  EVP_CipherFinal_ex(ctx.get(), U(output) + total, &len) == 1 &&
                  (!encrypt || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, U(tag)) == 1);
  // Runs whether or not the chain succeeded, so the caller's key array is wiped on every path.
  OPENSSL_cleanse(key, kKeySize);
  // GCM output is as long as its input, so the oversized buffer is cut to exactly total + len
  // bytes.
  if (ok) output.truncate(total + len);
  return ok;
}

}  // namespace

QString PassPhrase() {
  return platform::SettingsStore::get(platform::SettingsStore::kSettings, QStringLiteral("ПарольШифрования"),
                                      QStringLiteral("tqzp8hr41nbxgs925yjlum"));
}

bool IsEncryptedValue(const QString& text) { return text.startsWith(kPrefix); }

CipherResult EncryptValue(const QString& text) { return EncryptValue(text, PassPhrase()); }

CipherResult EncryptValue(const QString& text, const QString& passPhrase) {
  if (text.isEmpty()) return {};
  const QString failed = QStringLiteral("Не удалось зашифровать пароль.");
  // Salt and IV are fresh on each call, so encrypting the same text twice gives two different
  // stored strings.
  QByteArray salt(kSaltSize, 0), iv(kIvSize, 0);
  unsigned char key[kKeySize];
  if (RAND_bytes(U(salt), kSaltSize) != 1 || RAND_bytes(U(iv), kIvSize) != 1) return Fail(failed);
  if (!DeriveKey(passPhrase, salt, key)) return Fail(failed);
  const QByteArray plain = text.toUtf8();
  QByteArray cipher(plain.size() + 16, 0), tag(kTagSize, 0);
  if (!RunGcm(true, key, iv, plain, cipher, tag)) return Fail(failed);
  // Example: a 10-byte password packs to 16 + 12 + 10 + 16 = 54 bytes, 72 Base64 characters after
  // the prefix.
  return {kPrefix + QString::fromLatin1((salt + iv + cipher + tag).toBase64()), QString()};
}

CipherResult DecryptValue(const QString& stored) { return DecryptValue(stored, PassPhrase()); }

CipherResult DecryptValue(const QString& stored, const QString& passPhrase) {
  if (stored.isEmpty()) return {};
  const QString damaged = QStringLiteral("Сохранённый пароль повреждён или записан в неизвестном виде.");
  if (!IsEncryptedValue(stored)) return Fail(damaged);
  const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  // 44 bytes is salt, IV and tag around an empty ciphertext; invalid Base64 or fewer bytes fail
  // before any key is derived.
  if (!decoded || decoded.decoded.size() < kSaltSize + kIvSize + kTagSize) return Fail(damaged);
  const QByteArray& all = decoded.decoded;
  const QByteArray salt = all.left(kSaltSize), iv = all.mid(kSaltSize, kIvSize);
  const QByteArray cipher = all.mid(kSaltSize + kIvSize, all.size() - kSaltSize - kIvSize - kTagSize);
  QByteArray tag = all.right(kTagSize);
  unsigned char key[kKeySize];
  if (!DeriveKey(passPhrase, salt, key)) return Fail(damaged);
  QByteArray plain(cipher.size() + 16, 0);
  // A wrong pass phrase or altered bytes fail the tag check; the buffer may already hold decrypted
  // bytes, so it is wiped.
  if (!RunGcm(false, key, iv, cipher, plain, tag)) {
    OPENSSL_cleanse(plain.data(), size_t(plain.size()));
    return Fail(QStringLiteral("Не удалось расшифровать пароль: неверный ключ шифрования или повреждённое значение."));
  }
  return {QString::fromUtf8(plain), QString()};
}

}  // namespace ModuleEDS
