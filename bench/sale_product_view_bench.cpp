// One keystroke in the standard line view of the sale editor, on a document
// of the demo folder with a full page of lines, served by the local server in
// the same process (offscreen, 1400x900):
//   - an arrow key that shows the next line: a new editor on the row, the
//     line panel and the action bar refreshed, the list rows rebuilt and the
//     view repainted;
//   - a quantity typed into the open line: the digit typed into the focused
//     input of the panel and committed with Enter, or, while the panel has no
//     input bound to the field, the text committed to the line editor (every
//     figure recomputed and written back), then the view repainted.
// Each is timed twice: with the whole window painted again after the key,
// and with the frame the key asks for (what it marked to be painted, as the
// event loop paints it).
// Targets: a frame (16 ms) for the arrow key, 2 ms for a keystroke.
// With --themed the window is painted in the application's look (its style,
// style sheet and palette, light theme), as the program shows it.
#include "bench_main.h"
#include "bench_wait.h"
#include "components/data_list/zavo_data_list.h"
#include "core/http_helper.h"
#include "core/zavo_config.h"
#include "demo_server_options.h"
#include "helpers/api_helpers.h"
#include "local_server.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"
#include "services/customer/customer_service.h"
#include "services/login/login_service.h"
#include "services/product/product_service.h"
#include "services/sale/sale_service.h"
#include "services/tariff/tariff_service.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace zavo {
namespace {

constexpr qint64 kBistro = 3;
constexpr qint64 kHake = 3;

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
        config.deviceIdentifier = QStringLiteral("bench:sale-product-view");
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
    }

    static server::ServerOptions options() { return bench::demoFolderInMemory(); }

    server::LocalServer server;
};

// A new order of the bistro with six lines of hake, opened in the line view.
struct ShownView
{
    ShownView()
    {
        SaleHeaderCreate body = SaleHeaderCreate::create(OrderStatusEnum::ordered);
        body.customerId = kBistro;
        body.desiredDeliveryDate = ZavoDateTime::local(2026, 12, 16);
        notifier.updateBaseObject(awaited(SaleService::createSale(body)));
        const Customer customer = awaited(CustomerService::getCustomerById(kBistro));
        notifier.customer = customer;
        notifier.tariff = awaited(TariffService::getTariff(customer.tariffId.value_or(0)));
        const Product hake = awaited(ProductService::getProductById(kHake));
        SaleLineFields fields;
        for (int i = 0; i < SaleProductView::kPageSize; ++i) {
            auto editor = SaleLineEditor::forNew(false, fields, notifier, false);
            editor->attachProduct(hake, std::nullopt, 18.5);
            editor->setTargetQuantity(QString::number(i + 1));
            QFuture<LineSaveResult> saved = editor->save();
            spinUntil([&saved] { return saved.isFinished(); });
        }
        window.resize(1400, 900);
        auto *layout = new QVBoxLayout(&window);
        view = new SaleProductView(notifier, SaleDocumentCallbacks{}, &window);
        layout->addWidget(view);
        window.show();
        spinUntil([this] {
            return view->list()->isInitialized() && !view->list()->isLoading()
                   && view->list()->items().size() == SaleProductView::kPageSize;
        });
        view->setFocus();
    }

    void paint() { window.repaint(); }
    // What the last key marked to be painted, as the next frame paints it.
    static void paintFrame() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

    SaleDetailChangeNotifier notifier;
    QWidget window;
    SaleProductView *view = nullptr;
};

Loopback &loopback()
{
    return bench::sharedFixture<Loopback>();
}

// Argument 0: the whole window painted after each key; 1: the key's frame.
void BM_ArrowKeyShowsTheNextLine(benchmark::State &state)
{
    loopback();
    ShownView shown;
    const bool frameOnly = state.range(0) == 1;
    QTest::keyClick(shown.view, Qt::Key_Down);
    bool down = true;
    for (auto _ : state) {
        // Down to the last row, then Up to the first, and again.
        const int row = shown.view->currentRowIndex().value_or(0);
        if (row == SaleProductView::kPageSize - 1)
            down = false;
        else if (row == 0)
            down = true;
        QTest::keyClick(shown.view, down ? Qt::Key_Down : Qt::Key_Up);
        if (frameOnly)
            ShownView::paintFrame();
        else
            shown.paint();
    }
    state.counters["rows"] = double(shown.view->list()->items().size());
}
BENCHMARK(BM_ArrowKeyShowsTheNextLine)
    ->ArgName("frameOnly")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_QuantityKeystrokeInTheOpenLine(benchmark::State &state)
{
    loopback();
    ShownView shown;
    const bool frameOnly = state.range(0) == 1;
    QTest::keyClick(shown.view, Qt::Key_Down);
    QTest::keyClick(shown.view, Qt::Key_Return);
    QCoreApplication::processEvents();
    shown.view->fields().targetQuantity.requestFocus();
    QCoreApplication::processEvents();
    auto *input = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    const bool typed = input && shown.view->panel()->isAncestorOf(input);
    int count = 1;
    for (auto _ : state) {
        count = count % 9 + 1;
        if (typed) {
            input->setFocus(); // Enter moved on to the next input
            input->selectAll();
            QTest::keyClick(input, Qt::Key(Qt::Key_0 + count));
            QTest::keyClick(input, Qt::Key_Return);
        } else {
            shown.view->editor()->setTargetQuantity(QString::number(count));
        }
        if (frameOnly)
            ShownView::paintFrame();
        else
            shown.paint();
    }
    state.counters["typedInPanel"] = typed ? 1 : 0;
}
BENCHMARK(BM_QuantityKeystrokeInTheOpenLine)
    ->ArgName("frameOnly")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Takes `flag` out of the arguments; whether it was there.
bool takeFlag(int &argc, char **argv, const char *flag)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) != 0)
            continue;
        for (int j = i; j < argc - 1; ++j)
            argv[j] = argv[j + 1];
        --argc;
        return true;
    }
    return false;
}

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool themed = zavo::takeFlag(argc, argv, "--themed");
    QApplication app(argc, argv);
    if (themed)
        zavo::ZavoTheme::apply(zavo::ThemeMode::light);
    return zavo::bench::runBenchmarks(argc, argv);
}
