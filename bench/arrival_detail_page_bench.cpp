// The arrival editor against the local server on loopback: opening a
// purchase document of 300 lines to the painted editor (the document, its
// supplier, VAT regime and purchase settings read in turn, the tabs built,
// the lines tab shown and painted with its first page of lines). Offscreen,
// 1920x1080. The 300-line document is a copy of the first demo purchase
// document that has lines, whose lines are copied over and over, made when
// the bench starts.
#include "bench_main.h"
#include "bench_sign_in.h"
#include "bench_wait.h"
#include "components/data_list/zavo_data_list_base.h"
#include "core/http_helper.h"
#include "core/zavo_config.h"
#include "demo_server_options.h"
#include "engine.h"
#include "helpers/api_helpers.h"
#include "local_server.h"
#include "notifier/app_context.h"
#include "pages/arrival/arrival_detail_page.h"
#include "server_state.h"
#include "services/arrival/arrival_service.h"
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

using zavo::bench::spinUntil;

// A copy of a demo purchase document with `lines` lines; its id.
long long fillDocument(server::ServerState &state, int lines)
{
    std::vector<server::json> allLines = state.store.all("ArrivalDetail");
    long long sourceId = 0;
    for (const auto &line : allLines)
        if (line.is_object() && line.contains("headerId") && line["headerId"].is_number_integer()) {
            sourceId = line["headerId"].get<long long>();
            break;
        }
    if (sourceId == 0) {
        std::fprintf(stderr, "no demo purchase document with lines\n");
        std::abort();
    }
    server::json header = *state.store.find("Arrival", sourceId);
    std::vector<server::json> demoLines;
    for (const auto &line : allLines)
        if (line.is_object() && line.contains("headerId") && line["headerId"] == sourceId)
            demoLines.push_back(line);
    long long id = 0;
    state.database.transaction([&] {
        id = state.store.nextId("Arrival");
        header["id"] = id;
        header["header"] = "AC-BENCH-300";
        state.store.put("Arrival", header);
        for (int i = 0; i < lines; ++i) {
            server::json line = demoLines[std::size_t(i) % demoLines.size()];
            line["id"] = state.store.nextId("ArrivalDetail");
            line["headerId"] = id;
            line["position"] = i + 1;
            state.store.put("ArrivalDetail", line);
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
                                QStringLiteral("bench:arrival-detail"),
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
        auto *page = new ArrivalDetailPage(context, server.documentId);
        layout->addWidget(page);
        window->show();
        bool loaded = false;
        QObject::connect(page, &ArrivalDetailPage::loaded, [&loaded](bool found) {
            loaded = found;
        });
        if (!spinUntil([&] { return loaded; })) {
            state.SkipWithError("the document did not open");
            break;
        }
        bool shown = false;
        QObject::connect(page, &ArrivalDetailPage::tabShown, [&shown](int) { shown = true; });
        page->navigate(ArrivalDetailPage::linesTab);
        if (!spinUntil([&] { return shown; })) {
            state.SkipWithError("the lines tab did not show");
            break;
        }
        // The frame is painted once the first page of lines is in the table.
        auto *lines = page->linesView()->findChild<ZavoDataListBase *>();
        if (!lines
            || !spinUntil([lines] { return lines->isInitialized() && !lines->isLoading(); })) {
            state.SkipWithError("the first page of lines did not show");
            break;
        }
        window->repaint();
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        // The lines still being read are answered before the next opening,
        // so that one iteration does not wait for the last one's.
        auto settled = ArrivalService::getArrival(server.documentId);
        spinUntil([&settled] { return settled.isFinished(); });
        state.ResumeTiming();
    }
    state.counters["lines"] = kLines;
}
BENCHMARK(BM_OpenDocumentOf300LinesToPaintedEditor)->Unit(benchmark::kMillisecond)->UseRealTime();

// All 300 lines of the document read and decoded, as the lines tab asks for them.
void BM_ReadThe300LinesOfTheDocument(benchmark::State &state)
{
    Loopback &server = loopback();
    ArrivalDetailFilter filter;
    filter.page = 1;
    filter.take = -1;
    for (auto _ : state) {
        auto lines = ArrivalService::getArrivalDetails(server.documentId, filter);
        if (!spinUntil([&lines] { return lines.isFinished(); }) || !lines.result().response) {
            state.SkipWithError("the lines were not read");
            break;
        }
    }
    state.counters["lines"] = kLines;
}
BENCHMARK(BM_ReadThe300LinesOfTheDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return zavo::bench::runBenchmarks(argc, argv);
}
