// What the lot, document and invoice lists do with the user's choices: the
// lot list's active-only box and substitution switches rebuild its search,
// its rows are one per lot and warehouse and its selection reaches its host
// through the controller; the document lists answer their opener with the
// record picked, start creations with F1-F3, keep the opener's partner on
// every request, and tell the route their position.
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_checkbox.h"
#include "document_lists_fixture.h"
#include "helpers/dialog_helper.h"
#include "pages/arrival/arrival_list_modal.h"
#include "pages/lot/lot_list_modal.h"
#include "pages/sale/sale_invoice_list_modal.h"
#include "pages/sale/sale_list_modal.h"
#include "router/list_modal_controller.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace zavo;
using namespace zavo::test;

// Opens a list modal in the fixture's window, acts on it mostly through mouse and key events, and
// checks the JSON bodies the scripted server received and the state read back from the list or its
// controller. Requests are counted: a test waits for the next number, then reads the last body.
// Rows are built by the two record helpers and queued before the list is shown, since an unqueued
// search is answered with an empty page. Controllers are locals of the tests, so `host`, which
// owns the list, is emptied before they go.
Lot lotIn(qint64 id, const char *code, qint64 warehouseId, const char *state = "1")
{
    Lot lot;
    lot.id = id;
    lot.lotCode = QString::fromLatin1(code);
    lot.productId = 25;
    lot.productCode = QStringLiteral("FRUI01");
    lot.label1 = QStringLiteral("Pomme Gala");
    lot.state = QString::fromLatin1(state);
    Stock row;
    row.lotId = id;
    row.warehouseId = warehouseId;
    row.state = QString::fromLatin1(state);
    row.totalBox = 3;
    lot.stocks = QList<Stock>{row};
    return lot;
}

// Headers built here differ only by `id` and number; the number sits in the field `header`, which
// the picker test reads back to know the row.
SaleHeader saleHeader(qint64 id, const char *number)
{
    SaleHeader header;
    header.id = id;
    header.header = QString::fromLatin1(number);
    header.type = QStringLiteral("ORDER");
    header.status = QStringLiteral("O");
    header.statusOrigin = QStringLiteral("O");
    header.customerId = 1;
    header.customerCode = QStringLiteral("C0001");
    return header;
}

// Finds the cell through the model and clicks the centre of its rectangle on the viewport, because
// `visualRect` answers in viewport coordinates and an item view takes its mouse events there. The
// row must exist and be scrolled into view, or the click misses it. Pending events are run
// afterwards so that work the click posted is done before the caller checks.
template<class T>
void clickRow(ZavoDataList<T> *list, int row, ZavoDataListModel::ColumnKind kind)
{
    ZavoDataListView *view = list->table();
    // `page` is taken as the last column, the other kinds by lookup: with 9 columns, a `page`
    // click lands on column 8.
    const int column = kind == ZavoDataListModel::ColumnKind::page
                           ? list->model()->columnCount() - 1
                           : list->model()->columnOf(kind);
    const QPoint at = view->visualRect(list->model()->index(row, column)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

void typeInSearch(ZavoDataListBase *list, const QString &text)
{
    QLineEdit *edit = list->searchBox()->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

TEST_F(DocumentListsTest, LotTogglesRebuildTheSearchKeepingTheTypedText)
{
    // Declared before the guard, hence destroyed after it, as locals go in reverse order. The
    // guard also covers a failed ASSERT, which returns from the middle of the test.
    ListModalController position;
    // The list detaches itself from the controller as it goes: before it.
    const auto closeTheListFirst = qScopeGuard([this] { host.reset(); });
    LotListModalParams params;
    params.productId = 25;
    params.showSubstitution = true;
    params.positionController = &position;
    auto *list = show(new LotListModal(params));
    ASSERT_TRUE(waitForRequests(1));
    // The toolbar shows with the first page: a user clicks only then.
    ASSERT_TRUE(waitUntil([&] { return list->dataList()->hasItems(); }));
    ASSERT_NE(list->otherProductSwitch(), nullptr);
    ASSERT_NE(list->replaceProductSwitch(), nullptr);
    EXPECT_FALSE(list->replaceProductSwitch()->isVisible())
        << "shown once another product is allowed";

    typeInSearch(list->dataList(), QStringLiteral("L26"));
    // Clicked right after the typing, with no wait between: the second request must hold both the
    // text and the new state. The box starts ticked, a list opening with state "1", so this one
    // click turns the state to null.
    QTest::mouseClick(list->activeOnlyBox(), Qt::LeftButton);
    ASSERT_TRUE(waitForRequests(2));
    nlohmann::json sent = lastBody();
    EXPECT_EQ(sent["state"], nullptr);
    EXPECT_EQ(sent["search"], "L26");
    EXPECT_EQ(sent["_Page"], 1);
    EXPECT_EQ(sent["product_id"], 25);
    EXPECT_FALSE(list->activeOnly());
    EXPECT_EQ(position.getSearchQuery(), "L26") << "a route reads the position";
    EXPECT_EQ(position.getCurrentPage(), 1);

    QTest::mouseClick(list->otherProductSwitch(), Qt::LeftButton);
    ASSERT_TRUE(waitForRequests(3));
    EXPECT_EQ(lastBody()["product_id"], nullptr);
    EXPECT_EQ(lastBody()["state"], nullptr) << "the active-only choice stays";
    EXPECT_TRUE(list->replaceProductSwitch()->isVisible());

    QTest::mouseClick(list->replaceProductSwitch(), Qt::LeftButton);
    EXPECT_TRUE(list->replaceProduct());
    // Waiting for a count can only prove that a request came. That none came takes a pause and
    // then an exact count, still 3.
    processEventsFor(50ms);
    EXPECT_EQ(server.requests().size(), 3) << "replacing the product searches nothing new";

    // The same switch clicked back: product 25 returns to the body, and the replacement chosen a
    // moment ago must not outlast its hidden switch.
    QTest::mouseClick(list->otherProductSwitch(), Qt::LeftButton);
    ASSERT_TRUE(waitForRequests(4));
    EXPECT_EQ(lastBody()["product_id"], 25);
    EXPECT_FALSE(list->replaceProduct()) << "turning the other product off resets the replacement";
    EXPECT_FALSE(list->replaceProductSwitch()->isVisible());
}

// Both conditions are needed, so each is tried without the other: substitution with no product,
// then product 3 with no substitution. The accessors then answer null, not a hidden switch, and
// callers have to test for it.
TEST_F(DocumentListsTest, LotSubstitutionSwitchesNeedAProduct)
{
    LotListModalParams params;
    params.showSubstitution = true;
    auto *list = show(new LotListModal(params));
    EXPECT_EQ(list->otherProductSwitch(), nullptr);
    EXPECT_EQ(list->replaceProductSwitch(), nullptr);
    params.productId = 3;
    params.showSubstitution = false;
    auto *other = new LotListModal(params);
    EXPECT_EQ(other->otherProductSwitch(), nullptr);
    // Never passed to `show`, so no parent owns it and the test deletes it; the first list goes
    // with `host`.
    delete other;
}

TEST_F(DocumentListsTest, LotRowsPerWarehouseAreTickedApartAndReachTheHost)
{
    // Three rows from two lots: lot 7 in warehouses 1 and 2, lot 8 in warehouse 2. Rows 0 and 1,
    // ticked below, share id and code, so a selection keyed on the lot alone could not hold them
    // as two entries.
    const QList<Lot> rows{lotIn(7, "L2601-A", 1), lotIn(7, "L2601-A", 2), lotIn(8, "L2601-B", 2)};
    server.enqueueJson(200, pageOf(rows));
    LotListModalController controller;
    const auto closeTheListFirst = qScopeGuard([this] { host.reset(); });
    QList<Lot> confirmed;
    LotListModalParams params;
    params.multiSelection = true;
    params.controller = &controller;
    params.onConfirm = [&](const QList<Lot> &lots) { confirmed = lots; };
    auto *list = show(new LotListModal(params));
    EXPECT_TRUE(controller.isAttached());
    ASSERT_TRUE(waitUntil([&] { return list->dataList()->items().size() == 3; }));

    clickRow(list->dataList(), 0, ZavoDataListModel::ColumnKind::checkbox);
    clickRow(list->dataList(), 1, ZavoDataListModel::ColumnKind::checkbox);
    const QList<Lot> selected = controller.getSelectedLots();
    ASSERT_EQ(selected.size(), 2) << "the same lot in two warehouses is two rows";
    EXPECT_EQ(selected[0].stocks->front().warehouseId, 1);
    EXPECT_EQ(selected[1].stocks->front().warehouseId, 2);
    ASSERT_NE(list->confirmButton(), nullptr);
    QTest::mouseClick(list->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(confirmed.size(), 2);
    EXPECT_FALSE(controller.getReplaceProduct());

    // Destroys the list while the controller lives on. The controller must then answer by itself,
    // with an empty selection, instead of reaching for a view that is gone. The guard's later
    // reset finds `host` already empty.
    host.reset();
    EXPECT_FALSE(controller.isAttached());
    EXPECT_TRUE(controller.getSelectedLots().isEmpty()) << "asked after the view closed";
}

TEST_F(DocumentListsTest, PickersAnswerWithTheRecordPickedOrTheirCancel)
{
    server.enqueueJson(200,
                       pageOf(QList<SaleHeader>{saleHeader(41, "VE000041"),
                                                saleHeader(40, "VE000040")}));
    std::any picked;
    int cancels = 0;
    PickerCallbacks callbacks;
    callbacks.onPick = [&](const std::any &record) { picked = record; };
    callbacks.onCancel = [&] { ++cancels; };
    // `make` is typed for any picker, so the cast is needed to reach `dataList`. It is unchecked
    // and relies on the sale kind being installed with this modal.
    auto *list = show(
        static_cast<SaleListModal *>(ListPickers::make(PickerKind::sale, {}, callbacks)));
    ASSERT_TRUE(
        waitUntil([&] { return list->dataList() && list->dataList()->items().size() == 2; }));
    EXPECT_TRUE(waitUntil([&] { return list->dataList()->hasFocusInSearch(); }))
        << "typing goes into the search box at once";

    clickRow(list->dataList(), 1, ZavoDataListModel::ColumnKind::page);
    ASSERT_TRUE(picked.has_value());
    // `any_cast` throws unless the record is held as exactly a `SaleHeader`, so this fixes the
    // type an opener receives as well as the row.
    EXPECT_EQ(std::any_cast<SaleHeader>(picked).header, "VE000040");

    // The row clicked is the row of the keys: Escape lets it go first, then cancels.
    EXPECT_EQ(list->dataList()->highlightedIndex(), 1);
    list->dataList()->table()->setFocus();
    QTest::keyClick(list->dataList()->table(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(list->dataList()->highlightedIndex(), std::nullopt);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(cancels, 1);
}

TEST_F(DocumentListsTest, F2StartsANewOrderAndTheListReloadsAfterwards)
{
    auto *list = show(new SaleListModal({}));
    ASSERT_TRUE(waitForRequests(1));
    ASSERT_TRUE(waitUntil([&] { return !list->dataList()->isLoading(); }));
    ASSERT_EQ(list->actionButtons().size(), 3);
    EXPECT_EQ(list->actionButtons()[1]->badgeText(), "F2");

    // Even from the search box.
    list->dataList()->searchBox()->lineEdit()->setFocus();
    QTest::keyClick(list->dataList()->searchBox()->lineEdit(), Qt::Key_F2);
    QWidget *standIn = nullptr;
    // The dialog opens inside the host window, so its content is looked up there by object name,
    // and polled because it may not exist yet when the key click returns. Closing the dialog later
    // starts from this widget.
    ASSERT_TRUE(waitUntil([&] {
        standIn = host->window()->findChild<QWidget *>(QStringLiteral("creationStandIn"));
        return standIn != nullptr;
    }));
    const auto headers = host->window()->findChildren<ZavoDialogModalHeader *>();
    ASSERT_FALSE(headers.isEmpty());
    EXPECT_EQ(headers.last()->title(), tx("New order", "Nouvelle commande"));
    EXPECT_EQ(server.requests().size(), 1) << "nothing reloads while the dialog is open";
    DialogHelper::close(standIn);
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_EQ(lastBody()["_Page"], 1);
}

TEST_F(DocumentListsTest, InvoicePickerKeepsItsCustomerThroughSortsAndPages)
{
    SaleInvoiceListModalParams params;
    params.customerCode = QStringLiteral("C0012");
    auto *list = show(new SaleInvoiceListModal(params));
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(list->actionButtons().size(), 0);
    EXPECT_TRUE(list->filterFields().isEmpty()) << "no field filters";

    // "N° Facture": descending at first, so one click removes the sort, the next sorts up.
    const QList<ZavoDataColumn> headers = list->dataList()->columns();
    ASSERT_EQ(headers.size(), 8);
    EXPECT_EQ(headers[0].label, "N° Facture");
    for (const nlohmann::json &expected :
         {nlohmann::json(nullptr), nlohmann::json{{"invoice", "ASC"}}}) {
        // Counted anew on each pass, so the wait ends with the request this sort causes and
        // `lastBody` does not read the one before.
        const int before = int(server.requests().size());
        list->dataList()->columns()[0].onSort(*list->dataList()->columns()[0].sortKey);
        ASSERT_TRUE(waitForRequests(before + 1));
        EXPECT_EQ(lastBody()["_SortBy"], expected);
        EXPECT_EQ(lastBody()["customer_code"], "C0012");
    }
    const int before = int(server.requests().size());
    list->listController().goToPage(2);
    ASSERT_TRUE(waitForRequests(before + 1));
    EXPECT_EQ(lastBody()["_Page"], 2);
    EXPECT_EQ(lastBody()["customer_code"], "C0012");
}

TEST_F(DocumentListsTest, TheRouteReadsThePositionOfItsList)
{
    ListModalController controller;
    const auto closeTheListFirst = qScopeGuard([this] { host.reset(); });
    ArrivalListModalParams params;
    params.controller = &controller;
    // The opening position goes into the very first request, with no search of page 1 before it:
    // body 0 already holds page 2, the text and the status, whose single value is sent as an array
    // of one.
    params.initialPage = 2;
    params.initialSearch = QStringLiteral("FRU");
    params.initialFilters = {
        SearchFilter{QStringLiteral("status"), QStringLiteral("Status"), QStringLiteral("O"), true}};
    auto *list = show(new ArrivalListModal(params));
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(body(0)["_Page"], 2);
    EXPECT_EQ(body(0)["search"], "FRU");
    EXPECT_EQ(body(0)["status"], nlohmann::json::array({"O"}));
    EXPECT_EQ(controller.getSearchQuery(), "FRU");
    ASSERT_EQ(controller.getFilters().size(), 1);
    EXPECT_EQ(controller.getFilters().front().fieldName, "status");
    // Lets the opening search finish before counting, so that the next request is the one `reload`
    // sends through the controller.
    ASSERT_TRUE(waitUntil([&] { return !list->dataList()->isLoading(); }));
    const int before = int(server.requests().size());
    controller.reload();
    ASSERT_TRUE(waitForRequests(before + 1));
    host.reset();
    EXPECT_FALSE(controller.isAttached());
    // With no list attached, the position reads as page 1 without filters, not as the page 2 the
    // list opened on.
    EXPECT_EQ(controller.getCurrentPage(), 1);
    EXPECT_TRUE(controller.getFilters().isEmpty());
}

TEST_F(DocumentListsTest, ARefusedSearchIsToldInRedAndLeavesTheListEmpty)
{
    // Only the first search takes this queued refusal. Later ones get the fixture's empty page
    // with status 200, so the reload at the end needs nothing queued.
    server.enqueueJson(400,
                       R"({"response": null, "error": {"error": {"errorCode": "INVALID_FIELD",
        "errorMessage": "Unknown field", "errorDescription": "", "errorDebugMessage": "_SortBy: x"},
        "errorCause": {"errorCode": "INVALID_FIELD", "errorMessage": "Unknown field",
        "errorDescription": "", "errorDebugMessage": ""}, "errorDebugMessage": ""}})");
    auto *list = show(new ArrivalListModal({}));
    ASSERT_TRUE(waitUntil([&] { return !spy.notifications.isEmpty(); }));
    EXPECT_EQ(spy.notifications.front().error.errorCode, "INVALID_FIELD");
    EXPECT_TRUE(spy.dialogs.isEmpty()) << "a red notification, not a dialog";
    ASSERT_TRUE(waitUntil([&] { return !list->dataList()->isLoading(); }));
    EXPECT_TRUE(list->dataList()->items().isEmpty());
    EXPECT_EQ(list->dataList()->totalItems(), 0);

    // The next search is answered again.
    const int before = int(server.requests().size());
    list->listController().reload();
    ASSERT_TRUE(waitForRequests(before + 1));
}

} // namespace
