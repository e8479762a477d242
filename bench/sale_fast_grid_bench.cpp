// The fast-entry grid of the sale editor on a document of 500 lines, served
// by the local server in the same process (offscreen, 1400x900):
//   - Down in a clean row: the row is committed (nothing to send), the input
//     of the same column opens in the next row and the grid is repainted;
//   - committing a changed row, client side: from Down in the row whose
//     quantity was typed until its update request leaves (the field
//     committed, every figure recomputed, the line validated and its payload
//     built); the server's work and the reload after it are not counted.
// Targets: 16 ms for a row move, 5 ms for a commit.
#include "bench_main.h"
#include "components/line_editing/line_field.h"
#include "core/http_helper.h"
#include "core/zavo_config.h"
#include "demo_server_options.h"
#include "helpers/api_helpers.h"
#include "local_server.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/fast_grid_view/sale_fast_grid_view.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "services/customer/customer_service.h"
#include "services/login/login_service.h"
#include "services/product/product_service.h"
#include "services/sale/sale_service.h"
#include "services/tariff/tariff_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace zavo {
namespace {

constexpr qint64 kGridBistro = 3;
constexpr qint64 kGridHake = 3;
constexpr int kGridLines = 500;

bool gridSpinUntil(const std::function<bool()> &condition)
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

template<class T>
T gridAwaited(QFuture<ZavoResponseDTO<T>> future)
{
    gridSpinUntil([&future] { return future.isFinished(); });
    const auto answer = future.result();
    if (!answer.response) {
        std::fprintf(stderr, "request failed: %s\n", qPrintable(answer.getErrorMessage()));
        std::abort();
    }
    return *answer.response;
}

struct GridLoopback
{
    GridLoopback()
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
        config.deviceIdentifier = QStringLiteral("bench:sale-fast-grid");
        ZavoConfig::setInstance(config);
        auto session = LoginService::openSession(baseUrl,
                                                 QStringLiteral("admin"),
                                                 QStringLiteral("admin"));
        gridSpinUntil([&session] { return session.isFinished(); });
        if (!session.result().response) {
            std::fprintf(stderr, "sign-in failed\n");
            std::abort();
        }
        ZavoConfig::setInstance(ZavoConfig::instance().copyWith(std::nullopt,
                                                                std::nullopt,
                                                                session.result().response->token));
    }

    static server::ServerOptions options() { return bench::demoFolderInMemory(); }

    server::LocalServer server;
};

GridLoopback &gridLoopback()
{
    static GridLoopback instance;
    return instance;
}

// A new order of the bistro with 500 lines of hake, entered once through the
// line editor when the bench first needs it: each benchmark run opens the grid
// on it again instead of entering the lines anew.
struct GridDocument
{
    GridDocument()
    {
        SaleHeaderCreate body = SaleHeaderCreate::create(OrderStatusEnum::ordered);
        body.customerId = kGridBistro;
        body.desiredDeliveryDate = ZavoDateTime::local(2026, 12, 16);
        SaleDetailChangeNotifier notifier;
        notifier.updateBaseObject(gridAwaited(SaleService::createSale(body)));
        customer = gridAwaited(CustomerService::getCustomerById(kGridBistro));
        notifier.customer = customer;
        tariff = gridAwaited(TariffService::getTariff(customer.tariffId.value_or(0)));
        notifier.tariff = tariff;
        const Product hake = gridAwaited(ProductService::getProductById(kGridHake));
        SaleLineFields fields;
        for (int i = 0; i < kGridLines; ++i) {
            auto editor = SaleLineEditor::forNew(false, fields, notifier, false);
            editor->attachProduct(hake, std::nullopt, 18.5);
            editor->setTargetQuantity(QString::number(i % 9 + 1));
            QFuture<LineSaveResult> saved = editor->save();
            gridSpinUntil([&saved] { return saved.isFinished(); });
        }
        documentId = notifier.headerId();
    }

    qint64 documentId = 0;
    Customer customer;
    Tariff tariff;
};

GridDocument &gridDocument()
{
    static GridDocument instance;
    return instance;
}

// The grid opened on the 500-line order, its first page shown.
struct ShownGrid
{
    ShownGrid()
    {
        const GridDocument &document = gridDocument();
        notifier.updateBaseObject(gridAwaited(SaleService::getSale(document.documentId)));
        notifier.customer = document.customer;
        notifier.tariff = document.tariff;
        window.resize(1400, 900);
        auto *layout = new QVBoxLayout(&window);
        grid = new SaleFastGridView(notifier, SaleDocumentCallbacks{}, &window);
        layout->addWidget(grid);
        window.show();
        gridSpinUntil([this] {
            return grid->list()->isInitialized() && !grid->list()->isLoading()
                   && grid->boundRowCount() == SaleFastGridView::kPageSize + 1;
        });
        // The quantity of the first line.
        grid->rowFields(0)->targetQuantity.requestFocus();
        QCoreApplication::processEvents();
    }

    std::optional<int> row() const { return grid->focusedRowIndex(); }
    void settle()
    {
        gridSpinUntil([this] { return !grid->isBusy(); });
        QCoreApplication::processEvents();
    }

    SaleDetailChangeNotifier notifier;
    QWidget window;
    SaleFastGridView *grid = nullptr;
};

void BM_DownMovesToTheNextRow(benchmark::State &state)
{
    gridLoopback();
    ShownGrid shown;
    bool down = true;
    for (auto _ : state) {
        // Down to the last line of the page, then Up to the first, and again.
        const int row = shown.row().value_or(0);
        if (row >= SaleFastGridView::kPageSize - 1)
            down = false;
        else if (row == 0)
            down = true;
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : shown.grid, down ? Qt::Key_Down : Qt::Key_Up);
        QCoreApplication::processEvents(); // the focus move and the row rebuild
        shown.window.repaint();
    }
    state.counters["lines"] = double(kGridLines);
    state.counters["rowsShown"] = double(shown.grid->boundRowCount());
}
BENCHMARK(BM_DownMovesToTheNextRow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CommitAChangedRowClientSide(benchmark::State &state)
{
    gridLoopback();
    ShownGrid shown;
    std::chrono::steady_clock::time_point sent;
    bool sentSeen = false;
    ApiHelpers::setRequestListener(
        [&](const QByteArray &verb, const QUrl &, const QByteArray &, int) {
            if (verb == "PUT" && !sentSeen) {
                sent = std::chrono::steady_clock::now();
                sentSeen = true;
            }
        });
    int count = 1;
    int sends = 0;
    for (auto _ : state) {
        // The first line's quantity typed, then Down commits it.
        shown.grid->rowFields(0)->targetQuantity.requestFocus();
        QCoreApplication::processEvents();
        auto *input = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!input) {
            state.SkipWithError("no quantity input");
            break;
        }
        count = count % 9 + 1;
        input->selectAll();
        QTest::keyClick(input, Qt::Key(Qt::Key_0 + count));
        sentSeen = false;
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(input, Qt::Key_Down);
        const auto end = sentSeen ? sent : std::chrono::steady_clock::now();
        sends += sentSeen ? 1 : 0;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        shown.settle();
    }
    ApiHelpers::setRequestListener({});
    state.counters["updatesSent"] = sends;
}
BENCHMARK(BM_CommitAChangedRowClientSide)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30);

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return zavo::bench::runBenchmarks(argc, argv);
}
