// Receiving purchase lines into lots: the demo order to receive, the lot a
// line will get with its traceability questions, the lot and its stock made
// by the receipt, and the receipt undone only while nothing was done with
// the lot.
#include "arrivals_test_support.h"

namespace zavo::server::testing {
namespace {

// Each test starts from the demo purchase order and moves its lines through the receipt with these
// helpers. They return the server's JSON answer, so a test can pass a received line or its lot id
// straight on to the next helper or request.
class ArrivalLotsTest : public ArrivalsTest
{
protected:
    // Finds the order by its reference rather than by a fixed id, then asks for its lines with the
    // id it found. The method returns a value, so it can't use the fatal ASSERT macros. If the
    // order is missing it records a failure and returns an empty array, which is why callers
    // assert a size of 3 before they index the lines.
    json demoOrderLines()
    {
        const json page = ok("POST", "/Arrival/Purchase/Search", {{"_Page", 1}, {"_Take", -1}});
        for (const auto &header : page["dataList"])
            if (header["orderReference"] == "CMD-2612-11") {
                EXPECT_EQ(header["status"], "O");
                return ok("POST",
                          "/Arrival/Detail/Search",
                          json::object(),
                          {{"header_id", std::to_string(header["id"].get<long long>())}})["dataList"];
            }
        ADD_FAILURE() << "the demo order to receive is missing";
        return json::array();
    }

    // The line received with its pending lot's attributes answered.
    json receive(const json &line, long long answer)
    {
        // The update body comes from the line as passed in, so after a change the caller must pass
        // a freshly read line, as the undo test does with line(tuna["id"]).
        json body = updateOf(line, "C");
        json attributes = line["lot"]["lotAttributes"];
        // One answer goes into every attribute of the pending lot, so a test can look at any index
        // and expect the same number. A plain product such as the butter has no attributes: the
        // loop does nothing and the answer passed for it has no effect.
        for (auto &attribute : attributes)
            attribute["valueInt"] = answer;
        body["attributes"] = attributes;
        return ok("PUT", "/Arrival/Detail/Update", body);
    }

    // Returns the bare HTTP status instead of a body, because the undo test expects 404 once a
    // receipt is taken back. The id must be a number: reading a null lotId as an integer throws.
    int lotStatus(const json &lotId)
    {
        return send("GET",
                    "/Stock/Lot/GetById",
                    nullptr,
                    {{"lot_id", std::to_string(lotId.get<long long>())}, {"with_history", "false"}})
            .status;
    }

    // Opens a sale for customer 1 and adds one confirmed line that names the lot, which is what
    // makes the lot count as sold. Only the weight varies; box and unit stay at 1, and the goods
    // leave warehouse 2 whatever warehouse the lot was received into.
    json sellFrom(const json &lot, double weight)
    {
        const json sale = ok("POST",
                             "/Sale/New",
                             {{"customerId", 1},
                              {"desiredDeliveryDate", "2026-12-18T00:00:00.000"},
                              {"state", "O"},
                              {"documentLanguageIdentifier", nullptr}});
        json body = {{"headerId", sale["id"]}, {"position", nullptr}, {"productId", lot["productId"]},
                     {"commentCode", nullptr}, {"lotId", lot["id"]}, {"status", "C"},
                     {"label1", ""}, {"label2", ""}, {"warehouseId", 2},
                     {"preparationInstructions1", nullptr}, {"preparationInstructions2", nullptr},
                     {"tare", 0.0}, {"box", 1.0}, {"unit", 1.0}, {"weight", weight},
                     {"waste", nullptr}, {"volume", 0.0}, {"priceEntry", 20.0},
                     {"isNetWeightPrice", false}, {"isFree", false}, {"purchasePrice", nullptr},
                     {"discount", 0.0}, {"entryMode", "UNIT"}, {"supplierId", nullptr},
                     {"originId", nullptr}, {"detailOriginId", nullptr},
                     {"detailParentId", nullptr}, {"remainder", nullptr}};
        return ok("POST", "/Sale/Detail/New", body);
    }
};

// Pins the starting state the other tests in this fixture build on: three lines in a fixed order,
// tuna, beef and butter, none of them received. The other tests address them as lines[0], lines[1]
// and lines[2], so a reordered demo order would break them as well.
TEST_F(ArrivalLotsTest, TheDemoOrderAwaitsAWeighedWildFishAMeatAndAPlainLine)
{
    const json lines = demoOrderLines();
    ASSERT_EQ(lines.size(), 3u);
    std::vector<std::string> codes;
    for (const auto &line : lines) {
        codes.push_back(line["productCode"]);
        EXPECT_EQ(line["status"], "N");
        // A line that is still ordered has no lotId, yet it carries a lot object with id 0 and an
        // empty code. That preview holds the traceability questions, and receive() fills in its
        // attributes before sending them back.
        EXPECT_TRUE(line["lotId"].is_null());
        ASSERT_TRUE(line["lot"].is_object()) << "the lot the receipt will make";
        EXPECT_EQ(line["lot"]["id"], 0);
        EXPECT_EQ(line["lot"]["lotCode"], "");
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"THON01", "BOEU01", "BEUR01"}));
    const json &tuna = lines[0];
    EXPECT_EQ(tuna["detailExtension"]["productDefinitionCode"], "FISH");
    EXPECT_EQ(tuna["detailExtension"]["originCode"], "SAUVAGE");
    EXPECT_EQ(tuna["detailExtension"]["defaultBuyUnitBase"], "W") << "bought by weight";
    // Model code and attribute code are joined, as in FISH.FISHING_ZONE, so that the check covers
    // which model asks the question and not just the question's own name.
    std::vector<std::string> fish;
    for (const auto &attribute : tuna["lot"]["lotAttributes"])
        fish.push_back(attribute["modelCode"].get<std::string>() + "." + attribute["code"].get<std::string>());
    EXPECT_EQ(fish[0], "FISH.FISHING_ZONE");
    EXPECT_EQ(fish.size(), 5u);
    EXPECT_EQ(lines[1]["detailExtension"]["productDefinitionCode"], "MEAT");
    EXPECT_EQ(lines[1]["lot"]["lotAttributes"][0]["valueInt"], 1) << "the product's answer first";
    EXPECT_TRUE(lines[2]["lot"]["lotAttributes"].empty());
}

TEST_F(ArrivalLotsTest, ReceivingALineMakesItsLotWithItsAnswersAndItsNetStockInOneGo)
{
    const json lines = demoOrderLines();
    ASSERT_EQ(lines.size(), 3u);
    json tuna = lines[0];
    // The tare is raised while the weight is left alone. If the receipt subtracted the tare again,
    // the stock check further down would come out 2.4 short of the line's weight.
    tuna["tare"] = 2.4; // the weight stays what is stored: net
    const json received = receive(tuna, 94);
    EXPECT_EQ(received["status"], "C");
    ASSERT_TRUE(received["lotId"].is_number_integer());
    const std::string code = received["lotCode"];
    // rfind with position 0 matches only at the start of the text, so this is a prefix test. It
    // leaves room for a sequence number after the product code.
    EXPECT_EQ(code.rfind("L2612-THON01", 0), 0u) << code;

    const json made = lot(received["lotId"]);
    EXPECT_EQ(made["lotCode"], code);
    EXPECT_EQ(made["supplierId"], 11);
    EXPECT_EQ(made["productDefinitionCode"], "FISH");
    ASSERT_EQ(made["lotAttributes"].size(), 5u);
    EXPECT_EQ(made["lotAttributes"][0]["code"], "FISHING_ZONE");
    EXPECT_EQ(made["lotAttributes"][0]["valueInt"], 94) << "the traceability answer is on the lot";
    EXPECT_EQ(made["lotAttributes"][0]["lotId"], received["lotId"]);
    expectNear(stockIn(received["lotId"], tuna["warehouseId"])["totalWeight"],
               tuna["weight"].get<double>(),
               "the stored net weight, in the line's warehouse");

    // Another receipt of the same product in the month is numbered on.
    const json beef = receive(lines[1], 7);
    // This line goes into the document already received, without an ordered stage before it. Its
    // lot code must go on with a dash after L2612-THON01, which the prefix with the trailing dash
    // checks.
    const json again = ok("POST",
                          "/Arrival/Detail/New",
                          newLine(received["headerId"], 7, "C", 1, 1, 10, 13.0, 2));
    EXPECT_NE(again["lotCode"], code);
    EXPECT_EQ(again["lotCode"].get<std::string>().rfind("L2612-THON01-", 0), 0u) << again["lotCode"];
    // receive() gave all the beef's attributes the value 7, so looking at the seventh shows that
    // the answers were stored well past the first one.
    EXPECT_EQ(lot(beef["lotId"])["lotAttributes"][6]["valueInt"], 7);

    // The sale side finds the new lot with its stock.
    const json found = ok("POST",
                          "/Stock/Lot/Search",
                          {{"_Page", 1}, {"_Take", -1}, {"search", code}, {"state", nullptr}});
    bool listed = false;
    // Only an exact code counts as found. The lot made just above has a code that begins with the
    // same product text, so a non-empty result would not prove that this lot is listed.
    for (const auto &row : found["dataList"])
        listed = listed || row["lotCode"] == code;
    EXPECT_TRUE(listed);

    // A refused receipt leaves nothing behind: no lot, no stock, the line ordered.
    json refused = updateOf(lines[2], "C");
    // The body is a valid receipt apart from a warehouse that doesn't exist. The line is then read
    // again from the server, since the refused answer says nothing about what was stored.
    refused["warehouseId"] = 4242;
    EXPECT_EQ(send("PUT", "/Arrival/Detail/Update", refused).status, 404);
    EXPECT_EQ(line(lines[2]["id"])["status"], "N");
    EXPECT_TRUE(line(lines[2]["id"])["lotId"].is_null());
}

TEST_F(ArrivalLotsTest, UndoingAReceiptTakesTheLotBackUnlessSomethingWasDoneWithIt)
{
    const json lines = demoOrderLines();
    ASSERT_EQ(lines.size(), 3u);
    const json tuna = receive(lines[0], 94);
    // The butter is received next to the tuna so that the two ways of undoing a receipt, back to
    // ordered and deletion, are each tried on a lot nobody has touched.
    const json butter = receive(lines[2], 0);

    // Back to ordered: the lot and its stock go, the answers stay for the next receipt.
    const json back = ok("PUT", "/Arrival/Detail/Update", updateOf(line(tuna["id"]), "N"));
    EXPECT_EQ(back["status"], "N");
    EXPECT_TRUE(back["lotId"].is_null());
    EXPECT_EQ(lotStatus(tuna["lotId"]), 404);
    EXPECT_EQ(back["lot"]["lotAttributes"][0]["valueInt"], 94);

    // Deleting a received line takes its lot with it.
    EXPECT_EQ(ok("DELETE",
                 "/Arrival/Detail/Delete",
                 butter["id"],
                 {{"id", std::to_string(butter["id"].get<long long>())}}),
              true);
    EXPECT_EQ(lotStatus(butter["lotId"]), 404);

    // Part of the lot sold: the receipt stands, and so does everything else.
    const json again = receive(line(tuna["id"]), 94);
    const json sold = lot(again["lotId"]);
    sellFrom(sold, 4.0);
    // Taken after the sale and before the refused requests, so the comparison at the end covers
    // the whole stock record. A refusal that had already put back or removed part of the goods
    // would show up there.
    const json stockBefore = stockIn(again["lotId"], again["warehouseId"]);
    for (const std::string status : {"N"}) {
        const Answer refused = send("PUT", "/Arrival/Detail/Update", updateOf(line(tuna["id"]), status));
        EXPECT_EQ(refused.status, 409);
        EXPECT_EQ(refused.cause(), "LOT_SOLD");
        EXPECT_NE(refused.body["error"]["errorCause"]["errorMessage"].get<std::string>().find(
                      sold["lotCode"].get<std::string>()),
                  std::string::npos)
            << "the message names the lot";
    }
    const Answer deletion = send("DELETE",
                                 "/Arrival/Detail/Delete",
                                 tuna["id"],
                                 {{"id", std::to_string(tuna["id"].get<long long>())}});
    EXPECT_EQ(deletion.status, 409);
    EXPECT_EQ(deletion.cause(), "LOT_SOLD");
    const json kept = line(tuna["id"]);
    EXPECT_EQ(kept["status"], "C");
    EXPECT_EQ(kept["lotId"], again["lotId"]);
    EXPECT_EQ(stockIn(again["lotId"], again["warehouseId"]), stockBefore);
    // Received again with other values: allowed, the lot is kept.
    json corrected = updateOf(kept, "C");
    // A correction of a sold lot differs from undoing its receipt: the line stays received and its
    // weight goes up by 1, so the lot the sale refers to must keep its id.
    corrected["weight"] = kept["weight"].get<double>() + 1;
    EXPECT_EQ(ok("PUT", "/Arrival/Detail/Update", corrected)["lotId"], again["lotId"]);
}

} // namespace
} // namespace zavo::server::testing
