/*
 * Verifies detached CMS signatures. CheckSignatureFile takes the data path by dropping ".sig",
 * reads the signature and passes it to CheckSignature, with the program's "Сертификаты" folder as
 * the trust folder. CheckSignature accepts DER or PEM and builds a trust store from the system's
 * default paths plus the given folders. It finds each signer's certificate and checks its chain,
 * then checks the data's digest once, only when every signer's certificate was found. Text turns
 * the result into the report the user sees; revocation is not checked.
 */
#include "edoc/signature_check.h"

#include <openssl/err.h>
#include <openssl/pem.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "edoc/archive_folder.h"
#include "edoc/gost_engine.h"
#include "edoc/openssl_handles.h"
#include "platform/program_folder.h"

namespace edoc {
namespace {

// Signature files are small; anything larger is not one.
constexpr qint64 kMaxSignatureSize = 16 << 20;
// Certificate files above 1 MiB are skipped.
constexpr qint64 kMaxCertificateFileSize = 1 << 20;

// Adds every certificate of a PEM or DER file to the store.
void AddCertificates(X509_STORE* store, const QString& path) {
  QFile f(path);
  // Files that are too large or cannot be opened are skipped silently, so one bad file does not
  // stop the store being built.
  if (f.size() > kMaxCertificateFileSize || !f.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = f.readAll();
  BioPtr pem = MemoryBio(bytes);
  int added = 0;
  // Every PEM certificate in the file is added; X509_STORE_add_cert takes its own reference, so
  // the local one is freed.
  while (X509* cert = PEM_read_bio_X509(pem.get(), nullptr, nullptr, nullptr)) {
    X509_STORE_add_cert(store, cert);
    X509_free(cert);
    ++added;
  }
  // DER is tried only when no PEM certificate was found, and it yields at most one certificate.
  if (added == 0) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    if (X509* cert = d2i_X509(nullptr, &p, static_cast<long>(bytes.size()))) {
      X509_STORE_add_cert(store, cert);
      X509_free(cert);
    }
  }
  TakeOpenSslErrors();
}

StorePtr TrustStore(const QStringList& folders) {
  StorePtr store(X509_STORE_new());
  if (!store) return store;
  // The system's default locations come first, then every readable file of each folder in name
  // order; files that hold no certificate add nothing.
  X509_STORE_set_default_paths(store.get());
  for (const QString& folder : folders)
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::Name))
      AddCertificates(store.get(), file.absoluteFilePath());
  TakeOpenSslErrors();
  return store;
}

QString SigningTime(CMS_SignerInfo* si) {
  // Index -1 starts the search at the first attribute, and a negative result means the signature
  // has no signing time.
  const int at = CMS_signed_get_attr_by_NID(si, NID_pkcs9_signingTime, -1);
  if (at < 0) return QString();
  X509_ATTRIBUTE* attr = CMS_signed_get_attr(si, at);
  ASN1_TYPE* value = attr ? X509_ATTRIBUTE_get0_type(attr, 0) : nullptr;
  // Only UTCTime and GeneralizedTime are accepted; both are read through the union's utctime
  // member, which AsnTimeText converts.
  if (!value || (value->type != V_ASN1_UTCTIME && value->type != V_ASN1_GENERALIZEDTIME)) return QString();
  return AsnTimeText(value->value.utctime);
}

// The common reasons in Russian; others in OpenSSL's words.
QString TrustFailure(int code) {
  switch (code) {
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
      return QStringLiteral("самоподписанный сертификат не входит в число доверенных");
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
      return QStringLiteral("нет сертификата издателя среди доверенных (папка \"Сертификаты\" и сертификаты системы)");
    case X509_V_ERR_CERT_HAS_EXPIRED: return QStringLiteral("срок действия сертификата истек");
    case X509_V_ERR_CERT_NOT_YET_VALID: return QStringLiteral("срок действия сертификата еще не начался");
    case X509_V_ERR_CERT_SIGNATURE_FAILURE: return QStringLiteral("подпись сертификата неверна");
    default: return QString::fromLatin1(X509_verify_cert_error_string(code));
  }
}

void CheckTrust(X509_STORE* store, X509* cert, STACK_OF(X509) * untrusted, SignerCheck& out) {
  StoreCtxPtr ctx(X509_STORE_CTX_new());
  // If the context cannot be set up, only the text is set and trusted is left as it was.
  if (!store || !ctx || X509_STORE_CTX_init(ctx.get(), store, cert, untrusted) != 1) {
    out.trustText = QStringLiteral("Не удалось проверить цепочку сертификатов.");
    TakeOpenSslErrors();
    return;
  }
  // The certificates carried in the signature are passed as untrusted intermediates, so a chain
  // can be built through them up to a trusted root.
  out.trusted = X509_verify_cert(ctx.get()) == 1;
  out.trustText = out.trusted ? QStringLiteral("Сертификат подписанта доверенный.")
                              : QStringLiteral("Сертификат подписанта не доверенный: ") +
                                    TrustFailure(X509_STORE_CTX_get_error(ctx.get())) + QStringLiteral(".");
  TakeOpenSslErrors();
}

QString Line(const QString& caption, const QString& value) {
  // An empty value is shown as "не указано" instead of being left blank.
  return caption + QStringLiteral(": ") + (value.isEmpty() ? QStringLiteral("не указано") : value);
}

// The person with their own numbers, then the organisation with its own;
// a number the certificate lacks is left out.
void AppendOwner(QStringList& lines, const CertificateInfo& c) {
  const auto present = [&](const QString& caption, const QString& value) {
    if (!value.isEmpty()) lines << caption + QStringLiteral(": ") + value;
  };
  // The owner line appears when there is a name, or when neither a name nor an organisation
  // exists, in which case it reads "не указано".
  if (!c.name.isEmpty() || c.organization.isEmpty()) lines << Line(QStringLiteral("Владелец сертификата"), c.name);
  present(QStringLiteral("ИНН"), c.inn);
  present(QStringLiteral("СНИЛС"), c.snils);
  present(QStringLiteral("ОГРНИП"), c.ogrnip);
  present(QStringLiteral("Организация"), c.organization);
  present(QStringLiteral("ИНН ЮЛ"), c.innOrganization);
  present(QStringLiteral("ОГРН"), c.ogrn);
}

QString HexText(const unsigned char* bytes, int size) {
  // For example, bytes 0x0a 0xff become "0AFF".
  return QByteArray(reinterpret_cast<const char*>(bytes), size).toHex().toUpper();
}

// The signer's certificate as the signature names it.
QString SignerIdText(CMS_SignerInfo* si) {
  ASN1_OCTET_STRING* keyId = nullptr;
  X509_NAME* issuer = nullptr;
  ASN1_INTEGER* serial = nullptr;
  if (CMS_SignerInfo_get0_signer_id(si, &keyId, &issuer, &serial) != 1) return QString();
  // Issuer and serial number are preferred; the key identifier is used when the signature names
  // the certificate only that way.
  if (issuer && serial)
    return QStringLiteral("издатель %1, серийный номер %2")
        .arg(NameText(issuer), HexText(ASN1_STRING_get0_data(serial), ASN1_STRING_length(serial)));
  if (keyId) return QStringLiteral("идентификатор ключа ") + HexText(ASN1_STRING_get0_data(keyId), ASN1_STRING_length(keyId));
  return QString();
}

}  // namespace

QString TrustedCertificatesFolder() {
  const QString home = platform::programFolder();
  const QString found = platform::findCaseInsensitive(home, QStringLiteral("Сертификаты"));
  // The folder is found regardless of letter case; if it is absent, the default path is returned
  // anyway and simply yields no certificates.
  return found.isEmpty() ? platform::joinPath(home, QStringLiteral("Сертификаты")) : found;
}

SignatureCheck CheckSignatureFile(const QString& sigPath) {
  SignatureCheck check;
  check.sigPath = sigPath;
  // Only the ".sig" ending is accepted, and chopped(4) turns "a.xml.sig" into "a.xml".
  if (!sigPath.endsWith(QStringLiteral(".sig"), Qt::CaseInsensitive)) {
    check.error = QStringLiteral("Файл ") + ShownName(sigPath) + QStringLiteral(" не является файлом подписи (.sig).");
    return check;
  }
  check.dataPath = sigPath.chopped(4);
  QFile f(sigPath);
  if (!f.open(QIODevice::ReadOnly)) {
    check.error = QStringLiteral("Не удалось открыть файл подписи ") + ShownName(sigPath) + QStringLiteral(".");
    return check;
  }
  if (f.size() > kMaxSignatureSize) {
    check.error = QStringLiteral("Файл ") + ShownName(sigPath) + QStringLiteral(" не является файлом подписи.");
    return check;
  }
  const QByteArray bytes = f.readAll();
  // The result replaces check, so sigPath is set again because CheckSignature does not fill it.
  SignatureCheck result = CheckSignature(bytes, check.dataPath, {TrustedCertificatesFolder()});
  result.sigPath = sigPath;
  return result;
}

SignatureCheck CheckSignature(const QByteArray& signature, const QString& dataPath, const QStringList& trustFolders) {
  SignatureCheck check;
  check.dataPath = dataPath;
  // The GOST engine must be loaded before GOST signatures and certificates can be read.
  if (!EnsureGostEngine(check.error)) return check;
  if (!QFileInfo(dataPath).isFile()) {
    check.error = QStringLiteral("Не найден подписанный файл ") + ShownName(dataPath) + QStringLiteral(".");
    return check;
  }
  BioPtr in = MemoryBio(signature);
  // A signature may come as DER or, from other programs, as PEM.
  CmsPtr cms(in ? d2i_CMS_bio(in.get(), nullptr) : nullptr);
  if (!cms) {
    BioPtr pem = MemoryBio(signature);
    // A fresh BIO is needed because the DER attempt has already consumed the first one.
    cms.reset(pem ? PEM_read_bio_CMS(pem.get(), nullptr, nullptr, nullptr) : nullptr);
  }
  TakeOpenSslErrors();
  // Only the signed-data type is accepted; other CMS types count as no signature.
  if (!cms || OBJ_obj2nid(CMS_get0_type(cms.get())) != NID_pkcs7_signed) {
    check.error = QStringLiteral("Файл не содержит электронной подписи или поврежден.");
    return check;
  }
  STACK_OF(CMS_SignerInfo)* infos = CMS_get0_SignerInfos(cms.get());
  if (!infos || sk_CMS_SignerInfo_num(infos) == 0) {
    check.error = QStringLiteral("Файл подписи не содержит ни одной подписи.");
    return check;
  }
  // The get1 call returns a stack the caller owns; it is freed after the signer loop.
  STACK_OF(X509)* certs = CMS_get1_certs(cms.get());
  StorePtr store = TrustStore(trustFolders);
  // The signer's certificate: the one the signature carries, else one of the
  // trusted folders or of the system's, as "openssl cms -verify -certfile" does.
  STACK_OF(X509)* known = store ? X509_STORE_get1_all_certs(store.get()) : nullptr;
  // The first call matches signers against the certificates inside the signature; the second fills
  // in signers still without a certificate from the store's certificates only.
  CMS_set1_signers_certs(cms.get(), nullptr, 0);
  if (known) CMS_set1_signers_certs(cms.get(), known, CMS_NOINTERN);
  TakeOpenSslErrors();
  for (int i = 0; i < sk_CMS_SignerInfo_num(infos); ++i) {
    CMS_SignerInfo* si = sk_CMS_SignerInfo_value(infos, i);
    SignerCheck s;
    X509* cert = nullptr;
    // The certificate is borrowed from the signer info and is not freed here.
    CMS_SignerInfo_get0_algs(si, nullptr, &cert, nullptr, nullptr);
    s.certificateFound = cert != nullptr;
    s.signingTime = SigningTime(si);
    s.signerId = SignerIdText(si);
    if (cert) {
      s.certificate = DescribeCertificate(cert);
      CheckTrust(store.get(), cert, certs, s);
    } else {
      // One missing certificate marks the whole check, which then skips the content check for
      // every signer.
      check.signerCertificateMissing = true;
      s.trustText = QStringLiteral("Сертификат подписанта не найден: его нет ни в файле подписи, ни в папке "
                                   "\"Сертификаты\", ни среди сертификатов системы.");
    }
    check.signers.push_back(s);
  }
  if (certs) sk_X509_pop_free(certs, X509_free);
  if (!check.signerCertificateMissing) {
    BioPtr data(BIO_new_file(QFile::encodeName(dataPath).constData(), "rb"));
    // CMS_NO_SIGNER_CERT_VERIFY leaves chains to CheckTrust, so this call checks only the
    // signatures over the data file; a file that cannot be opened counts as not intact.
    check.intact = data && CMS_verify(cms.get(), nullptr, nullptr, data.get(), nullptr,
                                      CMS_BINARY | CMS_NO_SIGNER_CERT_VERIFY) == 1;
  }
  // known is freed only after CMS_verify, since the signer infos were given these certificates.
  if (known) sk_X509_pop_free(known, X509_free);
  TakeOpenSslErrors();
  return check;
}

QString SignatureCheck::Text() const {
  QStringList lines;
  lines << QStringLiteral("Файл подписи: ") + sigPath;
  if (!dataPath.isEmpty()) lines << QStringLiteral("Подписанный файл: ") + dataPath;
  if (!error.isEmpty()) {
    // When there is an error, the report gives only the paths and the reason.
    lines << QString() << QStringLiteral("Подпись не проверена. ") + error;
    return lines.join(u'\n');
  }
  lines << QString()
        << (signerCertificateMissing
                ? QStringLiteral("Подпись не проверена: не найден сертификат подписанта, без него подпись проверить "
                                 "нельзя. Положите сертификат подписанта в папку \"Сертификаты\" и проверьте подпись снова.")
            : intact ? QStringLiteral("Подпись верна: файл не изменялся после подписания.")
                     : QStringLiteral("ПОДПИСЬ НЕВЕРНА: файл изменен после подписания, или подпись повреждена, или "
                                      "сделана другим ключом."));
  // Each signer gets a block of its own after a blank line; without a certificate, the block shows
  // only the trust text and how the signature names the certificate.
  for (const SignerCheck& s : signers) {
    lines << QString();
    if (!s.certificateFound) {
      lines << s.trustText;
      if (!s.signerId.isEmpty()) lines << QStringLiteral("Подпись называет сертификат: ") + s.signerId + u'.';
      continue;
    }
    AppendOwner(lines, s.certificate);
    lines << Line(QStringLiteral("Издатель"), s.certificate.issuer)
          << QStringLiteral("Срок действия: с %1 по %2").arg(s.certificate.validFrom, s.certificate.validTo)
          << Line(QStringLiteral("Время подписания"), s.signingTime) << s.trustText;
  }
  // This line is always added, because revocation lists and OCSP are never consulted.
  lines << QString() << QStringLiteral("Отзыв сертификата (списки отзыва, OCSP) не проверялся.");
  return lines.join(u'\n');
}

}  // namespace edoc
