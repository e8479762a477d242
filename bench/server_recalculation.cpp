#include "server_recalculation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace zavo::bench {

namespace {
using Clock = std::chrono::steady_clock;
} // namespace

void measureRecalculation(Engine &engine, EngineCalls &calls, int samples)
{
    const long long folder = countOf(engine.state(), "Sale");
    const long long copied = engine.state().store.all("SaleDetail").front()["productId"];
    const auto recalculate = [&](EngineCalls &caller, long long productId) {
        caller.call("POST",
                    "/Stock/RecalculProductStockAndPrices",
                    nullptr,
                    {{"product_id", std::to_string(productId)}});
    };
    for (const long long productId : {1LL, copied}) {
        recalculate(calls, productId); // warm-up
        std::vector<double> wall;
        double cpu = 0;
        for (int i = 0; i < samples; ++i) {
            const double before = threadCpuMs();
            const auto started = Clock::now();
            recalculate(calls, productId);
            wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
            cpu += threadCpuMs() - before;
        }
        std::sort(wall.begin(), wall.end());
        std::printf("recalculation of product %lld with %lld sales in the folder: wall median %.2f ms, "
                    "max %.2f ms, server CPU mean %.2f ms\n",
                    productId,
                    folder,
                    wall[wall.size() / 2],
                    wall.back(),
                    cpu / samples);
    }
    EngineCalls writer(engine);
    writer.signIn();
    const auto writesDuring = [&](const char *what, const std::function<void()> &recalculation) {
        std::atomic<bool> running{true};
        std::thread recalculating([&] {
            while (running)
                recalculation();
        });
        std::vector<double> waited;
        const auto until = Clock::now() + std::chrono::seconds(2);
        for (long long n = 0; Clock::now() < until || waited.size() < 5; ++n) {
            const auto started = Clock::now();
            writer.call("PUT",
                        "/Configuration/Update",
                        nullptr,
                        {{"key", "bench.recalculation"}, {"value", std::to_string(n)}});
            waited.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - started).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        running = false;
        recalculating.join();
        std::sort(waited.begin(), waited.end());
        std::printf("setting writes while %s is recalculated with %lld sales in the folder: "
                    "median %.2f ms, p99 %.2f ms, max %.2f ms (%zu writes)\n",
                    what,
                    folder,
                    waited[waited.size() / 2],
                    waited[waited.size() * 99 / 100],
                    waited.back(),
                    waited.size());
    };
    EngineCalls recalculator(engine);
    recalculator.signIn();
    writesDuring("one product", [&] { recalculate(recalculator, 1); });
    writesDuring("the whole folder",
                 [&] { recalculator.call("POST", "/Stock/RecalculAllStockAndPrices"); });
    std::fflush(stdout);
}

} // namespace zavo::bench
