#pragma once

// The console report of a benchmark program that ends with status 1 when a
// benchmark stopped on an error or measured no time: a figure of 0 is a
// benchmark that no longer sees its work, not a fast one.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace zavo::bench {

class CheckedReporter : public benchmark::ConsoleReporter
{
public:
    // In colour on a terminal only, as the library's own reporter.
    CheckedReporter()
        : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Color : OO_None)
    {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                m_failures.push_back(run.benchmark_name() + ": " + run.error_message);
            else if (run.run_type == Run::RT_Iteration && !(run.GetAdjustedRealTime() > 0))
                m_failures.push_back(run.benchmark_name() + ": no time measured");
        }
    }

    // 0 when every benchmark measured its work; the failures are listed.
    int status() const
    {
        for (const std::string &failure : m_failures)
            std::fprintf(stderr, "benchmark failed: %s\n", failure.c_str());
        return m_failures.empty() ? 0 : 1;
    }

private:
    std::vector<std::string> m_failures;
};

// The checked report that ends with the figure of the last benchmark: its
// CPU time an iteration, in the benchmark's unit, between `before` and
// `after`.
class FigureReporter : public CheckedReporter
{
public:
    FigureReporter(std::string before, std::string after)
        : m_before(std::move(before))
        , m_after(std::move(after))
    {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        CheckedReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_figure = run.GetAdjustedCPUTime();
    }
    void Finalize() override
    {
        CheckedReporter::Finalize();
        if (m_figure > 0)
            std::printf("%s%.2f%s\n", m_before.c_str(), m_figure, m_after.c_str());
    }

private:
    std::string m_before;
    std::string m_after;
    double m_figure = 0;
};

// The main of a benchmark program without an application object.
inline int runCheckedBenchmarks(int &argc, char **argv, CheckedReporter &reporter)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.status();
}

inline int runCheckedBenchmarks(int &argc, char **argv)
{
    CheckedReporter reporter;
    return runCheckedBenchmarks(argc, argv, reporter);
}

} // namespace zavo::bench
