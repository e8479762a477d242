// The product selection of a stock-take against the local server on
// loopback: one page of 200 selected products (copies of a demo product)
// asked, decoded, put in the list and the window painted. Offscreen,
// 1920x1080. The inventory and its selection are made in the store when the
// bench starts.
#include "bench_main.h"
#include "core/http_helper.h"
#include "core/zavo_config.h"
#include "demo_server_options.h"
#include "engine.h"
#include "helpers/api_helpers.h"
#include "local_server.h"
#include "pages/inventory/views/inventory_selection_view.h"
#include "server_state.h"
#include "services/inventory/inventory_service.h"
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

constexpr int kSelected = 200;

bool spinSelectionUntil(const std::function<bool()> &condition)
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

// A new inventory of the cold store whose selection holds `count` copies of
// the first demo product; its id.
long long fillSelection(server::ServerState &state, int count)
{
    const auto demo = state.store.find("Product", 1);
    if (!demo) {
        std::fprintf(stderr, "no demo product\n");
        std::abort();
    }
    long long inventoryId = 0;
    state.database.transaction([&] {
        inventoryId = state.store.nextId("InventoryHeader");
        state.store.put("InventoryHeader",
                        {{"id", inventoryId},
                         {"header", "INV-BENCH"},
                         {"headerChrono", inventoryId},
                         {"date", "2026-12-01T08:00:00"},
                         {"status", "S"},
                         {"warehouseId", 2}});
        for (int i = 0; i < count; ++i) {
            server::json product = *demo;
            const long long id = 800000 + i;
            product["id"] = id;
            product["code"] = "BENCH" + std::to_string(i);
            state.store.put("Product", product);
            state.store.put("InventorySelection",
                            {{"id", id}, {"inventoryId", inventoryId}, {"productId", id}});
        }
    });
    return inventoryId;
}

struct SelectionLoopback
{
    SelectionLoopback()
        : server(options())
    {
        inventoryId = fillSelection(server.engine().state(), kSelected);
        const int port = server.start();
        const QString baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        ApiHelpers::setClient(HttpHelper::createClient().result());
        ZavoConfig config;
        config.apiUrl = baseUrl;
        config.applicationCode = QStringLiteral("ZAVO_ERP");
        config.zavoApplicationVersion = QStringLiteral("1.0.0");
        config.zavoId = QStringLiteral("DEMO");
        config.deviceIdentifier = QStringLiteral("bench:inventory-selection");
        ZavoConfig::setInstance(config);
        auto session = LoginService::openSession(baseUrl,
                                                 QStringLiteral("admin"),
                                                 QStringLiteral("admin"));
        spinSelectionUntil([&session] { return session.isFinished(); });
        const auto answer = session.result();
        if (!answer.response) {
            std::fprintf(stderr, "sign-in failed\n");
            std::abort();
        }
        ZavoConfig::setInstance(
            ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, answer.response->token));
    }

    static server::ServerOptions options() { return bench::demoFolderInMemory(); }

    server::LocalServer server;
    long long inventoryId = 0;
};

SelectionLoopback &selectionLoopback()
{
    static SelectionLoopback instance;
    return instance;
}

void BM_SelectionPageOf200ReadAndPainted(benchmark::State &state)
{
    SelectionLoopback &server = selectionLoopback();
    Inventory inventory;
    inventory.id = server.inventoryId;
    inventory.status = QStringLiteral("S");
    QWidget window;
    window.resize(1920, 1080);
    auto *layout = new QVBoxLayout(&window);
    auto *view = new InventorySelectionView(inventory);
    layout->addWidget(view);
    window.show();
    const auto filled = [view] {
        return view->list()->isInitialized() && !view->list()->isLoading()
               && view->list()->items().size() == kSelected;
    };
    if (!spinSelectionUntil(filled)) {
        state.SkipWithError("the selection did not come with its 200 products");
        return;
    }
    for (auto _ : state) {
        auto reloaded = view->controller().reload();
        spinSelectionUntil([&reloaded] { return reloaded.isFinished(); });
        if (!filled()) {
            state.SkipWithError("the page lost its products");
            break;
        }
        window.repaint();
    }
    state.counters["rows"] = kSelected;
}
BENCHMARK(BM_SelectionPageOf200ReadAndPainted)->Unit(benchmark::kMillisecond)->UseRealTime();

// The paint alone: the window with its page of 200 rows drawn again.
void BM_SelectionPageOf200Painted(benchmark::State &state)
{
    SelectionLoopback &server = selectionLoopback();
    Inventory inventory;
    inventory.id = server.inventoryId;
    inventory.status = QStringLiteral("S");
    QWidget window;
    window.resize(1920, 1080);
    auto *layout = new QVBoxLayout(&window);
    auto *view = new InventorySelectionView(inventory);
    layout->addWidget(view);
    window.show();
    if (!spinSelectionUntil([view] { return view->list()->items().size() == kSelected; })) {
        state.SkipWithError("the selection did not come with its 200 products");
        return;
    }
    for (auto _ : state)
        window.repaint();
}
BENCHMARK(BM_SelectionPageOf200Painted)->Unit(benchmark::kMillisecond)->UseRealTime();

// The answer alone: the server's page of 200 selected products and its decoding.
void BM_SelectionPageOf200Answered(benchmark::State &state)
{
    SelectionLoopback &server = selectionLoopback();
    InventoryProductFilter filter;
    filter.page = 1;
    filter.take = kSelected;
    filter.inventoryId = server.inventoryId;
    for (auto _ : state) {
        auto answer = InventoryService::getSelectedProducts(filter);
        spinSelectionUntil([&answer] { return answer.isFinished(); });
        if (!answer.result().response || answer.result().response->dataList.size() != kSelected) {
            state.SkipWithError("the page did not come with its 200 products");
            break;
        }
    }
}
BENCHMARK(BM_SelectionPageOf200Answered)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return zavo::bench::runBenchmarks(argc, argv);
}
