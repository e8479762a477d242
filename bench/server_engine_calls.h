/*
 * Passes requests straight to an Engine object, without a socket, and reads the processor time of
 * the calling thread, so that a benchmark can put two readings around a call. signIn goes through
 * call like any other request and keeps the token from the answer; from then on call adds that
 * token to the headers. An answer with a status other than 200 ends in an exception, so a failed
 * request does not pass for a timed one.
 */
#pragma once

// The local server's engine called in-process by the server benchmarks,
// signed in as the administrator, and the processor time of the calling thread.
#include "credential.h"
#include "engine.h"
#include "server_requests.h"
#include "server_state.h"

#include <ctime>
#include <stdexcept>
#include <string>

namespace zavo::bench {

using namespace zavo::server;

class EngineCalls
{
public:
    explicit EngineCalls(Engine &engine)
        : m_engine(engine)
    {}

    json call(const std::string &method,
              const std::string &path,
              const json &body = nullptr,
              QueryMap query = {})
    {
        HttpRequest request;
        request.method = method;
        request.path = path;
        request.query = std::move(query);
        for (const auto &[name, value] : applicationHeaders())
            request.headers.emplace(name, value);
        request.headers.emplace("Content-Type", "application/json; charset=UTF-8");
        // The token is empty until the first signIn has its answer, so that first request goes out
        // without this header.
        if (!m_token.empty())
            request.headers.emplace("ZAVO-Token-Value", m_token);
        if (!body.is_null())
            request.body = body.dump();
        const HttpResponse response = m_engine.handle(request);
        // Parsing without exceptions lets a body that is not JSON reach the status test, which
        // then reports the body as text.
        json answer = json::parse(response.body, nullptr, false);
        if (response.status != 200)
            throw std::runtime_error(path + " answered " + std::to_string(response.status) + ": "
                                     + response.body);
        return answer["response"];
    }

    void signIn()
    {
        m_token = call("POST",
                       "/Login",
                       {{"login", "admin"},
                        {"encryptedPassword", sha256Hex("admin")},
                        {"application", "ZAVO_ERP"}})["token"]
                      .get<std::string>();
    }

    const std::string &token() const { return m_token; }

private:
    Engine &m_engine;
    std::string m_token;
};

inline double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Both parts become milliseconds: 2 s and 500000 ns give 2000.5.
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

inline long long countOf(ServerState &state, const std::string &collection)
{
    return state.store.count(collection);
}

} // namespace zavo::bench
