/*
 * Reads an X.509 certificate through OpenSSL into a CertificateInfo. Subject entries are looked up
 * by NID or by the Russian OID strings; the issuer becomes its CN or its one-line name, and the
 * validity times pass through AsnTimeText. EntryByNid and EntryByOid both end in EntryText, which
 * takes the first entry of an attribute as trimmed UTF-8; an absent attribute or a failed
 * conversion gives "", so any field may be empty. The file also checks whether a certificate may
 * sign at the present moment and whether a key is GOST 2012. Nothing here keeps state between
 * calls.
 */
#include "edoc/certificate_info.h"

#include <openssl/objects.h>
#include <openssl/x509v3.h>

#include <QStringList>

#include "edoc/openssl_handles.h"

namespace edoc {
namespace {

// The attributes of Russian qualified certificates, by their object identifiers.
const char* const kInnPerson = "1.2.643.3.131.1.1";
const char* const kInnOrganization = "1.2.643.100.4";
const char* const kSnils = "1.2.643.100.3";
const char* const kOgrn = "1.2.643.100.1";
const char* const kOgrnip = "1.2.643.100.5";

QString EntryText(const X509_NAME* name, const ASN1_OBJECT* obj) {
  if (!name || !obj) return QString();
  // The -1 starts the search from the beginning, so only the first entry of a repeated attribute
  // is read.
  const int at = X509_NAME_get_index_by_OBJ(name, obj, -1);
  if (at < 0) return QString();
  const ASN1_STRING* data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, at));
  unsigned char* utf8 = nullptr;
  // ASN1_STRING_to_UTF8 allocates the buffer, which is freed once it has been copied into the
  // QString.
  const int n = ASN1_STRING_to_UTF8(&utf8, data);
  if (n < 0) return QString();
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(utf8), n).trimmed();
  OPENSSL_free(utf8);
  return text;
}

QString EntryByNid(const X509_NAME* name, int nid) { return EntryText(name, OBJ_nid2obj(nid)); }

QString EntryByOid(const X509_NAME* name, const char* oid) {
  // The 1 accepts only the dotted numeric form; if parsing fails, obj is null, EntryText returns
  // "", and ASN1_OBJECT_free of null does nothing.
  ASN1_OBJECT* obj = OBJ_txt2obj(oid, 1);
  const QString text = EntryText(name, obj);
  ASN1_OBJECT_free(obj);
  return text;
}

QString OneLine(const X509_NAME* name) {
  BioPtr out(BIO_new(BIO_s_mem()));
  // Clearing ASN1_STRFLGS_ESC_MSB lets bytes above 0x7F through, so UTF-8 Cyrillic prints as text
  // rather than as escapes.
  if (!out || X509_NAME_print_ex(out.get(), name, 0, XN_FLAG_ONELINE & ~ASN1_STRFLGS_ESC_MSB) < 0) return QString();
  char* data = nullptr;
  // Memory BIO data is not NUL-terminated, so the returned length is used; BioPtr frees the BIO on
  // return.
  const long n = BIO_get_mem_data(out.get(), &data);
  return QString::fromUtf8(data, static_cast<int>(n));
}

}  // namespace

QString NameText(const X509_NAME* name) {
  const QString cn = EntryByNid(name, NID_commonName);
  return cn.isEmpty() ? OneLine(name) : cn;
}

CertificateInfo DescribeCertificate(X509* cert) {
  CertificateInfo info;
  if (!cert) return info;
  const X509_NAME* subject = X509_get_subject_name(cert);
  const QString commonName = EntryByNid(subject, NID_commonName);
  info.inn = EntryByOid(subject, kInnPerson);
  info.snils = EntryByOid(subject, kSnils);
  info.ogrnip = EntryByOid(subject, kOgrnip);
  info.innOrganization = EntryByOid(subject, kInnOrganization);
  info.ogrn = EntryByOid(subject, kOgrn);
  info.organization = EntryByNid(subject, NID_organizationName);
  // An organisation's CN is the organisation's name; the person is in SN and GN.
  if (info.organization.isEmpty() && (!info.innOrganization.isEmpty() || !info.ogrn.isEmpty()))
    info.organization = commonName;
  // Example: SN "Иванов" with GN "Иван Иванович" gives "Иванов Иван Иванович"; with GN alone,
  // trimmed drops the leading blank.
  info.name = QStringList{EntryByNid(subject, NID_surname), EntryByNid(subject, NID_givenName)}.join(u' ').trimmed();
  // CN stands for the person only when it differs from the organisation name that was just set.
  if (info.name.isEmpty() && commonName != info.organization) info.name = commonName;
  info.issuer = NameText(X509_get_issuer_name(cert));
  info.validFrom = AsnTimeText(X509_get0_notBefore(cert));
  info.validTo = AsnTimeText(X509_get0_notAfter(cert));
  return info;
}

QString CertificateUnfitForSigning(X509* cert) {
  if (!cert) return QStringLiteral("Сертификат не найден.");
  // X509_cmp_current_time returns 0 on a malformed time, so such a certificate is refused here
  // too.
  if (X509_cmp_current_time(X509_get0_notBefore(cert)) >= 0)
    return QStringLiteral("Срок действия сертификата еще не начался (действует с %1).")
        .arg(AsnTimeText(X509_get0_notBefore(cert)));
  if (X509_cmp_current_time(X509_get0_notAfter(cert)) <= 0)
    return QStringLiteral("Срок действия сертификата истек (действовал по %1).")
        .arg(AsnTimeText(X509_get0_notAfter(cert)));
  // No key-usage extension: any use is allowed.
  if ((X509_get_extension_flags(cert) & EXFLAG_KUSAGE) &&
      !(X509_get_key_usage(cert) & (KU_DIGITAL_SIGNATURE | KU_NON_REPUDIATION)))
    return QStringLiteral("Назначение ключа сертификата не допускает электронную подпись.");
  return QString();
}

bool IsGost2012Key(EVP_PKEY* key) {
  // A null key gives NID_undef and so false, as does any other key type.
  const int id = key ? EVP_PKEY_get_base_id(key) : NID_undef;
  return id == NID_id_GostR3410_2012_256 || id == NID_id_GostR3410_2012_512;
}

}  // namespace edoc
