#pragma once
// Owning handles of the OpenSSL objects that signing and its check use, and
// the text of OpenSSL's last error.
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <QByteArray>
#include <QString>
#include <memory>

namespace edoc {

template <auto Free>
struct OsslDeleter {
  template <class T>
  void operator()(T* p) const {
    Free(p);
  }
};

using BioPtr = std::unique_ptr<BIO, OsslDeleter<BIO_free_all>>;
using PkeyPtr = std::unique_ptr<EVP_PKEY, OsslDeleter<EVP_PKEY_free>>;
using X509Ptr = std::unique_ptr<X509, OsslDeleter<X509_free>>;
using CmsPtr = std::unique_ptr<CMS_ContentInfo, OsslDeleter<CMS_ContentInfo_free>>;
using Pkcs12Ptr = std::unique_ptr<PKCS12, OsslDeleter<PKCS12_free>>;
using StorePtr = std::unique_ptr<X509_STORE, OsslDeleter<X509_STORE_free>>;
using StoreCtxPtr = std::unique_ptr<X509_STORE_CTX, OsslDeleter<X509_STORE_CTX_free>>;

// A read-only memory BIO over bytes that outlive it; a temporary would not.
BioPtr MemoryBio(const QByteArray& bytes);
BioPtr MemoryBio(QByteArray&&) = delete;
// OpenSSL's queued error texts, joined, and the queue emptied.
QString TakeOpenSslErrors();
// An ASN.1 time as dd.MM.yyyy hh:mm:ss UTC; "" for none.
QString AsnTimeText(const ASN1_TIME* t);

}  // namespace edoc
