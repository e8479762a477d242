#include "sales_test_support.h"

#include <functional>

namespace zavo::server::testing {
namespace {

constexpr long long kSalmon = 1; // SAUM01, under lot management, kept in the cold room
constexpr long long kColdRoom = 2;
constexpr long long kCustomer = 5;

// Sales take their goods out of the stock rows a receipt filled, and every
// way back puts them back.
class SaleStockTest : public SalesTest
{
public:
    // The table's steps drive the fixture from outside it.
    using SalesTest::ok;

    // A lot of salmon received today: 10 boxes, 50 kg, in the cold room.
    long long receivedLot(double boxes = 10, double weight = 50, long long warehouseId = kColdRoom)
    {
        const json receipt = ok("POST",
                                "/Arrival/New",
                                {{"supplierId", 9},
                                 {"desiredDeliveryDate", "2026-12-16T00:00:00.000"},
                                 {"state", "O"},
                                 {"documentLanguageIdentifier", nullptr}});
        json body = newLine(receipt["id"], kSalmon, "C", boxes, 0, weight, 9.5);
        body.erase("lotId");
        body.erase("remainder");
        body["warehouseId"] = warehouseId;
        body["supplierLot"] = "";
        body["fiscalStatus"] = "STANDARD";
        const json line = ok("POST", "/Arrival/Detail/New", body);
        return line["lotId"].get<long long>();
    }

    json saleLine(long long headerId,
                  const std::string &status,
                  double boxes,
                  double weight,
                  const json &lotId,
                  long long warehouseId = kColdRoom)
    {
        json body = newLine(headerId, kSalmon, status, boxes, 0, weight, 14.90);
        body["lotId"] = lotId;
        body["warehouseId"] = warehouseId;
        return ok("POST", "/Sale/Detail/New", body);
    }

    json line(const json &id) { return byId("/Sale/Detail/GetById", id.get<long long>()); }

    void update(const json &stored, const std::string &status, double boxes, double weight)
    {
        json body = updateOf(stored, status);
        body["box"] = boxes;
        body["weight"] = weight;
        ok("PUT", "/Sale/Detail/Update", body);
    }

    json stockRow(long long lotId, long long warehouseId = kColdRoom)
    {
        const json lot = ok("GET",
                            "/Stock/Lot/GetById",
                            nullptr,
                            {{"lot_id", std::to_string(lotId)}, {"with_history", "false"}});
        for (const auto &row : lot["stocks"])
            if (row["warehouseId"] == warehouseId)
                return row;
        return nullptr;
    }

    json creditNote(const json &sale, const json &line, const std::string &type)
    {
        ok("POST", "/Sale/Confirm", sale["id"], {{"id", sale["id"].dump()}});
        const json note = ok("POST",
                             "/Sale/NewCreditNoteFromSale",
                             {{"headerId", sale["id"]},
                              {"creditNoteType", type},
                              {"creditNoteReason", 46},
                              {"creditNoteDate", "2026-12-17T00:00:00.000"},
                              {"detailIds", {line["id"]}}});
        ok("POST", "/Sale/Confirm", note["id"], {{"id", note["id"].dump()}});
        return note;
    }
};

struct StockCase
{
    const char *name;
    // Works on a sale of the lot; the lot starts at 10 boxes and 50 kg.
    std::function<void(SaleStockTest &, const json &sale, long long lot)> steps;
    double boxesLeft;
    double weightLeft;
    double boxesSold;
};

// Each status change of a sale line and its way back, from a lot of its own:
// the lot's row in the line's warehouse holds what was received less what
// the confirmed lines took.
TEST_F(SaleStockTest, EachStatusChangeOfASaleLineMovesTheLotAndEachReversalPutsItBack)
{
    const std::vector<StockCase> cases{
        {"ordered line", [](auto &t, const json &sale, long long lot) {
             t.saleLine(sale["id"], "N", 2, 10, lot);
         }, 10, 50, 0},
        {"line created delivered", [](auto &t, const json &sale, long long lot) {
             t.saleLine(sale["id"], "C", 2, 10, lot);
         }, 8, 40, 2},
        {"ordered line delivered", [](auto &t, const json &sale, long long lot) {
             const json ordered = t.saleLine(sale["id"], "N", 2, 10, lot);
             t.update(t.line(ordered["id"]), "C", 2, 10);
         }, 8, 40, 2},
        {"document confirmed", [](auto &t, const json &sale, long long lot) {
             t.saleLine(sale["id"], "N", 3, 15, lot);
             t.ok("POST", "/Sale/Confirm", sale["id"], {{"id", sale["id"].dump()}});
         }, 7, 35, 3},
        {"delivered line sent back to ordered", [](auto &t, const json &sale, long long lot) {
             const json delivered = t.saleLine(sale["id"], "C", 2, 10, lot);
             t.update(t.line(delivered["id"]), "N", 2, 10);
         }, 10, 50, 0},
        {"delivered line corrected", [](auto &t, const json &sale, long long lot) {
             const json delivered = t.saleLine(sale["id"], "C", 2, 10, lot);
             t.update(t.line(delivered["id"]), "C", 3, 14.5);
         }, 7, 35.5, 3},
        {"delivered line deleted", [](auto &t, const json &sale, long long lot) {
             const json delivered = t.saleLine(sale["id"], "C", 2, 10, lot);
             t.ok("DELETE", "/Sale/Detail/Delete", nullptr, {{"id", delivered["id"].dump()}});
         }, 10, 50, 0},
        {"delivery note deleted", [](auto &t, const json &sale, long long lot) {
             t.saleLine(sale["id"], "C", 2, 10, lot);
             t.saleLine(sale["id"], "C", 1, 5, lot);
             t.ok("DELETE", "/Sale/Delete", nullptr, {{"id", sale["id"].dump()}});
         }, 10, 50, 0},
        {"return credit note", [](auto &t, const json &sale, long long lot) {
             const json delivered = t.saleLine(sale["id"], "C", 2, 10, lot);
             t.creditNote(sale, delivered, "RETURN");
         }, 10, 50, 0},
        {"price credit note", [](auto &t, const json &sale, long long lot) {
             const json delivered = t.saleLine(sale["id"], "C", 2, 10, lot);
             t.creditNote(sale, delivered, "PRICE");
         }, 8, 40, 2},
        {"sold beyond the stock", [](auto &t, const json &sale, long long lot) {
             t.saleLine(sale["id"], "C", 12, 60, lot);
         }, -2, -10, 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const long long lot = receivedLot();
        const json sale = order(kCustomer);
        c.steps(*this, sale, lot);
        const json row = stockRow(lot);
        ASSERT_TRUE(row.is_object());
        expectNear(row["totalBox"], c.boxesLeft, "boxes left");
        expectNear(row["totalWeight"], c.weightLeft, "kilos left");
        expectNear(row["salesBox"], c.boxesSold, "boxes counted as sold");
        expectNear(row["arrivalBox"], 10, "the receipt stands");
    }
}

// The lot's history lists the sale that took its goods, as moving stock, and
// the sale's own document; the product's figure falls with the lot.
TEST_F(SaleStockTest, ASaleFromALotReceivedTheSameDayShowsOnTheLotAndTheProduct)
{
    const double before = byId("/Product/GetById", kSalmon)["stockReal"].get<double>();
    const long long lot = receivedLot();
    const json sale = order(kCustomer);
    saleLine(sale["id"], "C", 2, 10, lot);
    const json traced = ok("GET",
                           "/Stock/Lot/GetById",
                           nullptr,
                           {{"lot_id", std::to_string(lot)}, {"with_history", "true"}});
    const json &exits = traced["lotHistory"]["salesEntries"];
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0]["headerId"], sale["id"]);
    EXPECT_EQ(exits[0]["header"], header(sale["id"])["header"]);
    EXPECT_TRUE(exits[0]["impactsStock"]);
    expectNear(exits[0]["box"], 2, "boxes of the sale");
    // Salmon sells by the kilo: the lot brought 50 kg and the sale took 10.
    expectNear(byId("/Product/GetById", kSalmon)["stockReal"], before + 40, "product stock");
}

TEST_F(SaleStockTest, ALotOfAnotherProductIsRefused)
{
    const long long lot = receivedLot();
    const json sale = order(kCustomer);
    json body = newLine(sale["id"], 2, "C", 1, 0, 2, 14.90);
    body["lotId"] = lot;
    const Answer answer = send("POST", "/Sale/Detail/New", body);
    EXPECT_EQ(answer.status, 409);
    EXPECT_EQ(answer.cause(), "SALE_LOT_OTHER_PRODUCT");
    EXPECT_NE(answer.body.dump().find("holds another product than SAUM02"), std::string::npos)
        << answer.body.dump();
    expectNear(stockRow(lot)["totalBox"], 10, "nothing left the lot");
}

// A line without lot takes from the product's rows in its warehouse, oldest
// first, and the lots it took from list it; what no row holds shows as the
// product's deficit in that warehouse. Every way back puts the same back.
TEST_F(SaleStockTest, ALineWithoutLotTakesFromTheProductsRowsOldestFirst)
{
    constexpr long long kMain = 1;
    const json demoSalmon = byId("/Product/GetById", kSalmon);
    for (const auto &row : demoSalmon["stocks"])
        ASSERT_NE(row["warehouseId"], kMain) << "the demo keeps its salmon in the cold room";
    const long long first = receivedLot(4, 20, kMain);
    const long long second = receivedLot(4, 20, kMain);
    const json sale = order(kCustomer);
    const json delivered = saleLine(sale["id"], "C", 6, 30, nullptr, kMain);
    expectNear(stockRow(first, kMain)["totalBox"], 0, "the older lot is emptied first");
    expectNear(stockRow(first, kMain)["totalWeight"], 0, "with its weight");
    expectNear(stockRow(second, kMain)["totalBox"], 2, "the newer lot gives the rest");
    expectNear(stockRow(second, kMain)["totalWeight"], 10, "and its weight");
    const json traced = ok("GET",
                           "/Stock/Lot/GetById",
                           nullptr,
                           {{"lot_id", std::to_string(second)}, {"with_history", "true"}});
    ASSERT_EQ(traced["lotHistory"]["salesEntries"].size(), 1u);
    expectNear(traced["lotHistory"]["salesEntries"][0]["box"], 2, "what this lot gave");
    EXPECT_TRUE(traced["lotHistory"]["salesEntries"][0]["impactsStock"]);

    update(line(delivered["id"]), "C", 10, 50);
    expectNear(stockRow(second, kMain)["totalBox"], 0, "both lots empty");
    double deficit = 0;
    const json oversold = byId("/Product/GetById", kSalmon);
    for (const auto &row : oversold["stocks"])
        if (row["lotId"].is_null() && row["warehouseId"] == kMain)
            deficit += row["totalBox"].get<double>();
    EXPECT_NEAR(deficit, -2, 0.001) << "two boxes sold that no row held";

    ok("DELETE", "/Sale/Detail/Delete", nullptr, {{"id", delivered["id"].dump()}});
    expectNear(stockRow(first, kMain)["totalBox"], 4, "first lot back");
    expectNear(stockRow(second, kMain)["totalBox"], 4, "second lot back");
    const json restored = byId("/Product/GetById", kSalmon);
    for (const auto &row : restored["stocks"])
        EXPECT_FALSE(row["lotId"].is_null()) << "no deficit row is left";
}

// A return of a line without lot puts the goods back on the lots the sale
// took them from, the last taken first, not on the product's newest lot: 6
// boxes sold took 4 from the older lot and 2 from the newer; returned as 3
// then 3 they give 2 back to the newer lot and 1 then 3 to the older, so both
// lots hold again what they were received with.
TEST_F(SaleStockTest, AReturnOfALineWithoutLotPutsTheGoodsBackOnTheLotsTheyCameFrom)
{
    constexpr long long kMain = 1;
    const long long older = receivedLot(4, 20, kMain);
    const long long newer = receivedLot(4, 20, kMain);
    const json sale = order(kCustomer);
    const json sold = saleLine(sale["id"], "C", 6, 30, nullptr, kMain);
    ok("POST", "/Sale/Confirm", sale["id"], {{"id", sale["id"].dump()}});
    struct Step
    {
        double olderBoxes, olderWeight, newerBoxes, newerWeight;
    };
    for (const Step &after : {Step{1, 5, 4, 20}, Step{4, 20, 4, 20}}) {
        const json note = ok("POST",
                             "/Sale/NewCreditNoteFromSale",
                             {{"headerId", sale["id"]},
                              {"creditNoteType", "RETURN"},
                              {"creditNoteReason", 46},
                              {"creditNoteDate", "2026-12-17T00:00:00.000"},
                              {"detailIds", {sold["id"]}}});
        const json returned
            = ok("POST", "/Sale/Detail/Search", {{"headerId", note["id"]}})["dataList"][0];
        update(returned, returned["status"].get<std::string>(), 3, 15);
        ok("POST", "/Sale/Confirm", note["id"], {{"id", note["id"].dump()}});
        expectNear(stockRow(older, kMain)["totalBox"], after.olderBoxes, "older lot's boxes");
        expectNear(stockRow(older, kMain)["totalWeight"], after.olderWeight, "older lot's kilos");
        expectNear(stockRow(newer, kMain)["totalBox"], after.newerBoxes, "newer lot's boxes");
        expectNear(stockRow(newer, kMain)["totalWeight"], after.newerWeight, "newer lot's kilos");
    }
}

} // namespace
} // namespace zavo::server::testing

namespace zavo::server::testing {
namespace {

// Eggs (OEUF01) come in cartons of 180 eggs, 10.8 kg, and sell by the egg:
// a line that leaves a measure at 0 takes it from the lot through its
// packaging, so the lot's stock keeps its boxes, eggs and weight together.
TEST_F(SaleStockTest, ALineTakesTheMeasuresItLeavesAtZeroByTheLotsPackaging)
{
    constexpr long long kEggs = 24;
    struct Case
    {
        const char *what;
        double box, unit, weight;
        double takenUnit, takenWeight;
    };
    const Case cases[] = {
        {"a carton of eggs, not weighed", 1, 180, 0, 180, 10.8},
        {"a carton alone", 1, 0, 0, 180, 10.8},
        {"thirty eggs", 0, 30, 0, 30, 1.8},
        {"a carton weighed", 1, 180, 11, 180, 11},
    };
    long long lotId = 0;
    double most = 0;
    for (const json &row : engine.state().store.all("Stock"))
        if (row["productId"] == kEggs && row["warehouseId"] == kColdRoom && row["lotId"].is_number()
            && row["totalBox"].get<double>() > most) {
            most = row["totalBox"].get<double>();
            lotId = row["lotId"];
        }
    ASSERT_GE(most, 4) << "a lot of eggs in the cold room";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const json before = stockRow(lotId);
        ASSERT_TRUE(before.is_object());
        const json sale = order(kCustomer);
        json body = newLine(sale["id"], kEggs, "C", c.box, c.unit, c.weight, 0.30);
        body["lotId"] = lotId;
        body["warehouseId"] = kColdRoom;
        ok("POST", "/Sale/Detail/New", body);
        const json after = stockRow(lotId);
        EXPECT_NEAR(before["totalBox"].get<double>() - after["totalBox"].get<double>(), c.box, 1e-6);
        EXPECT_NEAR(before["totalUnit"].get<double>() - after["totalUnit"].get<double>(), c.takenUnit, 1e-6);
        EXPECT_NEAR(before["totalWeight"].get<double>() - after["totalWeight"].get<double>(),
                    c.takenWeight,
                    1e-6);
    }
}

// A lot weighed at its receipt (2 boxes of salmon, 11.3 kg, not the
// packaging's 5.5 kg a box): a box sold without its weight takes its share
// of the lot's kilos and the last box what is left, so the lot never keeps
// kilos without a box; saved again, a line takes nothing more, and sent back
// to ordered it puts back what it took.
TEST_F(SaleStockTest, ABoxSoldWithoutItsWeightTakesItsShareOfAWeighedLot)
{
    const long long lot = receivedLot(2, 11.3);
    const json sale = order(kCustomer);
    const auto expectRow = [&](double boxes, double weight, const char *when) {
        const json row = stockRow(lot);
        EXPECT_NEAR(row["totalBox"].get<double>(), boxes, 1e-6) << when;
        EXPECT_NEAR(row["totalWeight"].get<double>(), weight, 1e-6) << when;
    };
    const json first = saleLine(sale["id"], "C", 1, 0, lot);
    expectRow(1, 5.65, "a box sold");
    const json last = saleLine(sale["id"], "C", 1, 0, lot);
    expectRow(0, 0, "the last box sold");
    update(line(first["id"]), "C", 1, 0);
    expectRow(0, 0, "the first line saved again");
    update(line(last["id"]), "N", 1, 0);
    expectRow(1, 5.65, "the last line sent back to ordered");
}

// The same weighed lot: a box returned without its weight brings back the
// kilos its sale took from the lot, not the packaging's, so that selling a
// box and taking it back leaves the lot as it was received.
TEST_F(SaleStockTest, ABoxReturnedWithoutItsWeightBringsBackTheKilosItsSaleTook)
{
    const long long lot = receivedLot(2, 11.3);
    const json sale = order(kCustomer);
    const json sold = saleLine(sale["id"], "C", 1, 0, lot);
    creditNote(sale, sold, "RETURN");
    const json row = stockRow(lot);
    EXPECT_NEAR(row["totalBox"].get<double>(), 2, 1e-6);
    EXPECT_NEAR(row["totalWeight"].get<double>(), 11.3, 1e-6) << "kilos back in the lot";
    EXPECT_NEAR(row["salesWeight"].get<double>(), 0, 1e-6) << "nothing counted as sold";
}

// The demo's sale of one carton of eggs from its November lot took the
// carton's weight with it: the lot's last carton holds one carton's weight.
TEST_F(SaleStockTest, TheDemosLastCartonOfEggsHoldsOneCartonsWeight)
{
    for (const json &row : engine.state().store.all("Stock"))
        if (row["lotCode"] == "L2611-OEUF01" && row["warehouseId"] == kColdRoom) {
            EXPECT_EQ(row["totalBox"], 1.0);
            EXPECT_NEAR(row["totalWeight"].get<double>(), 10.8, 1e-6);
            return;
        }
    ADD_FAILURE() << "the demo's November lot of eggs in the cold room";
}

} // namespace
} // namespace zavo::server::testing
