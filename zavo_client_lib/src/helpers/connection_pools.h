#pragma once
// Which network client a request goes out on.
//
// A server closes a kept-alive connection after some idle seconds. A read
// that meets such a close before any answer is sent once more, on a new
// connection; a write never is, as it may have been applied: one sent on a
// connection the server is just closing fails. A client holds several
// connections to a host, and the network stack tells nothing of which one a
// request takes nor how long that one idled. What is known is the age of a
// pool (none of its connections has idled longer than it has lived), and,
// for a pool that never opened more than one connection, when that one last
// carried a request.
//
// So reads go out on the installed client, whatever its age. A write goes out
// on a pool none of whose connections can have idled for the client's idle
// time (ApiHelpers::kIdleConnectionSeconds): the installed client while it is
// young, or emptied first once it has been quiet that long; otherwise a
// client of the writes' own, which holds one connection while the writes
// come one after another, keeps it while they come within the idle time, and
// starts afresh after a pause.
#include <QtGlobal>

class QNetworkAccessManager;
class QNetworkReply;

namespace zavo::connection_pools {

QNetworkAccessManager *forRead(QNetworkAccessManager &installed);
QNetworkAccessManager *forWrite(QNetworkAccessManager &installed);

// Called right after a request went out on `used` as `reply`, and when one
// of its answers ended.
void requestSent(QNetworkAccessManager &used, QNetworkReply &reply);
void answerEnded(QNetworkAccessManager &used);

// Network connections the process's requests opened so far (each a TCP, and
// for HTTPS a TLS, handshake with the server).
qint64 connectionsOpened();

} // namespace zavo::connection_pools
