// Two screens against the local server's demo folder on loopback, to their
// last fill: the history dialog of a three-line order that was changed (its
// header and a line), until the last of its entries is built with the names
// of the records it shows; and Settings -> Configuration, from its view made
// until its input settings and translation languages are read and painted.
// Offscreen, 1920x1080, signed in as the administrator. The time is the last
// entry's build (the last paint for the settings), from the screen's making.
#include "bench_main.h"
#include "bench_sign_in.h"
#include "components/audit/audit_view.h"
#include "demo_server_options.h"
#include "local_server.h"
#include "notifier/app_context.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/configuration/configuration_settings_view.h"
#include "pages/settings/configuration/configuration_sub_view.h"
#include "pages/settings/configuration/translation_language_card.h"
#include "services/audit/audit_scopes.h"
#include "services/sale/sale_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace zavo {
namespace {

using bench::spinUntil;

constexpr qint64 kQuote = 1; // VE000251, an open quote of three lines

struct Loopback
{
    Loopback()
        : server(options())
    {
        const int port = server.start();
        bench::signInOnLoopback(QStringLiteral("http://127.0.0.1:%1").arg(port),
                                QStringLiteral("bench:screen-opening"),
                                QStringLiteral("admin"),
                                QStringLiteral("admin"));
        changeTheQuote();
    }
    static server::ServerOptions options() { return bench::demoFolderInMemory(); }
    // A change of the header and of a line, so the history has both to show.
    static void changeTheQuote()
    {
        const SaleHeader header = bench::awaited(SaleService::getSale(kQuote));
        SaleHeaderUpdate update = SaleHeaderUpdate::fromDocument(header);
        update.remark = QStringLiteral("Livrer par le quai 2");
        bench::awaited(SaleService::updateSale(update));
        SaleDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.headerId = kQuote;
        const SaleDetail line = bench::awaited(SaleService::getSaleDetails(filter)).dataList.first();
        UpdateSaleDetail change = UpdateSaleDetail::fromDetail(line, line.status, line.entryMode);
        change.label1 = QStringLiteral("Saumon revu");
        bench::awaited(SaleService::updateSaleDetail(change));
    }
    server::LocalServer server;
};

// Whether a request of the application is still waiting for its answer.
bool requestsUnderWay()
{
    QList<QNetworkAccessManager *> clients = qApp->findChildren<QNetworkAccessManager *>(
        Qt::FindDirectChildrenOnly);
    if (QNetworkAccessManager *installed = ApiHelpers::client())
        clients.append(installed);
    for (const QNetworkAccessManager *client : clients)
        for (const QNetworkReply *reply :
             client->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly))
            if (!reply->isFinished())
                return true;
    return false;
}

// Notes when a widget is last given a child: the history builds its entries,
// and builds them again as names arrive.
class LastBuild : public QObject
{
public:
    explicit LastBuild(const QElapsedTimer &clock)
        : m_clock(clock)
    {}
    qint64 lastMs() const { return m_last; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded)
            m_last = m_clock.elapsed();
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer &m_clock;
    qint64 m_last = -1;
};

// Nothing asked of the server and no entry built for `quietMs`.
bool settled(const LastBuild &built, const QElapsedTimer &clock, qint64 quietMs)
{
    static QElapsedTimer quiet;
    if (requestsUnderWay() || built.lastMs() < 0 || clock.elapsed() - built.lastMs() < quietMs) {
        quiet.start();
        return false;
    }
    return quiet.isValid() && quiet.elapsed() >= quietMs;
}

void BM_OrderHistoryToItsLastEntry(benchmark::State &state)
{
    bench::sharedFixture<Loopback>();
    QWidget window;
    window.resize(1920, 1080);
    auto *layout = new QVBoxLayout(&window);
    window.show();
    const AuditScope scope = AuditScopes::sale();
    int entries = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        LastBuild built(clock);
        auto *view = new AuditView(kQuote,
                                   scope.tables,
                                   scope.region,
                                   scope.tableOrder,
                                   scope.search,
                                   &window);
        view->timeline()->widget()->installEventFilter(&built);
        layout->addWidget(view);
        const bool filled = spinUntil([&] {
            return !view->isLoading() && !view->entries().isEmpty() && settled(built, clock, 300);
        });
        if (!filled) {
            state.SkipWithError("the history was never filled");
            break;
        }
        state.SetIterationTime(double(built.lastMs()) / 1000.0);
        entries = int(view->entries().size());
        delete view;
        QCoreApplication::processEvents();
    }
    state.counters["entries"] = entries;
}
BENCHMARK(BM_OrderHistoryToItsLastEntry)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_SettingsConfigurationToItsPaintedRows(benchmark::State &state)
{
    bench::sharedFixture<Loopback>();
    QWidget root;
    AppContext context(&root);
    QWidget window;
    window.resize(1920, 1080);
    auto *layout = new QVBoxLayout(&window);
    window.show();
    SettingProvider provider;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto *view = new ConfigurationSettingsView(provider, &window);
        layout->addWidget(view);
        bool loaded = false;
        ConfigurationSubView *input = nullptr;
        const bool shown = spinUntil([&] {
            if (!input && (input = view->findChild<ConfigurationSubView *>()))
                QObject::connect(input, &ConfigurationSubView::loaded, [&loaded] { loaded = true; });
            auto *languages = view->findChild<TranslationLanguageCard *>();
            return input && languages && loaded && !languages->isLoading() && !requestsUnderWay();
        });
        if (!shown) {
            state.SkipWithError("the input settings never came");
            break;
        }
        window.repaint();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        delete view;
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SettingsConfigurationToItsPaintedRows)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return zavo::bench::runBenchmarks(argc, argv);
}
