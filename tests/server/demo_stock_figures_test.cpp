#include "domains/demo_history.h"
#include "server_fixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace zavo::server::testing {
namespace {

using DemoStockTest = AdminEngineTest;

double inBase(const json &row, const std::string &prefix, const std::string &base)
{
    const char *measure = base == "B" ? "Box" : base == "W" ? "Weight" : base == "V" ? "Volume" : "Unit";
    return row.value(prefix + measure, 0.0);
}

// From the first start, every demo product's stock figure is what its rows
// hold, no row holds less than nothing, and what the opening and the day's
// lots count as sold is what the sales in their history took (the past's
// lots, read one by one, would take minutes).
TEST_F(DemoStockTest, TheDemosFiguresRowsAndLotsAgree)
{
    const json page = ok("POST", "/Product/Search", {{"_Page", 1}, {"_Take", -1}});
    ASSERT_GT(page["dataList"].size(), 30u);
    for (const auto &listed : page["dataList"]) {
        const json product = byId("/Product/GetById", listed["id"].get<long long>());
        const std::string base = product["defaultSellUnit"].value("baseUnit", "U");
        double held = 0;
        for (const auto &row : product["stocks"]) {
            held += inBase(row, "total", base);
            for (const char *measure : {"Box", "Unit", "Weight", "Volume"})
                EXPECT_GE(row.value(std::string("total") + measure, 0.0), -0.0005)
                    << product["code"] << " " << row["lotCode"] << " " << measure;
        }
        EXPECT_NEAR(product["stockReal"].get<double>(), held, 0.001) << product["code"];
    }
    const json lots = ok("POST",
                         "/Stock/Lot/Search",
                         {{"_Page", 1}, {"_Take", -1}, {"distinct_warehouse", false}});
    int checked = 0;
    for (const auto &listed : lots["dataList"]) {
        if (listed["id"].get<long long>() >= demo_history::kFirstId)
            continue;
        ++checked;
        const json lot = ok("GET",
                            "/Stock/Lot/GetById",
                            nullptr,
                            {{"lot_id", listed["id"].dump()}, {"with_history", "true"}});
        double sold = 0;
        for (const auto &row : lot["stocks"])
            sold += row["salesBox"].get<double>() + row["salesUnit"].get<double>();
        double taken = 0;
        for (const auto &entry : lot["lotHistory"]["salesEntries"])
            if (entry["impactsStock"] == true)
                taken += (entry["documentType"] == "CREDIT_NOTE" ? -1 : 1)
                         * std::abs(entry["box"].get<double>() + entry["unit"].get<double>());
        EXPECT_NEAR(sold, taken, 0.001) << lot["lotCode"];
    }
    EXPECT_GT(checked, 40);
}

// Every demo lot adds up: what its rows hold is what came in, less what was
// sold and what productions consumed, plus what the counts corrected, measure by measure (a move between
// warehouses shifts goods from one of its rows to another). A count entry
// proposes what the rows hold, so a lot that does not add up misleads it.
TEST_F(DemoStockTest, EveryLotHoldsWhatCameInLessWhatLeft)
{
    struct Figures
    {
        std::string code;
        std::map<std::string, double> sums; // "arrivalWeight" ...
    };
    std::map<std::string, Figures> lots; // by lot id, or by row for the rows without lot
    for (const auto &row : engine.state().store.all("Stock")) {
        const std::string key = row["lotId"].is_number_integer() ? "lot " + row["lotId"].dump()
                                                                 : "row " + row["id"].dump();
        Figures &figures = lots[key];
        figures.code = row.value("lotCode", json("")).is_string() ? row.value("lotCode", "")
                                                                  : std::string();
        for (const char *group : {"arrival", "sales", "productionInput", "invCorrection", "total"})
            for (const char *measure : {"Box", "Unit", "Weight", "Volume"})
                figures.sums[std::string(group) + measure] += row.value(std::string(group) + measure,
                                                                        0.0);
    }
    ASSERT_GT(lots.size(), 40u);
    for (auto &[key, figures] : lots)
        for (const char *measure : {"Box", "Unit", "Weight", "Volume"}) {
            const auto of = [&](const char *group) {
                return figures.sums[std::string(group) + measure];
            };
            EXPECT_NEAR(of("total"), of("arrival") - of("sales") - of("productionInput") + of("invCorrection"),
                        0.0005)
                << key << " " << figures.code << " " << measure << ": " << of("arrival")
                << " in, " << of("sales") << " sold, " << of("productionInput") << " consumed, "
                << of("invCorrection") << " corrected, "
                << of("total") << " held";
        }
}

// What a stock row counts of movements and productions stays on the server:
// the rows a product and a lot answer hold the keys of a stock row only, so a
// client that reads them loses nothing on the way back.
TEST_F(DemoStockTest, AnsweredStockRowsCarryTheStockKeysOnly)
{
    const std::set<std::string> keys{
        "id", "createDate", "createUser", "productId", "productCode", "lotId", "lotCode",
        "warehouseId", "state", "lastInventoryDate", "arrivalBox", "arrivalUnit", "arrivalWeight",
        "arrivalVolume", "salesBox", "salesUnit", "salesWeight", "salesVolume", "invCorrectionBox",
        "invCorrectionUnit", "invCorrectionWeight", "invCorrectionVolume", "totalBox", "totalUnit",
        "totalWeight", "totalVolume", "warehouse"};
    const auto expectStockKeys = [&](const json &rows, const std::string &where) {
        for (const auto &row : rows)
            for (const auto &[key, value] : row.items())
                EXPECT_TRUE(keys.count(key)) << where << " answers " << key;
    };
    int rows = 0;
    for (const auto &stored : engine.state().store.all("Lot")) {
        if (stored["id"].get<long long>() >= demo_history::kFirstId || rows > 20)
            continue;
        const json lot = ok("GET", "/Stock/Lot/GetById", nullptr,
                            {{"lot_id", stored["id"].dump()}, {"with_history", "false"}});
        rows += int(lot["stocks"].size());
        expectStockKeys(lot["stocks"], "lot " + stored["id"].dump());
        const json product = byId("/Product/GetById", stored["productId"].get<long long>());
        expectStockKeys(product["stocks"], "product " + stored["productId"].dump());
    }
    EXPECT_GT(rows, 10);
}

// A pending demo line edited from its ordered values keeps the lot it was
// given: the ordered values name the same lot.
TEST_F(DemoStockTest, APendingDemoLineNamesItsLotInItsOrderedValues)
{
    int linked = 0;
    for (const auto &line : engine.state().store.all("SaleDetail")) {
        if (line["id"].get<long long>() >= demo_history::kFirstId || !line["lotId"].is_number_integer()
            || !line["orderDetail"].is_object())
            continue;
        ++linked;
        EXPECT_EQ(line["orderDetail"]["lotId"], line["lotId"]) << "line " << line["id"];
        EXPECT_EQ(line["orderDetail"]["lotCode"], line["lotCode"]) << "line " << line["id"];
    }
    EXPECT_GT(linked, 0);
}

// The day's invoices print the lots their delivered lines took: every line
// of a product kept by lot holds its lot, and the invoice's line names it.
TEST_F(DemoStockTest, TheDaysInvoicesCarryTheLotsTheirLinesHold)
{
    int invoicedLines = 0;
    for (const auto &invoice : engine.state().store.all("SaleInvoice")) {
        if (invoice["id"].get<long long>() >= demo_history::kFirstId)
            continue;
        for (const auto &detail : invoice["details"]) {
            ++invoicedLines;
            const auto line = engine.state().store.find("SaleDetail", detail["id"].get<long long>());
            ASSERT_TRUE(line) << invoice["invoiceReference"] << " line " << detail["id"];
            const json product = byId("/Product/GetById", (*line)["productId"].get<long long>());
            SCOPED_TRACE(invoice["invoiceReference"].get<std::string>() + " "
                         + product["code"].get<std::string>());
            if (product["batchManagement"] == true)
                EXPECT_TRUE((*line)["lotId"].is_number_integer()) << "the line holds its lot";
            EXPECT_EQ(detail["lotId"],
                      (*line)["lotId"].is_number_integer() ? (*line)["lotId"] : json(0));
            EXPECT_EQ(detail["lotCode"],
                      (*line)["lotCode"].is_string() ? (*line)["lotCode"] : json(""));
        }
    }
    EXPECT_GT(invoicedLines, 8);
}

// A stock row without lot holds goods of a product not kept by lot, and what
// it received is its opening balance (the seeded row, counted before the
// folder's first document) and what the receipts without lot brought in.
TEST_F(DemoStockTest, AStockRowWithoutLotIsItsOpeningBalanceAndItsReceipts)
{
    std::ifstream seeded(std::filesystem::path(engine.state().options.seedDir) / "demo"
                         / "Stock.json");
    ASSERT_TRUE(seeded) << "the demo's stock rows";
    std::map<std::pair<long long, long long>, double> opening; // boxes by product and warehouse
    for (const auto &row : json::parse(seeded))
        if (!row["lotId"].is_number_integer())
            opening[{row["productId"].get<long long>(), row["warehouseId"].get<long long>()}]
                += row["arrivalBox"].get<double>();
    std::map<std::pair<long long, long long>, double> received = opening;
    for (const auto &line : engine.state().store.all("ArrivalDetail"))
        if (line["status"] == "C" && !line["lotId"].is_number_integer()
            && line["warehouseId"].is_number_integer())
            received[{line["productId"].get<long long>(), line["warehouseId"].get<long long>()}]
                += line["box"].get<double>();
    int rows = 0;
    for (const auto &row : engine.state().store.all("Stock")) {
        if (row["lotId"].is_number_integer())
            continue;
        ++rows;
        const std::pair key{row["productId"].get<long long>(), row["warehouseId"].get<long long>()};
        SCOPED_TRACE(row["productCode"].get<std::string>());
        EXPECT_TRUE(opening.count(key)) << "an opening balance of its warehouse";
        EXPECT_EQ(byId("/Product/GetById", key.first)["batchManagement"], false)
            << "a product kept without lots";
        EXPECT_NEAR(row["arrivalBox"].get<double>(), received[key], 0.0005);
    }
    EXPECT_EQ(rows, int(opening.size()));
}

// A fishing zone is a wild catch's: a demo fish carries one only when it is
// caught wild, so the farmed salmon's labels name none.
TEST_F(DemoStockTest, OnlyAWildFishCarriesAFishingZone)
{
    int wild = 0;
    for (const auto &product : engine.state().store.all("Product")) {
        const json origin = engine.state()
                                .store.find("ValueItem", product.value("originId", 0LL))
                                .value_or(json::object());
        const bool caughtWild = origin.value("code", "") == "SAUVAGE";
        for (const auto &model : product.value("productAttributeModels", json::array()))
            for (const auto &attribute : model.value("productAttributes", json::array())) {
                if (attribute["code"] != "FISHING_ZONE"
                    || !attribute["productAttributeValue"].is_object())
                    continue;
                const bool zoned
                    = attribute["productAttributeValue"]["valueInt"].is_number_integer();
                wild += zoned;
                EXPECT_TRUE(!zoned || caughtWild)
                    << product["code"] << " from " << origin.value("code", "");
            }
    }
    EXPECT_GT(wild, 0) << "the wild tuna names its zone";
}

} // namespace
} // namespace zavo::server::testing
