// Today's deliveries against the local server on loopback, on a day of 1,000
// orders over 8 runs: the all-rounds list from the date picked to its painted
// rows (the runs, then every order of the day, answered and painted), and a
// repaint of the loaded list. Offscreen, 1920x1080. The rounds and orders are
// written in one transaction when the bench starts, on a Sunday, when none of
// the demo rounds runs.
#include "bench_main.h"
#include "bench_sign_in.h"
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "core/http_helper.h"
#include "core/zavo_config.h"
#include "demo_server_options.h"
#include "domains/delivery_records.h"
#include "domains/delivery_runs.h"
#include "domains/sales_records.h"
#include "engine.h"
#include "helpers/api_helpers.h"
#include "local_server.h"
#include "pages/delivery/delivery_today_page.h"
#include "pages/delivery/delivery_today_parts.h"
#include "server_state.h"
#include "services/delivery/delivery_service.h"
#include "services/login/login_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace zavo {
namespace {

constexpr int kRuns = 8;
constexpr int kOrders = 1000;

bool spinUntil(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 20000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

QDate benchDay()
{
    QDate day = QDate::currentDate().addDays(7);
    while (day.dayOfWeek() != Qt::Sunday)
        day = day.addDays(1);
    return day;
}

// Eight rounds that run every day, their runs on the bench day, and copies of
// a demo document spread over the runs in stop order.
void fillDay(server::ServerState &state, const QDate &day)
{
    using server::json;
    const std::string date = day.toString(Qt::ISODate).toStdString();
    const json round = *state.store.find(server::delivery::kRounds, 24);
    json document;
    for (const auto &header : state.store.all(server::sales::kHeaders))
        if (header.value("type", json()) != "CREDIT_NOTE") {
            document = header;
            break;
        }
    state.database.transaction([&] {
        std::vector<long long> runs;
        for (int r = 0; r < kRuns; ++r) {
            json copy = round;
            copy["id"] = state.store.nextId(server::delivery::kRounds);
            copy["code"] = "B" + std::to_string(r + 1);
            copy["name"] = "Tournée de banc " + std::to_string(r + 1);
            copy["valueItemTrads"] = json::array();
            for (const char *weekday :
                 {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"})
                copy[weekday] = true;
            state.store.put(server::delivery::kRounds, copy);
            runs.push_back(
                server::delivery::runOf(state, copy["id"].get<long long>(), date, 1)["id"]
                    .get<long long>());
        }
        for (int i = 0; i < kOrders; ++i) {
            json header = document;
            header["id"] = state.store.nextId(server::sales::kHeaders);
            header["header"] = "VEB" + std::to_string(100000 + i);
            header["status"] = "O";
            header["deliveryDate"] = date + "T08:00:00.000000Z";
            header["deliveryRoundInstanceId"] = runs[std::size_t(i % kRuns)];
            header["deliveryRoundInstancePosition"] = i / kRuns + 1;
            state.store.put(server::sales::kHeaders, header);
        }
    });
}

struct Loopback
{
    Loopback()
        : server(options())
    {
        fillDay(server.engine().state(), benchDay());
        const int port = server.start();
        const QString baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        bench::signInOnLoopback(baseUrl,
                                QStringLiteral("bench:delivery-today"),
                                QStringLiteral("admin"),
                                QStringLiteral("admin"));
    }

    static server::ServerOptions options() { return bench::demoFolderInMemory(); }

    server::LocalServer server;
};

Loopback &loopback()
{
    return bench::sharedFixture<Loopback>();
}

struct ShownPage
{
    ShownPage()
    {
        window.resize(1920, 1080);
        auto *layout = new QVBoxLayout(&window);
        page = new DeliveryTodayPage(&window);
        layout->addWidget(page);
        window.show();
        settled();
    }
    bool settled()
    {
        return spinUntil([this] {
            ZavoDataListBase *list = page->ordersList();
            return !page->isLoading() && list && list->isInitialized() && !list->isLoading();
        });
    }
    int rows() const { return page->ordersList()->model()->rowCount(); }
    void paint() { page->ordersList()->table()->viewport()->repaint(); }

    QWidget window;
    DeliveryTodayPage *page = nullptr;
};

// From the bench day picked (coming from the day before) to the painted list
// of every order of its 8 runs.
void BM_AllRoundsDayToPaintedList(benchmark::State &state)
{
    loopback();
    ShownPage shown;
    const QDate day = benchDay();
    for (auto _ : state) {
        state.PauseTiming();
        shown.page->pickDate(QDateTime(day.addDays(-1), QTime(12, 0)));
        shown.settled();
        state.ResumeTiming();
        shown.page->pickDate(QDateTime(day, QTime(12, 0)));
        if (!shown.settled() || shown.rows() != kOrders)
            state.SkipWithError("the day's orders were not all shown");
        shown.paint();
    }
    state.counters["runs"] = double(shown.page->instances().size());
    state.counters["rows"] = shown.rows();
}
BENCHMARK(BM_AllRoundsDayToPaintedList)->Unit(benchmark::kMillisecond)->UseRealTime();

// The day's orders asked and decoded, without the page: the server's and
// the transport's share of the above.
void BM_AllRoundsDayOrdersAnswered(benchmark::State &state)
{
    loopback();
    const QDate day = benchDay();
    for (auto _ : state) {
        auto reply = DeliveryService::searchOrderLogs(delivery_today::ordersFilter(0, day, false));
        spinUntil([&reply] { return reply.isFinished(); });
        const auto answer = reply.result();
        if (!answer.response || answer.response->dataList.size() != kOrders)
            state.SkipWithError("the day's orders were not all answered");
    }
}
BENCHMARK(BM_AllRoundsDayOrdersAnswered)->Unit(benchmark::kMillisecond)->UseRealTime();

// A repaint of the loaded all-rounds list.
void BM_AllRoundsListRepaint(benchmark::State &state)
{
    loopback();
    ShownPage shown;
    shown.page->pickDate(QDateTime(benchDay(), QTime(12, 0)));
    if (!shown.settled() || shown.rows() != kOrders) {
        state.SkipWithError("the day's orders were not all shown");
        return;
    }
    for (auto _ : state)
        shown.paint();
    state.counters["rows"] = shown.rows();
}
BENCHMARK(BM_AllRoundsListRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return zavo::bench::runBenchmarks(argc, argv);
}
