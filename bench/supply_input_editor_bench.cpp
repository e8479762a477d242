// The supply-input line editor opened on a stored line of the demo folder's
// supply-input order (a line with a lot and its buy price), served by the
// local server in the same process (offscreen): the editor built on the line,
// shown, and painted a first time. The loads that follow the opening
// (statuses, teams, follow-up, histories) are measured apart, to the editor's
// "opened" signal. Target: 150 ms to the first paint.
#include "bench_main.h"
#include "bench_wait.h"
#include "core/http_helper.h"
#include "core/zavo_config.h"
#include "demo_server_options.h"
#include "helpers/api_helpers.h"
#include "local_server.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/sale_supply_input_view.h"
#include "services/customer/customer_service.h"
#include "services/login/login_service.h"
#include "services/sale/sale_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

namespace zavo {
namespace {

using zavo::bench::spinUntil;

using zavo::bench::awaited;

struct Loopback
{
    Loopback()
        : server(options())
    {
        const int port = server.start();
        const QString baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        ApiHelpers::setClient(HttpHelper::createClient().result());
        ZavoConfig config;
        config.apiUrl = baseUrl;
        config.applicationCode = QStringLiteral("ZAVO_ERP");
        config.zavoApplicationVersion = QStringLiteral("1.0.0");
        config.zavoId = QStringLiteral("DEMO");
        config.deviceIdentifier = QStringLiteral("bench:supply-input-editor");
        ZavoConfig::setInstance(config);
        auto session = LoginService::openSession(baseUrl,
                                                 QStringLiteral("admin"),
                                                 QStringLiteral("admin"));
        spinUntil([&session] { return session.isFinished(); });
        if (!session.result().response) {
            std::fprintf(stderr, "sign-in failed\n");
            std::abort();
        }
        ZavoConfig::setInstance(ZavoConfig::instance().copyWith(std::nullopt,
                                                                std::nullopt,
                                                                session.result().response->token));
        loadDocument();
    }

    static server::ServerOptions options() { return bench::demoFolderInMemory(); }

    // The demo supply-input order, its customer and its line with a lot.
    void loadDocument()
    {
        SaleFilter filter;
        filter.page = 1;
        filter.take = -1;
        for (const SaleHeader &header : awaited(SaleService::getSales(filter)).dataList)
            if (header.orderReference == QStringLiteral("APPRO-MAREE-01"))
                notifier.updateBaseObject(header);
        if (!notifier.object()) {
            std::fprintf(stderr, "no supply-input demo order\n");
            std::abort();
        }
        notifier.customer = awaited(CustomerService::getCustomerById(notifier.object()->customerId));
        SaleDetailFilter lines;
        lines.page = 1;
        lines.take = -1;
        lines.headerId = notifier.object()->id;
        for (const SaleDetail &detail : awaited(SaleService::getSaleDetails(lines)).dataList)
            if (!line || (detail.lotId && !line->lotId))
                line = detail;
        if (!line) {
            std::fprintf(stderr, "the supply-input demo order has no line\n");
            std::abort();
        }
    }

    server::LocalServer server;
    SaleDetailChangeNotifier notifier;
    std::optional<SaleDetail> line;
};

Loopback &loopback()
{
    return bench::sharedFixture<Loopback>();
}

class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

void BM_StoredLineEditorToFirstPaint(benchmark::State &state)
{
    Loopback &shared = loopback();
    double openedMs = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        SaleSupplyInputView::Params params;
        params.provider = &shared.notifier;
        params.saleDetail = shared.line;
        auto *view = new SaleSupplyInputView(params);
        QSignalSpy opened(view, &SaleSupplyInputView::opened);
        PaintWatch watch;
        view->installEventFilter(&watch);
        view->resize(1200, 760);
        view->show();
        spinUntil([&watch] { return watch.painted; });
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        spinUntil([&opened] { return !opened.isEmpty(); });
        openedMs += double(timer.nsecsElapsed()) / 1e6;
        ++runs;
        view->removeEventFilter(&watch);
        delete view;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["openedMs"] = runs ? openedMs / runs : 0;
}
BENCHMARK(BM_StoredLineEditorToFirstPaint)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

class TargetReporter : public bench::CheckedReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        CheckedReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                m_millis = run.GetAdjustedRealTime();
                const auto opened = run.counters.find("openedMs");
                if (opened != run.counters.end())
                    m_opened = opened->second.value;
            }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (m_millis > 0)
            std::printf("stored line's supply-input editor to its first paint: %.1f ms "
                        "(target <= 150); its loads over after %.1f ms\n",
                        m_millis,
                        m_opened);
    }

private:
    double m_millis = 0;
    double m_opened = 0;
};

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zavo::TargetReporter reporter;
    return zavo::bench::runBenchmarks(argc, argv, reporter);
}
