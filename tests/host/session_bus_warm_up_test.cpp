// The host connects to the session bus on a thread of its own at start, so
// that Qt's accessibility bridge, which asks for the bus when the first
// widget shows, finds the connection made instead of waiting for it on the
// main thread. Tried against a bus of our own that takes the connection and
// holds it unanswered until told.
#include "linux_platform.h"

#include "fresh_process.h"
#include "scoped_environment_variable.h"
#include "wait_for.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Listens on a local socket, counts the connections it takes and holds the
// first one open, unanswered, until released or `hold` has passed; then
// closes it, which the client takes as a failed connection.
class SilentBus
{
public:
    SilentBus(const QString &path, std::chrono::milliseconds hold)
        : m_listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = path.toLocal8Bit();
        std::memcpy(address.sun_path, name.constData(),
                    std::min(sizeof address.sun_path - 1, std::size_t(name.size())));
        m_listening = ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
                      && ::listen(m_listener, 4) == 0;
        m_server = std::thread([this, hold] { serve(hold); });
    }
    ~SilentBus()
    {
        release();
        m_server.join();
        ::close(m_listener);
    }

    bool listening() const { return m_listening; }
    int connections() const { return m_connections; }
    bool closed() const { return m_closed; }
    void release() { m_released = true; }

private:
    void serve(std::chrono::milliseconds hold)
    {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        int held = -1;
        std::chrono::steady_clock::time_point heldSince;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd wanted{m_listener, POLLIN, 0};
            if (::poll(&wanted, 1, 10) == 1) {
                const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (client >= 0) {
                    ++m_connections;
                    if (held < 0) {
                        held = client;
                        heldSince = std::chrono::steady_clock::now();
                    } else {
                        ::close(client);
                    }
                }
            }
            if (held >= 0 && !m_closed
                && (m_released || std::chrono::steady_clock::now() - heldSince > hold)) {
                ::close(held);
                m_closed = true;
            }
            if (m_released && m_closed)
                return;
            if (m_released && held < 0)
                return;
        }
    }

    int m_listener;
    bool m_listening = false;
    std::atomic<int> m_connections = 0;
    std::atomic<bool> m_closed = false;
    std::atomic<bool> m_released = false;
    std::thread m_server;
};

TEST(SessionBusWarmUp, ConnectsWhileTheMainThreadGoesOnAndQtKeepsThatOneConnection)
{
    // Qt keeps its first session bus for the whole process.
    if (!zavo::test::isAloneInANewProcess()) {
        EXPECT_TRUE(zavo::test::passesAloneInANewProcess());
        return;
    }
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString path = home.filePath(QStringLiteral("bus"));
    // Long enough for a loaded machine to start the thread and connect; a
    // main thread that waited for the bus would be held all that time.
    SilentBus bus(path, 5s);
    ASSERT_TRUE(bus.listening());
    const zavo::test::ScopedEnvironmentVariable address("DBUS_SESSION_BUS_ADDRESS",
                                                        "unix:path=" + path.toLocal8Bit());

    auto warmUp = std::make_unique<zavo::host::SessionBusWarmUp>();
    EXPECT_FALSE(bus.closed()) << "the main thread waited for the bus";
    EXPECT_TRUE(zavo::test::waitUntil([&] { return bus.connections() == 1; }, 4s))
        << "no connection to the session bus";
    EXPECT_FALSE(bus.closed()) << "the connection was not held when the main thread went on";
    bus.release();
    warmUp.reset();

    // What the accessibility bridge asks for later is the connection made,
    // here known to have failed, not a second attempt.
    EXPECT_FALSE(QDBusConnection::sessionBus().isConnected());
    EXPECT_EQ(bus.connections(), 1);
}

} // namespace
