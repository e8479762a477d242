// The prices and margins the demo folder stores, counted again from its
// documents: each product's weighted average prices from its receipts and
// the stock held when each came in, a document's "Total HT" with its fees,
// and the margin a price credit note stores beside what every figure counts.
#include "demo_recount_support.h"
#include "manufacturing_test_support.h"

#include <algorithm>
#include <set>
#include <cctype>
#include <tuple>

namespace zavo::server::testing::demo_recount {
namespace {

struct Recounted
{
    double purchase = 0, stock = 0, cost = 0;
    bool bought = false;
};

// A product's prices as its moves give them, in its buy unit's measure: the
// purchase price from every received purchase line and return, the stock
// and cost prices from each receipt weighed against the stock held just
// before it, told again from every move in the order they were made: the
// receipts and the sales at their confirmation, what stock takes,
// productions and movements changed.
class PriceRecount
{
public:
    PriceRecount(const std::vector<json> &arrivals,
                 const std::vector<json> &arrivalLines,
                 const std::vector<json> &sales,
                 const std::vector<json> &saleLines,
                 const std::vector<json> &adjustments)
    {
        std::map<long long, const json *> arrivalById, saleById;
        for (const json &header : arrivals)
            arrivalById[header.value("id", -1LL)] = &header;
        for (const json &header : sales)
            saleById[header.value("id", -1LL)] = &header;
        for (const json &line : arrivalLines) {
            const auto header = arrivalById.find(line.value("headerId", -1LL));
            const json &receipt = line.value("receipt", json());
            if (!receipt.is_object() || header == arrivalById.end()
                || (isCredit(*header->second) && goodsSign(*header->second) == 0))
                continue;
            const bool purchase = !isCredit(*header->second);
            moves[receipt.value("productId", -1LL)].push_back(
                {momentOf(line, *header->second),
                 receipt,
                 1,
                 purchase,
                 true,
                 num(line, "priceExcludingVat"),
                 num(line, "amountExcludingVat") + num(line, "totalCost")});
        }
        for (const json &line : saleLines) {
            const auto header = saleById.find(line.value("headerId", -1LL));
            const json move = line.value("stockMove", json());
            const json parts = move.is_object() ? move.value("parts", json::array())
                                                : json::array();
            if (header == saleById.end())
                continue;
            for (const json &part : parts)
                moves[part.value("productId", -1LL)].push_back({momentOf(line, *header->second),
                                                                part,
                                                                -1,
                                                                false,
                                                                false,
                                                                0,
                                                                0});
        }
        for (const json &entry : adjustments) {
            moves[entry.value("productId", -1LL)].push_back(
                {entry.value("createDate", ""), entry, 1, false, false, 0, 0});
        }
        for (auto &[id, list] : moves)
            std::stable_sort(list.begin(), list.end(), [](const Move &a, const Move &b) {
                return a.at < b.at;
            });
    }

    // `measure` is the stock row's key of the buy unit ("weight"...), `held`
    // the product's stock in it now.
    Recounted of(long long productId, const std::string &measure, double held) const
    {
        Recounted out;
        const auto found = moves.find(productId);
        if (found == moves.end())
            return out;
        const std::vector<Move> &list = found->second;
        // What no move brought in was held from the start.
        double before = held;
        for (const Move &move : list)
            before -= move.sign * num(move.quantities, measure.c_str());
        double bought = 0, paid = 0;
        for (const Move &move : list) {
            const double quantity = move.sign * num(move.quantities, measure.c_str());
            if (move.purchaseLine) {
                bought += quantity;
                paid += quantity * move.price;
            }
            if (move.purchase && quantity > 0) {
                const double weighed = std::max(before, 0.0);
                const double unitCost = move.amount / quantity;
                out.stock = out.bought ? (weighed * out.stock + quantity * move.price)
                                             / (weighed + quantity)
                                       : move.price;
                out.cost = out.bought
                               ? (weighed * out.cost + quantity * unitCost) / (weighed + quantity)
                               : unitCost;
                out.bought = true;
            }
            before += quantity;
        }
        out.purchase = bought > 0 ? paid / bought : out.stock;
        return out;
    }

private:
    struct Move
    {
        std::string at; // when it moved the stock
        json quantities;
        double sign;
        bool purchase;     // a purchase received
        bool purchaseLine; // a purchase or a return to the supplier
        double price, amount;
    };
    // A line's confirmation, else its document's day.
    static std::string momentOf(const json &line, const json &header)
    {
        const std::string confirmed = line.value("confirmationDate", json("")).is_string()
                                          ? line.value("confirmationDate", "")
                                          : "";
        if (!confirmed.empty())
            return confirmed;
        const auto at = parseIsoTime(header.value("deliveryDate", ""));
        return at ? localDay(*at) : std::string();
    }
    std::map<long long, std::vector<Move>> moves;
};

class DemoPricesRecountTest : public DemoFiguresRecountTest
{
protected:
    // A raw row's amount: `expected`, written to the cent at most.
    static void expectCents(const json &text, double expected)
    {
        ASSERT_TRUE(text.is_string()) << text;
        const std::string value = text.get<std::string>();
        EXPECT_NEAR(std::stod(value), expected, 0.0051) << value;
        const auto point = value.find('.');
        EXPECT_TRUE(point == std::string::npos || value.size() - point - 1 <= 2) << value;
    }

    json product(long long id) { return *engine.state().store.find("Product", id); }

    // A stock take of the cold room that counts the salmon's lots as they
    // stand, but `shortBy` kilograms of the first that holds them.
    void countSalmonShort(double shortBy)
    {
        const std::string id = std::to_string(
            ok("POST", "/Inventory/New", {{"date", "2026-12-23T11:00:00"}, {"warehouseId", 2}})["id"]
                .get<long long>());
        ok("PUT",
           "/Inventory/Product/Select",
           {{"inventoryId", std::stoll(id)},
            {"isSelection", true},
            {"all", false},
            {"categoryId", nullptr},
            {"familyId", nullptr},
            {"subFamilyId", nullptr},
            {"supplierId", nullptr},
            {"brandId", nullptr},
            {"productIds", {kSalmon}}});
        ok("POST", "/Inventory/Prepare", nullptr, {{"inventory_id", id}});
        const json lines = ok("POST",
                              "/Inventory/Detail/Search",
                              {{"_Page", 0}, {"_Take", -1}, {"inventoryId", std::stoll(id)}});
        bool counted = false;
        for (const json &line : lines["dataList"]) {
            const double held = num(line, "theoreticalWeight");
            const double gap = !counted && held > shortBy ? shortBy : 0;
            counted = counted || gap > 0;
            ok("POST",
               "/Inventory/Movement/Add",
               {{"inventoryId", std::stoll(id)},
                {"productId", kSalmon},
                {"lotId", line["lotId"]},
                {"box", std::max(0.0, num(line, "theoreticalBox"))},
                {"unit", std::max(0.0, num(line, "theoreticalUnit"))},
                {"weight", std::max(0.0, held - gap)},
                {"volume", 0},
                {"unitId", line["buyUnitId"]}});
        }
        ASSERT_TRUE(counted) << "a salmon lot of the cold room holds more than the gap";
        ok("POST", "/Inventory/Terminate", nullptr, {{"inventory_id", id}, {"only_reprepare", "false"}});
    }

    // A smoked-salmon order that takes `weight` of the lot the demo's
    // finished order took, finished.
    void produceFromSalmon(double weight)
    {
        const json orders = ok("POST",
                               "/Manufacturing/Production/Search",
                               {{"_Page", 1}, {"_Take", -1}, {"_SortBy", json::object()}});
        json used;
        for (const json &order : orders["dataList"])
            if (order["status"] == "T")
                used = order["inputs"][0];
        ASSERT_TRUE(used.is_object());
        const json created = ok("POST",
                                "/Manufacturing/Production/New",
                                {{"manufacturingBomId", 92},
                                 {"plannedDate", "2026-12-23T08:00:00.000"},
                                 {"notes", nullptr},
                                 {"inputs", json::array()},
                                 {"outputs", json::array()}});
        json body = productionUpdate(created, "D");
        body["inputs"][0]["lotId"] = used["lotId"];
        body["inputs"][0]["warehouseId"] = used["warehouseId"];
        body["inputs"][0]["weight"] = weight;
        json order = ok("PUT", "/Manufacturing/Production/Update", body);
        for (const char *status : {"P", "T"})
            order = ok("PUT", "/Manufacturing/Production/Update", productionUpdate(order, status));
        ASSERT_EQ(order["status"], "T");
    }

    // The raw rows of the sale headers `filter` keeps: their Total HT and margin.
    json rawHeader(const json &filter)
    {
        return ok("POST",
                  "/Stat/Custom/Raw",
                  {{"table_slug", "sal_header"},
                   {"fields", {"total_excl_tax", "margin_gross_amount"}},
                   {"filters", filter}});
    }

    // Every receipt names the product it brought in, and the adjustments
    // tell each stock row's counts of stock takes, productions and
    // movements between warehouses: no move
    // is left out of the history the prices are told from.
    void expectEveryMoveTold()
    {
        for (const json &line : all("ArrivalDetail"))
            if (line.value("receipt", json()).is_object())
                EXPECT_EQ(line["receipt"].value("productId", json()), line["productId"])
                    << "receipt line " << line["id"];
        using RowKey = std::tuple<json, json, json>;
        std::map<RowKey, std::map<std::string, double>> told;
        for (const json &entry : all("StockAdjustment"))
            for (const char *measure : {"Box", "Unit", "Weight", "Volume"}) {
                std::string key = measure;
                key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
                told[{entry["productId"], entry["lotId"], entry["warehouseId"]}]
                    [entry.value("cause", "") + measure]
                    += num(entry, key.c_str());
            }
        std::size_t rows = 0;
        for (const json &row : all("Stock")) {
            auto found = told.find({row["productId"], row["lotId"], row["warehouseId"]});
            std::map<std::string, double> kept;
            if (found != told.end()) {
                kept = found->second;
                told.erase(found);
            }
            rows += kept.empty() ? 0 : 1;
            for (const char *measure : {"Box", "Unit", "Weight", "Volume"}) {
                const std::string m = measure;
                SCOPED_TRACE("stock row " + row["id"].dump() + " " + m);
                EXPECT_NEAR(kept["INVENTORY" + m], num(row, ("invCorrection" + m).c_str()), 1e-6);
                EXPECT_NEAR(kept["PRODUCTION" + m],
                            num(row, ("productionOutput" + m).c_str())
                                - num(row, ("productionInput" + m).c_str()),
                            1e-6);
                EXPECT_NEAR(kept["MOVEMENT" + m],
                            num(row, ("movementIn" + m).c_str())
                                - num(row, ("movementOut" + m).c_str()),
                            1e-6);
            }
        }
        EXPECT_GT(rows, 0u) << "the demo's production moved stock";
        for (const auto &[key, sums] : told)
            for (const auto &[cause, sum] : sums)
                EXPECT_NEAR(sum, 0, 1e-6) << "a row no longer kept: " << std::get<1>(key) << cause;
    }

    // Every product's stored prices beside those its documents give.
    void expectPricesFollowThePurchases()
    {
        expectEveryMoveTold();
        const PriceRecount recount(all("Arrival"),
                                   all("ArrivalDetail"),
                                   all("Sale"),
                                   all("SaleDetail"),
                                   all("StockAdjustment"));
        std::map<long long, std::string> measureOfUnit;
        for (const json &unit : all("Unit")) {
            const std::string base = unit.value("baseUnit", "U");
            measureOfUnit[unit.value("id", -1LL)] = base == "B"   ? "Box"
                                                    : base == "W" ? "Weight"
                                                    : base == "V" ? "Volume"
                                                                  : "Unit";
        }
        const std::vector<json> stocks = all("Stock");
        std::size_t bought = 0;
        for (const json &product : all("Product")) {
            const std::string measure = measureOfUnit[product.value("defaultBuyUnitId", 0LL)];
            double stock = 0;
            for (const json &row : stocks)
                if (row.value("productId", json()) == product["id"])
                    stock += num(row, ("total" + measure).c_str());
            std::string key = measure;
            key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
            const Recounted prices = recount.of(product["id"].get<long long>(), key, stock);
            SCOPED_TRACE(product.value("code", ""));
            EXPECT_EQ(product.value("weightedAveragePricesCorrect", json()), true);
            if (!prices.bought)
                continue;
            ++bought;
            EXPECT_NEAR(num(product, "weightedAveragePurchasePrice"), prices.purchase, 0.0006);
            EXPECT_NEAR(num(product, "weightedAverageStockPrice"), prices.stock, 0.0006);
            EXPECT_NEAR(num(product, "weightedAverageCostPrice"), prices.cost, 0.0006);
        }
        EXPECT_GE(bought, 30u) << "the demo buys most of its products";
    }
};

// Each product's three prices are the ones its receipts give: on the demo
// folder, salmon received at 9.00 and recalculated, and the folder
// recalculated again after the fixture's sales.
TEST_F(DemoPricesRecountTest, TheWeightedPricesAreTheOnesTheReceiptsGive)
{
    expectPricesFollowThePurchases();
    // The salmon's stock price weighs the 55 kg at 9.00 against the stock
    // held: below its purchase price, which weighs every kilogram bought.
    const json salmon = product(kSalmon);
    EXPECT_LT(num(salmon, "weightedAverageStockPrice"), num(salmon, "weightedAveragePurchasePrice"));
    EXPECT_GT(num(salmon, "weightedAverageStockPrice"), 9.0);

    ok("POST", "/Stock/RecalculAllStockAndPrices");
    expectPricesFollowThePurchases();
}

// A receipt leaves the prices as they are and says they need a
// recalculation; the recalculation of the product gives the new ones.
TEST_F(DemoPricesRecountTest, AReceiptAsksForTheRecalculationThatFollowsIt)
{
    const json before = product(kSalmon);
    receiveSalmonAt(12.0);
    const json received = product(kSalmon);
    EXPECT_EQ(received["weightedAveragePricesCorrect"], false);
    for (const char *key :
         {"weightedAveragePurchasePrice", "weightedAverageStockPrice", "weightedAverageCostPrice"})
        EXPECT_EQ(received[key], before[key]) << key;
    EXPECT_EQ(product(2)["weightedAveragePricesCorrect"], true) << "another product is not touched";

    ok("POST",
       "/Stock/RecalculProductStockAndPrices",
       kSalmon,
       {{"product_id", std::to_string(kSalmon)}});
    const json recalculated = product(kSalmon);
    EXPECT_GT(num(recalculated, "weightedAverageStockPrice"),
              num(before, "weightedAverageStockPrice"));
    expectPricesFollowThePurchases();
}

// A stock take and a production move stock but buy nothing: the prices the
// recalculation gives stay those of the receipts, each weighed against the
// stock held when it came in, not against a stock a later count rewrote.
TEST_F(DemoPricesRecountTest, AStockTakeAndAProductionLeaveThePricesAsTheReceiptsGaveThem)
{
    const auto recalculate = [this] {
        ok("POST",
           "/Stock/RecalculProductStockAndPrices",
           kSalmon,
           {{"product_id", std::to_string(kSalmon)}});
    };
    recalculate();
    const json before = product(kSalmon);
    countSalmonShort(10);
    produceFromSalmon(2.5);
    recalculate();
    const json after = product(kSalmon);
    EXPECT_NEAR(num(after, "stockReal"), num(before, "stockReal") - 12.5, 1e-6)
        << "the count and the production took their goods";
    for (const char *key :
         {"weightedAveragePurchasePrice", "weightedAverageStockPrice", "weightedAverageCostPrice"})
        EXPECT_EQ(after[key], before[key]) << key;
    expectPricesFollowThePurchases();
    ok("POST", "/Stock/RecalculAllStockAndPrices");
    EXPECT_EQ(product(kSalmon)["weightedAverageStockPrice"], before["weightedAverageStockPrice"]);
}

// One product's recalculation reads that product's own lines, stock rows
// and adjustments, each found through the index of its product, its receipts
// and its sales in a statement each that reads only the fields their moves
// need: no table is read whole, no line or document is decoded for them, and
// neither what it reads nor the statements it runs grow with the other
// products' documents or with its own sales.
TEST_F(DemoPricesRecountTest, OneProductsRecalculationReadsThatProductAlone)
{
    const std::vector<std::string> collections{
        "Sale", "SaleDetail", "Arrival", "ArrivalDetail", "Stock", "StockAdjustment", "Product"};
    std::map<std::string, std::size_t> own;
    std::vector<json> soldLines;
    for (const auto &collection : collections)
        for (const json &record : all(collection.c_str()))
            if (record.value("productId", json()) == kSalmon) {
                ++own[collection];
                if (collection == "SaleDetail" && record.value("stockMove", json()).is_object())
                    soldLines.push_back(record);
            }
    ASSERT_GT(own["SaleDetail"], 10u);
    ASSERT_LT(own["SaleDetail"] * 4, all("SaleDetail").size()) << "the folder sells other products";
    ASSERT_GT(soldLines.size(), 5u) << "its lines moved stock";
    DocumentStore &store = engine.state().store;
    const auto recalculateSalmon = [&] {
        ok("POST",
           "/Stock/RecalculProductStockAndPrices",
           kSalmon,
           {{"product_id", std::to_string(kSalmon)}});
    };
    std::map<std::string, std::size_t> wholeBefore;
    for (const auto &collection : collections)
        wholeBefore[collection] = store.wholeReads(collection);
    std::vector<std::pair<std::string, std::string>> plans;
    store.observePlans([&](const std::string &collection, const std::vector<std::string> &plan) {
        for (const auto &line : plan)
            plans.emplace_back(collection, line);
    });
    recalculateSalmon(); // anything left to write is written
    store.observePlans(nullptr);
    std::map<std::string, std::size_t> read;
    long long statements = 0;
    {
        const DocumentStore::ReadTally tally;
        const Database::StatementTally counted;
        recalculateSalmon();
        statements = counted.count();
        for (const auto &collection : collections)
            read[collection] = tally.of(collection);
    }
    for (const auto &collection : collections)
        EXPECT_EQ(store.wholeReads(collection), wholeBefore[collection]) << collection << " read whole";
    EXPECT_EQ(read["Stock"], 2 * own["Stock"]) << "its rows for its prices, then as they are at the write";
    for (const char *decoded : {"SaleDetail", "Sale", "ArrivalDetail", "Arrival"})
        EXPECT_EQ(read[decoded], 0u) << decoded << ": a line or document decoded for its fields";
    std::set<std::string> searched;
    for (const auto &[collection, line] : plans) {
        searched.insert(collection);
        EXPECT_EQ(line.find("SCAN"), std::string::npos) << collection << ": " << line;
        EXPECT_EQ(line.find("TEMP B-TREE"), std::string::npos) << collection << ": " << line;
    }
    EXPECT_TRUE(searched.count("SaleDetail") && searched.count("ArrivalDetail"));

    // Three times as many sales of it: the same statements, still no line read.
    for (int copy = 0; copy < 2; ++copy)
        for (json line : soldLines) {
            line["id"] = store.nextId("SaleDetail");
            store.put("SaleDetail", line);
        }
    recalculateSalmon(); // its prices follow its new sales
    const DocumentStore::ReadTally tally;
    const Database::StatementTally counted;
    recalculateSalmon();
    EXPECT_EQ(counted.count(), statements) << "statements per line of the product";
    EXPECT_EQ(tally.of("SaleDetail") + tally.of("Sale"), 0u);
}

// A sale billed with a fee: its "Total HT" holds the fee, wherever a header's
// total is read; its goods' amount and margin do not.
TEST_F(DemoPricesRecountTest, ASaleBilledWithAFeeCountsItInItsTotalExcludingTax)
{
    const json sale = document(feeSale);
    const double fees = num(sale, "totalAmountFees");
    ASSERT_GT(fees, 0) << "the customer's scoped fee is billed";
    EXPECT_NEAR(billed(sale), num(sale, "totalAmountLines") + fees, 0.005);
    const json filter = json::array({{{"field", "header"}, {"values", {sale["header"]}}}});
    EXPECT_NEAR(measured("sal_header", "total_excl_tax", filter), billed(sale), 0.005);
    EXPECT_NEAR(measured("sal_detail",
                         "header.total_excl_tax",
                         json::array({{{"field", "header.header"}, {"values", {sale["header"]}}}})),
                billed(sale),
                0.005)
        << "its one line reads its header's total";
    EXPECT_NEAR(measured("sal_header", "margin_gross_amount", filter),
                num(sale, "marginGrossAmount"),
                0.005);
    const json raw = rawHeader(filter);
    ASSERT_EQ(raw.size(), 1u);
    expectCents(raw[0]["total_excl_tax"], billed(sale));
}

// A price credit note stores the margin every figure counts for it: the
// whole amount it credits (its goods cost nothing, none moved), and its
// lines carry no purchase price for the editor to cost them at.
TEST_F(DemoPricesRecountTest, APriceCreditNoteStoresTheMarginEveryFigureCounts)
{
    std::vector<json> priceCredits;
    for (const json &sale : all("Sale"))
        if (isCredit(sale) && sale.value("creditNoteType", "") == "PRICE")
            priceCredits.push_back(sale);
    ASSERT_GE(priceCredits.size(), 2u) << "the demo's and the fixture's";
    for (const json &credit : priceCredits) {
        SCOPED_TRACE(credit["header"].get<std::string>());
        EXPECT_NEAR(num(credit, "marginGrossAmount"), num(credit, "totalAmountLines"), 0.005);
        EXPECT_EQ(num(credit, "marginGrossPercent"),
                  num(credit, "totalAmountLines") != 0 ? 100.0 : 0.0);
        for (const json &line : all("SaleDetail"))
            if (line["headerId"] == credit["id"])
                EXPECT_EQ(num(line, "purchasePrice"), 0.0);
    }
    // The builder, the homes and the reports count it against the sales.
    const json credit = document(priceCredit);
    const json filter = json::array({{{"field", "header"}, {"values", {credit["header"]}}}});
    EXPECT_NEAR(measured("sal_header", "margin_gross_amount", filter),
                -num(credit, "totalAmountLines"),
                0.005);
    EXPECT_NEAR(measured("sal_detail",
                         "margin_gross_amount",
                         json::array(
                             {{{"field", "header.header"}, {"values", {credit["header"]}}}})),
                -num(credit, "totalAmountLines"),
                0.005);
    const json raw = rawHeader(filter);
    ASSERT_EQ(raw.size(), 1u);
    // A raw row counts it as the groups do, to the cent.
    expectCents(raw[0]["margin_gross_amount"], -num(credit, "totalAmountLines"));
    expectCents(raw[0]["total_excl_tax"], billed(credit));
}

} // namespace
} // namespace zavo::server::testing::demo_recount
