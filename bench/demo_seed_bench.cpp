// The making of the demo folder on an empty file, as `zavo_local_server
// --seed demo` does at its first start: the seed files, then every domain's
// demo documents and history. Run it pinned to one core
// (`taskset -c 0 build/bench/demo_seed_bench`) to read the one-core figure.
#include "bench_reporter.h"
#include "engine.h"
#include "server_options.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

using namespace zavo::server;

namespace {

void BM_SeedDemoFolderOnAnEmptyFile(benchmark::State &state)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path()
                                      / ("zavo_demo_seed_bench_" + std::to_string(::getpid()));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ServerOptions options;
        options.db = (dir / "folder.db").string();
        options.seed = "demo";
        options.port = 0;
        state.ResumeTiming();
        Engine engine(options);
        benchmark::DoNotOptimize(&engine);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SeedDemoFolderOnAnEmptyFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return zavo::bench::runCheckedBenchmarks(argc, argv);
}
