// A server's port is its own: a second server, even of another process,
// cannot listen on it and take a share of its connections.
#include "local_server.h"
#include "server_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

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

} // namespace
} // namespace zavo::server::testing
