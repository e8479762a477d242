/*
 * Runs the server from the command line until SIGINT or SIGTERM, and exits with 0 after such a
 * stop, 1 when an exception ends it and 2 on unusable options.
 */
#include "local_server.h"
#include "memory_tuning.h"
#include "server_options.h"

#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    using namespace zavo::server;
    const ParsedOptions parsed = parseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr,
                     "zavo_local_server: %s\n%s",
                     parsed.error.c_str(),
                     serverUsage().c_str());
        return 2;
    }

    keepFreedMemoryForReuse(requestTurnsOf(*parsed.options));

    // Every thread, the server's included, leaves SIGINT and SIGTERM to sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the mask of the thread that creates them, so this must come before the
    // server starts its own.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        LocalServer server(*parsed.options);
        const int port = server.start();
        std::printf("listening on %s://127.0.0.1:%d\n", server.tls() ? "https" : "http", port);
        // Output to a pipe is buffered; without the flush, a parent process waiting for the port
        // would not see it.
        std::fflush(stdout);

        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
        std::printf("stopped\n");
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "zavo_local_server: %s\n", error.what());
        return 1;
    }
}
