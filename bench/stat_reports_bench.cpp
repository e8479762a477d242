// The customer ranking and the sales by customer family answered by the local
// server on a folder of 10,000 invoiced sale lines (2,000 delivery notes of
// five lines over the demo customers and products), measured in process.
#include "bench_reporter.h"
#include "credential.h"
#include "engine.h"
#include "iso_time.h"
#include "local_server.h"
#include "server_state.h"

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zavo_shared/access_key.h>

#include <chrono>
#include <filesystem>
#include <memory>

using namespace zavo::server;

namespace {

constexpr long long kNotes = 2000;
constexpr long long kLinesPerNote = 5;

std::uint64_t statBenchSum(const std::string &text)
{
    std::uint64_t sum = 0;
    for (unsigned char c : text)
        sum += c;
    return sum;
}

HttpRequest statBenchRequest(const std::string &method, const std::string &path, const std::string &token)
{
    using namespace std::chrono;
    const auto micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    const auto ticks = static_cast<std::uint64_t>(micros) * 10 + 621355968000000000ULL;
    HttpRequest request;
    request.method = method;
    request.path = path;
    request.headers = {{"ZAVO-Application-Code", "ZAVO_ERP"},
                       {"ZAVO-Application-Version", "1.0.0"},
                       {"ZAVO-Customer-Access-Id", "DEMO"},
                       {"ZAVO-Zavo-Access-Key", zavo::shared::accessKey(statBenchSum("ZAVO_ERP"), statBenchSum("DEMO"), ticks)},
                       {"ZAVO-Device-Identifier", "BENCH"},
                       {"ZAVO-Request-Time-Ticks", std::to_string(ticks)},
                       {"Accept-Language", "en-GB"},
                       {"Content-Type", "application/json; charset=UTF-8"}};
    if (!token.empty())
        request.headers.emplace("ZAVO-Token-Value", token);
    return request;
}

struct StatFolder
{
    std::unique_ptr<LocalServer> server;
    std::string token;
};

void fillInvoicedLines(ServerState &state)
{
    const std::string year = localDay(state.clock.now()).substr(0, 4);
    state.database.transaction([&] {
        for (long long note = 0; note < kNotes; ++note) {
            const long long id = state.store.nextId("Sale");
            char day[32];
            std::snprintf(day, sizeof day, "%s-%02lld-%02lldT00:00:00.000", year.c_str(), 1 + note % 12, 1 + note % 28);
            state.store.put("Sale",
                            {{"id", id},
                             {"type", "ORDER"},
                             {"status", "F"},
                             {"header", "BLB" + std::to_string(id)},
                             {"customerId", 1 + note % 25},
                             {"deliveryDate", day}});
            for (long long i = 0; i < kLinesPerNote; ++i)
                state.store.put("SaleDetail",
                                {{"id", state.store.nextId("SaleDetail")},
                                 {"headerId", id},
                                 {"productId", 1 + (note + i) % 30},
                                 {"box", 1},
                                 {"unit", 2},
                                 {"weight", 3.5},
                                 {"amountExcludingTax", 10.0 + double((note * 7 + i) % 90)}});
        }
    });
}

StatFolder &statFolder()
{
    static StatFolder folder = [] {
        const auto dir = std::filesystem::temp_directory_path() / ("zavo-stat-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        ServerOptions options;
        options.db = (dir / "folder.db").string();
        options.seed = "demo";
        options.testAdmin = true;
        options.port = 0;
        StatFolder made;
        made.server = std::make_unique<LocalServer>(options);
        made.server->start();
        Engine &engine = made.server->engine();
        fillInvoicedLines(engine.state());
        HttpRequest login = statBenchRequest("POST", "/Login", "");
        login.body = json{{"login", "admin"}, {"encryptedPassword", sha256Hex("admin")}, {"application", "ZAVO_ERP"}}
                         .dump();
        made.token = json::parse(engine.handle(login).body)["response"]["token"].get<std::string>();
        return made;
    }();
    return folder;
}

void measureReport(benchmark::State &bench, const std::string &path, QueryMap query)
{
    StatFolder &folder = statFolder();
    Engine &engine = folder.server->engine();
    for (auto _ : bench) {
        HttpRequest request = statBenchRequest("GET", path, folder.token);
        request.query = query;
        const HttpResponse response = engine.handle(request);
        if (response.status != 200)
            bench.SkipWithError(response.body.c_str());
        benchmark::DoNotOptimize(response.body.size());
    }
}

void BM_CustomerRanking(benchmark::State &bench)
{
    measureReport(bench, "/Stat/ThirdParty/Palmares", {{"third_party_type", "C"}, {"number", "10"}});
}
void BM_SalesByCustomerFamily(benchmark::State &bench)
{
    measureReport(bench, "/Stat/Customer/SellsByFamilies", {{"startDate", ""}, {"endDate", ""}});
}

BENCHMARK(BM_CustomerRanking)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SalesByCustomerFamily)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return zavo::bench::runCheckedBenchmarks(argc, argv);
}
