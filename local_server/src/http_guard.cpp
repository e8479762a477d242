#include "http_guard.h"
#include "envelope.h"
#include "memory_tuning.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <type_traits>

namespace zavo::server {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A listener that stops is seen within this while a connection waits.
constexpr milliseconds kStopCheck{50};
// What is read and dropped of a refused request before its connection closes.
constexpr milliseconds kDrainTime{1000};
constexpr std::size_t kDrainBytes = 1024 * 1024;
// An answer this large was built from many times its size of records, freed
// once it has gone out.
constexpr std::size_t kLargeAnswerBytes = 1024 * 1024;

milliseconds durationOf(time_t seconds, time_t micros)
{
    return milliseconds(seconds * 1000 + micros / 1000);
}

// Waits until the socket is ready for `events` or `limit` passes.
bool waitFor(int sock, short events, milliseconds limit)
{
    pollfd entry{sock, events, 0};
    const int ms = static_cast<int>(std::clamp<long long>(limit.count(), 0, 24 * 3600 * 1000));
    for (;;) {
        const int ready = ::poll(&entry, 1, ms);
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0;
    }
}

// The bytes of one connection, plain or through TLS, over a non-blocking socket.
class Transport
{
public:
    enum class Outcome { Done, Closed, Failed, WantRead, WantWrite };

    virtual ~Transport() = default;
    virtual Outcome receive(char *into, std::size_t size, std::size_t &received) = 0;
    virtual Outcome send(const char *from, std::size_t size, std::size_t &sent) = 0;
    // Bytes already read from the socket but not handed out (TLS records).
    virtual bool holdsBytes() const { return false; }
};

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
            if (errno == EINTR)
                continue;
            return errno == EAGAIN || errno == EWOULDBLOCK ? Outcome::WantRead : Outcome::Failed;
        }
    }

    Outcome send(const char *from, std::size_t size, std::size_t &sent) override
    {
        for (;;) {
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

    Outcome receive(char *into, std::size_t size, std::size_t &received) override
    {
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

    bool holdsBytes() const override { return SSL_pending(ssl_) > 0; }

private:
    Outcome outcomeOf(int result) const
    {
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

// Keeps count of a request head's lines as its bytes are handed to the
// HTTP library, and stops at the first byte that breaks a limit.
class HeadWatch
{
public:
    explicit HeadWatch(int maxHeaderLines)
        : maxLines_(maxHeaderLines + 1) // the request line comes first
    {}

    void restart() { *this = HeadWatch(maxLines_ - 1); }
    bool complete() const { return complete_; }
    // What the complete head says of its body.
    std::size_t bodyLength() const { return bodyLength_; }
    bool chunked() const { return codings_ > 0; }

    // How many of `bytes` may be handed on: all of them, or those before
    // the byte that would end an unacceptable line.
    std::size_t admit(const char *bytes, std::size_t count)
    {
        for (std::size_t i = 0; i < count && !complete_; ++i)
            if (!take(bytes[i]))
                return i;
        return count;
    }

private:
    bool take(char c)
    {
        if (c != '\n') {
            if (c != '\r') {
                ++lineLength_;
                if (sawColon_) {
                    if (value_.size() < kValueCapture)
                        value_ += c;
                    else
                        valueCut_ = true;
                } else if (name_.size() < kNameRoom) {
                    if (c == ':')
                        sawColon_ = true;
                    else
                        name_ += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
            }
            return true;
        }
        if (lineLength_ == 0 && lines_ > 0) {
            complete_ = true;
            return true;
        }
        ++lines_;
        const bool acceptable = lines_ <= maxLines_ && (lines_ == 1 || framesBodyOnce());
        lineLength_ = 0;
        name_.clear();
        value_.clear();
        valueCut_ = false;
        sawColon_ = false;
        return acceptable;
    }

    // Counts the framing headers; false once the head holds two body lengths,
    // a length beside a transfer coding, or a length that is not digits (the
    // library would read "5, 7", "+5" or "5x" as 5 and "-1" as endless).
    bool framesBodyOnce()
    {
        if (!sawColon_)
            return true;
        trimBlanks(name_);
        if (name_ == "content-length") {
            ++lengths_;
            if (valueCut_ || !isDecimalLength(value_))
                return false;
            bodyLength_ = static_cast<std::size_t>(std::stoull(value_));
        } else if (name_ == "transfer-encoding") {
            ++codings_;
        }
        return lengths_ <= 1 && (lengths_ == 0 || codings_ == 0);
    }

    static void trimBlanks(std::string &text)
    {
        const auto blank = [](char c) { return c == ' ' || c == '\t'; };
        while (!text.empty() && blank(text.back()))
            text.pop_back();
        std::size_t first = 0;
        while (first < text.size() && blank(text[first]))
            ++first;
        text.erase(0, first);
    }

    static bool isDecimalLength(std::string value)
    {
        trimBlanks(value);
        return !value.empty() && value.size() <= kValueRoom
               && std::all_of(value.begin(), value.end(), [](char c) {
                      return c >= '0' && c <= '9';
                  });
    }

    static constexpr std::size_t kNameRoom = 32;
    // Digits enough for any length the body limit lets through.
    static constexpr std::size_t kValueRoom = 18;
    static constexpr std::size_t kValueCapture = 64;
    int maxLines_;
    int lines_ = 0;
    std::size_t lineLength_ = 0;
    std::string name_;
    std::string value_;
    bool valueCut_ = false;
    bool sawColon_ = false;
    int lengths_ = 0;
    int codings_ = 0;
    std::size_t bodyLength_ = 0;
    bool complete_ = false;
};

struct StreamTimeouts
{
    milliseconds read;
    milliseconds write;
};

// The stream the HTTP library reads requests from and writes answers to.
class GuardedStream final : public httplib::Stream
{
public:
    GuardedStream(int sock, Transport &transport, StreamTimeouts timeouts, RequestHeadLimits limits)
        : sock_(sock)
        , transport_(transport)
        , timeouts_(timeouts)
        , limits_(limits)
        , head_(limits.maxHeaderLines)
    {}

    // Waits for the next request of the connection; false when none comes
    // within `idle` or the listener stops.
    bool awaitRequest(milliseconds idle, const std::atomic<socket_t> &listener)
    {
        const auto until = Clock::now() + idle;
        while (listener != INVALID_SOCKET) {
            if (start_ < end_ || transport_.holdsBytes())
                return true;
            const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now());
            if (left.count() <= 0)
                return false;
            if (waitFor(sock_, POLLIN, std::min(left, kStopCheck)))
                return true;
        }
        return false;
    }

    void beginRequest()
    {
        head_.restart();
        answered_ = 0;
        started_ = Clock::now();
        deadline_ = started_ + limits_.deadline;
    }

    // The head broke a limit or the request came too slowly: the connection
    // must close.
    bool spoilt() const { return refused_ || late_; }
    bool refused() const { return refused_; }
    bool late() const { return late_; }

    // Tells a late request so, when nothing of an answer went out yet.
    void answerLate()
    {
        if (!late_ || answered_ > 0)
            return;
        static const std::string kLateBody
            = errorEnvelope("REQUEST_TIMEOUT", "The request came too slowly.").dump();
        static const std::string kLate
            = "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\n"
              "Content-Type: application/json; charset=utf-8\r\nContent-Length: "
              + std::to_string(kLateBody.size()) + "\r\n\r\n" + kLateBody;
        std::size_t written = 0;
        while (written < kLate.size()) {
            std::size_t sent = 0;
            const auto outcome = transport_.send(kLate.data() + written, kLate.size() - written, sent);
            if (outcome == Transport::Outcome::Done)
                written += sent;
            else if (!waitOn(outcome, timeouts_.write))
                return;
        }
        answered_ = written;
    }
    // The bytes written for the current request's answer.
    std::size_t answered() const { return answered_; }

    bool is_readable() const override
    {
        return start_ < end_ || transport_.holdsBytes() || waitFor(sock_, POLLIN, timeouts_.read);
    }

    bool is_writable() const override
    {
        return !late_ && waitFor(sock_, POLLOUT, timeouts_.write);
    }

    ssize_t read(char *ptr, std::size_t size) override
    {
        if (refused_ || late_)
            return -1;
        if (start_ == end_) {
            const ssize_t filled = fill();
            if (filled <= 0)
                return filled;
        }
        std::size_t count = std::min(size, end_ - start_);
        if (!head_.complete()) {
            count = head_.admit(buffer_.data() + start_, count);
            if (count == 0) {
                refused_ = true;
                return -1;
            }
            if (head_.complete())
                deadline_ += bodyTime();
        }
        std::memcpy(ptr, buffer_.data() + start_, count);
        start_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char *ptr, std::size_t size) override
    {
        if (late_)
            return -1;
        for (;;) {
            std::size_t sent = 0;
            const auto outcome = transport_.send(ptr, size, sent);
            if (outcome == Transport::Outcome::Done) {
                answered_ += sent;
                return static_cast<ssize_t>(sent);
            }
            if (!waitOn(outcome, timeouts_.write))
                return -1;
        }
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        addressOf(false, ip, port);
    }

    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        addressOf(true, ip, port);
    }

    socket_t socket() const override { return sock_; }

private:
    // Reads more bytes into the empty buffer: their count, 0 when the peer
    // closed, -1 on a failure, or when the request paused past the time-out
    // of one read or reached its deadline: it is then late.
    ssize_t fill()
    {
        start_ = end_ = 0;
        for (;;) {
            std::size_t received = 0;
            const auto outcome = transport_.receive(buffer_.data(), buffer_.size(), received);
            if (outcome == Transport::Outcome::Done) {
                end_ = received;
                return static_cast<ssize_t>(received);
            }
            if (outcome == Transport::Outcome::Closed)
                return 0;
            if (outcome == Transport::Outcome::Failed)
                return -1;
            // Rounded up: a wait cut below the deadline would read on past it.
            const auto left = std::chrono::ceil<milliseconds>(deadline_ - Clock::now());
            if (left.count() <= 0 || !waitOn(outcome, std::min(timeouts_.read, left))) {
                late_ = true;
                return -1;
            }
        }
    }

    // The time the body's size needs at the slowest honest rate.
    milliseconds bodyTime() const
    {
        const std::size_t size = head_.chunked() ? limits_.maxBodyBytes
                                                 : std::min(head_.bodyLength(), limits_.maxBodyBytes);
        const std::size_t rate = std::max<std::size_t>(limits_.slowestBodyBytesPerSecond, 1);
        return milliseconds(static_cast<long long>(size * 1000 / rate));
    }

    bool waitOn(Transport::Outcome outcome, milliseconds limit) const
    {
        if (outcome == Transport::Outcome::WantRead)
            return waitFor(sock_, POLLIN, limit);
        if (outcome == Transport::Outcome::WantWrite)
            return waitFor(sock_, POLLOUT, limit);
        return false;
    }

    void addressOf(bool local, std::string &ip, int &port) const
    {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        auto *raw = reinterpret_cast<sockaddr *>(&address);
        if ((local ? ::getsockname(sock_, raw, &size) : ::getpeername(sock_, raw, &size)) != 0)
            return;
        char text[INET6_ADDRSTRLEN] = {};
        if (address.ss_family == AF_INET) {
            const auto &v4 = reinterpret_cast<const sockaddr_in &>(address);
            inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
            port = ntohs(v4.sin_port);
        } else if (address.ss_family == AF_INET6) {
            const auto &v6 = reinterpret_cast<const sockaddr_in6 &>(address);
            inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
            port = ntohs(v6.sin6_port);
        }
        ip = text;
    }

    int sock_;
    Transport &transport_;
    StreamTimeouts timeouts_;
    RequestHeadLimits limits_;
    HeadWatch head_;
    Clock::time_point started_ = Clock::now();
    Clock::time_point deadline_ = Clock::now();
    std::array<char, 16 * 1024> buffer_{};
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    bool refused_ = false;
    bool late_ = false;
    std::size_t answered_ = 0;
};

// Closing a socket that still holds unread bytes resets the connection, and
// the peer may lose the refusal it was sent: end the sending side, then
// read what the peer still sends, for a short while.
void drainBeforeClosing(int sock)
{
    ::shutdown(sock, SHUT_WR);
    const auto until = Clock::now() + kDrainTime;
    std::array<char, 16 * 1024> discarded{};
    std::size_t left = kDrainBytes;
    while (left > 0) {
        const auto wait = std::chrono::duration_cast<milliseconds>(until - Clock::now());
        if (wait.count() <= 0 || !waitFor(sock, POLLIN, wait))
            return;
        const ssize_t n = ::recv(sock, discarded.data(), std::min(left, discarded.size()), 0);
        if (n <= 0 && !(n < 0 && (errno == EINTR || errno == EAGAIN)))
            return;
        if (n > 0)
            left -= static_cast<std::size_t>(n);
    }
}

// Completes the TLS handshake within the head deadline.
bool acceptTls(SSL *ssl, int sock, milliseconds deadline)
{
    const auto until = Clock::now() + deadline;
    for (;;) {
        const int result = SSL_accept(ssl);
        if (result == 1)
            return true;
        const int error = SSL_get_error(ssl, result);
        const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now());
        if (left.count() <= 0)
            return false;
        if (error == SSL_ERROR_WANT_READ) {
            if (!waitFor(sock, POLLIN, left))
                return false;
        } else if (error == SSL_ERROR_WANT_WRITE) {
            if (!waitFor(sock, POLLOUT, left))
                return false;
        } else {
            return false;
        }
    }
}

// The HTTP library's server with each connection read through a GuardedStream.
template <class Base>
class GuardedServer final : public Base
{
public:
    template <class... Args>
    explicit GuardedServer(const RequestHeadLimits &limits, Args &&...args)
        : Base(std::forward<Args>(args)...)
        , limits_(limits)
    {}

private:
    bool process_and_close_socket(socket_t sock) override
    {
        const int flags = ::fcntl(sock, F_GETFL, 0);
        ::fcntl(sock, F_SETFL, flags | O_NONBLOCK);
        if constexpr (std::is_base_of_v<httplib::SSLServer, Base>) {
            SSL *ssl = SSL_new(this->ssl_context());
            bool refused = false;
            if (ssl && SSL_set_fd(ssl, sock) == 1 && acceptTls(ssl, sock, limits_.deadline)) {
                TlsTransport transport(ssl);
                refused = serve(sock, transport);
                SSL_shutdown(ssl);
            }
            if (ssl)
                SSL_free(ssl);
            if (refused) // the refusal went out inside the session: drain below it
                drainBeforeClosing(sock);
        } else {
            PlainTransport transport(sock);
            if (serve(sock, transport))
                drainBeforeClosing(sock);
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return true;
    }

    // Answers the connection's requests one after the other, as the library
    // does: up to its keep-alive count, each within its keep-alive pause.
    // True when it ends on a refused head or a late request.
    bool serve(int sock, Transport &transport)
    {
        const StreamTimeouts timeouts{durationOf(this->read_timeout_sec_, this->read_timeout_usec_),
                                      durationOf(this->write_timeout_sec_,
                                                 this->write_timeout_usec_)};
        GuardedStream stream(sock, transport, timeouts, limits_);
        const milliseconds idle = durationOf(this->keep_alive_timeout_sec_, 0);
        const std::function<void(httplib::Request &)> noSetup = [](httplib::Request &) {};
        for (std::size_t left = this->keep_alive_max_count_; left > 0; --left) {
            if (!stream.awaitRequest(idle, this->svr_sock_))
                break;
            stream.beginRequest();
            bool closed = false;
            const bool answered = this->process_request(stream, left == 1, closed, noSetup);
            if (stream.answered() >= kLargeAnswerBytes)
                handBackFreedMemory();
            if (!answered || closed || stream.spoilt())
                break;
        }
        stream.answerLate();
        return stream.refused() || stream.late();
    }

    RequestHeadLimits limits_;
};

// The listening socket is a protected member of the library's server.
struct ListeningSocket : httplib::Server
{
    static socket_t of(httplib::Server &server) { return server.*(&ListeningSocket::svr_sock_); }
};

} // namespace

void widenListeningQueue(httplib::Server &server)
{
    const socket_t sock = ListeningSocket::of(server);
    if (sock != INVALID_SOCKET)
        ::listen(sock, SOMAXCONN); // a listening socket takes the new length in place
}

std::unique_ptr<httplib::Server> makeGuardedServer(const RequestHeadLimits &limits)
{
    return std::make_unique<GuardedServer<httplib::Server>>(limits);
}

std::unique_ptr<httplib::Server> makeGuardedTlsServer(const RequestHeadLimits &limits,
                                                      const std::string &certificateFile,
                                                      const std::string &keyFile)
{
    return std::make_unique<GuardedServer<httplib::SSLServer>>(limits,
                                                               certificateFile.c_str(),
                                                               keyFile.c_str());
}

} // namespace zavo::server
