// Sending one request: headers, body, total time-out, failure answers.
#include "core/http_helper.h"
#include "helpers/answer_limit.h"
#include "helpers/api_helpers.h"
#include "helpers/connection_pools.h"
#include "helpers/request_access_key.h"
#include "helpers/request_limit.h"

#include <QDeadlineTimer>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace zavo {

namespace {

QPointer<QNetworkAccessManager> g_client;
bool g_makeClientOnFirstUse = false;
double g_timeoutScale = 1.0;
ApiHelpers::RequestListener g_requestListener;

// Qt drops a header whose value is a null byte array; an empty token must
// still go out as a present, empty header.
QByteArray headerValue(const QByteArray &value)
{
    return value.isNull() ? QByteArray("") : value;
}

bool isTransportFailure(QNetworkReply::NetworkError error, bool answered)
{
    // Qt's codes 1-199 are connection, TLS and proxy failures. Its 301-399
    // protocol codes also stand for answers the server did send (a 400 comes
    // as ProtocolInvalidOperationError), so with a status they are answers.
    const int code = int(error);
    return (code >= 1 && code <= 199) || (!answered && code >= 301 && code <= 399);
}

TransportError transportError(QNetworkReply *reply)
{
    const bool tls = reply->error() == QNetworkReply::SslHandshakeFailedError;
    const QString prefix = tls ? QStringLiteral("HandshakeException: ")
                               : QStringLiteral("SocketException: ");
    return TransportError((prefix + reply->errorString()).toStdString());
}

// A write's body, read out once. The network stack sends a request once
// more, on a new connection, when its connection closed before the answer:
// right for a read, but a write may already have been applied. To send it
// again the stack rewinds the body first; this one refuses, and the write
// fails instead of reaching the server twice.
class OneShotBody final : public QIODevice
{
public:
    OneShotBody(const QByteArray &bytes, QObject *parent)
        : QIODevice(parent)
        , m_bytes(bytes)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    // A look ahead (peek) still moves back within the body; only a rewind
    // to send it again is refused.
    bool reset() override { return false; }
    qint64 size() const override { return m_bytes.size(); }

protected:
    qint64 readData(char *into, qint64 most) override
    {
        const qint64 count = std::clamp<qint64>(m_bytes.size() - pos(), 0, most);
        std::memcpy(into, m_bytes.constData() + pos(), size_t(count));
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray m_bytes;
};

struct PendingRequest
{
    QPromise<HttpAnswer> promise;
    bool settled = false;

    void settle(const HttpAnswer &answer)
    {
        if (settled)
            return;
        settled = true;
        promise.addResult(answer);
        promise.finish();
    }
};

} // namespace

std::optional<QByteArray> HttpAnswer::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

QNetworkAccessManager *ApiHelpers::client()
{
    if (!g_client && g_makeClientOnFirstUse)
        g_client = HttpHelper::createClient().result();
    return g_client;
}

ApiHelpers::RequestListener ApiHelpers::setRequestListener(RequestListener listener)
{
    return std::exchange(g_requestListener, std::move(listener));
}

void ApiHelpers::setTimeoutScale(double scale)
{
    g_timeoutScale = scale > 0 ? scale : 1.0;
}

void ApiHelpers::setClient(QNetworkAccessManager *client, bool makeOnFirstUse)
{
    g_client = client;
    g_makeClientOnFirstUse = makeOnFirstUse;
}

HttpHeaderList ApiHelpers::zavoHeaders(std::chrono::system_clock::time_point instant)
{
    const ZavoConfig &config = ZavoConfig::instance();
    const std::uint64_t ticks = requestTicks(instant);
    return {
        {"ZAVO-Application-Code", config.applicationCode.toUtf8()},
        {"ZAVO-Application-Version", config.zavoApplicationVersion.toUtf8()},
        // Folder identifiers are held one character per UTF-8 byte.
        {"ZAVO-Customer-Access-Id", config.zavoId.toLatin1()},
        {"ZAVO-Zavo-Access-Key",
         requestAccessKey(config.applicationCode, config.zavoId, ticks).toLatin1()},
        {"ZAVO-Device-Identifier", config.deviceIdentifier.toUtf8()},
        {"ZAVO-Request-Time-Ticks", QByteArray::number(qulonglong(ticks))},
        {"Accept-Language", ZavoConfig::getCultureName().toLatin1()},
    };
}

QFuture<HttpHeaderList> ApiHelpers::getZavoHeaders()
{
    return QtFuture::makeReadyFuture(zavoHeaders(std::chrono::system_clock::now()));
}

QFuture<HttpAnswer> ApiHelpers::get(const QUrl &uri, int timeout, bool withToken)
{
    return send("GET", uri, std::nullopt, timeout, withToken, Effect::Reads);
}

QFuture<HttpAnswer> ApiHelpers::post(const QUrl &uri,
                                     const JsonBody &body,
                                     int timeout,
                                     bool withToken,
                                     Effect effect)
{
    return send("POST", uri, body, timeout, withToken, effect);
}

QFuture<HttpAnswer> ApiHelpers::put(const QUrl &uri, const JsonBody &body, int timeout)
{
    return send("PUT", uri, body, timeout, true, Effect::Changes);
}

QFuture<HttpAnswer> ApiHelpers::del(const QUrl &uri, const JsonBody &body, bool withToken)
{
    return send("DELETE", uri, body, kDefaultTimeoutSeconds, withToken, Effect::Changes);
}

QFuture<HttpAnswer> ApiHelpers::send(const QByteArray &verb,
                                     const QUrl &uri,
                                     const JsonBody &body,
                                     int timeoutSeconds,
                                     bool withToken,
                                     Effect effect)
{
    auto pending = std::make_shared<PendingRequest>();
    pending->promise.start();
    QFuture<HttpAnswer> future = pending->promise.future();

    QNetworkAccessManager *installed = ApiHelpers::client();
    if (!installed) {
        // A programming error, not a transport failure: the service pattern reports it.
        pending->settled = true;
        pending->promise.setException(std::make_exception_ptr(
            std::logic_error("Null check operator used on a null value: the HTTP client "
                             "is not created (ApiHelpers::init was not called)")));
        pending->promise.finish();
        return future;
    }

    QNetworkRequest request(uri);
    request.setRawHeader("Content-Type", "application/json; charset=UTF-8");
    if (withToken)
        request.setRawHeader("ZAVO-Token-Value",
                             headerValue(ZavoConfig::instance().zavoTokenValue.toUtf8()));
    for (const auto &[name, value] : zavoHeaders(std::chrono::system_clock::now()))
        request.setRawHeader(name, headerValue(value));
    // The stack fixes a connection's idle time when it opens it, before its
    // server told any: the pools let it go at the time the server told.
    request.setAttribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute,
                         connection_pools::kLongestKeepSeconds);
    // Only a GET may be sent on to another address, and only on the same
    // server (scheme, host and port): it carries the session's token and the
    // access key, which no other host is handed. Any other verb shows the
    // redirect status to the caller instead.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         verb == "GET" ? QNetworkRequest::SameOriginRedirectPolicy
                                       : QNetworkRequest::ManualRedirectPolicy);

    const bool changesData = effect == Effect::Changes;
    QNetworkAccessManager *client = changesData ? connection_pools::forWrite(*installed, uri)
                                                : connection_pools::forRead(*installed, uri);
    QNetworkReply *reply = nullptr;
    if (changesData) {
        auto *once = new OneShotBody(body.value_or(QByteArray()), nullptr);
        reply = client->sendCustomRequest(request, verb, once);
        once->setParent(reply);
    } else {
        reply = body ? client->sendCustomRequest(request, verb, *body)
                     : client->sendCustomRequest(request, verb);
    }
    connection_pools::requestSent(*client, *reply);

    const std::chrono::milliseconds limit(qint64(timeoutSeconds * 1000.0 * g_timeoutScale));
    if (g_requestListener)
        g_requestListener(verb, uri, body.value_or(QByteArray()), timeoutSeconds);
    // A coarse timer may fire up to 5 % early, which would drop an answer
    // arriving just in time: the time-out is precise, and a wake-up before
    // the deadline waits for the rest.
    const QDeadlineTimer deadline(limit, Qt::PreciseTimer);
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, reply, [pending, timer, deadline, reply] {
        if (!deadline.hasExpired()) {
            timer->start(std::max<qint64>(1, deadline.remainingTime()));
            return;
        }
        pending->settle(getTimeoutErrorReturn());
        // The request the caller was told had failed is given up and its
        // connection closed: what the server goes on sending is neither read
        // nor kept, and a write left running would be sent again by the
        // network stack should the server drop the connection, where a stale
        // save could overwrite a newer one.
        reply->abort();
    });
    timer->start(limit);

    const auto collected = collectBody(reply);
    QObject::connect(reply, &QNetworkReply::finished, reply, [pending, reply, timer, collected] {
        timer->stop();
        reply->deleteLater();
        if (QNetworkAccessManager *used = reply->manager())
            connection_pools::answerEnded(*used, *reply);
        if (pending->settled)
            return;
        if (collected->tooLarge) {
            pending->settle(getTooLargeErrorReturn());
            return;
        }
        if (reply->error() == QNetworkReply::TooManyRedirectsError
            || reply->error() == QNetworkReply::InsecureRedirectError) {
            pending->settle(getRedirectErrorReturn(reply->error()
                                                   == QNetworkReply::TooManyRedirectsError));
            return;
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid() || isTransportFailure(reply->error(), status.isValid())) {
            pending->settle(getError(transportError(reply)));
            return;
        }
        HttpAnswer answer;
        answer.statusCode = status.toInt();
        answer.headers = reply->rawHeaderPairs();
        noteRequestLimit(reply->url(), answer.headers);
        answer.body = takeBody(*collected, reply);
        pending->settle(answer);
    });
    return future;
}

} // namespace zavo
