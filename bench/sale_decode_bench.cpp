// Decoding a page of sales document headers as the sales list receives it,
// beside the bare JSON parse of the same bytes. Reports the decode/parse ratio.
// With ZAVO_BENCH_LINE_PAGES (answers of "/Sale/Detail/Search" saved in
// files, separated by ':'), each page of sales lines is also decoded as the
// client decodes it, so that the pages of two servers are timed side by side
// (--benchmark_enable_random_interleaving alternates them).
#include "../tests/models/sale_fixtures.h"
#include "models/common/zavo_list_json.h"
#include "models/sale/sale_detail.h"
#include "models/sale/sale_header.h"
#include "models/zavo_dto/zavo_response_dto_json.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace {

// Repeats the fixture's header `rows` times with a new id, number and total, then serializes the
// whole answer. Row 0 becomes CO-2026-10000 with a total of 100.0, row 999 CO-2026-10999 with
// 349.75; the other fields are identical in each row.
std::string pageBytes(int rows)
{
    const nlohmann::json header = nlohmann::json::parse(zavo::test::sales::kHeaderText);
    nlohmann::json list = nlohmann::json::array();
    for (int row = 0; row < rows; ++row) {
        nlohmann::json h = header;
        h["id"] = row + 1;
        h["header"] = "CO-2026-" + std::to_string(10000 + row);
        h["totalAmount"] = 100.0 + row * 0.25;
        list.push_back(std::move(h));
    }
    nlohmann::json page = {{"totalListCount", rows}, {"dataList", std::move(list)}};
    return nlohmann::json(
               {{"response", std::move(page)}, {"information", nullptr}, {"error", nullptr}})
        .dump();
}

// One page per row count, built once and shared by both benchmarks, so that they read identical
// bytes and repeated calls cost only a lookup.
const std::string &bytesFor(int rows)
{
    static std::map<int, std::string> cache;
    auto it = cache.find(rows);
    if (it == cache.end())
        it = cache.emplace(rows, pageBytes(rows)).first;
    return it->second;
}

void BM_RawParse(benchmark::State &state)
{
    const std::string &bytes = bytesFor(int(state.range(0)));
    for (auto _ : state) {
        nlohmann::json parsed = nlohmann::json::parse(bytes);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// Typed counterpart of BM_RawParse; freeing the decoded headers counts in the time, as freeing the
// tree does there.
void BM_SaleHeaderDecode(benchmark::State &state)
{
    const std::string &bytes = bytesFor(int(state.range(0)));
    for (auto _ : state) {
        auto dto = zavo::parseResponse<zavo::ZavoList<zavo::SaleHeader>>(
            QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        if (!dto.response || dto.response->dataList.size() != state.range(0))
            state.SkipWithError("page did not decode");
        benchmark::DoNotOptimize(dto);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

BENCHMARK(BM_RawParse)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaleHeaderDecode)->Arg(1000)->Unit(benchmark::kMillisecond);

// Registers one benchmark per listed file at run time, since the paths are known only from the
// environment. It must run before RunSpecifiedBenchmarks, which runs what is registered by then.
void registerLinePages()
{
    const char *listed = std::getenv("ZAVO_BENCH_LINE_PAGES");
    // getenv returns null for an unset variable, which a std::string cannot be built from; the
    // empty string makes the loop register nothing.
    std::string paths = listed ? listed : "";
    for (std::size_t start = 0; start < paths.size();) {
        // Splits on ':'. For "a.json:b.json" the first pass takes 0 to 6 and goes on at 7; the
        // second finds no separator, ends at 13 and sets start to 14, which stops the loop.
        std::size_t end = paths.find(':', start);
        if (end == std::string::npos)
            end = paths.size();
        const std::string path = paths.substr(start, end - start);
        start = end + 1;
        std::ifstream file(path, std::ios::binary);
        // The file is read here, outside the timing. The lambda runs after this function has
        // returned, so it shares ownership of the bytes instead of referring to a local.
        auto bytes = std::make_shared<std::string>(std::istreambuf_iterator<char>(file),
                                                   std::istreambuf_iterator<char>());
        benchmark::RegisterBenchmark(
            ("BM_SaleLinePageDecode/" + path).c_str(),
            [bytes](benchmark::State &state) {
                qsizetype lines = 0;
                for (auto _ : state) {
                    auto dto = zavo::parseResponse<zavo::ZavoList<zavo::SaleDetail>>(
                        QByteArrayView(bytes->data(), qsizetype(bytes->size())));
                    // A page without a response and one with an empty list both count as 0 lines
                    // and are reported as an error.
                    lines = dto.response ? dto.response->dataList.size() : 0;
                    if (lines == 0)
                        state.SkipWithError("the page did not decode");
                    benchmark::DoNotOptimize(dto);
                }
                state.counters["lines"] = double(lines);
                // Decimal megabytes: 2,500,000 bytes show as 2.5.
                state.counters["MB"] = double(bytes->size()) / 1e6;
            })
            ->Unit(benchmark::kMillisecond);
    }
}

// Collects the times of the raw parse and the header decode only; the line pages appear in the
// table but match neither prefix and stay out of the ratio.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const std::string name = run.benchmark_name();
            // Plain runs and the mean pass; median, stddev and cv would otherwise replace the time
            // kept.
            if (!run.aggregate_name.empty() && run.aggregate_name != "mean")
                continue;
            if (name.rfind("BM_RawParse", 0) == 0)
                m_raw = run.GetAdjustedCPUTime();
            else if (name.rfind("BM_SaleHeaderDecode", 0) == 0)
                m_decode = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // Both times are needed: a filter that selects only the line pages leaves them at 0 and
        // prints no ratio.
        if (m_raw > 0 && m_decode > 0)
            std::printf("decode/raw ratio (CPU time), 1000 sale headers: %.2f (target <= 2)\n",
                        m_decode / m_raw);
    }

private:
    double m_raw = 0;
    double m_decode = 0;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Placed after Initialize has taken the library's own flags out of argv and before the run
    // starts.
    registerLinePages();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
