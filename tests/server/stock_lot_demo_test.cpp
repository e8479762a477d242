#include "arrivals_test_support.h"

namespace zavo::server::testing {
namespace {

using StockLotDemoTest = ArrivalsTest;

// The demo sales take their goods from demo lots: a lot's history lists the
// receipt that made it and the sales documents that used it, each entry
// naming its own document, and a delivered sale shows in the lot's stock.
// The lots are read in turn until every kind of use was met on enough of
// them: the demo's past has hundreds, each history a pass over every line.
TEST_F(StockLotDemoTest, DemoLotsAreTracedFromTheirReceiptToTheSalesThatUsedThem)
{
    const json page = ok("POST",
                         "/Stock/Lot/Search",
                         {{"_Page", 1}, {"_Take", -1}, {"distinct_warehouse", false}});
    int sold = 0;
    bool delivered = false;
    bool priceCreditNote = false;
    constexpr int kEnoughSold = 12;
    for (const auto &row : page["dataList"]) {
        if (sold >= kEnoughSold && delivered && priceCreditNote)
            break;
        const json lot = this->lot(row["id"], true);
        const json &history = lot["lotHistory"];
        if (history["salesEntries"].empty())
            continue;
        ++sold;
        bool lotDelivered = false;
        ASSERT_FALSE(history["arrivalsEntries"].empty()) << lot["lotCode"];
        const json receipt = ok("GET",
                                "/Arrival/GetByLotId",
                                nullptr,
                                {{"lot_id", std::to_string(lot["id"].get<long long>())}});
        EXPECT_EQ(receipt["id"], history["arrivalsEntries"][0]["headerId"]);
        for (const auto &entry : history["salesEntries"]) {
            const json sale = ok("GET",
                                 "/Sale/GetById",
                                 nullptr,
                                 {{"id", std::to_string(entry["headerId"].get<long long>())}});
            EXPECT_EQ(sale["header"], entry["header"]);
            if (entry["creditNoteType"] == "PRICE") {
                priceCreditNote = true;
                EXPECT_FALSE(entry["impactsStock"]) << "a price credit note moves no goods";
            }
            lotDelivered = lotDelivered
                           || (entry["status"] == "C" && entry["documentType"] == "ORDER");
        }
        double sales = 0;
        for (const auto &stock : lot["stocks"])
            sales += stock["salesBox"].get<double>() + stock["salesWeight"].get<double>()
                     + stock["salesUnit"].get<double>();
        delivered = delivered || lotDelivered;
        if (lotDelivered)
            EXPECT_GT(sales, 0) << lot["lotCode"];
    }
    EXPECT_GE(sold, kEnoughSold);
    EXPECT_TRUE(delivered);
    EXPECT_TRUE(priceCreditNote);
}

} // namespace
} // namespace zavo::server::testing
