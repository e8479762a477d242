// Opening a waste declaration of 500 lines, as the local server answers it
// in-process (routing, checks, the read of the declaration and its lines,
// each line's product, lot, waste type and buy unit, and the answer's text).
// The lines are copies of the demo declarations' lines, made when the bench
// starts. Bar: the whole opening of such a declaration within 150 ms.
#include "bench_reporter.h"
#include "credential.h"
#include "engine.h"
#include "server_requests.h"
#include "server_state.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace zavo::server;

constexpr int kLines = 500;

HttpRequest request(const std::string &method,
                    const std::string &path,
                    const json &body,
                    const std::string &token,
                    QueryMap query = {})
{
    HttpRequest out;
    out.method = method;
    out.path = path;
    out.query = std::move(query);
    if (!body.is_null())
        out.body = body.dump();
    out.headers.emplace("Content-Type", "application/json; charset=UTF-8");
    for (const auto &[name, value] : zavo::bench::applicationHeaders())
        out.headers.emplace(name, value);
    if (!token.empty())
        out.headers.emplace("ZAVO-Token-Value", token);
    return out;
}

struct Folder
{
    Folder()
    {
        ServerOptions options;
        options.port = 0;
        options.db = ":memory:";
        options.seed = "demo";
        options.testAdmin = true;
        engine = std::make_unique<Engine>(options);
        ServerState &state = engine->state();
        const auto demoLines = state.store.all("WasteDeclarationDetail");
        if (demoLines.empty()) {
            std::fprintf(stderr, "no demo waste declaration lines\n");
            std::abort();
        }
        json declaration = *state.store.find("WasteDeclaration",
                                             demoLines.front()["declarationId"].get<long long>());
        state.database.transaction([&] {
            declarationId = state.store.nextId("WasteDeclaration");
            declaration["id"] = declarationId;
            declaration["declarationCode"] = "DD-BENCH-500";
            state.store.put("WasteDeclaration", declaration);
            for (int i = 0; i < kLines; ++i) {
                json line = demoLines[std::size_t(i) % demoLines.size()];
                line["id"] = state.store.nextId("WasteDeclarationDetail");
                line["declarationId"] = declarationId;
                line["position"] = i + 1;
                state.store.put("WasteDeclarationDetail", line);
            }
        });
        const json login{{"login", "admin"},
                         {"encryptedPassword", sha256Hex("admin")},
                         {"application", "ZAVO_ERP"}};
        const HttpResponse signedIn = engine->handle(request("POST", "/Login", login, {}));
        token = json::parse(signedIn.body)["response"]["token"].get<std::string>();
    }
    std::unique_ptr<Engine> engine;
    std::string token;
    long long declarationId = 0;
};

void BM_OpenWasteDeclarationOf500Lines(benchmark::State &state)
{
    static Folder folder;
    std::size_t lines = 0;
    for (auto _ : state) {
        const HttpResponse answer = folder.engine->handle(
            request("GET", "/Waste/Declaration/GetById", nullptr, folder.token,
                    {{"id", std::to_string(folder.declarationId)}}));
        if (answer.status != 200) {
            state.SkipWithError(answer.body.c_str());
            break;
        }
        lines = json::parse(answer.body)["response"]["details"].size();
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_OpenWasteDeclarationOf500Lines)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    return zavo::bench::runCheckedBenchmarks(argc, argv);
}
