#pragma once

// One GET to a map service outside the ERP: no ERP header, only the
// User-Agent the services ask for, and a time-out. Transport failures and
// time-outs answer status 0.
#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QUrl>

#include <utility>

namespace zavo {

struct GeoSettings;

struct GeoReply
{
    int status = 0;
    QByteArray body;
};

namespace GeoRequest {

// `headers` go with the request as given (a tile service's credentials).
QFuture<GeoReply> get(const QUrl &url,
                      const GeoSettings &settings,
                      const QList<std::pair<QByteArray, QByteArray>> &headers = {});

} // namespace GeoRequest

} // namespace zavo
