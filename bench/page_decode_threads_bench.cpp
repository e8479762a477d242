// A large page of records decoded on several threads (parsePageInParallel),
// as a list of thousands of rows arrives: wall and processor time of one
// page, for comparing the allocator's settings side by side. It runs with the
// settings the application takes at its start (keepDecodeHeapsSmall);
// --glibc-defaults leaves glibc's own, and GLIBC_TUNABLES tries others (e.g.
// glibc.malloc.arena_max=1, every thread in one heap):
//
//   page_decode_threads_bench --benchmark_repetitions=5
//   page_decode_threads_bench --glibc-defaults --benchmark_repetitions=5
#include "bench_reporter.h"
#include "helpers/decode_heaps.h"
#include "models/unit/unit.h"
#include "models/zavo_dto/parallel_page_decode.h"
#include "../tests/support/unit_pages.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <string_view>

namespace {

using zavo::Unit;

void BM_PageDecodedOnThreads(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QByteArray body = zavo::testing::pageOfUnits(rows);
    qsizetype decoded = 0;
    for (auto _ : state) {
        const auto page = zavo::parsePageInParallel<Unit>(body);
        decoded = page.response ? page.response->dataList.size() : 0;
        benchmark::DoNotOptimize(decoded);
    }
    if (decoded != rows)
        state.SkipWithError("the page did not decode whole");
    state.counters["page_kB"] = double(body.size()) / 1024;
    state.counters["rows"] = double(decoded);
    const struct mallinfo2 info = mallinfo2();
    state.counters["heap_MB"] = double(info.arena + info.hblkhd) / (1024 * 1024);
}
BENCHMARK(BM_PageDecodedOnThreads)->Arg(20000)->Arg(60000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    bool glibcDefaults = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--glibc-defaults")
            glibcDefaults = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (!glibcDefaults)
        zavo::keepDecodeHeapsSmall();
    benchmark::Initialize(&argc, argv);
    zavo::bench::CheckedReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.status();
}
