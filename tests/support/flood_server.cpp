/*
 * Serves an endless HTTP body on a loopback port from a background thread. The thread takes one
 * connection after another, reads the request's head and then writes chunks until the client goes
 * or the destructor sets the stop flag. Its polls last at most 50 ms each, so the flag is noticed
 * soon even when the client is idle.
 */
#include "flood_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace zavo::test {

namespace {

constexpr char kHead[] = "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n"
                         "Transfer-Encoding: chunked\r\n\r\n";

bool readable(int socket, int timeoutMs)
{
    pollfd waited{socket, POLLIN, 0};
    return ::poll(&waited, 1, timeoutMs) > 0;
}

// Reads until the end of the request's head (its body, if any, is left: the
// answer does not depend on it).
bool readHead(int connection, const std::atomic<bool> &stopping)
{
    std::string received;
    char buffer[4096];
    // All that was received so far is searched, so an end mark split between two reads is still
    // found.
    while (received.find("\r\n\r\n") == std::string::npos) {
        if (stopping.load())
            return false;
        if (!readable(connection, 50))
            continue;
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        received.append(buffer, std::size_t(got));
    }
    return true;
}

// Writes all of `data` unless the client closes or the server is stopped;
// a client that reads nothing holds the write, not the server's stopping.
bool sendAll(int connection, const char *data, std::size_t size, const std::atomic<bool> &stopping)
{
    while (size > 0) {
        if (stopping.load())
            return false;
        pollfd waited{connection, POLLOUT, 0};
        if (::poll(&waited, 1, 50) <= 0)
            continue;
        // Without MSG_NOSIGNAL a closed connection would raise SIGPIPE, which by default ends the
        // process; without MSG_DONTWAIT a send larger than the free buffer could block past the
        // stop flag.
        const ssize_t sent = ::send(connection, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        size -= std::size_t(sent);
    }
    return true;
}

} // namespace

FloodServer::FloodServer()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is left 0, so the system picks a free one and getsockname writes it back into
    // address. On failure no thread starts and m_port stays 0.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0
        || ::listen(m_listener, 4) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

FloodServer::~FloodServer()
{
    m_stopping = true;
    // The thread polls and accepts on the listener until it ends, so it is joined before the
    // descriptor is closed.
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

QString FloodServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void FloodServer::serve()
{
    while (!m_stopping.load()) {
        if (!readable(m_listener, 50))
            continue;
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        m_sent = 0;
        m_closed = false;
        if (readHead(connection, m_stopping))
            flood(connection);
        ::close(connection);
    }
}

void FloodServer::flood(int connection)
{
    if (!sendAll(connection, kHead, std::strlen(kHead), m_stopping))
        return;
    const std::string body(64 * 1024, 'A');
    char size[32];
    const int sizeLength = std::snprintf(size, sizeof size, "%zx\r\n", body.size());
    while (!m_stopping.load()) {
        if (!sendAll(connection, size, std::size_t(sizeLength), m_stopping)
            || !sendAll(connection, body.data(), body.size(), m_stopping)
            || !sendAll(connection, "\r\n", 2, m_stopping)) {
            m_closed = !m_stopping.load();
            return;
        }
        // Counted once a chunk is complete: a client that leaves during the fourth shows 196608
        // bytes.
        m_sent += qint64(body.size());
    }
}

} // namespace zavo::test
