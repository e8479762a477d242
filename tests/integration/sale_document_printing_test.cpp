// Printing the open sales document against the local server, as the editor
// does: the request chosen by the status letter, the copies of the customer
// or of the sale settings, straight to the file printer chosen in the
// profile or through the preview, the document re-read afterwards; a refused
// request prints nothing; the picking note, proforma and customs document
// always preview. Then the action bar and the quit dialog on a demo document.
//
// With ZAVO_SCREENSHOT_DIR set, the action bar (both faces) and the quit
// dialog are saved in both themes.
#include "components/loading_overlay.h"
#include "components/toast.h"
#include "components/zavo_number_form.h"
#include "demo_folder_test.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "notifier/app_context.h"
#include "notifier/providers/print_provider.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/action_bar/sale_action_bar.h"
#include "pages/sale/sale_detail_view/print/sale_document_printing.h"
#include "pages/sale/sale_detail_view/quit/sale_confirm_quit_content.h"
#include "pages/sale/sale_detail_view/quit/sale_confirm_quit_view.h"
#include "pdf_text.h"
#include "printing/file_printer_backend.h"
#include "services/customer/customer_service.h"
#include "services/sale/sale_service.h"
#include "theme/components/pdf/zavo_pdf_preview.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QFile>
#include <QLabel>

namespace zavo::testing {
namespace {

using zavo::test::waitFor;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

class SaleDocumentPrintingTest : public DemoFolderTest
{
protected:
    SaleDocumentPrintingTest()
        : DemoFolderTest(QStringLiteral("operator"), QStringLiteral("operator"))
    {}

    void SetUp() override
    {
        DemoFolderTest::SetUp();
        // A skip raised in the base SetUp does not leave this function by itself. Returning here
        // keeps the members below at their empty defaults, which TearDown has to cope with because
        // GoogleTest still calls it.
        if (IsSkipped())
            return;
        ASSERT_TRUE(printed.isValid());
        auto backend = std::make_unique<FilePrinterBackend>(printed.path());
        // The raw pointer is taken before ownership moves away in the next statement; afterwards
        // the unique_ptr is empty and this is the fixture's only way to reach the jobs.
        printer = backend.get();
        previous = PrinterBackend::setInstance(std::move(backend));
        ApiHelpers::setRequestListener(
            [this](const QByteArray &, const QUrl &url, const QByteArray &, int) {
                // Only print URLs are kept, so loading the document or re-reading it does not
                // disturb the exact comparisons of the list. An entry holds path and decoded
                // query, such as "/Print/Sale/Order?order_id=7" for a document with id 7.
                if (url.path().startsWith(QLatin1String("/Print/")))
                    requests << url.path() + QLatin1Char('?') + url.query(QUrl::FullyDecoded);
            });

        makeWindow(QSize(1280, 720));
        page = new QWidget(window.get());
        page->setObjectName("saleEditorStandIn");
        hostPage(page);
        // The context is built on the window, so it has to follow makeWindow.
        context = std::make_unique<AppContext>(window.get());
    }
    void TearDown() override
    {
        // The listener captures this fixture, so it is replaced by an empty one before the fixture
        // goes away.
        ApiHelpers::setRequestListener({});
        // A test that stopped at a failed assertion may leave the overlay up. Hiding is repeated
        // until none is reported, since one call need not be enough.
        while (LoadingOverlay::isShown())
            DialogHelper::hideLoadingDialog();
        bar = nullptr;
        DemoFolderTest::TearDown();
        context.reset();
        // When SetUp ended before the swap there is nothing to put back, and the current backend
        // is left alone. After this swap the file backend is no longer installed, so printer must
        // not be used any more.
        if (previous)
            PrinterBackend::setInstance(std::move(previous));
        // The action bar test finishes in the dark theme; without this the next test would start
        // in it.
        ZavoTheme::apply(ThemeMode::light);
    }

    // The demo document of a customer in a status, with that customer, as the
    // editor page loads them.
    void open(const QString &customerCode, const QString &status)
    {
        SaleFilter filter;
        filter.page = 1;
        filter.customerCode = customerCode;
        filter.status = QList<QString>{status};
        const auto sales = awaited(SaleService::getSales(filter));
        // A fatal assertion only leaves this helper, not the test that called it. That is why
        // callers check HasFatalFailure right after open, before they touch the document or the
        // customer.
        ASSERT_TRUE(sales.response && !sales.response->dataList.isEmpty())
            << customerCode.toStdString() << " " << status.toStdString();
        notifier.updateBaseObject(sales.response->dataList.first());
        const auto customer = awaited(
            CustomerService::getCustomerById(sales.response->dataList.first().customerId));
        ASSERT_TRUE(customer.response) << customer.getErrorMessage().toStdString();
        // The customer is replaced by a freshly loaded one each time, so copy counts that one
        // table row changed on it do not reach the next row.
        notifier.customer = customer.response;
        // Copy settings inserted by an earlier row would otherwise still apply to this document.
        notifier.printCopies.clear();
    }
    // Needs a successful open first, as the notifier's object is dereferenced unchecked. It reads
    // the notifier on each call, so after a re-read it gives the new header.
    const SaleHeader &document() const { return *notifier.object(); }

    QFuture<void> print(std::optional<QString> status)
    {
        // The last argument is the re-read that the printing code calls when it is done. The
        // counter goes up when the re-read is asked for, not when it is answered, and a failed
        // answer leaves the notifier's document as it was. Passing page as context ties the
        // continuation to the page's thread and lifetime.
        return SaleDocumentPrinting::printPdf(page, notifier, status, [this] {
            ++reloads;
            return SaleService::getSale(document().id).then(page, [this](ZavoResponseDTO<SaleHeader> answer) {
                if (answer.response)
                    notifier.updateBaseObject(*answer.response);
            });
        });
    }
    ZavoPdfPreview *preview() const
    {
        // Looks in the topmost modal layer only. Null means that there is no layer or that the top
        // one holds no preview, which lets the tests use it both to wait for a preview and to
        // prove there is none.
        ModalLayer *layer = ModalLayer::topLayer(window.get());
        return layer ? layer->findChild<ZavoPdfPreview *>() : nullptr;
    }
    QString previewTitle() const
    {
        // Call this only while a modal layer is open; unlike preview, it does not test for a
        // missing layer.
        auto *header = ModalLayer::topLayer(window.get())->findChild<ZavoDialogModalHeader *>();
        return header ? header->title() : QString();
    }
    std::string printedText(int job) const
    {
        // The job index counts from 0 over the whole test and must exist. A file that cannot be
        // opened gives an empty string, which then fails the caller's text search.
        QFile file(printer->jobs().at(job).path);
        return file.open(QIODevice::ReadOnly) ? pdfText(file.readAll().toStdString()) : std::string();
    }

    QTemporaryDir printed;
    // Borrowed: the installed PrinterBackend instance owns it.
    FilePrinterBackend *printer = nullptr;
    std::unique_ptr<PrinterBackend> previous;
    std::unique_ptr<AppContext> context;
    QWidget *page = nullptr;
    SaleActionBar *bar = nullptr;
    SaleDetailChangeNotifier notifier;
    QStringList requests;
    int reloads = 0;
};

// One row of the printing table: the document to open, the changes to make to it, and what must
// come out.
struct SalePrintCase
{
    const char *name;
    const char *customer;
    const char *documentStatus;
    // Without a letter the document's own status decides. For the same "F" document, no value asks
    // for the invoice while "C" asks for the delivery note.
    std::optional<QString> letter;
    std::function<void(Customer &, QMap<QString, int> &)> copies; // what differs from the demo
    const char *directType;  // the type printed without preview, "" for none
    const char *printerName; // the printer chosen in the profile for it
    const char *request;     // path and query, "<id>" and "<invoice>" replaced
    // Checked twice: as the number in the preview's copies field, and as the number of jobs,
    // because each copy is sent as a job of its own.
    int copiesExpected;
    // Not simply the opposite of having a directType: the last row sets one, but its printer does
    // not exist here, so a preview is still expected.
    bool previewed;
};

// Each row runs the whole cycle on one fixture, so state left by the previous row is either
// cleared or measured against a baseline before printing.
TEST_F(SaleDocumentPrintingTest, PrintsTheDocumentOfItsStatusWithItsCopiesDirectlyOrPreviewed)
{
    const auto none = [](Customer &, QMap<QString, int> &) {};
    const SalePrintCase cases[] = {
        {"a delivery note straight to the printer, the customer's 2 copies", "C0020", "C",
         QStringLiteral("C"), none, "SALE_DELIVERY_NOTE", "Fichier A4",
         "/Print/Sale/DeliveryNote?delivery_note_id=<id>", 2, false},
        {"an invoiced document prints its invoice, 3 copies of the customer", "C0012", "F",
         std::nullopt,
         [](Customer &c, QMap<QString, int> &) { c.printCopiesInvoice = 3; }, "SALE_INVOICE",
         "Fichier A4", "/Print/Sale/Invoice?invoice_id=<invoice>", 3, false},
        {"the same invoice previewed with 3 copies when direct printing is off", "C0012", "F",
         std::nullopt,
         [](Customer &c, QMap<QString, int> &) { c.printCopiesInvoice = 3; }, "", "",
         "/Print/Sale/Invoice?invoice_id=<invoice>", 3, true},
        {"the letter C prints the delivery note of an invoiced document", "C0012", "F",
         QStringLiteral("C"), none, "SALE_DELIVERY_NOTE", "Fichier A4",
         "/Print/Sale/DeliveryNote?delivery_note_id=<id>", 2, false},
        {"an order in progress prints its order note with the setting's 2 copies", "C0007", "P",
         std::nullopt,
         [](Customer &, QMap<QString, int> &m) { m.insert("SALE_ORDER", 2); }, "", "",
         "/Print/Sale/Order?order_id=<id>", 2, true},
        {"a customer's 0 copies gives 1 whatever the setting", "C0007", "P", std::nullopt,
         [](Customer &c, QMap<QString, int> &m) {
             // Both values are set so that the result shows which one counted: 5 would mean the
             // setting won, while 1 means the customer's 0 took precedence and was raised to one
             // copy.
             c.printCopiesOrder = 0;
             m.insert("SALE_ORDER", 5);
         },
         "", "", "/Print/Sale/Order?order_id=<id>", 1, true},
        {"direct printing on a printer this computer lacks previews instead", "C0001", "Q",
         std::nullopt, none, "SALE_QUOTE", "Imprimante du bureau",
         "/Print/Sale/Quote?quote_id=<id>", 1, true},
    };
    for (const SalePrintCase &c : cases) {
        SCOPED_TRACE(c.name);
        open(c.customer, c.documentStatus);
        ASSERT_FALSE(HasFatalFailure());
        // Has to follow open, which reloads the customer and empties printCopies and would wipe
        // these changes.
        c.copies(*notifier.customer, notifier.printCopies);
        // Printer choices stay in the context from row to row. Without removing all four, the
        // delivery note set to print directly in the first row would still be so in later ones.
        for (const char *type : {"SALE_DELIVERY_NOTE", "SALE_INVOICE", "SALE_ORDER", "SALE_QUOTE"})
            context->printers().removeDocumentPrinterConfiguration(type);
        // An empty directType leaves the document without a configured printer, which leads to the
        // preview.
        if (*c.directType)
            context->printers().setDocumentPrinterConfiguration(c.directType, c.printerName, true);
        requests.clear();
        reloads = 0;
        // The backend keeps the jobs of all rows, so the new ones are counted from here. After the
        // first row's 2 copies, the second row starts at 2 and must end at 5.
        const qsizetype jobsBefore = printer->jobs().size();
        QString expectedRequest = QString::fromLatin1(c.request);
        expectedRequest.replace("<id>", QString::number(document().id));
        // A document without an invoice would give -1, which matches no real request. Rows whose
        // request lacks the placeholder are unaffected.
        expectedRequest.replace("<invoice>", QString::number(document().invoiceId.value_or(-1)));

        QFuture<void> printing = print(c.letter);
        // The future stays open as long as the preview does, so the preview must be driven from
        // here before waiting on the future.
        if (c.previewed) {
            ASSERT_TRUE(waitUntil([this] { return preview() != nullptr; }, 10s));
            EXPECT_FALSE(LoadingOverlay::isShown());
            EXPECT_EQ(preview()->copiesField()->text(), QString::number(c.copiesExpected));
            EXPECT_EQ(printer->jobs().size(), jobsBefore) << "nothing printed before the user asks";
            EXPECT_EQ(reloads, 0) << "re-read once the preview closes";
            // Replaces the printer choice with an immediate answer, so printNormal goes on without
            // a dialog that nobody would answer.
            preview()->setPrinterPicker([](QWidget *, const QString &) {
                return QtFuture::makeReadyFuture(std::optional<QString>("Fichier A4"));
            });
            preview()->printNormal();
        }
        ASSERT_TRUE(waitFor(printing, 20s));
        // Comparing the whole list also proves that there was exactly one request: neither the
        // extra copies nor printing from the preview fetches the document again.
        EXPECT_EQ(requests, QStringList{expectedRequest});
        // Fatal on purpose, because the loop below reads the jobs this count promises.
        ASSERT_EQ(printer->jobs().size(), jobsBefore + c.copiesExpected);
        for (qsizetype job = jobsBefore; job < printer->jobs().size(); ++job) {
            EXPECT_EQ(printer->jobs()[job].printerName, "Fichier A4");
            EXPECT_TRUE(printer->jobs()[job].jobName.endsWith(".pdf"));
        }
        EXPECT_EQ(preview(), nullptr);
        // One re-read per print, however many copies were made.
        EXPECT_EQ(reloads, 1);
        EXPECT_FALSE(LoadingOverlay::isShown());
    }
    // What reached the printer is the document itself.
    const std::string text = printedText(0);
    // Job 0 is the first copy of the first row, so a delivery note is the right text to look for.
    EXPECT_NE(text.find("Delivery note"), std::string::npos) << text;
}

// No letter is given in any row, so the title must follow from the status. "O" and "P" share one
// title, as both are orders.
TEST_F(SaleDocumentPrintingTest, ThePreviewIsTitledWithTheDocumentKindAndNumber)
{
    const struct
    {
        const char *customer;
        const char *status;
        std::optional<QString> letter;
        const char *word;
    } cases[] = {
        {"C0001", "Q", std::nullopt, "DEVIS"},
        {"C0002", "O", std::nullopt, "BON DE COMMANDE"},
        {"C0007", "P", std::nullopt, "BON DE COMMANDE"},
        {"C0020", "C", std::nullopt, "BON DE LIVRAISON"},
        {"C0012", "F", std::nullopt, "FACTURE"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.customer);
        open(c.customer, c.status);
        ASSERT_FALSE(HasFatalFailure());
        // This test configures no printer, so the print is expected to stop at the preview.
        QFuture<void> printing = print(c.letter);
        ASSERT_TRUE(waitUntil([this] { return preview() != nullptr; }, 10s));
        EXPECT_EQ(previewTitle(), QString::fromUtf8(c.word) + " - " + document().header);
        // Closing without printing must also complete the future, which the next line checks; the
        // following row then starts without a leftover preview.
        DialogHelper::close(preview());
        ASSERT_TRUE(waitFor(printing, 10s));
    }
}

TEST_F(SaleDocumentPrintingTest, ALetterNamingNoDocumentOrARefusedRequestPrintsNothing)
{
    open("C0020", "C");
    ASSERT_FALSE(HasFatalFailure());
    // With direct printing on, the final attempt can run to its end without a preview to answer.
    context->printers().setDocumentPrinterConfiguration("SALE_DELIVERY_NOTE", "Fichier A4", true);

    QFuture<void> nothing = print(QStringLiteral("L")); // a legacy letter names no document
    // Checked without waiting: the future must already be finished when print returns, so no
    // request or overlay can still be on its way.
    EXPECT_TRUE(nothing.isFinished());
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_FALSE(LoadingOverlay::isShown());

    admin("/_Test/Fault", R"({"path": "/Print/Sale/DeliveryNote", "status": 500})");
    QFuture<void> refused = print(QStringLiteral("C"));
    // No events are processed between the call and this check, so the overlay has to be raised
    // inside print itself, before the answer arrives.
    EXPECT_TRUE(LoadingOverlay::isShown()) << "the fetch runs under the overlay";
    ASSERT_TRUE(waitFor(refused, 10s));
    // The fault must be gone before the second print, which uses the same path and has to succeed.
    deleteFaults();
    EXPECT_EQ(requests.size(), 1);
    EXPECT_TRUE(printer->jobs().isEmpty());
    EXPECT_EQ(preview(), nullptr);
    EXPECT_EQ(reloads, 0) << "no re-read after a refused request";
    EXPECT_FALSE(LoadingOverlay::isShown());

    // The same print once the server answers again.
    QFuture<void> again = print(QStringLiteral("C"));
    ASSERT_TRUE(waitFor(again, 20s));
    // The two copies of this customer. As the total counts from the start of the test, it also
    // shows that the earlier attempts added nothing.
    EXPECT_EQ(printer->jobs().size(), 2);
    EXPECT_EQ(reloads, 1);
}

// A document answered without a PDF (none, an empty file, a page of another
// kind) is no blank document: no preview opens, nothing is printed, and a red
// notice says no readable document came, on either road.
TEST_F(SaleDocumentPrintingTest, ADocumentAnsweredWithoutAPdfIsToldAndNeitherShownNorPrinted)
{
    open("C0020", "C");
    ASSERT_FALSE(HasFatalFailure());
    // The count below looks at toasts that still exist in the window. If an earlier one vanished
    // between two counts, the expected increase of one would no longer hold.
    const auto keep = keepToastsUp();
    const QString noDocument = tx("The server sent no readable document.",
                                  "Le serveur n'a renvoyé aucun document lisible.");
    const auto told = [&] {
        int count = 0;
        // A toast without a subtitle counts as an empty text and therefore never matches.
        for (ZavoToast *toast : window->findChildren<ZavoToast *>())
            count += toast->subtitle().value_or(QString()) == noDocument;
        return count;
    };
    const struct
    {
        const char *name;
        // The literals are raw, so the backslashes before the quotes are part of the text handed
        // to answerUnmadeOnce.
        const char *response;
    } answers[] = {
        {"null", "null"},
        {"empty file", R"({\"filename\":\"bon.pdf\",\"contentType\":\"application/pdf\",\"content\":\"\"})"},
        {"not a PDF", R"({\"filename\":\"bon.pdf\",\"contentType\":\"application/pdf\",\"content\":\"PGh0bWw+UHJveHkgZXJyb3I8L2h0bWw+\"})"},
    };
    // The three answers are tried once with the preview and once with direct printing, six prints
    // in all, with the same outcome expected.
    for (const bool direct : {false, true}) {
        context->printers().setDocumentPrinterConfiguration("SALE_DELIVERY_NOTE", "Fichier A4", direct);
        for (const auto &answer : answers) {
            SCOPED_TRACE(std::string(answer.name) + (direct ? ", direct" : ", previewed"));
            answerUnmadeOnce("/Print/Sale/DeliveryNote", answer.response);
            // Taken anew before each print, since the notices of earlier rounds are still counted.
            const int before = told();
            QFuture<void> printing = print(QStringLiteral("C"));
            // Stops at whichever comes first: the notice, a preview or the end of the print. An
            // unwanted preview is thus noticed at once instead of after the full timeout.
            ASSERT_TRUE(waitUntil([&] { return told() > before || preview() || printing.isFinished(); }, 10s));
            if (ZavoPdfPreview *shown = preview()) {
                ADD_FAILURE() << "a preview opened over no document";
                // The print would otherwise wait on this preview, and the remaining rounds would
                // run with it still open.
                DialogHelper::close(shown);
            }
            ASSERT_TRUE(waitFor(printing, 10s));
            EXPECT_EQ(told(), before + 1) << "the missing document is told";
            EXPECT_TRUE(printer->jobs().isEmpty()) << "nothing is printed";
            EXPECT_FALSE(LoadingOverlay::isShown());
        }
    }
}

TEST_F(SaleDocumentPrintingTest, AJobThePrinterRefusesStopsTheCopiesAndIsReported)
{
    open("C0020", "C");
    ASSERT_FALSE(HasFatalFailure());
    notifier.customer->printCopiesDeliveryNote = 3;
    context->printers().setDocumentPrinterConfiguration("SALE_DELIVERY_NOTE", "Fichier A4", true);
    // Of the 3 copies set above, the first goes through, the second is refused and the third must
    // not be tried, so one job remains in the list.
    printer->failJob(2);
    QFuture<void> printing = print(QStringLiteral("C"));
    ASSERT_TRUE(waitFor(printing, 20s));
    EXPECT_EQ(printer->jobs().size(), 1) << "the copy after the refused one is not sent";
    // Fatal because the next line dereferences the host, which is null if no toast was ever shown
    // on the page.
    ASSERT_NE(ToastHost::existing(page), nullptr);
    EXPECT_EQ(ToastHost::existing(page)->toasts().last()->kind(), ToastKind::error);
    EXPECT_EQ(reloads, 1) << "the server made the document: it is re-read";
    EXPECT_FALSE(LoadingOverlay::isShown());
}

TEST_F(SaleDocumentPrintingTest, PickingNoteProformaAndCustomsDocumentAlwaysPreview)
{
    open("C0002", "O");
    ASSERT_FALSE(HasFatalFailure());
    // Direct printing is switched on for the order and the picking note to show that these
    // functions preview regardless.
    context->printers().setDocumentPrinterConfiguration("SALE_ORDER", "Fichier A4", true);
    context->printers().setDocumentPrinterConfiguration("PICKING_NOTE", "Fichier A4", true);
    const struct
    {
        // The three functions share this signature. It takes no re-read callback, unlike printPdf.
        QFuture<void> (*run)(QWidget *, SaleDetailChangeNotifier &);
        const char *request;
        const char *title;
    } cases[] = {
        {&SaleDocumentPrinting::printPickingNote, "/Print/Sale/PickingNote?header_id=",
         "BON PREPARATION - "},
        {&SaleDocumentPrinting::printProforma, "/Print/Sale/Proforma?header_id=", "PROFORMA - "},
        {&SaleDocumentPrinting::printDSA, "/Print/Sale/DSA?quote_id=", "DSA - "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        requests.clear();
        QFuture<void> previewing = c.run(page, notifier);
        ASSERT_TRUE(waitUntil([this] { return preview() != nullptr; }, 10s));
        EXPECT_EQ(previewTitle(), c.title + document().header);
        EXPECT_EQ(preview()->copiesField()->text(), "1");
        // The document's id is appended under each function's own parameter name; the customs
        // document passes it as quote_id even though this document is an order.
        EXPECT_EQ(requests, QStringList{c.request + QString::number(document().id)});
        DialogHelper::close(preview());
        ASSERT_TRUE(waitFor(previewing, 10s));
    }
    EXPECT_TRUE(printer->jobs().isEmpty());
}

TEST_F(SaleDocumentPrintingTest, ActionBarAndQuitDialogOnADemoDocument)
{
    open("C0020", "C"); // confirmed, billed directly
    ASSERT_FALSE(HasFatalFailure());
    int billed = 0;
    SaleActionBarActions actions;
    // The future is dropped here: the bar only starts the print and has nothing to wait for.
    actions.print = [this](std::optional<QString> status) { print(status); };
    actions.invoiceAndPrint = [&billed] { ++billed; };
    // These actions do nothing, as the test only looks at how the bar shows its states and clicks
    // the billing button.
    actions.toggleSelectionMode = [] {};
    actions.toggleConfirmationMode = [] {};
    actions.addProduct = [] {};
    actions.confirmSelected = [] {};
    actions.deconfirmSelected = [] {};
    actions.deleteSelected = [] {};
    actions.moveSelected = [] {};
    actions.printSelectedLabels = [] {};
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    bar = new SaleActionBar(notifier, actions, page);
    column->addWidget(bar);
    auto *lines = new QLabel(QStringLiteral("Lignes de ") + document().header, page);
    lines->setAlignment(Qt::AlignCenter);
    column->addWidget(lines, 1);
    SaleActionBarState state;
    state.confirmationMode = true;
    bar->setState(state);

    // Relies on the setState call above, and on the opened customer being billed directly: the
    // click must reach invoiceAndPrint exactly once.
    click(bar->button(SaleActionBar::Button::billing));
    EXPECT_EQ(billed, 1) << "the customer bills directly";
    EXPECT_EQ(bar->button(SaleActionBar::Button::print)->text(),
              "Print a delivery note (F12)");
    screenshot("sale_action_bar_light.png");
    ZavoTheme::apply(ThemeMode::dark);
    screenshot("sale_action_bar_dark.png");
    ZavoTheme::apply(ThemeMode::light);

    state.selectionMode = true;
    state.selectedCount = 3;
    state.deconfirmableCount = 1;
    // The bar is given the changed state again; confirmationMode is still true from before. The 3
    // selected lines then appear in the button's text.
    bar->setState(state);
    EXPECT_EQ(bar->button(SaleActionBar::Button::confirmSelected)->text(), "Confirm 3 lines");
    screenshot("sale_action_bar_selection_light.png");
    ZavoTheme::apply(ThemeMode::dark);
    screenshot("sale_action_bar_selection_dark.png");

    // The quit dialog as the editor opens it for this document, F12 printing it.
    context->printers().setDocumentPrinterConfiguration("SALE_DELIVERY_NOTE", "Fichier A4", true);
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        // The theme is applied before the dialog is created, so each picture shows a dialog opened
        // in that theme.
        ZavoTheme::apply(mode);
        SaleConfirmQuitOptions options;
        options.directBillingOffered = true;
        // A document without warnings gets one made-up entry, so the picture shows the warning
        // part in either case.
        options.feeWaiverWarnings = document().feeWaiverWarnings.value_or(QList<FeeWaiverWarning>{
            {QStringLiteral("Frais de livraison"), 12.5, 150}});
        options.printLabel = QStringLiteral("Print a delivery note");
        options.printAction = [this] { return print(std::nullopt); };
        options.directBillingAction = [] { return QtFuture::makeReadyFuture(); };
        QFuture<bool> answer = SaleConfirmQuitView::show(page, options);
        // The key presses below go to the focused widget, so the dialog must be up before they are
        // sent.
        ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) != nullptr; }));
        screenshot(mode == ThemeMode::light ? "sale_quit_dialog_light.png"
                                            : "sale_quit_dialog_dark.png");
        // The light round leaves by printing and the dark one by cancelling, which covers both
        // answers and closes the dialog before the next round.
        if (mode == ThemeMode::light) {
            const qsizetype before = printer->jobs().size();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
            // The answer comes only after the print started by F12; direct printing, switched on
            // above, keeps a preview from holding it up.
            ASSERT_TRUE(waitFor(answer, 20s));
            EXPECT_TRUE(answer.result());
            EXPECT_EQ(printer->jobs().size(), before + 2) << "the customer's two copies";
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            ASSERT_TRUE(waitFor(answer, 10s));
            // Escape must answer false, meaning that the user stays on the document.
            EXPECT_FALSE(answer.result());
        }
    }
}

} // namespace
} // namespace zavo::testing
