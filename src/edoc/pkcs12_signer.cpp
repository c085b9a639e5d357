/*
 * Opens a PKCS#12 file into a GOST key and certificate and makes detached CMS signatures with
 * them. Open runs its checks in order: the engine is loaded, the file is readable and small, the
 * DER parses, the password's MAC matches, the key and certificate are extracted, the key is GOST
 * 2012, the key matches the certificate, and the certificate is fit for signing. The first failing
 * check sets error and returns null. SignDetached returns DER bytes, and SignFileDetached writes
 * them beside the data file.
 */
#include "edoc/pkcs12_signer.h"

#include <openssl/err.h>

#include <QFile>

#include "edoc/archive_folder.h"
#include "edoc/gost_engine.h"
#include "platform/whole_file.h"

namespace edoc {
namespace {

// IsWrongPassword compares the error with this exact text, so it must stay the only message used
// for a wrong password.
const QString kWrongPassword = QStringLiteral("Неверный пароль сертификата.");

// PKCS#12 files hold a few kilobytes; anything far larger is no certificate file.
constexpr qint64 kMaxPkcs12Size = 1 << 20;

}  // namespace

// For example, "a.xml" becomes "a.xml.sig".
QString SignaturePath(const QString& dataPath) { return dataPath + QStringLiteral(".sig"); }

bool Pkcs12Signer::IsWrongPassword(const QString& error) { return error == kWrongPassword; }

std::unique_ptr<Pkcs12Signer> Pkcs12Signer::Open(const QString& path, const QString& password, QString& error) {
  // The engine must be loaded before parsing, or GOST keys would not be recognised.
  if (!EnsureGostEngine(error)) return nullptr;
  QFile f(path);
  if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("Не удалось открыть файл сертификата ") + ShownName(path) + QStringLiteral(".");
    return nullptr;
  }
  // The size limit (1 MiB) is checked before reading, so a huge file is never loaded into memory.
  if (f.size() > kMaxPkcs12Size) {
    error = QStringLiteral("Файл ") + ShownName(path) + QStringLiteral(" не является файлом сертификата PKCS#12.");
    return nullptr;
  }
  const QByteArray bytes = f.readAll();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  // d2i_PKCS12 advances p through bytes, which must stay alive while it parses.
  Pkcs12Ptr p12(d2i_PKCS12(nullptr, &p, static_cast<long>(bytes.size())));
  if (!p12) {
    TakeOpenSslErrors();
    error = QStringLiteral("Файл ") + ShownName(path) + QStringLiteral(" не является файлом сертификата PKCS#12.");
    return nullptr;
  }
  const QByteArray utf8 = password.toUtf8();
  // An empty password may have been stored as none at all.
  const char* pass = utf8.constData();
  // Length -1 means a NUL-terminated password. If that fails and the password is empty, the file
  // is tried as having no password at all; if that matches, parsing uses nullptr.
  if (!PKCS12_verify_mac(p12.get(), pass, -1)) {
    if (!password.isEmpty() || !PKCS12_verify_mac(p12.get(), nullptr, 0)) {
      TakeOpenSslErrors();
      error = kWrongPassword;
      return nullptr;
    }
    pass = nullptr;
  }
  EVP_PKEY* rawKey = nullptr;
  X509* rawCert = nullptr;
  // The raw pointers are wrapped at once, so they are freed on every return path below.
  const bool parsed = PKCS12_parse(p12.get(), pass, &rawKey, &rawCert, nullptr) == 1;
  PkeyPtr key(rawKey);
  X509Ptr cert(rawCert);
  // The queue is emptied here so later messages do not carry stale parse errors.
  TakeOpenSslErrors();
  if (!parsed || !cert) {
    // A key of an algorithm that no loaded module knows fails here.
    error = QStringLiteral("Не удалось прочитать ключ и сертификат из файла ") + ShownName(path) +
            QStringLiteral(": ключ не является ключом ГОСТ Р 34.10-2012 или файл поврежден.");
    return nullptr;
  }
  if (!IsGost2012Key(key.get())) {
    error = QStringLiteral("Ключ сертификата не является ключом ГОСТ Р 34.10-2012 (256 или 512 бит). Подпись невозможна.");
    return nullptr;
  }
  if (X509_check_private_key(cert.get(), key.get()) != 1) {
    TakeOpenSslErrors();
    error = QStringLiteral("Ключ в файле ") + ShownName(path) + QStringLiteral(" не соответствует сертификату.");
    return nullptr;
  }
  // An empty text means the certificate is fit; any other text is returned as the reason.
  error = CertificateUnfitForSigning(cert.get());
  if (!error.isEmpty()) return nullptr;
  return std::unique_ptr<Pkcs12Signer>(new Pkcs12Signer(std::move(key), std::move(cert)));
}

QByteArray Pkcs12Signer::SignDetached(const QString& dataPath, QString& error) {
  BioPtr data(BIO_new_file(QFile::encodeName(dataPath).constData(), "rb"));
  if (!data) {
    TakeOpenSslErrors();
    error = QStringLiteral("Не удалось открыть файл ") + ShownName(dataPath) + QStringLiteral(".");
    return QByteArray();
  }
  // The key's own digest: Streebog of its length.
  CmsPtr cms(CMS_sign(cert_.get(), key_.get(), nullptr, data.get(), CMS_BINARY | CMS_DETACHED | CMS_CADES));
  if (!cms) {
    error = QStringLiteral("Не удалось подписать файл ") + ShownName(dataPath) + QStringLiteral(": ") +
            TakeOpenSslErrors();
    return QByteArray();
  }
  BioPtr out(BIO_new(BIO_s_mem()));
  if (!out || i2d_CMS_bio(out.get(), cms.get()) != 1) {
    error = QStringLiteral("Не удалось записать подпись: ") + TakeOpenSslErrors();
    return QByteArray();
  }
  char* bytes = nullptr;
  // BIO_get_mem_data only points into the BIO's buffer, so the bytes are copied before out is
  // freed.
  const long n = BIO_get_mem_data(out.get(), &bytes);
  return QByteArray(bytes, static_cast<qsizetype>(n));
}

bool SignFileDetached(Signer& signer, const QString& dataPath, QString& error) {
  const QByteArray der = signer.SignDetached(dataPath, error);
  // An empty result means failure; SignDetached has already set error.
  if (der.isEmpty()) return false;
  const QString target = SignaturePath(dataPath);
  // The whole signature file is written in one call; an existing .sig is replaced, since the
  // caller has already asked about it.
  const platform::FileWriteResult written = platform::writeFileWhole(target, der);
  if (!written.ok)
    error = QStringLiteral("Не удалось записать файл подписи ") + ShownName(target) + QStringLiteral(": ") +
            written.error;
  return written.ok;
}

}  // namespace edoc
