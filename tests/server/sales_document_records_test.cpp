// Sales documents kept whole: lines moved, reordered, reset and deleted,
// what would corrupt a document refused, the demo documents complete in
// every status, and the history, last price and mail destinations.
#include "sales_test_support.h"

#include <set>

namespace zavo::server::testing {
namespace {

TEST_F(SalesTest, LinesMoveReorderResetAndDelete)
{
    const long long first = order(5)["id"];
    const long long second = order(5)["id"];
    const auto lines = threeLines(first);
    const json repositioned = ok("PUT",
                                 "/Sale/Detail/UpdatePosition",
                                 {{"detailId", lines[2]["id"]}, {"position", 1}});
    EXPECT_EQ(repositioned["position"], 1);
    EXPECT_EQ(ok("GET",
                 "/Sale/Detail/GetById",
                 nullptr,
                 {{"id", lines[0]["id"].dump()}})["position"],
              2);

    const json moved = ok("POST",
                          "/Sale/Detail/Move",
                          {{"detailId", lines[1]["id"]}, {"destinationHeaderId", second}});
    EXPECT_EQ(moved["headerId"], second);
    expectMoney(header(second)["totalAmountLines"], 52.20, "moved line");
    expectMoney(header(first)["totalAmountLines"], 197.90, "what stays");

    json confirm = updateOf(lines[0], "C");
    confirm["weight"] = 10.0;
    ok("PUT", "/Sale/Detail/Update", confirm);
    const json reset = ok("POST",
                          "/Sale/Detail/Reset",
                          nullptr,
                          {{"detail_id", lines[0]["id"].dump()}, {"all_lots", "true"}});
    EXPECT_EQ(reset["status"], "N");
    expectMoney(reset["weight"], 11, "back to the ordered weight");
    EXPECT_TRUE(reset["confirmationDate"].is_null());
    EXPECT_EQ(header(first)["status"], "O");

    EXPECT_EQ(ok("DELETE", "/Sale/Detail/Delete", lines[0]["id"], {{"id", lines[0]["id"].dump()}}),
              true);
    EXPECT_EQ(send("GET", "/Sale/Detail/GetById", nullptr, {{"id", lines[0]["id"].dump()}}).status,
              404);
    EXPECT_EQ(ok("DELETE", "/Sale/Delete", second, {{"id", std::to_string(second)}}), true);
    EXPECT_EQ(send("GET", "/Sale/GetById", nullptr, {{"id", std::to_string(second)}}).status, 404);
}

// Moving lines between documents keeps both numbered 1..n, and a line goes
// only into a document that can still take it.
TEST_F(SalesTest, AMovedLineRenumbersBothDocumentsAndStaysOutOfClosedOnes)
{
    const long long from = order(5)["id"];
    const long long to = order(5)["id"];
    const auto source = threeLines(from);
    const auto target = threeLines(to);
    ok("DELETE", "/Sale/Detail/Delete", target[0]["id"], {{"id", target[0]["id"].dump()}});

    ok("POST", "/Sale/Detail/Move", {{"detailId", source[0]["id"]}, {"destinationHeaderId", to}});
    const auto positions = [this](long long headerId) {
        std::vector<std::pair<long long, long long>> out;
        const json page = ok("POST",
                             "/Sale/Detail/Search",
                             {{"_Page", 1},
                              {"_Take", -1},
                              {"_SortBy", {{"position", "ASC"}}},
                              {"headerId", headerId}});
        for (const auto &line : page["dataList"])
            out.emplace_back(line["id"].get<long long>(), line["position"].get<long long>());
        return out;
    };
    using Rows = std::vector<std::pair<long long, long long>>;
    EXPECT_EQ(positions(from), (Rows{{source[1]["id"], 1}, {source[2]["id"], 2}}));
    EXPECT_EQ(positions(to),
              (Rows{{target[1]["id"], 1}, {target[2]["id"], 2}, {source[0]["id"], 3}}));

    // Into an invoiced document, a quote, or from an invoiced one: refused, nothing moves.
    const long long billed = order(5)["id"];
    threeLines(billed);
    ok("POST", "/Sale/Confirm", billed, {{"id", std::to_string(billed)}});
    ok("POST",
       "/Sale/Invoice/Generate",
       {{"deliveryNotesIds", {billed}},
        {"invoiceDate", "2026-12-16T00:00:00.000"},
        {"customerCode", "C0005"}});
    ASSERT_EQ(header(billed)["status"], "F");
    const long long quote = order(5, "Q")["id"];
    struct Refusal
    {
        const char *name;
        json line;
        long long destination;
        const char *code;
    };
    const json billedLine = ok("POST",
                               "/Sale/Detail/Search",
                               {{"_Page", 1}, {"_Take", 1}, {"headerId", billed}})["dataList"][0];
    const std::vector<Refusal> refusals{
        {"into an invoiced document", source[1], billed, "SALE_INVOICED"},
        {"into a quote", source[1], quote, "LINE_STATUS_MISMATCH"},
        {"out of an invoiced document", billedLine, from, "SALE_INVOICED"},
    };
    for (const Refusal &refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        const auto answer = send("POST",
                                 "/Sale/Detail/Move",
                                 {{"detailId", refusal.line["id"]}, {"destinationHeaderId", refusal.destination}});
        EXPECT_EQ(answer.status, 409);
        EXPECT_NE(answer.body.dump().find(refusal.code), std::string::npos) << answer.body.dump();
    }
    EXPECT_EQ(positions(from).size(), 2u);
    EXPECT_EQ(positions(billed).size(), 3u);
}

TEST_F(SalesTest, RefusesWhatWouldCorruptADocument)
{
    const long long quote = order(1, "Q")["id"];
    const long long open = order(1)["id"];
    struct Case
    {
        const char *name;
        const char *method;
        const char *path;
        json body;
        QueryMap query;
        int status;
    };
    const std::vector<Case> cases{
        {"ordered line on a quote",
         "POST",
         "/Sale/Detail/New",
         newLine(quote, 1, "N", 1, 1, 5, 10),
         {},
         409},
        {"quote line on an order",
         "POST",
         "/Sale/Detail/New",
         newLine(open, 1, "Q", 1, 1, 5, 10),
         {},
         409},
        {"unknown product",
         "POST",
         "/Sale/Detail/New",
         newLine(open, 999999, "N", 1, 1, 5, 10),
         {},
         404},
        {"whole back-order without its instruction",
         "POST",
         "/Sale/Detail/New",
         newLine(open, 1, "R", 1, 1, 5, 10),
         {},
         400},
        {"unknown customer",
         "POST",
         "/Sale/New",
         {{"customerId", 999999}, {"desiredDeliveryDate", "2026-12-16T00:00:00.000"}, {"state", "O"}},
         {},
         404},
        {"unknown starting status",
         "POST",
         "/Sale/New",
         {{"customerId", 1}, {"desiredDeliveryDate", "2026-12-16T00:00:00.000"}, {"state", "F"}},
         {},
         400},
        {"date that is no date",
         "POST",
         "/Sale/New",
         {{"customerId", 1}, {"desiredDeliveryDate", "demain"}, {"state", "O"}},
         {},
         400},
        {"invoice of an unconfirmed order",
         "POST",
         "/Sale/Invoice/Generate",
         {{"deliveryNotesIds", {open}}, {"invoiceDate", nullptr}, {"customerCode", "C0001"}},
         {},
         409},
        {"invoice of no delivery note",
         "POST",
         "/Sale/Invoice/Generate",
         {{"deliveryNotesIds", json::array()}, {"invoiceDate", nullptr}, {"customerCode", ""}},
         {},
         400},
        {"sort on a column that does not exist",
         "POST",
         "/Sale/Search",
         {{"_SortBy", {{"body; DROP", "ASC"}}}},
         {},
         400},
        {"status criterion given as a text", "POST", "/Sale/Search", {{"status", "C"}}, {}, 400},
        {"credit note with an unknown reason",
         "POST",
         "/Sale/NewCreditNote",
         {{"customerId", 1},
          {"deliveryDate", "2026-12-16T00:00:00.000"},
          {"documentLanguageIdentifier", nullptr},
          {"creditNoteType", "PRICE"},
          {"creditNoteReasonId", 1},
          {"state", "O"}},
         {},
         400},
        {"credit note of an open order",
         "POST",
         "/Sale/NewCreditNoteFromSale",
         {{"headerId", open},
          {"creditNoteType", "PRICE"},
          {"creditNoteReason", 46},
          {"creditNoteDate", "2026-12-16T00:00:00.000"},
          {"detailIds", nullptr}},
         {},
         409},
        {"back-orders of something else than ids",
         "POST",
         "/Sale/Remainder/Generate",
         json::array({"5"}),
         {},
         400},
        {"position before the first",
         "PUT",
         "/Sale/Detail/UpdatePosition",
         {{"detailId", 1}, {"position", 0}},
         {},
         400},
    };
    for (const auto &c : cases)
        EXPECT_EQ(send(c.method, c.path, c.body, c.query).status, c.status) << c.name;
}

// Every demo document in every status, read back whole: all keys present,
// required keys never null, counts as JSON integers.
// A discount over 100 % would make the line pay the customer (a 150 % line
// came out at -73.56); under 0 % it is a surcharge no one typed. Both ends
// are kept, on new and changed lines and on the document's own discount.
TEST_F(SalesTest, ADiscountOutsideZeroToAHundredIsRefusedAndNothingChanges)
{
    const long long id = order(1)["id"];
    const json line = ok("POST", "/Sale/Detail/New", newLine(id, 2, "N", 1, 12, 3, 12.26, 10));
    struct Case
    {
        const char *name;
        double discount;
        int status;
    };
    const Case cases[] = {{"150 %", 150, 400}, {"100.01 %", 100.01, 400}, {"-5 %", -5, 400},
                          {"100 %", 100, 200}, {"0 %", 0, 200}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Answer created = send("POST", "/Sale/Detail/New", newLine(id, 2, "N", 1, 12, 3, 12.26, c.discount));
        EXPECT_EQ(created.status, c.status);
        json update = updateOf(line, "N");
        update["discount"] = c.discount;
        EXPECT_EQ(send("PUT", "/Sale/Detail/Update", update).status, c.status);
        json headerUpdate = header(id);
        headerUpdate["headerId"] = id;
        headerUpdate["documentLanguageIdentifier"] = headerUpdate["docLanguageIdentifier"];
        headerUpdate["discount"] = c.discount;
        const Answer saved = send("PUT", "/Sale/Update", headerUpdate);
        EXPECT_EQ(saved.status, c.status);
        if (c.status == 400) {
            EXPECT_EQ(saved.body["error"]["errorCause"]["errorCode"], "DISCOUNT_OUT_OF_RANGE")
                << saved.body.dump();
            EXPECT_EQ(created.body["error"]["errorCause"]["errorCode"], "DISCOUNT_OUT_OF_RANGE");
        }
        // Put back what the next case starts from.
        ok("PUT", "/Sale/Detail/Update", updateOf(line, "N"));
    }
    const json reread = ok("GET", "/Sale/Detail/GetById", nullptr, {{"id", std::to_string(line["id"].get<long long>())}});
    EXPECT_GE(reread["amountExcludingTax"].get<double>(), 0.0);
    EXPECT_EQ(reread["discount"], 10.0);
}

TEST_F(SalesTest, DemoDocumentsCoverEveryStatusWithCompleteRecords)
{
    const json all = ok("POST",
                        "/Sale/Search",
                        {{"_Page", 1}, {"_Take", -1}, {"_SortBy", {{"code", "ASC"}}}});
    ASSERT_TRUE(all["totalListCount"].is_number_integer());
    std::set<std::string> statuses;
    bool creditNote = false;
    const std::vector<std::string> requiredHeader{"id",
                                                  "header",
                                                  "type",
                                                  "statusOrigin",
                                                  "status",
                                                  "isFigured",
                                                  "customerId",
                                                  "customerVatApplianceId",
                                                  "deliveryId"};
    const std::vector<std::string> requiredLine{"id",
                                                "headerId",
                                                "lineType",
                                                "statusOrigin",
                                                "status",
                                                "productCode",
                                                "entryMode"};
    for (const auto &document : all["dataList"]) {
        EXPECT_EQ(document.size(), 117u);
        for (const auto &key : requiredHeader)
            EXPECT_FALSE(document[key].is_null()) << document["header"] << " " << key;
        for (const char *key : {"contactLastname", "deliveryName", "deliveryCity"})
            EXPECT_TRUE(document[key].is_string()) << key;
        statuses.insert(document["status"]);
        creditNote = creditNote || document["type"] == "CREDIT_NOTE";
        const json lines = ok("POST", "/Sale/Detail/Search", {{"headerId", document["id"]}});
        EXPECT_FALSE(lines["dataList"].empty()) << document["header"];
        for (const auto &line : lines["dataList"]) {
            EXPECT_EQ(line.size(), 63u);
            for (const auto &key : requiredLine)
                EXPECT_FALSE(line[key].is_null()) << key;
            EXPECT_TRUE(line["position"].is_number_integer());
        }
    }
    EXPECT_EQ(statuses, (std::set<std::string>{"Q", "O", "P", "C", "F"}));
    EXPECT_TRUE(creditNote);

    const json invoices = ok("POST", "/Sale/Invoice/Search", {{"_Page", 1}, {"_Take", -1}});
    ASSERT_GE(invoices["totalListCount"].get<long long>(), 3);
    for (const auto &invoice : invoices["dataList"]) {
        for (const auto &[key, value] : invoice.items())
            if (key.rfind("delivery", 0) != 0 && key != "createDate" && key != "createUser"
                && key != "lastUpdatedDate" && key != "lastUpdatedById") {
                EXPECT_FALSE(value.is_null()) << "invoice " << key;
            }
        for (const auto &billed : invoice["headers"]) {
            EXPECT_EQ(billed.size(), 25u);
            for (const char *key : {"representativeId",
                                    "representativeCode",
                                    "createdByUsername",
                                    "orderReference",
                                    "customerFamilyId",
                                    "creditNoteReasonId",
                                    "creditNoteReasonCode",
                                    "creditNoteReasonName"})
                EXPECT_FALSE(billed[key].is_null()) << "billed document " << key;
            EXPECT_TRUE(billed["headerChrono"].is_number_integer());
        }
        for (const auto &detail : invoice["details"]) {
            EXPECT_EQ(detail.size(), 48u);
            for (const auto &[key, value] : detail.items())
                if (key != "createDate" && key != "createUser") {
                    EXPECT_FALSE(value.is_null()) << "invoice line " << key;
                }
        }
    }
    const json waiting = ok("POST",
                            "/Sale/Remainder/GetForGeneration",
                            {{"_Page", 0}, {"_Take", -1}, {"show_cancelled", false}});
    EXPECT_GE(waiting["totalListCount"].get<long long>(), 1);
    EXPECT_TRUE(ok("GET", "/Sale/Invoice/LastDate").is_string());
}

TEST_F(SalesTest, HistoryLastPriceAndMailDestinations)
{
    const long long id = order(5, "O", "2026-12-20T00:00:00.000")["id"];
    threeLines(id);
    ok("POST", "/Sale/Confirm", id, {{"id", std::to_string(id)}});
    const json history = ok("GET",
                            "/Sale/Detail/Historic",
                            nullptr,
                            {{"customerId", "5"}, {"productId", "2"}, {"take", "50"}});
    // The new delivery first, then what the customer bought of it in the demo's past.
    ASSERT_GE(history.size(), 1u);
    EXPECT_EQ(history[0]["deliveryDate"], "2026-12-20T00:00:00.000");
    for (std::size_t i = 1; i < history.size(); ++i)
        EXPECT_LT(history[i]["deliveryDate"].get<std::string>(), "2026-11-01") << history[i].dump().substr(0, 200);
    expectMoney(history[0]["priceExcludingTax"], 2.61, "price");
    EXPECT_TRUE(history[0]["supplierCode"].is_string());
    expectMoney(ok("GET",
                   "/Sale/Detail/LastPrice",
                   nullptr,
                   {{"customerId", "5"}, {"productId", "2"}}),
                2.61,
                "last price");
    EXPECT_TRUE(
        ok("GET", "/Sale/Detail/LastPrice", nullptr, {{"customerId", "5"}, {"productId", "40"}})
            .is_null());
    EXPECT_TRUE(ok("POST", "/Sale/GetIdWithoutMailDestination", json::array()).empty());
    EXPECT_TRUE(
        ok("POST",
           "/Sale/Invoice/Reventilate/ByPeriod",
           {{"startDate", "2026-12-01T00:00:00.000"}, {"endDate", "2026-12-31T00:00:00.000"}})
            .is_number_integer());
}

// The folder's default round goes to the open orders without a round, and
// only to them; without a default round the action is refused.
TEST_F(SalesTest, TheStoredDefaultRoundGoesToOpenOrdersWithoutARound)
{
    const Answer refused = send("POST", "/Sale/DeliveryRound/AssignDefaultToOpenOrders");
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.cause(), "NO_DEFAULT_ROUND");

    const long long withoutRound = order(5)["id"];
    json update = header(withoutRound);
    update["headerId"] = withoutRound;
    update["documentLanguageIdentifier"] = update["docLanguageIdentifier"];
    update["deliveryRoundId"] = nullptr;
    ok("PUT", "/Sale/Update", update);
    ASSERT_TRUE(header(withoutRound)["deliveryRoundId"].is_null());
    const long long withRound = order(6)["id"];
    const json keptRound = header(withRound)["deliveryRoundId"];
    ASSERT_FALSE(keptRound.is_null());

    ok("PUT", "/Configuration/Update/Bulk", {{"delivery.default_round_id", "25"}});
    const json count = ok("POST", "/Sale/DeliveryRound/AssignDefaultToOpenOrders");
    EXPECT_GE(count.get<long long>(), 1);
    EXPECT_EQ(header(withoutRound)["deliveryRoundId"], 25) << "the stored round, not the address's";
    EXPECT_EQ(header(withRound)["deliveryRoundId"], keptRound);
    EXPECT_EQ(ok("POST", "/Sale/DeliveryRound/AssignDefaultToOpenOrders"), 0)
        << "every open order has a round now";
}

} // namespace
} // namespace zavo::server::testing
