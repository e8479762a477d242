// A list of 20,000 records sorted in memory by a date-time and paged, as the
// local server answers the lists it filters itself (lots, movements,
// production orders): the first page of 50 by delivery date, newest first.
// The dates are written in one form, or half of them as UTC stamps beside
// local ones, which the sort reads as instants.
#include "bench_reporter.h"
#include "domains/paged_list.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace zavo::server;

constexpr int kRows = 20000;

std::string two(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// Record `i`: delivered on one of 28 days at one of 24 hours, every other one
// stamped in UTC when `mixed`.
json record(int i, bool mixed)
{
    const std::string day = "2027-03-" + two(1 + i % 28) + "T" + two(i % 24) + ":"
                            + two(i % 60) + ":00.000";
    return json{{"id", i},
                {"createDate", "2027-03-01T08:00:00.000Z"},
                {"lotCode", "L" + std::to_string(i)},
                {"productId", i % 300},
                {"productCode", "P" + std::to_string(i % 300)},
                {"label1", "Filet de saumon"},
                {"supplierCode", "F" + std::to_string(i % 40)},
                {"deliveryDate", mixed && i % 2 ? day + "Z" : day},
                {"durationDate", "2027-04-01T00:00:00.000"},
                {"priceExcludingVat", 12.5 + i % 17},
                {"state", "1"}};
}

std::vector<json> records(bool mixed)
{
    std::vector<json> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        rows.push_back(record(i, mixed));
    return rows;
}

void sortByDeliveryDate(benchmark::State &state, bool mixed)
{
    const std::vector<json> rows = records(mixed);
    const json body{{"_Page", 1}, {"_Take", 50}};
    const std::vector<SortKey> order{SortKey{"deliveryDate", true}, SortKey{"id", true}};
    long long first = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<json> copy = rows;
        state.ResumeTiming();
        const json page = pagedList(std::move(copy), body, order, nullptr);
        first = page["dataList"][0]["id"].get<long long>();
        benchmark::DoNotOptimize(first);
    }
    state.counters["firstId"] = double(first);
}

void BM_SortOneFormOf20000Dates(benchmark::State &state)
{
    sortByDeliveryDate(state, false);
}
BENCHMARK(BM_SortOneFormOf20000Dates)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SortMixedFormsOf20000Dates(benchmark::State &state)
{
    sortByDeliveryDate(state, true);
}
BENCHMARK(BM_SortMixedFormsOf20000Dates)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    return zavo::bench::runCheckedBenchmarks(argc, argv);
}
