#pragma once

// The only road to the ERP server: every JSON request with its headers,
// time-out and synthetic failure answers, the status screen, and the
// dispatcher of the envelopes that pages receive.
#include "core/zavo_config.h"
#include "helpers/http_answer.h"

#include <QFuture>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QWidget;

namespace zavo {

class ApiHelpers
{
public:
    ApiHelpers() = delete;

    static constexpr int kDefaultTimeoutSeconds = 15;

    static QFuture<HttpAnswer> get(const QUrl &uri, int timeout = kDefaultTimeoutSeconds,
                                   bool withToken = true);
    static QFuture<HttpAnswer> post(const QUrl &uri, const JsonBody &body,
                                    int timeout = kDefaultTimeoutSeconds, bool withToken = true);
    // PUT always carries the session token.
    static QFuture<HttpAnswer> put(const QUrl &uri, const JsonBody &body,
                                   int timeout = kDefaultTimeoutSeconds);
    // DELETE may carry a body; its time-out is always the default.
    static QFuture<HttpAnswer> del(const QUrl &uri, const JsonBody &body, bool withToken = true);

    // The application headers, in their fixed order, read from the current
    // configuration and one clock reading.
    static QFuture<HttpHeaderList> getZavoHeaders();
    static HttpHeaderList zavoHeaders(std::chrono::system_clock::time_point instant);

    // Synthetic status-500 answers for a transport failure and a time-out.
    static HttpAnswer getError(const std::exception &exception);
    static HttpAnswer getTimeoutErrorReturn();

    // The process's HTTP client (null before init).
    static QNetworkAccessManager *client();

    // Tests shorten every time-out by this factor (1 in the program).
    static void setTimeoutScale(double scale);
    // Installs the HTTP client (init does it; tests may call it directly).
    static void setClient(QNetworkAccessManager *client);

private:
    static QFuture<HttpAnswer> send(const QByteArray &verb, const QUrl &uri, const JsonBody &body,
                                    int timeoutSeconds, bool withToken);
};

} // namespace zavo
