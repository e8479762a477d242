// Back-order generation: one new order line per planned back-order, from the
// quantities left to deliver, and never twice for one line.
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

// Drives the back-order endpoints from a part-delivered sale line to the order line generated from
// what was left. A test creates an order and its lines, calls deliverPart to deliver a line short
// and record the rest as its remainder, then generates or cancels by line id. The outcome is read
// back through two views: listedLines for what still waits, and generatedLines for the new lines,
// found through their order's origin. Both views are checked for customer C0009, so tests using
// them order for customer 9 and need that customer to have no other back-order waiting.
class RemaindersTest : public AdminEngineTest
{
protected:
    long long order(long long customerId)
    {
        return ok("POST",
                  "/Sale/New",
                  {{"customerId", customerId},
                   {"desiredDeliveryDate", "2026-12-16T00:00:00.000"},
                   {"state", "O"},
                   {"documentLanguageIdentifier", nullptr}})["id"];
    }

    // Creates the line as ordered (status N) with a null remainder, so nothing waits for it until
    // deliverPart is called. Box, unit and weight are sent as given, none being worked out from
    // another here.
    json line(long long headerId, long long productId, double box, double unit, double weight)
    {
        json body{{"headerId", headerId}, {"productId", productId}, {"status", "N"},
                  {"position", nullptr},  {"commentCode", nullptr}, {"lotId", nullptr},
                  {"label1", ""},         {"label2", ""},           {"warehouseId", nullptr},
                  {"tare", 0.0},          {"box", box},             {"unit", unit},
                  {"weight", weight},     {"waste", nullptr},       {"volume", 0.0},
                  {"priceEntry", 10.0},   {"isNetWeightPrice", false},
                  {"isFree", false},      {"purchasePrice", nullptr},
                  {"discount", 0.0},      {"entryMode", "UNIT"},    {"supplierId", nullptr},
                  {"originId", nullptr},  {"detailOriginId", nullptr},
                  {"detailParentId", nullptr},
                  {"preparationInstructions1", nullptr},
                  {"preparationInstructions2", nullptr},
                  {"remainder", nullptr}};
        return ok("POST", "/Sale/Detail/New", body);
    }

    // Delivers `delivered` boxes of the line and keeps the rest on back-order.
    json deliverPart(const json &read, double delivered, long long typeId = 1)
    {
        // The update sends the line's fields again from `read`, so `read` has to be the line as
        // last stored; stale values would be written back.
        json body{{"detailId", read["id"]},
                  {"position", nullptr},
                  {"productId", read["productId"]},
                  {"lotId", read["lotId"]},
                  {"status", "C"},
                  {"supplierId", nullptr},
                  {"parts", nullptr}};
        // These four texts may be null on the stored line and are sent as empty strings in that
        // case.
        for (const char *key : {"label1", "label2", "preparationInstructions1",
                                "preparationInstructions2"})
            body[key] = read[key].is_null() ? json("") : read[key];
        for (const char *key : {"tare", "unit", "weight", "waste", "volume", "priceEntry",
                                "isNetWeightPrice", "isFree", "purchasePrice", "discount",
                                "entryMode", "originId", "warehouseId"})
            body[key] = read[key];
        // The ordered count is read before anything is sent, because the same update replaces the
        // line's box with the delivered count. A null box would throw here.
        const double ordered = read["box"].get<double>();
        body["box"] = delivered;
        // Only boxes are carried over: with 4 ordered and 1 delivered the remainder holds 3 boxes,
        // and unit, weight and volume stay 0. Passing `delivered` equal to the ordered count would
        // still send a CREATE, for 0 boxes.
        body["remainder"] = {{"action", "CREATE"},
                             {"detailId", read["id"]},
                             {"remainderTypeId", typeId},
                             {"motif", "Rupture de stock"},
                             {"tare", 0.0},
                             {"box", ordered - delivered},
                             {"unit", 0.0},
                             {"weight", 0.0},
                             {"volume", 0.0},
                             {"isTotal", false}};
        return ok("PUT", "/Sale/Detail/Update", body);
    }

    // Both date bounds are null and `_Take` is -1, so the request sets no delivery period;
    // `cancelled` is the only thing callers vary.
    json waiting(bool cancelled = false)
    {
        return ok("POST",
                  "/Sale/Remainder/GetForGeneration",
                  {{"_Page", 0},
                   {"_Take", -1},
                   {"_SortBy", nullptr},
                   {"delivery_date_from", nullptr},
                   {"delivery_date_to", nullptr},
                   {"show_cancelled", cancelled}});
    }

    // The ids of the listed back-order lines of `customerCode`.
    std::vector<long long> listedLines(const std::string &customerCode, bool cancelled = false)
    {
        std::vector<long long> ids;
        // Kept in a named variable because the loop holds references into it; looping over an
        // element of the returned temporary could leave them dangling.
        const json listed = waiting(cancelled);
        for (const auto &customer : listed["dataList"])
            if (customer["customerCode"] == customerCode)
                for (const auto &shown : customer["orders"])
                    for (const auto &row : shown["lines"])
                        ids.push_back(row["detailId"]);
        // Ids come in the order the server lists them, and callers compare whole vectors, so a
        // change of listing order fails a test as a missing id would.
        return ids;
    }

    // The lines of the orders generated from document `originId`.
    std::vector<json> generatedLines(long long originId)
    {
        // The search is limited to C0009, so an origin document of another customer would give an
        // empty result whatever was generated.
        std::vector<json> lines;
        const json found = ok("POST",
                              "/Sale/Search",
                              {{"_Page", 1}, {"_Take", -1}, {"customer_code", "C0009"}});
        for (const auto &header : found["dataList"])
            if (header["originId"] == originId) {
                const json rows = ok("POST",
                                     "/Sale/Detail/Search",
                                     {{"_Page", 1}, {"_Take", -1}, {"headerId", header["id"]}});
                for (const auto &row : rows["dataList"])
                    lines.push_back(row);
            }
        return lines;
    }
};

// The demo's back-order of prawns (C0018's CREV01, sold by the piece, a
// kilogram each): what is left to deliver is counted in pieces, as the line
// is, beside its weight.
TEST_F(RemaindersTest, TheDemosBackOrderOfPrawnsCountsItsPieces)
{
    const json listed = waiting();
    // Points into `listed`, which therefore has to outlive it. If several rows match, the last one
    // is kept.
    const json *prawns = nullptr;
    for (const auto &customer : listed["dataList"])
        if (customer["customerCode"] == "C0018")
            for (const auto &shown : customer["orders"])
                for (const auto &row : shown["lines"])
                    if (row["productCode"] == "CREV01")
                        prawns = &row;
    ASSERT_NE(prawns, nullptr) << listed.dump().substr(0, 600);
    EXPECT_EQ((*prawns)["unit"]["code"], "P");
    EXPECT_EQ((*prawns)["remainder"]["unit"], 7.0) << "pieces left, in the line's unit";
    EXPECT_EQ((*prawns)["remainder"]["weight"], 7.0);
    // The sale line itself now holds only what was delivered: 3 pieces here and 7 in its
    // remainder.
    const json delivered = byId("/Sale/Detail/GetById", (*prawns)["detailId"].get<long long>());
    EXPECT_EQ(delivered["unit"], 3.0) << "the pieces delivered";
    EXPECT_EQ(delivered["weight"], 3.0);
}

TEST_F(RemaindersTest, EachUndeliveredLineBecomesOneBackOrderLineOnce)
{
    const long long id = order(9);
    const json first = line(id, 1, 4, 4, 22);
    const json second = line(id, 2, 3, 30, 9);
    // No deliverPart call follows for this line, so it has no remainder: it must stay out of the
    // waiting list, and asking to generate it in the second run must fail.
    const json full = line(id, 33, 1, 4, 18.4);
    deliverPart(first, 1);
    deliverPart(second, 2);
    const std::vector<long long> expected{first["id"], second["id"]};
    EXPECT_EQ(listedLines("C0009"), expected) << "the fully delivered line waits for nothing";

    // The same line twice in one run is generated once.
    const json results = ok("POST",
                            "/Sale/Remainder/Generate",
                            json::array({first["id"], second["id"], first["id"]}));
    // There is one result per requested id, in request order, so the repeated id has its own
    // entry. It fails alone, with a message, while the call and the other two entries succeed.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0]["success"], true);
    EXPECT_EQ(results[1]["success"], true);
    EXPECT_EQ(results[2]["success"], false);
    EXPECT_TRUE(results[2]["errorMessage"].is_string());

    const std::vector<json> made = generatedLines(id);
    ASSERT_EQ(made.size(), 2u) << "one back-order line per undelivered line, in one order";
    // Keying by product works because the two lines sell different products; the size check above
    // catches an extra line that the map would merge.
    std::map<long long, double> boxes;
    for (const auto &row : made) {
        EXPECT_EQ(row["status"], "N");
        boxes[row["productId"].get<long long>()] = row["box"].get<double>();
    }
    // A product missing from the map reads as 0 through operator[], so the expectation fails
    // rather than throws.
    EXPECT_EQ(boxes[1], 3.0) << "4 ordered, 1 delivered";
    EXPECT_EQ(boxes[2], 1.0) << "3 ordered, 2 delivered";
    EXPECT_TRUE(listedLines("C0009").empty());

    // The first two ids have already been generated and the third never had a back-order; each
    // must be refused in its own entry.
    const json again = ok("POST",
                          "/Sale/Remainder/Generate",
                          json::array({first["id"], second["id"], full["id"]}));
    ASSERT_EQ(again.size(), 3u);
    for (const auto &result : again) {
        EXPECT_EQ(result["success"], false) << result.dump();
        EXPECT_TRUE(result["errorMessage"].is_string());
    }
    EXPECT_EQ(generatedLines(id).size(), 2u) << "a second run creates nothing";
}

TEST_F(RemaindersTest, AnAbandonedBackOrderIsListedApartAndNeverGenerated)
{
    const long long id = order(9);
    const json read = line(id, 1, 2, 2, 11);
    deliverPart(read, 1);
    const std::vector<long long> one{read["id"]};
    EXPECT_EQ(ok("POST", "/Sale/Remainder/Cancel", json::array({read["id"]})), true);
    EXPECT_TRUE(listedLines("C0009").empty());
    // The cancelled view must hold exactly this line, so it is moved from one list to the other
    // rather than dropped.
    EXPECT_EQ(listedLines("C0009", true), one);
    const json results = ok("POST", "/Sale/Remainder/Generate", json::array({read["id"]}));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["success"], false);
    EXPECT_TRUE(generatedLines(id).empty());
    // Uses send to read the refusal's status: cancelling a second time answers 409 for the whole
    // call, unlike Generate, which reports failures entry by entry.
    EXPECT_EQ(send("POST", "/Sale/Remainder/Cancel", json::array({read["id"]})).status, 409)
        << "abandoned once";
}

TEST_F(RemaindersTest, TheDemoFolderHoldsAPartlyDeliveredOrderToGenerate)
{
    const json customers = waiting()["dataList"];
    int lines = 0;
    for (const auto &customer : customers)
        for (const auto &listed : customer["orders"])
            lines += int(listed["lines"].size());
    // A lower bound on lines over all customers, so more waiting lines in the demo data do not
    // break it.
    EXPECT_GE(lines, 2);
}

} // namespace
} // namespace zavo::server::testing
