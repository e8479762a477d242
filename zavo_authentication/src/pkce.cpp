#include "pkce.h"

#include <QCryptographicHash>

#include <openssl/rand.h>

#include <stdexcept>

namespace zavo::authentication {

namespace {
constexpr auto kUrlSafeUnpadded = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
}

QByteArray Pkce::secureRandomBytes(int count)
{
    QByteArray bytes(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), count) != 1)
        throw std::runtime_error("The secure random source failed.");
    return bytes;
}

QString Pkce::generateCodeVerifier()
{
    return QString::fromLatin1(secureRandomBytes(64).toBase64(kUrlSafeUnpadded).left(64));
}

QString Pkce::codeChallenge(const QString &verifier)
{
    const QByteArray digest = QCryptographicHash::hash(verifier.toLatin1(),
                                                       QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toBase64(kUrlSafeUnpadded));
}

QString Pkce::generateState()
{
    return QString::fromLatin1(secureRandomBytes(32).toBase64(kUrlSafeUnpadded));
}

} // namespace zavo::authentication
