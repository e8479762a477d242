// What the user does in the product, customer and supplier lists: toggles,
// chips, sorting, searching, multiple selection, the add key, and the
// handles the callers keep on an open list.
#include "app_list_pages.h"
#include "components/data_list/search/search_dropdown.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/selectors/list_pickers.h"
#include "components/zavo_checkbox.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/list_filter_fields.h"
#include "lists_master_fixture.h"
#include "pages/customer/customer_list_modal.h"
#include "pages/product/product_list_modal.h"
#include "pages/supplier/supplier_list_modal.h"

#include <QLineEdit>

namespace {

using namespace zavo;
using namespace zavo::test;

class ListsMasterBehaviour : public ListsMasterFixture
{
protected:
    // Gives a null value when nothing was sent to `path`. The result is not const, so [] on it
    // adds a missing key as null: read this way, a key left out and a key sent as null look the
    // same.
    nlohmann::json lastBody(const char *path) const
    {
        const auto sent = fake.requestsTo("POST", QString::fromLatin1(path));
        return sent.isEmpty() ? nlohmann::json() : sent.last().body;
    }
    // Waits for one more search to `path` than `before` and its rows.
    template<class L>
    bool searched(L *list, const char *path, qsizetype before)
    {
        // settled() takes a total number of searches, not an increase, hence `before` plus one.
        return settled(list, path, before + 1);
    }
    // Read this before the action under test. Read after it, the count could already hold the new
    // search, and searched() would wait for one that never comes.
    qsizetype searches(const char *path) const
    {
        return fake.requestsTo("POST", QString::fromLatin1(path)).size();
    }
    // `field` fills both of the first two members. `multi` decides the shape sent: by default the
    // values of a field travel as a list, such as ["A1"], while false sends the bare text, as the
    // accounting accounts below expect.
    static SearchFilter chip(const char *field, const char *query, bool multi = true)
    {
        return SearchFilter{field, field, query, multi};
    }
    // Labels are compared whole and as UTF-8, accents included; -1 means that no column has this
    // label.
    static int headerIndex(const ZavoDataListBase *list, const char *label)
    {
        for (int i = 0; i < list->columns().size(); ++i)
            if (list->columns()[i].label == QString::fromUtf8(label))
                return i;
        return -1;
    }
    // Calls the sort callback itself, without a mouse event. The fatal check needs a function
    // returning void, and it leaves this helper only: the calling test goes on to its next line.
    static void clickHeader(ZavoDataListBase *list, const char *label)
    {
        // value() answers index -1 with a default column, so an unknown label ends at the check
        // below rather than in a read out of range. The column is also a copy, which outlives any
        // change the sort makes to the list's columns.
        const ZavoDataColumn column = list->columns().value(headerIndex(list, label));
        ASSERT_TRUE(column.onSort) << label;
        column.onSort(*column.sortKey);
    }
};

// Each case fills fresh options and names the toggles expected: a tariff with a customer brings
// the tariff and ordered toggles, a supplier brings the ordered and supplier ones, and empty
// options bring none.
TEST_F(ListsMasterBehaviour, ProductTogglesAreOfferedByWhatTheOpenerGives)
{
    struct Case
    {
        const char *name;
        std::function<void(ProductListOptions &)> open;
        bool tariff, ordered, supplier;
    };
    const Case cases[] = {
        {"page", [](ProductListOptions &) {}, false, false, false},
        {"sale",
         [](ProductListOptions &o) {
             // A default tariff is enough to bring the toggle; nothing in it has to be filled.
             o.tariff = Tariff{};
             o.customerId = 3;
         },
         true,
         true,
         false},
        {"arrival", [](ProductListOptions &o) { o.supplierId = 4; }, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProductListOptions options;
        c.open(options);
        auto *list = show(new ProductListModal(options));
        ASSERT_TRUE(settled(list, "/Product/Search"));
        EXPECT_EQ(list->tariffToggle() != nullptr, c.tariff);
        EXPECT_EQ(list->orderedToggle() != nullptr, c.ordered);
        EXPECT_EQ(list->supplierToggle() != nullptr, c.supplier);
        // The row that holds the toggles exists only when it has at least one to hold.
        EXPECT_EQ(list->findChild<QWidget *>("productListToggles") != nullptr,
                  c.tariff || c.ordered || c.supplier);
        delete list;
    }
}

// Turns the ordered toggle on and off from page two with a text and a chip in place, and reads in
// each request what was kept and what was reset.
TEST_F(ListsMasterBehaviour, AToggleGoesBackToPageOneKeepingTheSearchAndTheChips)
{
    ProductListOptions options;
    // The customer makes the ordered toggle available, and its id is the one the toggle later
    // sends as ordered_by_customer_id.
    options.customerId = 2;
    options.initialFilters = {chip("family", "A1"), chip("colour", "red")};
    auto *list = show(new ProductListModal(options));
    // The start chip reloads the list once more.
    ASSERT_TRUE(settled(list, "/Product/Search", 2));
    EXPECT_EQ(lastBody("/Product/Search")["family"], nlohmann::json({"A1"}));
    EXPECT_EQ(list->dataList()->activeFilters().size(), 1) << "a chip of no field is dropped";

    QLineEdit *box = list->dataList()->searchBox()->lineEdit();
    // Enter is not pressed: the text only has to be in the box for the toggle's request to carry
    // it.
    QTest::keyClicks(box, "sole");
    qsizetype before = searches("/Product/Search");
    // Leaves page one first, otherwise the return to page one after the toggle would prove
    // nothing.
    list->listController().goToPage(2);
    ASSERT_TRUE(searched(list, "/Product/Search", before));
    EXPECT_EQ(lastBody("/Product/Search")["_Page"], 2);

    before = searches("/Product/Search");
    click(list->orderedToggle());
    ASSERT_TRUE(searched(list, "/Product/Search", before));
    // This body is const, and [] on a const nlohmann object requires the key to exist. The
    // supplier key read below must therefore be sent as null, not left out.
    const nlohmann::json body = lastBody("/Product/Search");
    EXPECT_EQ(body["_Page"], 1);
    EXPECT_EQ(body["ordered_by_customer_id"], 2);
    EXPECT_TRUE(body["ordered_by_supplier_id"].is_null());
    EXPECT_EQ(body["search"], "sole");
    EXPECT_EQ(body["family"], nlohmann::json({"A1"}));
    EXPECT_TRUE(list->orderedOnly());
    EXPECT_EQ(list->dataList()->activeFilters().size(), 1);

    // The second click lifts the restriction; the customer id must be null or absent again.
    before = searches("/Product/Search");
    click(list->orderedToggle());
    ASSERT_TRUE(searched(list, "/Product/Search", before));
    EXPECT_TRUE(lastBody("/Product/Search")["ordered_by_customer_id"].is_null());
}

TEST_F(ListsMasterBehaviour, SortingCyclesTheColumnAndASubmittedSearchKeepsTheSort)
{
    auto *list = show(new ProductListModal(ProductListOptions{}));
    ASSERT_TRUE(settled(list, "/Product/Search"));
    ZavoDataList<Product> *table = list->dataList();
    struct Step
    {
        const char *header;
        // The column and direction expected in _SortBy, such as {"code": "DESC"}. An empty object
        // stands for no sort.
        nlohmann::json sortBy;
    };
    // The list starts sorted by code: the first click on "Code" turns it round.
    for (const Step &step : {Step{"Code", {{"code", "DESC"}}},
                             Step{"Code", nlohmann::json::object()},
                             Step{"Famille", {{"family_name", "ASC"}}}}) {
        SCOPED_TRACE(step.header);
        const qsizetype before = searches("/Product/Search");
        clickHeader(table, step.header);
        ASSERT_TRUE(searched(list, "/Product/Search", before));
        // No sort may be sent as null, as an empty object or not at all. The comparison below
        // turns null into an empty object, so the second click on "Code" passes in each form.
        const nlohmann::json sent = lastBody("/Product/Search")["_SortBy"];
        EXPECT_EQ(sent.is_null() ? nlohmann::json::object() : sent, step.sortBy);
    }
    // Moving to another column starts its cycle at ascending, and the request carried that column
    // alone.
    EXPECT_EQ(table->columns()[headerIndex(table, "Famille")].sortState, ZavoSortState::ascending);

    const qsizetype before = searches("/Product/Search");
    QLineEdit *box = table->searchBox()->lineEdit();
    box->setFocus();
    QTest::keyClicks(box, "bar");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(searched(list, "/Product/Search", before));
    // The order the user chose stays, arrow and request, through the search.
    EXPECT_EQ(lastBody("/Product/Search")["_SortBy"], nlohmann::json({{"family_name", "ASC"}}));
    EXPECT_EQ(lastBody("/Product/Search")["search"], "bar");
    EXPECT_EQ(table->columns()[headerIndex(table, "Famille")].sortState, ZavoSortState::ascending);
}

// Checks that ticks survive a change of page, and that confirming hands over the records
// themselves, including those no longer on screen.
TEST_F(ListsMasterBehaviour, MultipleSelectionHandsTheTickedProductsOfEveryPage)
{
    // Empty until the callback runs, which tells "never called" from "called with no product".
    std::optional<QList<Product>> handed;
    ProductListOptions options;
    options.multipleSelection = true;
    options.showAddButton = true; // the "Ok" button takes its place
    options.onMultipleSelect = [&handed](const QList<Product> &products) { handed = products; };
    auto *list = show(new ProductListModal(options));
    ASSERT_TRUE(settled(list, "/Product/Search"));
    ASSERT_NE(list->actionButton(), nullptr);
    EXPECT_EQ(list->actionButton()->objectName(), "productListConfirm");
    EXPECT_EQ(list->findChild<QWidget *>("listAddButton"), nullptr);
    EXPECT_TRUE(list->dataList()->options().showCheckbox);

    // F2 does nothing here.
    QTest::keyClick(list->dataList()->table(), Qt::Key_F2);
    // Gives a dialog opened through a queued event the time to appear, so that finding no layer
    // means the key was ignored.
    QApplication::processEvents();
    EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr);

    // Confirming with nothing ticked still calls back, with an empty list.
    click(list->actionButton());
    ASSERT_TRUE(handed.has_value());
    EXPECT_TRUE(handed->isEmpty());

    // Rows count from 0 within the page shown: row 1 of page one is P0002, and row 0 of page two,
    // ticked below, is P0015.
    list->dataList()->toggleSelection(1, true);
    const qsizetype before = searches("/Product/Search");
    list->listController().goToPage(2);
    ASSERT_TRUE(searched(list, "/Product/Search", before));
    list->dataList()->toggleSelection(0, true);
    click(list->actionButton());
    ASSERT_EQ(handed->size(), 2);
    EXPECT_EQ(handed->at(0).code, "P0002");
    EXPECT_EQ(handed->at(1).code, "P0015");
}

TEST_F(ListsMasterBehaviour, CustomerChipsFromTheOpenerAndThePicker)
{
    std::optional<Customer> picked;
    EntityListOptions<Customer> options;
    // The two families end up in one list, ["A1", "B2"]. The delivery round matches no field of
    // the customer list, so it is neither sent nor kept as a chip.
    options.initialFilters = {chip("families", "A1"),
                              chip("families", "B2"),
                              chip("delivery_round", "R1")};
    // A preset brings its own field definition along with its value. The chip is not multiple, so
    // the account is sent as a text.
    options.presetFilters = {{filter_fields::text("accounting_account", "Compte"),
                              chip("accounting_account", "411C0001", false)}};
    options.onSelect = [&picked](const Customer &customer, int) { picked = customer; };
    auto *list = show(new CustomerListModal(options));
    // The first page, then one reload per chip applied.
    ASSERT_TRUE(settled(list, "/Customer/Search", 4));
    const nlohmann::json body = lastBody("/Customer/Search");
    EXPECT_EQ(body["families"], nlohmann::json({"A1", "B2"}));
    EXPECT_EQ(body["accounting_account"], "411C0001");
    // The key is looked up before it is read because `body` is const; a key left out and a null
    // both pass.
    EXPECT_FALSE(body.contains("delivery_round") && !body["delivery_round"].is_null());
    // Two families and the preset account make three; the dropped delivery round does not count.
    EXPECT_EQ(list->dataList()->activeFilters().size(), 3);
    // The search box offers the five fields, the tariffs with their codes.
    const auto fields = list->filterFields();
    // Fatal, since the lines below read index 4.
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(fields[4].fieldName, "tariffs");
    ASSERT_EQ(fields[4].values.size(), 1);
    EXPECT_EQ(fields[4].values[0].code, "BASE");
    EXPECT_EQ(list->dataList()->searchBox()->searchFields().size(), 5);

    // A picker has no add button and F2 does nothing.
    EXPECT_EQ(list->actionButton(), nullptr);
    QTest::keyClick(list->dataList()->table(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr);

    list->dataList()->setFocus();
    // Index 2 is the third row, C0003. Return on the table then hands it to onSelect.
    list->listController().selectIndex(2);
    QTest::keyClick(list->dataList()->table(), Qt::Key_Return);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->code, "C0003");
}

// The dialog is closed with Escape, so nothing is created, and the list must reload all the same:
// the reload follows the closing, not a successful save.
TEST_F(ListsMasterBehaviour, TheAddKeyOpensTheCreationAndReloadsTheListAfterIt)
{
    EntityListOptions<Customer> options;
    options.showAddButton = true;
    auto *list = show(new CustomerListModal(options));
    ASSERT_TRUE(settled(list, "/Customer/Search"));
    ASSERT_NE(list->actionButton(), nullptr);
    EXPECT_EQ(list->actionButton()->text(), "Customer");
    const qsizetype before = searches("/Customer/Search");
    QTest::keyClick(list->dataList()->table(), Qt::Key_F2);
    ModalLayer *dialog = nullptr;
    // The assignment inside the condition is meant: the wait ends at the first non-null layer and
    // leaves it in `dialog`.
    ASSERT_TRUE(waitUntil([&] { return (dialog = ModalLayer::topLayer(window.get())); }));
    // Opening the dialog sends no search, so `before` still serves for the reload after it closes.
    EXPECT_EQ(searches("/Customer/Search"), before);
    // Sends the key where a real one would go, to the widget with the focus, or to the dialog
    // itself when none has it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog,
                    Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }));
    ASSERT_TRUE(searched(list, "/Customer/Search", before));
}

TEST_F(ListsMasterBehaviour, SupplierSortsAndFixedFilters)
{
    EntityListOptions<Supplier> options;
    options.initialFilters = {chip("family", "A1"), chip("city", "Lorient")};
    options.presetFilters = {{filter_fields::text("accounting_account", "Compte"),
                              chip("accounting_account", "401F0002", false)}};
    auto *list = show(new SupplierListModal(options));
    // Three searches: the first page, one for the family chip and one for the preset account. The
    // city chip is dropped and causes none.
    ASSERT_TRUE(settled(list, "/Supplier/Search", 3));
    // Left non-const so that reading "city" below works even when the key was not sent.
    nlohmann::json body = lastBody("/Supplier/Search");
    EXPECT_EQ(body["family"], nlohmann::json({"A1"}));
    EXPECT_EQ(body["accounting_account"], "401F0002") << "a text, not a list";
    EXPECT_TRUE(body["city"].is_null()) << "no field offers the city";

    // "Ville" starts unsorted, so three clicks go through the whole cycle: ascending, descending,
    // none. The product list's "Code" starts one step further on.
    for (const nlohmann::json &sortBy : {nlohmann::json{{"city", "ASC"}},
                                         nlohmann::json{{"city", "DESC"}},
                                         nlohmann::json::object()}) {
        const qsizetype before = searches("/Supplier/Search");
        clickHeader(list->dataList(), "Ville");
        ASSERT_TRUE(searched(list, "/Supplier/Search", before));
        const nlohmann::json sent = lastBody("/Supplier/Search")["_SortBy"];
        EXPECT_EQ(sent.is_null() ? nlohmann::json::object() : sent, sortBy);
    }
}

// The same on another list of the kit, whose search box replaces no map.
TEST_F(ListsMasterBehaviour, ASupplierSearchSubmittedWithEnterKeepsTheSort)
{
    auto *list = show(new SupplierListModal(EntityListOptions<Supplier>{}));
    ASSERT_TRUE(settled(list, "/Supplier/Search"));
    ZavoDataList<Supplier> *table = list->dataList();
    qsizetype before = searches("/Supplier/Search");
    clickHeader(table, "Ville");
    ASSERT_TRUE(searched(list, "/Supplier/Search", before));
    // Counted again after the sort, whose own search would otherwise satisfy the wait for the
    // submitted one.
    before = searches("/Supplier/Search");
    QLineEdit *box = table->searchBox()->lineEdit();
    box->setFocus();
    QTest::keyClicks(box, "lo");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(searched(list, "/Supplier/Search", before));
    EXPECT_EQ(lastBody("/Supplier/Search")["_SortBy"], nlohmann::json({{"city", "ASC"}}));
    EXPECT_EQ(table->columns()[headerIndex(table, "Ville")].sortState, ZavoSortState::ascending);
}

// Three openings on page 3. The customer list keeps both page and search, the supplier list with a
// search goes to page 1, and the supplier list without a search keeps page 3.
TEST_F(ListsMasterBehaviour, ASavedSearchKeepsItsPageExceptForSuppliers)
{
    EntityListOptions<Customer> customers;
    customers.initialPage = 3;
    customers.initialSearch = "dur";
    auto *customerList = show(new CustomerListModal(customers));
    ASSERT_TRUE(settled(customerList, "/Customer/Search"));
    EXPECT_EQ(lastBody("/Customer/Search")["_Page"], 3);
    EXPECT_EQ(lastBody("/Customer/Search")["search"], "dur");
    EXPECT_EQ(customerList->dataList()->searchBox()->lineEdit()->text(), "dur");

    EntityListOptions<Supplier> suppliers;
    suppliers.initialPage = 3;
    suppliers.initialSearch = "dur";
    auto *supplierList = show(new SupplierListModal(suppliers));
    ASSERT_TRUE(settled(supplierList, "/Supplier/Search"));
    EXPECT_EQ(lastBody("/Supplier/Search")["_Page"], 1);
    EXPECT_EQ(lastBody("/Supplier/Search")["search"], "dur");

    suppliers.initialSearch.clear();
    auto *savedPage = show(new SupplierListModal(suppliers));
    // Two, because the count covers every supplier list of the test and the one opened above has
    // already sent its search.
    ASSERT_TRUE(settled(savedPage, "/Supplier/Search", 2));
    EXPECT_EQ(lastBody("/Supplier/Search")["_Page"], 3);
}

// Two handles follow the same product list, one given to the constructor and one through the
// options. Both must answer with its page and search while it is open and let go of it when it is
// deleted.
TEST_F(ListsMasterBehaviour, HandlesAnswerTheOpenListAndDefaultsOnceItIsClosed)
{
    ProductListModalController products;
    SupplierListModalController suppliers;
    ListModalController route;
    // A handle not yet attached answers page 1 and an empty search, the same defaults as after the
    // list has closed.
    EXPECT_EQ(products.getCurrentPage(), 1);
    EXPECT_EQ(products.getSearchQuery(), "");

    ProductListOptions options;
    options.routeController = &route;
    options.initialSearch = "sau";
    options.initialPage = 2;
    auto *list = show(new ProductListModal(options, &products));
    ASSERT_TRUE(settled(list, "/Product/Search"));
    EXPECT_EQ(products.productList(), list);
    EXPECT_EQ(products.getCurrentPage(), 2);
    EXPECT_EQ(products.getSearchQuery(), "sau");
    EXPECT_EQ(route.getCurrentPage(), 2);
    EXPECT_EQ(route.getSearchQuery(), "sau");
    const qsizetype before = searches("/Product/Search");
    route.reload();
    ASSERT_TRUE(searched(list, "/Product/Search", before));

    EntityListOptions<Supplier> supplierOptions;
    supplierOptions.autofocusSearch = true;
    auto *supplierList = show(new SupplierListModal(supplierOptions, &suppliers));
    // The box has the focus at once, before the filter fields are loaded.
    ASSERT_TRUE(waitUntil([supplierList] {
        // The table is tested first, so the wait also covers a list that has not built it yet.
        return supplierList->dataList() && supplierList->dataList()->hasFocusInSearch();
    }));

    // The handles are declared before the lists and outlive them; deleting a list must detach its
    // handles without any call on them.
    delete list;
    delete supplierList;
    EXPECT_FALSE(products.isAttached());
    EXPECT_FALSE(route.isAttached());
    EXPECT_EQ(products.getCurrentPage(), 1);
    EXPECT_EQ(products.getSearchQuery(), "");
    EXPECT_TRUE(products.getFilters().isEmpty());
    // With no list to reload, the result is already finished, so a caller waiting on it is not
    // held up.
    EXPECT_TRUE(products.reload().isFinished());
    suppliers.focusSearch(); // harmless
}

} // namespace

namespace {

using namespace zavo;
using namespace zavo::test;

class ListsMasterRegistration : public ListsMasterFixture
{};

// Follows the pickers through one context: installed by the registration, used for a multiple and
// a single choice, then gone with the context.
TEST_F(ListsMasterRegistration, PagesAndPickersComeAndGoWithTheirContext)
{
    // Held by pointer so that it can be destroyed in the middle of the test.
    auto context = std::make_unique<AppContext>(window.get());
    registerMasterDataListPages(*context);
    for (const PickerKind kind : {PickerKind::product, PickerKind::customer, PickerKind::supplier})
        EXPECT_TRUE(ListPickers::isInstalled(kind)) << int(kind);

    // A product picker in multiple selection answers through the confirm callback.
    std::optional<QList<std::any>> confirmed;
    bool cancelled = false;
    PickerRequest request;
    request.initialSearch = "sau";
    request.multipleSelection = true;
    PickerCallbacks callbacks;
    // Records come as std::any because the same callbacks serve each kind of picker. The receiver
    // must cast to the exact record type; any_cast throws on another one.
    callbacks.onConfirm = [&confirmed](const QList<std::any> &records) { confirmed = records; };
    callbacks.onCancel = [&cancelled] { cancelled = true; };
    // The cast gives null if the picker made is not a product list, which the check below catches.
    auto *products = qobject_cast<ProductListModal *>(
        ListPickers::make(PickerKind::product, request, callbacks));
    ASSERT_NE(products, nullptr);
    show(products);
    ASSERT_TRUE(settled(products, "/Product/Search"));
    EXPECT_EQ(fake.requestsTo("POST", "/Product/Search").last().body["search"], "sau");
    products->dataList()->toggleSelection(0, true);
    click(products->actionButton());
    ASSERT_TRUE(confirmed.has_value());
    ASSERT_EQ(confirmed->size(), 1);
    EXPECT_EQ(std::any_cast<Product>(confirmed->first()).code, "P0001");
    products->dataList()->focusTable();
    QTest::keyClick(products->dataList()->table(), Qt::Key_Escape);
    // The cancel callback may come after the key event has returned, hence a wait instead of a
    // direct check.
    EXPECT_TRUE(waitUntil([&cancelled] { return cancelled; }));
    delete products;

    // A supplier picker hands the chosen record over; no add button.
    std::optional<std::any> picked;
    PickerCallbacks pickOne;
    pickOne.onPick = [&picked](const std::any &record) { picked = record; };
    auto *suppliers = qobject_cast<SupplierListModal *>(
        ListPickers::make(PickerKind::supplier, PickerRequest{}, pickOne));
    ASSERT_NE(suppliers, nullptr);
    show(suppliers);
    ASSERT_TRUE(settled(suppliers, "/Supplier/Search"));
    EXPECT_EQ(suppliers->actionButton(), nullptr);
    suppliers->listController().selectIndex(1);
    QTest::keyClick(suppliers->dataList()->table(), Qt::Key_Return);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(std::any_cast<Supplier>(*picked).code, "F0002");
    delete suppliers;

    // Destroys the context now, since its end is what must uninstall the three pickers.
    context.reset();
    for (const PickerKind kind : {PickerKind::product, PickerKind::customer, PickerKind::supplier})
        EXPECT_FALSE(ListPickers::isInstalled(kind)) << int(kind);
}

} // namespace
