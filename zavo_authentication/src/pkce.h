#pragma once

#include <QByteArray>
#include <QString>

namespace zavo::authentication {

// Proof Key for Code Exchange (RFC 7636, method S256) and the request's
// `state`, all drawn from the operating system's secure random source.
class Pkce
{
public:
    Pkce() = delete;

    // 64 bytes of secure randomness, URL-safe Base64 without "=", first 64
    // characters.
    static QString generateCodeVerifier();
    // URL-safe Base64 of the SHA-256 digest of the verifier, without "=" (43 characters).
    static QString codeChallenge(const QString &verifier);
    // 32 bytes of secure randomness, URL-safe Base64 without "=".
    static QString generateState();
    // `count` bytes from the operating system's secure random source.
    static QByteArray secureRandomBytes(int count);
};

} // namespace zavo::authentication
