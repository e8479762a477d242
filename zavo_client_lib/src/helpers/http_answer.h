#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <optional>
#include <stdexcept>

namespace zavo {

using HttpHeaderList = QList<QPair<QByteArray, QByteArray>>;

// One HTTP answer as the request frame hands it on: the server's own, or a
// synthetic status-500 one made for a transport failure or a time-out.
struct HttpAnswer
{
    int statusCode = 0;
    HttpHeaderList headers;
    QByteArray body;

    // First header of that name, compared case-insensitively.
    std::optional<QByteArray> header(const QByteArray &name) const;
};

// A failure to exchange with the server at all. The message begins with
// "HandshakeException" for TLS failures, "SocketException" otherwise.
class TransportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The JSON text of a request body; nullopt sends no body.
using JsonBody = std::optional<QByteArray>;

} // namespace zavo
