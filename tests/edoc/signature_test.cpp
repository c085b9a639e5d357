// Signing with a PKCS#12 file and checking the detached signature: the data
// and the signer as the check reports them, a changed file, the refused keys
// and certificates, and damaged signature files.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <random>

#include "edoc/pkcs12_signer.h"
#include "edoc/signature_check.h"
#include "edoc_test_support.h"

namespace {

using namespace edoc_test;

// Fixture for signing tests. gtest builds a new fixture for each test, so each test gets its own
// temporary folder. SignData rewrites key.p12, data.pdf and data.pdf.sig there on every call, so a
// loop that calls it again starts from the original data. certPem holds the certificate of the
// last key made, which a test can then copy among the trusted certificates.
class Signature : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return tmp.filePath(name); }
  // Signs data.pdf with a new key of the kind; the signature's path.
  QString SignData(KeyKind kind = KeyKind::Gost256) {
    // The key is written with the same password that Open uses below, and the certificate's PEM
    // text goes into certPem.
    EXPECT_TRUE(WritePkcs12(Path("key.p12"), "Пароль 1", {kind}, &certPem));
    // Cyrillic text followed by the bytes 0x01 and 0x02, so the signed data is not plain ASCII.
    EXPECT_TRUE(WriteFile(Path("data.pdf"), "%PDF-1.4 скан отчета\n\x01\x02"));
    QString error;
    auto signer = edoc::Pkcs12Signer::Open(Path("key.p12"), "Пароль 1", error);
    EXPECT_TRUE(signer) << error.toStdString();
    // When Open fails, the EXPECT above has already recorded the failure, and the caller gets an
    // empty path to check.
    if (!signer) return QString();
    EXPECT_TRUE(edoc::SignFileDetached(*signer, Path("data.pdf"), error)) << error.toStdString();
    return Path("data.pdf.sig");
  }
  QTemporaryDir tmp;
  QByteArray certPem;
};

// Each round makes a new key of the given length and signs afresh, overwriting the previous
// round's signature. The names and numbers checked are those WritePkcs12 puts into the
// certificate. The issuer equals the subject because the certificate is self-signed.
TEST_F(Signature, BothKeyLengthsSignAndTheCheckNamesTheSigner) {
  for (KeyKind kind : {KeyKind::Gost256, KeyKind::Gost512}) {
    const QString sig = SignData(kind);
    const edoc::SignatureCheck check = edoc::CheckSignatureFile(sig);
    ASSERT_TRUE(check.error.isEmpty()) << check.error.toStdString();
    EXPECT_TRUE(check.intact);
    EXPECT_EQ(check.dataPath, Path("data.pdf"));
    // Exactly one signer: the signature was made with a single key.
    ASSERT_EQ(check.signers.size(), 1u);
    const edoc::SignerCheck& s = check.signers[0];
    EXPECT_EQ(s.certificate.name, "Иванов Иван Иванович");
    EXPECT_EQ(s.certificate.snils, "12345678901");
    EXPECT_EQ(s.certificate.inn, "771234567890");
    EXPECT_EQ(s.certificate.ogrn, "1027700132195");
    EXPECT_EQ(s.certificate.issuer, "Иванов Иван Иванович");
    EXPECT_FALSE(s.signingTime.isEmpty());
    // A self-signed certificate that nobody put among the trusted ones.
    EXPECT_FALSE(s.trusted);
    // Text() is the report shown to the user. It must contain the verdict, the SNILS line, the
    // reason the certificate is not trusted, and a note that revocation was not checked.
    const QString text = check.Text();
    EXPECT_TRUE(text.contains("Подпись верна")) << text.toStdString();
    EXPECT_TRUE(text.contains("СНИЛС: 12345678901"));
    EXPECT_TRUE(text.contains("Сертификат подписанта не доверенный: самоподписанный сертификат не входит в число доверенных."));
    EXPECT_TRUE(text.contains("Отзыв сертификата (списки отзыва, OCSP) не проверялся."));
  }
}

TEST_F(Signature, SignatureIsDetachedDerWithStreebogAndCadesAttributes) {
  const QByteArray der = ReadFile(SignData());
  ASSERT_FALSE(der.isEmpty());
  // 0x30 is the DER tag of a SEQUENCE, the first byte of an encoded CMS ContentInfo. A PEM file
  // would start with '-'.
  EXPECT_EQ(static_cast<unsigned char>(der[0]), 0x30);  // DER, not PEM
  edoc::BioPtr in = edoc::MemoryBio(der);
  edoc::CmsPtr cms(d2i_CMS_bio(in.get(), nullptr));
  ASSERT_TRUE(cms);
  EXPECT_TRUE(CMS_is_detached(cms.get()));
  // Only the first SignerInfo is inspected. The test above shows there is exactly one.
  CMS_SignerInfo* si = sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms.get()), 0);
  X509_ALGOR* digest = nullptr;
  CMS_SignerInfo_get0_algs(si, nullptr, nullptr, &digest, nullptr);
  const ASN1_OBJECT* oid = nullptr;
  X509_ALGOR_get0(&oid, nullptr, nullptr, digest);
  // The digest algorithm must be the 256-bit GOST R 34.11-2012 hash (Streebog).
  EXPECT_EQ(OBJ_obj2nid(oid), NID_id_GostR3411_2012_256);
  // CMS_signed_get_attr_by_NID returns the attribute's index, or -1 when it is absent. Both
  // signingTime and signingCertificateV2 must be among the signed attributes.
  EXPECT_GE(CMS_signed_get_attr_by_NID(si, NID_pkcs9_signingTime, -1), 0);
  EXPECT_GE(CMS_signed_get_attr_by_NID(si, NID_id_smime_aa_signingCertificateV2, -1), 0);
  // CMS_get1_certs returns a new stack holding references, so it is freed with sk_X509_pop_free.
  // Exactly one certificate, the signer's, must be embedded.
  STACK_OF(X509)* certs = CMS_get1_certs(cms.get());
  EXPECT_EQ(sk_X509_num(certs), 1);
  sk_X509_pop_free(certs, X509_free);
}

TEST_F(Signature, AnyChangeOfTheDataIsReported) {
  struct Case {
    const char* what;
    std::function<void(QByteArray&)> change;
  };
  // The first case flips the lowest bit of byte 3: the 'F' of "%PDF" (0x46) becomes 'G' (0x47).
  // The other cases lengthen the file by one byte or shorten it by one.
  const Case cases[] = {
      {"one byte changed", [](QByteArray& b) { b[3] = static_cast<char>(b[3] ^ 1); }},
      {"one byte added", [](QByteArray& b) { b.append('\n'); }},
      {"last byte removed", [](QByteArray& b) { b.chop(1); }},
  };
  // SignData rewrites data.pdf from the original text, so each case alters a freshly signed file
  // rather than the previous case's result.
  for (const Case& c : cases) {
    const QString sig = SignData();
    QByteArray data = ReadFile(Path("data.pdf"));
    c.change(data);
    ASSERT_TRUE(WriteFile(Path("data.pdf"), data));
    const edoc::SignatureCheck check = edoc::CheckSignatureFile(sig);
    // The check itself still runs: a data mismatch is reported through intact and the text, not
    // through error.
    EXPECT_TRUE(check.error.isEmpty()) << c.what;
    EXPECT_FALSE(check.intact) << c.what;
    EXPECT_FALSE(check.ok()) << c.what;
    EXPECT_TRUE(check.Text().contains("ПОДПИСЬ НЕВЕРНА")) << c.what;
  }
}

// TrustedCertificatesFolder must resolve to "Сертификаты" under the TRV_HOME environment variable.
// The self-signed certificate is placed there as PEM in a .cer file.
TEST_F(Signature, CertificateInTheTrustedFolderIsTrusted) {
  const QString sig = SignData();
  const QString folder = edoc::TrustedCertificatesFolder();
  EXPECT_EQ(folder, QDir(qEnvironmentVariable("TRV_HOME")).filePath("Сертификаты"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(WriteFile(QDir(folder).filePath("корневой.cer"), certPem));
  const edoc::SignatureCheck check = edoc::CheckSignatureFile(sig);
  // The folder is removed before the ASSERTs below. An ASSERT ends the test early, which would
  // otherwise leave the trusted certificate behind for later tests.
  QDir(folder).removeRecursively();
  ASSERT_EQ(check.signers.size(), 1u);
  EXPECT_TRUE(check.signers[0].trusted) << check.signers[0].trustText.toStdString();
}

TEST_F(Signature, RefusedKeysAndCertificates) {
  struct Case {
    const char* what;
    Identity id;
    const char* password;  // the one typed
    const char* message;   // a part of the refusal
  };
  // Every key here is written with "Пароль 1". In the wrong-password case the Identity is default
  // and "Пароль 2" is typed. For the other cases, the two numbers after the key kind set the start
  // and end of validity relative to now: -30 and -1 both lie in the past, 2 and 30 both in the
  // future. The key-usage case allows only keyEncipherment.
  const Case cases[] = {
      {"wrong password", {}, "Пароль 2", "Неверный пароль сертификата."},
      {"expired", {KeyKind::Gost256, -30, -1}, "Пароль 1", "Срок действия сертификата истек"},
      {"not yet valid", {KeyKind::Gost256, 2, 30}, "Пароль 1", "Срок действия сертификата еще не начался"},
      {"RSA key", {KeyKind::Rsa}, "Пароль 1", "не является ключом ГОСТ Р 34.10-2012"},
      {"key usage without signing", {KeyKind::Gost256, -1, 30, "critical,keyEncipherment"}, "Пароль 1",
       "не допускает электронную подпись"},
  };
  for (const Case& c : cases) {
    // key.p12 is overwritten for each case.
    ASSERT_TRUE(WritePkcs12(Path("key.p12"), "Пароль 1", c.id)) << c.what;
    QString error;
    // Open must refuse the file, and its error must contain the case's part of the refusal.
    EXPECT_FALSE(edoc::Pkcs12Signer::Open(Path("key.p12"), QString::fromUtf8(c.password), error)) << c.what;
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << c.what << ": " << error.toStdString();
  }
  // Signing usage allowed: accepted.
  ASSERT_TRUE(WritePkcs12(Path("key.p12"), "", {KeyKind::Gost256, -1, 30, "critical,digitalSignature,nonRepudiation"}));
  // A key with an empty password and a key usage that includes digitalSignature must open.
  QString error;
  EXPECT_TRUE(edoc::Pkcs12Signer::Open(Path("key.p12"), "", error)) << error.toStdString();
  // No PKCS#12 file at all.
  ASSERT_TRUE(WriteFile(Path("not.p12"), "просто текст"));
  // The file holds plain text, so it is refused before any password or certificate check.
  EXPECT_FALSE(edoc::Pkcs12Signer::Open(Path("not.p12"), "", error));
  EXPECT_TRUE(error.contains("не является файлом сертификата PKCS#12")) << error.toStdString();
}

// The four cases fail at different stages of the check. data.pdf lacks the ".sig" ending.
// absent.pdf.sig does not exist. other.xml.sig exists beside its data file but holds no signature.
// lost.xml.sig holds a good signature, but its data file lost.xml is never written.
TEST_F(Signature, CheckWithoutDataOrSignatureSaysWhy) {
  const QString sig = SignData();
  struct Case {
    QString sigPath;
    const char* message;
  };
  ASSERT_TRUE(WriteFile(Path("other.xml.sig"), "не подпись"));
  ASSERT_TRUE(WriteFile(Path("other.xml"), "<a/>"));
  ASSERT_TRUE(WriteFile(Path("lost.xml.sig"), ReadFile(sig)));
  const Case cases[] = {
      {Path("data.pdf"), "не является файлом подписи (.sig)"},
      {Path("absent.pdf.sig"), "Не удалось открыть файл подписи"},
      {Path("other.xml.sig"), "не содержит электронной подписи или поврежден"},
      {Path("lost.xml.sig"), "Не найден подписанный файл"},
  };
  for (const Case& c : cases) {
    const edoc::SignatureCheck check = edoc::CheckSignatureFile(c.sigPath);
    EXPECT_TRUE(check.error.contains(QString::fromUtf8(c.message))) << check.error.toStdString();
    // Whatever the reason, the report says the signature was not checked.
    EXPECT_TRUE(check.Text().contains("Подпись не проверена."));
  }
}

// Cross-checks the signature with the openssl command and its gost engine. -noverify skips the
// certificate chain, which a self-signed certificate would fail, so only the signature over the
// content is verified. -binary keeps the data bytes untranslated.
TEST_F(Signature, OpensslCommandVerifiesTheSignature) {
  const QString openssl = QStandardPaths::findExecutable("openssl");
  if (openssl.isEmpty()) GTEST_SKIP() << "no openssl command";
  const QString sig = SignData();
  auto verify = [&] {
    QProcess p;
    p.start(openssl, {"cms", "-verify", "-engine", "gost", "-binary", "-inform", "DER", "-in", sig, "-content",
                      Path("data.pdf"), "-noverify", "-out", QProcess::nullDevice()});
    p.waitForFinished(60000);
    // A crash or kill counts as failure (-1), just like a nonzero exit code. The wait is at most
    // 60 seconds.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  };
  EXPECT_EQ(verify(), 0);
  QByteArray data = ReadFile(Path("data.pdf"));
  // After one byte of the data changes, openssl must reject the signature.
  data[0] = 'X';
  ASSERT_TRUE(WriteFile(Path("data.pdf"), data));
  EXPECT_NE(verify(), 0);
}

// Damaged signature files: the check says why and never crashes or hangs.
TEST_F(Signature, MutatedSignaturesAreHandled) {
  const QByteArray good = ReadFile(SignData());
  ASSERT_FALSE(good.isEmpty());
  // The fixed seed 19 makes the 3000 mutations the same on every run, so a failure can be
  // reproduced.
  std::mt19937 rng(19);
  int intact = 0;
  for (int i = 0; i < 3000; ++i) {
    QByteArray bytes = good;
    // Each mutation applies 1 to 4 edits: rng() % 4 gives 0 to 3, plus 1.
    const int edits = 1 + static_cast<int>(rng() % 4);
    // The loop stops once the bytes are empty, because the next line takes the position modulo the
    // size.
    for (int k = 0; k < edits && !bytes.isEmpty(); ++k) {
      // The position is uniform in [0, size). Case 1 at position 0 empties the whole array.
      const qsizetype at = static_cast<qsizetype>(rng() % static_cast<unsigned>(bytes.size()));
      switch (rng() % 4) {
        case 0: bytes[at] = static_cast<char>(rng()); break;
        case 1: bytes.truncate(at); break;
        case 2: bytes.insert(at, static_cast<char>(rng())); break;
        // Removes 1 to 16 bytes. QByteArray::remove stops at the end of the array when fewer bytes
        // remain.
        default: bytes.remove(at, 1 + static_cast<qsizetype>(rng() % 16)); break;
      }
    }
    // The damaged bytes are checked in memory against the untouched data.pdf, so only the
    // signature is damaged.
    const edoc::SignatureCheck check = edoc::CheckSignature(bytes, Path("data.pdf"), {});
    if (check.ok()) ++intact;
    // Even a failed check must produce a report.
    EXPECT_FALSE(check.Text().isEmpty());
  }
  // Most damage breaks the signature; a change in an unsigned part may not.
  EXPECT_LT(intact, 1500);
}

}  // namespace
