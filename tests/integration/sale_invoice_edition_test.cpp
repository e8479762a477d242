// The invoice issuing screen against the local server, as the end of the day
// goes: delivery notes of two customers, issued the same day, are found by
// their delivery date, all ticked and invoiced in one run printed on the file
// printer; each customer gets one invoice numbered after the last one, each
// invoice followed by its delivery notes, nothing listed as failed. A failing
// invoice print is reported alone while the others complete; an invoicing
// date before the last invoice is refused before anything is sent; the
// reissue mode delivers existing invoices again and says so. With
// ZAVO_SCREENSHOT_DIR set, both modes are saved in both themes.
#include "components/data_list/zavo_data_list_base.h"
#include "components/loading_overlay.h"
#include "components/small/zavo_switch.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/utils.h"
#include "hosted_app_fixture.h"
#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "pages/sale/sale_dashboard_view/sale_invoice_edition_view.h"
#include "printing/file_printer_backend.h"
#include "sale_document_context.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "typed_ahead_rest.h"
#include "widgets/theme_toggler.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <set>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

// C0001 and C0002 group their delivery notes in one invoice.
constexpr qint64 kBakery = 1;
constexpr qint64 kGrocery = 2;

class SaleInvoiceEdition : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(printed.isValid());
        auto backend = std::make_unique<FilePrinterBackend>(printed.path());
        printer = backend.get();
        previousPrinter = PrinterBackend::setInstance(std::move(backend));
        SaleInvoiceEditionView::setPrinterPicker([](QWidget *, const QString &) {
            return QtFuture::makeReadyFuture(std::optional<QString>("Fichier A4"));
        });
        startSignedInShell();
    }
    void TearDown() override
    {
        if (ZavoTheme::isDark() && topBar())
            click(topBar()->themeToggler());
        SaleInvoiceEditionView::setPrinterPicker(nullptr);
        HostedAppTest::TearDown();
        if (previousPrinter)
            PrinterBackend::setInstance(std::move(previousPrinter));
    }


    // A confirmed delivery note of the customer with one line, delivered on `day`.
    qint64 confirmedNote(qint64 customerId, const ZavoDateTime &day)
    {
        SaleHeaderCreate body = SaleHeaderCreate::create(OrderStatusEnum::ordered);
        body.customerId = customerId;
        body.desiredDeliveryDate = day;
        const SaleHeader sale = answerOf(awaited(SaleService::createSale(body)));
        NewSaleDetail line;
        line.headerId = sale.id;
        line.productId = 25;
        line.status = QStringLiteral("N");
        line.box = 1;
        line.weight = 10;
        line.priceEntry = 2;
        line.entryMode = QStringLiteral("UNIT");
        answerOf(awaited(SaleService::createSaleDetail(line)));
        EXPECT_TRUE(answerOf(awaited(SaleService::confirmSale(sale.id))));
        return sale.id;
    }
    SaleHeader stored(qint64 id) { return answerOf(awaited(SaleService::getSale(id))); }
    qint64 highestInvoiceNumber()
    {
        SaleInvoiceFilters filter;
        filter.page = 1;
        filter.take = 1;
        filter.sortBy = {{QStringLiteral("invoice"), QStringLiteral("DESC")}};
        const auto page = answerOf(awaited(SaleService::searchSaleInvoices(filter)));
        return page.dataList.isEmpty() ? 0 : page.dataList.first().invoice;
    }

    // The screen as the sales home opens it, in its dialog.
    SaleInvoiceEditionView *openScreen()
    {
        auto *view = static_cast<SaleInvoiceEditionView *>(createSaleInvoiceEditionView());
        QSignalSpy ready(view, &SaleInvoiceEditionView::ready);
        DialogHelper::customDialog(window.get(),
                                   new ZavoDialogModalHeader(QStringLiteral("Edition des factures")),
                                   view);
        EXPECT_TRUE(waitUntil([&] { return ready.count() == 1; }, 10s));
        EXPECT_TRUE(settled(view->deliveryNoteList()));
        return view;
    }
    static bool settled(ZavoDataListBase *list)
    {
        return waitUntil([list] { return list->isInitialized() && !list->isLoading(); }, 10s);
    }
    // Types a date as the user does and leaves the field.
    static void typeDate(ZavoDateFormField *field, const QString &text)
    {
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
        QTest::keyClick(field->lineEdit(), Qt::Key_Tab);
    }
    // A click on the round mark of a radio choice.
    static void choose(QRadioButton *radio)
    {
        ASSERT_NE(radio, nullptr);
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
        EXPECT_TRUE(radio->isChecked()) << radio->objectName().toStdString();
    }
    template<class T>
    static T *child(QWidget *root, const char *name)
    {
        T *found = root->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The message dialogs open above the screen, bottom to top.
    QStringList messageTexts(ModalLayer *layer) const
    {
        QStringList texts;
        for (QLabel *label : layer->findChildren<QLabel *>())
            if (label->isVisible())
                texts << label->text();
        return texts;
    }
    // Waits for a dialog whose texts hold `text`, answers it with its last
    // button (OK, or "Yes" in a confirmation), and waits until it is gone.
    bool answerDialog(const QString &text)
    {
        ModalLayer *found = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                for (ModalLayer *layer : ModalLayer::layers(window.get()))
                    if (messageTexts(layer).join(QLatin1Char('|')).contains(text))
                        found = layer;
                return found != nullptr;
            },
            20s))
            << "not so within 20 s";
        if (!found) {
            ADD_FAILURE() << "no dialog with " << text.toStdString() << "; open: "
                          << openTexts().toStdString();
            return false;
        }
        lastDialog = messageTexts(found).join(QLatin1Char('|'));
        QAbstractButton *yes = found->findChild<QAbstractButton *>("zavoDialogFilledButton");
        const auto buttons = found->findChildren<QAbstractButton *>();
        if (!yes && buttons.isEmpty())
            return false;
        QPointer<ModalLayer> gone(found);
        click(yes ? yes : buttons.last());
        return waitUntil([&] { return !gone || gone->isClosed(); }, 10s);
    }
    QString openTexts() const
    {
        QStringList all;
        for (ModalLayer *layer : ModalLayer::layers(window.get()))
            all << messageTexts(layer).join(QLatin1Char('|'));
        return all.join(QStringLiteral(" // "));
    }
    // The screen's dialog is the only layer left: the loading dialog closed.
    bool onlyScreenLeft(SaleInvoiceEditionView *view)
    {
        return waitUntil(
            [&] {
                const auto layers = ModalLayer::layers(window.get());
                return layers.size() == 1 && layers.first()->isAncestorOf(view);
            },
            20s);
    }

    // Notes of both customers delivered on one day, found and all ticked.
    void tickNotesOfDay(SaleInvoiceEditionView *view, const QString &day, int expected)
    {
        typeDate(child<ZavoDateFormField>(view, "invoiceEditionDeliveryFrom"), day);
        typeDate(child<ZavoDateFormField>(view, "invoiceEditionDeliveryTo"), day);
        click(child<ZavoElevatedButton>(view, "invoiceEditionSee"));
        ASSERT_TRUE(settled(view->deliveryNoteList()));
        ASSERT_EQ(view->deliveryNoteList()->totalItems(), expected);
        click(child<ZavoElevatedButton>(view, "invoiceEditionSelectAll"));
        ASSERT_TRUE(waitUntil([&] { return view->countedDeliveryNotes().size() == expected; }, 10s));
    }

    QTemporaryDir printed;
    FilePrinterBackend *printer = nullptr;
    std::unique_ptr<PrinterBackend> previousPrinter;
    QString lastDialog;
};

TEST_F(SaleInvoiceEdition, NotesOfTwoCustomersBecomeOneInvoiceEachPrintedWithTheirNotes)
{
    const ZavoDateTime day = ZavoDateTime::local(2026, 12, 16);
    const qint64 a1 = confirmedNote(kBakery, day), b1 = confirmedNote(kGrocery, day),
                 a2 = confirmedNote(kBakery, day), b2 = confirmedNote(kGrocery, day);
    const qint64 last = highestInvoiceNumber();

    SaleInvoiceEditionView *view = openScreen();
    ASSERT_FALSE(HasFatalFailure());
    // The demo folder has a sender for invoices: mails are on, with the notes attached.
    EXPECT_TRUE(view->sendByMail());
    EXPECT_TRUE(view->attachDeliveryNotes());
    EXPECT_EQ(view->printOption(), PrintOption::printUnique);
    EXPECT_FALSE(view->issueButton()->isEnabled());
    tickNotesOfDay(view, QStringLiteral("16/12/2026"), 4);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(view->issueButton()->isEnabled());
    EXPECT_TRUE(view->footerLabel()->text().startsWith("4 selected")) << view->footerLabel()->text().toStdString();
    EXPECT_TRUE(view->footerLabel()->text().contains("Total HT : ")) << view->footerLabel()->text().toStdString();

    // Every invoice on paper, mails off.
    choose(child<QRadioButton>(view, "invoiceEditionPrint2"));
    click(view->mailBox());
    EXPECT_FALSE(view->sendByMail());
    click(child<ZavoElevatedButton>(view, "invoiceEditionChoosePrinter"));
    ASSERT_EQ(view->printer(), std::optional<QString>("Fichier A4"));
    bothThemesByToggler(QStringLiteral("sale_invoice_edition"));

    QSignalSpy finished(view, &SaleInvoiceEditionView::runFinished);
    click(view->issueButton());
    // A second press while the run is under way starts nothing.
    view->emitInvoices();
    ASSERT_TRUE(answerDialog("Do you want to issue invoices for 4 selected sale(s)?"));
    ASSERT_TRUE(answerDialog("Printing completed."));
    EXPECT_FALSE(lastDialog.contains("failed")) << lastDialog.toStdString();
    EXPECT_TRUE(lastDialog.contains("Number of invoices created: 2")) << lastDialog.toStdString();
    EXPECT_TRUE(lastDialog.contains(QStringLiteral("Invoice(s) created: %1-%2").arg(last + 1).arg(last + 2)))
        << lastDialog.toStdString();
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }, 20s));
    ASSERT_TRUE(onlyScreenLeft(view)) << openTexts().toStdString();
    // The invoiced notes leave the selection and its total.
    EXPECT_TRUE(view->countedDeliveryNotes().isEmpty());
    EXPECT_TRUE(view->footerLabel()->text().startsWith("0 selected")) << view->footerLabel()->text().toStdString();
    EXPECT_FALSE(view->footerLabel()->text().contains("Total HT")) << view->footerLabel()->text().toStdString();
    EXPECT_FALSE(view->issueButton()->isEnabled());

    // One invoice per customer, numbered after the last one.
    std::map<qint64, std::set<qint64>> notesOfInvoice;
    for (qint64 note : {a1, b1, a2, b2}) {
        const SaleHeader billed = stored(note);
        ASSERT_TRUE(billed.invoiceId.has_value());
        notesOfInvoice[*billed.invoiceId].insert(note);
    }
    ASSERT_EQ(notesOfInvoice.size(), 2u);
    std::set<std::set<qint64>> groups;
    for (const auto &[invoice, notes] : notesOfInvoice)
        groups.insert(notes);
    EXPECT_EQ(groups, (std::set<std::set<qint64>>{{a1, a2}, {b1, b2}}));
    EXPECT_EQ(highestInvoiceNumber(), last + 2);

    // Each invoice is followed on the printer by the notes it bills.
    ASSERT_EQ(printer->jobs().size(), 6) << openTexts().toStdString();
    QStringList jobs;
    for (const auto &job : printer->jobs()) {
        EXPECT_EQ(job.printerName, "Fichier A4");
        jobs << job.jobName;
    }
    for (int i : {0, 3}) {
        EXPECT_FALSE(jobs[i].startsWith("bl")) << jobs.join(", ").toStdString();
        EXPECT_TRUE(jobs[i + 1].startsWith("bl") || jobs[i + 1].contains("BL")) << jobs.join(", ").toStdString();
    }
    // The invoiced notes leave the candidates; the screen keeps its options.
    ASSERT_TRUE(settled(view->deliveryNoteList()));
    EXPECT_EQ(view->deliveryNoteList()->totalItems(), 0);
    EXPECT_EQ(view->printOption(), PrintOption::printAll);
}

TEST_F(SaleInvoiceEdition, FailedPrintsOfAnInvoiceAndOfADeliveryNoteAreListedAndTheOthersComplete)
{
    const ZavoDateTime day = ZavoDateTime::local(2026, 12, 17);
    const qint64 bakeryNote = confirmedNote(kBakery, day);
    const qint64 groceryNote = confirmedNote(kGrocery, day);
    SaleInvoiceEditionView *view = openScreen();
    ASSERT_FALSE(HasFatalFailure());
    tickNotesOfDay(view, QStringLiteral("17/12/2026"), 2);
    ASSERT_FALSE(HasFatalFailure());
    choose(child<QRadioButton>(view, "invoiceEditionPrint2"));
    click(view->mailBox());
    click(child<ZavoElevatedButton>(view, "invoiceEditionChoosePrinter"));
    // The first invoice file and the first delivery-note file the server is
    // asked for fail: one customer's invoice, then the other's note.
    admin("/_Test/Fault", R"({"path": "/Print/Sale/Invoice", "status": 500, "count": 1})");
    admin("/_Test/Fault", R"({"path": "/Print/Sale/DeliveryNote", "status": 500, "count": 1})");

    click(view->issueButton());
    ASSERT_TRUE(answerDialog("Do you want to issue invoices for 2 selected sale(s)?"));
    ASSERT_TRUE(answerDialog("Printing failed for: "));
    const QString failedPart = lastDialog.mid(lastDialog.indexOf("Printing failed for: "));
    EXPECT_EQ(failedPart.count(QStringLiteral("FA")), 1) << lastDialog.toStdString();
    EXPECT_NE(failedPart.contains(stored(groceryNote).header), failedPart.contains(stored(bakeryNote).header))
        << lastDialog.toStdString();
    EXPECT_TRUE(lastDialog.contains("Number of invoices created: 2")) << lastDialog.toStdString();
    ASSERT_TRUE(onlyScreenLeft(view)) << openTexts().toStdString();
    // Only the other invoice reached the printer; the failed invoice's notes
    // were not printed.
    ASSERT_EQ(printer->jobs().size(), 1);
    // Both notes are invoiced all the same: neither stays ticked.
    ASSERT_TRUE(waitUntil([&] { return view->countedDeliveryNotes().isEmpty(); }));
    EXPECT_TRUE(view->footerLabel()->text().startsWith("0 selected")) << view->footerLabel()->text().toStdString();
}

// The delivery notes printed after an invoice are first read from the
// server: a failed read is listed among the failed prints, not summed up
// as a completed printing.
TEST_F(SaleInvoiceEdition, AnUnreadableListOfAnInvoicesNotesIsListedAsNotPrinted)
{
    const ZavoDateTime day = ZavoDateTime::local(2026, 12, 19);
    confirmedNote(kBakery, day);
    SaleInvoiceEditionView *view = openScreen();
    ASSERT_FALSE(HasFatalFailure());
    tickNotesOfDay(view, QStringLiteral("19/12/2026"), 1);
    ASSERT_FALSE(HasFatalFailure());
    choose(child<QRadioButton>(view, "invoiceEditionPrint2"));
    click(view->mailBox());
    click(child<ZavoElevatedButton>(view, "invoiceEditionChoosePrinter"));
    admin("/_Test/Fault", R"({"path": "/Sale/GetByInvoiceId", "status": 500, "count": 1})");

    click(view->issueButton());
    ASSERT_TRUE(answerDialog("Do you want to issue invoices for 1 selected sale(s)?"));
    ASSERT_TRUE(answerDialog("Printing failed for: ")) << "the notes were never printed";
    EXPECT_TRUE(lastDialog.contains("Printing failed for: delivery notes of invoice ")) << lastDialog.toStdString();
    EXPECT_TRUE(lastDialog.contains("Number of invoices created: 1")) << lastDialog.toStdString();
    EXPECT_EQ(printer->jobs().size(), 1) << "the invoice alone";
}

TEST_F(SaleInvoiceEdition, AnInvoicingDateBeforeTheLastInvoiceIsRefusedBeforeAnythingIsSent)
{
    const qint64 note = confirmedNote(kBakery, ZavoDateTime::local(2026, 12, 18));
    SaleInvoiceEditionView *view = openScreen();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(view->lastInvoiceDate().has_value());
    tickNotesOfDay(view, QStringLiteral("18/12/2026"), 1);
    ASSERT_FALSE(HasFatalFailure());
    choose(child<QRadioButton>(view, "invoiceEditionPrint0"));
    typeDate(view->specificDateField(), view->lastInvoiceDate()->addDays(-1).toString("dd/MM/yyyy"));
    EXPECT_EQ(view->specificDate().date(), view->lastInvoiceDate()->addDays(-1));

    click(view->issueButton());
    ASSERT_TRUE(answerDialog("The invoicing date cannot be earlier than the last invoicing date."));
    ASSERT_TRUE(onlyScreenLeft(view));
    EXPECT_FALSE(stored(note).invoiceId.has_value());
    EXPECT_EQ(stored(note).status, "C");
    EXPECT_TRUE(view->issueButton()->isEnabled()) << "the screen can issue again";
    // Nothing was invoiced: the note stays ticked with its total.
    EXPECT_EQ(view->countedDeliveryNotes().size(), 1);
    EXPECT_TRUE(view->footerLabel()->text().startsWith("1 selected")) << view->footerLabel()->text().toStdString();
    EXPECT_TRUE(view->footerLabel()->text().contains("Total HT")) << view->footerLabel()->text().toStdString();
}

// The run started by keys, the question answered, and the Enter for the
// summary's "OK" typed under the run's overlay: the server, late, makes no
// invoice, and its "No invoices created." stays until the clerk has read it;
// his next Enter closes it, and nothing was invoiced.
TEST_F(SaleInvoiceEdition, NoInvoiceMadeTypedAheadStaysForTheClerkToRead)
{
    const qint64 note = confirmedNote(kBakery, ZavoDateTime::local(2026, 12, 19));
    SaleInvoiceEditionView *view = openScreen();
    ASSERT_FALSE(HasFatalFailure());
    tickNotesOfDay(view, QStringLiteral("19/12/2026"), 1);
    ASSERT_FALSE(HasFatalFailure());
    choose(child<QRadioButton>(view, "invoiceEditionPrint0"));
    const qint64 lastNumber = highestInvoiceNumber();
    admin("/_Test/Fault",
          R"({"path": "/Sale/Invoice/Generate", "status": 200, "count": 1, "delayMs": 700, "body": "{\"response\":[]}"})");
    view->issueButton()->setFocus(Qt::TabFocusReason);
    const auto questionYes = [this] {
        ModalLayer *top = ModalLayer::topLayer(window.get());
        return top ? top->findChild<QAbstractButton *>("zavoDialogFilledButton") : nullptr;
    };
    zavo::test::ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause(800ms).act(QStringLiteral("Oui"), [&] {
        if (QAbstractButton *yes = questionYes())
            click(yes);
    });
    // Typed under the run's overlay, for the summary to come.
    clerk.pause(300ms).key(Qt::Key_Return);
    const QString noneMade = QStringLiteral("No invoices created.");
    // The run's overlay stays under the dialog until it is read.
    ASSERT_TRUE(clerk.finish(30s)) << clerk.journal().join('\n').toStdString();
    // Shown, and every key typed ahead handed over or dropped: the overlay
    // itself stays under the dialog until it is read.
    const auto keysSettled = [] {
        const TypeAhead *typeAhead = TypeAhead::instance();
        return !typeAhead || (typeAhead->waitingKeys() == 0 && !typeAhead->isHolding());
    };
    ASSERT_TRUE(waitUntil([&] { return openTexts().contains(noneMade) && keysSettled(); }, 10s))
        << clerk.journal().join('\n').toStdString() << "\nopen: " << openTexts().toStdString();
    zavo::test::processEventsFor(300ms);
    EXPECT_TRUE(openTexts().contains(noneMade))
        << "closed unread; open: " << openTexts().toStdString();

    zavo::test::ClerkTypist reading(*window);
    reading.key(Qt::Key_Return);
    ASSERT_TRUE(played(reading)) << "open: " << openTexts().toStdString();
    EXPECT_TRUE(onlyScreenLeft(view)) << openTexts().toStdString();
    EXPECT_FALSE(stored(note).invoiceId.has_value());
    EXPECT_EQ(highestInvoiceNumber(), lastNumber);
}

// The run started by Enter on "Émettre", the question (asked once the last
// invoice date is read) answered "Oui" with the mouse, then Enter typed under
// the run's overlay while the server, 700 ms late on every call, makes and
// prints the invoice: that Enter closes the summary shown at the end, and
// the clerk is never told a key was not taken.
TEST_F(SaleInvoiceEdition, AnEnterTypedWhileTheInvoicesAreMadeClosesTheirSummary)
{
    const qint64 note = confirmedNote(kBakery, ZavoDateTime::local(2026, 12, 21));
    SaleInvoiceEditionView *view = openScreen();
    ASSERT_FALSE(HasFatalFailure());
    tickNotesOfDay(view, QStringLiteral("21/12/2026"), 1);
    ASSERT_FALSE(HasFatalFailure());
    choose(child<QRadioButton>(view, "invoiceEditionPrint2"));
    click(view->mailBox());
    click(child<ZavoElevatedButton>(view, "invoiceEditionChoosePrinter"));
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 700})");
    view->issueButton()->setFocus(Qt::TabFocusReason);

    zavo::test::ClerkTypist clerk(*window);
    startRunThenTypeForItsSummary(
        clerk,
        [this] {
            ModalLayer *question = ModalLayer::topLayer(window.get());
            ASSERT_TRUE(question && messageTexts(question).join('|').contains("Do you want to issue"))
                << openTexts().toStdString();
            click(question->findChild<QAbstractButton *>("zavoDialogFilledButton"));
        },
        1500ms);
    ASSERT_TRUE(played(clerk)) << clerk.journal().join('\n').toStdString()
                               << "\nopen: " << openTexts().toStdString();
    EXPECT_TRUE(onlyScreenLeft(view))
        << clerk.journal().join('\n').toStdString() << "\nopen: " << openTexts().toStdString();
    EXPECT_TRUE(stored(note).invoiceId.has_value());
    EXPECT_EQ(printer->jobs().size(), 2) << "the invoice and its note";
    EXPECT_EQ(warningToasts(window.get()), QStringList());
}

TEST_F(SaleInvoiceEdition, TheReissueModeDeliversExistingInvoicesAgainAndSaysSo)
{
    SaleInvoiceEditionView *view = openScreen();
    ASSERT_FALSE(HasFatalFailure());
    click(child<ZavoSwitch>(view, "invoiceEditionModeSwitch"));
    ASSERT_TRUE(view->reissueMode());
    ASSERT_TRUE(settled(view->invoiceList()));
    ASSERT_GE(view->invoiceList()->getPageItems().size(), 2);
    // The highest number first.
    const QList<SaleInvoice> rows = view->invoiceList()->getPageItems();
    EXPECT_GT(rows[0].invoice, rows[1].invoice);
    EXPECT_TRUE(view->reissueButton()->isVisible());
    EXPECT_FALSE(view->issueButton()->isVisible());

    // Nothing ticked: the warning at once.
    click(view->reissueButton());
    ASSERT_TRUE(answerDialog("No sale selected."));

    view->invoiceList()->toggleSelection(0, true);
    view->invoiceList()->toggleSelection(1, true);
    ASSERT_EQ(view->countedInvoices().size(), 2);
    EXPECT_TRUE(view->footerLabel()->text().startsWith("2 selected"));
    click(view->mailBox());
    choose(child<QRadioButton>(view, "invoiceEditionPrint0"));
    bothThemesByToggler(QStringLiteral("sale_invoice_reissue"));

    const auto jobsBefore = printer->jobs().size();
    click(view->reissueButton());
    const QString range = QStringLiteral("%1-%2").arg(rows[1].invoice).arg(rows[0].invoice);
    ASSERT_TRUE(answerDialog("Number of invoices reissued: 2"));
    EXPECT_TRUE(lastDialog.contains("Invoice(s) reissued: " + range)) << lastDialog.toStdString();
    EXPECT_FALSE(lastDialog.contains("created")) << lastDialog.toStdString();
    ASSERT_TRUE(onlyScreenLeft(view));
    EXPECT_EQ(printer->jobs().size(), jobsBefore);
    // The screen stays in reissue mode with its ticks.
    EXPECT_TRUE(view->reissueMode());
    EXPECT_EQ(view->countedInvoices().size(), 2);
}

} // namespace
} // namespace zavo::testing
