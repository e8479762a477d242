#include "http_guard.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace zavo::server {

namespace {

thread_local RequestRun *t_currentRun = nullptr;

// The stream the HTTP library reads one whole request from, as the hub read
// it, and writes its answer into, for the hub to send.
class BufferedStream final : public httplib::Stream
{
public:
    explicit BufferedStream(const RequestJob &job)
        : job_(job)
    {}

    std::string takeAnswer() { return std::move(answer_); }

    bool is_readable() const override { return read_ < job_.bytes.size(); }
    bool is_writable() const override { return true; }

    ssize_t read(char *ptr, std::size_t size) override
    {
        const std::size_t count = std::min(size, job_.bytes.size() - read_);
        std::memcpy(ptr, job_.bytes.data() + read_, count);
        read_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char *ptr, std::size_t size) override
    {
        answer_.append(ptr, size);
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        ip = job_.peer.ip;
        port = job_.peer.port;
    }

    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        ip = job_.peer.localIp;
        port = job_.peer.localPort;
    }

    socket_t socket() const override { return job_.socket; }

private:
    const RequestJob &job_;
    std::size_t read_ = 0;
    std::string answer_;
};

// The listener hands each accepted connection to the hub at once.
class HubQueue final : public httplib::TaskQueue
{
public:
    explicit HubQueue(ConnectionHub &hub)
        : hub_(hub)
    {}

    void enqueue(std::function<void()> job) override { job(); }
    void shutdown() override { hub_.stop(); }

private:
    ConnectionHub &hub_;
};

template<class Base>
class GuardedServer final : public Base
{
public:
    template<class... Args>
    explicit GuardedServer(const ConnectionLimits &limits, HubCallbacks callbacks, Args &&...args)
        : Base(std::forward<Args>(args)...)
        , limits_(limits)
        , callbacks_(std::move(callbacks))
    {
        this->new_task_queue = [this] {
            hub_ = std::make_unique<ConnectionHub>(
                limits_,
                [this](const RequestJob &job) { return run(job); },
                callbacks_,
                tlsContext());
            return new HubQueue(*hub_);
        };
    }

    ~GuardedServer() override { hub_.reset(); }

    const ConnectionHub *hub() const { return hub_.get(); }

private:
    ssl_ctx_st *tlsContext()
    {
        if constexpr (std::is_base_of_v<httplib::SSLServer, Base>)
            return this->ssl_context();
        else
            return nullptr;
    }

    // Called by the listener for each connection it accepts.
    bool process_and_close_socket(socket_t sock) override
    {
        hub_->adopt(sock);
        return true;
    }

    RequestOutcome run(const RequestJob &job)
    {
        BufferedStream stream(job);
        RequestRun run;
        run.ticket = job.ticket;
        t_currentRun = &run;
        bool closed = false;
        const std::function<void(httplib::Request &)> noSetup = [](httplib::Request &) {};
        const bool answered = this->process_request(stream, job.lastOnConnection, closed, noSetup);
        t_currentRun = nullptr;
        RequestOutcome outcome;
        if (run.deferral) {
            outcome.deferral = run.deferral;
            return outcome;
        }
        outcome.answer = stream.takeAnswer();
        outcome.close = !answered || closed;
        outcome.drop = run.drop;
        outcome.holder = run.holder;
        return outcome;
    }

    const ConnectionLimits limits_;
    const HubCallbacks callbacks_;
    std::unique_ptr<ConnectionHub> hub_;
};

// The listening socket is a protected member of the library's server.
struct ListeningSocket : httplib::Server
{
    static socket_t of(httplib::Server &server) { return server.*(&ListeningSocket::svr_sock_); }
};

} // namespace

RequestRun *currentRequestRun()
{
    return t_currentRun;
}

void widenListeningQueue(httplib::Server &server)
{
    const socket_t sock = ListeningSocket::of(server);
    if (sock != INVALID_SOCKET)
        ::listen(sock, SOMAXCONN); // a listening socket takes the new length in place
}

std::unique_ptr<httplib::Server> makeGuardedServer(const ConnectionLimits &limits,
                                                   HubCallbacks callbacks)
{
    return std::make_unique<GuardedServer<httplib::Server>>(limits, std::move(callbacks));
}

std::unique_ptr<httplib::Server> makeGuardedTlsServer(const ConnectionLimits &limits,
                                                      HubCallbacks callbacks,
                                                      const std::string &certificateFile,
                                                      const std::string &keyFile)
{
    return std::make_unique<GuardedServer<httplib::SSLServer>>(limits,
                                                               std::move(callbacks),
                                                               certificateFile.c_str(),
                                                               keyFile.c_str());
}

const ConnectionHub *hubOf(const httplib::Server &server)
{
    if (const auto *plain = dynamic_cast<const GuardedServer<httplib::Server> *>(&server))
        return plain->hub();
    if (const auto *secure = dynamic_cast<const GuardedServer<httplib::SSLServer> *>(&server))
        return secure->hub();
    return nullptr;
}

} // namespace zavo::server
