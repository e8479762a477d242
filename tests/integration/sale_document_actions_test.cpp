// The sale editor's document actions against the local server's demo folder,
// driven as a user would: a demo quote becomes an order, is confirmed and
// invoiced from the "Actions" menu; the menu then offers the invoiced
// entries; a partial credit note on one line is made in its dialog, then
// confirmed and invoiced; the customer's statement of the day shows both.
// Also: an invoicing date before the last invoice is refused, the change of
// customer with its delivery-day warning, and the new sale dialog.
//
// With ZAVO_SCREENSHOT_DIR set, each dialog is saved in both themes.
#include "components/data_list/zavo_data_list.h"
#include "components/date_picker_view.h"
#include "components/selectors/zavo_customer_selector.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/sale_function_helper.h"
#include "sale_editor_walk.h"
#include "pages/customer/customer_list_modal.h"
#include "pages/sale/sale_detail_view/change_customer/sale_change_customer_view.h"
#include "pages/sale/sale_detail_view/general/sale_general_view.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_new_credit_note_view.h"
#include "pages/sale/sale_new_view.h"
#include "services/sale/sale_service.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "widgets/theme_toggler.h"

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

// The tests that change a document keep to one of their own. kConfirmedNote is opened by two
// tests, and the one that invoices it sits in a separate suite, so the other still finds it not
// invoiced.
constexpr qint64 kQuote = 1;         // VE000251, a quote "Q" of C0001 (notes grouped on invoices)
constexpr qint64 kOtherQuote = 2;    // VE000252, a quote of C0003
constexpr qint64 kConfirmedNote = 6; // a confirmed delivery note of C0010, not invoiced

// The tests drive the editor through the menu and dialog helpers of the base walk. They often
// check a result twice, once on the document the page holds (provider().object()) and once on what
// stored() returns for the same id, so a page that was not refreshed shows up as well as a change
// that was not saved.
class SaleDocumentActions : public SaleEditorWalkTest
{
protected:
    void SetUp() override
    {
        SaleEditorWalkTest::SetUp();
        // A skip in the base SetUp does not leave this function, so without the check the shell
        // would be started for a skipped test.
        if (IsSkipped())
            return;
        startSignedInShell(QStringLiteral("operator"), QStringLiteral("operator"));
    }

    void toggleTheme() { click(window->findChild<TopBarWidget *>()->themeToggler()); }
    // Read at the moment of the picture, so the file name follows the theme in force; a loop that
    // toggles the theme gets one file for each.
    static QString themeName() { return ZavoTheme::isDark() ? QStringLiteral("dark") : QStringLiteral("light"); }
    void shot(const QString &name)
    {
        screenshot(QStringLiteral("sale_actions_%1_%2.png").arg(name, themeName()));
    }

    // The names are fixed here, light first and dark second, so it has to be called while the
    // light theme is on. Two toggles leave the theme as it was found.
    void bothThemes(const QString &name)
    {
        screenshot(QStringLiteral("sale_actions_%1_light.png").arg(name));
        click(window->findChild<TopBarWidget *>()->themeToggler());
        screenshot(QStringLiteral("sale_actions_%1_dark.png").arg(name));
        click(window->findChild<TopBarWidget *>()->themeToggler());
    }
};

// A missing amount becomes -1e9 and fails instead of passing for zero. The tolerance is finer than
// a cent: an unrounded VAT of 9.042 against 9.04 is off by 0.002 and fails.
#define EXPECT_MONEY(value, expected) EXPECT_NEAR((value).value_or(-1e9), (expected), 0.001)

// Hand computation of VE000251 (C0001, French VAT):
//   apples 36 kg x 1.90 = 68.40 (5.5 %); butter 40 pieces x 2.40 = 96.00 (5.5 %)
//   lines 164.40; VAT 5.5 % = 9.042 -> 9.04; total 173.44
//   credit note on the butter: 96.00 + 5.28 VAT = 101.28
//   the day's statement of C0001: 173.44 - 101.28 = 72.16
TEST_F(SaleDocumentActions, QuoteToOrderConfirmInvoiceThenPartialCreditNoteOnTheStatement)
{
    SaleDetailPage *page = open(kQuote);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->provider().object()->status, "Q");
    QStringList menu = openMenu(page);
    ASSERT_FALSE(menu.isEmpty());
    EXPECT_EQ(menu.first(), "Convert quote into order");
    EXPECT_FALSE(menu.contains("Faire un avoir"));
    // The pictures are taken with the menu still open, so it is closed by Escape after them.
    bothThemes("menu_quote");
    QTest::keyClick(window->findChild<ZavoActionMenu *>(), Qt::Key_Escape);
    // The menu is looked up by its type, so the old one has to be gone before the next one is
    // opened or it could be found in its place.
    ASSERT_TRUE(waitUntil([this] { return window->findChild<ZavoActionMenu *>() == nullptr; }));

    choose(page, "Convert quote into order");
    ASSERT_TRUE(waitDialog());
    ASSERT_TRUE(waitUntil([this] {
        return dialogText().contains("The quote has been successfully converted into an order.");
    }));
    acknowledge();
    // The page must have taken over the new status by itself, without being opened again.
    EXPECT_EQ(page->provider().object()->status, "O");
    EXPECT_EQ(stored(kQuote).status, "O");

    choose(page, "Confirm order");
    ASSERT_TRUE(waitUntil([this] {
        return dialogText().contains("The order has been successfully confirmed.");
    }, 10s));
    acknowledge();
    EXPECT_EQ(page->provider().object()->status, "C");
    const SaleHeader confirmed = stored(kQuote);
    EXPECT_MONEY(confirmed.totalAmountLines, 164.40);
    EXPECT_MONEY(confirmed.totalAmountVat, 9.04);
    EXPECT_MONEY(confirmed.totalAmount, 173.44);

    menu = openMenu(page);
    // Compares the first four entries and their order; what follows them in the menu is left open.
    EXPECT_EQ(menu.mid(0, 4),
              QStringList({"Faire un avoir", "Invoice the order", "Print an order note", "Print a quote"}));
    QTest::keyClick(window->findChild<ZavoActionMenu *>(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return window->findChild<ZavoActionMenu *>() == nullptr; }));

    // A date before the last invoice of the folder is refused; nothing is invoiced.
    choose(page, "Invoice the order");
    // Six digits are day, month and year, so this is 1 January 2026.
    enterDialogDate(QStringLiteral("010126"));
    ASSERT_TRUE(waitUntil([this] {
        return dialogText().contains("The invoicing date cannot be earlier than the last invoicing date.");
    }, 10s));
    acknowledge();
    // The refusal must not leave a half-made invoice behind: the order is still not invoiced, and
    // the same menu entry can be chosen again below.
    EXPECT_FALSE(stored(kQuote).invoiceId.has_value());

    // Today is accepted, also when the folder's last invoice is of today.
    choose(page, "Invoice the order");
    enterDialogDate();
    ASSERT_TRUE(waitUntil([this] {
        return dialogText().contains("The order has been successfully invoiced. Invoice(s) created: ");
    }, 10s));
    // Kept before the dialog is closed, because the invoice number to compare it with is known
    // just after the order has been read again.
    const QString invoicedText = dialogText();
    acknowledge();
    const SaleHeader invoiced = stored(kQuote);
    // Both are fatal, since the invoice is dereferenced in the checks that follow.
    ASSERT_TRUE(invoiced.invoiceId.has_value());
    ASSERT_TRUE(invoiced.invoice.has_value());
    // The message names the invoice by the number it is printed under.
    EXPECT_FALSE(invoiced.invoice->invoiceReference.isEmpty());
    // The full stop right after the number shows that one invoice was made: a second number would
    // stand in its place.
    EXPECT_TRUE(invoicedText.contains("Invoice(s) created: " + invoiced.invoice->invoiceReference + "."))
        << invoicedText.toStdString();
    EXPECT_NEAR(invoiced.invoice->amount, 173.44, 0.001);
    EXPECT_TRUE(page->provider().object()->invoiceId.has_value());
    // An invoiced sale can no longer be deleted from its page.
    EXPECT_FALSE(page->deleteButton()->isVisible());

    menu = openMenu(page);
    EXPECT_EQ(menu.mid(0, 3),
              QStringList({"Faire un avoir", "Print a delivery note", "Print an order note"}));
    for (const char *gone : {"Invoice the order", "Change customer", "Ajouter consigne",
                             "Déclarer les emballages", "Frais et charges"})
        EXPECT_FALSE(menu.contains(gone)) << gone;
    // Keeps the index size() - 2 below from going under zero if the menu did not open.
    ASSERT_GE(menu.size(), 2);
    EXPECT_EQ(menu.at(menu.size() - 2), "Reventiler la facture");
    EXPECT_EQ(menu.last(), "Order history");
    bothThemes("menu_invoiced");
    QTest::keyClick(window->findChild<ZavoActionMenu *>(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return window->findChild<ZavoActionMenu *>() == nullptr; }));

    // The partial credit note: reason, date, "Avoir partiel", the butter line ticked.
    choose(page, "Faire un avoir");
    ASSERT_TRUE(waitDialog());
    SaleNewCreditNoteView *note = nullptr;
    // The condition also stores the dialog's view in note, so the wait ends as soon as the view
    // exists and the pointer is then ready for use.
    ASSERT_TRUE(waitUntil([&] { return (note = topDialog()->findChild<SaleNewCreditNoteView *>()); }));
    EXPECT_EQ(note->customerSelector(), nullptr) << "the sale's customer is the credit note's";
    // The button stays disabled until both a reason and a date are given; the steps below fill in
    // one after the other.
    EXPECT_FALSE(note->confirmButton()->isEnabled());
    pick(note->reasonField(), QStringLiteral("QUALITY"));
    ZavoLineEdit *dateEdit = note->dateField()->lineEdit();
    dateEdit->setFocus();
    QTest::keyClicks(dateEdit, ClientClock::today().toString("ddMMyy"));
    // Leaving the field with Tab ends the typing; the button is expected to become enabled after
    // that.
    QTest::keyClick(dateEdit, Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return note->confirmButton()->isEnabled(); }))
        << "reason " << note->reasonField()->currentItem().has_value() << " date "
        << note->dateField()->date().has_value() << " text "
        << note->dateField()->lineEdit()->text().toStdString();
    // "PRICE" is the type the dialog starts with; it turns to "RETURN" when the return button is
    // pressed further down.
    EXPECT_EQ(note->creditNoteType(), "PRICE");
    // No list at all stands for the whole sale, which is different from an empty list. The partial
    // scope sends the ids of the ticked lines.
    EXPECT_FALSE(note->fromSaleBody().detailIds.has_value()) << "a total credit note names no line";

    click(note->partialScopeButton());
    ASSERT_NE(note->lineList(), nullptr);
    // Going to the partial scope takes the permission to confirm back, although reason and date
    // are still filled in, until a line is ticked.
    EXPECT_FALSE(note->confirmButton()->isEnabled()) << "no line ticked yet";
    // The lines are loaded after the switch, so the test waits for the sale's two, apples and
    // butter.
    ASSERT_TRUE(waitUntil([&] { return note->lineList()->items().size() == 2; }, 10s));
    const auto lines = note->lineList()->items();
    // The butter is found by its product code, so the test does not depend on the order of the
    // rows. If it is missing, -1 stops the test before it is used as an index.
    int butter = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].item.productCode == "BEUR01")
            butter = i;
    ASSERT_GE(butter, 0);
    note->lineList()->toggleSelection(butter, true); // the tick box of the row
    ASSERT_TRUE(waitUntil([&] { return note->confirmButton()->isEnabled(); }));
    // Exactly the one ticked line is sent, by the id of the sale line and not by its row.
    EXPECT_EQ(note->fromSaleBody().detailIds, QList<qint64>{lines[butter].item.id});
    note->returnButton()->click();
    EXPECT_EQ(note->creditNoteType(), "RETURN");
    click(note->confirmButton());
    // The dialog closing is taken as the sign that the credit note was made, so the server is
    // asked about it after that.
    ASSERT_TRUE(waitNoDialog());

    SaleFilter filter = SaleFilter();
    filter.page = 1;
    filter.take = 5;
    // Sorted by falling id, the first document is the newest one, which has to be the credit note
    // just made.
    filter.sortBy = {{"id", "DESC"}};
    const auto found = awaited(SaleService::getSales(filter));
    ASSERT_TRUE(found.response);
    ASSERT_FALSE(found.response->dataList.isEmpty());
    const SaleHeader credit = found.response->dataList.first();
    EXPECT_EQ(credit.type, "CREDIT_NOTE");
    EXPECT_EQ(credit.creditNoteType, QString("RETURN"));
    EXPECT_EQ(credit.customerCode, QString("C0001"));
    // The amounts of a credit note are positive, 96.00 and 101.28 with VAT; they are taken off in
    // the customer's statement and not on the document.
    EXPECT_MONEY(credit.totalAmountLines, 96.00);
    EXPECT_MONEY(credit.totalAmount, 101.28);
    EXPECT_EQ(page->provider().object()->id, kQuote) << "the user stays on the sale";

    // The credit note is confirmed and invoiced from its own editor.
    router()->pop();
    SaleDetailPage *creditPage = open(credit.id);
    ASSERT_NE(creditPage, nullptr);
    // A credit note that is already confirmed when it opens skips this step; otherwise it is
    // confirmed like an order, since invoicing comes next.
    if (creditPage->provider().object()->status != "C") {
        choose(creditPage, "Confirm order");
        ASSERT_TRUE(waitUntil([this] {
            return dialogText().contains("The order has been successfully confirmed.");
        }, 10s));
        acknowledge();
    }
    menu = openMenu(creditPage);
    EXPECT_FALSE(menu.contains("Faire un avoir")) << "a credit note is not credited";
    QTest::keyClick(window->findChild<ZavoActionMenu *>(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return window->findChild<ZavoActionMenu *>() == nullptr; }));
    choose(creditPage, "Invoice the order");
    enterDialogDate();
    ASSERT_TRUE(waitUntil([this] { return dialogText().contains("successfully invoiced"); }, 10s));
    acknowledge();

    SaleInvoiceStatementFilters statementFilters;
    statementFilters.page = 1;
    statementFilters.take = 9;
    statementFilters.sortBy = {{"code", "ASC"}};
    statementFilters.search = "C0001";
    // Both invoices were dated today, so a range from the start to the end of this day holds the
    // two of them.
    statementFilters.invoiceDateFrom = ZavoDateTime::fromQDateTime(ClientClock::today().startOfDay());
    statementFilters.invoiceDateTo = ZavoDateTime::fromQDateTime(ClientClock::today().endOfDay());
    const auto statements = awaited(SaleService::searchSaleInvoiceStatements(statementFilters));
    ASSERT_TRUE(statements.response) << statements.getErrorMessage().toStdString();
    ASSERT_EQ(statements.response->statements.dataList.size(), 1);
    EXPECT_EQ(statements.response->statements.dataList[0].code, "C0001");
    // The credit note lowers the total: 173.44 - 101.28 = 72.16. Added by mistake it would give
    // 274.72.
    EXPECT_NEAR(statements.response->totalAmount, 173.44 - 101.28, 0.001);
}

TEST_F(SaleDocumentActions, ChangeCustomerWarnsOfAClosedDayAndMovesTheDocument)
{
    SaleDetailPage *page = open(kOtherQuote);
    ASSERT_NE(page, nullptr);
    choose(page, "Change customer");
    ASSERT_TRUE(waitDialog());
    SaleChangeCustomerView *view = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (view = topDialog()->findChild<SaleChangeCustomerView *>()); }));
    // Before a customer is picked neither the button nor the date can be used, but the parameters
    // already carry the delivery date of the sale.
    EXPECT_FALSE(view->confirmButton()->isEnabled());
    EXPECT_FALSE(view->dateField()->isEnabled());
    EXPECT_EQ(view->parameters().desiredDeliveryDate, page->provider().object()->deliveryDate);

    // C0001's main address is closed on Sundays ("NO"), delivered Monday to Friday.
    typeAndEnter(view->customerSelector()->field(), QStringLiteral("C0001"));
    // Picking a customer starts a load, and the dates are tried after it has ended, when the new
    // customer's delivery days can be judged.
    ASSERT_TRUE(waitUntil([&] { return view->selectedCustomer() && !view->isLoading(); }, 10s));
    EXPECT_EQ(view->selectedCustomer()->code, "C0001");
    // The date is handed straight to the view's own handler, without going through the date field.
    view->onDateSelected(QDate(2026, 12, 20).startOfDay()); // a Sunday
    EXPECT_TRUE(view->isDateIncompatible());
    EXPECT_TRUE(view->warningLabel()->isVisible());
    // The last date given is the one that counts: it clears the warning and is the one found on
    // the stored document below.
    view->onDateSelected(QDate(2026, 12, 21).startOfDay()); // a Monday
    EXPECT_FALSE(view->isDateIncompatible());
    EXPECT_FALSE(view->parameters().keepDeliveryAddress);
    click(view->confirmButton());
    ASSERT_TRUE(waitNoDialog());
    // The dialog can close before the page has taken over the changed document, so the page is
    // waited for separately.
    ASSERT_TRUE(waitUntil([&] { return page->provider().object()->customerCode == QString("C0001"); },
                          10s));
    const SaleHeader moved = stored(kOtherQuote);
    EXPECT_EQ(moved.customerCode, QString("C0001"));
    ASSERT_TRUE(moved.deliveryDate.has_value());
    // The day is read in local time. Midnight in a zone one hour ahead of UTC is 23:00 of the day
    // before in UTC, which would give 20 December.
    EXPECT_EQ(moved.deliveryDate->toLocal().toQDateTime().date(), QDate(2026, 12, 21));
    ASSERT_TRUE(page->provider().customer.has_value());
    EXPECT_EQ(page->provider().customer->code, "C0001") << "the page follows the new customer";
}

TEST_F(SaleDocumentActions, NewSaleDialogCreatesAQuoteForThePickedCustomerAndOpensIt)
{
    SaleFunctionHelper::newOrder(router()->currentPage(), OrderStatusEnum::quote);
    ASSERT_TRUE(waitDialog());
    SaleNewView *view = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (view = topDialog()->findChild<SaleNewView *>()); }));
    // The list first has to exist and then to have rows; checking for null comes first because the
    // view can be up before its list.
    ASSERT_TRUE(waitUntil([&] {
        return view->customerList()->dataList() && !view->customerList()->dataList()->items().isEmpty();
    }, 10s));
    // Typing goes straight into the list's search box.
    ASSERT_TRUE(waitUntil([&] {
        QWidget *focus = QApplication::focusWidget();
        return focus && view->customerList()->isAncestorOf(focus);
    }));
    // A copy, because the list goes away with the dialog and the id is still needed once the new
    // sale is open.
    const Customer first = view->customerList()->dataList()->items().first().item;
    // The two picks follow each other without a turn of the event loop, so the second comes while
    // the first is still under way. That is the double click which must not make two quotes.
    view->onCustomerPressed(first);
    view->onCustomerPressed(first); // a second pick creates nothing more
    // The view goes away with the dialog, so its document is checked before the wait for the
    // dialog to close.
    EXPECT_EQ(view->saleDocument().state, "Q");
    EXPECT_EQ(view->saleDocument().desiredDeliveryDate,
              ZavoDateTime::fromQDateTime(ClientClock::today().startOfDay()));
    ASSERT_TRUE(waitNoDialog());
    SaleDetailPage *page = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Looked up again at each try, since the page is built at some point after the dialog has
        // closed.
        page = window->findChild<SaleDetailPage *>();
        return page && !page->isLoading();
    }, 10s));
    EXPECT_EQ(page->provider().object()->status, "Q");
    EXPECT_EQ(page->provider().object()->customerId, first.id);
    SaleFilter filter;
    filter.page = 1;
    filter.take = 50;
    filter.sortBy = {{"id", "DESC"}};
    const auto found = awaited(SaleService::getSales(filter));
    ASSERT_TRUE(found.response);
    // Each matching header adds one, so a second quote made by the second pick would give 2.
    int mine = 0;
    for (const SaleHeader &header : found.response->dataList)
        mine += header.customerId == first.id && header.id > 23 && header.status == "Q";
    EXPECT_EQ(mine, 1) << "one document for two picks";
}

// The new quote's customer list follows what is typed: from the sales list,
// F1, C0007 and Down then Enter, or Enter on its single hit, makes a quote
// for C0007, never for a row of the list before the search.
TEST_F(SaleDocumentActions, TheNewQuoteTakesTheCustomerTypedByDownAndEnterOrBySingleHit)
{
    // The first way walks from the search box into the list with Down before Enter; the second
    // presses Enter in the box and relies on the search having a single hit.
    const QList<Qt::Key> ways[] = {{Qt::Key_Down, Qt::Key_Return}, {Qt::Key_Return}};
    for (const QList<Qt::Key> &keys : ways) {
        SCOPED_TRACE(keys.size() == 2 ? "Down, Enter" : "Enter");
        router()->go(QStringLiteral("/sale/list"));
        QWidget *listPage = nullptr;
        // F1 is pressed in the table's search box, so the list page must be shown, loaded and have
        // that box before the keys are sent.
        ASSERT_TRUE(waitUntil([&] {
            listPage = router()->currentShellPage();
            auto *table = listPage ? listPage->findChild<ZavoDataListBase *>() : nullptr;
            return table && table->isInitialized() && !table->isLoading() && table->searchBox();
        }, 10s));
        QLineEdit *search = listPage->findChild<ZavoDataListBase *>()->searchBox()->lineEdit();
        search->setFocus();
        QTest::keyClick(search, Qt::Key_F1);
        SaleNewView *view = nullptr;
        // No dialog has been waited for here, so topDialog() can still be null. More than one row
        // must be shown, so that a wrong pick from the unsearched list is possible and would be
        // noticed.
        ASSERT_TRUE(waitUntil([&] {
            view = topDialog() ? topDialog()->findChild<SaleNewView *>() : nullptr;
            return view && view->customerList()->dataList()
                   && view->customerList()->dataList()->items().size() > 1;
        }, 10s));
        ASSERT_TRUE(waitUntil([&] {
            QWidget *focus = QApplication::focusWidget();
            return focus && view->customerList()->isAncestorOf(focus);
        }));
        // The keys follow the text without waiting for the search to answer, so the rows from
        // before the search can still be there when Enter arrives. A customer other than C0007 on
        // the new quote would show that one of them was taken.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("C0007"));
        // The focused widget is asked for again for each key, because Down can move the focus from
        // the search box to the list.
        for (const Qt::Key key : keys)
            QTest::keyClick(QApplication::focusWidget(), key);
        ASSERT_TRUE(waitNoDialog());
        SaleDetailPage *page = nullptr;
        // Being visible is part of the condition because the page of the previous pass can still
        // exist for a while after it was left.
        ASSERT_TRUE(waitUntil([&] {
            page = window->findChild<SaleDetailPage *>();
            return page && page->isVisible() && !page->isLoading() && page->provider().object();
        }, 10s));
        EXPECT_EQ(page->provider().object()->customerCode.value_or(QString()), QStringLiteral("C0007"));
        EXPECT_EQ(page->provider().object()->status, "Q");
        // The pointer turns null by itself when the page is deleted, so the wait below can ask for
        // either a deleted or a hidden page without touching freed memory.
        QPointer<SaleDetailPage> left(page);
        router()->pop();
        ASSERT_TRUE(waitUntil([&] { return !left || !left->isVisible(); }, 10s));
    }
}

// Each dialog opened in each theme, as the user sees it filled in.
TEST_F(SaleDocumentActions, DialogsDrawInBothThemes)
{
    SaleDetailPage *page = open(kConfirmedNote);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->provider().object()->status, "C");
    // The theme is switched at the end of a pass, so the second pass takes the same pictures in
    // the other theme, and after two switches the theme is back where it began.
    for (int pass = 0; pass < 2; ++pass) {
        // A discount no one can mean is named under its field and not taken.
        ZavoTextForm *discount = page->findChild<ZavoTextForm *>(QStringLiteral("discount"));
        ASSERT_NE(discount, nullptr);
        // The discount before the wrong entry, possibly none at all. It is compared with the
        // document twice, after the refusal and after the field was put right.
        const std::optional<double> kept = page->provider().object()->discount;
        discount->lineEdit()->setFocus();
        discount->lineEdit()->selectAll();
        QTest::keyClicks(discount->lineEdit(), QStringLiteral("150"));
        QTest::keyClick(discount->lineEdit(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return !discount->errorText().isEmpty(); }));
        EXPECT_EQ(page->provider().object()->discount, kept);
        shot(QStringLiteral("discount_out_of_range"));
        discount->lineEdit()->selectAll();
        QTest::keyClick(discount->lineEdit(), Qt::Key_Backspace);
        // The old value is typed back with a decimal comma, 2.5 as "2,5". If there was no discount
        // the field stays empty, and Enter must then leave the document without one.
        if (kept)
            QTest::keyClicks(discount->lineEdit(), QString::number(*kept).replace('.', ','));
        QTest::keyClick(discount->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(page->provider().object()->discount, kept);
        EXPECT_TRUE(discount->errorText().isEmpty());

        choose(page, "Change customer");
        ASSERT_TRUE(waitDialog());
        SaleChangeCustomerView *change = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (change = topDialog()->findChild<SaleChangeCustomerView *>()); }));
        typeAndEnter(change->customerSelector()->field(), QStringLiteral("C0001"));
        ASSERT_TRUE(waitUntil([&] { return change->selectedCustomer() && !change->isLoading(); }, 10s));
        // The first call puts the date into the field so that the picture shows it; the second
        // hands the same date to the view, which brings up the warning.
        change->dateField()->setValue(QDate(2026, 12, 20).startOfDay());
        change->onDateSelected(QDate(2026, 12, 20).startOfDay()); // a Sunday, closed
        EXPECT_TRUE(change->warningLabel()->isVisible());
        shot(QStringLiteral("change_customer"));
        // The dialogs of this test are left without confirming, so the note is unchanged and the
        // second pass starts from the same state as the first.
        DialogHelper::close(change);
        ASSERT_TRUE(waitNoDialog());

        choose(page, "Faire un avoir");
        ASSERT_TRUE(waitDialog());
        SaleNewCreditNoteView *note = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (note = topDialog()->findChild<SaleNewCreditNoteView *>()); }));
        pick(note->reasonField(), QStringLiteral("QUALITY"));
        ZavoLineEdit *dateEdit = note->dateField()->lineEdit();
        dateEdit->setFocus();
        QTest::keyClicks(dateEdit, ClientClock::today().toString("ddMMyy"));
        QTest::keyClick(dateEdit, Qt::Key_Tab);
        ASSERT_TRUE(waitUntil([&] { return note->confirmButton()->isEnabled(); }));
        shot(QStringLiteral("credit_note_total"));
        // The same dialog is pictured twice, first for the whole sale and then with one line
        // ticked; which line it is does not matter here, so the first row is taken.
        click(note->partialScopeButton());
        ASSERT_TRUE(waitUntil([&] { return !note->lineList()->items().isEmpty(); }, 10s));
        note->lineList()->toggleSelection(0, true);
        ASSERT_TRUE(waitUntil([&] { return note->confirmButton()->isEnabled(); }));
        shot(QStringLiteral("credit_note_partial"));
        click(note->cancelButton());
        ASSERT_TRUE(waitNoDialog());

        // A day that does not exist stays in the field to be mended, and the
        // message naming it wraps under the field instead of being cut.
        choose(page, "Invoice the order");
        ASSERT_TRUE(waitDialog());
        DatePickerView *picker = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (picker = topDialog()->findChild<DatePickerView *>()); }));
        // The old text is selected first so that the typed date replaces it instead of being added
        // to it.
        ZavoLineEdit *invoiceDate = picker->dateField()->lineEdit();
        invoiceDate->setFocus();
        invoiceDate->selectAll();
        QTest::keyClicks(invoiceDate, QStringLiteral("31/02/2026"));
        QTest::keyClick(invoiceDate, Qt::Key_Return);
        EXPECT_EQ(invoiceDate->text(), QStringLiteral("31/02/2026"));
        // The text stays, but no date may come out of it, neither the old one nor 31 February
        // moved on into March.
        EXPECT_EQ(picker->chosenDate(), std::nullopt);
        auto *message = picker->dateField()->findChild<QLabel *>(QStringLiteral("zavoFieldError"));
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->isVisible());
        EXPECT_TRUE(message->text().endsWith(QStringLiteral("31/02/2026")));
        // Compares the height the text needs at the label's present width with the height it has:
        // a message that wraps to two lines of 16 pixels needs 32. It is polled because the layout
        // can settle a little after the message appears.
        EXPECT_TRUE(waitUntil([&] { return message->heightForWidth(message->width()) <= message->height(); }))
            << "no line cut off: " << message->height() << " of " << message->heightForWidth(message->width());
        EXPECT_LE(message->geometry().right(), picker->dateField()->width()) << "within the field";
        shot(QStringLiteral("invoice_date_impossible"));
        closeTopDialog();
        ASSERT_TRUE(waitNoDialog());

        SaleFunctionHelper::newOrder(page, OrderStatusEnum::ordered);
        ASSERT_TRUE(waitDialog());
        SaleNewView *created = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (created = topDialog()->findChild<SaleNewView *>()); }));
        ASSERT_TRUE(waitUntil([&] {
            return created->customerList()->dataList()
                   && !created->customerList()->dataList()->items().isEmpty();
        }, 10s));
        shot(QStringLiteral("new_sale"));
        // Escape leaves the dialog before a customer is picked, so no order is made for the
        // picture.
        QTest::keyClick(created, Qt::Key_Escape);
        ASSERT_TRUE(waitNoDialog());
        toggleTheme();
    }
}

// Without the last invoicing date the order of invoices cannot be checked:
// nothing is invoiced until it can be read again.
// A server of its own: the note it invoices stays confirmed for the others.
class LastInvoiceDateWalk : public SaleDocumentActions
{};

TEST_F(LastInvoiceDateWalk, AnUnreadableLastInvoiceDateRefusesTheInvoiceUntilItIsKnown)
{
    SaleDetailPage *page = open(kConfirmedNote);
    ASSERT_NE(page, nullptr);
    // Declared before the listener that writes into it by reference; the listener is taken off at
    // the end of the test while the list still exists.
    QStringList requests;
    ApiHelpers::setRequestListener(
        [&](const QByteArray &verb, const QUrl &uri, const QByteArray &, int) {
            // Noted as verb and path without the query, so the checks can compare with a fixed
            // text such as "GET /Sale/Invoice/LastDate".
            requests << QString::fromLatin1(verb) + QLatin1Char(' ') + uri.path();
        });
    // Set after the page is open and for one answer, so it meets the read made for the first
    // attempt and the second attempt gets the real date.
    admin("/_Test/Fault", R"({"path": "/Sale/Invoice/LastDate", "status": 500, "count": 1})");
    choose(page, "Invoice the order");
    enterDialogDate();
    // Seeing the request shows that the attempt got as far as asking for the date; a missing
    // invoice could otherwise just mean that nothing had started yet.
    ASSERT_TRUE(waitUntil([&] { return requests.contains("GET /Sale/Invoice/LastDate"); }, 10s));
    ASSERT_TRUE(waitNoDialog());
    // That something is not sent cannot be waited for, so the test leaves a short time in which a
    // wrong request would show up.
    QTest::qWait(300);
    EXPECT_FALSE(requests.contains("POST /Sale/Invoice/Generate"));
    EXPECT_FALSE(stored(kConfirmedNote).invoiceId.has_value());

    // The same steps on the same page now succeed, so the failed read left nothing behind that
    // blocks a later attempt.
    choose(page, "Invoice the order");
    enterDialogDate();
    ASSERT_TRUE(waitUntil([this] { return dialogText().contains("successfully invoiced"); }, 10s));
    acknowledge();
    ApiHelpers::setRequestListener({});
    EXPECT_TRUE(requests.contains("POST /Sale/Invoice/Generate"));
    EXPECT_TRUE(stored(kConfirmedNote).invoiceId.has_value());
}

// An action that reads the order again once done (a status move, a print)
// asks first to save an edit of the header not yet saved: Escape runs
// nothing and keeps the edit; "Yes" saves it, then runs the action.
TEST_F(SaleDocumentActions, AnActionThatRereadsTheOrderAsksFirstToSaveAHeaderEdit)
{
    constexpr qint64 kOrder = 3; // VE000253, an order "O" of C0002
    SaleDetailPage *page = open(kOrder);
    ASSERT_NE(page, nullptr);
    // The test needs an order that is not yet confirmed; on one already confirmed the menu entry
    // and the checks below would mean something else.
    ASSERT_EQ(page->provider().object()->status, "O");
    auto *reference = page->generalView()->findChild<ZavoTextForm *>("orderReference");
    ASSERT_NE(reference, nullptr);
    // Changes the header without saving, which is the state that has to bring up the question.
    typeInto(reference, QStringLiteral("REF-BEFORE-CONFIRM"));
    // Used for both attempts, as the question must come back the second time: refusing it once
    // does not settle it.
    const auto asked = [this] { return dialogText().contains("Save changes ?"); };

    choose(page, "Confirm order");
    ASSERT_TRUE(waitUntil(asked, 5s)) << "the action ran without asking: " << dialogText().toStdString();
    // Sent to the focused widget, as a user's key would be, so the question must have taken the
    // focus for Escape to close it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitNoDialog());
    EXPECT_EQ(reference->text(), "REF-BEFORE-CONFIRM");
    EXPECT_TRUE(page->provider().isModified()) << "the edit is kept";
    // The status on the server shows that neither the save nor the confirmation went out.
    EXPECT_EQ(stored(kOrder).status, "O") << "nothing was sent";

    choose(page, "Confirm order");
    ASSERT_TRUE(waitUntil(asked, 5s));
    // The filled button is the "Yes" of the question.
    click(topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton"));
    ASSERT_TRUE(waitUntil([this] { return dialogText().contains("The order has been successfully confirmed."); },
                          15s))
        << dialogText().toStdString();
    acknowledge();
    // Both changes must be in the one stored document. Had the order been confirmed and read again
    // before saving, the typed reference would have been lost.
    const SaleHeader after = stored(kOrder);
    EXPECT_EQ(after.status, "C");
    EXPECT_EQ(after.orderReference, "REF-BEFORE-CONFIRM") << "saved before the move";
    EXPECT_EQ(reference->text(), "REF-BEFORE-CONFIRM");
    // After the save and the new read the page holds no open edit, so the next action would not
    // ask again.
    EXPECT_FALSE(page->provider().isModified());
}

} // namespace
} // namespace zavo::testing
