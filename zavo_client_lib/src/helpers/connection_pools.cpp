#include "helpers/connection_pools.h"

#include "core/http_helper.h"
#include "helpers/api_helpers.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <algorithm>

namespace zavo::connection_pools {

namespace {

constexpr char kBornProperty[] = "zavoPoolBornMs";
constexpr char kLastSentProperty[] = "zavoPoolLastSentMs";
constexpr char kRetiredProperty[] = "zavoPoolRetired";
constexpr qint64 kIdleMs = qint64(ApiHelpers::kIdleConnectionSeconds) * 1000;

QPointer<QNetworkAccessManager> g_writer;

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
}

// The event loop may have been held up since the last request went, so the
// client's own idle timer may not have run yet: the pool is emptied here.
bool quietForTheIdleTime(const QNetworkAccessManager &client)
{
    const QVariant last = client.property(kLastSentProperty);
    return !last.isValid() || nowMs() - last.toLongLong() >= kIdleMs;
}

void retire(QNetworkAccessManager *writer)
{
    if (!writer)
        return;
    writer->setProperty(kRetiredProperty, true);
    if (!anyReplyUnderWay(*writer))
        writer->deleteLater();
}

QNetworkAccessManager *youngWriter()
{
    if (g_writer && ageMs(*g_writer) < kIdleMs)
        return g_writer;
    retire(g_writer);
    g_writer = HttpHelper::createClient().result();
    ageMs(*g_writer);
    return g_writer;
}

} // namespace

QNetworkAccessManager *forRead(QNetworkAccessManager &installed)
{
    if (!anyReplyUnderWay(installed) && quietForTheIdleTime(installed))
        empty(installed);
    return &installed;
}

QNetworkAccessManager *forWrite(QNetworkAccessManager &installed)
{
    if (ageMs(installed) < kIdleMs)
        return &installed;
    if (!anyReplyUnderWay(installed)) {
        empty(installed);
        return &installed;
    }
    return youngWriter();
}

void requestSent(QNetworkAccessManager &used)
{
    used.setProperty(kLastSentProperty, nowMs());
}

void answerEnded(QNetworkAccessManager &used)
{
    if (used.property(kRetiredProperty).toBool() && !anyReplyUnderWay(used))
        used.deleteLater();
}

} // namespace zavo::connection_pools
