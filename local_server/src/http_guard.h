#pragma once

// The HTTP(S) listener's own reading of each connection: the HTTP library
// reads a request a line or a block at a time with only a time-out per read,
// so a client trickling one byte at a time, or sending header lines without
// end, would hold a connection (and its thread) for ever. Each request here
// must arrive whole, head and body, within its deadline: a fixed time plus
// what its body's size needs at a slow but honest rate; a late request is
// answered 408 and its connection closed. Its head holds at most a fixed
// number of header lines; a head that frames its body ambiguously (two
// Content-Length headers, one that is not a plain decimal number, or
// Content-Length beside Transfer-Encoding) is refused with a 400 and its
// connection closed, so that no byte of its body is read as another request.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace zavo::server {

struct RequestHeadLimits
{
    // From a request's first byte to its last, beside its body's time.
    std::chrono::milliseconds deadline{10000};
    int maxHeaderLines = 100;
    // The body's time: its size at this rate. A chunked body, whose size the
    // head does not say, has the time of the largest body taken.
    std::size_t slowestBodyBytesPerSecond = 64 * 1024;
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
};

// A plain HTTP server, or an HTTPS one over the certificate and key files.
std::unique_ptr<httplib::Server> makeGuardedServer(const RequestHeadLimits &limits);
std::unique_ptr<httplib::Server> makeGuardedTlsServer(const RequestHeadLimits &limits,
                                                      const std::string &certificateFile,
                                                      const std::string &keyFile);

// The HTTP library listens with a queue of five connections. Clients that
// connect at once, faster than the listener takes them, overflow it: the
// system drops their handshakes or answers them with a cookie, and a client
// may then find the connection it believed open reset at its first request.
// Call once the server is bound: the queue takes the system's maximum.
void widenListeningQueue(httplib::Server &server);

} // namespace zavo::server
