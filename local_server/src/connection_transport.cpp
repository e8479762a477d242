/*
 * Puts plain sockets and OpenSSL sessions behind one set of outcomes, so that a caller handles
 * both alike. A transfer that moves bytes gives Done with their count; one that cannot go on names
 * the readiness to wait for, and the caller repeats it then. The TLS side passes failed results
 * through outcomeOf, while the plain side reads errno. Neither kind closes the socket.
 */
#include "connection_transport.h"

#include <openssl/ssl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace zavo::server {

namespace {

class PlainTransport final : public Transport
{
public:
    explicit PlainTransport(int sock)
        : sock_(sock)
    {}

    Outcome receive(char *into, std::size_t size, std::size_t &received) override
    {
        for (;;) {
            const ssize_t n = ::recv(sock_, into, size, 0);
            if (n > 0) {
                received = static_cast<std::size_t>(n);
                return Outcome::Done;
            }
            if (n == 0)
                return Outcome::Closed;
            // A signal came before any byte moved, so the call is simply repeated.
            if (errno == EINTR)
                continue;
            return errno == EAGAIN || errno == EWOULDBLOCK ? Outcome::WantRead : Outcome::Failed;
        }
    }

    Outcome send(const char *from, std::size_t size, std::size_t &sent) override
    {
        for (;;) {
            // Without MSG_NOSIGNAL, writing to a connection the peer closed would raise SIGPIPE,
            // which ends the process by default; here it becomes Failed.
            const ssize_t n = ::send(sock_, from, size, MSG_NOSIGNAL);
            if (n >= 0) {
                sent = static_cast<std::size_t>(n);
                return Outcome::Done;
            }
            if (errno == EINTR)
                continue;
            return errno == EAGAIN || errno == EWOULDBLOCK ? Outcome::WantWrite : Outcome::Failed;
        }
    }

private:
    int sock_;
};

class TlsTransport final : public Transport
{
public:
    explicit TlsTransport(SSL *ssl)
        : ssl_(ssl)
    {}
    ~TlsTransport() override { SSL_free(ssl_); }
    TlsTransport(const TlsTransport &) = delete;
    TlsTransport &operator=(const TlsTransport &) = delete;

    Outcome open() override
    {
        const int result = SSL_accept(ssl_);
        return result == 1 ? Outcome::Done : outcomeOf(result);
    }

    Outcome receive(char *into, std::size_t size, std::size_t &received) override
    {
        // OpenSSL counts in int: a size of 3 GiB is cut to 1 GiB, and the caller asks again for
        // the rest.
        const int n = SSL_read(ssl_, into, static_cast<int>(std::min<std::size_t>(size, 1 << 30)));
        if (n > 0) {
            received = static_cast<std::size_t>(n);
            return Outcome::Done;
        }
        return outcomeOf(n);
    }

    Outcome send(const char *from, std::size_t size, std::size_t &sent) override
    {
        const int n = SSL_write(ssl_, from, static_cast<int>(std::min<std::size_t>(size, 1 << 30)));
        if (n > 0) {
            sent = static_cast<std::size_t>(n);
            return Outcome::Done;
        }
        return outcomeOf(n);
    }

    // Polling the socket does not show these bytes: when a caller takes 1000 bytes of a larger
    // record, the rest waits inside the session.
    bool holdsBytes() const override { return SSL_pending(ssl_) > 0; }

    void close() override
    {
        // SSL_shutdown is an error before the handshake is complete. Called once, it sends the
        // closing alert without waiting for the peer's.
        if (SSL_is_init_finished(ssl_))
            SSL_shutdown(ssl_);
    }

private:
    Outcome outcomeOf(int result) const
    {
        // Must directly follow the failed call on the same thread, as it also looks at that
        // thread's error queue. Either wait can come from either direction, so a send may answer
        // WantRead.
        switch (SSL_get_error(ssl_, result)) {
        case SSL_ERROR_WANT_READ:
            return Outcome::WantRead;
        case SSL_ERROR_WANT_WRITE:
            return Outcome::WantWrite;
        case SSL_ERROR_ZERO_RETURN:
            return Outcome::Closed;
        default:
            return Outcome::Failed;
        }
    }

    SSL *ssl_;
};

} // namespace

std::unique_ptr<Transport> plainTransport(int sock)
{
    return std::make_unique<PlainTransport>(sock);
}

std::unique_ptr<Transport> tlsTransport(int sock, ssl_ctx_st *context)
{
    SSL *ssl = context ? SSL_new(context) : nullptr;
    if (!ssl)
        return nullptr;
    if (SSL_set_fd(ssl, sock) != 1) {
        // No TlsTransport owns the session yet, so it is freed here.
        SSL_free(ssl);
        return nullptr;
    }
    return std::make_unique<TlsTransport>(ssl);
}

} // namespace zavo::server
