// The credit-note edition screens of the two homes against the local server,
// driven as a user would: a customer invoice billing two delivery notes is
// credited and both notes are billed again; a re-billing whose second copy
// fails says which notes were and were not billed again; a purchase document
// is credited once however often "Valider" is pressed.
//
// With ZAVO_SCREENSHOT_DIR set, both screens are saved filled in, in both themes.
#include "components/loading_overlay.h"
#include "components/selectors/entity_selector.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "goods_receipts.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "pages/arrival/arrival_dashboard_view/arrival_batch_views.h"
#include "pages/arrival/arrival_dashboard_view/arrival_credit_note_edition_view.h"
#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "pages/sale/sale_dashboard_view/sale_credit_note_edition_view.h"
#include "services/arrival/arrival_service.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "wait_for.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Each test works in a signed-in shell while a listener logs the requests that go out. The helpers
// prepare documents through the services, then open a view in a dialog and drive it through its
// widgets. The tests read both the view's state and the log, which tells a button that merely
// looks disabled from a run that sent nothing.
class CreditNoteEdition : public SignedInShellTest
{
protected:
    void SetUp() override
    {
        SignedInShellTest::SetUp();
        if (IsSkipped())
            return;
        // The listener captures `this`, so it is installed only once the base set-up has gone
        // through, and TearDown has to take it away.
        ApiHelpers::setRequestListener(
            [this](const QByteArray &verb, const QUrl &uri, const QByteArray &, int) {
                // An entry is the verb, a space and the path without its query, such as "POST
                // /Sale/Duplicate", so that sent() can compare whole strings.
                requests << QString::fromLatin1(verb) + QLatin1Char(' ') + uri.path();
            });
    }
    void TearDown() override
    {
        // Removed before the base tear-down, so that a request sent while the shell closes, or by
        // a later test, does not write to the list of a destroyed fixture.
        ApiHelpers::setRequestListener({});
        SignedInShellTest::TearDown();
    }

    // Requests are counted as sent, whatever their outcome: the refused copy of the failed-copy
    // test is one of its 2.
    int sent(const QString &request) const { return int(requests.count(request)); }

    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }
    // The label texts of the top dialog joined by "|", for searching with contains(). It is empty
    // when no dialog is open, so a wait can poll it before the dialog appears.
    QString dialogText() const
    {
        QStringList texts;
        if (ModalLayer *layer = topDialog())
            for (QLabel *label : layer->findChildren<QLabel *>())
                texts << label->text();
        return texts.join(QLatin1Char('|'));
    }

    // Shows `content` in a dialog and returns it as a `View`, or null when it is not on screen
    // within 10 s. `View` must be the type `content` was really made as, since the cast at the end
    // checks nothing.
    template<class View>
    View *openView(QWidget *content)
    {
        DialogHelper::customDialog(window.get(), new ZavoDialogModalHeader(QStringLiteral("Édition des avoirs")), content);
        // The views are templates without a meta-object of their own: the dialog's content is the view.
        QPointer<QWidget> shown(content);
        // The QPointer turns null if the dialog deletes its content during the wait, so the
        // condition never follows a dangling pointer. Being inside the top layer also rules out a
        // dialog opened over this one.
        if (!waitUntil([&] { return topDialog() && shown && topDialog()->isAncestorOf(shown); }, 10s))
            return nullptr;
        return static_cast<View *>(shown.data());
    }

    // The `skip`-th confirmed delivery note of the demo folder not invoiced yet.
    SaleHeader openNote(int skip)
    {
        SaleFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.status = QList<QString>{QStringLiteral("C")};
        filter.sortBy = {{"id", "ASC"}};
        const auto found = awaited(SaleService::getSales(filter)).response.value_or(ZavoList<SaleHeader>());
        // `skip--` stands last in the condition, so only notes that pass the other tests use it
        // up. With skip = 1 the first match lowers it to 0 and the second match is returned;
        // ascending ids keep the choice repeatable.
        for (const SaleHeader &header : found.dataList)
            if (header.type != "CREDIT_NOTE" && !header.invoiceId && skip-- == 0)
                return header;
        // A function that returns a value cannot use ASSERT or FAIL, so the failure is recorded
        // and the caller goes on with an empty header.
        ADD_FAILURE() << "no confirmed note left";
        return {};
    }

    // A second confirmed note of the same customer, then one invoice for both;
    // answers the invoice's reference and the two notes' numbers.
    QString invoiceOfTwoNotes(const SaleHeader &note, QStringList &numbers)
    {
        const qint64 noteId = note.id;
        SaleDuplicateParameters copy;
        copy.headerId = noteId;
        copy.customerId = note.customerId;
        // The date only serves a note that has no delivery date of its own.
        copy.deliveryDate = note.deliveryDate.value_or(ZavoDateTime::local(2026, 12, 14));
        copy.targetStatus = QStringLiteral("C");
        const auto second = awaited(SaleService::duplicateSale(copy));
        EXPECT_TRUE(second.response) << second.getErrorMessage().toStdString();
        SaleInvoiceParameters invoicing;
        // If the copy failed, 0 takes its place: the failure is already recorded above, and the
        // callers stop on the empty reference.
        invoicing.deliveryNotesIds = {noteId, second.response ? second.response->id : 0};
        invoicing.customerCode = note.customerCode.value_or(QString());
        const auto invoices = awaited(SaleService::createSaleInvoice(invoicing));
        EXPECT_TRUE(invoices.response && invoices.response->size() == 1) << invoices.getErrorMessage().toStdString();
        // The original comes first and its copy second. The failed-copy test relies on this order
        // when it looks for notes[0] among the notes billed again and notes[1] among the others.
        numbers = {note.header, second.response ? second.response->header : QString()};
        return invoices.response && !invoices.response->isEmpty() ? invoices.response->first().invoiceReference
                                                                  : QString();
    }

    // Every sale of `customerCode`, newest first.
    QList<SaleHeader> salesOf(const QString &customerCode)
    {
        SaleFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.customerCode = customerCode;
        filter.sortBy = {{"id", "DESC"}};
        // A failed read gives an empty list and no failure of its own; it shows up in the callers'
        // size checks.
        return awaited(SaleService::getSales(filter)).response.value_or(ZavoList<SaleHeader>()).dataList;
    }

    // Replaces the field's date by typing day, month and two-digit year without separators:
    // 22/12/2026 is typed as "221226". The selection makes the digits replace the old date, and
    // Tab leaves the field as a user would.
    static void typeDate(ZavoDateFormField *field, const QDate &date)
    {
        ZavoLineEdit *edit = field->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, date.toString("ddMMyy"));
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    // Both cards switched on and filled in: reason "QUALITY", today, a delivery on 22/12/2026.
    void fillBothCards(CreditNoteEditionView *view)
    {
        // A source document must be loaded before this is called, because the credit switch stays
        // off without one.
        click(view->creditSwitch());
        // An ASSERT in a helper ends only the helper, so after a failure here the calling test
        // still runs on with the cards half filled.
        ASSERT_TRUE(view->creditNoteOn());
        pick(view->reasonField(), QStringLiteral("QUALITY"));
        typeDate(view->creditDateField(), ClientClock::today());
        click(view->rebillingSwitch());
        ASSERT_TRUE(view->rebillingOn());
        typeDate(view->rebillingDateField(), QDate(2026, 12, 22));
        ASSERT_TRUE(waitUntil([view] { return view->validateButton()->isEnabled(); }));
    }

    void bothThemes(const QString &name)
    {
        AppThemeProvider &theme = AppContext::current()->theme();
        // The first picture takes the theme as it stands, so the light theme must be active on
        // entry; the last toggle puts it back for the rest of the test.
        screenshot(name + QStringLiteral("_light.png"));
        theme.toggleTheme(true);
        screenshot(name + QStringLiteral("_dark.png"));
        theme.toggleTheme(false);
        QApplication::processEvents();
    }

    // Filled by the listener and read by sent(). Tests clear it just before pressing the button
    // whose requests they count.
    QStringList requests;
};

TEST_F(CreditNoteEdition, CreditsAnInvoiceAndBillsItsNotesAgainOnce)
{
    QStringList notes;
    const SaleHeader note = openNote(0);
    const QString customer = note.customerCode.value_or(QString());
    const QString invoice = invoiceOfTwoNotes(note, notes);
    ASSERT_FALSE(invoice.isEmpty());
    // Counted after the invoice is made, so the second note is already in it and the later
    // difference comes from the run alone.
    const int before = int(salesOf(customer).size());
    auto *view = openView<SaleCreditNoteEditionView>(createSaleCreditNoteEditionView());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->validateButton()->isEnabled());
    click(view->creditSwitch());
    EXPECT_FALSE(view->creditNoteOn()) << "the switch waits for a document";

    typeAndEnter(view->invoiceField()->field(), invoice);
    ASSERT_TRUE(waitUntil([view] { return view->source() && !view->isLoading(); }, 10s));
    // Nothing was typed in the customer field: the code must come from the invoice.
    EXPECT_EQ(view->partnerCode(), customer) << "the invoice names the customer";
    EXPECT_EQ(view->partnerField()->text(), customer);
    EXPECT_EQ(view->documentCountCard()->text(), "2");
    EXPECT_EQ(view->source()->documents.size(), 2);
    fillBothCards(view);
    bothThemes(QStringLiteral("sale_credit_note_edition"));

    // Drops what the set-up and the loading of the document sent.
    requests.clear();
    click(view->validateButton());
    ASSERT_TRUE(waitUntil([view] { return view->run().isFinished(); }, 20s));
    EXPECT_EQ(sent("POST /Sale/NewCreditNoteFromInvoice"), 1);
    // One copy for each of the two notes on the invoice.
    EXPECT_EQ(sent("POST /Sale/Duplicate"), 2);
    EXPECT_FALSE(view->validateButton()->isEnabled()) << "a finished run is not started again as it is";
    // Called directly because a click on a disabled button does nothing in Qt and would not reach
    // the handler's own guard.
    view->onValidate(); // a second press that reached the screen anyway
    // A request that must not come cannot be waited for, so a run started by mistake gets 200 ms
    // to show itself in the log.
    QTest::qWait(200);
    EXPECT_EQ(sent("POST /Sale/NewCreditNoteFromInvoice"), 1);
    EXPECT_EQ(sent("POST /Sale/Duplicate"), 2);

    const QList<SaleHeader> after = salesOf(customer);
    // Fatal on a mismatch, because the checks below index the first three entries.
    ASSERT_EQ(after.size(), before + 3) << "one credit note and two copies";
    // The list is newest first, so the credit note at index 2 was made before the copies at 0 and
    // 1.
    EXPECT_EQ(after[2].type, "CREDIT_NOTE");
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(after[i].type, "CREDIT_NOTE");
        ASSERT_TRUE(after[i].deliveryDate.has_value());
        // The copies carry the date typed in the re-billing card, not that of the notes they were
        // made from.
        EXPECT_EQ(after[i].deliveryDate->toQDateTime().date(), QDate(2026, 12, 22));
    }
    EXPECT_TRUE(view->source().has_value()) << "the entries stay after the run";
    EXPECT_TRUE(view->creditNoteOn());

    // Changing an entry makes a new run possible.
    typeDate(view->rebillingDateField(), QDate(2026, 12, 23));
    EXPECT_TRUE(waitUntil([view] { return view->validateButton()->isEnabled(); }));
    click(view->cancelButton());
    EXPECT_TRUE(waitUntil([this] { return topDialog() == nullptr; }, 10s));
}

TEST_F(CreditNoteEdition, AFailedCopyListsTheNotesBilledAgainAndTheOthers)
{
    QStringList notes;
    const QString invoice = invoiceOfTwoNotes(openNote(0), notes);
    ASSERT_FALSE(invoice.isEmpty());
    auto *view = openView<SaleCreditNoteEditionView>(createSaleCreditNoteEditionView());
    ASSERT_NE(view, nullptr);
    typeAndEnter(view->invoiceField()->field(), invoice);
    ASSERT_TRUE(waitUntil([view] { return view->source() && !view->isLoading(); }, 10s));
    fillBothCards(view);

    // The first copy goes through; the second is refused.
    admin("/_Test/Fault", R"({"path": "/Sale/Duplicate", "status": 500, "skip": 1, "count": 1})");
    requests.clear();
    click(view->validateButton());
    // The report is awaited by its text, since the dialogs shown during the run are also top
    // dialogs for a while.
    ASSERT_TRUE(waitUntil([this] { return dialogText().contains("Non refacturés"); }, 20s));
    EXPECT_TRUE(dialogText().contains(QStringLiteral("Refacturés : ") + notes[0])) << dialogText().toStdString();
    EXPECT_TRUE(dialogText().contains(QStringLiteral("Non refacturés : ") + notes[1])) << dialogText().toStdString();
    // The fault lets one call pass and refuses the next, so 2 means both notes were tried and the
    // refused one was not sent again.
    EXPECT_EQ(sent("POST /Sale/Duplicate"), 2);
    EXPECT_TRUE(view->run().isFinished());
    EXPECT_FALSE(LoadingOverlay::isShown()) << "the progress dialog closed";
}

// A document whose lines cannot be counted is not one without lines: its
// card shows "—", never 0, and the count once the server answers.
TEST_F(CreditNoteEdition, LinesThatCannotBeCountedShowNoCount)
{
    const qint64 receiptId = goods_receipts::tenBoxesOfApples();
    ASSERT_NE(receiptId, 0);
    const ArrivalHeader receipt = awaited(ArrivalService::getArrival(receiptId)).response.value_or(ArrivalHeader());
    // Opens a fresh view and picks the receipt in it; null when the dialog did not open. It serves
    // each kind of failure and then the read that succeeds.
    const auto picked = [&] {
        auto *view = openView<ArrivalCreditNoteEditionView>(createArrivalCreditNoteEditionView());
        if (!view)
            return view;
        click(view->orderRadio());
        typeAndEnter(view->orderField()->field(), receipt.header);
        EXPECT_TRUE(waitUntil([view] { return view->source() && !view->isLoading(); }, 10s));
        return view;
    };
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        // The fault is set before the view opens, so it is in place when the picked receipt's
        // lines are read.
        failReads("/Arrival/Detail/Search", failure);
        auto *view = picked();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->lineCountCard()->text().toStdString(), "—");
        EXPECT_FALSE(view->lineCount());
        // Fault and dialog both go before the next pass: the new failure starts from a normal
        // server, and openView() finds its own content on top.
        deleteFaults();
        closeTopDialog();
    }
    // The same steps without a fault, which shows that the dash came from the failed read and not
    // from this receipt.
    auto *view = picked();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->lineCountCard()->text(), "1");
    closeTopDialog();
}

TEST_F(CreditNoteEdition, APurchaseDocumentIsCreditedOnceHoweverOftenValiderIsPressed)
{
    const qint64 receiptId = goods_receipts::tenBoxesOfApples(); // 180 kg of apples
    ASSERT_NE(receiptId, 0);
    const ArrivalHeader receipt = awaited(ArrivalService::getArrival(receiptId)).response.value_or(ArrivalHeader());
    auto *view = openView<ArrivalCreditNoteEditionView>(createArrivalCreditNoteEditionView());
    ASSERT_NE(view, nullptr);
    click(view->orderRadio());
    EXPECT_EQ(view->sourceType(), CreditNoteSourceType::order);
    typeAndEnter(view->orderField()->field(), receipt.header);
    ASSERT_TRUE(waitUntil([view] { return view->source() && !view->isLoading(); }, 10s));
    EXPECT_EQ(view->partnerCode(), QString("F0009"));
    EXPECT_EQ(view->lineCountCard()->text(), "1");
    EXPECT_EQ(view->documentCountCard()->text(), "1");
    fillBothCards(view);
    bothThemes(QStringLiteral("arrival_credit_note_edition"));

    // The credit note answers late: a second press lands while the run goes on.
    admin("/_Test/Fault", R"({"path": "/Arrival/NewCreditNoteFromArrival", "delayMs": 400, "count": 1})");
    requests.clear();
    click(view->validateButton());
    // Checked right after the click, while the 400 ms delay still holds the answer back; the next
    // call therefore falls within the run.
    EXPECT_TRUE(view->run().isRunning());
    view->onValidate();
    ASSERT_TRUE(waitUntil([view] { return view->run().isFinished(); }, 20s));
    // The third press comes after the end of the run. With the click and the press during the run,
    // that makes three presses for one credit note and one copy.
    view->onValidate();
    QTest::qWait(200);
    EXPECT_EQ(sent("POST /Arrival/NewCreditNoteFromArrival"), 1);
    EXPECT_EQ(sent("POST /Arrival/Duplicate"), 1);
    EXPECT_FALSE(view->validateButton()->isEnabled());

    // A new supplier starts over: nothing picked, both switches off, "as is" back on.
    click(view->asIsBox());
    // Switched off first, so that finding it on again below proves the reset.
    EXPECT_FALSE(view->duplicateAsIs());
    typeAndEnter(view->partnerField()->field(), QStringLiteral("F0001"));
    ASSERT_TRUE(waitUntil([view] { return view->partnerCode() == QString("F0001"); }, 10s));
    EXPECT_FALSE(view->source().has_value());
    EXPECT_FALSE(view->creditNoteOn());
    EXPECT_FALSE(view->rebillingOn());
    EXPECT_TRUE(view->duplicateAsIs());
    EXPECT_FALSE(view->validateButton()->isEnabled());
}

} // namespace
} // namespace zavo::testing
