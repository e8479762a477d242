#include "helpers/request_limit.h"

#include <QHash>
#include <QMutex>

namespace zavo {

namespace {

constexpr char kRequestLimitHeader[] = "zavo-max-request-bytes";

struct KnownLimits
{
    QMutex mutex;
    QHash<QString, qint64> byServer;
};

QString serverOf(const QUrl &url)
{
    return url
        .adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
        .toString();
}

KnownLimits &knownLimits()
{
    static KnownLimits limits;
    return limits;
}

} // namespace

void noteRequestLimit(const QUrl &url, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    for (const auto &[name, value] : headers) {
        if (name.toLower() != kRequestLimitHeader)
            continue;
        bool read = false;
        const qint64 bytes = value.trimmed().toLongLong(&read);
        if (!read || bytes <= 0)
            return;
        KnownLimits &limits = knownLimits();
        const QMutexLocker lock(&limits.mutex);
        limits.byServer.insert(serverOf(url), bytes);
        return;
    }
}

std::optional<qint64> requestLimitOf(const QUrl &url)
{
    KnownLimits &limits = knownLimits();
    const QMutexLocker lock(&limits.mutex);
    const auto found = limits.byServer.constFind(serverOf(url));
    if (found == limits.byServer.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace zavo
