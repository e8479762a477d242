// The searches of the product, customer and supplier lists against the demo
// folder: every criterion those lists send, and the sorts of their columns.
#include "server_fixture.h"

#include <algorithm>
#include <set>

namespace zavo::server::testing {
namespace {

class ListSearchesTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // The codes of every match, in the server's order.
    std::vector<std::string> codes(const std::string &path, json body)
    {
        body["_Take"] = -1;
        const Answer answer = send("POST", path, body);
        EXPECT_EQ(answer.status, 200) << body.dump() << " -> " << answer.body.dump();
        std::vector<std::string> found;
        if (answer.status == 200)
            for (const auto &row : answer.response()["dataList"])
                found.push_back(row["code"].get<std::string>());
        return found;
    }
    // The products on the customer's orders and delivery notes, its quotes left out.
    std::set<std::string> orderedBy(long long customerId)
    {
        std::set<std::string> products;
        for (const json &line : engine.state().store.all("SaleDetail")) {
            const auto header = engine.state().store.find("Sale", line["headerId"].get<long long>());
            if (header && (*header)["customerId"] == customerId && (*header)["status"] != "Q"
                && (*header)["type"] == "ORDER")
                products.insert(line["productCode"].get<std::string>());
        }
        return products;
    }
    std::set<std::string> codeSet(const std::string &path, const json &body)
    {
        const auto found = codes(path, body);
        return {found.begin(), found.end()};
    }
};

struct SearchCase
{
    const char *name;
    json body;
    std::set<std::string> expected;
};

TEST_F(ListSearchesTest, ProductCriteriaRestrictTheList)
{
    const SearchCase cases[] = {
        // Tariff lines of "WHOLESALE".
        {"tariff", {{"tariff_id", 89}}, {"CABI01", "HUIT01", "BOEU01", "BAR01"}},
        {"tariff without lines", {{"tariff_id", 4242}}, {}},
        // Arrival lines of the supplier's orders and receipts; its quotes do not count.
        // Supplier 10 also delivered the Muscadet of the month's wine receipt,
        // and the cognac of November's.
        {"ordered by supplier",
         {{"ordered_by_supplier_id", 10}},
         {"LEGU01", "LEGU02", "LEGU03", "LEGU04", "BOIS01", "BOIS03", "BOIS04"}},
        // The fish supplier's deliveries of the past and the day's orders.
        {"ordered by the fish supplier", {{"ordered_by_supplier_id", 1}}, {"SAUM01", "SAUM02", "THON01"}},
        {"ordered by customer", {{"ordered_by_customer_id", 2}}, orderedBy(2)},
        {"quotes of the customer left out", {{"ordered_by_customer_id", 3}}, orderedBy(3)},
        // Default supplier or a supplier reference.
        {"supplier's products",
         {{"supplier_id", 9}},
         {"FROM03", "OEUF01", "FRUI01", "FRUI02", "FRUI03", "FRUI04", "BOIS02"}},
        {"typed supplier code", {{"supplier", {"f0004"}}}, {"HUIT01", "HUIT02", "MOUL01"}},
        {"typed supplier name",
         {{"supplier", {"Brionnais"}}},
         {"HUIT01", "CREV01", "EPIC01", "EPIC02", "EPIC03", "EPIC04", "EPIC05"}},
        {"criteria together",
         {{"tariff_id", 88}, {"ordered_by_customer_id", 2}, {"family", {"GROCERY"}}},
         {"EPIC01"}},
        {"brand and family codes",
         {{"brand", {"PRAIRIE"}}, {"family", {"DAIRY", "FISH"}}},
         {"FROM01", "FROM02", "BEUR01", "BEUR02", "OEUF01"}},
        {"unknown code", {{"origin", {"NOWHERE"}}}, {}},
        {"not sellable", {{"sellable", false}}, {}},
        {"search with a chip", {{"search", "sau"}, {"tariff_id", 90}}, {"SAUM02"}},
    };
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codeSet("/Product/Search", c.body), c.expected);
    }
}

TEST_F(ListSearchesTest, ProductColumnsSortByTheNamesTheyShowAndPageTheResult)
{
    const auto byFamily = codes("/Product/Search",
                                {{"_SortBy", {{"family_name", "ASC"}}}, {"brand", {"PRAIRIE"}}});
    // Every one of them is in "Produits laitiers": the order of creation stays.
    EXPECT_EQ(byFamily,
              (std::vector<std::string>{"FROM01", "FROM02", "BEUR01", "BEUR02", "OEUF01"}));

    const Answer page
        = send("POST",
               "/Product/Search",
               {{"_Page", 2}, {"_Take", 14}, {"_SortBy", {{"default_supplier_code", "DESC"}}}});
    ASSERT_EQ(page.status, 200) << page.body.dump();
    EXPECT_EQ(page.response()["totalListCount"], 41);
    ASSERT_EQ(page.response()["dataList"].size(), 14u);
    // Rows come in their reply form, and the sort runs over the whole result.
    std::string previous = "zzz";
    for (const auto &product : page.response()["dataList"]) {
        const std::string code = product["defaultSupplier"]["code"].get<std::string>();
        EXPECT_LE(code, previous);
        previous = code;
    }
    EXPECT_EQ(codes("/Product/Search", {{"_SortBy", {{"category_name", "DESC"}}}}).front(),
              "THON01"); // "Surgelé" before "Frais"
    EXPECT_EQ(codes("/Product/Search", {{"_SortBy", {{"label1", "DESC"}}}}).size(), 41u);

    for (const json &bad : {json{{"_SortBy", {{"price", "ASC"}}}},
                            json{{"_SortBy", {{"family_name", "UP"}}}},
                            json{{"tariff_id", "BASE"}},
                            json{{"supplier", 12}}}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_EQ(send("POST", "/Product/Search", bad).status, 400);
    }
}

TEST_F(ListSearchesTest, CustomerCriteriaRestrictTheList)
{
    const SearchCase cases[] = {
        // Tariffs are named by the codes of the tariff list.
        {"tariff code", {{"tariffs", {"wholesale"}}}, {"C0016"}},
        {"tariff without customers", {{"tariffs", {"PROMO"}}}, {}},
        {"has a tariff and a family",
         {{"have_tariff", true}, {"families", {"WHOLESALE"}}},
         {"C0016", "C0024"}},
        {"without tariff", {{"have_tariff", false}}, {}},
        {"contact's full name", {{"contact", "camille LAURENT"}}, {"C0001", "C0016"}},
        {"contact e-mail", {{"contact", "@marche.fr"}}, {"C0024"}},
        {"tag", {{"tag", "PROMO"}}, {}},
    };
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codeSet("/Customer/Search", c.body), c.expected);
    }
    // An empty text restricts nothing.
    EXPECT_EQ(codes("/Customer/Search", {{"contact", ""}, {"tag", ""}}).size(), 26u);

    // Delivery round and representative, checked against the records themselves.
    const Answer first = send("GET", "/Customer/GetByCode", nullptr, {{"code", "C0001"}});
    ASSERT_EQ(first.status, 200);
    const std::string round = first.response()["addresses"][0]["deliveryRound"]["code"];
    const auto onRound = codeSet("/Customer/Search", {{"delivery_round", round}});
    EXPECT_TRUE(onRound.count("C0001"));
    EXPECT_LT(onRound.size(), 25u);
    const std::string login = first.response()["representative"]["code"];
    for (const auto &code : codes("/Customer/Search", {{"representative", login}})) {
        const json customer
            = send("GET", "/Customer/GetByCode", nullptr, {{"code", code}}).response();
        EXPECT_EQ(customer["representative"]["code"], login) << code;
    }
    EXPECT_EQ(send("POST", "/Customer/Search", {{"have_tariff", "yes"}}).status, 400);
}

TEST_F(ListSearchesTest, SupplierCriteriaRestrictTheList)
{
    const SearchCase cases[] = {
        // Suppliers of the products named by their code or label.
        {"product code", {{"product", {"legu04"}}}, {"F0010", "F0001"}},
        {"product label and code", {{"product", {"Huître", "BOIS02"}}}, {"F0004", "F0005", "F0009"}},
        {"pick-up round by name",
         {{"pick_up_round", "Ramasse intérieure"}, {"family", {"FISHING"}}},
         {"F0003", "F0009", "F0017"}},
        {"pick-up round by code", {{"pick_up_round", "p1"}, {"family", {"FARMING"}}}, {}},
        {"contact", {{"contact", "Etcheverry"}}, {"F0012"}},
        {"tag", {{"tag", "NEW"}}, {}},
    };
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codeSet("/Supplier/Search", c.body), c.expected);
    }
    // Lots: the demo receipts made lots of their suppliers' products.
    const auto withLots = codeSet("/Supplier/Search", {{"has_active_lot", true}});
    const auto withoutLots = codeSet("/Supplier/Search", {{"has_active_lot", false}});
    EXPECT_FALSE(withLots.empty());
    EXPECT_EQ(withLots.size() + withoutLots.size(), 17u);
    EXPECT_TRUE(withoutLots.count("F0016"));
    for (const char *key : {"has_lot_in_family_id", "has_lot_in_category_id"}) {
        SCOPED_TRACE(key);
        const auto scoped = codeSet("/Supplier/Search", {{key, 999999}});
        EXPECT_TRUE(scoped.empty());
    }
    // The first lot a supplier delivered: the lots the demo production
    // orders made have no supplier.
    const Answer lots = send("POST", "/Stock/Lot/Search", {{"_Page", 1}, {"_Take", -1}});
    ASSERT_EQ(lots.status, 200) << lots.body.dump();
    json lot;
    for (const auto &candidate : lots.response()["dataList"])
        if (candidate["supplierCode"].is_string()) {
            lot = candidate;
            break;
        }
    ASSERT_TRUE(lot.is_object()) << "no delivered lot";
    EXPECT_TRUE(codeSet("/Supplier/Search", {{"has_lot_for_product_id", lot["productId"]}})
                    .count(lot["supplierCode"].get<std::string>()));

    // The supplier list's first request, paged by 13: two pages.
    const Answer second = send("POST",
                               "/Supplier/Search",
                               {{"_Page", 2}, {"_Take", 13}, {"_SortBy", {{"code", "ASC"}}}});
    ASSERT_EQ(second.status, 200);
    EXPECT_EQ(second.response()["totalListCount"], 17);
    EXPECT_EQ(second.response()["dataList"].size(), 4u);
    EXPECT_EQ(second.response()["dataList"][0]["code"], "F0014");
}

} // namespace
} // namespace zavo::server::testing
