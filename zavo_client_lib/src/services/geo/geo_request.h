#pragma once

// One GET to a map service outside the ERP: no ERP header, only the
// User-Agent the services ask for, and a time-out. Transport failures and
// time-outs answer status 0.
#include <QByteArray>
#include <QFuture>
#include <QUrl>

namespace zavo {

struct GeoSettings;

struct GeoReply
{
    int status = 0;
    QByteArray body;
};

namespace GeoRequest {

QFuture<GeoReply> get(const QUrl &url, const GeoSettings &settings);

} // namespace GeoRequest

} // namespace zavo
