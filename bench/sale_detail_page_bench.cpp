// The sale editor against the local server on loopback: opening a document
// of 300 lines to the painted editor (the document, its customer, tariff, VAT
// regime, conditional prices and settings read in turn, the tabs built, the
// lines tab shown and painted). Offscreen, 1920x1080. The 300-line document
// is a copy of demo order 3 whose lines are copied over and over, made when
// the bench starts.
#include "bench_main.h"
#include "bench_sign_in.h"
#include "bench_wait.h"
#include "core/http_helper.h"
#include "core/zavo_config.h"
#include "demo_server_options.h"
#include "engine.h"
#include "helpers/api_helpers.h"
#include "local_server.h"
#include "notifier/app_context.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "server_state.h"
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

constexpr int kLines = 300;
constexpr long long kDemoOrder = 3;

using zavo::bench::spinUntil;

// A copy of the demo order with `lines` lines; its id.
long long fillDocument(server::ServerState &state, int lines)
{
    server::json header = *state.store.find("Sale", kDemoOrder);
    std::vector<server::json> demoLines;
    for (const auto &line : state.store.all("SaleDetail"))
        if (line.is_object() && line.contains("headerId") && line["headerId"] == kDemoOrder)
            demoLines.push_back(line);
    long long id = 0;
    state.database.transaction([&] {
        id = state.store.nextId("Sale");
        header["id"] = id;
        header["header"] = "VE-BENCH-300";
        state.store.put("Sale", header);
        for (int i = 0; i < lines; ++i) {
            server::json line = demoLines[std::size_t(i) % demoLines.size()];
            line["id"] = state.store.nextId("SaleDetail");
            line["headerId"] = id;
            line["position"] = i + 1;
            state.store.put("SaleDetail", line);
        }
    });
    return id;
}

struct Loopback
{
    Loopback()
        : server(options())
    {
        documentId = fillDocument(server.engine().state(), kLines);
        const int port = server.start();
        baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        bench::signInOnLoopback(baseUrl,
                                QStringLiteral("bench:sale-detail"),
                                QStringLiteral("operator"),
                                QStringLiteral("operator"));
    }

    static server::ServerOptions options() { return bench::demoFolderInMemory(); }

    server::LocalServer server;
    QString baseUrl;
    long long documentId = 0;
};

Loopback &loopback()
{
    return bench::sharedFixture<Loopback>();
}

void BM_OpenDocumentOf300LinesToPaintedEditor(benchmark::State &state)
{
    Loopback &server = loopback();
    QWidget root;
    AppContext context(&root);
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(1920, 1080);
        auto *layout = new QVBoxLayout(window.get());
        auto *page = new SaleDetailPage(context, server.documentId);
        layout->addWidget(page);
        window->show();
        bool loaded = false;
        QObject::connect(page, &SaleDetailPage::loaded, [&loaded](bool found) { loaded = found; });
        if (!spinUntil([&] { return loaded; })) {
            state.SkipWithError("the document did not open");
            break;
        }
        bool shown = false;
        QObject::connect(page, &SaleDetailPage::tabShown, [&shown](int) { shown = true; });
        page->navigate(SaleDetailPage::linesTab);
        if (!spinUntil([&] { return shown; })) {
            state.SkipWithError("the lines tab did not show");
            break;
        }
        // What the lines tab asked for is answered before the frame is painted.
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < 1)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        window->repaint();
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["lines"] = kLines;
}
BENCHMARK(BM_OpenDocumentOf300LinesToPaintedEditor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return zavo::bench::runBenchmarks(argc, argv);
}
