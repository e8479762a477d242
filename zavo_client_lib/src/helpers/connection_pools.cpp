#include "helpers/connection_pools.h"

#include "core/http_helper.h"
#include "helpers/api_helpers.h"

#include <QElapsedTimer>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>

namespace zavo::connection_pools {

namespace {

constexpr char kBornProperty[] = "zavoPoolBornMs";
constexpr char kLastSentProperty[] = "zavoPoolLastSentMs";
constexpr char kOpenedProperty[] = "zavoPoolConnectionsOpened";
constexpr char kRetiredProperty[] = "zavoPoolRetired";
constexpr qint64 kUntoldIdleMs = qint64(ApiHelpers::kIdleConnectionSeconds) * 1000;
// Kept under the idle time told by this much: the time a request takes to go
// out and reach the server, on a machine that may be slow to schedule it.
constexpr qint64 kMarginMs = 1000;
constexpr qint64 kLongestKeepMs = qint64(kLongestKeepSeconds) * 1000;

QPointer<QNetworkAccessManager> g_writer;
std::atomic<qint64> g_connectionsOpened{0};
// The idle time each server ("scheme://host:port") told in its last answer.
QHash<QString, qint64> g_toldIdleMs;

qint64 nowMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

QString serverOf(const QUrl &url)
{
    const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
    return url.scheme() + QLatin1String("://") + url.host() + QLatin1Char(':')
           + QString::number(url.port(defaultPort));
}

// The "timeout=N" of a Keep-Alive header ("timeout=5, max=100"), in ms.
std::optional<qint64> toldIdleMs(const QByteArray &keepAlive)
{
    for (const QByteArray &part : keepAlive.split(',')) {
        const QByteArray parameter = part.trimmed().toLower();
        if (!parameter.startsWith("timeout="))
            continue;
        bool number = false;
        const qint64 seconds = parameter.mid(int(std::strlen("timeout="))).toLongLong(&number);
        if (number && seconds > 0)
            return seconds * 1000;
    }
    return std::nullopt;
}

// A client first seen now has had no connection before.
qint64 ageMs(QNetworkAccessManager &client)
{
    const QVariant born = client.property(kBornProperty);
    if (!born.isValid()) {
        client.setProperty(kBornProperty, nowMs());
        return 0;
    }
    return nowMs() - born.toLongLong();
}

bool anyReplyUnderWay(const QNetworkAccessManager &client)
{
    const auto replies = client.findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly);
    return std::any_of(replies.cbegin(), replies.cend(), [](const QNetworkReply *reply) {
        return !reply->isFinished();
    });
}

void empty(QNetworkAccessManager &client)
{
    client.clearConnectionCache();
    client.setProperty(kBornProperty, nowMs());
    client.setProperty(kOpenedProperty, 0);
}

// The event loop may have been held up since the last request went, so the
// client's own idle timer may not have run yet. The server's idle time began
// when it sent the last answer, after that request went.
bool quietFor(const QNetworkAccessManager &client, qint64 keepMs)
{
    const QVariant last = client.property(kLastSentProperty);
    return !last.isValid() || nowMs() - last.toLongLong() >= keepMs;
}

// A pool that opened at most one connection since it was emptied holds at
// most that one. It carried the last request sent on the pool, and the
// server sent its answer after that: it has idled less than the time kept
// when that request went less than that time ago.
bool itsOneConnectionIsFresh(const QNetworkAccessManager &client, qint64 keepMs)
{
    return client.property(kOpenedProperty).toInt() <= 1 && !quietFor(client, keepMs);
}

// Whether none of the pool's connections can have idled for the time kept.
bool safeForAWrite(QNetworkAccessManager &client, qint64 keepMs)
{
    return ageMs(client) < keepMs || itsOneConnectionIsFresh(client, keepMs);
}

void retire(QNetworkAccessManager *writer)
{
    if (!writer)
        return;
    writer->setProperty(kRetiredProperty, true);
    if (!anyReplyUnderWay(*writer))
        writer->deleteLater();
}

QNetworkAccessManager *writer(qint64 keepMs)
{
    if (g_writer) {
        if (safeForAWrite(*g_writer, keepMs))
            return g_writer;
        if (!anyReplyUnderWay(*g_writer)) {
            empty(*g_writer);
            return g_writer;
        }
    }
    retire(g_writer);
    g_writer = HttpHelper::createClient().result();
    empty(*g_writer);
    return g_writer;
}

} // namespace

qint64 idleKeepMs(const QUrl &url)
{
    const auto told = g_toldIdleMs.constFind(serverOf(url));
    if (told == g_toldIdleMs.cend())
        return kUntoldIdleMs;
    const qint64 kept = *told > 2 * kMarginMs ? *told - kMarginMs : *told / 2;
    return std::min(kept, kLongestKeepMs);
}

QNetworkAccessManager *forRead(QNetworkAccessManager &installed, const QUrl &server)
{
    // Its connections are all past the time kept: letting them go here costs
    // nothing, and the pool is young again for the writes that follow.
    if (!anyReplyUnderWay(installed) && quietFor(installed, idleKeepMs(server)))
        empty(installed);
    return &installed;
}

QNetworkAccessManager *forWrite(QNetworkAccessManager &installed, const QUrl &server)
{
    forRead(installed, server);
    const qint64 keepMs = idleKeepMs(server);
    if (safeForAWrite(installed, keepMs))
        return &installed;
    return writer(keepMs);
}

void requestSent(QNetworkAccessManager &used, QNetworkReply &reply)
{
    used.setProperty(kLastSentProperty, nowMs());
    QPointer<QNetworkAccessManager> pool(&used);
    QObject::connect(&reply, &QNetworkReply::socketStartedConnecting, &reply, [pool] {
        ++g_connectionsOpened;
        if (pool)
            pool->setProperty(kOpenedProperty, pool->property(kOpenedProperty).toInt() + 1);
    });
}

void answerEnded(QNetworkAccessManager &used, const QNetworkReply &reply)
{
    // An answer that closes its connection says nothing of the others; one
    // without a status came from no server.
    if (reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()
        && !reply.rawHeader("Connection").toLower().contains("close")) {
        const QString server = serverOf(reply.url());
        if (const auto told = toldIdleMs(reply.rawHeader("Keep-Alive")))
            g_toldIdleMs.insert(server, *told);
        else
            g_toldIdleMs.remove(server);
    }
    if (used.property(kRetiredProperty).toBool() && !anyReplyUnderWay(used))
        used.deleteLater();
}

qint64 connectionsOpened()
{
    return g_connectionsOpened.load();
}

} // namespace zavo::connection_pools
