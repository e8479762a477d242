// The warehouse's preparation prints against the local server, as the sales
// home shows them. Picking notes: the open orders never printed go one by one
// to the file printer in delivery-date order, then count as printed; with the
// first note refused by the server the others still print and the warning
// names the refused order. Preparation labels: the lines to prepare, asked
// several at a time, print in line order; a reprint with one label refused
// prints the others and says one failed. The loading dialog always closes.
//
// With ZAVO_SCREENSHOT_DIR set, the three screens are saved in both themes.
#include "components/loading_overlay.h"
#include "components/small/read_failure_panel.h"
#include "components/small/zavo_switch.h"
#include "demo_folder_test.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/ordered_print_run.h"
#include "notifier/app_context.h"
#include "notifier/providers/print_provider.h"
#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "pages/sale/sale_dashboard_view/sale_mass_preparation_view.h"
#include "pages/sale/sale_dashboard_view/sale_picking_note_view.h"
#include "pages/sale/sale_dashboard_view/sale_preparation_pins_view.h"
#include "pdf_text.h"
#include "printing/file_printer_backend.h"
#include "services/configuration/configuration_service.h"
#include "services/sale/sale_service.h"
#include "theme/components/pdf/zavo_pdf_preview.h"
#include "theme/components/zavo_elevated_button.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QUrlQuery>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// The names differ so that a job's printerName shows which document type's printer setting was
// used: the picking note tests configure the A4 one, the label tests this one.
const QString kPrepLabelPrinter = QStringLiteral("Fichier étiquettes");
const QString kPrepA4Printer = QStringLiteral("Fichier A4");

// Notes how many label requests had been sent when each job reached the printer.
class PrepRecordingPrinter : public FilePrinterBackend
{
public:
    using FilePrinterBackend::FilePrinterBackend;
    // Reads the shared request counter before handing the job on, so sentAtJob gains one entry per
    // print call, in call order, holding the label requests sent up to that moment.
    QFuture<void> print(const PrintJob &job) override
    {
        sentAtJob.append(*sent);
        return FilePrinterBackend::print(job);
    }
    // Shared with the request listener, which keeps its own reference; the counter therefore stays
    // valid for the listener whatever happens to the printer.
    std::shared_ptr<int> sent = std::make_shared<int>(0);
    QList<int> sentAtJob;
};

// Swaps the process-wide printer backend for a recording one that writes into a temporary folder,
// and hosts the sales home views in a plain page. Tests read the expected orders or lines straight
// from the services, drive a view through its dialogs, then compare the recorded jobs with what
// they read. TearDown has to undo the global pieces: request listener, printer picker, backend and
// theme.
class SalePreparationPrintsTest : public DemoFolderTest
{
protected:
    void SetUp() override
    {
        DemoFolderTest::SetUp();
        // A skipped base SetUp leaves printer, previous and context null, so nothing below may
        // run, and TearDown has to cope with those nulls.
        if (IsSkipped())
            return;
        ASSERT_TRUE(printed.isValid());
        auto backend = std::make_unique<PrepRecordingPrinter>(printed.path());
        // Ownership goes to PrinterBackend on the next line; this raw pointer only observes the
        // backend and has to be taken before the move.
        printer = backend.get();
        previous = PrinterBackend::setInstance(std::move(backend));
        ApiHelpers::setRequestListener(
            [sent = printer->sent](const QByteArray &, const QUrl &url, const QByteArray &, int) {
                // Counts label requests only, and does so whatever their outcome, so a refused
                // label is counted too.
                if (url.path() == QLatin1String("/Print/Stock/PreparationLabel"))
                    ++*sent;
            });
        makeWindow(QSize(1400, 900));
        page = new QWidget(window.get());
        // show() adds its views through this layout, so the page needs one before any test body
        // runs.
        page->setLayout(new QVBoxLayout);
        hostPage(page);
        context = std::make_unique<AppContext>(window.get());
    }
    void TearDown() override
    {
        ApiHelpers::setRequestListener({});
        OrderedPrintRun::setPrinterPicker({});
        // A test that stopped on a fatal assertion can leave the loading dialog up, and one hide
        // may not be enough, so this repeats until the overlay is gone.
        while (LoadingOverlay::isShown())
            DialogHelper::hideLoadingDialog();
        DemoFolderTest::TearDown();
        context.reset();
        // Null when SetUp stopped before the swap. Putting the former backend back gives up the
        // recording one, so printer must not be used from here on.
        if (previous)
            PrinterBackend::setInstance(std::move(previous));
        // Brings the light theme back even when a test ended between the two screenshots.
        ZavoTheme::apply(ThemeMode::light);
    }

    // The create functions are used as returning a plain QWidget; the cast gives the test its
    // concrete view, or null if the widget is of another class. Adding it to the layout makes the
    // page its parent, so tests never delete a view.
    template<class View>
    View *show(QWidget *view)
    {
        page->layout()->addWidget(view);
        return qobject_cast<View *>(view);
    }
    ModalLayer *top() const { return ModalLayer::topLayer(window.get()); }
    // Text of the named label in the topmost dialog, or an empty string when there is no dialog or
    // no such label. Waits can therefore poll it while dialogs open and close.
    QString shown(const char *name) const
    {
        auto *label = top() ? top()->findChild<QLabel *>(name) : nullptr;
        return label ? label->text() : QString();
    }
    // Waits for a dialog titled `title` with the loading dialog closed, then
    // presses its filled button (confirm, or close).
    void pressOn(const QString &title)
    {
        // Checking the title as well as the overlay keeps the click from landing on the previous
        // dialog of the sequence. A fatal failure here leaves only this helper; the calling test
        // goes on.
        ASSERT_TRUE(waitUntil([&] { return shown("zavoDialogTitle") == title && !LoadingOverlay::isShown(); },
                              30s))
            << shown("zavoDialogTitle").toStdString();
        click(top()->findChild<QPushButton *>("zavoDialogFilledButton"));
    }
    QStringList jobNames() const
    {
        QStringList names;
        for (const auto &job : printer->jobs())
            names.append(job.jobName);
        return names;
    }
    // Does nothing unless the screenshot folder is set, so the theme changes only in runs that
    // save pictures. It ends in the light theme it expects to start from.
    void screenshots(const QString &name)
    {
        if (qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty())
            return;
        saveScreenshot(*window, name + "_light.png", 500);
        ZavoTheme::apply(ThemeMode::dark);
        saveScreenshot(*window, name + "_dark.png", 500);
        ZavoTheme::apply(ThemeMode::light);
    }
    // Asks the server directly, not through the view, so the result can serve as the expected
    // value. Callers use its size as the full count and its index as the expected print position,
    // hence the ascending delivery date. A failed read records a failure and gives an empty list.
    QList<SaleHeader> orders(QList<QString> status, bool alreadyPrinted)
    {
        SaleFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.sortBy = {{"delivery_date", "ASC"}};
        filter.status = status;
        filter.pickingNoteAlreadyEdited = alreadyPrinted;
        const auto found = awaited(SaleService::getSales(filter));
        // ASSERT_TRUE returns without a value, which a function returning a list cannot do, so the
        // failure is recorded with EXPECT_TRUE and the empty list is returned below.
        EXPECT_TRUE(found.response) << found.getErrorMessage().toStdString();
        return found.response ? found.response->dataList : QList<SaleHeader>();
    }
    // The counterpart of orders() for labels: lines of one status, by product label, either still
    // to export or already exported. The label test relies on this sort being the one the screen
    // uses.
    QList<SaleDetail> linesToPrepare(bool exported)
    {
        SaleDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.status = QStringLiteral("N");
        filter.sortBy = {{"product_label", "ASC"}};
        filter.preparationPinsExported = exported;
        const auto found = awaited(SaleService::getSaleDetails(filter));
        EXPECT_TRUE(found.response) << found.getErrorMessage().toStdString();
        return found.response ? found.response->dataList : QList<SaleDetail>();
    }

    QTemporaryDir printed;
    PrepRecordingPrinter *printer = nullptr;
    std::unique_ptr<PrinterBackend> previous;
    std::unique_ptr<AppContext> context;
    QWidget *page = nullptr;
};

TEST_F(SalePreparationPrintsTest, PickingNotesOfTheOpenOrdersPrintInDeliveryDateOrder)
{
    context->printers().setDocumentPrinterConfiguration(SalePickingNoteView::kDocumentType, kPrepA4Printer, true);
    // Read before anything prints, because printing moves these orders out of the not-yet-printed
    // filter; the same call at the end of the test has to come back empty.
    const QList<SaleHeader> open = orders({"O", "P"}, false);
    ASSERT_GE(open.size(), 2) << "the demo folder has open orders to prepare";
    auto *view = show<SalePickingNoteView>(createSalePickingNoteView());
    // Printing must wait until the view's own list has loaded; a total equal to the list read
    // above shows that it has, and that both select the same number of orders.
    ASSERT_TRUE(waitUntil([&] { return view->list()->totalCount() == open.size(); }, 15s));
    screenshots("sale_picking_note");

    click(view->printButton());
    // Waits without pressing so that the message can be read first; pressOn then finds the same
    // dialog still open and confirms it.
    ASSERT_TRUE(waitUntil([&] { return shown("zavoDialogTitle") == "Confirmation d'impression"; }));
    EXPECT_EQ(shown("zavoDialogMessage"),
              QString("Voulez-vous imprimer les bons de préparation pour %1 commande(s) ?").arg(open.size()));
    pressOn("Confirmation d'impression");
    pressOn("Success");
    EXPECT_FALSE(LoadingOverlay::isShown());
    ASSERT_EQ(printer->jobs().size(), open.size());
    for (int i = 0; i < open.size(); ++i) {
        SCOPED_TRACE(open[i].header.toStdString());
        EXPECT_EQ(printer->jobs()[i].printerName, kPrepA4Printer);
        EXPECT_TRUE(printer->jobs()[i].jobName.contains(open[i].header)) << "in delivery-date order";
        // The file written for the job is opened too, since a correct job name alone would not
        // show that the right note is inside it.
        QFile file(printer->jobs()[i].path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_NE(pdfText(file.readAll().toStdString()).find(open[i].header.toStdString()), std::string::npos);
    }
    // Read again from the server: the orders must have moved from the unprinted filter to the
    // printed one, with none lost on the way.
    EXPECT_TRUE(orders({"O", "P"}, false).isEmpty()) << "every note printed counts as printed";
    EXPECT_EQ(orders({"O", "P"}, true).size(), open.size());
}

TEST_F(SalePreparationPrintsTest, ARefusedPickingNoteIsNamedAndTheOthersStillPrint)
{
    context->printers().setDocumentPrinterConfiguration(SalePickingNoteView::kDocumentType, kPrepA4Printer, true);
    const QList<SaleHeader> confirmed = orders({"C"}, false);
    ASSERT_GE(confirmed.size(), 2) << "the demo folder has confirmed orders";
    auto *view = show<SalePickingNoteView>(createSalePickingNoteView());
    // Lets the first load finish before the switch is clicked, so the total awaited afterwards
    // comes from the list with confirmed orders and not from a load still under way.
    ASSERT_TRUE(waitUntil([&] { return view->list()->totalCount() >= 0 && !view->list()->isLoading(); }));
    click(view->confirmedSwitch());
    ASSERT_TRUE(waitUntil([&] { return view->list()->totalCount() == confirmed.size(); }, 15s));

    // With a count of 1 only the first note request fails. Notes are asked in list order, so the
    // refused one is confirmed[0], which the message has to name.
    admin("/_Test/Fault", R"({"path": "/Print/Sale/PickingNote", "status": 500, "count": 1})");
    click(view->printButton());
    pressOn("Confirmation d'impression");
    ASSERT_TRUE(waitUntil([&] { return shown("zavoDialogTitle") == "Impression partielle"; }, 30s));
    // With 3 confirmed orders the message reads "2 bon(s) imprimé(s)." and then names the first
    // order as the failure.
    EXPECT_EQ(shown("zavoDialogMessage"),
              QString("%1 bon(s) imprimé(s).\nÉchecs : %2").arg(confirmed.size() - 1).arg(confirmed[0].header));
    pressOn("Impression partielle");
    EXPECT_FALSE(LoadingOverlay::isShown());
    ASSERT_EQ(printer->jobs().size(), confirmed.size() - 1);
    // The refused order has no job, so everything shifts by one: job 0 belongs to order 1, job 1
    // to order 2.
    for (int i = 1; i < confirmed.size(); ++i)
        EXPECT_TRUE(printer->jobs()[i - 1].jobName.contains(confirmed[i].header));
    EXPECT_FALSE(view->isRunning());
}

TEST_F(SalePreparationPrintsTest, PreparationLabelsPrintInLineOrderAndAReprintWithOneRefusedGoesOn)
{
    context->printers().setDocumentPrinterConfiguration(SalePreparationPinsView::kDocumentType, kPrepLabelPrinter, false);
    const QList<SaleDetail> lines = linesToPrepare(false);
    ASSERT_GE(lines.size(), 3) << "the demo folder has lines to prepare";
    // The stored default sort is the one the screen opens with.
    const auto saved = awaited(ConfigurationService::updateConfigurations(
        {{SalePreparationPinsView::kSortKey, QStringLiteral("product_label")}}));
    ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    auto *view = show<SalePreparationPinsView>(createSalePreparationPinsView());
    view->setSearchDelay(0);
    // Printing before the stored sort has arrived could use another order, so the click waits for
    // it.
    ASSERT_TRUE(waitUntil([&] { return view->sort() == PreparationPinsSort::parse(QStringLiteral("product_label")); }));
    screenshots("sale_preparation_pins");

    click(view->printButton());
    ASSERT_TRUE(waitUntil([&] { return shown("zavoDialogTitle") == "Confirm printing"; }, 15s));
    EXPECT_EQ(shown("zavoDialogMessage"),
              QString("Are you sure you want to print %1 preparation pins?").arg(lines.size()));
    pressOn("Confirm printing");
    pressOn("Success");
    EXPECT_FALSE(LoadingOverlay::isShown());
    ASSERT_EQ(printer->jobs().size(), lines.size());
    QStringList expected;
    // A line with id 42 is expected as "etiquette_preparation_42.pdf"; the id in the name ties
    // each job to its line.
    for (const SaleDetail &line : lines)
        expected.append(QString("etiquette_preparation_%1.pdf").arg(line.id));
    EXPECT_EQ(jobNames(), expected) << "labels print in line order";
    // With 3 lines at least 3 requests must precede the first job, with 8 lines at least 5. Asking
    // for one label at a time would give 1 here and fail.
    EXPECT_GE(printer->sentAtJob.first(), std::min<int>(int(lines.size()), 5))
        << "several labels were asked before the first was printed";
    for (const auto &job : printer->jobs())
        EXPECT_EQ(job.printerName, kPrepLabelPrinter);
    // This change of state is also what gives the reprint below its lines: they now count as
    // exported.
    EXPECT_TRUE(linesToPrepare(false).isEmpty()) << "made labels count as exported";

    // The reprint, with one label refused by the server.
    admin("/_Test/Fault", R"({"path": "/Print/Stock/PreparationLabel", "status": 500, "count": 1})");
    // The printer keeps the jobs of the first run, so this mark is needed to separate the
    // reprint's jobs from them.
    const qsizetype before = printer->jobs().size();
    click(view->reprintButton());
    pressOn("Confirm printing");
    ASSERT_TRUE(waitUntil([&] { return shown("zavoDialogTitle") == "Partially successful"; }, 30s));
    // The first figure counts every line, the refused one included: with 4 lines it says 4
    // processed and 1 with errors, while only 3 jobs reach the printer.
    EXPECT_EQ(shown("zavoDialogMessage"),
              QString("%1 preparation pins processed, 1 with errors").arg(lines.size()));
    pressOn("Partially successful");
    EXPECT_FALSE(LoadingOverlay::isShown());
    const QStringList reprinted = jobNames().mid(before);
    ASSERT_EQ(reprinted.size(), lines.size() - 1);
    // Several labels are asked at once, so which one gets refused is not fixed. The loop checks
    // only that the names form an ordered part of expected: for a, b, c, d with b refused, at goes
    // 0, 1, 3, 4. A name out of order is not found from at onwards, and indexOf gives -1.
    qsizetype at = 0;
    for (const QString &name : reprinted) {
        const qsizetype found = expected.indexOf(name, at);
        EXPECT_GE(found, at) << name.toStdString() << ": still in line order";
        at = found + 1;
    }
    EXPECT_FALSE(view->isRunning());
}

// Lines to prepare that cannot be read are told as such, not as no line
// selected, and nothing is printed; the screen may run again afterwards.
TEST_F(SalePreparationPrintsTest, PinsWhoseLinesCannotBeReadAreToldAndNothingIsPrinted)
{
    context->printers().setDocumentPrinterConfiguration(SalePreparationPinsView::kDocumentType,
                                                        kPrepLabelPrinter,
                                                        false);
    auto *view = show<SalePreparationPinsView>(createSalePreparationPinsView());
    view->setSearchDelay(0);
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Sale/Detail/Search", failure);
        click(view->printButton());
        // Accepts any title, so that a wrong dialog shows up as a mismatch in the checks below
        // instead of as a timeout.
        ASSERT_TRUE(waitUntil(
            [&] { return !shown("zavoDialogTitle").isEmpty() && !LoadingOverlay::isShown(); }, 15s));
        EXPECT_EQ(shown("zavoDialogTitle").toStdString(), "Error");
        EXPECT_EQ(shown("zavoDialogMessage").toStdString(),
                  "The sales lines could not be read: no pin was printed.");
        click(top()->findChild<QPushButton *>("zavoDialogFilledButton"));
        // The next round clicks the same button, so this run has to be over first.
        ASSERT_TRUE(waitUntil([&] { return !view->isRunning(); }));
        // Clears this round's fault so that the next kind of failure is met on its own.
        deleteFaults();
    }
    EXPECT_TRUE(printer->jobs().isEmpty());
}

// The stored default sort of the pins that cannot be read is not shown as no
// sort to be saved over: the screen says it could not be read, "Save as
// default sort" writes nothing, and "Retry" reads it once the server answers.
TEST_F(SalePreparationPrintsTest, AnUnreadDefaultPinsSortIsToldAndNotSavedOver)
{
    const auto keptToasts = keepToastsUp();
    tellFailuresInNotices();
    // Turns the notices off again however the test ends, including the early return of a failed
    // assertion.
    const auto untold = qScopeGuard([] { tellFailuresInNotices(false); });
    const QString stored = QStringLiteral("product_label");
    const auto saved = awaited(ConfigurationService::updateConfigurations(
        {{SalePreparationPinsView::kSortKey, stored}}));
    ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    // Set before the view exists, because the read that must fail is the one made while it opens.
    failReads("/Configuration/GetByKey", ReadFailure::serverError);
    auto *view = show<SalePreparationPinsView>(createSalePreparationPinsView());
    auto *save = view->findChild<ZavoElevatedButton *>(QStringLiteral("pinsSaveSort"));
    ASSERT_NE(save, nullptr);
    // Looks the panel up on each call, as it may not exist yet when the wait begins; callers that
    // use the result directly come after that wait.
    const auto unread = [view] { return view->findChild<ReadFailurePanel *>(QStringLiteral("pinsSortUnread")); };
    ASSERT_TRUE(waitUntil([&] { return unread() && unread()->isVisible(); }, 10s));
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        deleteFaults();
        failReads("/Configuration/GetByKey", failure);
        // Without this the toast of the previous round would satisfy the wait below before the new
        // read had failed.
        clearToasts();
        click(unread()->retryButton());
        ASSERT_TRUE(waitUntil([&] { return !toasts(ToastKind::error).isEmpty(); }, 10s))
            << "the failed read is told";
        EXPECT_TRUE(unread()->isVisible());
        EXPECT_EQ(unread()->message().toStdString(), "The default sort could not be read.");
        EXPECT_FALSE(save->isEnabled()) << "nothing to save over a default never read";
        // Calls the save directly, since the disabled button would not let a click through. The
        // refusal has to come from the method itself, which the read of the stored value after the
        // loop confirms.
        view->saveDefaultSort();
    }
    // The test's own read below uses the same path as the faults, so they have to go first.
    deleteFaults();
    const auto kept = awaited(ConfigurationService::getConfigurationByKey(SalePreparationPinsView::kSortKey));
    ASSERT_TRUE(kept.response) << kept.getErrorMessage().toStdString();
    EXPECT_EQ(kept.response->value.value_or(QString()), stored) << "the stored default is kept";
    click(unread()->retryButton());
    ASSERT_TRUE(waitUntil([&] { return !unread()->isVisible(); }, 10s));
    EXPECT_TRUE(view->sort() == PreparationPinsSort::parse(stored));
    EXPECT_TRUE(save->isEnabled());
}

// No printer set up and none picked: each screen says so once its question is
// answered, prints nothing and may run again once the message is closed. Each
// screen prints or reprints, whichever finds something.
// The default sort saved, answered without the settings it wrote: told as a
// change the server did not make, never as saved.
TEST_F(SalePreparationPrintsTest, ADefaultSortSaveAnsweredWithoutItsSettingsIsToldAsNotMade)
{
    const auto keptToasts = keepToastsUp();
    auto *view = show<SalePreparationPinsView>(createSalePreparationPinsView());
    auto *save = view->findChild<ZavoElevatedButton *>(QStringLiteral("pinsSaveSort"));
    ASSERT_NE(save, nullptr);
    // The server answers, but with a JSON null in place of the settings, so the view cannot take
    // the mere arrival of an answer for a completed save.
    answerUnmadeOnce("/Configuration/Update/Bulk", "null");
    click(save);
    EXPECT_TRUE(toldNotMade());
    EXPECT_TRUE(toasts(ToastKind::success).isEmpty());
}

// Sets no document printer, unlike the other printing tests, so each run has to turn to the
// picker, which here picks nothing.
TEST_F(SalePreparationPrintsTest, WithNoPrinterPickedEachScreenSaysSoAndPrintsNothing)
{
    int pickerAsked = 0;
    // The picker refers to a local counter, so it is valid only while this test body runs;
    // TearDown replaces it with an empty one.
    OrderedPrintRun::setPrinterPicker([&pickerAsked](QWidget *) {
        ++pickerAsked;
        return QtFuture::makeReadyFuture(std::optional<QString>());
    });
    // Works whatever state the demo folder is in: if no unprinted order is left this is true, the
    // printed ones are counted instead, and the view is switched to reprint below.
    const bool notesPrinted = orders({"O", "P"}, false).isEmpty();
    const qsizetype notes = orders({"O", "P"}, notesPrinted).size();
    const bool labelsMade = linesToPrepare(false).isEmpty();
    const qsizetype lines = linesToPrepare(labelsMade).size();
    ASSERT_GT(notes, 0) << "the demo folder has open orders";
    ASSERT_GT(lines, 0) << "the demo folder has lines to prepare";

    auto *picking = show<SalePickingNoteView>(createSalePickingNoteView());
    auto *pins = show<SalePreparationPinsView>(createSalePreparationPinsView());
    pins->setSearchDelay(0);
    if (notesPrinted)
        click(picking->reprintSwitch());
    ASSERT_TRUE(waitUntil([&] { return picking->list()->totalCount() == notes; }, 15s));
    struct Case
    {
        const char *name;
        ZavoElevatedButton *print;
        QString question;
        // The two views share no type that offers isRunning(), so each case wraps its own in a
        // function.
        std::function<bool()> running;
    };
    const Case cases[] = {
        {"picking notes",
         picking->printButton(),
         "Confirmation d'impression",
         [picking] { return picking->isRunning(); }},
        {"preparation labels",
         labelsMade ? pins->reprintButton() : pins->printButton(),
         "Confirm printing",
         [pins] { return pins->isRunning(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The counter runs on over both cases; comparing with its value before the click proves
        // that each run asked exactly once.
        const int asked = pickerAsked;
        click(c.print);
        pressOn(c.question);
        ASSERT_TRUE(waitUntil([&] { return shown("zavoDialogTitle") == "Error"; }, 15s));
        EXPECT_EQ(shown("zavoDialogMessage"), "Printer");
        EXPECT_EQ(pickerAsked, asked + 1);
        EXPECT_TRUE(c.running()) << "the run ends when the message is closed";
        pressOn("Error");
        // The run ends with the closing of the message, so the check that follows has to wait
        // until the dialog is gone.
        ASSERT_TRUE(waitUntil([&] { return !top(); }));
        EXPECT_FALSE(c.running());
    }
    EXPECT_TRUE(printer->jobs().isEmpty());
    // The same filters as before must give the same counts; a note or label marked as done without
    // being printed would drop out of its list, or join it in the reprint case.
    EXPECT_EQ(orders({"O", "P"}, notesPrinted).size(), notes)
        << "no note changed its printed state";
    EXPECT_EQ(linesToPrepare(labelsMade).size(), lines) << "no label changed its state";
}

TEST_F(SalePreparationPrintsTest, MassPreparationShowsTheServersSheetInThePreview)
{
    auto *view = show<SaleMassPreparationView>(createSaleMassPreparationView());
    screenshots("sale_mass_preparation");
    click(view->printButton());
    ASSERT_TRUE(waitUntil([&] { return top() && top()->findChild<ZavoPdfPreview *>() && !LoadingOverlay::isShown(); },
                          30s));
    EXPECT_TRUE(view->isPrinting()) << "one print at a time while the preview is open";
    // Escape goes to whatever holds the focus, as a real key press would, and to the dialog itself
    // when nothing does.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : top(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !top(); }));
    EXPECT_FALSE(view->isPrinting());
}

} // namespace
} // namespace zavo::testing
