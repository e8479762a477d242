#include "helpers/answer_limit.h"

#include "translations/zavo_package_localizations.h"

#include <QNetworkReply>
#include <QPointer>

#include <algorithm>
#include <atomic>

namespace zavo {

namespace {

constexpr qint64 kDefaultMaxAnswerMegabytes = 128;
// A terabyte: past it the setting means nothing a client could hold.
constexpr qint64 kLargestMaxAnswerMegabytes = 1024 * 1024;
// What the network stack reads ahead of the body taken: it stops reading
// from the socket past this, so that a flood waits in the system's buffers.
constexpr qint64 kReadAhead = 1024 * 1024;

qint64 g_maxAnswerBytes = 0;
std::atomic<qint64> g_largestAnswerRoom{0};

} // namespace

qint64 answerLimitFromSetting(const QString &megabytes)
{
    bool ok = false;
    const qint64 given = megabytes.trimmed().toLongLong(&ok);
    const bool usable = ok && given > 0 && given <= kLargestMaxAnswerMegabytes;
    return (usable ? given : kDefaultMaxAnswerMegabytes) * 1024 * 1024;
}

qint64 maxAnswerBytes()
{
    static const qint64 configured = answerLimitFromSetting(
        qEnvironmentVariable("ZAVO_MAX_ANSWER_MB"));
    return g_maxAnswerBytes > 0 ? g_maxAnswerBytes : configured;
}

void setMaxAnswerBytes(qint64 bytes)
{
    g_maxAnswerBytes = bytes > 0 ? bytes : 0;
}

qint64 largestAnswerRoom()
{
    return g_largestAnswerRoom.load();
}

void resetLargestAnswerRoom()
{
    g_largestAnswerRoom.store(0);
}

namespace {

// The network stack reads from the socket only as far ahead as the read
// buffer allows, once its reading thread has been told so. A limited answer,
// though, keeps its connection taken until its body was read out of that
// buffer, which the stack learns late: the requests that come meanwhile open
// connections of their own. So an answer is limited once its head is in,
// unless it declares a length within the read-ahead: a flood (an endless
// body, a length past the limit) is held to what the system's buffers take.
void limitReadAhead(QNetworkReply *reply)
{
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!declared.isValid() || declared.toLongLong() > kReadAhead)
            reply->setReadBufferSize(kReadAhead);
    });
}

// Until the main thread takes the answer's head, the reading thread reads on
// as far as it was told, which a main thread busy with a page makes the whole
// of a flood. So it is told at once to read no further ahead than the limit
// (an answer under it never waits for the main thread, and frees its
// connection as soon as it is in), and told again on the next turn: a request
// with a body starts then, and the network stack forgets what was told
// before.
void boundReadAhead(QNetworkReply *reply, qint64 bytes)
{
    reply->setReadBufferSize(bytes);
    QMetaObject::invokeMethod(
        reply, [reply, bytes] { reply->setReadBufferSize(bytes); }, Qt::QueuedConnection);
}

// Room for `needed` bytes, doubling as a buffer does but never past the
// limit: the last doubling would otherwise hold the old copy and a block
// twice the limit at once.
void makeRoom(QByteArray &bytes, qint64 needed, qint64 limit)
{
    if (needed > bytes.capacity())
        bytes.reserve(std::min(limit, std::max(needed, 2 * bytes.capacity())));
}

void noteRoom(const QByteArray &bytes)
{
    const qint64 room = bytes.capacity();
    qint64 largest = g_largestAnswerRoom.load(std::memory_order_relaxed);
    while (room > largest && !g_largestAnswerRoom.compare_exchange_weak(largest, room)) {
    }
}

} // namespace

std::shared_ptr<CollectedBody> collectBody(QNetworkReply *reply, ReadAhead readAhead)
{
    auto body = std::make_shared<CollectedBody>();
    const qint64 limit = maxAnswerBytes();
    if (readAhead == ReadAhead::limitedFromTheStart) {
        reply->setReadBufferSize(kReadAhead);
    } else {
        boundReadAhead(reply, limit + kReadAhead);
        limitReadAhead(reply);
    }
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
        const qint64 needed = body->bytes.size() + reply->bytesAvailable();
        if (needed > limit) {
            giveUp();
            return;
        }
        makeRoom(body->bytes, needed, limit);
        body->bytes += reply->readAll();
        noteRoom(body->bytes);
    });
    return body;
}

QByteArray takeBody(CollectedBody &body, QNetworkReply *reply)
{
    if (!body.tooLarge && reply->bytesAvailable() > 0) {
        body.bytes += reply->readAll();
        noteRoom(body.bytes);
    }
    return std::move(body.bytes);
}

QString answerTooLargeMessage()
{
    return ZavoPackageLocalizations::getTranslation(QStringLiteral("error_answer_too_large"));
}

} // namespace zavo
