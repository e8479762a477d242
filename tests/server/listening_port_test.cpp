// A server's port is its own: a second server, even of another process,
// cannot listen on it and take a share of its connections.
#include "local_server.h"
#include "raw_client.h"
#include "server_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace zavo::server::testing {
namespace {

TEST(ListeningPort, ASecondServerCannotListenOnATakenPort)
{
    LocalServer first(memoryOptions());
    const int port = first.start();
    ASSERT_GT(port, 0);

    ServerOptions options = memoryOptions();
    options.port = port;
    LocalServer second(options);
    EXPECT_THROW(second.start(), std::runtime_error);
    first.stop();
}

// Clients that connect at once, faster than the server takes their
// connections, still all reach it: the handshakes wait in the listening
// queue instead of being dropped, and no connection the client believes
// open is reset at its first request.
TEST(ListeningPort, ClientsConnectingAtOnceAreAllAnswered)
{
    LocalServer server(memoryOptions());
    const int port = server.start();
    ASSERT_GT(port, 0);
    constexpr int kClients = 200;
    std::vector<int> sockets;
    for (int i = 0; i < kClients; ++i)
        sockets.push_back(connectTo(port));
    int answered = 0;
    for (const int fd : sockets) {
        if (fd < 0)
            continue;
        if (sendAll(fd, "GET /Health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")
            && answerCount(readUntilClosed(fd, 10).bytes) == 1)
            ++answered;
        ::close(fd);
    }
    EXPECT_EQ(answered, kClients);
    server.stop();
}

} // namespace
} // namespace zavo::server::testing
