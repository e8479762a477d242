#include "services/geo/geo_request.h"

#include "helpers/answer_limit.h"
#include "services/geo/geo_settings.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QTimer>

#include <memory>

namespace zavo {

namespace geo_request_detail {

// Kept apart from the ERP client so nothing of the ERP session can leak here.
QNetworkAccessManager *network()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

} // namespace geo_request_detail

QFuture<GeoReply> GeoRequest::get(const QUrl &url,
                                  const GeoSettings &settings,
                                  const QList<std::pair<QByteArray, QByteArray>> &headers)
{
    auto promise = std::make_shared<QPromise<GeoReply>>();
    promise->start();
    QFuture<GeoReply> future = promise->future();

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, settings.userAgent);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    // The credentials are the service's own: a request carrying them follows
    // a redirect only on its server, one without them any that stays secure.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         headers.isEmpty() ? QNetworkRequest::NoLessSafeRedirectPolicy
                                           : QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply *reply = geo_request_detail::network()->get(request);
    // An outside service's answer is held to the answer limit, as the ERP
    // server's is: a tile or a search that never ends is given up as it comes.
    const auto collected = collectBody(reply, ReadAhead::limitedFromTheStart);

    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply] { reply->abort(); });
    timer->start(settings.timeoutMs);

    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, promise, collected] {
        GeoReply answer;
        if (!collected->tooLarge
            && (reply->error() == QNetworkReply::NoError
                || reply->error() >= QNetworkReply::ContentAccessDenied)) {
            answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            answer.body = takeBody(*collected, reply);
        }
        reply->deleteLater();
        promise->addResult(answer);
        promise->finish();
    });
    return future;
}

} // namespace zavo
