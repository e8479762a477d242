#pragma once

// A local process holding many connections to the server, each opened again
// as soon as the server closes it. Each sends a head that declares a body of
// 8,000,000 bytes, then a byte a second; or sends nothing at all; or sends
// requests of its own: signed-in requests whose answers it reads, so that
// every connection carried a session and idles, or requests in a row whose
// answers it never reads, through a receiving buffer kept small, so that
// the server's answers stall.

#include "raw_client.h"

#include <poll.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace zavo::server::testing {

class ConnectionAttack
{
public:
    struct Plan
    {
        int connections = 1100;
        int addresses = 1; // 1: all from 127.0.0.1, else 127.0.1.1 onwards
        bool trickle = true;
        // Requests each connection sends when it opens (instead of a trickle).
        std::string opening = {};
        bool readAnswers = true;
        int receiveBuffer = 0; // bytes; 0: the system's
    };

    ConnectionAttack(int port, Plan plan)
        : port_(port)
        , plan_(std::move(plan))
        , sockets_(static_cast<std::size_t>(plan_.connections), -1)
    {}
    ~ConnectionAttack() { stop(); }
    ConnectionAttack(const ConnectionAttack &) = delete;
    ConnectionAttack &operator=(const ConnectionAttack &) = delete;

    // Room for that many sockets in this process, beside its own files.
    static bool roomFor(int connections)
    {
        rlimit files{};
        if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
            return false;
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
        ::getrlimit(RLIMIT_NOFILE, &files);
        return files.rlim_cur == RLIM_INFINITY
               || files.rlim_cur >= static_cast<rlim_t>(connections) + 256;
    }

    // Opens every connection, then keeps them up on a thread of its own.
    void start()
    {
        for (std::size_t i = 0; i < sockets_.size(); ++i)
            renew(i);
        thread_ = std::thread([this] { keepUp(); });
    }

    void stop()
    {
        stopping_ = true;
        if (thread_.joinable())
            thread_.join();
        for (int &fd : sockets_)
            if (fd >= 0) {
                ::close(fd);
                fd = -1;
            }
    }

    int held() const { return held_; }
    int renewed() const { return renewed_; }

private:
    std::string addressOf(std::size_t slot) const
    {
        if (plan_.addresses <= 1)
            return "127.0.0.1";
        return "127.0.1." + std::to_string(1 + slot % static_cast<std::size_t>(plan_.addresses));
    }

    bool trickles() const { return plan_.trickle && plan_.opening.empty(); }

    int connectOf(std::size_t slot) const
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd >= 0 && plan_.receiveBuffer > 0)
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &plan_.receiveBuffer, sizeof plan_.receiveBuffer);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        if (fd >= 0
            && (::inet_pton(AF_INET, addressOf(slot).c_str(), &local.sin_addr) != 1
                || ::bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0)) {
            ::close(fd);
            return -1;
        }
        return connectedTo(fd, port_);
    }

    void renew(std::size_t slot)
    {
        int &fd = sockets_[slot];
        if (fd >= 0) {
            ::close(fd);
            ++renewed_;
        }
        fd = connectOf(slot);
        static const std::string head = "POST /Sale/Search HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                        "Content-Type: application/json\r\n"
                                        "Content-Length: 8000000\r\n\r\n";
        const std::string &opening = trickles() ? head : plan_.opening;
        if (fd >= 0 && !opening.empty() && !sendAll(fd, opening)) {
            ::close(fd);
            fd = -1;
        }
    }

    // Whether the server ended the connection. A trickle's or an idle
    // connection's is ended by any answer (a refusal) or its close; of one
    // that sent requests, what the server answered is read and dropped when
    // the plan reads answers, and only its close ends it.
    bool endedByServer(int fd) const
    {
        pollfd entry{fd, static_cast<short>(POLLIN | POLLRDHUP), 0};
        if (::poll(&entry, 1, 0) <= 0)
            return false;
        if (plan_.opening.empty() || (entry.revents & (POLLRDHUP | POLLHUP | POLLERR)))
            return true;
        char buffer[4096];
        while (plan_.readAnswers) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n == 0)
                return true;
            if (n < 0)
                return false;
        }
        return false;
    }

    void keepUp()
    {
        // A trickle sends a byte a second; requests are opened again at once.
        const int pauses = plan_.opening.empty() ? 20 : 1;
        const auto pause = std::chrono::milliseconds(plan_.opening.empty() ? 50 : 20);
        while (!stopping_) {
            int held = 0;
            for (std::size_t i = 0; i < sockets_.size() && !stopping_; ++i) {
                if (sockets_[i] < 0 || endedByServer(sockets_[i]))
                    renew(i);
                if (sockets_[i] >= 0 && trickles()
                    && ::send(sockets_[i], "x", 1, MSG_NOSIGNAL | MSG_DONTWAIT) != 1)
                    renew(i);
                held += sockets_[i] >= 0;
            }
            held_ = held;
            for (int waited = 0; waited < pauses && !stopping_; ++waited)
                std::this_thread::sleep_for(pause);
        }
    }

    const int port_;
    const Plan plan_;
    std::vector<int> sockets_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> held_{0};
    std::atomic<int> renewed_{0};
};

} // namespace zavo::server::testing
