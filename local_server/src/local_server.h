#pragma once

#include "connection_hub.h"
#include "domain.h"
#include "server_options.h"

#include <memory>
#include <semaphore>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace zavo::server {

class Engine;

// The engine behind an HTTP(S) listener on 127.0.0.1.
class LocalServer
{
public:
    explicit LocalServer(const ServerOptions &options, std::vector<Domain> extra = {});
    ~LocalServer();
    LocalServer(const LocalServer &) = delete;
    LocalServer &operator=(const LocalServer &) = delete;

    // Binds (port 0 picks a free one) and serves on a background thread.
    // Returns the port; throws when the port or the certificate is unusable.
    int start();
    void stop();

    int port() const { return port_; }
    // What the listener's hub did so far, and the threads it runs requests on.
    HubTally connectionTally() const;
    std::size_t workerThreads() const;
    bool tls() const;
    Engine &engine() { return *engine_; }

private:
    ConnectionLimits connectionLimits() const;

    ServerOptions options_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    std::unique_ptr<std::counting_semaphore<>> turns_;
    int port_ = 0;
};

} // namespace zavo::server
