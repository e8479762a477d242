#pragma once

// The server on a loopback port, reached with a plain HTTP client.

#include "local_server.h"
#include "server_fixture.h"
#include "wait_for.h"

#include <httplib.h>

namespace zavo::server::testing {

inline httplib::Headers toHttpHeaders(const HeaderMap &headers)
{
    httplib::Headers out;
    for (const auto &[name, value] : headers)
        out.emplace(name, value);
    return out;
}

struct HttpAnswer
{
    bool answered = false; // false: the connection failed or closed
    int status = 0;
    std::string body;
    json envelope() const { return json::parse(body, nullptr, false); }
    std::string cause() const
    {
        const json parsed = envelope();
        if (!parsed.is_object() || !parsed["error"].is_object())
            return {};
        return parsed["error"]["errorCause"]["errorCode"].get<std::string>();
    }
};

class HttpServerTest : public ::testing::Test
{
protected:
    explicit HttpServerTest(ServerOptions options = memoryOptions(), std::vector<Domain> extra = {})
        : server(options, std::move(extra))
    {}

    void SetUp() override
    {
        port = server.start();
        token = signIn("admin", "admin");
        ASSERT_FALSE(token.empty());
    }

    // A wide read time-out: a long search or print may wait its turn for a
    // processor when CI's two cores are busy; a server that never answers
    // still fails the test.
    std::unique_ptr<httplib::Client> client(int timeoutSeconds = 30)
    {
        auto c = std::make_unique<httplib::Client>("127.0.0.1", port);
        c->set_read_timeout(timeoutSeconds, 0);
        c->set_connection_timeout(2, 0);
        c->set_tcp_nodelay(true);
        return c;
    }

    HttpAnswer call(const std::string &method,
                    const std::string &path,
                    const std::string &body = {},
                    bool withToken = true,
                    httplib::Client *using_ = nullptr)
    {
        auto own = using_ ? nullptr : client();
        httplib::Client &c = using_ ? *using_ : *own;
        HeaderMap headers = applicationHeaders();
        if (withToken)
            headers.emplace("ZAVO-Token-Value", token);
        const httplib::Headers h = toHttpHeaders(headers);
        const char *type = "application/json; charset=UTF-8";
        httplib::Result result = method == "GET"    ? c.Get(path.c_str(), h)
                                 : method == "POST" ? c.Post(path.c_str(), h, body, type)
                                 : method == "PUT"  ? c.Put(path.c_str(), h, body, type)
                                                    : c.Delete(path.c_str(), h, body, type);
        HttpAnswer answer;
        if (result) {
            answer.answered = true;
            answer.status = result->status;
            answer.body = result->body;
        }
        return answer;
    }

    std::string signIn(const std::string &login, const std::string &password)
    {
        json body{{"login", login},
                  {"encryptedPassword", demoDigest(password)},
                  {"application", "ZAVO_ERP"}};
        const HttpAnswer answer = call("POST", "/Login", body.dump(), false);
        const json parsed = answer.envelope();
        if (answer.status != 200 || !parsed["response"].is_object())
            return {};
        return parsed["response"]["token"].get<std::string>();
    }

    void admin(const std::string &method, const std::string &path, const json &body = nullptr)
    {
        const HttpAnswer answer
            = call(method, path, body.is_null() ? std::string() : body.dump(), false);
        ASSERT_EQ(answer.status, 200) << path << " " << answer.body;
    }

    // The hub's tally once every connection has come back from the workers
    // (the sign-in's, a worker waiting for a next request that will not come).
    HubTally settledTally()
    {
        HubTally tally;
        EXPECT_TRUE(zavo::test::waitUntil([&] {
            tally = server.connectionTally();
            return tally.toWorkers == tally.backToHub;
        }));
        return tally;
    }

    LocalServer server;
    int port = 0;
    std::string token;
};

} // namespace zavo::server::testing
