// Every table the widget builder offers answers from the demo folder's rows:
// grouped, raw and distinct, each field read from the key its rows store;
// flags filter as flags, and a credit note's amounts count against the sales.
#include "sales_test_support.h"

#include <zavo_shared/stat_catalogue.h>

#include <cmath>
#include <map>
#include <set>

namespace zavo::server::testing {
namespace {

namespace catalogue = zavo::shared::stat;

// Fixture that queries the demo folder as it stands, without adding documents. Expected figures
// are recomputed from the rows in the engine's store, so they follow the demo data when it
// changes.
class StatQuerySourcesTest : public SalesTest
{
protected:
    // Both dates are null, so each query covers the whole folder. Measures and filters are
    // optional and default to empty lists.
    json groupBy(const std::string &table, const json &groups, const json &fields = json::array(),
                 const json &filters = json::array())
    {
        return ok("POST", "/Stat/Custom/GroupBy",
                  {{"table_slug", table}, {"group_by", groups}, {"fields", fields},
                   {"filters", filters}, {"date_from", nullptr}, {"date_to", nullptr}});
    }

    // The measure is always keyed "f0", the name totalOf reads back. An empty path counts rows
    // instead of adding up a field.
    static json sumOf(const char *path) { return {{{"path", path}, {"aggregator", "sum"}, {"key", "f0"}}}; }

    // The sum of the first measure over every group; 0 for no group.
    static double totalOf(const json &groups)
    {
        // Adding the groups together gives the folder's total only for measures that add up, such
        // as sums and row counts; averages would not.
        double total = 0;
        for (const auto &[key, values] : groups.items())
            total += values["f0"].get<double>();
        return total;
    }

    // Rows without a value for the dimension gather under the empty key, which callers look for to
    // detect a field read from the wrong place.
    static std::set<std::string> keysOf(const json &groups)
    {
        std::set<std::string> keys;
        for (const auto &[key, values] : groups.items())
            keys.insert(key);
        return keys;
    }
};

std::string firstDimension(std::string_view table)
{
    // The catalogue may hold no list for a table, or an empty one. Both give an empty name, which
    // the caller asserts against, instead of calling front() on nothing.
    const auto *fields = catalogue::fieldsOf(catalogue::dimensions(), table);
    return fields && !fields->empty() ? std::string(fields->front()) : std::string();
}

TEST_F(StatQuerySourcesTest, EverySourceGroupsListsAndNamesItsDemoRows)
{
    // The tables come from the catalogue itself, so a source added there is tested here without a
    // new case. It needs at least one dimension and some demo rows, or the test stops at it.
    for (const std::string_view view : catalogue::sourceTables()) {
        const std::string table(view);
        SCOPED_TRACE(table);
        const std::string dimension = firstDimension(table);
        ASSERT_FALSE(dimension.empty());
        const json groups = groupBy(table, {dimension});
        ASSERT_FALSE(groups.empty());
        // One named group is enough, since some rows may rightly lack a value. If the field were
        // read from a key the rows do not store, the only group would be the empty one.
        EXPECT_TRUE(std::any_of(groups.items().begin(), groups.items().end(),
                                [](const auto &group) { return !group.key().empty(); }))
            << "grouped by " << dimension << ": " << groups.dump().substr(0, 300);

        const json rows = ok("POST", "/Stat/Custom/Raw",
                             {{"table_slug", table}, {"fields", {dimension}}, {"limit", 50}});
        ASSERT_FALSE(rows.empty());
        // The raw query reads the same dimension by another route, and its text must be filled in
        // on at least one of the first 50 rows.
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const json &row) {
            return row[dimension].is_string() && !row[dimension].get<std::string>().empty();
        })) << rows.dump().substr(0, 300);

        const json values = ok("GET", "/Stat/Custom/DistinctValues", nullptr,
                               {{"table_slug", table}, {"field", dimension}});
        EXPECT_FALSE(values.empty()) << dimension;
    }
}

TEST_F(StatQuerySourcesTest, FieldsReadTheKeysTheirRowsStore)
{
    // Each case: a grouping, a name it must hold, and whether every row has a value.
    struct Case
    {
        const char *table;
        const char *dimension;
        const char *named; // a group every demo folder holds
        bool everyRowNamed;
    } cases[] = {
        {"stk_stock", "product", "Saumon Atlantique entier", true},
        {"stk_stock", "lot", "L2601-SAUM01", false}, // goods kept without lots have none
        {"stk_stock", "family", "Poisson", true},
        {"stk_lot", "product", "Saumon Atlantique entier", true},
        {"stk_lot", "lot_code", "L2601-SAUM01", true},
        {"inv_detail", "product_code", "SAUM01", true},
        {"inv_detail", "category", "Frais", true},
        {"cus_customer", "zipcode", "35400", true},
        {"cus_customer", "country_name", "France", true},
        {"prd_product", "family", "Poisson", false},
        {"sal_header", "billing_city", "Saint-Malo", true},
        {"sal_invoice", "customer", "Restaurant La Criée", true},
        {"arr_header", "supplier", "Criée de Lorient", true},
        {"arr_invoice", "supplier_name", "Élevage Charolais du Brionnais", true},
        {"mfg_production", "production_code", "PR000001", true},
        {"mfg_production_input", "production_code", "PR000001", true},
        {"mfg_production_output", "product_code", nullptr, true},
    };
    // A wrong key would not fail the query, it would merely leave the group names empty, which is
    // why the names themselves are checked.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.dimension);
        const json groups = groupBy(c.table, {c.dimension});
        const std::set<std::string> keys = keysOf(groups);
        ASSERT_FALSE(keys.empty());
        // Where some rows may lack a value, an empty group is allowed but must not be alone: two
        // or more groups mean that at least one has a name.
        if (c.everyRowNamed)
            EXPECT_FALSE(keys.count("")) << "a row whose key is missing: " << groups.dump().substr(0, 300);
        else
            EXPECT_GT(keys.size(), 1u) << groups.dump().substr(0, 300);
        // A null name skips this check, for a source where no particular value is expected.
        if (c.named)
            EXPECT_TRUE(keys.count(c.named)) << groups.dump().substr(0, 400);
    }
    // Stock by product: as many named groups as products in stock.
    std::set<long long> stocked;
    // Several stock rows can share a product, so their ids are gathered in a set. Groups are keyed
    // by product name, so the sizes agree only while names are distinct and no row falls under the
    // empty key.
    for (const json &row : engine.state().store.all("Stock"))
        stocked.insert(row["productId"].get<long long>());
    EXPECT_EQ(groupBy("stk_stock", {"product"}).size(), stocked.size());
}

TEST_F(StatQuerySourcesTest, ProductionsAndInventoriesMeasureTheirLines)
{
    const json made = groupBy("mfg_production", {"status"}, sumOf("total_amount"));
    EXPECT_GT(totalOf(made), 0) << made.dump();
    EXPECT_GT(totalOf(groupBy("mfg_production_input", json::array(), sumOf("qty_weight_planned"))), 0);
    EXPECT_GT(totalOf(groupBy("mfg_production_output", json::array(), sumOf("total_amount"))), 0);

    // The gap of a count is its counted less its expected quantity.
    const json gaps = groupBy("inv_detail", {"product_code"}, sumOf("gap_box"));
    // The gap is signed: 8 boxes counted where 10 were expected give -2. Summed over the products,
    // the gaps must equal the difference of the two totals kept here.
    double expected = 0, counted = 0;
    for (const json &line : engine.state().store.all("InventoryDetail")) {
        counted += line["box"].get<double>();
        expected += line["theoreticalBox"].get<double>();
    }
    // With equal totals, a measure that answered 0 for every line would pass the comparison below.
    ASSERT_NE(counted, expected) << "the demo counts found a gap";
    EXPECT_NEAR(totalOf(gaps), counted - expected, 1e-9);
    EXPECT_NEAR(totalOf(groupBy("inv_detail", json::array(), sumOf("qty_box"))), counted, 1e-9);
}

TEST_F(StatQuerySourcesTest, FlagFiltersCompareFlagsAndTheTemplatesShowFigures)
{
    // Invoiced and not invoiced split the documents between them.
    const double all = totalOf(groupBy("sal_header", json::array(), sumOf("")));
    // The flag is sent as the word "true" or "false", and the measure without a path counts the
    // documents that match.
    const auto countWith = [&](const char *invoiced) {
        return totalOf(groupBy("sal_header", json::array(), sumOf(""),
                               {{{"field", "invoiced"}, {"op", "in"}, {"values", {invoiced}}}}));
    };
    const double invoiced = countWith("true"), open = countWith("false");
    EXPECT_GT(invoiced, 0);
    EXPECT_GT(open, 0);
    // A document matching both words, or neither, would break this equality. The counts are whole
    // numbers, which doubles add exactly.
    EXPECT_EQ(invoiced + open, all);

    // "Chiffre d'affaire en attente de facturation" and "par commercial".
    const json pending = groupBy("sal_header", json::array(), sumOf("total_excl_tax"),
                                 {{{"field", "invoiced"}, {"op", "in"}, {"values", {"false"}}},
                                  {{"field", "order_status"}, {"op", "in"}, {"values", {"C"}}}});
    EXPECT_GT(totalOf(pending), 0) << pending.dump();
    const json byRepresentative = groupBy("sal_header", {"representative"}, sumOf("total_excl_tax"),
                                          {{{"field", "invoiced"}, {"op", "in"}, {"values", {"true"}}}});
    ASSERT_FALSE(byRepresentative.empty());
    EXPECT_TRUE(std::any_of(byRepresentative.items().begin(), byRepresentative.items().end(),
                            [](const auto &group) {
                                // The lambda's parameter is generic, so the type of group.value()
                                // depends on it and get<double> needs the template keyword to be
                                // parsed.
                                return !group.key().empty() && group.value()["f0"].template get<double>() > 0;
                            }))
        << byRepresentative.dump();
    // An empty key would mean that some arrival has no readable flag.
    EXPECT_FALSE(groupBy("arr_header", {"invoiced"}).contains("")) << "the arrivals' flag too";

    // A product's flags read "true" and "false", directly and through a join,
    // and filter by those words.
    std::size_t products = 0, sellable = 0;
    for (const json &product : engine.state().store.all("Product")) {
        ++products;
        // The comparison adds 1 or 0, which gives the expected count for "true"; the products left
        // over are those expected for "false".
        sellable += product["sellable"] == true;
    }
    for (const auto &[table, path] : {std::pair{"prd_product", "sellable"}, std::pair{"prd_product", "batch_management"},
                                      std::pair{"sal_detail", "product.buyable"}}) {
        SCOPED_TRACE(std::string(table) + "." + path);
        const json values = ok("GET", "/Stat/Custom/DistinctValues", nullptr, {{"table_slug", table}, {"field", path}});
        ASSERT_FALSE(values.empty());
        for (const json &value : values)
            EXPECT_TRUE(value == "true" || value == "false") << value;
        // Only "true" is required among the groups, because a flag may happen to be set on every
        // product.
        const std::set<std::string> grouped = keysOf(groupBy(table, {path}));
        EXPECT_TRUE(grouped.count("true")) << path;
    }
    EXPECT_EQ(totalOf(groupBy("prd_product", json::array(), sumOf(""),
                              {{{"field", "sellable"}, {"op", "in"}, {"values", {"true"}}}})),
              double(sellable));
    EXPECT_EQ(totalOf(groupBy("prd_product", json::array(), sumOf(""),
                              {{{"field", "sellable"}, {"op", "in"}, {"values", {"false"}}}})),
              double(products - sellable));
}

TEST_F(StatQuerySourcesTest, ACreditNoteCountsAgainstTheInvoicesOfItsCustomer)
{
    // What each customer was invoiced for goods (the crates billed with them
    // are no sale), its credit notes deducted.
    std::map<std::string, double> net;
    bool credited = false;
    for (const json &invoice : engine.state().store.all("SaleInvoice")) {
        const bool credit = invoice["type"] == "CREDIT_NOTE";
        credited = credited || credit;
        // The sign comes from the document type alone, whichever sign the stored amounts carry. An
        // invoice of 120 with 20 of crates adds 100, and a credit note of 30 without crates takes
        // off 30, leaving the customer at 70.
        net[invoice["customerCompanyName"].get<std::string>()]
            += (credit ? -1 : 1)
               * (std::abs(invoice["amountExcludingTax"].get<double>())
                  - std::abs(invoice.value("amountDeposit", 0.0)));
    }
    // Without a credit note, a query that ignored the document type would give the same sums and
    // pass.
    ASSERT_TRUE(credited) << "the demo folder holds an invoiced credit note";
    ASSERT_TRUE(net.count("Restaurant La Criée"));
    const json groups = groupBy("sal_invoice", {"customer"}, sumOf("total_excl_tax"));
    // Equal sizes rule out a customer too many, such as a separate or nameless group for the
    // credit notes.
    ASSERT_EQ(groups.size(), net.size()) << groups.dump();
    for (const auto &[customer, amount] : net)
        EXPECT_NEAR(groups[customer]["f0"].get<double>(), amount, 0.005) << customer;
}

} // namespace
} // namespace zavo::server::testing
