#pragma once

// How far this process's resident memory rises while something runs, read
// from /proc/self/status with its peak started again (clear_refs 5).
#include <malloc.h>

#include <fstream>
#include <functional>
#include <string>

namespace zavo::test {

// A field of /proc/self/status in MiB ("VmRSS:", "VmHWM:"), or 0.
inline double statusMiB(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(field.size())) / 1024;
    return 0;
}

// How far this process's resident memory rose above where it was while `run` ran.
inline double peakGrowthMiB(const std::function<void()> &run)
{
    malloc_trim(0); // what earlier tests freed would otherwise be taken again unseen
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
    const double before = statusMiB("VmRSS:");
    run();
    return statusMiB("VmHWM:") - before;
}

} // namespace zavo::test
