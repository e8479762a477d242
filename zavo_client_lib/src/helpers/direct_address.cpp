/*
 * Downloads one file from an address given as text, after checking that the address may be fetched
 * at all. The checks build on each other: the loopback test serves the transport test, which
 * serves the fetch test. A refused address yields an already finished future and no request;
 * otherwise a client made for this one request lives until its reply finishes, and that handler
 * fills the promise.
 */
#include "helpers/direct_address.h"

#include "helpers/answer_limit.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>

#include <memory>

namespace zavo {

namespace {

constexpr int kDirectTransferTimeoutMs = 120 * 1000;

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

bool isPrivateTransport(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && isLoopbackHost(url.host());
}

bool isFetchableDirectAddress(const QUrl &url)
{
    return url.userInfo().isEmpty() && isPrivateTransport(url);
}

QFuture<DirectDownload> fetchDirectAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!isFetchableDirectAddress(url)) {
        DirectDownload refused;
        // The query is left out of the message because it can hold the very right to read the
        // file.
        refused.error = QStringLiteral("The server gave an address that is not fetched: ")
                        + url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
        return QtFuture::makeReadyFuture(refused);
    }
    auto promise = std::make_shared<QPromise<DirectDownload>>();
    promise->start();
    QFuture<DirectDownload> future = promise->future();
    // A client of its own: the application's one carries no state this needs.
    auto *client = new QNetworkAccessManager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(kDirectTransferTimeoutMs);
    QNetworkReply *reply = client->get(request);
    const auto body = collectBody(reply, ReadAhead::limitedFromTheStart);
    QObject::connect(reply, &QNetworkReply::finished, client, [promise, reply, client, body] {
        DirectDownload download;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Tested before the status, since an oversized answer can have a valid status too. A 404
        // or an unfollowed 302 counts as answered: status set, no error.
        if (body->tooLarge) {
            download.error = answerTooLargeMessage();
        } else if (status.isValid()) {
            download.status = status.toInt();
            download.body = takeBody(*body, reply);
        } else {
            download.error = reply->errorString();
        }
        promise->addResult(download);
        promise->finish();
        // Deferred, as this runs inside a signal of the reply, which the client owns.
        client->deleteLater();
    });
    return future;
}

} // namespace zavo
