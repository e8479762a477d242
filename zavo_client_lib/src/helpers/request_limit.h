#pragma once

// The largest request body each server reads, as its answers tell it: an
// upload beyond it is refused before it is sent, since a server that refuses
// a long body closes the connection under it and its answer is lost.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>

namespace zavo {

// Keeps the limit that an answer to a request for `url` tells, if any, for
// every request to that server (scheme, host and port).
void noteRequestLimit(const QUrl &url, const QList<QPair<QByteArray, QByteArray>> &headers);
// The last limit the server of `url` told; none before it told one.
std::optional<qint64> requestLimitOf(const QUrl &url);

} // namespace zavo
