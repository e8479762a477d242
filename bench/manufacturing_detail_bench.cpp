// The production order page against the local server on loopback: a draft
// of 200 lines (180 inputs, 20 outputs, copies of the demo draft's lines)
// opened to the painted page (from the page's request for the order to the
// window painted with the order read, costed and both grids filled), then a
// planned quantity typed into the first output's field and committed with
// Enter: the costing run again over the 200 lines, the shares, costs and
// totals shown again and the focus on the next field. The change is timed
// twice: with the whole window painted again after it, and with the frame it
// asks for (what it marked to be painted, as the event loop paints it).
// Offscreen, 1920x1080. The order is made in the store when the bench starts.
// Targets: 300 ms to the painted page, 30 ms for the change.
#include "bench_main.h"
#include "bench_sign_in.h"
#include "bench_wait.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "core/http_helper.h"
#include "core/zavo_config.h"
#include "demo_server_options.h"
#include "engine.h"
#include "helpers/api_helpers.h"
#include "helpers/manufacturing_costing.h"
#include "local_server.h"
#include "pages/manufacturing/manufacturing_outputs_grid.h"
#include "pages/manufacturing/manufacturing_production_detail_page.h"
#include "server_state.h"
#include "services/login/login_service.h"
#include "services/manufacturing/manufacturing_service.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace zavo {
namespace {

constexpr int kInputs = 180;
constexpr int kOutputs = 20;

using bench::spinUntil;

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
        // The demo's profiles give the right to change production orders to the
        // administrator alone.
        bench::signInOnLoopback(baseUrl,
                                QStringLiteral("bench:manufacturing-detail"),
                                QStringLiteral("admin"),
                                QStringLiteral("admin"));
    }

    static server::ServerOptions options() { return bench::demoFolderInMemory(); }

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
    return bench::sharedFixture<Loopback>();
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

// The part of the opening spent on the order's reading: the request to the
// local server and the decoded answer, without the page.
void BM_ReadOrderOf200Lines(benchmark::State &state)
{
    Loopback &server = loopback();
    for (auto _ : state) {
        const ManufacturingProduction order = bench::awaited(
            ManufacturingService::getProduction(server.orderId));
        if (order.inputs.size() != kInputs || order.outputs.size() != kOutputs) {
            state.SkipWithError("the order did not come with its 200 lines");
            break;
        }
    }
}
BENCHMARK(BM_ReadOrderOf200Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

// The field of the output's planned quantity in its unit's base.
std::optional<ManufacturingField> baseField(const ManufacturingProductionOutput &line)
{
    switch (ManufacturingCosting::baseOf(line.unit).value_or(UnitEnum::volume)) {
    case UnitEnum::box:
        return ManufacturingField::box;
    case UnitEnum::unit:
        return ManufacturingField::unit;
    case UnitEnum::weight:
        return ManufacturingField::weight;
    case UnitEnum::volume:
        break;
    }
    return std::nullopt;
}

// What the change marked to be painted, as the next frame paints it.
void paintFrame()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// Argument 0: the whole window painted after each change; 1: the change's frame.
void BM_OneQuantityTypedRecomputedAndRepainted(benchmark::State &state)
{
    Loopback &server = loopback();
    const bool frameOnly = state.range(0) == 1;
    ManufacturingProductionDetailPage *page = nullptr;
    auto window = openedWindow(server, page);
    if (!window) {
        state.SkipWithError("the order did not open");
        return;
    }
    window->activateWindow();
    window->repaint();
    ManufacturingOutputsGrid *outputs = page->outputsGrid();
    const auto field = baseField(page->production().outputs.first());
    if (!field) {
        state.SkipWithError("the first output has no quantity to type");
        return;
    }
    const ManufacturingFieldAddress typed{0, *field};
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto *input = outputs->focusField(typed)
                          ? qobject_cast<ZavoTextForm *>(outputs->openEditor())
                          : nullptr;
        if (!input) {
            state.SkipWithError("the first output's quantity takes no input");
            break;
        }
        input->lineEdit()->selectAll();
        state.ResumeTiming();
        const int quantity = 10 + (++turn % 7);
        QTest::keyClicks(input->lineEdit(), QString::number(quantity));
        QTest::keyClick(input->lineEdit(), Qt::Key_Return);
        // The commit and the move to the next field run after the key's events.
        if (!spinUntil([&] {
                const auto focused = outputs->focusedField();
                return focused && !(*focused == typed)
                       && ManufacturingCosting::plannedInBase(page->production().outputs.first())
                              == quantity;
            })) {
            state.SkipWithError("the typed quantity was not taken");
            break;
        }
        if (frameOnly)
            paintFrame();
        else
            window->repaint();
        // The inputs the focus left go as the application's event loop takes
        // them; a loop of processEvents alone never deletes them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["lines"] = kInputs + kOutputs;
}
BENCHMARK(BM_OneQuantityTypedRecomputedAndRepainted)
    ->ArgName("frameOnly")
    ->Arg(0)
    ->Arg(1)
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
