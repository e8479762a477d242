#include "arrivals_test_support.h"

#include <map>
#include <set>

namespace zavo::server::testing {
namespace {

using ArrivalDemoTest = ArrivalsTest;

// The demo folder holds purchases in every status, their received lines in
// lots with stock, and the stock rows of the fixtures as lots of their own.
TEST_F(ArrivalDemoTest, DemoPurchasesCoverEveryStatusWithLotsAndStock)
{
    const json page = ok("POST",
                         "/Arrival/Purchase/Search",
                         {{"_Page", 1},
                          {"_Take", -1},
                          {"_SortBy", {{"code", "ASC"}}},
                          {"with_ai_analysis", false}});
    std::set<std::string> statuses;
    std::map<std::string, int> types;
    for (const auto &header : page["dataList"]) {
        statuses.insert(header["invoiceId"].is_null() ? header["status"].get<std::string>() : "F");
        ++types[header["type"]];
    }
    EXPECT_EQ(statuses, (std::set<std::string>{"Q", "O", "P", "C", "V", "F"}));
    EXPECT_EQ(types["CREDIT_NOTE"], 1);

    int received = 0;
    for (const auto &header : page["dataList"]) {
        const json lines = ok("POST",
                              "/Arrival/Detail/Search",
                              json::object(),
                              {{"header_id",
                                std::to_string(header["id"].get<long long>())}})["dataList"];
        for (const auto &line : lines)
            if (line["status"] == "C" && header["type"] == "ORDER") {
                ++received;
                ASSERT_TRUE(line["lotId"].is_number_integer()) << line["productCode"];
                EXPECT_FALSE(lot(line["lotId"])["stocks"].empty());
            }
    }
    EXPECT_GT(received, 10);

    const json filtered
        = ok("POST",
             "/Arrival/Purchase/Search",
             {{"_Page", 1}, {"_Take", 10}, {"status", {"F"}}, {"supplier_code", "F0005"},
              {"delivery_date_from", "2026-11-01T00:00:00.000"}});
    ASSERT_EQ(filtered["totalListCount"], 1) << "the day's invoiced receipt, the past's left out";
    EXPECT_EQ(filtered["dataList"][0]["invoice"]["invoiceReference"].is_string(), true);
    EXPECT_EQ(send("POST", "/Arrival/Purchase/Search", {{"status", "F"}}).status, 400)
        << "status is a list";

    // A fixture stock row of the salmon is a lot of its own.
    const json salmon = ok("GET",
                           "/Stock/Lot/GetByCode",
                           nullptr,
                           {{"lot_code", "L2601-SAUM01"}, {"with_history", "true"}});
    EXPECT_EQ(salmon["id"], 10);
    // 126.5 kg received, 10 kg of which the finished demo production order consumed.
    expectNear(salmon["stocks"][0]["totalWeight"], 116.5, "salmon in stock");
    EXPECT_TRUE(salmon["lotHistory"]["arrivalsEntries"].is_array());
}

// A searched line is the line as read alone: its product, and the product
// of the order line it came from, whichever lines share them.
// Goods bought from another member state are reverse-charged: the Spanish
// supplier bills no French VAT, which the French one does on the same goods.
TEST_F(ArrivalDemoTest, AnIntraEuPurchaseIsChargedNoFrenchVat)
{
    struct Case
    {
        long long supplier;
        double vatRate, vatAmount;
    };
    for (const Case &c : {Case{17, 0.0, 0.0}, Case{2, 5.5, 7.33}}) {
        SCOPED_TRACE("supplier " + std::to_string(c.supplier));
        const long long id = document(c.supplier, "O")["id"];
        const json line = ok("POST", "/Arrival/Detail/New", newLine(id, 3, "N", 2, 0, 10, 13.32, 2));
        EXPECT_EQ(header(id)["totalAmountLines"], 133.2);
        EXPECT_EQ(this->line(line["id"].get<long long>())["vatRate"], c.vatRate);
        EXPECT_EQ(header(id)["totalAmountVat"], c.vatAmount);
        EXPECT_NEAR(header(id)["totalAmount"].get<double>(), 133.2 + c.vatAmount, 1e-9);
    }
    const json spanish = ok("GET", "/Supplier/GetByCode", nullptr, {{"code", "F0017"}});
    bool reverseCharged = false;
    const json regimes = ok("GET", "/Vat/Appliance/ThirdParty/GetAll");
    for (const json &regime : regimes["dataList"])
        if (regime["id"] == spanish["vatApplianceId"])
            reverseCharged = regime["vatSelfLiquidation"] == true;
    EXPECT_TRUE(reverseCharged) << "the Spanish supplier's regime is reverse-charged";
}

TEST_F(ArrivalDemoTest, SearchedLinesAreTheLinesReadAlone)
{
    const json page = ok("POST", "/Arrival/Purchase/Search", {{"_Page", 1}, {"_Take", -1}});
    int withProduct = 0;
    int withOrder = 0;
    for (const auto &header : page["dataList"]) {
        const json lines = ok("POST",
                              "/Arrival/Detail/Search",
                              {{"_Page", 1}, {"_Take", -1}},
                              {{"header_id",
                                std::to_string(header["id"].get<long long>())}})["dataList"];
        for (const auto &line : lines) {
            const json alone = ok("GET",
                                  "/Arrival/Detail/GetById",
                                  nullptr,
                                  {{"id", std::to_string(line["id"].get<long long>())}});
            // Compared as JSON objects, whose keys have no order.
            EXPECT_EQ(nlohmann::json::parse(line.dump()), nlohmann::json::parse(alone.dump()))
                << line["id"];
            withProduct += line["product"].is_object();
            withOrder += line["orderDetail"].is_object() && line["orderDetail"]["product"].is_object();
        }
    }
    EXPECT_GT(withProduct, 10);
    EXPECT_GT(withOrder, 0);
}

} // namespace
} // namespace zavo::server::testing
