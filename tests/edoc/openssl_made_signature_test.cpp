// Signatures and certificates made by the openssl command line with the GOST
// engine, as other programs make them: the check agrees with
// "openssl cms -verify" whether or not the signature carries the signer's
// certificate, and names the signer as the certificate's attributes say.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "common/scripted_ui.h"
#include "edoc/sign_command.h"
#include "edoc/signature_check.h"
#include "edoc_test_support.h"

namespace {

using namespace edoc_test;

// A Russian qualified certificate's attributes; OpenSSL knows all but the
// organisation's ИНН by name, so the request's configuration names it.
const char kRequestConfig[] = R"(oid_section = oids
[oids]
innLegalEntity = 1.2.643.100.4
[req]
distinguished_name = dn
x509_extensions = ext
[dn]
[ext]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature,nonRepudiation
subjectKeyIdentifier = hash
)";

const char kPersonSubject[] = "/CN=Иванов Иван Иванович/1.2.643.3.131.1.1=771234567890/1.2.643.100.3=12345678901";

class OpensslMade : public ::testing::Test {
 protected:
  void SetUp() override {
    openssl_ = QStandardPaths::findExecutable("openssl");
    if (openssl_.isEmpty()) GTEST_SKIP() << "no openssl command";
    if (Run({"engine", "-t", "gost"}) != 0) GTEST_SKIP() << "no GOST engine for the openssl command";
    ASSERT_TRUE(WriteFile(Path("req.cnf"), kRequestConfig));
  }
  void TearDown() override { QDir(edoc::TrustedCertificatesFolder()).removeRecursively(); }

  QString Path(const QString& name) const { return tmp_.filePath(name); }
  // The exit code of the openssl command; -1 when it did not run to the end.
  int Run(const QStringList& args) {
    QProcess p;
    p.start(openssl_, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return -1;
    if (p.exitCode() != 0) last_ = p.readAllStandardError();
    return p.exitCode();
  }
  // A key of the size and a self-signed certificate of the subject: key.pem, cert.pem.
  void MakeIdentity(int bits, const QString& subject) {
    ASSERT_EQ(Run({"genpkey", "-engine", "gost", "-algorithm", QStringLiteral("gost2012_%1").arg(bits), "-pkeyopt",
                   "paramset:A", "-out", Path("key.pem")}),
              0)
        << last_.toStdString();
    ASSERT_EQ(Run({"req", "-config", Path("req.cnf"), "-engine", "gost", "-new", "-x509", "-utf8", "-key",
                   Path("key.pem"), "-subj", subject, "-days", "30", "-out", Path("cert.pem")}),
              0)
        << last_.toStdString();
  }
  // Signs data.pdf into data.pdf.sig (detached, DER).
  void Sign(bool withCertificate) {
    ASSERT_TRUE(WriteFile(Path("data.pdf"), "%PDF-1.4 отчет об оценке\n\x01\x02"));
    QStringList args{"cms",     "-sign", "-engine", "gost",          "-binary", "-in", Path("data.pdf"), "-signer",
                     Path("cert.pem"), "-inkey", Path("key.pem"), "-outform", "DER", "-out", Path("data.pdf.sig")};
    if (!withCertificate) args << "-nocerts";
    ASSERT_EQ(Run(args), 0) << last_.toStdString();
  }
  // Whether "openssl cms -verify" finds the data intact, given the certificate or not.
  bool OpensslVerifies(bool giveCertificate) {
    QStringList args{"cms",     "-verify", "-engine", "gost", "-binary", "-inform", "DER", "-in", Path("data.pdf.sig"),
                     "-content", Path("data.pdf"), "-noverify", "-out", QProcess::nullDevice()};
    if (giveCertificate) args << "-certfile" << Path("cert.pem");
    return Run(args) == 0;
  }

  QTemporaryDir tmp_;
  QString openssl_;
  QString last_;
};

// Both key sizes; with and without the certificate in the signature; the
// certificate in the folder "Сертификаты" or nowhere; the data as signed or changed.
TEST_F(OpensslMade, SignaturesWithAndWithoutTheCertificateAgreeWithOpenssl) {
  enum class Verdict { Valid, Invalid, NoCertificate };
  struct Case {
    const char* what;
    bool embedded;         // signed without -nocerts
    bool inTrustedFolder;  // cert.pem copied to "Сертификаты"
    bool changed;          // the data changed after signing
    Verdict verdict;
  };
  const Case cases[] = {
      {"certificate in the signature", true, false, false, Verdict::Valid},
      {"certificate in the signature, data changed", true, false, true, Verdict::Invalid},
      {"-nocerts, certificate in the folder", false, true, false, Verdict::Valid},
      {"-nocerts, certificate in the folder, data changed", false, true, true, Verdict::Invalid},
      {"-nocerts, certificate nowhere", false, false, false, Verdict::NoCertificate},
      {"-nocerts, certificate nowhere, data changed", false, false, true, Verdict::NoCertificate},
  };
  for (int bits : {256, 512}) {
    MakeIdentity(bits, kPersonSubject);
    for (const Case& c : cases) {
      const std::string what = std::to_string(bits) + " bits, " + c.what;
      Sign(c.embedded);
      if (c.changed) {
        ASSERT_TRUE(WriteFile(Path("data.pdf"), "%PDF-1.4 другой отчет\n"));
      }
      const QString folder = edoc::TrustedCertificatesFolder();
      QDir(folder).removeRecursively();
      if (c.inTrustedFolder) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(WriteFile(QDir(folder).filePath("подписант.pem"), ReadFile(Path("cert.pem"))));
      }
      const edoc::SignatureCheck check = edoc::CheckSignatureFile(Path("data.pdf.sig"));
      const QString text = check.Text();
      ASSERT_TRUE(check.error.isEmpty()) << what << ": " << check.error.toStdString();
      ASSERT_EQ(check.signers.size(), 1u) << what;
      const edoc::SignerCheck& s = check.signers[0];
      // openssl, given the certificate wherever the check may find it.
      const bool opensslIntact = OpensslVerifies(c.inTrustedFolder);
      switch (c.verdict) {
        case Verdict::Valid:
        case Verdict::Invalid: {
          const bool valid = c.verdict == Verdict::Valid;
          EXPECT_EQ(opensslIntact, valid) << what;
          EXPECT_EQ(check.intact, valid) << what << "\n" << text.toStdString();
          EXPECT_FALSE(check.signerCertificateMissing) << what;
          EXPECT_EQ(text.contains("Подпись верна"), valid) << what;
          EXPECT_EQ(text.contains("ПОДПИСЬ НЕВЕРНА"), !valid) << what;
          EXPECT_TRUE(s.certificateFound) << what;
          EXPECT_EQ(s.certificate.name, "Иванов Иван Иванович") << what;
          EXPECT_FALSE(s.signingTime.isEmpty()) << what;
          // Found in the trusted folder, the self-signed certificate is trusted.
          EXPECT_EQ(s.trusted, c.inTrustedFolder) << what << ": " << s.trustText.toStdString();
          break;
        }
        case Verdict::NoCertificate:
          EXPECT_FALSE(opensslIntact) << what;
          EXPECT_FALSE(check.intact) << what;
          EXPECT_FALSE(check.ok()) << what;
          EXPECT_TRUE(check.signerCertificateMissing) << what;
          EXPECT_FALSE(s.certificateFound) << what;
          // Never a changed file: the data could not be checked at all.
          EXPECT_FALSE(text.contains("ПОДПИСЬ НЕВЕРНА")) << what << "\n" << text.toStdString();
          EXPECT_FALSE(text.contains("изменен")) << what;
          EXPECT_TRUE(text.contains("Подпись не проверена: не найден сертификат подписанта")) << text.toStdString();
          EXPECT_TRUE(text.contains("Подпись называет сертификат: издатель Иванов Иван Иванович, серийный номер "))
              << text.toStdString();
          break;
      }
    }
  }
}

// The command "Проверить ЭЦП..." tells the missing certificate in its message
// and its status text.
TEST_F(OpensslMade, VerifyCommandSaysTheSignersCertificateIsMissing) {
  MakeIdentity(256, kPersonSubject);
  Sign(false);
  testing_ui::ScriptedUi ui;
  platform::FileResult chosen;
  chosen.accepted = true;
  chosen.files = {Path("data.pdf.sig")};
  ui.expectFile(chosen).expectMessage("не найден сертификат подписанта");
  EXPECT_EQ(edoc::SignCommand::Verify(), "Подпись не проверена: не найден сертификат подписанта.");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_FALSE(ui.messages[0].text.contains("ПОДПИСЬ НЕВЕРНА"));
}

// Who signed: the person with the person's ИНН, СНИЛС and ОГРНИП, the
// organisation with its ИНН ЮЛ and ОГРН, each as the certificate has them.
TEST_F(OpensslMade, TheReportNamesThePersonAndTheOrganisationEachWithItsNumbers) {
  struct Owner {
    const char *name, *inn, *snils, *ogrnip, *organization, *innOrganization, *ogrn;
  };
  struct Case {
    const char* what;
    const char* subject;
    Owner expected;
    const char* lines;  // the owner's part of the report
  };
  const Case cases[] = {
      {"organisation with its director",
       "/CN=ООО Ромашка/O=ООО Ромашка/SN=Петров/GN=Петр Петрович/1.2.643.100.4=7701234567/"
       "1.2.643.3.131.1.1=771234567890/1.2.643.100.1=1027700132195/1.2.643.100.3=12345678901",
       {"Петров Петр Петрович", "771234567890", "12345678901", "", "ООО Ромашка", "7701234567", "1027700132195"},
       "Владелец сертификата: Петров Петр Петрович\nИНН: 771234567890\nСНИЛС: 12345678901\n"
       "Организация: ООО Ромашка\nИНН ЮЛ: 7701234567\nОГРН: 1027700132195\nИздатель: ООО Ромашка\n"},
      {"organisation named by CN only, no person",
       "/CN=ГБУ Центр оценки/1.2.643.100.4=7102005678/1.2.643.100.1=1117154000000",
       {"", "", "", "", "ГБУ Центр оценки", "7102005678", "1117154000000"},
       "\nОрганизация: ГБУ Центр оценки\nИНН ЮЛ: 7102005678\nОГРН: 1117154000000\nИздатель: ГБУ Центр оценки\n"},
      {"individual entrepreneur",
       "/CN=Сидоров Сидор Сидорович/SN=Сидоров/GN=Сидор Сидорович/1.2.643.3.131.1.1=710400123456/"
       "1.2.643.100.5=304710412300012/1.2.643.100.3=98765432100",
       {"Сидоров Сидор Сидорович", "710400123456", "98765432100", "304710412300012", "", "", ""},
       "Владелец сертификата: Сидоров Сидор Сидорович\nИНН: 710400123456\nСНИЛС: 98765432100\n"
       "ОГРНИП: 304710412300012\nИздатель: Сидоров Сидор Сидорович\n"},
      {"person", kPersonSubject, {"Иванов Иван Иванович", "771234567890", "12345678901", "", "", "", ""},
       "Владелец сертификата: Иванов Иван Иванович\nИНН: 771234567890\nСНИЛС: 12345678901\n"
       "Издатель: Иванов Иван Иванович\n"},
  };
  for (const Case& c : cases) {
    MakeIdentity(256, QString::fromUtf8(c.subject));
    Sign(true);
    const edoc::SignatureCheck check = edoc::CheckSignatureFile(Path("data.pdf.sig"));
    ASSERT_TRUE(check.ok()) << c.what << "\n" << check.Text().toStdString();
    ASSERT_EQ(check.signers.size(), 1u);
    const edoc::CertificateInfo& got = check.signers[0].certificate;
    const Owner& want = c.expected;
    EXPECT_EQ(got.name, QString::fromUtf8(want.name)) << c.what;
    EXPECT_EQ(got.inn, want.inn) << c.what;
    EXPECT_EQ(got.snils, want.snils) << c.what;
    EXPECT_EQ(got.ogrnip, want.ogrnip) << c.what;
    EXPECT_EQ(got.organization, QString::fromUtf8(want.organization)) << c.what;
    EXPECT_EQ(got.innOrganization, want.innOrganization) << c.what;
    EXPECT_EQ(got.ogrn, want.ogrn) << c.what;
    const QString text = check.Text();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.lines))) << c.what << "\n" << text.toStdString();
  }
}

}  // namespace
