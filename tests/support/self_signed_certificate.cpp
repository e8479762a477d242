/*
 * Builds an RSA key and a certificate signed with it through libcrypto, then carries both into
 * Qt's types as PEM text; the first call of shared() does the work and later calls return the same
 * pair.
 */
#include "self_signed_certificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <stdexcept>

namespace zavo::test {

namespace {

QByteArray bioText(BIO *bio)
{
    char *data = nullptr;
    // The BIO still owns this memory, which has no ending null, so it is copied by size before the
    // BIO is freed.
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, size);
}

SelfSignedCertificate make()
{
    EVP_PKEY *key = EVP_RSA_gen(2048);
    X509 *x509 = X509_new();
    if (!key || !x509)
        throw std::runtime_error("cannot make a test key");
    // Versions count from zero: 2 means X.509 v3.
    X509_set_version(x509, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    // Starting an hour back allows for small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(x509), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x509), 24 * 3600);
    X509_set_pubkey(x509, key);
    X509_NAME *name = X509_get_subject_name(x509);
    X509_NAME_add_entry_by_txt(name,
                               "CN",
                               MBSTRING_ASC,
                               reinterpret_cast<const unsigned char *>("127.0.0.1"),
                               -1,
                               -1,
                               0);
    // Issuer equals subject, and signing comes last because the signature covers every field set
    // above.
    X509_set_issuer_name(x509, name);
    X509_sign(x509, key, EVP_sha256());

    BIO *certificateBio = BIO_new(BIO_s_mem());
    BIO *keyBio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(certificateBio, x509);
    // No cipher is given, so the key is written unencrypted and needs no passphrase.
    PEM_write_bio_PrivateKey(keyBio, key, nullptr, nullptr, 0, nullptr, nullptr);
    SelfSignedCertificate result{QSslCertificate(bioText(certificateBio), QSsl::Pem),
                                 QSslKey(bioText(keyBio), QSsl::Rsa, QSsl::Pem)};
    BIO_free(certificateBio);
    BIO_free(keyBio);
    X509_free(x509);
    EVP_PKEY_free(key);
    return result;
}

} // namespace

const SelfSignedCertificate &SelfSignedCertificate::shared()
{
    static const SelfSignedCertificate certificate = make();
    return certificate;
}

} // namespace zavo::test
