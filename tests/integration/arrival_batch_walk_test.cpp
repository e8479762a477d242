// The purchase batch screens and the bulk printing of sales documents against
// the local server, as a user drives them: supply notes of received documents
// mailed to the supplier that has a recipient and printed for the one that has
// none; with mailing off, every note printed and none announced as mailed;
// delivery notes printed in bulk with one scripted failure named in the
// summary; a supplier invoice taken back from the supplier-invoice list.
// With ZAVO_SCREENSHOT_DIR set, the screens are saved in both themes.
#include "components/data_list/zavo_data_list_view.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_checkbox.h"
#include "goods_receipts.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/utils.h"
#include "hosted_app_fixture.h"
#include "models/arrival/arrival_invoice_control_parameters.h"
#include "pages/arrival/arrival_dashboard_view/arrival_batch_views.h"
#include "pages/arrival/arrival_dashboard_view/arrival_supply_note_edition_view.h"
#include "pages/arrival/arrival_invoice_list_modal.h"
#include "pages/common/batch_printer_choice.h"
#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "pages/sale/sale_dashboard_view/sale_mass_document_edition_view.h"
#include "printing/file_printer_backend.h"
#include "services/arrival/arrival_service.h"
#include "services/document/document_service.h"
#include "services/supplier/supplier_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "typed_ahead_rest.h"
#include "wait_for.h"
#include "widgets/theme_toggler.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace zavo::testing {
namespace arrival_batch_walk {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

constexpr qint64 kFruitSupplier = 9;  // F0009: its contacts take delivery notes
constexpr qint64 kQuietSupplier = 2;  // F0002: made to have no recipient

// Each test runs on a signed-in shell whose printer is a file backend and whose printer choice is
// answered by a stub. A test prepares data through the services, opens a screen in a dialog, then
// works it through the helpers below, which find widgets by object name in the open modal layers.
// The results are read from three places: the view's own state, the jobs recorded by the file
// printer and the outbox of the test server.
class ArrivalBatchWalk : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        // A skip raised in the base SetUp leaves only that function, so it has to be tested here
        // before anything is swapped.
        if (IsSkipped())
            return;
        ASSERT_TRUE(printed.isValid());
        auto backend = std::make_unique<FilePrinterBackend>(printed.path());
        // The raw pointer is taken before ownership moves to PrinterBackend. It is what the tests
        // read jobs() from, and it must not be used once TearDown has put the previous backend
        // back.
        printer = backend.get();
        previousPrinter = PrinterBackend::setInstance(std::move(backend));
        // The stub returns a future that is already finished, so a click on a screen's
        // choose-printer button opens no dialog and the tests can check printer() right after it.
        setBatchPrinterPicker([](QWidget *, const QString &) {
            return QtFuture::makeReadyFuture(std::optional<QString>("Fichier A4"));
        });
        startSignedInShell();
        // An ASSERT that fails in a called function returns from that function only; this line
        // makes it stop SetUp too.
        ASSERT_FALSE(HasFatalFailure());
    }
    void TearDown() override
    {
        // A test that stops between the two theme switches of a screenshot would leave the dark
        // theme on for the next one. The toggler is clicked before the base teardown, and topBar()
        // is tested because a skipped SetUp never opened the shell.
        if (ZavoTheme::isDark() && topBar())
            click(topBar()->themeToggler());
        setBatchPrinterPicker(nullptr);
        Utils::setSavePathPicker(nullptr);
        // Some tests set a delay on every path with no count, so it does not run out by itself and
        // has to be removed here.
        deleteFaults();
        HostedAppTest::TearDown();
        // Null when SetUp stopped before the swap, in which case there is nothing to put back.
        if (previousPrinter)
            PrinterBackend::setInstance(std::move(previousPrinter));
    }

    // Walks the layers from the last of the list to the first, so when a message is open over a
    // screen and both have a widget of that name, the message's one is returned. Hidden widgets
    // are passed over, a null name accepts any widget of type T, and null comes back at once when
    // nothing matches.
    template<class T>
    T *inLayers(const char *name = nullptr) const
    {
        QList<ModalLayer *> layers = ModalLayer::layers(window.get());
        for (auto it = layers.crbegin(); it != layers.crend(); ++it)
            for (T *found : (*it)->findChildren<T *>())
                if ((!name || found->objectName() == QLatin1String(name)) && found->isVisible())
                    return found;
        return nullptr;
    }
    // Polls inLayers for up to 10 s and keeps the pointer found by the last poll. A time-out is
    // recorded as a failure but does not stop the test: null is returned and the caller has to
    // check it.
    template<class T>
    T *inDialog(const char *name = nullptr)
    {
        T *found = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (found = inLayers<T>(name)) != nullptr; }, 10s))
            << "not so within 10 s";
        return found;
    }
    // The top dialog's confirm (yes) button; false when none came.
    bool answer(bool yes = true)
    {
        QPushButton *button = nullptr;
        const char *name = yes ? "zavoDialogFilledButton" : "zavoDialogTextButton";
        EXPECT_TRUE(waitUntil([&] { return (button = inLayers<QPushButton>(name)) != nullptr; }, 10s))
            << "not so within 10 s";
        if (!button)
            return false;
        click(button);
        QPointer<QPushButton> gone(button);
        // Waiting for the pressed button to go keeps the next answer() or dialogMessage() from
        // finding the dialog that was just answered. If it stays, the failure is recorded and the
        // method still returns true.
        EXPECT_TRUE(waitUntil([&] { return !gone || !gone->isVisible(); })) << "not so within 5 s";
        return true;
    }
    // The message of the top message dialog, once one shows.
    QString dialogMessage()
    {
        // Can wait the full 10 s of inDialog, then gives an empty string. After a question it must
        // follow answer(), otherwise the text read may be the question's own.
        QLabel *message = inDialog<QLabel>("zavoDialogMessage");
        return message ? message->text() : QString();
    }
    int layerCount() const { return int(ModalLayer::layers(window.get()).size()); }
    static bool settled(ZavoDataListBase *list)
    {
        // Both conditions are needed: a list that has not begun its first read is not loading
        // either. A time-out gives false and records no failure, so callers wrap the call in an
        // EXPECT or an ASSERT.
        return waitUntil([list] { return list->isInitialized() && !list->isLoading(); }, 10s);
    }
    template<class T>
    static int rowOf(ZavoDataList<T> *list, qint64 id)
    {
        // Only the page now shown is searched, and the result is an index in that page, or -1. It
        // is stale as soon as the list turns a page or is read again.
        const QList<T> rows = list->getPageItems();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].id == id)
                return i;
        return -1;
    }

    // A goods receipt of the supplier with one received line.
    static qint64 receipt(qint64 supplierId)
    {
        return goods_receipts::tenBoxesOfApples(supplierId);
    }
    // The supply note's mail sent from account 1, or from no account at all.
    void supplyNoteSender(std::optional<qint64> account)
    {
        // The document is read first so that its subject and body templates are sent back as they
        // were and only the sender changes. With std::nullopt the supply-note screen opens with
        // mailing off and its box disabled. The ASSERTs leave this helper only, so tests check
        // HasFatalFailure() afterwards.
        const auto read = awaited(DocumentService::get(QStringLiteral("ARRIVAL_DELIVERY_NOTE")));
        ASSERT_TRUE(read.response) << read.getErrorMessage().toStdString();
        DocumentUpdate update;
        update.mailId = account;
        update.templateSubject = read.response->templateSubject;
        update.templateBody = read.response->templateBody;
        const auto saved = awaited(DocumentService::update(read.response->id, update));
        ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    }
    void withoutSupplyNoteRecipient(qint64 supplierId)
    {
        auto read = awaited(SupplierService::getSupplierById(supplierId));
        ASSERT_TRUE(read.response);
        Supplier supplier = *read.response;
        // Every contact loses the delivery-note flag, since a single one left with it would still
        // be a recipient. The supplier read is expected to carry its contacts.
        for (SupplierContact &contact : *supplier.contacts) {
            contact.action = QStringLiteral("UPDATE");
            contact.emailDeliveryNote = false;
        }
        const auto saved = awaited(SupplierService::updateSupplier(SupplierUpdate::fromSupplier(supplier)));
        ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    }
    json outbox()
    {
        const HttpAnswer reply = finished(
            ApiHelpers::get(url("/_Test/Outbox"), ApiHelpers::kDefaultTimeoutSeconds, false));
        return envelope(reply)["response"];
    }

    // The supply-note screen in its dialog, ready and loaded.
    ArrivalSupplyNoteEditionView *openSupplyNotes()
    {
        auto *view = static_cast<ArrivalSupplyNoteEditionView *>(createArrivalSupplyNoteEditionView());
        // The spy is connected before the dialog shows the view, so a ready signal sent while it
        // opens is counted too.
        QSignalSpy ready(view, &ArrivalSupplyNoteEditionView::ready);
        DialogHelper::customDialog(window.get(),
                                   new ZavoDialogModalHeader(tx("Supply note editing",
                                                                "Édition des bons d'apports")),
                                   view);
        EXPECT_TRUE(waitUntil([&] { return ready.count() == 1; }, 10s));
        EXPECT_TRUE(settled(view->list()));
        return view;
    }
    // Ticks the receipt on whichever page of the list holds it (the ticks stay across pages).
    void tick(ArrivalSupplyNoteEditionView *view, qint64 id)
    {
        int row = rowOf(view->list(), id);
        for (int turned = 0; row < 0 && turned < 5; ++turned) {
            view->list()->goToNextPage();
            EXPECT_TRUE(
                waitUntil([&] { return !view->list()->isLoading() && rowOf(view->list(), id) >= 0; },
                          2s))
                << "not so within 2 s";
            row = rowOf(view->list(), id);
        }
        // Selection works on a row of the page shown, not on an id, so a receipt that was not
        // found must stop here before -1 reaches toggleSelection.
        ASSERT_GE(row, 0) << id;
        view->list()->toggleSelection(row, true);
    }

    // The supply notes of two new receipts, mailed by no one, ticked to be
    // printed on the file printer.
    ArrivalSupplyNoteEditionView *twoNotesTickedForPrinting()
    {
        // The sender is removed before the screen opens, so that it opens with mailing off and
        // both notes go to the printer. The order of the two ticks matters to callers: the fruit
        // supplier's note is expected first in lastOutcomes(). A fatal failure in tick() does not
        // stop this method, hence the HasFatalFailure() check in the tests that call it.
        supplyNoteSender(std::nullopt);
        const qint64 first = receipt(kFruitSupplier);
        const qint64 second = receipt(kQuietSupplier);
        ArrivalSupplyNoteEditionView *view = openSupplyNotes();
        if (!view)
            return nullptr;
        tick(view, first);
        tick(view, second);
        click(view->findChild<ZavoElevatedButton *>("supplyNoteChoosePrinter"));
        return view;
    }

    // Members are destroyed in reverse order, so the directory the file backend was given goes
    // last.
    QTemporaryDir printed;
    FilePrinterBackend *printer = nullptr;
    std::unique_ptr<PrinterBackend> previousPrinter;
};

// One note takes each route in a single run: of the two ticked, the first adds one mail to the
// outbox and the second adds one job to the printer.
TEST_F(ArrivalBatchWalk, SupplyNotesAreMailedWhereARecipientExistsAndPrintedForTheOthers)
{
    withoutSupplyNoteRecipient(kQuietSupplier);
    supplyNoteSender(1);
    const qint64 mailed = receipt(kFruitSupplier);
    const qint64 printedNote = receipt(kQuietSupplier);
    ASSERT_FALSE(HasFatalFailure());
    // The outbox may already hold mails, so the test compares its size with this count instead of
    // expecting exactly one.
    const std::size_t sentBefore = outbox().size();

    ArrivalSupplyNoteEditionView *view = openSupplyNotes();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->sendByMail());
    EXPECT_EQ(view->printOption(), PrintOption::printUnique);
    EXPECT_FALSE(view->issueButton()->isEnabled());
    tick(view, mailed);
    tick(view, printedNote);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(view->counter()->text(), "2 selected");
    EXPECT_TRUE(view->issueButton()->isEnabled());
    click(view->findChild<ZavoElevatedButton *>("supplyNoteChoosePrinter"));
    ASSERT_EQ(view->printer(), std::optional<QString>("Fichier A4"));
    bothThemesByToggler("arrival_supply_note_edition");

    QSignalSpy finished(view, &ArrivalSupplyNoteEditionView::runFinished);
    click(view->issueButton());
    // The question has to be on screen before the layers are counted; counted earlier, its own
    // layer would look like one added by the second call to emitSupplyNotes().
    ASSERT_NE(inDialog<QLabel>("zavoDialogMessage"), nullptr);
    // A second press while the question is open starts nothing more.
    const int layers = layerCount();
    view->emitSupplyNotes();
    EXPECT_EQ(layerCount(), layers);
    ASSERT_TRUE(answer(true));

    const QString summary = dialogMessage();
    EXPECT_TRUE(summary.contains("Printing completed.")) << summary.toStdString();
    // Outcomes follow the order of the ticks: index 0 is the note to be mailed, index 1 the one to
    // be printed.
    const QString mailedHeader = view->lastOutcomes().at(0).header;
    const QString printedHeader = view->lastOutcomes().at(1).header;
    EXPECT_TRUE(summary.contains(mailedHeader + " : mailed")) << summary.toStdString();
    EXPECT_TRUE(summary.contains(printedHeader + " : printed")) << summary.toStdString();
    ASSERT_TRUE(answer(true));
    // runFinished is awaited only after the summary has been answered, because the run counts as
    // finished once its summary is closed.
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }, 15s));

    const json sent = outbox();
    // Exactly one more mail, so the supplier without a recipient got none; the single print job
    // checked below shows that the mailed note was not printed as well.
    ASSERT_EQ(sent.size(), sentBefore + 1);
    EXPECT_EQ(sent.back()["dataId"], mailed);
    EXPECT_EQ(sent.back()["typeDoc"], "ARRIVAL_DELIVERY_NOTE");
    EXPECT_EQ(sent.back()["content"]["to"][0]["address"], "lea.durand@fournisseur9.fr");
    ASSERT_EQ(printer->jobs().size(), 1);
    EXPECT_EQ(printer->jobs()[0].printerName, "Fichier A4");
    // The selection stays for another issue.
    EXPECT_EQ(view->selection().size(), 2);
}

TEST_F(ArrivalBatchWalk, WithMailingOffNotesWithARecipientArePrintedAndNoneIsAnnouncedAsMailed)
{
    // The fruit supplier keeps its recipient here, so the missing sender is the only reason its
    // note is printed.
    supplyNoteSender(std::nullopt);
    withoutSupplyNoteRecipient(kQuietSupplier);
    const qint64 reachable = receipt(kFruitSupplier);
    const qint64 quiet = receipt(kQuietSupplier);
    ASSERT_FALSE(HasFatalFailure());
    const std::size_t sentBefore = outbox().size();

    ArrivalSupplyNoteEditionView *view = openSupplyNotes();
    ASSERT_NE(view, nullptr);
    // No sender: mailing is off and cannot be switched on, the option stays.
    EXPECT_FALSE(view->sendByMail());
    EXPECT_FALSE(view->mailBox()->isEnabled());
    EXPECT_EQ(view->printOption(), PrintOption::printUnique);
    tick(view, reachable);
    tick(view, quiet);
    ASSERT_FALSE(HasFatalFailure());
    click(view->findChild<ZavoElevatedButton *>("supplyNoteChoosePrinter"));

    QSignalSpy finished(view, &ArrivalSupplyNoteEditionView::runFinished);
    click(view->issueButton());
    ASSERT_TRUE(answer(true));
    const QString summary = dialogMessage();
    EXPECT_FALSE(summary.contains("sent by email")) << summary.toStdString();
    EXPECT_FALSE(summary.contains("mailed")) << summary.toStdString();
    // Going through the outcomes checks that each note has its own printed line in the summary;
    // the two jobs counted at the end confirm it on the printer's side.
    for (const SupplyNoteOutcome &outcome : view->lastOutcomes())
        EXPECT_TRUE(summary.contains(outcome.header + " : printed")) << summary.toStdString();
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }, 15s));

    EXPECT_EQ(outbox().size(), sentBefore);
    EXPECT_EQ(printer->jobs().size(), 2);
}

// A supply note answered with a proxy's page instead of its PDF never reaches
// the printer: it is named among the notes not printed and the next prints.
TEST_F(ArrivalBatchWalk, ASupplyNoteAnsweredWithAProxysPageIsNotPrintedAndTheNextIs)
{
    ArrivalSupplyNoteEditionView *view = twoNotesTickedForPrinting();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(view, nullptr);
    // The fault applies to the print path alone and once: the first note gets the bad answer and
    // the second a real one. Status 200 and a PDF content type make the answer look good, so only
    // the content itself can give it away.
    admin("/_Test/Fault",
          R"({"path": "/Print/Arrival/DeliveryNote", "status": 200, "count": 1, "body": "{\"response\":{\"filename\":\"bon.pdf\",\"contentType\":\"application/pdf\",\"content\":\"PGh0bWw+UHJveHkgZXJyb3I8L2h0bWw+\"}}"})");

    QSignalSpy finished(view, &ArrivalSupplyNoteEditionView::runFinished);
    click(view->issueButton());
    ASSERT_TRUE(answer(true));
    const QString summary = dialogMessage();
    ASSERT_EQ(view->lastOutcomes().size(), 2);
    const SupplyNoteOutcome refused = view->lastOutcomes().at(0);
    const SupplyNoteOutcome printedNote = view->lastOutcomes().at(1);
    // The line break straight after the first header is part of the check: a second failed note
    // would be named before it and the text would no longer match.
    EXPECT_TRUE(summary.startsWith("Printing failed for: " + refused.header + "\n"))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(refused.header + " : print failed")) << summary.toStdString();
    EXPECT_TRUE(summary.contains(printedNote.header + " : printed")) << summary.toStdString();
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }, 15s));
    EXPECT_EQ(printer->jobs().size(), 1);
}

TEST_F(ArrivalBatchWalk, BulkPrintingOfDeliveryNotesNamesTheOneThatFailed)
{
    auto *view = static_cast<SaleMassDocumentEditionView *>(createSaleMassDocumentEditionView());
    DialogHelper::customDialog(window.get(),
                               new ZavoDialogModalHeader(tx("Bulk document printing",
                                                            "Éditions documents en masse")),
                               view);
    ASSERT_TRUE(settled(view->list()));
    EXPECT_EQ(view->kind(), SaleMassDocumentKind::deliveryNote);
    EXPECT_EQ(view->filter().status, (QList<QString>{"C", "F"}));
    // The rows are copied before printing because the list is read again afterwards, and the
    // failed document is still needed by its header.
    const QList<SaleHeader> rows = view->list()->getPageItems();
    ASSERT_GE(rows.size(), 3);
    for (int i = 0; i < 3; ++i)
        view->list()->toggleSelection(i, true);
    EXPECT_EQ(view->counter()->text(), "3 selected");
    click(view->findChild<ZavoElevatedButton *>("massChoosePrinter"));
    ASSERT_EQ(view->printer(), std::optional<QString>("Fichier A4"));
    bothThemesByToggler("sale_mass_document_edition");

    // Set once the list is loaded, with a count of 1: of the three documents ticked, the first
    // gets the 500 and the other two print, which gives the two jobs expected below.
    admin("/_Test/Fault", R"({"path": "/Print/Sale/DeliveryNote", "status": 500, "count": 1})");
    QSignalSpy done(view, &SaleMassDocumentEditionView::printed);
    click(view->printButton());
    const QString summary = dialogMessage();
    // The whole text is compared, so a second document named in it would fail the test.
    EXPECT_EQ(summary, "Documents not printed: " + rows[0].header);
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }, 15s));
    // The first argument of the first signal sent: the headers of the documents that failed.
    EXPECT_EQ(done.first().first().toStringList(), QStringList{rows[0].header});
    ASSERT_EQ(printer->jobs().size(), 2);
    // The list is read again with nothing ticked.
    EXPECT_TRUE(view->selection().isEmpty());
    EXPECT_FALSE(view->printButton()->isEnabled());
}

// The supply notes issued at a clerk's speed, the server 800 ms late on
// every call: Enter on "Émettre", "Oui" clicked, and Enter typed under the
// run's overlay for the summary to come: that Enter closes it, both notes
// are printed, and the clerk is never told a key was not taken.
TEST_F(ArrivalBatchWalk, AnEnterTypedWhileSupplyNotesAreIssuedClosesTheirSummary)
{
    ArrivalSupplyNoteEditionView *view = twoNotesTickedForPrinting();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(view, nullptr);
    QSignalSpy finished(view, &ArrivalSupplyNoteEditionView::runFinished);
    // The delay comes after the receipts, the loading and the ticks, so that only the run is
    // slowed. It has no count and holds until TearDown deletes the faults.
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 800})");
    // The typed Enter goes to the widget that has the focus, so the button must hold it before the
    // clerk starts.
    view->issueButton()->setFocus(Qt::TabFocusReason);
    zavo::test::ClerkTypist clerk(*window);
    startRunThenTypeForItsSummary(clerk, [this] {
        // Looked up without waiting, so the question must already be open when this runs. The
        // ASSERT leaves the lambda only.
        QPushButton *yes = inLayers<QPushButton>("zavoDialogFilledButton");
        ASSERT_NE(yes, nullptr);
        click(yes);
    });
    // The streamed text is evaluated only when the assertion fails, so dialogMessage() and its
    // wait of up to 10 s cost nothing in a run that passes.
    ASSERT_TRUE(played(clerk)) << clerk.journal().join('\n').toStdString()
                               << "\nopen: " << dialogMessage().toStdString();
    EXPECT_EQ(finished.count(), 1) << "summary left open: " << dialogMessage().toStdString();
    // The one layer left is the screen's own dialog: the question, the overlay and the summary
    // have all gone.
    EXPECT_EQ(layerCount(), 1);
    EXPECT_EQ(printer->jobs().size(), 2);
    EXPECT_EQ(warningToasts(window.get()), QStringList());
}

// The bulk printing at a clerk's speed, the server 800 ms late: Enter on
// "Imprimer", then Enter typed under its overlay for the summary to come.
TEST_F(ArrivalBatchWalk, AnEnterTypedWhileDocumentsArePrintedInBulkClosesTheirSummary)
{
    auto *view = static_cast<SaleMassDocumentEditionView *>(createSaleMassDocumentEditionView());
    DialogHelper::customDialog(window.get(),
                               new ZavoDialogModalHeader(
                                   tx("Bulk document printing", "Éditions documents en masse")),
                               view);
    ASSERT_TRUE(settled(view->list()));
    ASSERT_GE(view->list()->getPageItems().size(), 2);
    for (int i = 0; i < 2; ++i)
        view->list()->toggleSelection(i, true);
    click(view->findChild<ZavoElevatedButton *>("massChoosePrinter"));
    QSignalSpy done(view, &SaleMassDocumentEditionView::printed);
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 800})");
    view->printButton()->setFocus(Qt::TabFocusReason);
    zavo::test::ClerkTypist clerk(*window);
    // Bulk printing asks no question, so the first Enter starts the run directly. The second comes
    // 500 ms later, before the first answer can arrive at 800 ms, so it is typed while the overlay
    // is up and has to be kept for the summary.
    clerk.key(Qt::Key_Return).pause(500ms).key(Qt::Key_Return);
    ASSERT_TRUE(played(clerk)) << clerk.journal().join('\n').toStdString()
                               << "\nopen: " << dialogMessage().toStdString();
    ASSERT_EQ(done.count(), 1) << "summary left open: " << dialogMessage().toStdString();
    // An empty list means that no document failed, which agrees with the two jobs counted below.
    EXPECT_EQ(done.first().first().toStringList(), QStringList());
    EXPECT_EQ(layerCount(), 1);
    EXPECT_EQ(printer->jobs().size(), 2);
    EXPECT_EQ(warningToasts(window.get()), QStringList());
}

TEST_F(ArrivalBatchWalk, ASupplierInvoiceIsTakenBackFromTheInvoiceList)
{
    // The invoice is built through the services in the order the data needs: a receipt, its
    // validation, then an invoice on it. The receipt is read again at the end because its
    // invoiceId is the id by which the invoice's row is found in the list.
    const qint64 note = receipt(kFruitSupplier);
    ASSERT_TRUE(awaited(ArrivalService::validateArrival(note)).response.value_or(false));
    ArrivalInvoiceControlParameters invoice;
    invoice.deliveryNotesIds = {note};
    invoice.invoiceDate = ZavoDateTime::fromQDateTime(ClientClock::now());
    invoice.supplierInvoice = QStringLiteral("VF-LIST");
    const auto posted = awaited(ArrivalService::createArrivalInvoice(invoice));
    ASSERT_TRUE(posted.response.value_or(false)) << posted.getErrorMessage().toStdString();
    const auto invoiced = awaited(ArrivalService::getArrival(note)).response;
    ASSERT_TRUE(invoiced && invoiced->invoiceId);

    ArrivalInvoiceListModal::showManaged(window.get());
    // The list has no meta-object of its own: found by name, then cast.
    auto *list = dynamic_cast<ArrivalInvoiceListModal *>(inDialog<QWidget>("arrivalInvoiceList"));
    ASSERT_NE(list, nullptr);
    // dataList() can still be null when the modal first shows, so it is awaited before settled()
    // uses it.
    ASSERT_TRUE(waitUntil([&] { return list->dataList() != nullptr; }, 10s));
    ASSERT_TRUE(settled(list->dataList()));
    const int row = rowOf(list->dataList(), *invoiced->invoiceId);
    ASSERT_GE(row, 0);
    bothThemesByToggler("arrival_supplier_invoice_list");
    // The row the keyboard highlight rests on.
    list->listController().selectIndex(row);
    // The action applies to the highlighted record, so the test waits until the highlight has
    // reached this invoice before pressing the button.
    ASSERT_TRUE(waitUntil([&] {
        const auto chosen = list->dataList()->highlightedRecord();
        return chosen && chosen->id == *invoiced->invoiceId;
    }));

    ZavoElevatedButton *deInvoice = nullptr;
    // The button is recognised by its English label, so the test relies on the shell running in
    // English.
    for (ZavoElevatedButton *button : list->actionButtons())
        if (button->text().contains("De-invoice"))
            deInvoice = button;
    ASSERT_NE(deInvoice, nullptr);
    // Answered without its result it took nothing back: the list's error dialog says so.
    answerUnmadeOnce("/Arrival/Invoice/Delete", "null");
    click(deInvoice);
    ASSERT_TRUE(answer(true));
    EXPECT_TRUE(toldNotMade(true));
    closeTopDialog();
    // After the unmade answer the receipt must still carry its invoice on the server.
    EXPECT_TRUE(awaited(ArrivalService::getArrival(note)).response->invoiceId);
    // The row must be back in a settled list before the second press, in case the failed attempt
    // made the list read again.
    ASSERT_TRUE(waitUntil([&] { return settled(list->dataList()) && rowOf(list->dataList(), *invoiced->invoiceId) >= 0; }));
    click(deInvoice);
    ASSERT_TRUE(answer(true));
    // The server is asked first, with a new read at each poll, and a failed read counts as not
    // yet. Only then is the list expected to have dropped the row, which shows that the screen
    // followed the change.
    ASSERT_TRUE(waitUntil([&] {
        const auto read = awaited(ArrivalService::getArrival(note)).response;
        return read && !read->invoiceId;
    }, 10s));
    ASSERT_TRUE(waitUntil([&] { return settled(list->dataList()) && rowOf(list->dataList(), *invoiced->invoiceId) < 0; },
                          10s));
}

} // namespace arrival_batch_walk
} // namespace zavo::testing
