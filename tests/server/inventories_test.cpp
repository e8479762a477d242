// Stock-takes: numbering, the selection by criteria and by products, the
// preparation by lot from the stock rows, counts, re-preparation, the
// termination that corrects the stock, the refusals by status, and who may write.
#include "sanitizer_build.h"
#include "server_fixture.h"

#include <ctime>
#include <chrono>
#include <set>

namespace zavo::server::testing {
namespace {

// The id of the demo warehouse named "Chambre froide". created() checks that name against it, so
// demo data that moves the warehouse to another id shows up there first.
constexpr long long kColdStore = 2;

// The tests act as a client would, through requests, and read engine.state().store directly where
// the effect on stock or history is what counts. The usual course is created(), select(), run() on
// Prepare, count() for the goods, then run() on Terminate. The order matters, because the server
// refuses most of these steps in the wrong status.
class InventoriesTest : public EngineTest
{
protected:
    // Every test starts with the admin's rights. The one about rights swaps the token for the
    // operator's halfway through.
    void SetUp() override { signInAdmin(); }

    // For requests that have to succeed. The status check is an EXPECT, so a refusal is reported
    // with its body and the test still goes on with whatever the response holds. Use send()
    // directly where a refusal is the expected result.
    json ok(const std::string &method, const std::string &path, const json &body = nullptr,
            QueryMap query = {})
    {
        const Answer answer = send(method, path, body, std::move(query));
        EXPECT_EQ(answer.status, 200) << method << " " << path << ": " << answer.body.dump();
        return answer.response();
    }

    // Opens an empty stock-take of the cold store, in status "S", the one status in which these
    // tests select products and prepare.
    long long created()
    {
        const json inventory = ok("POST", "/Inventory/New",
                                  {{"date", "2026-12-01T08:30:00"}, {"warehouseId", kColdStore}});
        EXPECT_EQ(inventory["status"], "S");
        EXPECT_EQ(inventory["warehouse"]["name"], "Chambre froide");
        return inventory["id"].get<long long>();
    }

    // Adds the listed products to the selection, or takes them out when adding is false. With
    // "all" false and each criterion null, productIds alone decides. The answer comes back
    // unchecked because some callers expect a refusal.
    Answer select(long long id, bool adding, json productIds)
    {
        return send("PUT", "/Inventory/Product/Select",
                    {{"inventoryId", id}, {"isSelection", adding}, {"all", false},
                     {"categoryId", nullptr}, {"familyId", nullptr}, {"subFamilyId", nullptr},
                     {"supplierId", nullptr}, {"brandId", nullptr}, {"productIds", productIds}});
    }

    // Posts a step of the stock-take with its id in the query and no body. reprepare has three
    // states: empty leaves only_reprepare out of the query altogether, which Terminate refuses
    // with 400, while true and false are sent as text.
    Answer run(const std::string &path, long long id, std::optional<bool> reprepare = {})
    {
        QueryMap query{{"inventory_id", std::to_string(id)}};
        if (reprepare)
            query.emplace("only_reprepare", *reprepare ? "true" : "false");
        return send("POST", path, nullptr, query);
    }

    // The callers pick lines by position, so they depend on the order in which the search returns
    // them as well as on its content.
    json lines(long long id)
    {
        return ok("POST", "/Inventory/Detail/Search",
                  {{"_Page", 0}, {"_Take", -1}, {"inventoryId", id}})["dataList"];
    }

    // Enters one weighing. Entries for the same product and lot add up rather than replace each
    // other: 100 and then 20.5 make 120.5 kg. A null lot addresses the line prepared without one.
    // The returned movement carries the id needed to remove it again.
    json count(long long id, long long product, json lot, double weight)
    {
        return ok("POST", "/Inventory/Movement/Add",
                  {{"inventoryId", id}, {"productId", product}, {"lotId", lot}, {"box", 0},
                   {"unit", 0}, {"weight", weight}, {"volume", 0}, {"unitId", 1}});
    }

    // Reads the stored row itself, so that a check does not depend on how a request presents the
    // stock. When no row matches, the result is a JSON null, and reading a weight from it throws
    // instead of passing for 0.
    json stockRow(long long lot, long long warehouse)
    {
        for (const auto &row : engine.state().store.all("Stock"))
            if (row["lotId"] == lot && row["warehouseId"] == warehouse)
                return row;
        return json();
    }

    // A purchase line of the product received at once into the warehouse.
    json receive(long long product, double weight, double boxes, long long warehouse)
    {
        // The receipt comes first because its line refers to it by headerId. The line that is
        // returned names the lot the goods went into, which the callers check.
        const long long receipt = ok("POST",
                                     "/Arrival/New",
                                     {{"supplierId", 9},
                                      {"desiredDeliveryDate", "2026-12-16T00:00:00.000"},
                                      {"state", "C"},
                                      {"documentLanguageIdentifier", nullptr}})["id"];
        return ok("POST",
                  "/Arrival/Detail/New",
                  {{"headerId", receipt},
                   {"position", nullptr},
                   {"productId", product},
                   {"commentCode", nullptr},
                   {"status", "C"},
                   {"label1", ""},
                   {"label2", ""},
                   {"supplierLot", ""},
                   {"supplierProductReference", ""},
                   {"tare", 0.0},
                   {"box", boxes},
                   {"unit", 0.0},
                   {"weight", weight},
                   {"volume", 0.0},
                   {"priceEntry", 1.10},
                   {"isFree", false},
                   {"discount", 0.0},
                   {"entryMode", "UNIT"},
                   {"durationDate", nullptr},
                   {"originId", nullptr},
                   {"warehouseId", warehouse},
                   {"attributes", nullptr},
                   {"fiscalStatus", "STANDARD"}});
    }
};

TEST_F(InventoriesTest, PreparedByLotCountedAndFinishedIntoTheStock)
{
    const long long id = created();
    ASSERT_EQ(select(id, true, {1, 9, 25}).status, 200);
    const json selected = ok("POST", "/Inventory/Product/GetSelected",
                             {{"_Page", 1}, {"_Take", 200}, {"inventoryId", id}});
    // An ASSERT, since the next check indexes into the list.
    ASSERT_EQ(selected["totalListCount"], 3);
    EXPECT_EQ(selected["dataList"][0]["product"]["code"], "SAUM01");

    // Preparing turns the selection into lines to count and moves the status from "S" to "P".
    ASSERT_EQ(run("/Inventory/Prepare", id).status, 200);
    EXPECT_EQ(ok("GET", "/Inventory/GetById", nullptr, {{"id", std::to_string(id)}})["status"], "P");
    const json prepared = lines(id);
    // Product 1 has one lot in the cold store, product 9 two of which one is
    // sold out and has nothing to count, product 25 none there.
    ASSERT_EQ(prepared.size(), 3u);
    // The lines follow the products 1, 9 and 25, which is what lets the checks below address them
    // by index.
    EXPECT_EQ(prepared[0]["lotId"], 10);
    // 116.5 kg: the demo lot less the 10 kg the finished demo production order took.
    EXPECT_DOUBLE_EQ(prepared[0]["theoreticalWeight"].get<double>(), 116.5);
    EXPECT_EQ(prepared[1]["lotId"], 90);
    // A selected product without stock in the warehouse still gets a line, with a null lot, so
    // that goods found there can be entered.
    EXPECT_TRUE(prepared[2]["lotId"].is_null());
    for (const json &line : prepared)
        EXPECT_NE(line["lotId"], 95) << "the sold-out lot L2512-HUIT02";

    // Two entries on one lot: 100 + 20.5 = 120.5 kg against 116.5 kg expected, which gives the
    // correction of 4.0 kg checked at the end.
    count(id, 1, 10, 100);
    count(id, 1, 10, 20.5);
    // This entry is made only to be removed, so that the line of lot 90 is left without any count,
    // just like one nobody has touched.
    const json removed = count(id, 9, 90, 5);
    ASSERT_EQ(send("DELETE", "/Inventory/Movement/Remove", removed["id"],
                   {{"movement_id", std::to_string(removed["id"].get<long long>())}}).status, 200);
    // Gives each line that has no movement one of its own. Lot 10 keeps its two entries, while the
    // lines of lot 90 and of product 25 go from none to one. What is filled in counts as nothing
    // found, which is why lot 90 ends at 0 kg below.
    ASSERT_EQ(run("/Inventory/Movement/AddToDetailWithoutMovement", id).status, 200);
    for (const auto &line : lines(id))
        EXPECT_EQ(line["movements"].size(), line["lotId"] == 10 ? 2u : 1u) << line.dump();

    // Re-preparing keeps the counts of the lines that remain.
    ASSERT_EQ(run("/Inventory/Terminate", id, true).status, 200);
    EXPECT_DOUBLE_EQ(lines(id)[0]["weight"].get<double>(), 120.5);

    // The same path with only_reprepare false ends the stock-take. The call before it must have
    // left the status open, as a finished stock-take would answer 409 here.
    ASSERT_EQ(run("/Inventory/Terminate", id, false).status, 200);
    const json row = stockRow(10, kColdStore);
    EXPECT_DOUBLE_EQ(row["totalWeight"].get<double>(), 120.5);
    // The correction is the gap, counted less expected: 120.5 - 116.5 = 4.0.
    EXPECT_DOUBLE_EQ(row["invCorrectionWeight"].get<double>(), 4.0);
    // The row takes the date given to the stock-take, not the moment it was finished.
    EXPECT_EQ(row["lastInventoryDate"], "2026-12-01T08:30:00");
    EXPECT_DOUBLE_EQ(stockRow(90, kColdStore)["totalWeight"].get<double>(), 0.0);
    EXPECT_EQ(ok("GET", "/Inventory/GetById", nullptr, {{"id", std::to_string(id)}})["status"], "F");
}

// A lot weighed crate by crate counts the sum of its crates as typed: 38.8,
// 38.9 and 38.8 kg are the 116.5 kg the lot holds, so finishing changes
// nothing and notes no correction.
TEST_F(InventoriesTest, EntriesAddUpAsTypedAndAnExactCountCorrectsNothing)
{
    const long long id = created();
    ASSERT_EQ(select(id, true, {1}).status, 200);
    ASSERT_EQ(run("/Inventory/Prepare", id).status, 200);
    const json prepared = lines(id)[0];
    ASSERT_EQ(prepared["lotId"], 10);
    ASSERT_EQ(prepared["theoreticalWeight"], 116.5);
    // Both baselines are taken before finishing, as the demo data may already hold corrections and
    // adjustments. The test is about what finishing adds to them.
    const double before = stockRow(10, kColdStore)["invCorrectionWeight"].get<double>();
    const std::size_t adjustments = engine.state().store.all("StockAdjustment").size();
    // The boxes and pieces as the lot holds them, then the crates' weights.
    ok("POST", "/Inventory/Movement/Add",
       {{"inventoryId", id}, {"productId", 1}, {"lotId", 10}, {"box", prepared["theoreticalBox"]},
        {"unit", prepared["theoreticalUnit"]}, {"weight", 0}, {"volume", 0}, {"unitId", 1}});
    // Three more entries on the line that already holds the boxes and pieces. Those were entered
    // as expected, so that a difference in them cannot cause a correction and only the weight is
    // put to the test.
    for (const double crate : {38.8, 38.9, 38.8})
        count(id, 1, 10, crate);
    // Compared exactly, not with EXPECT_DOUBLE_EQ. 38.8 and 38.9 have no exact binary form, so a
    // plain sum of doubles can miss 116.5 in its last digits, and even so small a gap would count
    // as a correction.
    EXPECT_EQ(lines(id)[0]["weight"], 116.5);

    ASSERT_EQ(run("/Inventory/Terminate", id, false).status, 200);
    const json row = stockRow(10, kColdStore);
    EXPECT_EQ(row["totalWeight"], 116.5);
    EXPECT_EQ(row["invCorrectionWeight"], before);
    EXPECT_EQ(engine.state().store.all("StockAdjustment").size(), adjustments)
        << "an exact count is no correction";
}

// Goods counted where the stock held none of them come into the stock:
// product 25 has no row in the cold store.
TEST_F(InventoriesTest, WhatIsCountedWithoutAStockRowComesIntoTheStock)
{
    // Reads the store afresh on each call, so it serves both before and after the stock-take.
    const auto rowsOf25 = [this] {
        std::vector<json> rows;
        for (const auto &row : engine.state().store.all("Stock"))
            if (row["productId"] == 25 && row["warehouseId"] == kColdStore)
                rows.push_back(row);
        return rows;
    };
    // The case exists only while the cold store has no row for product 25. A demo row added there
    // would make the test prove something else.
    ASSERT_TRUE(rowsOf25().empty());
    const long long id = created();
    ASSERT_EQ(select(id, true, {25}).status, 200);
    ASSERT_EQ(run("/Inventory/Prepare", id).status, 200);
    // The null lot matches the line that the preparation makes for a product without stock.
    count(id, 25, nullptr, 7.5);
    ASSERT_EQ(run("/Inventory/Terminate", id, false).status, 200);
    const auto rows = rowsOf25();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0]["lotId"].is_null());
    EXPECT_DOUBLE_EQ(rows[0]["totalWeight"].get<double>(), 7.5);
    // Nothing was expected, so the whole count is the gap: 7.5 - 0 = 7.5 kg.
    EXPECT_DOUBLE_EQ(rows[0]["invCorrectionWeight"].get<double>(), 7.5);
}

// Apples are not managed by lot: their stock without lot and the lot a
// receipt put them into are counted as one line, the one the count entry finds
// by the product code, and finishing corrects their stock by the gap alone,
// a loss taken from the stock without lot before the lots, and no row left
// below zero.
TEST_F(InventoriesTest, AProductWithoutLotManagementIsCountedWhole)
{
    constexpr long long kApples = 25;
    constexpr long long kMainStore = 1;
    // Adds a lot of 180 kg next to the apples that the demo data keeps without a lot.
    const json received = receive(kApples, 180.0, 10.0, kMainStore);
    ASSERT_TRUE(received["lotId"].is_number_integer()) << "the receipt put the apples into a lot";
    const json lot = received["lotId"];
    const auto rowsOfApples = [&] {
        std::vector<json> rows;
        for (const auto &row : engine.state().store.all("Stock"))
            if (row["productId"] == kApples && row["warehouseId"] == kMainStore)
                rows.push_back(row);
        return rows;
    };
    // Sums one field over all the apples' rows in the main store, with and without lot, which is
    // the figure a whole count is measured against.
    const auto total = [&](const char *key) {
        double sum = 0;
        for (const auto &row : rowsOfApples())
            sum += row[key].get<double>();
        return sum;
    };
    // -1.0 means that the lot has no row left, so a vanished row cannot be taken for one emptied
    // to 0 kg.
    const auto lotWeight = [&] {
        for (const auto &row : rowsOfApples())
            if (row["lotId"] == lot)
                return row["totalWeight"].get<double>();
        return -1.0;
    };
    // With a single row, neither the adding up nor the order in which a loss is taken would be
    // tested.
    ASSERT_GE(rowsOfApples().size(), 2u) << "the stock without lot and the lot";

    // One count that falls short of the stock. lotLeft is what the received lot must still hold
    // afterwards; when it is empty, the lot's weight is not checked by itself.
    struct Case
    {
        const char *what;
        double counted; // kg, below the stock
        std::optional<double> lotLeft;
    };
    // Measured once, before the loop, while both cases are being built. The second case then
    // starts from the stock the first one left, so their order matters.
    const double stock = total("totalWeight");
    // Five kilos short can come entirely out of the stock without lot, so the lot keeps its 180
    // kg. A count of 100 kg is less than that lot alone, so the loss has to reach into it as well.
    for (const Case &c : {Case{"five kilos short", stock - 5, 180},
                          Case{"less than the lot holds", 100, std::nullopt}}) {
        SCOPED_TRACE(c.what);
        const long long id = ok("POST",
                                "/Inventory/New",
                                {{"date", "2026-12-20T08:30:00"},
                                 {"warehouseId", kMainStore}})["id"];
        ASSERT_EQ(select(id, true, {kApples}).status, 200);
        ASSERT_EQ(run("/Inventory/Prepare", id).status, 200);
        const json prepared = lines(id);
        // One line, although the stock has at least two rows: a product not managed by lot is not
        // split by lot.
        ASSERT_EQ(prepared.size(), 1u) << prepared.dump();
        EXPECT_TRUE(prepared[0]["lotId"].is_null());
        EXPECT_DOUBLE_EQ(prepared[0]["theoreticalWeight"].get<double>(), total("totalWeight"));
        // As the count entry finds the line by the product alone and posts its lot.
        const json found = ok("POST",
                              "/Inventory/Detail/Search",
                              {{"_Page", 0},
                               {"_Take", -1},
                               {"inventoryId", id},
                               {"productId", kApples},
                               {"lotId", nullptr}})["dataList"][0];
        // The boxes and pieces are entered exactly as the stock has them, which leaves the weight
        // as the only gap.
        const double boxes = total("totalBox");
        // Corrections pile up on the rows from one stock-take to the next, -5 kg after the first
        // case, so only the difference from this value belongs to the current one.
        const double corrected = total("invCorrectionWeight");
        ok("POST",
           "/Inventory/Movement/Add",
           {{"inventoryId", id},
            {"productId", kApples},
            {"lotId", found["lotId"]},
            {"box", boxes},
            {"unit", total("totalUnit")},
            {"weight", c.counted},
            {"volume", 0},
            {"unitId", found["buyUnitId"]}});
        const double before = total("totalWeight");
        ASSERT_EQ(run("/Inventory/Terminate", id, false).status, 200);
        EXPECT_DOUBLE_EQ(total("totalWeight"), c.counted);
        // For the first case both sides are -5. Correcting each row by the whole gap, or the total
        // twice, would break this even if one row looked right.
        EXPECT_DOUBLE_EQ(total("invCorrectionWeight") - corrected, c.counted - before)
            << "corrected by the gap and only the gap";
        EXPECT_DOUBLE_EQ(total("totalBox"), boxes) << "the boxes were all there";
        if (c.lotLeft)
            EXPECT_DOUBLE_EQ(lotWeight(), *c.lotLeft);
        // The total alone would not reveal a loss taken from one row beyond what it holds, with
        // another row making up for it.
        for (const auto &row : rowsOfApples())
            EXPECT_GE(row["totalWeight"].get<double>(), 0.0) << row.dump();
    }
}

// Apples received as 0.1 and 0.2 kg into two lots of the cold store hold
// 0.3 kg, as their receipts add up: a count of 0.3 kg finds no gap, and
// finishing leaves both lots and their corrections as they were.
TEST_F(InventoriesTest, AWholeCountOfLotsReceivedInTenthsFindsNoGap)
{
    constexpr long long kApples = 25;
    // Each receipt makes a lot of its own, so the warehouse holds two rows whose weights have to
    // be added up.
    for (const double weight : {0.1, 0.2})
        ASSERT_TRUE(receive(kApples, weight, 1.0, kColdStore)["lotId"].is_number_integer());
    const long long id = created();
    ASSERT_EQ(select(id, true, {kApples}).status, 200);
    ASSERT_EQ(run("/Inventory/Prepare", id).status, 200);
    const json prepared = lines(id);
    ASSERT_EQ(prepared.size(), 1u) << prepared.dump();
    // Exact on purpose. As doubles, 0.1 + 0.2 gives 0.30000000000000004, which is not equal to
    // 0.3, so the expected weight must be added up as decimals. Otherwise a count of 0.3 would
    // leave a tiny gap to correct.
    EXPECT_EQ(prepared[0]["theoreticalWeight"], 0.3);
    EXPECT_EQ(prepared[0]["theoreticalBox"], 2.0);
    const std::size_t adjustments = engine.state().store.all("StockAdjustment").size();
    ok("POST",
       "/Inventory/Movement/Add",
       {{"inventoryId", id}, {"productId", kApples}, {"lotId", nullptr}, {"box", 2}, {"unit", 0},
        {"weight", 0.3}, {"volume", 0}, {"unitId", prepared[0]["buyUnitId"]}});
    ASSERT_EQ(run("/Inventory/Terminate", id, false).status, 200);
    // Weight and correction are collected in pairs, so that a leftover of rounding written to
    // either lot shows up as well as a real change.
    std::vector<json> weights;
    for (const auto &row : engine.state().store.all("Stock"))
        if (row["productId"] == kApples && row["warehouseId"] == kColdStore)
            weights.push_back(json::array({row["totalWeight"], row["invCorrectionWeight"]}));
    EXPECT_EQ(json(weights), json::parse("[[0.1, 0.0], [0.2, 0.0]]"));
    EXPECT_EQ(engine.state().store.all("StockAdjustment").size(), adjustments)
        << "an exact count is no correction";
}

TEST_F(InventoriesTest, DemoInventoriesAreListedNewestFirstWithTheirLines)
{
    const json page = ok("POST", "/Inventory/Search",
                         {{"_Page", 1}, {"_Take", 13}, {"_SortBy", {{"date", "DESC"}}}});
    // The exact number holds only on the demo data alone, without stock-takes left over from other
    // tests.
    ASSERT_EQ(page["totalListCount"], 3);
    std::vector<std::string> statuses;
    for (const auto &inventory : page["dataList"])
        statuses.push_back(inventory["status"].get<std::string>());
    EXPECT_EQ(statuses, (std::vector<std::string>{"S", "P", "F"}));
    EXPECT_EQ(page["dataList"][2]["warehouse"]["name"], "Chambre froide");
    // Index 1 is the stock-take in status "P", as the order of statuses just checked shows.
    const json inProgress = lines(page["dataList"][1]["id"].get<long long>());
    ASSERT_EQ(inProgress.size(), 4u);
    std::vector<std::size_t> counts;
    for (const auto &line : inProgress)
        counts.push_back(line["movements"].size());
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 0, 1, 1})) << "one lot-managed line uncounted";
    // A search by status alone, without page or sort fields, is answered too.
    const json finished = ok("POST", "/Inventory/Search", {{"status", {"F"}}});
    EXPECT_EQ(finished["totalListCount"], 1);
}

TEST_F(InventoriesTest, EachStatusRefusesWhatItDoesNotAllow)
{
    // Walks one stock-take through its statuses "S", "P" and "F", trying at each what is not
    // allowed there. The steps that succeed in between also show that a refusal leaves the status
    // as it was.
    const long long id = created();
    EXPECT_EQ(run("/Inventory/Terminate", id, false).status, 409);
    EXPECT_EQ(run("/Inventory/Movement/AddToDetailWithoutMovement", id).status, 409);
    ASSERT_EQ(select(id, true, {1}).status, 200);
    ASSERT_EQ(run("/Inventory/Prepare", id).status, 200);
    EXPECT_EQ(run("/Inventory/Prepare", id).status, 409);
    // The selection is fixed once the lines are prepared.
    EXPECT_EQ(select(id, true, {2}).status, 409);
    // Leaving out only_reprepare is a faulty request, 400, not a conflict of status, 409. The
    // server does not assume a value, since one of the two would correct the stock.
    EXPECT_EQ(run("/Inventory/Terminate", id, std::nullopt).status, 400);
    ASSERT_EQ(run("/Inventory/Terminate", id, false).status, 200);
    // After finishing, even a mere re-preparation is refused, and so is deletion.
    EXPECT_EQ(run("/Inventory/Terminate", id, true).status, 409);
    EXPECT_EQ(send("DELETE", "/Inventory/Delete", id, {{"id", std::to_string(id)}}).status, 409);

    // A second stock-take, still in "S", shows that deletion itself works and that the refusal
    // above came from the status.
    const long long other = created();
    ASSERT_EQ(send("DELETE", "/Inventory/Delete", other, {{"id", std::to_string(other)}}).status, 200);
    EXPECT_EQ(send("GET", "/Inventory/GetById", nullptr, {{"id", std::to_string(other)}}).status, 404);
    // No warehouse has the id 108, so the creation answers 404.
    EXPECT_EQ(send("POST", "/Inventory/New", {{"date", "2026-12-01T08:30:00"}, {"warehouseId", 108}})
                  .status, 404);
}

TEST_F(InventoriesTest, TheWarehouseListNamesTheStocksWarehouses)
{
    const json items = ok("GET", "/ValueList/GetListByCode", nullptr, {{"list_identifier", "WAREHOUSE"}});
    std::vector<long long> ids;
    for (const auto &item : items)
        ids.push_back(item["id"].get<long long>());
    // Checks the order as well as the ids, because the next line relies on the second item being
    // the cold store.
    EXPECT_EQ(ids, (std::vector<long long>{1, 2, 3, 4}));
    EXPECT_EQ(items[1]["name"], "Chambre froide");
}

TEST_F(InventoriesTest, SelectionByCriteriaAddsAndRemoves)
{
    const long long id = created();
    // The base request of this test. The variants further down are copies of it with one or two
    // fields changed.
    const json byCategory{{"inventoryId", id}, {"isSelection", true}, {"all", false},
                          {"categoryId", 65}, {"familyId", nullptr}, {"subFamilyId", nullptr},
                          {"supplierId", nullptr}, {"brandId", nullptr}, {"productIds", nullptr}};
    ASSERT_EQ(send("PUT", "/Inventory/Product/Select", byCategory).status, 200);
    const auto selectedCount = [&] {
        return ok("POST", "/Inventory/Product/GetSelected",
                  {{"_Page", 1}, {"_Take", 200}, {"inventoryId", id}})["totalListCount"].get<int>();
    };
    // Taken as a starting point rather than a fixed number, so products added to the category in
    // the demo data do not break the test.
    const int inCategory = selectedCount();
    EXPECT_GT(inCategory, 0);
    // Product 1 has to belong to category 65, otherwise taking it out would not lower the total by
    // one.
    ASSERT_EQ(select(id, false, {1}).status, 200);
    EXPECT_EQ(selectedCount(), inCategory - 1);
    json nothing = byCategory;
    // With "all" false and no criterion or product left, the request names nothing. It is refused
    // rather than read as a choice of every product.
    nothing["categoryId"] = nullptr;
    EXPECT_EQ(send("PUT", "/Inventory/Product/Select", nothing).status, 400);
    json every = nothing;
    // "all" together with isSelection false empties the selection in one request.
    every["all"] = true;
    every["isSelection"] = false;
    ASSERT_EQ(send("PUT", "/Inventory/Product/Select", every).status, 200);
    EXPECT_EQ(selectedCount(), 0);
}

TEST_F(InventoriesTest, WritesNeedTheStockRightAndLeaveHistory)
{
    const long long id = created();
    // Creating the stock-take must have left an event in the "inventory" region whose first table
    // is inv_header.
    bool historyWritten = false;
    for (const auto &event : engine.state().store.all("AuditEvent"))
        historyWritten = historyWritten
                         || (event["region"] == "inventory"
                             && event["tables"][0]["tableName"] == "inv_header");
    EXPECT_TRUE(historyWritten);
    // Done while still the admin, so that the operator's attempt to prepare has products to work
    // on and fails for lack of the right alone.
    ASSERT_EQ(select(id, true, {1, 9}).status, 200);
    // The requests from here on are sent as the operator.
    token = signIn("operator", "operator");
    ASSERT_FALSE(token.empty());
    // His client does not offer the preparation; sent anyway, it is refused
    // and the stock-take stays in its selection with no line made.
    const Answer preparation = run("/Inventory/Prepare", id);
    EXPECT_EQ(preparation.cause(), "ACCESS_DENIED");
    EXPECT_EQ(preparation.body["error"]["errorCause"]["errorMessage"],
              "You do not have the right to do this: your profile must allow \"update\" on \"Stock, lots and "
              "warehouses\". Ask your administrator.");
    // These reads go through ok() as the operator, so they also show that looking at a stock-take
    // is allowed without the right to change it.
    EXPECT_EQ(ok("GET", "/Inventory/GetById", nullptr, {{"id", std::to_string(id)}})["status"], "S");
    EXPECT_TRUE(lines(id).empty());
    // Creating asks for the "create" permission, where preparing asked for "update". Both belong
    // to the same right.
    const Answer refused = send("POST", "/Inventory/New", {{"date", "2026-12-01T08:30:00"}, {"warehouseId", 2}});
    EXPECT_EQ(refused.cause(), "ACCESS_DENIED");
    // The refusal says which permission on which right the profile lacks.
    EXPECT_EQ(refused.body["error"]["errorCause"]["errorMessage"],
              "You do not have the right to do this: your profile must allow \"create\" on \"Stock, lots and "
              "warehouses\". Ask your administrator.");
    EXPECT_EQ(send("POST", "/Inventory/Search", json::object()).status, 200);
}

// The inventory's history, asked by its id, lists its lines and their counts
// as well as the inventory itself.
TEST_F(InventoriesTest, TheInventorysHistoryListsItsLinesAndCounts)
{
    const long long id = created();
    ASSERT_EQ(select(id, true, {1}).status, 200);
    ASSERT_EQ(run("/Inventory/Prepare", id).status, 200);
    count(id, 1, 10, 100);
    const json events = ok("POST", "/Audit/Inventory/Search",
                           {{"_Page", 1}, {"_Take", 50}, {"entity_id", id}})["dataList"];
    // A set, because many events touch the same table. The exact comparison also means that the
    // count entered above brings in no table name beyond these two.
    std::set<std::string> tables;
    for (const auto &event : events)
        for (const auto &table : event["tables"])
            tables.insert(table["tableName"].get<std::string>());
    EXPECT_EQ(tables, (std::set<std::string>{"inv_header", "inv_detail"})) << events.dump();
    // An id well beyond the one just created must give an empty list, which shows that entity_id
    // really filters the events.
    const json other = ok("POST", "/Audit/Inventory/Search",
                          {{"_Page", 1}, {"_Take", 50}, {"entity_id", id + 1000}})["dataList"];
    EXPECT_TRUE(other.empty()) << "another inventory's history is its own";
}

// The products chosen for the count and those taken out again are told in
// the inventory's history, under the user who chose them.
TEST_F(InventoriesTest, TheInventorysHistoryTellsTheProductsChosenAndTakenOut)
{
    const long long id = created();
    ASSERT_EQ(select(id, true, {1, 9}).status, 200);
    ASSERT_EQ(select(id, false, {9}).status, 200);
    const json events = ok("POST", "/Audit/Inventory/Search",
                           {{"_Page", 1}, {"_Take", 50}, {"entity_id", id}})["dataList"];
    // Each change becomes one text of action, product and user, for example "DELETE 9 by" and the
    // name. Product 9 therefore appears twice, once chosen and once taken out. A deletion has its
    // value in "before", any other action in "after".
    std::set<std::string> told;
    for (const auto &event : events)
        for (const auto &table : event["tables"])
            for (const auto &field : table["fields"])
                if (field["label"] == "productId")
                    told.insert(table["action"].get<std::string>() + " "
                                + (table["action"] == "DELETE" ? field["before"] : field["after"]).dump()
                                + " by " + event["userName"].get<std::string>());
    EXPECT_EQ(told,
              (std::set<std::string>{"CREATE 1 by Alice Martin", "CREATE 9 by Alice Martin",
                                     "DELETE 9 by Alice Martin"}))
        << events.dump();
}

TEST_F(InventoriesTest, PreparingTwoThousandProductsOfThreeLotsIsQuick)
{
    auto &state = engine.state();
    const long long id = created();
    // Fills the store directly, in one transaction, instead of through thousands of requests. The
    // ids start at 100000 to stay clear of the demo data, and the lots are product * 10 + lot, so
    // product 100000 has lots 1000000 to 1000002 and none is shared. batchManagement is true,
    // which gives one line per lot.
    state.database.transaction([&] {
        long long stockId = 100000;
        for (long long product = 100000; product < 102000; ++product) {
            state.store.put("Product",
                            {{"id", product},
                             {"code", "B" + std::to_string(product)},
                             {"label1", "Bench"},
                             {"defaultBuyUnitId", 1},
                             {"batchManagement", true}});
            state.store.put("InventorySelection", {{"id", product}, {"inventoryId", id},
                                                   {"productId", product}});
            for (int lot = 0; lot < 3; ++lot)
                state.store.put("Stock", {{"id", stockId++}, {"productId", product},
                                          {"lotId", product * 10 + lot}, {"warehouseId", kColdStore},
                                          {"totalBox", 1.0}, {"totalUnit", 1.0},
                                          {"totalWeight", 2.0}, {"totalVolume", 0.0}});
        }
    });
    // Counted after the filling and over all warehouses, so the limit below allows for one pass
    // over the whole table and no more.
    const std::size_t stockRows = state.store.all("Stock").size();
    // The preparation runs on this thread: what it reads and runs is counted
    // there, whatever else shares the machine.
    const auto threadSeconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    };
    const double start = threadSeconds();
    // Declared outside the block because the tallies live only inside it. Their values are copied
    // out before the block ends.
    std::size_t stockReads = 0;
    std::size_t productReads = 0;
    long long statements = 0;
    {
        const Database::StatementTally counted;
        const DocumentStore::ReadTally documents;
        ASSERT_EQ(run("/Inventory/Prepare", id).status, 200);
        stockReads = documents.of("Stock");
        productReads = documents.of("Product");
        statements = counted.count();
    }
    // The time is printed but not checked, since it varies with the machine. The limits below are
    // on reads and statements, which do not.
    const double seconds = threadSeconds() - start;
    std::printf("preparing 2000 products of 3 lots: %.2f s (target 5 s), %lld statements, %zu "
                "stock rows and %zu products read\n",
                seconds,
                statements,
                stockReads,
                productReads);
    // What keeps it quick: the warehouse's stock read once, each product
    // once, and each of the 6,000 lines stored with its history event in a
    // few statements (their rows and indexes).
    EXPECT_LE(stockReads, stockRows) << "the stock is read once, not once per product";
    EXPECT_LE(productReads, 2000u) << "each product is read once";
    // 9 * 6000 = 54,000, or nine statements for each line, with the work shared by all the lines
    // included.
    EXPECT_LE(statements, 9 * 6000) << "statements for 6,000 lines";
    // One line is fetched, as only the total matters: 2,000 products of 3 lots make 6,000 lines.
    EXPECT_EQ(ok("POST", "/Inventory/Detail/Search",
                 {{"_Page", 1}, {"_Take", 1}, {"inventoryId", id}})["totalListCount"], 6000);
}

} // namespace
} // namespace zavo::server::testing
