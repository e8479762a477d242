/*
 * Classifies a picture path and loads what it names. The network flag set by getImageType decides
 * how loadImage works: a local path is read during the call and returned as a finished future,
 * while an address starts a request whose reply, timer and progress handlers share one promise.
 * The first of them to report settles it.
 */
#include "components/small/image_type.h"

#include "components/files/file_thumbnail.h"
#include "helpers/outside_picture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPromise>
#include <QRegularExpression>
#include <QTimer>

#include <memory>

namespace zavo {

std::optional<ImageSource> getImageType(const std::optional<QString> &path)
{
    if (!path || path->isEmpty())
        return std::nullopt;
    const qsizetype dot = path->lastIndexOf(QLatin1Char('.'));
    // A path without a dot counts as its own extension. Whatever is not exactly "svg", such as
    // "png?x=1", is treated as raster.
    const QString extension = (dot < 0 ? *path : path->mid(dot + 1)).toLower();
    static const QRegularExpression scheme(QStringLiteral("^https?://"));
    ImageSource source;
    source.kind = extension == QLatin1String("svg") ? ImageSource::Kind::vector
                                                    : ImageSource::Kind::raster;
    source.network = scheme.match(*path).hasMatch();
    source.path = *path;
    return source;
}

namespace {

QFuture<std::optional<QImage>> readyImage(std::optional<QImage> image)
{
    return QtFuture::makeReadyFuture(std::move(image));
}

} // namespace

QFuture<std::optional<QImage>> loadImage(const ImageSource &source,
                                         QObject *context,
                                         ImageFetchLimits limits)
{
    if (!source.network) {
        QImage image(source.path);
        return readyImage(image.isNull() ? std::nullopt : std::optional(image));
    }
    const QUrl url(source.path);
    if (!url.isValid())
        return readyImage(std::nullopt);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(int(limits.timeout.count()));
    QNetworkReply *reply = FileThumbnail::pictureClient()->get(request);
    // QPromise cannot be copied, but `finish` is copied into several handlers, so they share it
    // through a pointer.
    auto promise = std::make_shared<QPromise<std::optional<QImage>>>();
    QFuture<std::optional<QImage>> future = promise->future();
    promise->start();
    auto finish = [promise](std::optional<QImage> image) {
        // A second result is ignored, so handlers may call this without knowing whether another
        // came first.
        if (promise->future().isFinished())
            return;
        promise->addResult(std::move(image));
        promise->finish();
    };
    QPointer<QNetworkReply> guard(reply);
    // The transfer time-out only counts silence: a server that drips its
    // bytes is given up once the whole time has passed.
    QTimer::singleShot(limits.timeout, reply, [guard, finish] {
        // Settled before abort(), which makes the reply emit finished and so run the handler
        // below. The timer is tied to the reply and does not fire once that is deleted.
        finish(std::nullopt);
        if (guard)
            guard->abort();
    });
    // Too big, announced or as it comes: given up before it is all in memory.
    QObject::connect(reply,
                     &QNetworkReply::downloadProgress,
                     context,
                     [guard, limits, finish](qint64 received, qint64 total) {
                         // `total` is -1 while the size is unknown, and then the received count
                         // alone decides.
                         if ((received > limits.maxBytes || total > limits.maxBytes) && guard) {
                             finish(std::nullopt);
                             guard->abort();
                         }
                     });
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, finish] {
        const bool ok = reply->error() == QNetworkReply::NoError;
        finish(ok ? decodedOutsidePicture(reply->readAll()) : std::nullopt);
        // Deleted later, not at once, because this runs inside the reply's own signal.
        reply->deleteLater();
    });
    // A context that goes first takes the reply with it.
    QObject::connect(context, &QObject::destroyed, reply, [guard] {
        if (guard) {
            guard->abort();
            guard->deleteLater();
        }
    });
    return future;
}

} // namespace zavo
