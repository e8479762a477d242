#include "helpers/answer_limit.h"

#include "translations/zavo_package_localizations.h"

#include <QNetworkReply>
#include <QPointer>

namespace zavo {

namespace {

constexpr qint64 kDefaultMaxAnswerMegabytes = 128;
// What the network stack reads ahead of the body taken: it stops reading
// from the socket past this, so that a flood waits in the system's buffers.
constexpr qint64 kReadAhead = 1024 * 1024;

qint64 g_maxAnswerBytes = 0;

qint64 configuredMaxAnswerBytes()
{
    bool ok = false;
    const qint64 megabytes = qEnvironmentVariable("ZAVO_MAX_ANSWER_MB").trimmed().toLongLong(&ok);
    return (ok && megabytes > 0 ? megabytes : kDefaultMaxAnswerMegabytes) * 1024 * 1024;
}

} // namespace

qint64 maxAnswerBytes()
{
    static const qint64 configured = configuredMaxAnswerBytes();
    return g_maxAnswerBytes > 0 ? g_maxAnswerBytes : configured;
}

void setMaxAnswerBytes(qint64 bytes)
{
    g_maxAnswerBytes = bytes > 0 ? bytes : 0;
}

std::shared_ptr<CollectedBody> collectBody(QNetworkReply *reply)
{
    auto body = std::make_shared<CollectedBody>();
    const qint64 limit = maxAnswerBytes();
    reply->setReadBufferSize(kReadAhead);
    QPointer<QNetworkReply> guard(reply);
    auto giveUp = [body, guard] {
        body->tooLarge = true;
        body->bytes = QByteArray();
        if (guard)
            guard->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit, giveUp] {
        const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
        if (declared.isValid() && declared.toLongLong() > limit)
            giveUp();
    });
    QObject::connect(reply, &QIODevice::readyRead, reply, [reply, body, limit, giveUp] {
        if (body->tooLarge)
            return;
        if (body->bytes.size() + reply->bytesAvailable() > limit) {
            giveUp();
            return;
        }
        body->bytes += reply->readAll();
    });
    return body;
}

QByteArray takeBody(CollectedBody &body, QNetworkReply *reply)
{
    if (!body.tooLarge && reply->bytesAvailable() > 0)
        body.bytes += reply->readAll();
    return std::move(body.bytes);
}

QString answerTooLargeMessage()
{
    return ZavoPackageLocalizations::getTranslation(QStringLiteral("error_answer_too_large"));
}

} // namespace zavo
