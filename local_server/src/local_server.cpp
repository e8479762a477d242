#include "local_server.h"

#include "database.h"
#include "engine.h"
#include "http_guard.h"
#include "query_string.h"

#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace zavo::server {

namespace {

constexpr const char *kHost = "127.0.0.1";
// A request must keep coming: a pause this long while reading it, or between
// two requests of a kept-alive connection, closes the connection.
constexpr time_t kReadTimeoutSeconds = 3;
constexpr time_t kKeepAliveTimeoutSeconds = 5;
constexpr time_t kWriteTimeoutSeconds = 5;
constexpr std::size_t kMaxConnectionThreads = 1024;

// Serves each connection on a thread of its own, reusing idle threads. The
// HTTP library keeps a connection on its thread while it is open, so with a
// fixed pool a few slow or idle clients would keep every other one waiting;
// here they only hold their own thread until their time-out. `kept` threads
// are started up front; at most `limit` run at once. A new connection goes to
// the thread that became idle last: clients that come and go one after the
// other are served by one thread, whose heap keeps what their answers freed,
// instead of each thread of the pool in turn keeping a heap that size.
class ConnectionThreads : public httplib::TaskQueue
{
public:
    ConnectionThreads(std::size_t kept, std::size_t limit)
        : limit_(std::max(kept, limit))
    {
        std::lock_guard lock(mutex_);
        while (threads_.size() < kept)
            start({});
    }

    void enqueue(std::function<void()> job) override
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            Worker *worker = idle_.back();
            idle_.pop_back();
            worker->job = std::move(job);
            worker->wake.notify_one();
        } else if (threads_.size() < limit_) {
            start(std::move(job));
        } else {
            jobs_.push_back(std::move(job));
        }
    }

    void shutdown() override
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            for (Worker *worker : idle_)
                worker->wake.notify_one();
        }
        for (auto &thread : threads_)
            thread.join();
    }

private:
    struct Worker
    {
        std::condition_variable wake;
        std::function<void()> job;
    };

    // Called with the mutex held.
    void start(std::function<void()> first)
    {
        workers_.push_back(std::make_unique<Worker>());
        Worker *worker = workers_.back().get();
        worker->job = std::move(first);
        threads_.emplace_back([this, worker] { work(*worker); });
    }

    void work(Worker &worker)
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!worker.job && !jobs_.empty()) {
                worker.job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            if (!worker.job) {
                if (stopping_)
                    return;
                idle_.push_back(&worker);
                worker.wake.wait(lock, [&] { return worker.job || stopping_; });
                if (!worker.job) {
                    std::erase(idle_, &worker);
                    return;
                }
            }
            std::function<void()> job = std::move(worker.job);
            worker.job = nullptr;
            lock.unlock();
            job();
            lock.lock();
        }
    }

    const std::size_t limit_;
    std::mutex mutex_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::vector<Worker *> idle_; // the last to become idle at the back
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

HttpRequest toRequest(const httplib::Request &in)
{
    HttpRequest out;
    out.method = in.method;
    out.path = in.path;
    out.body = in.body;
    out.peerAddress = in.remote_addr;
    for (const auto &[name, value] : in.headers)
        out.headers.emplace(name, value);
    // Read from the raw target rather than the library's parameters, which
    // split a pair on its last "=" and mix in form fields of the body.
    out.query = parseQueryString(in.target);
    for (const auto &[name, part] : in.files)
        out.parts.emplace(name, FormPart{part.content, part.filename, part.content_type});
    return out;
}

int portOf(const sockaddr_storage &address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in &>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6 &>(address).sin6_port);
    return -1;
}

// The HTTP library gives handlers no socket, so the test-only "closed
// connection" fault finds the request's socket by its two ports and shuts it.
void dropConnection(const httplib::Request &request)
{
    DIR *fds = opendir("/proc/self/fd");
    if (!fds)
        return;
    while (dirent *entry = readdir(fds)) {
        const int fd = std::atoi(entry->d_name);
        if (fd <= 2)
            continue;
        sockaddr_storage local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr *>(&local), &localSize) != 0
            || getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &peerSize) != 0)
            continue;
        if (portOf(local) == request.local_port && portOf(peer) == request.remote_port) {
            ::shutdown(fd, SHUT_RDWR);
            break;
        }
    }
    closedir(fds);
}

// The request slot a handler holds: lent to another request while the
// handler waits for the writers' turn (a waiting writer does no work), taken
// back after that turn.
class RequestSlot : public TurnLender
{
public:
    explicit RequestSlot(std::counting_semaphore<> &turns)
        : turns_(turns)
    {
        Database::setThreadTurnLender(this);
    }
    ~RequestSlot() override { Database::setThreadTurnLender(nullptr); }
    RequestSlot(const RequestSlot &) = delete;
    RequestSlot &operator=(const RequestSlot &) = delete;

    void lend() override { turns_.release(); }
    void takeBack() override { turns_.acquire(); }
    void giveUp()
    {
        Database::setThreadTurnLender(nullptr);
        turns_.release();
    }

private:
    std::counting_semaphore<> &turns_;
};

std::string envelopeText(const std::string &code, const std::string &message)
{
    return errorEnvelope(code, message).dump();
}

} // namespace

LocalServer::LocalServer(const ServerOptions &options, std::vector<Domain> extra)
    : options_(options)
    , engine_(std::make_unique<Engine>(options, std::move(extra)))
{}

LocalServer::~LocalServer()
{
    stop();
}

bool LocalServer::tls() const
{
    return options_.tlsCert.has_value();
}

int LocalServer::start()
{
    std::signal(SIGPIPE, SIG_IGN); // a client that hangs up must not end the process
    const RequestHeadLimits limits{std::chrono::milliseconds(options_.requestHeadDeadlineMs),
                                   options_.maxHeaderLines,
                                   options_.slowestBodyBytesPerSecond,
                                   options_.maxBodyBytes};
    if (tls()) {
        http_ = makeGuardedTlsServer(limits, *options_.tlsCert, *options_.tlsKey);
        if (!http_->is_valid())
            throw std::runtime_error("cannot load the TLS certificate or key");
    } else {
        http_ = makeGuardedServer(limits);
    }
    httplib::Server &http = *http_;
    const auto threads = static_cast<std::size_t>(std::max(1, options_.workerThreads));
    http.new_task_queue = [threads] {
        return new ConnectionThreads(threads, kMaxConnectionThreads);
    };
    http.set_payload_max_length(options_.maxBodyBytes);
    http.set_keep_alive_max_count(100000);
    http.set_keep_alive_timeout(kKeepAliveTimeoutSeconds);
    http.set_read_timeout(kReadTimeoutSeconds, 0);
    http.set_write_timeout(kWriteTimeoutSeconds, 0);
    http.set_tcp_nodelay(true);
    // The library's default also sets SO_REUSEPORT, which lets a second
    // server, even of another process, listen on the same port and take a
    // share of its connections (binding port 0 may hand out such a port).
    http.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });

    // More requests at once than processors only makes each one slower, and
    // a writer put off its processor holds every other writer back.
    const int turns = options_.concurrentRequests > 0
                          ? options_.concurrentRequests
                          : static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
    turns_ = std::make_unique<std::counting_semaphore<>>(turns);
    auto handler = [this](const httplib::Request &request, httplib::Response &response) {
        HttpRequest incoming = toRequest(request);
        if (const auto wait = engine_->waitBeforeHandling(incoming); wait.count() > 0)
            std::this_thread::sleep_for(wait);
        turns_->acquire();
        RequestSlot slot(*turns_);
        HttpResponse answer;
        try {
            answer = engine_->handle(incoming);
        } catch (...) {
            slot.giveUp();
            throw;
        }
        slot.giveUp();
        if (answer.closeConnection) {
            dropConnection(request);
            response.status = 500;
            return;
        }
        response.status = answer.status;
        // Moved rather than copied: a page of documents is large.
        response.body = std::move(answer.body);
        response.set_header("Content-Type", answer.contentType);
    };
    // A request without Content-Length or chunked body has no body: answer it
    // before the library waits for a body that is not coming (the client
    // sends a PUT without body that way).
    http.set_pre_routing_handler(
        [handler](const httplib::Request &request, httplib::Response &response) {
            if (request.has_header("Content-Length") || request.has_header("Transfer-Encoding"))
                return httplib::Server::HandlerResponse::Unhandled;
            handler(request, response);
            return httplib::Server::HandlerResponse::Handled;
        });
    const std::string everyPath = ".*";
    http.Get(everyPath, handler);
    http.Post(everyPath, handler);
    http.Put(everyPath, handler);
    http.Delete(everyPath, handler);
    http.Patch(everyPath, handler);
    http.Options(everyPath, handler);
    // Answers the HTTP library makes itself (oversized or unreadable requests)
    // get an envelope too.
    http.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request &, httplib::Response &response) {
            if (!response.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            if (response.status == 413) {
                response.status = 400;
                response.set_content(envelopeText("REQUEST_TOO_LARGE", "The request is too large."),
                                     "application/json; charset=utf-8");
            } else {
                response.set_content(envelopeText("INVALID_REQUEST", "The request is not valid."),
                                     "application/json; charset=utf-8");
            }
            return httplib::Server::HandlerResponse::Handled;
        }));
    http.set_exception_handler(
        [](const httplib::Request &, httplib::Response &response, std::exception_ptr) {
            response.status = 500;
            response.set_content(envelopeText("SERVER_ERROR",
                                              "An internal error occurred on the server."),
                                 "application/json; charset=utf-8");
        });

    if (options_.port == 0) {
        port_ = http.bind_to_any_port(kHost);
        if (port_ <= 0)
            throw std::runtime_error("cannot bind to a free port on 127.0.0.1");
    } else {
        if (!http.bind_to_port(kHost, options_.port))
            throw std::runtime_error("cannot bind to 127.0.0.1:" + std::to_string(options_.port));
        port_ = options_.port;
    }
    widenListeningQueue(http);
    thread_ = std::thread([&http] { http.listen_after_bind(); });
    // A stop that comes before the listening loop has begun would find
    // nothing to stop, and the loop would then run for ever.
    for (int waited = 0; !http.is_running() && waited < 5000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

void LocalServer::stop()
{
    if (http_)
        http_->stop();
    if (thread_.joinable())
        thread_.join();
}

} // namespace zavo::server
