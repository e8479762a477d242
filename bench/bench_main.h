#pragma once

// How a benchmark of the client runs and ends: its benchmarks, then its
// shared fixtures ended while the application object still exists, and the
// status of bench_reporter.h.

#include "bench_fixture.h"
#include "bench_reporter.h"

namespace zavo::bench {

// Runs the benchmarks the arguments select (the application object made).
inline int runBenchmarks(int &argc, char **argv, CheckedReporter &reporter)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    endSharedFixtures();
    return reporter.status();
}

inline int runBenchmarks(int &argc, char **argv)
{
    CheckedReporter reporter;
    return runBenchmarks(argc, argv, reporter);
}

} // namespace zavo::bench
