#pragma once

// A bare TCP client for requests no HTTP client library would send.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <string>

namespace zavo::server::testing {

// `fd` connected to 127.0.0.1:port, or -1 (and `fd` closed).
inline int connectedTo(int fd, int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

// A connection to 127.0.0.1:port, or -1.
inline int connectTo(int port)
{
    return connectedTo(::socket(AF_INET, SOCK_STREAM, 0), port);
}

// A connection to 127.0.0.1:port from the loopback address `from` (any
// 127.x.y.z), or -1.
inline int connectFrom(const std::string &from, int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    if (fd >= 0
        && (::inet_pton(AF_INET, from.c_str(), &local.sin_addr) != 1
            || ::bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0)) {
        ::close(fd);
        return -1;
    }
    return connectedTo(fd, port);
}

inline bool sendAll(int fd, const std::string &bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

struct RawReply
{
    std::string bytes;   // everything the server sent
    bool closed = false; // the server ended the connection within the wait
};

// Reads until the server closes the connection or `waitSeconds` pass.
inline RawReply readUntilClosed(int fd, int waitSeconds)
{
    timeval limit{waitSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    RawReply reply;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            reply.bytes.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        reply.closed = n == 0;
        return reply;
    }
}

// How many answers ("HTTP/1.1 NNN") the bytes hold.
inline int answerCount(const std::string &bytes)
{
    int count = 0;
    for (auto at = bytes.find("HTTP/1.1 "); at != std::string::npos;
         at = bytes.find("HTTP/1.1 ", at + 1))
        ++count;
    return count;
}

} // namespace zavo::server::testing
