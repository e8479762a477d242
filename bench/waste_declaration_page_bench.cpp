// The waste declaration page against the local server on loopback: opening a
// draft declaration of 500 lines to the painted page (the declaration read with its
// lines, the header and totals filled, the 500 rows in the lines list and the
// window painted). Offscreen, 1920x1080. The lines are copies of the demo
// declarations' lines, made when the bench starts. Bar: 150 ms.
#include "bench_main.h"
#include "bench_sign_in.h"
#include "bench_wait.h"
#include "demo_server_options.h"
#include "engine.h"
#include "local_server.h"
#include "pages/waste/waste_declaration_detail_page.h"
#include "server_state.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace zavo {
namespace {

constexpr int kLines = 500;

using zavo::bench::spinUntil;

// A copy of a demo waste declaration with `lines` lines; its id.
long long fillDeclaration(server::ServerState &state, int lines)
{
    const auto demoLines = state.store.all("WasteDeclarationDetail");
    if (demoLines.empty()) {
        std::fprintf(stderr, "no demo waste declaration lines\n");
        std::abort();
    }
    server::json declaration
        = *state.store.find("WasteDeclaration", demoLines.front()["declarationId"].get<long long>());
    long long id = 0;
    state.database.transaction([&] {
        id = state.store.nextId("WasteDeclaration");
        declaration["id"] = id;
        declaration["declarationCode"] = "DD-BENCH-500";
        declaration["status"] = "DRAFT"; // open to changes: each line has its bin
        state.store.put("WasteDeclaration", declaration);
        for (int i = 0; i < lines; ++i) {
            server::json line = demoLines[std::size_t(i) % demoLines.size()];
            line["id"] = state.store.nextId("WasteDeclarationDetail");
            line["declarationId"] = id;
            line["position"] = i + 1;
            state.store.put("WasteDeclarationDetail", line);
        }
    });
    return id;
}

struct Loopback
{
    Loopback()
        : server(options())
    {
        declarationId = fillDeclaration(server.engine().state(), kLines);
        const int port = server.start();
        const QString baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        bench::signInOnLoopback(baseUrl,
                                QStringLiteral("bench:waste-declaration"),
                                QStringLiteral("admin"),
                                QStringLiteral("admin"));
    }

    static server::ServerOptions options() { return bench::demoFolderInMemory(); }

    server::LocalServer server;
    long long declarationId = 0;
};

Loopback &loopback()
{
    return bench::sharedFixture<Loopback>();
}

void BM_OpenWasteDeclarationOf500LinesToPaintedPage(benchmark::State &state)
{
    Loopback &server = loopback();
    std::size_t rows = 0;
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(1920, 1080);
        auto *layout = new QVBoxLayout(window.get());
        auto *page = new WasteDeclarationDetailPage(server.declarationId);
        layout->addWidget(page);
        window->show();
        bool loaded = false;
        QObject::connect(page, &WasteDeclarationDetailPage::loaded, [&loaded] { loaded = true; });
        auto *lines = page->linesList();
        if (!spinUntil([&] {
                return loaded && lines->isInitialized() && !lines->isLoading()
                       && lines->items().size() == kLines;
            })) {
            state.SkipWithError("the declaration's lines did not show");
            break;
        }
        window->repaint();
        rows = std::size_t(lines->items().size());
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["lines"] = double(rows);
}
BENCHMARK(BM_OpenWasteDeclarationOf500LinesToPaintedPage)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return zavo::bench::runBenchmarks(argc, argv);
}
