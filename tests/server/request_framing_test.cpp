// Request heads that frame their body ambiguously, hold too many lines, or
// requests that come too slowly: each is refused or answered late and closed,
// and no byte after it is read as a request of its own.
#include "http_fixture.h"
#include "raw_client.h"

#include <openssl/ssl.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace zavo::server::testing {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kHeadDeadlineMs = 1500;

ServerOptions quickDeadlineOptions()
{
    ServerOptions options = memoryOptions();
    options.requestHeadDeadlineMs = kHeadDeadlineMs;
    options.bodyRateWindowMs = kHeadDeadlineMs;
    return options;
}

std::string headerLines(int count)
{
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += "X-Line-" + std::to_string(i) + ": " + std::to_string(i) + "\r\n";
    return lines;
}

class RequestFramingTest : public HttpServerTest
{
protected:
    RequestFramingTest()
        : HttpServerTest(quickDeadlineOptions())
    {}

    RawReply exchange(const std::string &bytes, int waitSeconds = 5)
    {
        const int fd = connectTo(port);
        EXPECT_GE(fd, 0);
        EXPECT_TRUE(sendAll(fd, bytes));
        RawReply reply = readUntilClosed(fd, waitSeconds);
        ::close(fd);
        return reply;
    }
};

// A health check hidden in the body of each request: answered only if the
// server read the body's framing differently from the client's.
const std::string kSmuggled = "GET /_Info/Health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

TEST_F(RequestFramingTest, AmbiguousOrOverlongHeadsGetOneRefusalAndTheConnectionCloses)
{
    const std::string start = "POST /_Info/Health HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const std::string length = std::to_string(kSmuggled.size());
    struct Case
    {
        const char *name;
        std::string request;
    };
    const std::vector<Case> cases{
        {"two lengths",
         start + "Content-Length: 0\r\nContent-Length: " + length + "\r\n\r\n" + kSmuggled},
        {"two equal lengths",
         start + "Content-Length: " + length + "\r\ncontent-length: " + length + "\r\n\r\n"
             + kSmuggled},
        {"length then coding",
         start + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + kSmuggled},
        {"coding then length",
         start + "TRANSFER-ENCODING: chunked\r\nContent-Length: 0\r\n\r\n0\r\n\r\n" + kSmuggled},
        {"space before the colon",
         start + "Content-Length: 0\r\nContent-Length : " + length + "\r\n\r\n" + kSmuggled},
        {"a list of lengths", start + "Content-Length: 0, " + length + "\r\n\r\n" + kSmuggled},
        {"a signed length", start + "Content-Length: +0\r\n\r\n" + kSmuggled},
        {"a negative length", start + "Content-Length: -1\r\n\r\n" + kSmuggled},
        {"a length with a tail", start + "Content-Length: 0x\r\n\r\n" + kSmuggled},
        {"an empty length", start + "Content-Length:\r\n\r\n" + kSmuggled},
        {"an encoded length", start + "Content-Length: %30\r\n\r\n" + kSmuggled},
        {"a length past any body", start + "Content-Length: 1" + std::string(30, '0') + "\r\n\r\n"},
        {"a compressed body", start + "Content-Encoding: gzip\r\nContent-Length: 2\r\n\r\n{}"},
        {"a chunked body's size that is not hexadecimal",
         start + "Transfer-Encoding: chunked\r\n\r\n0x2\r\n{}\r\n0\r\n\r\n" + kSmuggled},
        {"a transfer coding other than chunked",
         start + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n" + kSmuggled},
        {"101 header lines", start + headerLines(100) + "\r\n" + kSmuggled},
        {"no Host", "GET /_Info/Health HTTP/1.1\r\nAccept: */*\r\n\r\n"},
        {"two Hosts", start + "Host: elsewhere.example\r\n\r\n"},
        {"two Hosts in HTTP/1.0",
         "GET /_Info/Health HTTP/1.0\r\nHost: 127.0.0.1\r\nHost: 127.0.0.1\r\n\r\n"},
        {"a header line without a colon", start + "X-Note value\r\n\r\n"},
        {"a line folded onto the one before",
         start + "X-Note: a\r\n\tContent-Length: " + length + "\r\n\r\n" + kSmuggled},
        {"a line folded with a space", start + "X-Note: a\r\n b\r\n\r\n"},
        {"a NUL in a header's value", start + std::string("X-Note: a\0b\r\n\r\n", 15)},
        {"a NUL in a header's name", start + std::string("X-No\0te: a\r\n\r\n", 14)},
        {"endless header lines", start + headerLines(5000)},
    };
    for (const auto &c : cases) {
        const RawReply reply = exchange(c.request);
        EXPECT_EQ(reply.bytes.rfind("HTTP/1.1 400", 0), 0u) << c.name << ": " << reply.bytes;
        EXPECT_EQ(answerCount(reply.bytes), 1) << c.name << ": " << reply.bytes;
        EXPECT_NE(reply.bytes.find("\"errorCode\""), std::string::npos) << c.name;
        EXPECT_TRUE(reply.closed) << c.name;
    }
}

TEST_F(RequestFramingTest, WellFramedRequestsAreAnsweredOneAfterTheOther)
{
    const std::string health = "GET /_Info/Health HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const std::string last = health + "Connection: close\r\n";
    struct Case
    {
        const char *name;
        std::string requests;
        int answers;
    };
    const std::vector<Case> cases{
        {"100 header lines", last + headerLines(98) + "\r\n", 1},
        {"one length", last + "Content-Length: 2\r\n\r\n{}", 1},
        {"one length in blanks", last + "Content-Length: \t2 \r\n\r\n{}", 1},
        {"HTTP/1.0 without Host", "GET /_Info/Health HTTP/1.0\r\n\r\n", 1},
        {"a long header name",
         last + "X-" + std::string(200, 'n') + ": " + std::string(200, 'v') + "\r\n\r\n",
         1},
        {"three in a row",
         health + "\r\n" + health + "Content-Length: 0\r\n\r\n" + last + "\r\n",
         3},
        {"a chunked body, then another request",
         health + "Transfer-Encoding: chunked\r\n\r\n2;x=y\r\n{}\r\n0\r\nX-Trailer: 1\r\n\r\n"
             + last + "\r\n",
         2},
    };
    for (const auto &c : cases) {
        const RawReply reply = exchange(c.requests);
        EXPECT_EQ(answerCount(reply.bytes), c.answers) << c.name << ": " << reply.bytes;
        EXPECT_EQ(reply.bytes.rfind("HTTP/1.1 200", 0), 0u) << c.name << ": " << reply.bytes;
        EXPECT_TRUE(reply.closed) << c.name;
    }
}

// What the server sent within `waitMs` of a head that waits for "100 Continue".
std::string firstWords(int fd, int waitMs)
{
    std::string bytes;
    pollfd entry{fd, POLLIN, 0};
    char buffer[4096];
    while (bytes.find("\r\n\r\n") == std::string::npos && ::poll(&entry, 1, waitMs) > 0) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

// A client that asks before it sends its body is told to go on only by a
// request its head does not already refuse: a wrong access key is answered
// at once, without the body.
TEST_F(RequestFramingTest, ABodyIsAskedForOnlyOnceTheAccessKeyOfItsHeadIsChecked)
{
    const HeaderMap headers = applicationHeaders();
    const auto headOf = [&](const std::string &path, const std::string &key) {
        std::string head = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        for (const auto &[name, value] : headers)
            if (name != "ZAVO-Zavo-Access-Key")
                head += name + ": " + value + "\r\n";
        return head + "ZAVO-Zavo-Access-Key: " + key + "\r\nExpect: 100-continue\r\n"
               + "Content-Length: 2\r\n\r\n";
    };
    const std::string rightKey = headers.find("ZAVO-Zavo-Access-Key")->second;
    struct Case
    {
        const char *name;
        std::string head;
        const char *firstAnswer;
        const char *cause; // of the final answer
    };
    const std::vector<Case> cases{
        {"a wrong key", headOf("/Sale/Search", "12345"), "HTTP/1.1 401", "ACCESS_KEY_INVALID"},
        {"a wrong key to the sign-in", headOf("/Login", "x"), "HTTP/1.1 401", "ACCESS_KEY_INVALID"},
        {"no such route", headOf("/Nowhere", rightKey), "HTTP/1.1 404", "ROUTE_NOT_FOUND"},
        {"the right key", headOf("/Sale/Search", rightKey), "HTTP/1.1 100 Continue", "TOKEN_INVALID"},
    };
    for (const Case &c : cases) {
        const int fd = connectTo(port);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(sendAll(fd, c.head));
        const std::string first = firstWords(fd, 5000);
        EXPECT_EQ(first.rfind(c.firstAnswer, 0), 0u) << c.name << ": " << first;
        std::string rest;
        if (first.rfind("HTTP/1.1 100", 0) == 0) {
            EXPECT_TRUE(sendAll(fd, "{}"));
            rest = firstWords(fd, 5000);
        } else {
            rest = first;
            EXPECT_TRUE(readUntilClosed(fd, 5).closed) << c.name << ": refused and closed";
        }
        EXPECT_NE(rest.find("\"" + std::string(c.cause) + "\""), std::string::npos)
            << c.name << ": " << rest;
        ::close(fd);
    }
}

// Whether the bytes are one 408 answer, whose envelope says why.
void expectLateAnswer(const RawReply &reply, const std::string &what)
{
    EXPECT_EQ(reply.bytes.rfind("HTTP/1.1 408", 0), 0u) << what << ": " << reply.bytes;
    EXPECT_EQ(answerCount(reply.bytes), 1) << what << ": " << reply.bytes;
    EXPECT_NE(reply.bytes.find("\"REQUEST_TIMEOUT\""), std::string::npos) << what;
    EXPECT_TRUE(reply.closed) << what;
}

// Sends `bytes` one at a time, `pause` apart, until they are sent, the
// server answers or closes, or `giveUp` passes; the count sent.
std::size_t trickle(int fd,
                    const std::string &bytes,
                    std::chrono::milliseconds pause,
                    std::chrono::milliseconds giveUp)
{
    const auto started = SteadyClock::now();
    std::size_t sent = 0;
    for (; sent < bytes.size() && SteadyClock::now() - started < giveUp; ++sent) {
        if (::send(fd, bytes.data() + sent, 1, MSG_NOSIGNAL) != 1)
            break;
        pollfd answer{fd, POLLIN, 0};
        if (::poll(&answer, 1, static_cast<int>(pause.count())) > 0)
            return sent + 1;
    }
    return sent;
}

// A head trickled a byte at a time, each in good time for the time-out of a
// single read, is answered 408 and closed once the whole head is late;
// health checks are answered meanwhile.
TEST_F(RequestFramingTest, AHeadThatTricklesPastItsDeadlineIsAnsweredLateAndClosed)
{
    const int fd = connectTo(port);
    ASSERT_GE(fd, 0);
    const std::string head = "GET /_Info/Health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "
                             + std::string(200, 'x') + "\r\n\r\n";
    const auto started = SteadyClock::now();
    ASSERT_TRUE(sendAll(fd, head.substr(0, 5)));
    auto c = client(5);
    const auto health = c->Get("/_Info/Health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    const std::size_t sent = 5 + trickle(fd,
                                         head.substr(5),
                                         std::chrono::milliseconds(100),
                                         std::chrono::milliseconds(kHeadDeadlineMs + 2000));
    const RawReply reply = readUntilClosed(fd, 5);
    const auto waited = SteadyClock::now() - started;
    ::close(fd);
    EXPECT_LT(sent, head.size()) << "the whole head was taken";
    expectLateAnswer(reply, "slow head");
    EXPECT_GE(waited, std::chrono::milliseconds(kHeadDeadlineMs));
    EXPECT_LT(waited, std::chrono::milliseconds(kHeadDeadlineMs + 4000));
}

// What one of several slow clients met: the server's bytes, and how long
// after its prompt part it waited for them.
struct SlowClient
{
    RawReply reply;
    SteadyClock::duration waited{};
};

// `count` clients at once, each sending `prompt` whole and then `slow` a
// byte at a time, `pause` apart.
std::vector<SlowClient> slowClientsAtOnce(int port,
                                          int count,
                                          const std::string &prompt,
                                          const std::string &slow,
                                          std::chrono::milliseconds pause)
{
    std::vector<SlowClient> met(static_cast<std::size_t>(count));
    std::vector<std::thread> clients;
    for (auto &client : met)
        clients.emplace_back([&] {
            const int fd = connectTo(port);
            if (fd < 0 || !sendAll(fd, prompt))
                return;
            const auto started = SteadyClock::now();
            trickle(fd, slow, pause, std::chrono::milliseconds(kHeadDeadlineMs + 3000));
            client.reply = readUntilClosed(fd, 5);
            client.waited = SteadyClock::now() - started;
            ::close(fd);
        });
    for (auto &t : clients)
        t.join();
    return met;
}

// Many slow heads at once: each is answered late at its deadline, none
// outlives it (a wait cut a hair short once let a head read on).
TEST_F(RequestFramingTest, ManySlowHeadsAtOnceAreEachAnsweredLateAtTheirDeadline)
{
    const auto met = slowClientsAtOnce(port,
                                       12,
                                       "G",
                                       "ET /_Info/Health HTTP/1.1\r\nX-Slow: " + std::string(500, 'x'),
                                       std::chrono::milliseconds(50));
    for (std::size_t i = 0; i < met.size(); ++i) {
        expectLateAnswer(met[i].reply, "client " + std::to_string(i));
        EXPECT_LT(met[i].waited, std::chrono::milliseconds(kHeadDeadlineMs + 3000)) << i;
    }
}

// A body that stops or trickles after a prompt head is late too: the whole
// request has its deadline. Its connections do not stay open.
TEST_F(RequestFramingTest, ABodyThatTricklesPastTheRequestsDeadlineIsAnsweredLateAndClosed)
{
    const auto met = slowClientsAtOnce(port,
                                       8,
                                       "POST /_Info/Health HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                       "Content-Length: 400\r\n\r\n",
                                       std::string(400, 'x'),
                                       std::chrono::milliseconds(200));
    for (std::size_t i = 0; i < met.size(); ++i) {
        expectLateAnswer(met[i].reply, "client " + std::to_string(i));
        EXPECT_GE(met[i].waited, std::chrono::milliseconds(kHeadDeadlineMs - 200)) << i;
        EXPECT_LT(met[i].waited, std::chrono::milliseconds(kHeadDeadlineMs + 3000)) << i;
    }
}

// Whatever size it declares, a body must keep up with the slowest honest
// rate, falling behind by the window at most: one declaring 8,000,000 bytes
// and trickling a byte every 200 ms is late after the window, not after the
// two minutes its size would take at that rate.
TEST_F(RequestFramingTest, ABodyDeclaringAnySizeMustKeepTheRateOverAShortWindow)
{
    const auto met = slowClientsAtOnce(port,
                                       8,
                                       "POST /_Info/Health HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                       "Content-Length: 8000000\r\n\r\n",
                                       std::string(400, 'x'),
                                       std::chrono::milliseconds(200));
    for (std::size_t i = 0; i < met.size(); ++i) {
        expectLateAnswer(met[i].reply, "client " + std::to_string(i));
        EXPECT_LT(met[i].waited, std::chrono::milliseconds(kHeadDeadlineMs + 3000)) << i;
    }
}

// A body coming at the slowest honest rate (two
// bytes a second here) is read whole however long it takes, past the
// window: eleven bytes in under three seconds.
ServerOptions slowHonestRateOptions()
{
    ServerOptions options = quickDeadlineOptions();
    options.slowestBodyBytesPerSecond = 2;
    return options;
}

class HonestRateTest : public HttpServerTest
{
protected:
    HonestRateTest()
        : HttpServerTest(slowHonestRateOptions())
    {}
};

TEST_F(HonestRateTest, ABodyComingAtTheHonestRateIsReadPastTheFixedTime)
{
    const int fd = connectTo(port);
    ASSERT_GE(fd, 0);
    const std::string body = "{\"a\": \"b\"}";
    ASSERT_TRUE(sendAll(fd,
                        "POST /_Info/Health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                        "Content-Length: "
                            + std::to_string(body.size()) + "\r\n\r\n"));
    const auto started = SteadyClock::now();
    ASSERT_EQ(trickle(fd, body, std::chrono::milliseconds(250), std::chrono::seconds(6)), body.size());
    ASSERT_GT(SteadyClock::now() - started, std::chrono::milliseconds(kHeadDeadlineMs));
    const RawReply reply = readUntilClosed(fd, 5);
    ::close(fd);
    // No POST route has this path: the answer is the route's absence, not a late request.
    EXPECT_EQ(reply.bytes.rfind("HTTP/1.1 404", 0), 0u) << reply.bytes;
}

// The same guard over HTTPS: the head's deadline starts with the handshake,
// and a refused head is answered inside the TLS session before it closes.
class TlsFramingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path()
                 / ("zavo-framing-tls-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const std::string cert = (folder / "cert.pem").string();
        const std::string key = (folder / "key.pem").string();
        const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 "
                                    "-subj /CN=127.0.0.1 -keyout '"
                                    + key + "' -out '" + cert + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            GTEST_SKIP() << "openssl cannot make a test certificate";
        ServerOptions options = quickDeadlineOptions();
        options.tlsCert = cert;
        options.tlsKey = key;
        server = std::make_unique<LocalServer>(options);
        port = server->start();
        context = SSL_CTX_new(TLS_client_method());
    }

    void TearDown() override
    {
        if (context)
            SSL_CTX_free(context);
        server.reset();
        std::filesystem::remove_all(folder);
    }

    // Sends `bytes` in one TLS session and reads until the server ends it.
    RawReply exchange(const std::string &bytes)
    {
        RawReply reply;
        const int fd = connectTo(port);
        EXPECT_GE(fd, 0);
        timeval limit{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        SSL *ssl = SSL_new(context);
        SSL_set_fd(ssl, fd);
        EXPECT_EQ(SSL_connect(ssl), 1);
        EXPECT_EQ(SSL_write(ssl, bytes.data(), int(bytes.size())), int(bytes.size()));
        char buffer[4096];
        for (;;) {
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            if (n > 0) {
                reply.bytes.append(buffer, std::size_t(n));
                continue;
            }
            const int error = SSL_get_error(ssl, n);
            reply.closed = error == SSL_ERROR_ZERO_RETURN
                           || (error == SSL_ERROR_SYSCALL && errno != EAGAIN);
            break;
        }
        SSL_free(ssl);
        ::close(fd);
        return reply;
    }

    std::filesystem::path folder;
    std::unique_ptr<LocalServer> server;
    int port = 0;
    SSL_CTX *context = nullptr;
};

TEST_F(TlsFramingTest, AnAmbiguousHeadIsRefusedInsideTheSession)
{
    const std::string start = "POST /_Info/Health HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const RawReply refused = exchange(start + "Content-Length: 0\r\nContent-Length: "
                                      + std::to_string(kSmuggled.size()) + "\r\n\r\n"
                                      + kSmuggled);
    EXPECT_EQ(refused.bytes.rfind("HTTP/1.1 400", 0), 0u) << refused.bytes;
    EXPECT_EQ(answerCount(refused.bytes), 1) << refused.bytes;
    EXPECT_TRUE(refused.closed);

    const RawReply answered = exchange(kSmuggled.substr(0, kSmuggled.size() - 2)
                                       + "Connection: close\r\n\r\n");
    EXPECT_EQ(answered.bytes.rfind("HTTP/1.1 200", 0), 0u) << answered.bytes;
}

TEST_F(TlsFramingTest, AConnectionThatNeverCompletesItsHandshakeIsClosed)
{
    const int fd = connectTo(port);
    ASSERT_GE(fd, 0);
    const auto started = SteadyClock::now();
    ASSERT_TRUE(sendAll(fd, std::string(1, '\x16'))); // the first byte of a handshake record
    const RawReply reply = readUntilClosed(fd, 10);
    const auto waited = SteadyClock::now() - started;
    ::close(fd);
    EXPECT_TRUE(reply.closed);
    EXPECT_TRUE(reply.bytes.empty());
    EXPECT_GE(waited, std::chrono::milliseconds(kHeadDeadlineMs - 100));
    EXPECT_LT(waited, std::chrono::milliseconds(kHeadDeadlineMs + 5000));
}

} // namespace
} // namespace zavo::server::testing
