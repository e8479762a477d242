// The production order page against the local server on loopback: a draft
// of 200 lines (180 inputs, 20 outputs, copies of the demo draft's lines)
// opened to the painted page (the order read, costed, both grids filled and
// the window painted), then one planned quantity changed: the costing run
// again over the 200 lines, both grids and totals repainted. Offscreen,
// 1920x1080. The order is made in the store when the bench starts.
#include "core/http_helper.h"
#include "core/zavo_config.h"
#include "engine.h"
#include "helpers/api_helpers.h"
#include "local_server.h"
#include "pages/manufacturing/manufacturing_production_detail_page.h"
#include "server_state.h"
#include "services/manufacturing/manufacturing_service.h"
#include "services/login/login_service.h"
#include "bench_sign_in.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace zavo {
namespace {

constexpr int kInputs = 180;
constexpr int kOutputs = 20;

bool spinUntil(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// A copy of the demo draft with `inputs` and `outputs` lines; its id.
long long fillOrder(server::ServerState &state, int inputs, int outputs)
{
    server::json draft;
    for (const auto &order : state.store.all("ManufacturingProduction"))
        if (order.is_object() && order["status"] == "D" && !order["inputs"].empty()
            && !order["outputs"].empty()) {
            draft = order;
            break;
        }
    if (!draft.is_object()) {
        std::fprintf(stderr, "no demo draft with lines\n");
        std::abort();
    }
    long long id = 0;
    state.database.transaction([&] {
        id = state.store.nextId("ManufacturingProduction");
        server::json order = draft;
        order["id"] = id;
        order["production"] = "PR-BENCH-200";
        order["inputs"] = server::json::array();
        order["outputs"] = server::json::array();
        long long lineId = 900000;
        for (int i = 0; i < inputs; ++i) {
            server::json line = draft["inputs"][std::size_t(i) % draft["inputs"].size()];
            line["id"] = ++lineId;
            line["manufacturingProductionId"] = id;
            order["inputs"].push_back(line);
        }
        for (int i = 0; i < outputs; ++i) {
            server::json line = draft["outputs"][std::size_t(i) % draft["outputs"].size()];
            line["id"] = ++lineId;
            line["manufacturingProductionId"] = id;
            order["outputs"].push_back(line);
        }
        state.store.put("ManufacturingProduction", order);
    });
    return id;
}

struct Loopback
{
    Loopback()
        : server(options())
    {
        orderId = fillOrder(server.engine().state(), kInputs, kOutputs);
        const int port = server.start();
        baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        bench::signInOnLoopback(baseUrl, QStringLiteral("bench:manufacturing-detail"), QStringLiteral("operator"), QStringLiteral("operator"));
    }

    static server::ServerOptions options()
    {
        server::ServerOptions options;
        options.port = 0;
        options.db = ":memory:";
        options.seed = "demo";
        return options;
    }

    ManufacturingProduction opened() const
    {
        ManufacturingProduction order;
        order.id = orderId;
        order.production = QStringLiteral("PR-BENCH-200");
        return order;
    }

    server::LocalServer server;
    QString baseUrl;
    long long orderId = 0;
};

Loopback &loopback()
{
    static Loopback instance;
    return instance;
}

// The window holding an opened page, or none when it did not open.
std::unique_ptr<QWidget> openedWindow(Loopback &server, ManufacturingProductionDetailPage *&page)
{
    auto window = std::make_unique<QWidget>();
    window->resize(1920, 1080);
    auto *layout = new QVBoxLayout(window.get());
    page = new ManufacturingProductionDetailPage(server.opened());
    layout->addWidget(page);
    window->show();
    if (!spinUntil([page] { return page->isLoaded(); })) {
        auto answer = ManufacturingService::getProduction(server.orderId);
        spinUntil([&answer] { return answer.isFinished(); });
        const auto read = answer.result();
        std::fprintf(stderr,
                     "the order was not read: %s\n",
                     read.error ? qPrintable(toString(*read.error)) : "no error");
        return nullptr;
    }
    return window;
}

void BM_OpenOrderOf200LinesToPaintedPage(benchmark::State &state)
{
    Loopback &server = loopback();
    for (auto _ : state) {
        ManufacturingProductionDetailPage *page = nullptr;
        auto window = openedWindow(server, page);
        if (!window) {
            state.SkipWithError("the order did not open");
            break;
        }
        if (page->production().inputs.size() != kInputs
            || page->production().outputs.size() != kOutputs) {
            state.SkipWithError("the order did not come with its 200 lines");
            break;
        }
        window->repaint();
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["lines"] = kInputs + kOutputs;
}
BENCHMARK(BM_OpenOrderOf200LinesToPaintedPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneQuantityChangeRecomputedAndRepainted(benchmark::State &state)
{
    Loopback &server = loopback();
    ManufacturingProductionDetailPage *page = nullptr;
    auto window = openedWindow(server, page);
    if (!window) {
        state.SkipWithError("the order did not open");
        return;
    }
    window->repaint();
    int turn = 0;
    for (auto _ : state) {
        const double quantity = 10 + (++turn % 7);
        if (!page->setOutputQuantity(0, quantity)) {
            state.SkipWithError("the first output takes no quantity");
            break;
        }
        window->repaint();
    }
    state.counters["lines"] = kInputs + kOutputs;
}
BENCHMARK(BM_OneQuantityChangeRecomputedAndRepainted)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
