#pragma once

// The HTTP(S) listener: the HTTP library's server, whose connections a
// ConnectionHub holds and reads, each whole request then run by the library
// on a worker thread from the bytes the hub read, its answer handed back to
// the hub to send. A handler may put its request off (a sign-in waiting for
// its turn): the hub keeps it without a thread and runs it again later.

#include "connection_hub.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace httplib {
class Server;
}

namespace zavo::server {

// What the handler of the request being run tells the listener of it.
struct RequestRun
{
    std::uint64_t ticket = 0;         // set when a deferred request runs again
    std::optional<Deferral> deferral; // set to put the request off
    std::uint64_t holder = 0;         // the session the request carried or opened
    bool drop = false;                // close the connection without an answer
};

// The run of the request this thread handles; null outside the listener.
RequestRun *currentRequestRun();

// A plain HTTP server, or an HTTPS one over the certificate and key files.
std::unique_ptr<httplib::Server> makeGuardedServer(const ConnectionLimits &limits,
                                                   HubCallbacks callbacks);
std::unique_ptr<httplib::Server> makeGuardedTlsServer(const ConnectionLimits &limits,
                                                      HubCallbacks callbacks,
                                                      const std::string &certificateFile,
                                                      const std::string &keyFile);
// The hub of a server made above.
const ConnectionHub *hubOf(const httplib::Server &server);

// The HTTP library listens with a queue of five connections. Clients that
// connect at once, faster than the listener takes them, overflow it: the
// system drops their handshakes or answers them with a cookie, and a client
// may then find the connection it believed open reset at its first request.
// Call once the server is bound: the queue takes the system's maximum.
void widenListeningQueue(httplib::Server &server);

} // namespace zavo::server
