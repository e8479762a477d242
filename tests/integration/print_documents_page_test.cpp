// Printing the demo documents from the developer page against the local
// server, as a user would: a demo invoice printed to a file printer comes out
// as a PDF that says the invoice's number, a line's label and its total, and
// a batch of twelve documents shows its progress and summary, counts the job
// the printer refuses as not printed and prints the rest.
//
// With ZAVO_SCREENSHOT_DIR set, the page is also saved in both themes.
#include "components/loading_overlay.h"
#include "components/zavo_loader.h"
#include "demo_folder_test.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "l10n/ui_language.h"
#include "models/core/folder.h"
#include "pages/test/print_test_page_documents.h"
#include "pdf_text.h"
#include "printing/file_printer_backend.h"
#include "services/sale/sale_service.h"
#include "theme/zavo_theme.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Puts a DocumentPrintTestPage in a 1280 by 800 window on the demo folder and swaps the
// application's printer backend for one that files its jobs in a temporary directory. The tests
// act through the page's own widgets, then read `printer->jobs()` to see what was printed. SetUp
// keeps the backend it replaced and TearDown puts it back.
class PrintDocumentsPageTest : public DemoFolderTest
{
protected:
    void SetUp() override
    {
        // A skip inside the base SetUp only returns from that function, so this one has to look
        // for it and stop as well.
        DemoFolderTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(printed.isValid());
        auto backend = std::make_unique<FilePrinterBackend>(printed.path());
        // Taken before the move: ownership goes to PrinterBackend, while the tests still need
        // `jobs()` and `failJob()`.
        printer = backend.get();
        previous = PrinterBackend::setInstance(std::move(backend));

        makeWindow(QSize(1280, 800));
        page = new DocumentPrintTestPage(window.get());
        hostPage(page);
        // The rows arrive after the page is shown. The batch test checks rows 0 to 11, and
        // `item(i)` is null for a row that is not there.
        ASSERT_TRUE(waitUntil([this] { return page->documentList()->count() >= 12; }, 10s));
    }
    void TearDown() override
    {
        // A test that stops in the middle of a batch can leave the overlay up, so it is hidden
        // until none is reported.
        while (LoadingOverlay::isShown())
            DialogHelper::hideLoadingDialog();
        DemoFolderTest::TearDown();
        // `previous` is null when SetUp returned before the swap. After the swap back `printer`
        // must no longer be used.
        if (previous)
            PrinterBackend::setInstance(std::move(previous));
        // Language and theme outlive the window, and the first test ends in the dark theme.
        applyUiLocale(std::nullopt);
        ZavoTheme::apply(ThemeMode::light);
    }

    // The row of the sale document numbered `number`.
    int rowOf(const QString &number) const
    {
        // The separator is part of the match, so number 10 does not find the row "101 — ...".
        // Without a match the result is -1.
        for (int i = 0; i < page->documentList()->count(); ++i)
            if (page->documentList()->item(i)->text().startsWith(number + QStringLiteral(" — ")))
                return i;
        return -1;
    }
    QString numberOfRow(int row) const
    {
        return page->documentList()->item(row)->text().section(QStringLiteral(" — "), 0, 0);
    }
    ModalLayer *dialog() const { return ModalLayer::topLayer(window.get()); }

    QTemporaryDir printed;
    FilePrinterBackend *printer = nullptr;
    std::unique_ptr<PrinterBackend> previous;
    DocumentPrintTestPage *page = nullptr;
};

TEST_F(PrintDocumentsPageTest, ADemoInvoiceReachesTheFilePrinterAsItsPdf)
{
    SaleInvoiceFilters filters;
    filters.page = 1;
    filters.type = QStringLiteral("INVOICE");
    const auto invoices = awaited(SaleService::searchSaleInvoices(filters));
    ASSERT_TRUE(invoices.response && !invoices.response->dataList.isEmpty());
    const SaleInvoice invoice = invoices.response->dataList.first();
    ASSERT_FALSE(invoice.details.isEmpty());
    // The list is numbered by sale document, not by invoice, so the invoice is first traced to its
    // sale.
    const auto sales = awaited(SaleService::getSalesByInvoiceId(invoice.id));
    ASSERT_TRUE(sales.response && !sales.response->isEmpty());
    const int row = rowOf(sales.response->first().header);
    ASSERT_GE(row, 0) << sales.response->first().header.toStdString();

    page->documentList()->setCurrentRow(row);
    page->printerBox()->setCurrentText(QStringLiteral("Fichier A4"));
    click(page->printButton());
    ASSERT_TRUE(waitUntil([this] { return printer->jobs().size() == 1; }, 10s));
    EXPECT_EQ(printer->jobs()[0].printerName, "Fichier A4");
    EXPECT_TRUE(printer->jobs()[0].jobName.endsWith(".pdf"))
        << printer->jobs()[0].jobName.toStdString();

    QFile file(printer->jobs()[0].path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string text = pdfText(file.readAll().toStdString());
    ASSERT_FALSE(text.empty()) << "the printer received a PDF";
    EXPECT_NE(text.find(invoice.invoiceReference.toStdString()), std::string::npos) << text;
    EXPECT_NE(text.find(invoice.details.first().label1.toStdString()), std::string::npos) << text;
    // Two decimals, a point and no grouping: an amount of 1234.5 is looked for as "1234.50 EUR".
    EXPECT_NE(text.find(QString::number(invoice.amount, 'f', 2).toStdString() + " EUR"),
              std::string::npos)
        << text;
    ASSERT_TRUE(
        waitUntil([this] { return page->statusLabel()->text().endsWith("sent to the printer"); }));

    screenshot("print_documents_light.png");
    ZavoTheme::apply(ThemeMode::dark);
    screenshot("print_documents_dark.png");
}

TEST_F(PrintDocumentsPageTest, TwelveCheckedDocumentsPrintWithProgressAndTheRefusedOneIsNamed)
{
    for (int i = 0; i < 12; ++i)
        page->documentList()->item(i)->setCheckState(Qt::Checked);
    page->printerBox()->setCurrentText(QStringLiteral("Fichier A4"));
    // Jobs count from 1 and rows from 0, so the refused document is row 4, the one the summary
    // must name.
    printer->failJob(5); // the printer refuses the fifth document
    click(page->printCheckedButton());

    ASSERT_TRUE(LoadingOverlay::isShown());
    ZavoLoader *loader = LoadingOverlay::loader();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->message(), QStringLiteral("Printing 1 / 12 (%1)").arg(numberOfRow(0)));
    EXPECT_EQ(loader->progress(), std::optional<double>(0.0));
    ASSERT_TRUE(waitUntil(
        [&] {
            // Reaching the sixth document shows that the batch went on after the refusal. The
            // loader is fetched anew at each poll.
            return LoadingOverlay::isShown()
                   && LoadingOverlay::loader()->message()
                          == QStringLiteral("Printing 6 / 12 (%1)").arg(numberOfRow(5));
        },
        20s));
    // The message counts the document under way, the progress those already handled: 5 of 12 at
    // the sixth. A missing progress becomes -1 and fails.
    EXPECT_DOUBLE_EQ(LoadingOverlay::loader()->progress().value_or(-1), 5.0 / 12);

    ASSERT_TRUE(waitUntil(
        [this] {
            // The title label is waited for too, since the lines below use it without a null
            // check.
            return !LoadingOverlay::isShown() && dialog()
                   && dialog()->findChild<QLabel *>("zavoDialogTitle");
        },
        30s));
    EXPECT_EQ(dialog()->findChild<QLabel *>("zavoDialogTitle")->text(), "Partially successful");
    EXPECT_EQ(dialog()->findChild<QLabel *>("zavoDialogMessage")->text(),
              "Documents not printed: " + numberOfRow(4));
    click(dialog()->findChild<QPushButton *>("zavoDialogFilledButton"));
    ASSERT_TRUE(waitUntil([this] { return page->statusLabel()->text().startsWith("Not printed"); }));
    // A refused job is not among `jobs()`: 12 - 1 = 11.
    EXPECT_EQ(printer->jobs().size(), 11) << "the other eleven are printed";
    for (const auto &job : printer->jobs()) {
        QFile file(job.path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_GT(pdfPageCount(file.readAll().toStdString()), 0) << job.jobName.toStdString();
    }
}

} // namespace
} // namespace zavo::testing
