#pragma once

#include <QFuture>

class QNetworkAccessManager;

namespace zavo {

// Makes the one HTTP client of the process: Qt's network access manager over
// the platform's TLS with standard certificate validation. TLS errors are
// never ignored.
class HttpHelper
{
public:
    HttpHelper() = delete;
    static QFuture<QNetworkAccessManager *> createClient();
};

QFuture<QNetworkAccessManager *> generateClient();

} // namespace zavo
