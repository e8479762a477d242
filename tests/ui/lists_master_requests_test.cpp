// The first search each list sends: page, page size, sort and the fixed
// restrictions its opener gives, as the whole search body of its filter.
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list.h"
#include "lists_master_fixture.h"
#include "pages/customer/customer_list_modal.h"
#include "pages/product/product_list_modal.h"
#include "pages/supplier/supplier_list_modal.h"

namespace {

using namespace zavo;
using namespace zavo::test;

// Adds one step shared by the tests: show a list, let it settle, and hand back what it sent first.
class ListsMasterRequests : public ListsMasterFixture
{
protected:
    // The first body sent to `path` once `list` is up.
    template<class L>
    nlohmann::json firstBody(L *list, const char *path)
    {
        show(list);
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
        // After a failed wait the function goes on, and gives a null body if nothing was sent.
        EXPECT_TRUE(settled(list, path));
        const auto sent = fake.requestsTo("POST", QString::fromLatin1(path));
        return sent.isEmpty() ? nlohmann::json() : sent.first().body;
    }
};

Tariff tariffIn(const char *mode)
{
    Tariff tariff;
    // The fixture's own tariff has id 88, so an 89 in a search body comes from the option and not
    // from the fetched tariffs.
    tariff.id = 89;
    tariff.code = "WHOLESALE";
    tariff.offCatalogMode = mode;
    return tariff;
}

// The product list asks for its four value lists together, each answer not
// waiting for the one before: all four are sent before the first is
// answered. Their filter fields keep their order whatever order the answers
// come back in. The first page is asked for beside them; the table shows
// once they are in.
TEST_F(ListsMasterRequests, ProductListAsksForItsValueListsTogether)
{
    const QString valueLists = QStringLiteral("/ValueList/GetListByCode");
    // Set before the list is built, so that not even its first value list request slips through
    // with an answer.
    fake.hold("GET", "/ValueList/GetListByCode");
    auto *list = show(new ProductListModal(ProductListOptions{}));
    const QString search = QStringLiteral("/Product/Search");
    // Waits for at least four, and the check after it demands exactly four, so a fifth request
    // already recorded fails the test. The search itself is not held and may already be answered
    // when the table is found to be absent.
    EXPECT_TRUE(waitUntil([&] {
        return fake.requestsTo("GET", valueLists).size() >= 4
               && !fake.requestsTo("POST", search).isEmpty();
    })) << "not so within 5 s";
    EXPECT_EQ(fake.requestsTo("GET", valueLists).size(), 4)
        << "value lists asked for before the first answer";
    EXPECT_EQ(fake.requestsTo("POST", search).size(), 1) << "the first page asked for beside them";
    EXPECT_EQ(list->dataList(), nullptr) << "the table waits for its filter fields";
    fake.releaseHeld();
    ASSERT_TRUE(settled(list, "/Product/Search"));
    // The same counts as before the release: neither the value lists nor the first page may be
    // asked for again once the table is built.
    EXPECT_EQ(fake.requestsTo("GET", valueLists).size(), 4);
    EXPECT_EQ(fake.requestsTo("POST", search).size(), 1) << "the table took the page asked early";
    QStringList names;
    for (const SearchFilterField &field : list->dataList()->searchBox()->searchFields())
        names.append(field.fieldName);
    // The answers were released last first, so fields added in order of arrival would show up here
    // in the wrong order.
    EXPECT_EQ(names,
              QStringList({"origin", "brand", "category", "family", "sellable", "supplier"}));
}

TEST_F(ListsMasterRequests, ProductListFirstSearch)
{
    struct Case
    {
        const char *name;
        std::function<void(ProductListOptions &)> open;
        std::vector<std::pair<std::string, std::string>> settings;
        nlohmann::json expected; // keys of the body that must hold these values
    };
    const nlohmann::json unsorted = nullptr;
    // "PERMISSIVE" is the mode that limits the search to the tariff, so id 89 is sent; "ALLOWED"
    // sends null. For an arrival, a default applies only if its setting is exactly "true": with
    // "True" for ordered products and "true" for the supplier's, only supplier_id becomes 9.
    const std::vector<Case> cases{
        {"page mode",
         [](ProductListOptions &) {},
         {},
         {{"_Page", 1},
          {"_Take", 14},
          {"_SortBy", {{"code", "ASC"}}},
          {"search", unsorted},
          {"tariff_id", nullptr},
          {"supplier_id", nullptr},
          {"ordered_by_supplier_id", nullptr},
          {"ordered_by_customer_id", nullptr}}},
        {"page size and saved page",
         [](ProductListOptions &o) {
             // Page 3 of 25 starts at record 51, beyond the 40 fake products, so the answer is an
             // empty list. The case checks what is sent, not which rows appear.
             o.pageSize = 25;
             o.initialPage = 3;
         },
         {},
         {{"_Page", 3}, {"_Take", 25}}},
        {"tariff outside which nothing is sold",
         [](ProductListOptions &o) { o.tariff = tariffIn("PERMISSIVE"); },
         {},
         {{"tariff_id", 89}}},
        {"tariff allowing other products",
         [](ProductListOptions &o) { o.tariff = tariffIn("ALLOWED"); },
         {},
         {{"tariff_id", nullptr}}},
        {"arrival: previously ordered by default",
         [](ProductListOptions &o) { o.supplierId = 9; },
         {{"arrival.product_search.ordered_only_default", "true"},
          {"arrival.product_search.supplier_only_default", "false"}},
         {{"ordered_by_supplier_id", 9}, {"supplier_id", nullptr}}},
        {"arrival: a capital True is not true",
         [](ProductListOptions &o) { o.supplierId = 9; },
         {{"arrival.product_search.ordered_only_default", "True"},
          {"arrival.product_search.supplier_only_default", "true"}},
         {{"ordered_by_supplier_id", nullptr}, {"supplier_id", 9}}},
        {"sale picker with a customer: nothing before a toggle",
         [](ProductListOptions &o) { o.customerId = 2; },
         {},
         {{"ordered_by_customer_id", nullptr}, {"_Take", 14}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The exact counts below hold for one case at a time, so requests of the previous case
        // must go.
        fake.clearRequests();
        // The arrival answer reads this at request time, so it has to be set before the list is
        // built.
        arrivalSettings = c.settings;
        ProductListOptions options;
        c.open(options);
        auto *list = new ProductListModal(options);
        const nlohmann::json body = firstBody(list, "/Product/Search");
        // Stops here on a null body, which firstBody() gives when no search was sent; the lookups
        // below need an object.
        ASSERT_TRUE(body.is_object());
        for (const auto &[key, value] : c.expected.items())
            EXPECT_EQ(body[key], value) << key << " in " << body.dump();
        // The expected keys are only a part of the body. The total catches a key that is added to
        // or dropped from the filter without a change here.
        EXPECT_EQ(body.size(), 17u) << "every key of the product filter is sent";
        EXPECT_EQ(fake.requestsTo("POST", "/Product/Search").size(), 1) << "one first search";
        // The arrival settings are read only for an arrival's picker.
        EXPECT_EQ(fake.requestsTo("GET", "/Configuration/Get/Arrival").size(),
                  options.supplierId ? 1 : 0);
        // Takes the list out of the shared window, so the next case starts with an empty one. If
        // an ASSERT returned earlier, the window would delete it.
        delete list;
    }
}

TEST_F(ListsMasterRequests, CustomerAndSupplierListsFirstSearch)
{
    struct Case
    {
        const char *name;
        // Without a value the list uses its own page size, for which `take` expects 13; with 15
        // the same number must be sent.
        std::optional<int> pageSize;
        int initialPage;
        int take;
    };
    for (const Case &c :
         {Case{"default", std::nullopt, 1, 13}, Case{"conditional prices", 15, 2, 15}}) {
        SCOPED_TRACE(c.name);
        // Once per case is enough for both lists, since they search on different paths.
        fake.clearRequests();
        EntityListOptions<Customer> customers;
        customers.pageSize = c.pageSize;
        customers.initialPage = c.initialPage;
        auto *customerList = new CustomerListModal(customers);
        const nlohmann::json customer = firstBody(customerList, "/Customer/Search");
        EXPECT_EQ(customer["_Page"], c.initialPage);
        EXPECT_EQ(customer["_Take"], c.take);
        EXPECT_EQ(customer["_SortBy"], nlohmann::json({{"code", "ASC"}}));
        // The key has to be sent with a null value, not left out. contains() is tested first
        // because reading an absent key of a const json is not allowed.
        EXPECT_TRUE(customer.contains("families") && customer["families"].is_null());
        delete customerList;

        EntityListOptions<Supplier> suppliers;
        suppliers.pageSize = c.pageSize;
        suppliers.initialPage = c.initialPage;
        auto *supplierList = new SupplierListModal(suppliers);
        const nlohmann::json supplier = firstBody(supplierList, "/Supplier/Search");
        EXPECT_EQ(supplier["_Page"], c.initialPage);
        EXPECT_EQ(supplier["_Take"], c.take);
        EXPECT_EQ(supplier["_SortBy"], nlohmann::json({{"code", "ASC"}}));
        EXPECT_EQ(supplier.size(), 22u) << "every key of the supplier filter is sent";
        delete supplierList;
    }
}

} // namespace
