#pragma once

#include <QSslCertificate>
#include <QSslKey>

namespace zavo::test {

// A throwaway RSA key and self-signed certificate for 127.0.0.1, made once per
// test process with libcrypto. No trusted root signs it, so a client with
// standard validation must refuse it.
struct SelfSignedCertificate
{
    QSslCertificate certificate;
    QSslKey key;

    static const SelfSignedCertificate &shared();
};

} // namespace zavo::test
