#pragma once

// The bytes of one connection, plain or through TLS, over a non-blocking
// socket: each call does what it can at once and says what it waits for.

#include <cstddef>
#include <memory>

struct ssl_st;
struct ssl_ctx_st;

namespace zavo::server {

class Transport
{
public:
    enum class Outcome { Done, Closed, Failed, WantRead, WantWrite };

    virtual ~Transport() = default;
    // Completes the opening handshake (none for plain sockets).
    virtual Outcome open() { return Outcome::Done; }
    virtual Outcome receive(char *into, std::size_t size, std::size_t &received) = 0;
    virtual Outcome send(const char *from, std::size_t size, std::size_t &sent) = 0;
    // Bytes already read from the socket but not handed out (TLS records).
    virtual bool holdsBytes() const { return false; }
    // Tells the peer the session ends, as far as it goes without waiting.
    virtual void close() {}
};

std::unique_ptr<Transport> plainTransport(int sock);
// A TLS session of `context` on the socket; null when none can be made.
std::unique_ptr<Transport> tlsTransport(int sock, ssl_ctx_st *context);

} // namespace zavo::server
