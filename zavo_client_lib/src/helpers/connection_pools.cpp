#include "helpers/connection_pools.h"

#include "core/http_helper.h"
#include "helpers/api_helpers.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <algorithm>
#include <atomic>

namespace zavo::connection_pools {

namespace {

constexpr char kBornProperty[] = "zavoPoolBornMs";
constexpr char kLastSentProperty[] = "zavoPoolLastSentMs";
constexpr char kOpenedProperty[] = "zavoPoolConnectionsOpened";
constexpr char kRetiredProperty[] = "zavoPoolRetired";
constexpr qint64 kIdleMs = qint64(ApiHelpers::kIdleConnectionSeconds) * 1000;

QPointer<QNetworkAccessManager> g_writer;
std::atomic<qint64> g_connectionsOpened{0};

qint64 nowMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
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
// client's own idle timer may not have run yet.
bool quietForTheIdleTime(const QNetworkAccessManager &client)
{
    const QVariant last = client.property(kLastSentProperty);
    return !last.isValid() || nowMs() - last.toLongLong() >= kIdleMs;
}

// A pool that opened at most one connection since it was emptied holds at
// most that one. It carried the last request sent on the pool, and the
// server sent its answer after that: it has idled less than the idle time
// when that request went less than the idle time ago.
bool itsOneConnectionIsFresh(const QNetworkAccessManager &client)
{
    return client.property(kOpenedProperty).toInt() <= 1 && !quietForTheIdleTime(client);
}

// Whether none of the pool's connections can have idled for the idle time.
bool safeForAWrite(QNetworkAccessManager &client)
{
    return ageMs(client) < kIdleMs || itsOneConnectionIsFresh(client);
}

void retire(QNetworkAccessManager *writer)
{
    if (!writer)
        return;
    writer->setProperty(kRetiredProperty, true);
    if (!anyReplyUnderWay(*writer))
        writer->deleteLater();
}

QNetworkAccessManager *writer()
{
    if (g_writer) {
        if (safeForAWrite(*g_writer))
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

QNetworkAccessManager *forRead(QNetworkAccessManager &installed)
{
    // Its connections are all past the idle time: letting them go here costs
    // nothing, and the pool is young again for the writes that follow.
    if (!anyReplyUnderWay(installed) && quietForTheIdleTime(installed))
        empty(installed);
    return &installed;
}

QNetworkAccessManager *forWrite(QNetworkAccessManager &installed)
{
    forRead(installed);
    if (safeForAWrite(installed))
        return &installed;
    return writer();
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

void answerEnded(QNetworkAccessManager &used)
{
    if (used.property(kRetiredProperty).toBool() && !anyReplyUnderWay(used))
        used.deleteLater();
}

qint64 connectionsOpened()
{
    return g_connectionsOpened.load();
}

} // namespace zavo::connection_pools
