#pragma once
// Which network client a request goes out on.
//
// A server closes a kept-alive connection after some idle seconds, and a
// write (any request with a body) is never sent twice: one sent on a
// connection the server is just closing fails. A client holds several
// connections to a host; one may sit idle for long while the others carry
// requests, and the network stack tells nothing of which. What is known is
// the age of the pool: none of its connections has idled longer than it has
// lived. So a write goes out on a pool younger than the idle time the client
// allows (ApiHelpers::kIdleConnectionSeconds): the installed client, emptied
// first when nothing is under way on it, or else a client of its own that
// carries the writes of the next seconds and goes once its last answer came.
class QNetworkAccessManager;

namespace zavo::connection_pools {

// The installed client, emptied first once it has been quiet for the idle time.
QNetworkAccessManager *forRead(QNetworkAccessManager &installed);
QNetworkAccessManager *forWrite(QNetworkAccessManager &installed);

// Called when a request went out on `used`, and when one of its answers ended.
void requestSent(QNetworkAccessManager &used);
void answerEnded(QNetworkAccessManager &used);

} // namespace zavo::connection_pools
