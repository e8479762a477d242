#pragma once

// A local process holding many connections to the server: each sends a head
// that declares a body of 8,000,000 bytes, then a byte a second (or sends
// nothing at all), and is opened again as soon as the server closes it.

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
    };

    ConnectionAttack(int port, Plan plan)
        : port_(port)
        , plan_(plan)
        , sockets_(static_cast<std::size_t>(plan.connections), -1)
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

    void renew(std::size_t slot)
    {
        int &fd = sockets_[slot];
        if (fd >= 0) {
            ::close(fd);
            ++renewed_;
        }
        fd = connectFrom(addressOf(slot), port_);
        static const std::string head = "POST /Sale/Search HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                        "Content-Type: application/json\r\n"
                                        "Content-Length: 8000000\r\n\r\n";
        if (fd >= 0 && plan_.trickle && !sendAll(fd, head)) {
            ::close(fd);
            fd = -1;
        }
    }

    // The server's answer (a refusal) or its close both end a connection.
    static bool endedByServer(int fd)
    {
        pollfd entry{fd, POLLIN, 0};
        return ::poll(&entry, 1, 0) > 0;
    }

    void keepUp()
    {
        while (!stopping_) {
            int held = 0;
            for (std::size_t i = 0; i < sockets_.size() && !stopping_; ++i) {
                if (sockets_[i] < 0 || endedByServer(sockets_[i]))
                    renew(i);
                if (sockets_[i] >= 0 && plan_.trickle
                    && ::send(sockets_[i], "x", 1, MSG_NOSIGNAL | MSG_DONTWAIT) != 1)
                    renew(i);
                held += sockets_[i] >= 0;
            }
            held_ = held;
            for (int waited = 0; waited < 20 && !stopping_; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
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
