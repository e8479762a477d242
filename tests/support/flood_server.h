#pragma once

// An HTTP server on 127.0.0.1 that answers every request with an endless
// chunked body, written from a thread of its own as fast as the client takes
// it: what a client reads while its main thread is busy shows in the bytes
// the server managed to send. One connection at a time.
#include <QString>

#include <atomic>
#include <thread>

namespace zavo::test {

class FloodServer
{
public:
    FloodServer();
    ~FloodServer();
    FloodServer(const FloodServer &) = delete;
    FloodServer &operator=(const FloodServer &) = delete;

    QString baseUrl() const;
    // Bytes of body sent on the last connection, and whether the client
    // closed it (the server stops writing then).
    qint64 sentBytes() const { return m_sent.load(); }
    bool closedByClient() const { return m_closed.load(); }

private:
    void serve();
    void flood(int connection);

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<qint64> m_sent{0};
    std::atomic<bool> m_closed{false};
    std::thread m_thread;
};

} // namespace zavo::test
