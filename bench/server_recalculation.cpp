/*
 * Times the recalculation of stock and prices, alone and while another session writes settings.
 * The timings on one product use the caller's session; for the concurrent part a second thread
 * repeats the recalculation through a session of its own while this thread sends the writes and
 * notes how long each takes. One product is measured twice, the second time with its sale lines
 * rewritten to move stock. That rewrite wraps the measurement and is undone before the whole
 * folder is recalculated.
 */
#include "server_recalculation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zavo::bench {

namespace {
using Clock = std::chrono::steady_clock;

// While `measure` runs, every line of the product that moved no stock (the
// fill's copies) moves it as a delivered line of the folder does: a product
// that every sale took out of the stock. The lines are put back after.
void withEveryLineMoving(ServerState &state,
                         long long productId,
                         const std::function<void()> &measure)
{
    std::optional<json> delivered;
    // The model is the line with the lowest id that has both stock parts and a confirmation date,
    // so the same folder gives the same model at each run.
    state.database.query("SELECT id FROM documents WHERE collection = 'SaleDetail'"
                         " AND json_array_length(body, '$.stockMove.parts') > 0"
                         " AND json_type(body, '$.confirmationDate') = 'text' ORDER BY id LIMIT 1",
                         {},
                         [&](const Row &row) {
                             delivered = state.store.find("SaleDetail", row.integer(0));
                         });
    if (!delivered)
        throw std::runtime_error("no sales line of the folder moved stock");
    json stockMove = (*delivered)["stockMove"];
    // The parts are copied from a line that may hold another product; pointing them at `productId`
    // makes the moves count for the one being measured.
    for (json &part : stockMove["parts"])
        part["productId"] = productId;
    struct Line
    {
        long long id;
        // Set on the lines the first pass rewrote, so the second pass leaves alone those that
        // already moved stock by themselves.
        bool changed = false;
        json confirmation;
    };
    std::vector<Line> lines;
    // The ids are gathered first and the lines rewritten later, so no line is written while the
    // query is still reading.
    state.database.query("SELECT doc_id FROM \"fields_SaleDetail\" WHERE \"f_productId\" = ?",
                         {productId},
                         [&](const Row &row) {
                             lines.push_back(Line{row.integer(0), false, nullptr});
                         });
    const auto rewrite = [&](bool moving) {
        const auto started = Clock::now();
        long long written = 0;
        state.database.transaction([&] {
            for (Line &entry : lines) {
                json line = state.store.find("SaleDetail", entry.id).value_or(json());
                // Giving skips a line that already has a move; taking back skips a line that was
                // not changed.
                if (moving ? !line["stockMove"].is_null() : !entry.changed)
                    continue;
                // The date has to be saved before it is overwritten below, being the only record
                // of what to put back.
                if (moving)
                    entry.confirmation = line["confirmationDate"];
                entry.changed = moving;
                // Null restores the line, as only lines whose move was null were changed.
                line["stockMove"] = moving ? stockMove : json();
                line["confirmationDate"] = moving ? (*delivered)["confirmationDate"]
                                                  : entry.confirmation;
                state.store.put("SaleDetail", line);
                ++written;
            }
        });
        // Runs once the transaction is over and before the clock is read, so the printed seconds
        // include it.
        state.database.checkpoint();
        std::printf("%s the stock move of %lld lines of product %lld in %.1f s\n",
                    moving ? "gave" : "took back",
                    written,
                    productId,
                    std::chrono::duration<double>(Clock::now() - started).count());
    };
    rewrite(true);
    measure();
    rewrite(false);
}
} // namespace

void measureRecalculation(Engine &engine, EngineCalls &calls, int samples)
{
    const long long folder = countOf(engine.state(), "Sale");
    const long long copied = engine.state().store.all("SaleDetail").front()["productId"];
    // The session is a parameter because the timings and the background thread must not share one.
    const auto recalculate = [&](EngineCalls &caller, long long productId) {
        caller.call("POST",
                    "/Stock/RecalculProductStockAndPrices",
                    nullptr,
                    {{"product_id", std::to_string(productId)}});
    };
    // Wall time is kept per run for the median and the maximum, processor time only as a sum for
    // the mean. With 10 samples the median is element 5, the upper of the two middle ones.
    const auto timeOne = [&](long long productId, const char *what) {
        recalculate(calls, productId); // warm-up
        std::vector<double> wall;
        double cpu = 0;
        for (int i = 0; i < samples; ++i) {
            const double before = threadCpuMs();
            const auto started = Clock::now();
            recalculate(calls, productId);
            wall.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - started).count());
            cpu += threadCpuMs() - before;
        }
        std::sort(wall.begin(), wall.end());
        std::printf(
            "recalculation of product %lld%s with %lld sales in the folder: wall median %.2f ms, "
            "max %.2f ms, server CPU mean %.2f ms\n",
            productId,
            what,
            folder,
            wall[wall.size() / 2],
            wall.back(),
            cpu / samples);
    };
    timeOne(1, "");
    timeOne(copied, " (in every sale, no stock moved)");
    EngineCalls writer(engine);
    writer.signIn();
    // Repeats the recalculation in a second thread for as long as the writes go on, so they meet
    // it at different moments of its work.
    const auto writesDuring = [&](const char *what, const std::function<void()> &recalculation) {
        std::atomic<bool> running{true};
        std::thread recalculating([&] {
            while (running)
                recalculation();
        });
        std::vector<double> waited;
        const auto until = Clock::now() + std::chrono::seconds(2);
        // Runs for two seconds, and longer if fewer than five writes were answered by then: at 1 s
        // a write it stops after the fifth. The list is thus never empty when it is indexed below.
        for (long long n = 0; Clock::now() < until || waited.size() < 5; ++n) {
            const auto started = Clock::now();
            // The value changes with `n`, so no write repeats the one before it.
            writer.call("PUT",
                        "/Configuration/Update",
                        nullptr,
                        {{"key", "bench.recalculation"}, {"value", std::to_string(n)}});
            waited.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - started).count());
            // The pause comes after the wait has been recorded and is not part of it.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The flag is read only between two recalculations, so the join waits for the current one
        // to finish. Nothing is still running when the lines are put back or the next measurement
        // starts.
        running = false;
        recalculating.join();
        std::sort(waited.begin(), waited.end());
        // 300 writes put the p99 at element 297; with only 5 it is element 4, the same as the
        // maximum.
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
    // Both measurements must stay inside this call, since the lines lose their moves as soon as it
    // returns. Set against the earlier timing of the same product, the first shows what the moves
    // add.
    withEveryLineMoving(engine.state(), copied, [&] {
        timeOne(copied, " (in every sale, each moving its stock)");
        writesDuring("the product of every sale", [&] { recalculate(recalculator, copied); });
    });
    writesDuring("the whole folder",
                 [&] { recalculator.call("POST", "/Stock/RecalculAllStockAndPrices"); });
    std::fflush(stdout);
}

} // namespace zavo::bench
