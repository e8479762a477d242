#include "local_server.h"

#include "answer_compression.h"
#include "connection_answers.h"
#include "database.h"
#include "engine.h"
#include "http_guard.h"
#include "query_string.h"
#include "request_framing.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <stdexcept>
#include <thread>

namespace zavo::server {

namespace {

constexpr const char *kHost = "127.0.0.1";
// A request must keep coming: a pause this long while reading it closes the
// connection; so does a kept-alive connection this long without a request.
constexpr auto kReadPause = std::chrono::seconds(3);
constexpr auto kIdleConnection = std::chrono::seconds(5);
constexpr auto kWriteStall = std::chrono::seconds(5);
constexpr std::size_t kMaxWorkerThreads = 1024;
// Threads beyond the kept ones, and read connections beyond these few, end
// after this long unused: a burst leaves neither behind (each connection
// holds a page cache of up to 16 MiB).
constexpr auto kIdleThread = std::chrono::seconds(5);
constexpr auto kIdleReadConnection = std::chrono::seconds(5);
constexpr std::size_t kKeptReadConnections = 4;
// Told on every answer: the largest request body the server reads.
constexpr const char *kRequestLimitHeader = "ZAVO-Max-Request-Bytes";

// A file part's name as a form submission escapes it: a quote in it comes
// as "%22", so that it cannot end the header's quoted value.
std::string formFileName(std::string name)
{
    for (std::size_t at = name.find("%22"); at != std::string::npos; at = name.find("%22", at + 1))
        name.replace(at, 3, "\"");
    return name;
}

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
        out.parts.emplace(name, FormPart{part.content, formFileName(part.filename), part.content_type});
    return out;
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

// The request a head names, without its body.
HttpRequest requestOfHead(std::string_view head, const PeerAddress &peer)
{
    const RequestHead parsed = parseRequestHead(head);
    HttpRequest request;
    request.method = parsed.method;
    request.path = parsed.target.substr(0, parsed.target.find('?'));
    request.query = parseQueryString(parsed.target);
    for (const auto &[name, value] : parsed.headers)
        request.headers.emplace(name, value);
    request.peerAddress = peer.ip;
    return request;
}

std::string envelopeText(const std::string &code, const std::string &message)
{
    return errorEnvelope(code, message).dump();
}

// Whom a sign-in waiting for its turn stands for at its address: the device
// that signed in before, as a number apart from the sessions' (0: a
// stranger, among the connections that carried no session). The real user's
// waiting sign-in is then not the first to go when a process fills his
// address with connections of no session.
std::uint64_t waitingHolderOf(const SignInTurn &turn)
{
    return turn.device.empty() ? 0 : std::hash<std::string>{}("device\n" + turn.device) | 1;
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

ConnectionLimits LocalServer::connectionLimits() const
{
    ConnectionLimits limits;
    limits.framing = FramingLimits{options_.maxHeaderLines,
                                   limits.framing.maxHeadBytes,
                                   options_.maxBodyBytes};
    limits.headDeadline = std::chrono::milliseconds(options_.requestHeadDeadlineMs);
    limits.slowestBodyBytesPerSecond = options_.slowestBodyBytesPerSecond;
    limits.bodyRateWindow = std::chrono::milliseconds(options_.bodyRateWindowMs);
    limits.readPause = kReadPause;
    limits.idle = kIdleConnection;
    limits.writeStall = kWriteStall;
    limits.maxConnectionsPerAddress = options_.maxConnectionsPerAddress;
    limits.keptThreads = static_cast<std::size_t>(std::max(1, options_.workerThreads));
    limits.maxThreads = kMaxWorkerThreads;
    limits.idleThread = kIdleThread;
    return limits;
}

int LocalServer::start()
{
    std::signal(SIGPIPE, SIG_IGN); // a client that hangs up must not end the process
    const ConnectionLimits limits = connectionLimits();
    HubCallbacks callbacks;
    callbacks.turns = TurnSource{[this] { return engine_->state().signInBrake.dueTurns(); },
                                 [this](std::uint64_t ticket) {
                                     engine_->state().signInBrake.forgetTurn(ticket);
                                 }};
    callbacks.headCheck = [this](std::string_view head,
                                 const PeerAddress &peer) -> std::optional<std::string> {
        const auto refusal = engine_->refusalOfHead(requestOfHead(head, peer));
        if (!refusal)
            return std::nullopt;
        return closingAnswer(refusal->status, refusal->body);
    };
    callbacks.release = [this] {
        return engine_->state().database.closeIdleConnections(kIdleReadConnection,
                                                               kKeptReadConnections)
               > 0;
    };
    if (tls()) {
        http_ = makeGuardedTlsServer(limits, callbacks, *options_.tlsCert, *options_.tlsKey);
        if (!http_->is_valid())
            throw std::runtime_error("cannot load the TLS certificate or key");
    } else {
        http_ = makeGuardedServer(limits, callbacks);
    }
    httplib::Server &http = *http_;
    http.set_payload_max_length(options_.maxBodyBytes);
    // Each kept-alive answer tells these in its "Keep-Alive" header: clients
    // keep an idle connection by the time told.
    http.set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits.idle).count());
    http.set_keep_alive_max_count(limits.keepAliveRequests);
    // The library's default also sets SO_REUSEPORT, which lets a second
    // server, even of another process, listen on the same port and take a
    // share of its connections (binding port 0 may hand out such a port).
    http.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });

    // More requests at once than processors only makes each one slower, and
    // a writer put off its processor holds every other writer back.
    const int turns = requestTurnsOf(options_);
    turns_ = std::make_unique<std::counting_semaphore<>>(turns);
    auto handler = [this](const httplib::Request &request, httplib::Response &response) {
        HttpRequest incoming = toRequest(request);
        RequestRun *run = currentRequestRun();
        const SignInTurn turn = engine_->signInTurn(incoming, run ? run->ticket : 0);
        if (turn.kind == SignInTurn::Kind::Later && run) {
            run->deferral = Deferral{turn.ticket, turn.latest, waitingHolderOf(turn)};
            return;
        }
        incoming.signInTurnedAway = turn.kind == SignInTurn::Kind::Busy;
        turns_->acquire();
        RequestSlot slot(*turns_);
        HttpResponse answer;
        try {
            answer = engine_->handle(incoming);
        } catch (...) {
            slot.giveUp();
            engine_->endSignInTurn(turn);
            throw;
        }
        slot.giveUp();
        engine_->endSignInTurn(turn);
        if (run) {
            run->holder = answer.holder;
            run->drop = answer.closeConnection;
        }
        response.status = answer.status;
        // Moved rather than copied: a page of documents is large.
        response.body = std::move(answer.body);
        response.set_header("Content-Type", answer.contentType);
        for (const auto &[name, value] : answer.headers)
            response.set_header(name, value);
        // A client refuses a file beyond it before sending it, rather than
        // losing the refusal to a connection closed under a long upload.
        response.set_header(kRequestLimitHeader, std::to_string(options_.maxBodyBytes));
        if (response.body.size() >= kCompressedAnswerBytes
            && acceptsGzip(request.get_header_value("Accept-Encoding"))) {
            response.body = gzipped(response.body);
            response.set_header("Content-Encoding", "gzip");
            response.set_header("Vary", "Accept-Encoding");
        }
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
                response.set_content(tooLargeRequestEnvelope(), "application/json; charset=utf-8");
            } else {
                response.set_content(invalidRequestEnvelope(), "application/json; charset=utf-8");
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

HubTally LocalServer::connectionTally() const
{
    const ConnectionHub *hub = http_ ? hubOf(*http_) : nullptr;
    return hub ? hub->tally() : HubTally{};
}

std::size_t LocalServer::workerThreads() const
{
    const ConnectionHub *hub = http_ ? hubOf(*http_) : nullptr;
    return hub ? hub->threadCount() : 0;
}

void LocalServer::stop()
{
    if (http_)
        http_->stop();
    if (thread_.joinable())
        thread_.join();
}

} // namespace zavo::server
