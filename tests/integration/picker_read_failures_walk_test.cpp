// The pickers a field opens (products, customers, suppliers, lots, sales,
// receipts and their invoices) and the new sale and receipt dialogs' partner
// lists, against the demo folder whose read of them fails behind a next page
// or a search the clerk types: the server errs, the connection closes, the
// answer is not JSON or the right is refused. Each says it could not be read,
// shows no row, takes nothing and stays open, and its "Actualiser" reads the
// page again once the server answers.
#include "clerk_typist.h"
#include "components/data_list/paginator/data_table_paginator.h"
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list_base.h"
#include "components/selectors/zavo_customer_selector.h"
#include "components/selectors/zavo_document_selectors.h"
#include "components/selectors/zavo_lot_selector.h"
#include "components/selectors/zavo_product_selector.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "pages/arrival/arrival_new_view.h"
#include "pages/sale/sale_new_view.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

// A picker: the route its list reads, how it is opened over `page`, a search
// typed in it that finds several records, and whether the folder fills more
// than its first page.
struct Picker
{
    // Goes into the trace and every failure message, so two entries that read the same route, such
    // as "customer" and "new sale", stay apart.
    const char *name;
    const char *route;
    // Must find at least one record: after the failed search is retried, `readAgain` expects rows
    // for this same text.
    const char *search;
    // Hands back nothing; `openedList` finds the list afterwards through the top dialog layer.
    std::function<void(QWidget *page)> open;
    // False skips `nextPageFails`, which asserts more than one page. It belongs to the entry and
    // not to the route: "supplier" and "new receipt" both read /Supplier/Search, but only the
    // second is not paged.
    bool paged = true;
};

// `Selector` has to be named at the call, since it cannot be deduced from a lambda turned into a
// `std::function`.
template<class Selector>
std::function<void(QWidget *)> fieldPicker(std::function<Selector *(QWidget *)> make)
{
    // `make` is copied into the closure because the returned function outlives the parameter. Each
    // call makes a new selector.
    return [make](QWidget *page) { make(page)->openSelection(); };
}

class PickerReadFailuresWalk : public SignedInShellTest
{
protected:
    // Entries opened through `openSelection` share `fieldPicker`; the lot selector is started by
    // `runSelection` and the two new dialogs by their static `show`, so those three carry their
    // own lambda.
    static QList<Picker> pickers()
    {
        return {
            {"product", "/Product/Search", "e", fieldPicker<ZavoProductSelector>([](QWidget *page) {
                 return new ZavoProductSelector({}, {}, page);
             })},
            {"customer",
             "/Customer/Search",
             "e",
             fieldPicker<ZavoCustomerSelector>(
                 [](QWidget *page) { return new ZavoCustomerSelector({}, {}, page); })},
            {"supplier",
             "/Supplier/Search",
             "e",
             fieldPicker<ZavoSupplierSelector>(
                 [](QWidget *page) { return new ZavoSupplierSelector({}, {}, page); })},
            {"lot",
             "/Stock/Lot/Search",
             "L",
             [](QWidget *page) { (new ZavoLotSelector({}, page))->runSelection(); }},
            {"sale", "/Sale/Search", "e", fieldPicker<ZavoSaleSelector>([](QWidget *page) {
                 return new ZavoSaleSelector({}, {}, page);
             })},
            {"sale invoice",
             "/Sale/Invoice/Search",
             "e",
             fieldPicker<ZavoSaleInvoiceSelector>(
                 [](QWidget *page) { return new ZavoSaleInvoiceSelector({}, {}, page); })},
            {"receipt",
             "/Arrival/Purchase/Search",
             "e",
             fieldPicker<ZavoArrivalSelector>(
                 [](QWidget *page) { return new ZavoArrivalSelector({}, {}, page); })},
            {"receipt invoice",
             "/Arrival/Invoice/Search",
             "e",
             fieldPicker<ZavoArrivalInvoiceSelector>(
                 [](QWidget *page) { return new ZavoArrivalInvoiceSelector({}, {}, page); })},
            {"new sale",
             "/Customer/Search",
             "e",
             [](QWidget *page) { SaleNewView::show(page, OrderStatusEnum::ordered); }},
            {"new receipt",
             "/Supplier/Search",
             "e",
             [](QWidget *page) { ArrivalNewView::show(page, OrderStatusEnum::ordered); },
             false},
        };
    }

    QWidget *homePage()
    {
        router()->go("/dashboard/home");
        EXPECT_TRUE(waitUntil([this] { return router()->location() == "/dashboard/home"; }, 10s))
            << "not so within 10 s";
        return router()->currentShellPage();
    }

    // The picker's list once its first page is shown.
    ZavoDataListBase *openedList(const Picker &picker, ModalLayer *&layer)
    {
        // Each poll looks up the layer and its list again, as neither need exist when `open`
        // returns. `layer` is left at the last one seen, for the caller to compare with later.
        picker.open(homePage());
        ZavoDataListBase *list = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                layer = topLayer();
                list = layer ? layer->findChild<ZavoDataListBase *>() : nullptr;
                return list && list->isInitialized() && !list->isLoading()
                       && list->model()->rowCount() > 0;
            },
            10s))
            << "not so within 10 s";
        // The row count is tested again because the wait may have ended by timeout with a list
        // that is still empty; the null then stops the test at its own assertion.
        return list && list->model()->rowCount() > 0 ? list : nullptr;
    }

    // Runs `action` and waits up to 10 s for the list to finish the load it starts. `isLoading`
    // alone would not do: it can still be false just after the action, before the load has begun,
    // so the `loaded` signal is needed as well.
    static bool answered(ZavoDataListBase *list, const std::function<void()> &action)
    {
        bool loaded = false;
        // Connected before the action, so that an answer arriving while it runs is not missed.
        const auto connection = QObject::connect(list, &ZavoDataListBase::loaded, list, [&loaded] {
            loaded = true;
        });
        action();
        const bool done = waitUntil([&] { return loaded && !list->isLoading(); }, 10s);
        // The slot writes to a local by reference, so it must be gone before this function
        // returns, after a timeout too.
        QObject::disconnect(connection);
        return done;
    }

    // Unread, nothing taken: the list empty and saying so, its dialog still up.
    void expectUnreadAndOpen(ZavoDataListBase *list, ModalLayer *layer, const std::string &what)
    {
        expectListUnread(list, what);
        EXPECT_EQ(topLayer(), layer) << what << ": the picker closed";
    }

    // Fails one page change, checks the result, then recovers. It returns void because the ASSERT
    // macros need that, and a failed one leaves only this helper.
    void nextPageFails(ZavoDataListBase *list,
                       ModalLayer *layer,
                       const char *route,
                       ReadFailure failure,
                       const std::string &what)
    {
        ASSERT_GT(list->pageCount(), 1) << what;
        // The list may not be on page 1 when a later failure begins. On page 1 of 2 the next
        // button is clicked, on page 2 of 2 the previous one, so two pages are enough for every
        // round.
        const bool onFirst = list->currentPage() == 1;
        // The fault must be in place before the click, whose read is the one meant to fail.
        failReads(route, failure);
        DataTablePaginator *pages = list->paginator();
        ASSERT_TRUE(answered(list, [&] {
            click(onFirst ? pages->nextButton() : pages->previousButton());
        })) << what;
        expectUnreadAndOpen(list, layer, what + ", next page");
        readAgain(list, what + ", next page");
    }

    // Also the way back to a loaded list: both the page change and the typed search end here, so
    // the step that follows starts from rows.
    void readAgain(ZavoDataListBase *list, const std::string &what)
    {
        // Faults go first, otherwise the retry would meet the same failure.
        deleteFaults();
        QPushButton *retry = listRetry(list);
        ASSERT_NE(retry, nullptr) << what;
        ASSERT_TRUE(answered(list, [&] { click(retry); })) << what;
        EXPECT_GT(list->model()->rowCount(), 0) << what;
        // The same button is asked after the reload, so it is expected to be hidden by then and
        // not destroyed.
        EXPECT_FALSE(retry->isVisible()) << what;
    }
};

TEST_F(PickerReadFailuresWalk, AFailedNextPageOrTypedSearchIsToldAndTakesNothing)
{
    ASSERT_FALSE(HasFatalFailure());
    for (const Picker &picker : pickers()) {
        SCOPED_TRACE(picker.name);
        ModalLayer *layer = nullptr;
        ZavoDataListBase *list = openedList(picker, layer);
        ASSERT_NE(list, nullptr) << "the picker's first page";
        // One opened list goes through all the failures, so each round has to leave it loaded and
        // without a search for the next.
        for (const ReadFailure failure : readFailures()) {
            const std::string what = picker.name + std::string(", ")
                                     + failureName(failure).toStdString();
            if (picker.paged)
                nextPageFails(list, layer, picker.route, failure, what);
            // Set again because `readAgain`, at the end of the page change, removed the faults.
            failReads(picker.route, failure);
            list->focusSearch();
            ClerkTypist clerk(*window);
            clerk.type(QString::fromLatin1(picker.search)).key(Qt::Key_Return);
            // `finish` is called inside the action so that `answered` is already listening. The
            // inner assertion leaves only the lambda.
            ASSERT_TRUE(answered(list, [&] { ASSERT_TRUE(clerk.finish()); })) << what;
            expectUnreadAndOpen(list, layer, what + ", typed search");
            EXPECT_EQ(list->searchBox()->lineEdit()->text(), QString::fromLatin1(picker.search))
                << what << ": the typed search kept";
            readAgain(list, what + ", typed search");
            // Emptied and reloaded so that the search does not narrow the next round, whose page
            // change needs more than one page.
            list->searchBox()->lineEdit()->clear();
            ASSERT_TRUE(answered(list, [&] { list->loadItems(); })) << what;
        }
        closeTopDialog();
        // Without this wait the next `openedList` could find the closing dialog still on top and
        // take its loaded list for the new picker's.
        ASSERT_TRUE(waitUntil([&] { return topLayer() != layer; }, 10s));
    }
}

} // namespace
} // namespace zavo::testing
