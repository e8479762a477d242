// The material balance counts its period alone: what came in, went out and
// was corrected between its two days, and what each row held at its end.
#include "arrivals_test_support.h"
#include "domains/stock_flows.h"
#include "print_test_support.h"
#include "sales_test_support.h"

#include <map>

namespace zavo::server::testing {
namespace {

class StockFlowsTest : public PrintTest
{
protected:
    StockFlowsTest()
        : PrintTest({}, demoDayOptions())
    {}

    // 55 kg of salmon received into the cold room on `day`: the new lot's id.
    long long receiveSalmon(const std::string &day)
    {
        const long long id = ok("POST",
                                "/Arrival/New",
                                {{"supplierId", 17},
                                 {"desiredDeliveryDate", day + "T00:00:00.000"},
                                 {"state", "C"},
                                 {"documentLanguageIdentifier", nullptr}})["id"];
        return ok("POST", "/Arrival/Detail/New", ArrivalsTest::newLine(id, 1, "C", 10, 10, 55, 9.0, 2))
            ["lotId"];
    }

    // 11 kg of it sold, delivered on `day`.
    void sell(long long lotId, const std::string &day)
    {
        const long long id = ok("POST",
                                "/Sale/New",
                                {{"customerId", 7},
                                 {"desiredDeliveryDate", day + "T00:00:00.000"},
                                 {"state", "O"},
                                 {"documentLanguageIdentifier", nullptr}})["id"];
        json line = saleLineBody(id, 1, "N", 2, 2, 11, 14.5);
        line["lotId"] = lotId;
        line["warehouseId"] = 2;
        ok("POST", "/Sale/Detail/New", line);
        ok("POST", "/Sale/Confirm", id, {{"id", std::to_string(id)}});
    }

    struct Sums
    {
        double in = 0, out = 0, held = 0;
        std::size_t rows = 0;
        const stock::RowFlows *lot = nullptr;
    };
    // `Sums::lot` points into `flows`: keep them while it is read.
    Sums over(const std::vector<stock::RowFlows> &flows, long long lotId)
    {
        Sums sums;
        for (const stock::RowFlows &row : flows) {
            if (!row.moved && row.weight == 0 && row.boxes == 0)
                continue;
            ++sums.rows;
            sums.in += row.in;
            sums.out += row.out;
            sums.held += row.weight;
            if (row.row["lotId"] == lotId)
                sums.lot = &row;
        }
        return sums;
    }
    Sums over(std::vector<stock::RowFlows> &&, long long) = delete;
};

TEST_F(StockFlowsTest, ABalanceCountsWhatMovedInItsPeriodAndWhatWasHeldAtItsEnd)
{
    ServerState &state = engine.state();
    const long long lot = receiveSalmon("2026-12-27");
    sell(lot, "2026-12-29");

    // Two days on which nothing came in: no entry, every row as held then.
    const auto quiet = stock::stockFlows(state, "2026-12-25", "2026-12-26");
    const Sums before = over(quiet, lot);
    EXPECT_EQ(before.in, 0) << "nothing came in on those days";
    EXPECT_EQ(before.lot, nullptr) << "a lot that came in after has no part in them";
    double heldNow = 0;
    for (const json &row : state.store.all("Stock"))
        heldNow += row["totalWeight"].get<double>();
    EXPECT_NEAR(before.held, heldNow - 55 + 11, 1e-6) << "all that moved after is left out";

    const auto receiptDay = stock::stockFlows(state, "2026-12-27", "2026-12-27");
    const Sums received = over(receiptDay, lot);
    ASSERT_NE(received.lot, nullptr);
    EXPECT_NEAR(received.lot->in, 55, 1e-6);
    EXPECT_NEAR(received.lot->weight, 55, 1e-6) << "not yet sold on its day";
    EXPECT_NEAR(received.in, 55, 1e-6) << "the day's one receipt";

    const auto saleDays = stock::stockFlows(state, "2026-12-28", "2026-12-29");
    const Sums sold = over(saleDays, lot);
    ASSERT_NE(sold.lot, nullptr);
    EXPECT_EQ(sold.lot->in, 0);
    EXPECT_NEAR(sold.lot->out, 11, 1e-6);
    EXPECT_NEAR(sold.lot->weight, 44, 1e-6);
    EXPECT_NEAR(sold.lot->boxes, 8, 1e-6);

    // The printed balance of the quiet days shows their rows, no entry.
    json body{{"dateFrom", "2026-12-25T00:00:00.000"},
              {"dateTo", "2026-12-26T00:00:00.000"},
              {"familyId", nullptr},
              {"subFamilyId", nullptr},
              {"productId", 1},
              {"warehouseId", 2},
              {"detailed", true}};
    const PrintedAnswer printed = fetch("POST", "/Print/Stock/MaterialBalance/PDF", {}, body);
    EXPECT_PRINTED_PDF(printed);
    const std::string code = ok("GET", "/Stock/Lot/GetById", nullptr,
                                {{"lot_id", std::to_string(lot)}, {"with_history", "false"}})["lotCode"];
    EXPECT_EQ(printed.text.find(code), std::string::npos) << "a lot received after: " << printed.text;
    body["dateFrom"] = "2026-12-27T00:00:00.000";
    body["dateTo"] = "2026-12-27T00:00:00.000";
    EXPECT_NE(fetch("POST", "/Print/Stock/MaterialBalance/PDF", {}, body).text.find(code),
              std::string::npos);
}

// A movement between warehouses counts on the day it is made: the days
// before it see the goods in the warehouse they left, its own day in the one
// they went to, warehouse by warehouse, and the lot holds as much as before.
TEST_F(StockFlowsTest, AMovementMovesTheStockOfEachWarehouseOnTheDayItIsMade)
{
    ServerState &state = engine.state();
    const long long lot = receiveSalmon("2026-12-20");
    // The demo day, 23 December: 2 boxes, 11 kg, from the cold room to the main warehouse.
    ok("POST",
       "/Stock/Movement/New",
       {{"warehouseSrcId", 2},
        {"warehouseDstId", 1},
        {"date", "2026-12-23T00:00:00.000"},
        {"status", "CONFIRMED"},
        {"reason", ""},
        {"referenceDoc", ""},
        {"lines",
         {{{"lotId", lot}, {"box", 2.0}, {"unit", 0.0}, {"weight", 11.0}, {"volume", 0.0}}}}});

    struct Held
    {
        double weight = 0, boxes = 0;
    };
    const auto heldOn = [&](const std::string &day) {
        std::map<long long, Held> byWarehouse; // the lot's rows
        double total = 0;
        for (const stock::RowFlows &row : stock::stockFlows(state, day, day))
            if (row.row["lotId"] == lot) {
                total += row.weight;
                byWarehouse[row.row["warehouseId"].get<long long>()] = {row.weight, row.boxes};
            }
        return std::make_pair(byWarehouse, total);
    };
    const auto [before, totalBefore] = heldOn("2026-12-22");
    const auto [after, totalAfter] = heldOn("2026-12-23");
    struct Case
    {
        const char *what;
        const std::map<long long, Held> &rows;
        long long warehouse;
        double weight, boxes;
    };
    const Case cases[] = {
        {"the cold room the day before", before, 2, 55, 10},
        {"the main warehouse the day before", before, 1, 0, 0},
        {"the cold room on the day", after, 2, 44, 8},
        {"the main warehouse on the day", after, 1, 11, 2},
    };
    for (const Case &c : cases) {
        const auto row = c.rows.find(c.warehouse);
        ASSERT_NE(row, c.rows.end()) << c.what;
        EXPECT_NEAR(row->second.weight, c.weight, 1e-6) << c.what;
        EXPECT_NEAR(row->second.boxes, c.boxes, 1e-6) << c.what;
    }
    EXPECT_NEAR(totalBefore, totalAfter, 1e-6) << "a movement keeps the lot's goods in stock";
}

} // namespace
} // namespace zavo::server::testing
