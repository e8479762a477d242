/*
 * Random bytes become URL-safe text for a sign-in request: the verifier, the state, and a
 * challenge hashed from the verifier's characters, not from the bytes behind them.
 */
#include "pkce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace zavo::authentication {

namespace {
constexpr auto kUrlSafeUnpadded = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
}

QByteArray Pkce::secureRandomBytes(int count)
{
    // The system generator is the operating system's cryptographic source.
    QList<quint32> words((count + 3) / 4);
    // Whole 32-bit words are filled, the count rounded up: 5 bytes take 2 words, of which the
    // first 5 bytes are copied out.
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char *>(words.constData()), count);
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
