// The fixed statistics reports computed from the folder's documents: new
// invoiced sales raise exactly their customer's, family's and product's
// figures, the period and the groupings are honoured, and bad queries are
// refused.
#include "iso_time.h"
#include "sales_test_support.h"
#include "server_fixture.h"
#include "server_state.h"

#include <cstdio>
#include <map>
#include <set>

namespace zavo::server::testing {

namespace {

// Runs each test against its own engine holding the demo folder, signed in as the administrator.
// addCustomerSales writes a customer, a product and their groupings straight into the store and
// keeps their ids in the members, which addSales then reads, so it must run first. A report is
// then asked for over the server's routes, and entryWith picks out the entry of that new customer,
// product, family or category. As these records are new, their figures come from the test's own
// sales alone, whatever the demo folder already holds.
class StatisticsTest : public EngineTest
{
protected:
    StatisticsTest()
        : EngineTest({}, demoDayOptions())
    {}
    void SetUp() override
    {
        signInAdmin();
        // The day comes from the engine's clock and not from the machine's, so sales dated today
        // fall in the year and month that the engine itself takes as current.
        today = localDay(engine.state().clock.now());
    }

    // A customer in a new family and round, with one new product in a new
    // category, and `amounts` as invoiced sales delivered on `day`.
    void addCustomerSales(const std::vector<double> &amounts, const std::string &day)
    {
        // The records go directly into the store without passing through the request handlers, so
        // they hold just the fields written here. A second call would replace the ids in the
        // members, and later addSales calls would then add to the newer customer and product.
        ServerState &state = engine.state();
        familyId = state.store.nextId("ValueItem");
        state.store.put("ValueItem", {{"id", familyId}, {"code", "FAMT"}, {"name", "Famille test"}});
        categoryId = state.store.nextId("ValueItem");
        // Family and category are both ValueItem documents. What tells them apart is the field
        // that names them: familyId on the customer, categoryId on the product.
        state.store.put("ValueItem", {{"id", categoryId}, {"code", "CATT"}, {"name", "Catégorie test"}});
        roundId = state.store.nextId("DeliveryRound");
        state.store.put("DeliveryRound", {{"id", roundId}, {"code", "RT"}, {"name", "Tournée test"}});
        customerId = state.store.nextId("Customer");
        state.store.put("Customer",
                        {{"id", customerId},
                         {"code", "CTEST"},
                         {"companyName", "Client test"},
                         {"familyId", familyId},
                         {"deliveryRoundId", roundId}});
        productId = state.store.nextId("Product");
        state.store.put("Product",
                        {{"id", productId},
                         {"code", "PTEST"},
                         {"label1", "Article test"},
                         {"label2", ""},
                         {"categoryId", categoryId},
                         {"productDefinitionCode", "MEAT"}});
        addSales(amounts, day);
    }

    // More invoiced sales of that customer and product.
    void addSales(const std::vector<double> &amounts, const std::string &day)
    {
        ServerState &state = engine.state();
        // Each amount becomes a sale of its own with a single line, so {400.25, 600.5} makes two
        // delivery notes worth 1000.75 together. An empty vector adds nothing.
        for (const double amount : amounts) {
            const long long headerId = state.store.nextId("Sale");
            // The sale carries the round itself, beside the customer's own, because the ranking by
            // round goes by the document. Without it the "Tournée test" slice could not be
            // expected to hold these amounts.
            state.store.put("Sale",
                            {{"id", headerId},
                             {"type", "ORDER"},
                             {"status", "F"},
                             {"header", "BL-T" + std::to_string(headerId)},
                             {"customerId", customerId},
                             {"deliveryRoundId", roundId},
                             {"deliveryDate", day + "T00:00:00.000"}});
            // Box, unit and weight are the same on each line and bear no relation to the amount,
            // so tests built on these sales should check amounts and counts, not a price worked
            // out from the weight.
            state.store.put("SaleDetail",
                            {{"id", state.store.nextId("SaleDetail")},
                             {"headerId", headerId},
                             {"productId", productId},
                             {"productCode", "PTEST"},
                             {"box", 1},
                             {"unit", 2},
                             {"weight", 3},
                             {"amountExcludingTax", amount}});
        }
    }

    // Uses EXPECT because a fatal ASSERT cannot return from a function that gives back a value. On
    // any other status the failure is recorded and an empty object is returned, so the response is
    // read only from a 200 answer.
    json report(const std::string &path, QueryMap query = {})
    {
        const Answer answer = send("GET", path, nullptr, std::move(query));
        EXPECT_EQ(answer.status, 200) << path << " " << answer.body.dump();
        return answer.status == 200 ? answer.response() : json::object();
    }

    std::string today;
    // Zero until addCustomerSales has run. The test framework builds a new fixture for each test,
    // so no id is carried from one test to the next.
    long long familyId = 0, categoryId = 0, customerId = 0, productId = 0, roundId = 0;
};

// Returns the first match, or null when there is none, so callers assert the pointer before
// reading through it. The pointer leads into `list`, which must outlive it: pass part of a named
// document, not of a temporary. An entry lacking the key compares as null, so searching for a null
// value would also match entries without that key.
const json *entryWith(const json &list, const char *key, const json &value)
{
    for (const json &entry : list)
        if (entry.value(key, json()) == value)
            return &entry;
    return nullptr;
}

// C0007's address goes with the morning round R1, but on Fridays with the
// afternoon round R2: a new document takes the round of its delivery day,
// and the ranking counts each delivered order on its own document's round.
TEST_F(StatisticsTest, ADocumentTakesTheRoundOfItsDayAndIsCountedOnIt)
{
    const auto newOrder = [this](const std::string &day, const char *state) {
        const Answer made = send("POST",
                                 "/Sale/New",
                                 {{"customerId", 7},
                                  {"desiredDeliveryDate", day + "T00:00:00.000"},
                                  {"state", state},
                                  {"documentLanguageIdentifier", nullptr}});
        EXPECT_EQ(made.status, 200) << made.body.dump();
        return made.response();
    };
    // 18 December 2026 is a Friday and 21 December a Monday, so the same customer gets two
    // different rounds from the delivery date alone. Changing either date means checking its
    // weekday again.
    const json friday = newOrder("2026-12-18", "Q");
    EXPECT_EQ(friday["deliveryRoundId"], 25) << "the Friday rule's round";
    EXPECT_EQ(friday["deliveryRoundCode"], "R2");
    EXPECT_EQ(newOrder("2026-12-21", "Q")["deliveryRoundId"], 24) << "a Monday: the address's";

    // Gives the amount of each round by its name. The demo folder already has sales on these
    // rounds, so the test compares two readings and not one absolute figure.
    const auto roundSells = [this] {
        std::map<std::string, double> slices;
        const json ranking
            = report("/Stat/ThirdParty/Palmares", {{"third_party_type", "C"}, {"number", "1000"}});
        for (const json &slice : ranking["thirdPartyRoundSells"])
            slices[slice["name"].get<std::string>()] = slice["amount"].get<double>();
        return slices;
    };
    // Read after the two "Q" orders above and before the "O" order, so the difference between the
    // readings can come only from the order that is created, filled and confirmed in between.
    const auto before = roundSells();
    const json monday = newOrder("2026-12-21", "O");
    const long long id = monday["id"];
    // A quantity of 10 at 15.00 makes the 150.00 expected on the morning round below.
    ASSERT_EQ(send("POST", "/Sale/Detail/New", saleLineBody(id, 1, "N", 2, 2, 10, 15.00)).status, 200);
    ASSERT_EQ(send("POST", "/Sale/Confirm", id, {{"id", std::to_string(id)}}).status, 200);
    const auto after = roundSells();
    // A round missing from the ranking counts as 0, so the comparison also works when a round had
    // no slice before the order or has none after it.
    const auto on = [](const std::map<std::string, double> &slices, const std::string &round) {
        const auto found = slices.find(round);
        return found == slices.end() ? 0.0 : found->second;
    };
    EXPECT_NEAR(on(after, "Tournée du matin") - on(before, "Tournée du matin"), 150.00, 0.005);
    EXPECT_NEAR(on(after, "Tournée de l'après-midi"), on(before, "Tournée de l'après-midi"), 0.005)
        << "not on a round whose stops name the customer";
}

TEST_F(StatisticsTest, InvoicedSalesRaiseTheirCustomerProductAndFamilyFigures)
{
    addCustomerSales({400.25, 600.5}, today);
    const json customers = report("/Stat/ThirdParty/Palmares", {{"third_party_type", "C"}, {"number", "1000"}});
    const json *ranked = entryWith(customers["topThirdPartys"], "thirdPartyId", customerId);
    ASSERT_TRUE(ranked);
    EXPECT_DOUBLE_EQ((*ranked)["totalAmount"].get<double>(), 1000.75);
    // The slices by round are found by name, so the new round's name must differ from those of the
    // demo rounds.
    const json *slice = entryWith(customers["thirdPartyRoundSells"], "name", "Tournée test");
    ASSERT_TRUE(slice);
    EXPECT_DOUBLE_EQ((*slice)["amount"].get<double>(), 1000.75);

    const json products = report("/Stat/Product/Palmares", {{"number", "1000"}});
    const json *product = entryWith(products["products"], "id", productId);
    ASSERT_TRUE(product);
    EXPECT_EQ((*product)["categoryName"], "Catégorie test");
    EXPECT_EQ((*product)["productDefinitionCode"], "MEAT");

    const json families = report("/Stat/Customer/SellsByFamilies", {{"startDate", ""}, {"endDate", ""}});
    const json *family = entryWith(families["sellsByFamilies"], "customerFamilyId", familyId);
    ASSERT_TRUE(family);
    // Both sales fall on the same day and so share one detail entry, with their amounts added to
    // 1000.75 and two delivery notes counted.
    ASSERT_EQ((*family)["details"].size(), 1u);
    EXPECT_DOUBLE_EQ((*family)["details"][0]["amountExcludingTax"].get<double>(), 1000.75);
    EXPECT_EQ((*family)["details"][0]["deliveryNoteCount"], 2);

    const json years = report("/Stat/ThirdParty/ComparativeNN1", {{"third_party_type", "C"}});
    const json *year = entryWith(years["items"], "thirdPartyId", customerId);
    ASSERT_TRUE(year);
    ASSERT_EQ((*year)["currentYear"]["months"].size(), 12u);
    // Characters 5 and 6 of the day are the month, and the list starts at January as index 0:
    // "2026-12-23" gives 12, so index 11. A leading zero does no harm, as std::stoi reads "08" as
    // decimal 8.
    EXPECT_DOUBLE_EQ((*year)["currentYear"]["months"][std::stoi(today.substr(5, 2)) - 1].get<double>(), 1000.75);
    EXPECT_DOUBLE_EQ((*year)["previousYear"]["total"].get<double>(), 0);
}

TEST_F(StatisticsTest, PeriodsBoundTheSalesReportsAndAnOpenBoundTakesAll)
{
    addCustomerSales({250}, "2024-03-15");
    struct Case
    {
        std::string start, end;
        bool counted;
    };
    // The one sale is on 15 March 2024. A period around it counts it, one starting on 1 April or
    // ending on 14 March leaves it out, and two empty bounds take it in again. The cases with one
    // empty bound show that the other bound still applies.
    for (const Case &c : std::vector<Case>{{"2024-03-01 00:00:00.000", "2024-03-31 00:00:00.000", true},
                                           {"2024-04-01 00:00:00.000", "", false},
                                           {"", "2024-03-14 00:00:00.000", false},
                                           {"", "", true}}) {
        SCOPED_TRACE(c.start + " .. " + c.end);
        const json categories = report("/Stat/Product/SellsByFamilies", {{"startDate", c.start}, {"endDate", c.end}});
        const json *category = entryWith(categories["productCategories"], "productCategoryId", categoryId);
        EXPECT_EQ(category != nullptr, c.counted);
        // The amount is read only when the category is there. If it is missing where it should be
        // counted, the check above has already failed, and the remaining periods are still tried.
        if (category)
            EXPECT_DOUBLE_EQ((*category)["lines"][0]["amountExcludingTax"].get<double>(), 250);
    }
}

TEST_F(StatisticsTest, FidelitySplitsTheMonthInFourWeeksTheLastToItsEnd)
{
    // The sale is on the last day of a month of 31 days, so it is lost if the fourth week stops at
    // seven days. That week starts on day 22, and its index 9 is day 31.
    addCustomerSales({10}, "2024-03-31");
    const json fidelity = report("/Stat/ThirdParty/Fidelity",
                                 {{"third_party_type", "C"}, {"month", "3"}, {"year", "2024"}, {"invoiced", "true"}});
    const json *item = entryWith(fidelity["thirdPartyFidelityItems"], "thirdPartyId", customerId);
    ASSERT_TRUE(item);
    EXPECT_EQ((*item)["week1Amounts"].size(), 7u);
    ASSERT_EQ((*item)["week4Amounts"].size(), 10u); // days 22 to 31
    EXPECT_DOUBLE_EQ((*item)["week4Amounts"][9].get<double>(), 10);
    EXPECT_DOUBLE_EQ((*item)["week4Amount"].get<double>(), 10);
}

TEST_F(StatisticsTest, HistoriesGroupByProductOrByPartner)
{
    // Two sales of one product to one customer on one day give a single group with two lines in
    // either mode. Only the group's code changes: the product's, then the customer's.
    addCustomerSales({30, 40}, "2024-03-10");
    for (const char *mode : {"PRODUCT", "PARTNER"}) {
        SCOPED_TRACE(mode);
        const Answer answer = send("POST",
                                   "/Stat/Product/History/Sale",
                                   {{"dateFrom", "2024-03-01T00:00:00.000"},
                                    {"dateTo", "2024-03-31T00:00:00.000"},
                                    {"groupingMode", mode}});
        ASSERT_EQ(answer.status, 200) << answer.body.dump();
        const json &history = answer.response();
        EXPECT_EQ(history["groupingMode"], mode);
        const json *group = entryWith(history["historyGroups"], "code", std::string(mode) == "PRODUCT" ? "PTEST" : "CTEST");
        ASSERT_TRUE(group);
        ASSERT_EQ((*group)["lines"].size(), 2u);
        EXPECT_EQ((*group)["lines"][0]["deliveryDate"], "2024-03-10");
        EXPECT_TRUE((*group)["lines"][0]["saleUnit"].is_object());
    }
    // Null dates leave both ends of the period open. Only the status is checked here, since the
    // arrivals come from the demo folder and not from this test.
    const Answer open = send("POST", "/Stat/Product/History/Arrival",
                             {{"dateFrom", nullptr}, {"dateTo", nullptr}, {"groupingMode", "PARTNER"}});
    EXPECT_EQ(open.status, 200) << open.body.dump();
}

// A comment typed between a delivery's lines is no goods: the history lists
// the delivered product alone, and the customer's figures are its own.
TEST_F(StatisticsTest, AHistoryListsTheDeliveredProductsAndNotTheCommentsBetweenThem)
{
    // The delivery date lies years after the demo day, so a history of that single day can be
    // expected to hold this order alone and the group can be read by its index.
    const json header = ok("POST",
                           "/Sale/New",
                           {{"customerId", 7},
                            {"desiredDeliveryDate", "2031-03-04T00:00:00.000"},
                            {"state", "O"},
                            {"documentLanguageIdentifier", nullptr}});
    const long long id = header["id"].get<long long>();
    ok("POST", "/Sale/Detail/New", saleLineBody(id, 25, "N", 1, 0, 10, 2));
    // Starts as a line for product 25 with zero quantities and price, then loses its product and
    // takes a comment code. It goes in before the confirmation, so the history meets it as part of
    // a confirmed order.
    json comment = saleLineBody(id, 25, "N", 0, 0, 0, 0);
    comment["productId"] = nullptr;
    comment["commentCode"] = "*livrer avant 8 h";
    ok("POST", "/Sale/Detail/New", comment);
    ok("POST", "/Sale/Confirm", id, {{"id", std::to_string(id)}});

    for (const char *mode : {"PRODUCT", "PARTNER"}) {
        SCOPED_TRACE(mode);
        const json history = ok("POST",
                                "/Stat/Product/History/Sale",
                                {{"dateFrom", "2031-03-04T00:00:00.000"},
                                 {"dateTo", "2031-03-04T00:00:00.000"},
                                 {"groupingMode", mode}});
        ASSERT_EQ(history["historyGroups"].size(), 1u) << history.dump();
        const json &lines = history["historyGroups"][0]["lines"];
        // A comment taken for goods would appear as a second line here or as a second group above.
        // The product line's 20 is its quantity of 10 at a price of 2.
        ASSERT_EQ(lines.size(), 1u) << history.dump();
        EXPECT_EQ(lines[0]["productCode"], "FRUI01");
        EXPECT_DOUBLE_EQ(lines[0]["amountExcludingTax"].get<double>(), 20);
    }
}

TEST_F(StatisticsTest, QueriesThatAreNotWholeNumbersOrKnownCodesAreRefused)
{
    // "5&x" and "2.5" both begin with a valid digit, so a parser that stops at the first odd
    // character would accept them as 5 and 2. The whole text has to be a number. Month 13 is a
    // whole number but out of range.
    const std::vector<std::pair<std::string, QueryMap>> refused = {
        {"/Stat/Product/Palmares", {{"number", "5&x"}}},
        {"/Stat/Product/Palmares", {{"number", "2.5"}}},
        {"/Stat/ThirdParty/Palmares", {{"third_party_type", "X"}, {"number", "5"}}},
        {"/Stat/ThirdParty/Fidelity", {{"third_party_type", "C"}, {"month", "13"}, {"year", "2024"}, {"invoiced", "true"}}},
        {"/Stat/ThirdParty/Fidelity", {{"third_party_type", "C"}, {"month", "3"}, {"year", "twenty"}, {"invoiced", "true"}}},
        {"/Stat/Customer/SellsByFamilies", {{"startDate", "yesterday"}, {"endDate", ""}}},
    };
    for (const auto &[path, query] : refused) {
        const Answer answer = send("GET", path, nullptr, query);
        EXPECT_EQ(answer.status, 400) << path << " " << answer.body.dump();
    }
}

// The first of the month `back` months before the one of `day`, "YYYY-MM-01".
std::string monthBefore(const std::string &day, int back)
{
    // Counts months from year 0 with January as 0, so going back across a new year needs no
    // special case. For "2024-03-15" and 3 back: 2024 * 12 + 3 - 1 - 3 = 24287, which is year 2023
    // with remainder 11, giving "2023-12-01".
    const int index = std::stoi(day.substr(0, 4)) * 12 + std::stoi(day.substr(5, 2)) - 1 - back;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-01", index / 12, index % 12 + 1);
    return text;
}

// What each statistics answer takes from the store: one pass over the lines,
// shared with the store's cache, and each record its lines name read once.
// The counts must not grow with the lines: a copy or a read per line costs
// tens of microseconds each over the lines of a busy folder.
TEST_F(StatisticsTest, AnswersTakeTheLinesInOnePassWithoutCopyingOrReadingPerLine)
{
    // Passing through a number drops the leading zero, so "03" becomes "3", the form in which the
    // other fidelity queries send the month.
    const std::string month = std::to_string(std::stoi(today.substr(5, 2)));
    const json history{{"dateFrom", today.substr(0, 8) + "01T00:00:00.000"}, {"dateTo", nullptr}, {"groupingMode", "PRODUCT"}};
    const json marginsByProduct{{"table_slug", "sal_detail"},
                                {"group_by", {"product_code"}},
                                {"fields", {{{"path", "margin_gross_amount"}, {"aggregator", "sum"}, {"key", "f0"}}}}};
    struct Request
    {
        std::string method, path;
        QueryMap query;
        json body;
    };
    // Each path may appear only once. The counts are stored under path and collection, and the
    // final comparison takes index 0 as the run with 10 lines and index 1 as the run with 300. A
    // repeated path would mix its counts into the same list.
    const std::vector<Request> requests{
        {"GET", "/Stat/ThirdParty/Palmares", {{"third_party_type", "C"}, {"number", "10"}}, nullptr},
        {"GET", "/Stat/Product/Palmares", {{"number", "10"}}, nullptr},
        {"GET", "/Stat/Customer/SellsByFamilies", {{"startDate", ""}, {"endDate", ""}}, nullptr},
        {"GET", "/Stat/Product/SellsByFamilies", {{"startDate", ""}, {"endDate", ""}}, nullptr},
        {"GET", "/Stat/ThirdParty/ComparativeNN1", {{"third_party_type", "C"}}, nullptr},
        {"GET", "/Stat/ThirdParty/Fidelity",
         {{"third_party_type", "C"}, {"month", month}, {"year", today.substr(0, 4)}, {"invoiced", "true"}}, nullptr},
        {"POST", "/Stat/Product/History/Sale", {}, history},
        {"POST", "/Stat/Custom/GroupBy", {}, marginsByProduct}};
    const char *collections[] = {"Sale", "SaleDetail", "Customer", "Product", "ValueItem", "Unit"};
    DocumentStore &store = engine.state().store;
    // Per request and collection: the copies and the one-by-one reads, with 10 and 300 more lines.
    std::map<std::string, std::vector<std::pair<std::size_t, std::size_t>>> taken;
    addCustomerSales(std::vector<double>(10, 12.5), today);
    // Works on a copy and puts it back before anything is counted. Giving the product a sell unit
    // makes its lines name a Unit document, so reads of that collection are put to the test too.
    json product = *store.find("Product", productId); // sold in a unit of its own
    product["defaultSellUnitId"] = store.all("Unit").front()["id"];
    store.put("Product", product);
    // The first round adds nothing and measures the 10 sales already there. The second adds 290
    // and measures 300.
    for (const std::size_t more : {0u, 290u}) {
        addSales(std::vector<double>(more, 12.5), today);
        for (const Request &request : requests) {
            // Both counters are taken after addSales and just before the request, so the test's
            // own work on the store is not charged to the answer.
            const std::size_t passesBefore = store.wholeReads("SaleDetail");
            const DocumentStore::ReadTally tally;
            const Answer answer = send(request.method, request.path, request.body, request.query);
            ASSERT_EQ(answer.status, 200) << request.path << " " << answer.body.dump();
            // Exactly one pass is expected: a second pass fails, and so does an answer that makes
            // none.
            EXPECT_EQ(store.wholeReads("SaleDetail") - passesBefore, 1u) << request.path << ": passes over the lines";
            for (const char *collection : collections)
                taken[request.path + " " + collection].push_back({tally.copiesOf(collection), tally.of(collection)});
        }
    }
    // Only equality between the two runs is required, so an answer may copy or read any fixed
    // number of records. Both entries are sure to exist, because a failed request ends the test
    // before this point.
    for (const auto &[what, counts] : taken) {
        EXPECT_EQ(counts[1].first, counts[0].first)
            << what << " copied " << counts[0].first << " times for 10 more lines, " << counts[1].first << " for 300";
        EXPECT_EQ(counts[1].second, counts[0].second)
            << what << " read " << counts[0].second << " times for 10 more lines, " << counts[1].second << " for 300";
    }
}

TEST_F(StatisticsTest, TheDemoFolderHoldsAYearAndAHalfOfInvoicedSalesAndReceivedPurchases)
{
    // Every customer bought and every supplier of a product delivered, last year too.
    std::set<json> productSuppliers;
    // A product without a supplier may add a null to the set, which matches no supplier's id and
    // so does not change the count below.
    for (const json &product : engine.state().store.all("Product"))
        productSuppliers.insert(product["defaultSupplierId"]);
    for (const char *type : {"C", "S"}) {
        SCOPED_TRACE(type);
        const bool customers = std::string(type) == "C";
        const json years = report("/Stat/ThirdParty/ComparativeNN1", {{"third_party_type", type}});
        std::size_t partners = 0, pastPartners = 0;
        // The condition adds 1 or 0. Every customer counts, but a supplier counts only if some
        // product names it as its default, since the others need not have delivered anything.
        for (const json &partner : engine.state().store.all(customers ? "Customer" : "Supplier"))
            partners += customers || productSuppliers.count(partner["id"]);
        for (const json &item : years["items"])
            pastPartners += item["previousYear"]["total"].get<double>() > 0;
        EXPECT_EQ(pastPartners, partners) << "every demo partner bought or sold";
        const json ranking = report("/Stat/ThirdParty/Palmares", {{"third_party_type", type}, {"number", "5"}});
        EXPECT_EQ(ranking["topThirdPartys"].size(), 5u);
        EXPECT_FALSE(ranking["thirdPartyFamilySells"].empty());
    }
    const json customers = report("/Stat/ThirdParty/Palmares", {{"third_party_type", "C"}, {"number", "5"}});
    EXPECT_FALSE(customers["thirdPartyRoundSells"].empty()) << "customers are in rounds by their stops";

    // A month a year ago: its fidelity by week and its history by customer.
    const std::string month = monthBefore(today, 12);
    const json fidelity = report("/Stat/ThirdParty/Fidelity",
                                 {{"third_party_type", "C"},
                                  {"month", std::to_string(std::stoi(month.substr(5, 2)))},
                                  {"year", month.substr(0, 4)},
                                  {"invoiced", "true"}});
    ASSERT_FALSE(fidelity["thirdPartyFidelityItems"].empty());
    // The second week covers days 8 to 14, so both of those sales fall in it.
    EXPECT_GT(fidelity["week2AverageAmount"].get<double>(), 0) << "sales on the 9th and 12th";
    // The last day of a history is counted, as the test asking for a single day in 2031 relies on.
    // This period is therefore the whole month and the first day of the next.
    const Answer history = send("POST",
                                "/Stat/Product/History/Sale",
                                {{"dateFrom", month + "T00:00:00.000"},
                                 {"dateTo", monthBefore(today, 11) + "T00:00:00.000"},
                                 {"groupingMode", "PARTNER"}});
    ASSERT_EQ(history.status, 200) << history.body.dump();
    const json &groups = history.response()["historyGroups"];
    ASSERT_GE(groups.size(), 10u);
    // The year-old month's delivery notes, and the credit note of a price put right.
    for (const json &group : groups)
        for (const json &line : group["lines"]) {
            const std::string prefix = line["header"].get<std::string>().substr(0, 2);
            const double amount = line["amountExcludingTax"].get<double>();
            // A "VE" line must have a positive amount and an "AV" line a negative one, and any
            // other prefix fails. Sales made by addSales have headers starting with "BL", so they
            // must stay out of this period.
            EXPECT_TRUE(prefix == "VE" ? amount > 0 : prefix == "AV" && amount < 0) << line.dump().substr(0, 300);
            EXPECT_FALSE(line["productFamilyName"].get<std::string>().empty());
        }
    const json categories = report("/Stat/Product/SellsByFamilies",
                                   {{"startDate", month + " 00:00:00.000"}, {"endDate", ""}});
    EXPECT_GE(categories["productCategories"].size(), 2u);
    // The response is copied into `arrivals` within the same statement, because the Answer it
    // comes from is a temporary that ends there.
    const json arrivals = send("POST",
                               "/Stat/Product/History/Arrival",
                               {{"dateFrom", month + "T00:00:00.000"}, {"dateTo", nullptr}, {"groupingMode", "PARTNER"}})
                              .response();
    EXPECT_FALSE(arrivals["historyGroups"].empty());
}

} // namespace

} // namespace zavo::server::testing
