// The product list against the local server on loopback, on a folder of
// 1,000 products: opening the list to its painted first page (the filter
// fields' value lists, then the first search, answered and painted), and one
// search keystroke (a letter typed, then Enter) to the repainted page.
// Offscreen, 1920x1080. The demo folder's 40 products are copied, each copy
// with a code and label of its own, when the bench starts.
#include "bench_main.h"
#include "bench_sign_in.h"
#include "bench_wait.h"
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "core/http_helper.h"
#include "core/zavo_config.h"
#include "demo_server_options.h"
#include "engine.h"
#include "helpers/api_helpers.h"
#include "local_server.h"
#include "pages/product/product_list_modal.h"
#include "server_state.h"
#include "services/login/login_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>

namespace zavo {
namespace {

constexpr int kProducts = 1000;

// Runs the event loop until `condition` holds; false after 10 s.
using zavo::bench::spinUntil;

// Processor time of the whole process (the client's threads and the
// server's), in milliseconds: the wall time at a high load is mostly the
// wait for a processor.
double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Sets the counter "process_cpu" to the process's processor time per
// iteration since `start`.
void reportProcessCpu(benchmark::State &state, double start, double paused)
{
    if (state.iterations() > 0)
        state.counters["process_cpu"] = (processCpuMs() - start - paused)
                                        / double(state.iterations());
}

// Copies of the demo products up to `target`, written in one transaction.
void fillProducts(server::ServerState &state, int target)
{
    const auto demo = state.store.all("Product");
    const long long have = static_cast<long long>(demo.size());
    state.database.transaction([&] {
        for (long long i = have; i < target; ++i) {
            server::json product = demo[std::size_t(i % have)];
            const std::string code = product["code"].get<std::string>();
            char suffix[32];
            std::snprintf(suffix, sizeof suffix, "-%04lld", i + 1);
            product["id"] = state.store.nextId("Product");
            product["code"] = code.substr(0, 4) + suffix;
            product["label1"] = product["label1"].get<std::string>() + " — calibre "
                                + std::to_string(1 + i % 9);
            product["productSupplierReferences"] = server::json::array();
            product["productBarcodes"] = server::json::array();
            product["productTrads"] = server::json::array();
            state.store.put("Product", product);
        }
    });
}

struct Loopback
{
    Loopback()
        : server(options())
    {
        fillProducts(server.engine().state(), kProducts);
        const int port = server.start();
        baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        bench::signInOnLoopback(baseUrl,
                                QStringLiteral("bench:product-list"),
                                QStringLiteral("admin"),
                                QStringLiteral("admin"));
    }

    static server::ServerOptions options() { return bench::demoFolderInMemory(); }

    server::LocalServer server;
    QString baseUrl;
};

Loopback &loopback()
{
    return bench::sharedFixture<Loopback>();
}

// The list page in a window, as the route shows it.
struct ShownList
{
    ShownList()
    {
        window.resize(1920, 1080);
        auto *layout = new QVBoxLayout(&window);
        ProductListOptions options;
        options.showAddButton = true;
        options.autofocusSearch = true;
        list = new ProductListModal(options, nullptr, &window);
        layout->addWidget(list);
        window.show();
    }

    bool firstPagePainted()
    {
        const bool shown = spinUntil([this] {
            ZavoDataList<Product> *table = list->dataList();
            return table && list->isStarted() && table->isInitialized() && !table->isLoading()
                   && table->model()->rowCount() > 0;
        });
        paint();
        return shown;
    }
    void paint() { list->dataList()->table()->viewport()->repaint(); }

    QWidget window;
    ProductListModal *list = nullptr;
};

void BM_OpenProductListToPaintedFirstPage(benchmark::State &state)
{
    loopback();
    const double start = processCpuMs();
    double paused = 0;
    for (auto _ : state) {
        auto shown = std::make_unique<ShownList>();
        if (!shown->firstPagePainted())
            state.SkipWithError("the list did not show its first page");
        state.PauseTiming();
        const double pausedAt = processCpuMs();
        state.counters["rows"] = shown->list->dataList()->model()->rowCount();
        state.counters["total"] = double(shown->list->dataList()->totalCount());
        shown.reset();
        QCoreApplication::processEvents();
        paused += processCpuMs() - pausedAt;
        state.ResumeTiming();
    }
    reportProcessCpu(state, start, paused);
}
BENCHMARK(BM_OpenProductListToPaintedFirstPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each keystroke changes the search: a letter added, then taken away.
void BM_SearchKeystrokeToRepaintedPage(benchmark::State &state)
{
    loopback();
    ShownList shown;
    if (!shown.firstPagePainted()) {
        state.SkipWithError("the list did not show its first page");
        return;
    }
    ZavoDataList<Product> *table = shown.list->dataList();
    QLineEdit *box = table->searchBox()->lineEdit();
    box->setFocus();
    bool add = true;
    const double start = processCpuMs();
    for (auto _ : state) {
        bool loaded = false;
        auto connection = QObject::connect(table, &ZavoDataListBase::loaded, [&loaded] {
            loaded = true;
        });
        QTest::keyClick(box, add ? Qt::Key_S : Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Return);
        if (!spinUntil([&loaded, table] { return loaded && !table->isLoading(); }))
            state.SkipWithError("the search did not answer");
        shown.paint();
        QObject::disconnect(connection);
        add = !add;
    }
    reportProcessCpu(state, start, 0);
    state.counters["total"] = double(table->totalCount());
}
BENCHMARK(BM_SearchKeystrokeToRepaintedPage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return zavo::bench::runBenchmarks(argc, argv);
}
