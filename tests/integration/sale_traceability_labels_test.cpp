// Traceability labels of sold lines against the local server. Two lines
// ticked in the sale editor's line view and the action bar's label button:
// one label request per line, in selection order, at the size of the label
// printer, each label printed once on it without a click, one label page per
// line with its lot and the lot's traceability answers. Without a label
// printer the labels are asked without a size and previewed one after the
// other; a refused label closes its dialog and the next line goes on.
//
// With ZAVO_SCREENSHOT_DIR set, the label dialog is saved in both themes.
#include "demo_folder_test.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "notifier/app_context.h"
#include "notifier/providers/print_provider.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/action_bar/sale_action_bar.h"
#include "pages/sale/sale_detail_view/line_editing/sale_multi_line_actions.h"
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"
#include "pages/sale/sale_detail_view/sub_page/sale_print_traceability_label_page.h"
#include "pdf_text.h"
#include "printing/file_printer_backend.h"
#include "services/customer/customer_service.h"
#include "services/sale/sale_service.h"
#include "theme/components/pdf/zavo_pdf_preview.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"

#include <QFile>
#include <QUrlQuery>

#include <cmath>

namespace zavo::testing {
namespace {

using zavo::test::waitFor;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

// This exact name links the page format, the document printer configuration and the name recorded
// in each job, and the picker is answered with it too.
const QString kLabelPrinter = QStringLiteral("Fichier étiquettes");
const QString kLabelPath = QStringLiteral("/Print/Sale/TraceabilityLabel");

// Each test starts with a file-writing printer backend installed, one sale with two lines loaded
// into `notifier` and `lines`, and an empty `requests` log. Printing is judged by the files the
// backend leaves, and server traffic by the logged queries.
class SaleTraceabilityLabelsTest : public DemoFolderTest
{
protected:
    SaleTraceabilityLabelsTest()
        : DemoFolderTest(QStringLiteral("operator"), QStringLiteral("operator"))
    {}

    void SetUp() override
    {
        DemoFolderTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so this one has to return by
        // itself before it touches the window or the printer backend.
        if (IsSkipped())
            return;
        ASSERT_TRUE(printed.isValid());
        auto backend = std::make_unique<FilePrinterBackend>(printed.path());
        // The backend is moved away three lines below, so the raw pointer is taken first. It does
        // not own the object and is of use only while the backend is installed.
        printer = backend.get();
        // A 100 × 60 mm label roll.
        printer->setPageFormat(kLabelPrinter, QSizeF(100 * 72 / 25.4, 60 * 72 / 25.4));
        // The call hands back the backend that was installed before, which is kept so that
        // TearDown can put it back.
        previous = PrinterBackend::setInstance(std::move(backend));
        ApiHelpers::setRequestListener(
            [this](const QByteArray &, const QUrl &url, const QByteArray &, int) {
                // Loading the sale, the customer and the lines also goes through the API, so only
                // the label path is logged. The query is stored decoded, which lets the tests
                // compare it with plain text.
                if (url.path() == kLabelPath)
                    requests << url.query(QUrl::FullyDecoded);
            });
        makeWindow(QSize(1600, 900));
        page = new QWidget(window.get());
        page->setObjectName("saleEditorStandIn");
        hostPage(page);
        context = std::make_unique<AppContext>(window.get());
        // A failed ASSERT in here only leaves `openDocument`. It counts as a fatal failure in
        // SetUp, though, so the test body does not run on half-loaded data.
        openDocument("VE000267");
    }
    void TearDown() override
    {
        // The listener captures `this`, so it is removed before the fixture goes away.
        ApiHelpers::setRequestListener({});
        // The reactions of a test must not outlive it: the next test's errors
        // would land in this one's counters.
        ApiHelpers::init(ZavoConfig::instance(), nullptr, nullptr, nullptr, nullptr);
        DemoFolderTest::TearDown();
        context.reset();
        // Still null when SetUp was skipped before the swap; then there is nothing to put back.
        if (previous)
            PrinterBackend::setInstance(std::move(previous));
        ZavoTheme::apply(ThemeMode::light);
    }

    // Loads the sale, its customer and its lines one after the other, as each later request needs
    // an id from the first answer. Any missing answer ends it with a failure.
    void openDocument(const QString &code)
    {
        SaleFilter filter;
        filter.page = 1;
        filter.search = code;
        const auto sales = awaited(SaleService::getSales(filter));
        // The code is passed as a search text, which could match several sales or none, so exactly
        // one hit is required before `first()` is used.
        ASSERT_TRUE(sales.response && sales.response->dataList.size() == 1) << code.toStdString();
        notifier.updateBaseObject(sales.response->dataList.first());
        const auto customer = awaited(
            CustomerService::getCustomerById(sales.response->dataList.first().customerId));
        ASSERT_TRUE(customer.response) << customer.getErrorMessage().toStdString();
        notifier.customer = customer.response;
        SaleDetailFilter lineFilter;
        lineFilter.page = 1;
        lineFilter.headerId = notifier.headerId();
        // Sorted by position so that `lines[0]` and `lines[1]` stand for rows 0 and 1 that are
        // ticked in the view.
        lineFilter.sortBy = {{QStringLiteral("position"), QStringLiteral("ASC")}};
        const auto found = awaited(SaleService::getSaleDetails(lineFilter));
        ASSERT_TRUE(found.response) << found.getErrorMessage().toStdString();
        lines = found.response->dataList;
        // The tests index `lines` with 0 and 1 and expect one label for each, so any other count
        // would make them meaningless.
        ASSERT_EQ(lines.size(), 2);
    }

    // The line view of the editor with both lines ticked.
    SaleProductView *viewWithBothLinesTicked()
    {
        // The checks below are EXPECTs because ASSERT cannot be used in a function that returns a
        // value. Callers therefore test `HasFailure()` before they go on. Call this once per test,
        // as `page` can take only one layout.
        auto *view = new SaleProductView(notifier, SaleDocumentCallbacks{}, page);
        page->setLayout(new QVBoxLayout);
        page->layout()->addWidget(view);
        EXPECT_TRUE(
            waitUntil([&] { return view->list()->isInitialized() && !view->list()->isLoading(); },
                      10s));
        view->toggleSelectionMode();
        // The list may load again after the mode switch, so the rows are ticked only once it is
        // idle.
        EXPECT_TRUE(waitUntil([&] { return !view->list()->isLoading(); }, 10s));
        // Row 0 is ticked before row 1; the tests expect the label requests in this same order.
        view->list()->toggleSelection(0, true);
        view->list()->toggleSelection(1, true);
        EXPECT_EQ(view->actionBar()->state().selectedCount, 2);
        return view;
    }

    ModalLayer *top() const { return ModalLayer::topLayer(window.get()); }
    // Null when no dialog is open, and also when the topmost dialog is not a label page, such as
    // the printer picker.
    SalePrintTraceabilityLabelPage *labelPage() const
    {
        return top() ? top()->findChild<SalePrintTraceabilityLabelPage *>() : nullptr;
    }
    // True only once the label has loaded and its preview exists, so a dialog that is still
    // loading does not count.
    bool previewShown() const
    {
        SalePrintTraceabilityLabelPage *shown = labelPage();
        return shown && shown->isLoaded() && shown->preview();
    }
    // An unreadable file gives empty bytes, which then fail the page count in the caller. `job`
    // must be below the number of jobs.
    QByteArray printedBytes(int job) const
    {
        QFile file(printer->jobs().at(job).path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The request asked for `line` at 100 × 60 mm (the sizes as the points of the printer give them).
    static bool asksSized(const QString &query, const SaleDetail &line)
    {
        const QUrlQuery items(query);
        // The width passes through points: 100 mm is about 283.46 pt, and the way back need not
        // give exactly 100, hence the tolerance of 0.01. A query without a width reads as 0 and is
        // rejected.
        return items.queryItemValue("detail_id") == QString::number(line.id)
               && std::abs(items.queryItemValue("width").toDouble() - 100) < 0.01
               && std::abs(items.queryItemValue("height").toDouble() - 60) < 0.01;
    }

    QTemporaryDir printed;
    FilePrinterBackend *printer = nullptr;
    std::unique_ptr<PrinterBackend> previous;
    std::unique_ptr<AppContext> context;
    QWidget *page = nullptr;
    SaleDetailChangeNotifier notifier;
    QList<SaleDetail> lines;
    // Decoded queries of the label requests, in the order they were made.
    QStringList requests;
    // Raised only by the notification callback that the last test installs.
    int notifications = 0;
};

TEST_F(SaleTraceabilityLabelsTest, TwoTickedLinesPrintOneLabelEachOnTheLabelPrinterAtItsSize)
{
    // The final `true` turns on direct printing, which is why no preview has to be confirmed here.
    context->printers().setDocumentPrinterConfiguration(SalePrintTraceabilityLabelPage::kDocumentType,
                                                        kLabelPrinter,
                                                        true);
    SaleProductView *view = viewWithBothLinesTicked();
    ASSERT_FALSE(HasFailure());
    ZavoElevatedButton *button = view->actionBar()->findChild<ZavoElevatedButton *>(
        "saleActionPrintLabels");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible() && button->isEnabled());
    click(button);

    // Both conditions are needed: the second job can exist while its dialog is still closing.
    ASSERT_TRUE(waitUntil([this] { return printer->jobs().size() == 2 && !top(); }, 30s));
    ASSERT_EQ(requests.size(), 2) << requests.join(" | ").toStdString();
    EXPECT_TRUE(asksSized(requests[0], lines[0]) && asksSized(requests[1], lines[1]))
        << "one request per line, in selection order, at the printer's size: "
        << requests.join(" | ").toStdString();
    for (int job = 0; job < 2; ++job) {
        SCOPED_TRACE(lines[job].productCode.toStdString());
        EXPECT_EQ(printer->jobs()[job].printerName, kLabelPrinter);
        EXPECT_EQ(printer->jobs()[job].jobName, "Document");
        const std::string bytes = printedBytes(job).toStdString();
        EXPECT_EQ(pdfPageCount(bytes), 1) << "one label per line";
        const PageSize size = pdfFirstPageSize(bytes);
        // The margin leaves room for a page size in whole points: 283 pt is 99.84 mm, 0.16 mm
        // short of 100.
        EXPECT_NEAR(size.widthMm, 100, 0.2);
        EXPECT_NEAR(size.heightMm, 60, 0.2);
        // Without spaces: the PDF reader may cut a word where the font kerns.
        std::string text = pdfText(bytes);
        // The expected texts lose their spaces as well, so "Pizzeria Da Marco" is looked up as
        // "PizzeriaDaMarco".
        std::erase(text, ' ');
        for (const QString &expected : {QStringLiteral("Lot ") + lines[job].lotCode.value_or("?"),
                                        lines[job].productCode,
                                        QStringLiteral("Pizzeria Da Marco"),
                                        QStringLiteral("VE000267"),
                                        QStringLiteral("Calibre: "),
                                        QStringLiteral("Température à réception: ")})
            EXPECT_NE(text.find(QString(expected).remove(u' ').toStdString()), std::string::npos)
                << expected.toStdString() << "\n"
                << text;
    }
    EXPECT_EQ(pdfText(printedBytes(0).toStdString()).find(lines[1].lotCode->toStdString()),
              std::string::npos)
        << "each label holds its own line only";
}

TEST_F(SaleTraceabilityLabelsTest, WithoutALabelPrinterEachLabelIsPreviewedInTurnWithoutASize)
{
    SaleProductView *view = viewWithBothLinesTicked();
    ASSERT_FALSE(HasFailure());
    // Called directly instead of through the button, to get hold of the future that tells when the
    // whole run is over.
    QFuture<void> run = view->multiLineActions()->printLabels(view);

    ASSERT_TRUE(waitUntil([this] { return previewShown(); }, 15s));
    EXPECT_EQ(labelPage()->saleDetailId(), lines[0].id);
    EXPECT_EQ(top()->findChild<ZavoDialogModalHeader *>()->title(), "Étiquette de traçabilité");
    EXPECT_EQ(labelPage()->preview()->configuration().dpi, 203);
    // The comparison is exact, so an added width or height would fail it. It also shows that the
    // second line is not requested while the first preview is open.
    EXPECT_EQ(requests, QStringList{QStringLiteral("detail_id=%1").arg(lines[0].id)});
    const QString folder = qEnvironmentVariable("ZAVO_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        saveScreenshot(*window, "sale_traceability_label_light.png", 500);
        ZavoTheme::apply(ThemeMode::dark);
        saveScreenshot(*window, "sale_traceability_label_dark.png", 500);
        ZavoTheme::apply(ThemeMode::light);
    }
    // The preview stays until the user closes it; then the next line's opens.
    QTest::qWait(300);
    // Waiting for a condition cannot show that nothing happens, so the state is checked again
    // after a fixed pause.
    ASSERT_NE(labelPage(), nullptr);
    EXPECT_EQ(labelPage()->saleDetailId(), lines[0].id);
    DialogHelper::close(labelPage());
    // The id is part of the condition because the first preview alone could still satisfy
    // `previewShown()` just after the close.
    ASSERT_TRUE(
        waitUntil([this] { return previewShown() && labelPage()->saleDetailId() == lines[1].id; },
                  15s));
    EXPECT_EQ(requests.size(), 2);
    DialogHelper::close(labelPage());
    // The run finishes only after the second, last preview has been closed.
    ASSERT_TRUE(waitFor(run, 10s));
    EXPECT_EQ(top(), nullptr);
    EXPECT_TRUE(printer->jobs().isEmpty()) << "nothing printed unasked";
}

TEST_F(SaleTraceabilityLabelsTest, TheDialogAnswersTrueAfterItsOwnPrintAndFalseWithoutALabel)
{
    // Direct printing with the label printer: printed, closed, true.
    context->printers().setDocumentPrinterConfiguration(SalePrintTraceabilityLabelPage::kDocumentType,
                                                        kLabelPrinter,
                                                        true);
    auto direct = SalePrintTraceabilityLabelPage::showDialog(page, lines[0].id);
    ASSERT_TRUE(waitFor(direct, 15s));
    EXPECT_EQ(direct.result(), std::optional<bool>(true));
    EXPECT_EQ(printer->jobs().size(), 1);

    // Direct printing whose printer this computer lacks: the user picks one
    // in the preview, which prints and closes with true.
    context->printers().setDocumentPrinterConfiguration(SalePrintTraceabilityLabelPage::kDocumentType,
                                                        QStringLiteral("Imprimante absente"),
                                                        true);
    // Drops the request of the direct print above, so that the list below holds this dialog's
    // request alone.
    requests.clear();
    auto picked = SalePrintTraceabilityLabelPage::showDialog(page, lines[0].id);
    QWidget *picker = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // The picker opens as a layer of its own above the label dialog, so it is searched for
            // in the topmost layer until it appears.
            picker = top() ? top()->findChild<QWidget *>("printerPicker") : nullptr;
            return picker != nullptr;
        },
        15s));
    EXPECT_EQ(requests, QStringList{QStringLiteral("detail_id=%1").arg(lines[0].id)})
        << "a printer that is not there gives no size";
    DialogHelper::closeWith(picker, kLabelPrinter);
    ASSERT_TRUE(waitFor(picked, 15s));
    EXPECT_EQ(picked.result(), std::optional<bool>(true));
    // The jobs add up over the whole test: one from the direct print and one from the picked
    // printer. The check also guards `last()`.
    ASSERT_EQ(printer->jobs().size(), 2);
    EXPECT_EQ(printer->jobs().last().printerName, kLabelPrinter);

    // A refused label: red notification, closed with false, nothing printed.
    ApiHelpers::init(
        ZavoConfig::instance(),
        [](QWidget *) { return QtFuture::makeReadyFuture(); },
        [](QWidget *, const ZavoError &, const ZavoError &) { ADD_FAILURE() << "a dialog"; },
        [this](QWidget *, const ZavoError &, const ZavoError &) { ++notifications; },
        [](QWidget *) { return QtFuture::makeReadyFuture(); });
    // The fault stays on the server until `deleteFaults()`, so it is set just before the request
    // and removed once the dialog has answered.
    admin("/_Test/Fault", R"({"path": "/Print/Sale/TraceabilityLabel", "status": 500})");
    context->printers().removeDocumentPrinterConfiguration(
        SalePrintTraceabilityLabelPage::kDocumentType);
    auto refused = SalePrintTraceabilityLabelPage::showDialog(window.get(), lines[1].id);
    ASSERT_TRUE(waitFor(refused, 15s));
    deleteFaults();
    // The answer is an optional, so this demands a real `false` and not merely an empty result.
    EXPECT_EQ(refused.result(), std::optional<bool>(false));
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(printer->jobs().size(), 2) << "nothing more printed";
}

} // namespace
} // namespace zavo::testing
