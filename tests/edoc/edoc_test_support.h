#pragma once
// Throwaway GOST keys and certificates made in the test, saved as PKCS#12
// files; files signed with such a key; the verdict of "openssl cms -verify";
// the lines of a protocol file; the main window's document of the export tests.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509v3.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "edoc/gost_engine.h"
#include "edoc/openssl_handles.h"
#include "edoc/pkcs12_signer.h"
#include "platform/ansi_text.h"
#include "xmlexport/export_test_support.h"

namespace edoc_test {

enum class KeyKind { Gost256, Gost512, Rsa };

struct Identity {
  KeyKind kind = KeyKind::Gost256;
  long notBeforeDays = -1;  // from now
  long notAfterDays = 365;
  const char* keyUsage = nullptr;  // e.g. "critical,digitalSignature"; none: no extension
};

inline edoc::PkeyPtr MakeKey(KeyKind kind) {
  QString error;
  EXPECT_TRUE(edoc::EnsureGostEngine(error)) << error.toStdString();
  const int id = kind == KeyKind::Rsa ? EVP_PKEY_RSA
                 : kind == KeyKind::Gost512 ? NID_id_GostR3410_2012_512
                                            : NID_id_GostR3410_2012_256;
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(id, nullptr), EVP_PKEY_CTX_free);
  EVP_PKEY* key = nullptr;
  if (!ctx || EVP_PKEY_keygen_init(ctx.get()) <= 0) return edoc::PkeyPtr();
  if (kind == KeyKind::Rsa) EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), 2048);
  else EVP_PKEY_CTX_ctrl_str(ctx.get(), "paramset", "A");
  if (EVP_PKEY_keygen(ctx.get(), &key) <= 0) return edoc::PkeyPtr();
  return edoc::PkeyPtr(key);
}

inline void AddEntry(X509_NAME* name, const char* field, const char* value) {
  X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(value), -1, -1, 0);
}

// A self-signed certificate of a person: name, СНИЛС, ИНН, ОГРН.
inline edoc::X509Ptr MakeCertificate(EVP_PKEY* key, const Identity& id) {
  edoc::X509Ptr cert(X509_new());
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), id.notBeforeDays * 86400L);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), id.notAfterDays * 86400L);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  AddEntry(name, "CN", "Иванов Иван Иванович");
  AddEntry(name, "O", "ГБУ Кадастровая оценка");
  AddEntry(name, "1.2.643.100.3", "12345678901");
  AddEntry(name, "1.2.643.3.131.1.1", "771234567890");
  AddEntry(name, "1.2.643.100.1", "1027700132195");
  X509_set_issuer_name(cert.get(), name);
  if (id.keyUsage) {
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_key_usage, id.keyUsage);
    X509_add_ext(cert.get(), ext, -1);
    X509_EXTENSION_free(ext);
  }
  const EVP_MD* md = id.kind == KeyKind::Rsa       ? EVP_sha256()
                     : id.kind == KeyKind::Gost512 ? EVP_get_digestbynid(NID_id_GostR3411_2012_512)
                                                   : EVP_get_digestbynid(NID_id_GostR3411_2012_256);
  EXPECT_GT(X509_sign(cert.get(), key, md), 0);
  return cert;
}

// Writes a PKCS#12 file of a new key and its certificate; the certificate's
// PEM goes to certPem when given.
inline bool WritePkcs12(const QString& path, const QString& password, const Identity& id = {},
                        QByteArray* certPem = nullptr) {
  edoc::PkeyPtr key = MakeKey(id.kind);
  if (!key) return false;
  edoc::X509Ptr cert = MakeCertificate(key.get(), id);
  edoc::Pkcs12Ptr p12(PKCS12_create(password.toUtf8().constData(), "test", key.get(), cert.get(), nullptr, 0, 0, 0, 0, 0));
  if (!p12) return false;
  unsigned char* der = nullptr;
  const int n = i2d_PKCS12(p12.get(), &der);
  QFile f(path);
  const bool ok = n > 0 && f.open(QIODevice::WriteOnly) && f.write(reinterpret_cast<const char*>(der), n) == n;
  OPENSSL_free(der);
  if (certPem) {
    edoc::BioPtr out(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(out.get(), cert.get());
    char* data = nullptr;
    const long len = BIO_get_mem_data(out.get(), &data);
    *certPem = QByteArray(data, static_cast<qsizetype>(len));
  }
  return ok;
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Signs each file into "<file>.sig" with one throwaway GOST key of the test program.
inline bool SignWithTestKey(const QStringList& paths) {
  static const std::unique_ptr<edoc::Pkcs12Signer> signer = [] {
    QTemporaryDir dir;
    QString error;
    const QString p12 = dir.filePath("ключ.p12");
    std::unique_ptr<edoc::Pkcs12Signer> s;
    if (WritePkcs12(p12, "тест")) s = edoc::Pkcs12Signer::Open(p12, "тест", error);
    EXPECT_TRUE(s) << error.toStdString();
    return s;
  }();
  QString error;
  for (const QString& path : paths) {
    if (!signer || !edoc::SignFileDetached(*signer, path, error)) {
      ADD_FAILURE() << path.toStdString() << ": " << error.toStdString();
      return false;
    }
  }
  return true;
}

// Whether "openssl cms -verify" finds the data as the detached signature
// (DER) signed it, the signer's certificate not checked; nothing when there is
// no openssl command with the GOST engine.
inline std::optional<bool> OpensslVerifies(const QString& sig, const QString& data) {
  const QString openssl = QStandardPaths::findExecutable("openssl");
  if (openssl.isEmpty()) return std::nullopt;
  const auto run = [&](const QStringList& args) {
    QProcess p;
    p.start(openssl, args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  };
  if (run({"engine", "-t", "gost"}) != 0) return std::nullopt;
  return run({"cms", "-verify", "-engine", "gost", "-binary", "-inform", "DER", "-in", sig, "-content", data,
              "-noverify", "-out", QProcess::nullDevice()}) == 0;
}

inline QStringList ProtocolLines(const QString& path) {
  const platform::AnsiReadResult r = platform::readAnsiLines(path);
  return r.ok ? r.lines : QStringList();
}

}  // namespace edoc_test
