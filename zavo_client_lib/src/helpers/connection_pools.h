#pragma once
// Which network client a request goes out on.
//
// A server closes a kept-alive connection after some idle seconds, which it
// tells in its answers ("Keep-Alive: timeout=5"): the client keeps an idle
// connection a margin less (idleKeepMs), or ApiHelpers::kIdleConnectionSeconds
// while the server told nothing. A read that meets such a close before any answer is sent once more, on a new
// connection; a write never is, as it may have been applied: one sent on a
// connection the server is just closing fails. A client holds several
// connections to a host, and the network stack tells nothing of which one a
// request takes nor how long that one idled. What is known is the age of a
// pool (none of its connections has idled longer than it has lived), and,
// for a pool that never opened more than one connection, when that one last
// carried a request.
//
// So reads go out on the installed client, whatever its age. A write goes out
// on a pool none of whose connections can have idled for the time kept: the
// installed client while it is young, or emptied first once it has been
// quiet that long; otherwise a client of the writes' own, which holds one
// connection while the writes come one after another, keeps it while they
// come within the time kept, and starts afresh after a pause.
#include <QtGlobal>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

namespace zavo::connection_pools {

QNetworkAccessManager *forRead(QNetworkAccessManager &installed, const QUrl &server);
QNetworkAccessManager *forWrite(QNetworkAccessManager &installed, const QUrl &server);

// Called right after a request went out on `used` as `reply`, and when one
// of its answers ended.
void requestSent(QNetworkAccessManager &used, QNetworkReply &reply);
void answerEnded(QNetworkAccessManager &used, const QNetworkReply &reply);

// The longest an idle connection is kept, whatever its server tells (a
// firewall or NAT on the way may drop one idle for minutes without a word).
// The network stack is told so; a pool's connections are let go sooner, by
// the time kept for their server, when the next request comes.
constexpr int kLongestKeepSeconds = 30;

// How long an idle connection to the server of `url` is kept for the next
// request: a margin under the idle time its last answer told, or
// ApiHelpers::kIdleConnectionSeconds when it told none.
qint64 idleKeepMs(const QUrl &url);

// Network connections the process's requests opened so far (each a TCP, and
// for HTTPS a TLS, handshake with the server).
qint64 connectionsOpened();

} // namespace zavo::connection_pools
