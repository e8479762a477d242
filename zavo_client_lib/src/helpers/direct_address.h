#pragma once

// Files the server hands out as short-lived direct addresses (stored PDFs,
// pictures). The address itself is the right to read the file, so the
// request carries nothing of the session: no token, no application headers.
// Only an https address is fetched, or an http one on this computer's
// loopback interface; redirects are not followed.
#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QUrl>

#include <optional>

namespace zavo {

struct DirectDownload
{
    int status = 0; // the HTTP status; 0 when nothing was answered
    QByteArray body;
    std::optional<QString> error; // why nothing was fetched
};

// What the client sends to a server (a password digest, a session token)
// must not be readable on the way: true for an https URL with a host, or an
// http one whose host is "localhost" or a loopback address (127.0.0.0/8,
// ::1), where nothing leaves the machine.
bool isPrivateTransport(const QUrl &url);

// A private transport whose address carries no user name nor password.
bool isFetchableDirectAddress(const QUrl &url);

// A plain GET of the address; never fails: a refused address or a transport
// failure comes back with `error` set.
QFuture<DirectDownload> fetchDirectAddress(const QString &address);

} // namespace zavo
