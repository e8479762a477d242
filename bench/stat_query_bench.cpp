// A group-by of 20,000 sale lines by product, answered by the local server
// in-process (routing, checks, the read of the lines and the aggregation):
// the figure behind a dashboard widget over a busy folder. Target: 150 ms.
#include "bench_reporter.h"
#include "credential.h"
#include "engine.h"
#include "server_state.h"

#include <benchmark/benchmark.h>
#include <zavo_shared/access_key.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace zavo::server;

constexpr int kLines = 20000;
constexpr int kHeaders = 2000;

std::uint64_t sumOf(const std::string &text)
{
    std::uint64_t sum = 0;
    for (unsigned char c : text)
        sum += c;
    return sum;
}

HttpRequest request(const std::string &method, const std::string &path, const json &body,
                    const std::string &token)
{
    using namespace std::chrono;
    const auto micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    const std::uint64_t ticks = std::uint64_t(micros) * 10 + 621355968000000000ULL;
    HttpRequest out;
    out.method = method;
    out.path = path;
    out.body = body.dump();
    out.headers.emplace("Content-Type", "application/json; charset=UTF-8");
    out.headers.emplace("ZAVO-Application-Code", "ZAVO_ERP");
    out.headers.emplace("ZAVO-Application-Version", "1.0.0");
    out.headers.emplace("ZAVO-Customer-Access-Id", "DEMO");
    out.headers.emplace("ZAVO-Zavo-Access-Key",
                        zavo::shared::accessKey(sumOf("ZAVO_ERP"), sumOf("DEMO"), ticks));
    out.headers.emplace("ZAVO-Device-Identifier", "BENCH");
    out.headers.emplace("ZAVO-Request-Time-Ticks", std::to_string(ticks));
    if (!token.empty())
        out.headers.emplace("ZAVO-Token-Value", token);
    return out;
}

// A folder of kHeaders documents holding kLines lines over 40 products.
struct Folder
{
    Folder()
    {
        ServerOptions options;
        options.port = 0;
        options.db = ":memory:";
        options.seed = "demo";
        engine = std::make_unique<Engine>(options);
        ServerState &state = engine->state();
        state.database.transaction([&] {
            for (int h = 0; h < kHeaders; ++h) {
                const long long id = 100000 + h;
                state.store.put("Sale", {{"id", id}, {"deliveryDate", "2027-01-" + std::string(h % 28 < 9 ? "0" : "") + std::to_string(h % 28 + 1) + "T00:00:00.000"},
                                         {"customerCode", "C" + std::to_string(h % 50)}});
            }
            for (int l = 0; l < kLines; ++l)
                state.store.put("SaleDetail", {{"id", 500000 + l},
                                               {"headerId", 100000 + l % kHeaders},
                                               {"productCode", "P" + std::to_string(l % 40)},
                                               {"box", 1 + l % 3},
                                               {"amountExcludingTax", 10.5 + l % 17}});
        });
        const json login{{"login", "admin"}, {"encryptedPassword", sha256Hex("admin")}, {"application", "ZAVO_ERP"}};
        const HttpResponse signedIn = engine->handle(request("POST", "/Login", login, {}));
        token = json::parse(signedIn.body)["response"]["token"].get<std::string>();
    }
    std::unique_ptr<Engine> engine;
    std::string token;
};

void BM_GroupByProductOver20000Lines(benchmark::State &state)
{
    static Folder folder;
    const json body{{"table_slug", "sal_detail"},
                    {"group_by", {"product_code"}},
                    {"date_from", "2027-01-01T00:00:00.000"},
                    {"date_to", "2027-01-31T23:59:59.000"},
                    {"fields", {{{"path", "total_excl_tax"}, {"aggregator", "sum"}, {"key", "f0"}},
                                {{"path", nullptr}, {"aggregator", "sum"}, {"key", "f1"}}}}};
    std::size_t groups = 0;
    for (auto _ : state) {
        const HttpResponse answer = folder.engine->handle(
            request("POST", "/Stat/Custom/GroupBy", body, folder.token));
        if (answer.status != 200) {
            state.SkipWithError(answer.body.c_str());
            break;
        }
        groups = json::parse(answer.body)["response"].size();
    }
    state.counters["groups"] = double(groups);
}
BENCHMARK(BM_GroupByProductOver20000Lines)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same lines' margins and margin rate, worked out from the lines and
// their documents at each query.
void BM_LineMarginsByProductOver20000Lines(benchmark::State &state)
{
    static Folder folder;
    const json body{{"table_slug", "sal_detail"},
                    {"group_by", {"product_code"}},
                    {"date_from", "2027-01-01T00:00:00.000"},
                    {"date_to", "2027-01-31T23:59:59.000"},
                    {"fields", {{{"path", "margin_gross_amount"}, {"aggregator", "sum"}, {"key", "f0"}},
                                {{"path", "margin_gross_percent"}, {"aggregator", "sum"}, {"key", "f1"}}}}};
    double margin = 0;
    for (auto _ : state) {
        const HttpResponse answer = folder.engine->handle(
            request("POST", "/Stat/Custom/GroupBy", body, folder.token));
        if (answer.status != 200) {
            state.SkipWithError(answer.body.c_str());
            break;
        }
        margin = 0;
        const json groups = json::parse(answer.body)["response"];
        for (const auto &[group, values] : groups.items())
            margin += values["f0"].get<double>();
    }
    state.counters["margin"] = margin;
}
BENCHMARK(BM_LineMarginsByProductOver20000Lines)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    return zavo::bench::runCheckedBenchmarks(argc, argv);
}
