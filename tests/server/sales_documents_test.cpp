#include "server_fixture.h"

#include <cmath>
#include <set>

namespace zavo::server::testing {
namespace {

class SalesTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    json ok(const std::string &method,
            const std::string &path,
            const json &body = nullptr,
            QueryMap query = {})
    {
        const Answer answer = send(method, path, body, std::move(query));
        EXPECT_EQ(answer.status, 200) << method << " " << path << ": " << answer.body.dump();
        return answer.response();
    }

    json order(long long customerId,
               const std::string &state = "O",
               const std::string &date = "2026-12-16T00:00:00.000")
    {
        return ok("POST",
                  "/Sale/New",
                  {{"customerId", customerId},
                   {"desiredDeliveryDate", date},
                   {"state", state},
                   {"documentLanguageIdentifier", nullptr}});
    }

    // A new-line body as the editor sends it.
    static json newLine(long long headerId,
                        long long productId,
                        const std::string &status,
                        double box,
                        double unit,
                        double weight,
                        double price,
                        double discount = 0)
    {
        return {{"headerId", headerId},
                {"position", nullptr},
                {"productId", productId},
                {"commentCode", nullptr},
                {"lotId", nullptr},
                {"status", status},
                {"label1", ""},
                {"label2", ""},
                {"warehouseId", nullptr},
                {"preparationInstructions1", nullptr},
                {"preparationInstructions2", nullptr},
                {"tare", 0.0},
                {"box", box},
                {"unit", unit},
                {"weight", weight},
                {"waste", nullptr},
                {"volume", 0.0},
                {"priceEntry", price},
                {"isNetWeightPrice", false},
                {"isFree", false},
                {"purchasePrice", nullptr},
                {"discount", discount},
                {"entryMode", "UNIT"},
                {"supplierId", nullptr},
                {"originId", nullptr},
                {"detailOriginId", nullptr},
                {"detailParentId", nullptr},
                {"remainder", nullptr}};
    }

    // The update body of a read line, as the editor builds it.
    static json updateOf(const json &line, const std::string &status)
    {
        json body{{"detailId", line["id"]},
                  {"position", nullptr},
                  {"productId", line["productId"]},
                  {"lotId", line["lotId"]},
                  {"status", status}};
        for (const char *key :
             {"label1", "label2", "preparationInstructions1", "preparationInstructions2"})
            body[key] = line[key].is_null() ? json("") : line[key];
        for (const char *key : {"tare",
                                "box",
                                "unit",
                                "weight",
                                "waste",
                                "volume",
                                "priceEntry",
                                "isNetWeightPrice",
                                "isFree",
                                "purchasePrice",
                                "discount",
                                "entryMode",
                                "originId",
                                "warehouseId"})
            body[key] = line[key];
        body["supplierId"] = nullptr;
        body["parts"] = nullptr;
        body["remainder"] = nullptr;
        return body;
    }

    // The three lines of the order scenario: salmon by weight (with a crate
    // deposit), salmon steaks by the piece at 10 % off, olive oil at 20 % VAT.
    std::vector<json> threeLines(long long headerId, const std::string &status = "N")
    {
        return {ok("POST", "/Sale/Detail/New", newLine(headerId, 1, status, 2, 2, 11, 14.90)),
                ok("POST", "/Sale/Detail/New", newLine(headerId, 2, status, 1, 20, 3, 2.90, 10)),
                ok("POST", "/Sale/Detail/New", newLine(headerId, 33, status, 1, 4, 18.4, 8.50))};
    }

    json header(long long id)
    {
        return ok("GET", "/Sale/GetById", nullptr, {{"id", std::to_string(id)}});
    }
};

void expectMoney(const json &value, double expected, const std::string &what)
{
    ASSERT_TRUE(value.is_number()) << what << ": " << value.dump();
    EXPECT_NEAR(value.get<double>(), expected, 0.001) << what;
}

// Order of three lines for the school canteen, confirmed, invoiced, credited
// on one line. Hand computation:
//   salmon 11 kg x 14.90 = 163.90 (5.5 %), 2 crates x 1.50 = 3.00 deposit (20 %)
//   steaks 20 x (2.90 - 10 %) = 20 x 2.61 = 52.20 (5.5 %)
//   oil 4 x 8.50 = 34.00 (20 %)
//   lines 250.10; VAT 5.5 % on 216.10 = 11.89; 20 % on 37.00 = 7.40; VAT 19.29
//   excluding VAT 253.10; total 272.39
//   credit note on the steaks: 52.20 + 2.87 VAT = 55.07
TEST_F(SalesTest, OrderConfirmedInvoicedAndCreditedOnOneLineCarriesHandComputedTotals)
{
    const json created = order(5);
    const long long id = created["id"];
    EXPECT_EQ(created["status"], "O");
    EXPECT_EQ(created["type"], "ORDER");
    EXPECT_EQ(created["customerCode"], "C0005");
    EXPECT_TRUE(created["headerChrono"].is_number_integer());
    EXPECT_EQ(created["header"].get<std::string>().substr(0, 2), "VE");
    EXPECT_TRUE(created["deliveryId"].is_number_integer());

    const auto lines = threeLines(id);
    for (const auto &line : lines) {
        EXPECT_EQ(line["status"], "N");
        ASSERT_TRUE(line["orderDetail"].is_object())
            << "an ordered line carries its order snapshot";
        EXPECT_TRUE(line["quoteDetail"].is_null());
        EXPECT_EQ(line["orderDetail"]["box"], line["box"]);
        EXPECT_TRUE(line["product"].is_object());
        EXPECT_TRUE(line["detailExtension"].is_object());
    }
    EXPECT_EQ(lines[0]["position"], 1);
    EXPECT_EQ(lines[2]["position"], 3);
    expectMoney(lines[1]["priceExcludingTax"], 2.61, "discounted price");
    expectMoney(lines[1]["amountExcludingTax"], 52.20, "steak amount");
    expectMoney(lines[0]["vatRate"], 5.5, "reduced rate");
    expectMoney(lines[2]["vatRate"], 20.0, "normal rate");
    ASSERT_EQ(lines[0]["deposits"].size(), 1u);
    expectMoney(lines[0]["deposits"][0]["amountExcludingTax"], 3.00, "crate deposit");

    ok("POST", "/Sale/Confirm", id, {{"id", std::to_string(id)}});
    const json confirmed = header(id);
    EXPECT_EQ(confirmed["status"], "C");
    expectMoney(confirmed["totalAmountLines"], 250.10, "lines");
    expectMoney(confirmed["totalAmountDeposit"], 3.00, "deposits");
    expectMoney(confirmed["totalAmountVat"], 19.29, "VAT");
    expectMoney(confirmed["totalAmount"], 272.39, "total");
    const json confirmedLines
        = ok("POST",
             "/Sale/Detail/Search",
             {{"_Page", 1}, {"_Take", -1}, {"_SortBy", nullptr}, {"headerId", id}});
    EXPECT_EQ(confirmedLines["totalListCount"], 3);
    for (const auto &line : confirmedLines["dataList"]) {
        EXPECT_EQ(line["status"], "C");
        EXPECT_TRUE(line["confirmationDate"].is_string());
    }

    const json synthesis
        = ok("GET", "/Sale/GetSynthesisById", nullptr, {{"id", std::to_string(id)}});
    EXPECT_EQ(synthesis["productNumber"], 3);
    EXPECT_EQ(synthesis["lineNumber"], 3);
    EXPECT_TRUE(synthesis["productNumber"].is_number_integer());
    expectMoney(synthesis["totalBox"], 4, "boxes");
    expectMoney(synthesis["totalUnit"], 26, "pieces");
    expectMoney(synthesis["totalWeight"], 32.4, "weight");
    expectMoney(synthesis["totalGrossAmount"], 250.10, "gross");
    expectMoney(synthesis["totalDiscountAmount"], 0, "footer discount");
    expectMoney(synthesis["totalNetAmount"], 250.10, "net");
    expectMoney(synthesis["totalDepositAmount"], 3.00, "deposits");
    expectMoney(synthesis["totalAmountExcludingTax"], 253.10, "excluding VAT");
    expectMoney(synthesis["totalVatAmount"], 19.29, "VAT");
    expectMoney(synthesis["totalAmount"], 272.39, "total");
    ASSERT_EQ(synthesis["vatDetails"].size(), 2u);
    for (const auto &row : synthesis["vatDetails"]) {
        if (row["vatRate"] == 5.5) {
            expectMoney(row["vatBase"], 216.10, "reduced base");
            expectMoney(row["vatAmount"], 11.89, "reduced VAT");
            EXPECT_EQ(row["productVatAppliance"], "REDUCED");
        } else {
            expectMoney(row["vatBase"], 37.00, "normal base");
            expectMoney(row["vatAmount"], 7.40, "normal VAT");
        }
    }

    const json issued = ok("POST",
                           "/Sale/Invoice/Generate",
                           {{"deliveryNotesIds", {id}},
                            {"invoiceDate", "2026-12-16T00:00:00.000"},
                            {"customerCode", "C0005"}});
    ASSERT_EQ(issued.size(), 1u);
    expectMoney(issued[0]["amount"], 272.39, "invoice amount");
    EXPECT_EQ(issued[0]["dueDate"], "2027-01-15T00:00:00.000"); // 30 days
    const json invoiced = header(id);
    EXPECT_EQ(invoiced["status"], "F");
    EXPECT_EQ(invoiced["invoiceId"], issued[0]["id"]);
    EXPECT_EQ(invoiced["invoice"]["invoiceReference"], issued[0]["invoiceReference"]);

    const json invoices = ok("POST",
                             "/Sale/Invoice/Search",
                             {{"_Page", 1},
                              {"_Take", 10},
                              {"_SortBy", {{"invoice", "DESC"}}},
                              {"customer_code", "C0005"}});
    ASSERT_EQ(invoices["totalListCount"], 1);
    const json &invoice = invoices["dataList"][0];
    EXPECT_EQ(invoice.size(), 61u);
    expectMoney(invoice["amountExcludingTax"], 253.10, "invoice excluding VAT");
    expectMoney(invoice["vatAmount"], 19.29, "invoice VAT");
    expectMoney(invoice["amountDeposit"], 3.00, "invoice deposits");
    EXPECT_EQ(invoice["headers"].size(), 1u);
    EXPECT_EQ(invoice["details"].size(), 3u);
    EXPECT_EQ(ok("GET", "/Sale/GetByInvoiceId", nullptr, {{"invoice_id", invoice["id"].dump()}})
                  .size(),
              1u);
    EXPECT_EQ(send("PUT",
                   "/Sale/UpdateCosts",
                   {{"headerId", id}, {"totalCosts", json::array()}, {"unitCosts", json::array()}})
                  .status,
              409)
        << "an invoiced document is no longer changed";

    const json note = ok("POST",
                         "/Sale/NewCreditNoteFromSale",
                         {{"headerId", id},
                          {"creditNoteType", "RETURN"},
                          {"creditNoteReason", 46},
                          {"creditNoteDate", "2026-12-17T00:00:00.000"},
                          {"detailIds", {lines[1]["id"]}}});
    EXPECT_EQ(note["type"], "CREDIT_NOTE");
    EXPECT_EQ(note["creditNoteType"], "RETURN");
    EXPECT_EQ(note["creditNoteReasonCode"], "QUALITY");
    EXPECT_EQ(note["parentId"], id);
    EXPECT_EQ(note["parentDocument"]["header"], created["header"]);
    EXPECT_EQ(note["header"].get<std::string>().substr(0, 2), "AV");
    expectMoney(note["totalAmountLines"], 52.20, "credited line");
    expectMoney(note["totalAmount"], 55.07, "credited total");
    ok("POST", "/Sale/Confirm", note["id"], {{"id", note["id"].dump()}});
    const json credit = ok("POST",
                           "/Sale/Invoice/Generate",
                           {{"deliveryNotesIds", {note["id"]}},
                            {"invoiceDate", nullptr},
                            {"customerCode", "C0005"}});
    ASSERT_EQ(credit.size(), 1u);
    const json creditInvoices = ok("POST",
                                   "/Sale/Invoice/Search",
                                   {{"type", "CREDIT_NOTE"}, {"customer_code", "C0005"}});
    ASSERT_EQ(creditInvoices["totalListCount"], 1);
    EXPECT_EQ(creditInvoices["dataList"][0]["invoiceDate"], "2026-12-17T00:00:00.000")
        << "the note's own date";
    expectMoney(creditInvoices["dataList"][0]["amount"], 55.07, "credit-note invoice");

    // The statement nets the credit note against the invoice.
    const json statements
        = ok("POST",
             "/Sale/Invoice/Statement/Search",
             {{"_Page", 1}, {"_Take", 9}, {"_SortBy", {{"code", "ASC"}}}, {"search", "C0005"}});
    ASSERT_EQ(statements["statements"]["totalListCount"], 1);
    expectMoney(statements["statements"]["dataList"][0]["amount"],
                272.39 - 55.07,
                "statement amount");
    expectMoney(statements["totalAmount"], 217.32, "statement total");
}

// A partly delivered order: the salmon leaves one box of two, the other box
// waits as a back-order and is generated into a new order the next day.
//   delivered: 5.5 kg x 14.90 = 81.95, steaks 52.20, oil 34.00 -> 168.15;
//   deposit 1 x 1.50; VAT 5.5 % on 134.15 = 7.38, 20 % on 35.50 = 7.10;
//   total 168.15 + 1.50 + 14.48 = 184.13
//   back-order: 81.95 + 1.50; VAT 4.51 + 0.30; total 88.26
TEST_F(SalesTest, PartlyDeliveredOrderLeavesABackOrderThatBecomesANewOrder)
{
    const json created = order(9, "O", "2026-12-16T00:00:00.000");
    const long long id = created["id"];
    const auto lines = threeLines(id);
    json partial = updateOf(lines[0], "C");
    partial["box"] = 1.0;
    partial["unit"] = 1.0;
    partial["weight"] = 5.5;
    partial["remainder"] = {{"action", "CREATE"},
                            {"detailId", lines[0]["id"]},
                            {"remainderTypeId", 1},
                            {"motif", "Rupture de stock"},
                            {"tare", 0.0},
                            {"box", 1.0},
                            {"unit", 1.0},
                            {"weight", 5.5},
                            {"volume", 0.0},
                            {"isTotal", false}};
    const json delivered = ok("PUT", "/Sale/Detail/Update", partial);
    EXPECT_EQ(delivered["status"], "C");
    EXPECT_EQ(delivered["haveRemainder"], true);
    EXPECT_EQ(delivered["remainderDetail"]["generated"], "PLANNED");
    EXPECT_EQ(delivered["remainderDetail"]["remainderType"]["code"], "NEXT_DAY");
    expectMoney(delivered["orderDetail"]["weight"], 11, "the order snapshot keeps what was ordered");
    expectMoney(delivered["weight"], 5.5, "the line holds what leaves");
    EXPECT_EQ(header(id)["status"], "P") << "some lines confirmed, others still ordered";

    ok("POST", "/Sale/Confirm", id, {{"id", std::to_string(id)}});
    const json confirmed = header(id);
    expectMoney(confirmed["totalAmountLines"], 168.15, "delivered lines");
    expectMoney(confirmed["totalAmountVat"], 14.48, "VAT");
    expectMoney(confirmed["totalAmount"], 184.13, "total");

    const json filter{{"_Page", 0},
                      {"_Take", -1},
                      {"_SortBy", nullptr},
                      {"delivery_date_from", nullptr},
                      {"delivery_date_to", nullptr},
                      {"show_cancelled", false}};
    const json waiting = ok("POST", "/Sale/Remainder/GetForGeneration", filter);
    const json *customer = nullptr;
    for (const auto &row : waiting["dataList"])
        if (row["customerCode"] == "C0009")
            customer = &row;
    ASSERT_NE(customer, nullptr);
    ASSERT_EQ((*customer)["orders"].size(), 1u);
    const json &line = (*customer)["orders"][0]["lines"][0];
    EXPECT_EQ(line["detailId"], lines[0]["id"]);
    EXPECT_EQ(line["effectiveDeliveryDate"], "2026-12-17T00:00:00.000");

    const json results = ok("POST",
                            "/Sale/Remainder/Generate",
                            json::array({lines[0]["id"], 999999}));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]["success"], true);
    EXPECT_EQ(results[1]["success"], false);
    EXPECT_TRUE(results[1]["errorMessage"].is_string());
    const json later = ok("POST",
                          "/Sale/Search",
                          {{"customer_code", "C0009"},
                           {"status", {"O"}},
                           {"delivery_date", "2026-12-17T00:00:00.000"}});
    ASSERT_EQ(later["totalListCount"], 1);
    const json &generated = later["dataList"][0];
    EXPECT_EQ(generated["originId"], id);
    expectMoney(generated["totalAmountLines"], 81.95, "back-ordered salmon");
    expectMoney(generated["totalAmount"], 88.26, "back-order total");
    EXPECT_EQ(ok("GET",
                 "/Sale/Detail/GetById",
                 nullptr,
                 {{"id", lines[0]["id"].dump()}})["remainderDetail"]["generated"],
              "GENERATED");
    EXPECT_EQ(send("POST", "/Sale/Remainder/Cancel", json::array({lines[0]["id"]})).status, 409)
        << "a generated back-order is not abandoned";
}

TEST_F(SalesTest, QuoteLinesCarryTheQuoteSnapshotAndBecomeOrderedLines)
{
    const json quote = order(3, "Q");
    const long long id = quote["id"];
    const json line = ok("POST", "/Sale/Detail/New", newLine(id, 19, "Q", 1, 1, 38, 16.80, 5));
    EXPECT_EQ(line["status"], "Q");
    ASSERT_TRUE(line["quoteDetail"].is_object());
    EXPECT_TRUE(line["orderDetail"].is_null());
    EXPECT_EQ(line["quoteDetail"].size(), 41u);
    expectMoney(line["quoteDetail"]["amountExcludingTax"], 38 * 15.96, "quoted amount");
    EXPECT_EQ(send("POST", "/Sale/Confirm", id, {{"id", std::to_string(id)}}).status, 409);

    const json ordered
        = ok("POST", "/Sale/QuoteToSaleOrder", nullptr, {{"documentId", std::to_string(id)}});
    EXPECT_EQ(ordered["status"], "O");
    EXPECT_EQ(ordered["statusOrigin"], "Q");
    const json after = ok("GET", "/Sale/Detail/GetById", nullptr, {{"id", line["id"].dump()}});
    EXPECT_EQ(after["status"], "N");
    EXPECT_EQ(after["statusOrigin"], "Q");
    ASSERT_TRUE(after["orderDetail"].is_object());
    EXPECT_EQ(after["orderDetail"].size(), 47u);
    EXPECT_TRUE(after["quoteDetail"].is_object()) << "the quote stays readable";
    EXPECT_EQ(send("POST", "/Sale/QuoteToSaleOrder", nullptr, {{"documentId", std::to_string(id)}})
                  .status,
              409);
}

TEST_F(SalesTest, HeaderSavesCostsAndPackagingsChangeTheTotals)
{
    const json created = order(5);
    const long long id = created["id"];
    threeLines(id);
    json update = header(id);
    update["headerId"] = id;
    update["documentLanguageIdentifier"] = update["docLanguageIdentifier"];
    update["customerZipcode"] = "80000";
    update["discount"] = 10.0;
    update["remark"] = "Livrer avant 7 h";
    update["contactEmail"] = nullptr;
    const json saved = ok("PUT", "/Sale/Update", update);
    EXPECT_EQ(saved["customerZipCode"], "80000");
    EXPECT_EQ(saved["remark"], "Livrer avant 7 h");
    EXPECT_EQ(saved["contactEmail"], "") << "a text the document always has stays a text";
    // 250.10 - 10 % = 225.09; VAT 5.5 % on 194.49 = 10.70, 20 % on 30.60 + 3.00 = 6.72
    expectMoney(saved["totalAmountLines"], 225.09, "net after the footer discount");
    expectMoney(saved["totalAmountVat"], 17.42, "VAT");

    // A 4 % charge, and a delivery fee waived above 500.00.
    const json costs = ok("PUT",
                          "/Sale/UpdateCosts",
                          {{"headerId", id},
                           {"totalCosts",
                            {{{"id", 0},
                              {"costId", 7},
                              {"code", "LIV"},
                              {"name", "Livraison"},
                              {"unit", ""},
                              {"costType", "FEE"},
                              {"costAmount", 15.0},
                              {"vatApplianceId", 87},
                              {"accountingNumberId", nullptr},
                              {"waiverThreshold", 500.0}}}},
                           {"unitCosts",
                            {{{"id", 0},
                              {"costId", 8},
                              {"code", "EMB"},
                              {"name", "Emballage"},
                              {"unit", "%"},
                              {"costType", "CHARGE"},
                              {"costValue", 4.0},
                              {"costAmount", 0.0},
                              {"vatApplianceId", 87},
                              {"accountingNumberId", nullptr},
                              {"waiverThreshold", nullptr}}}}});
    expectMoney(costs["totalAmountFees"], 15.0, "fee below its threshold");
    expectMoney(costs["totalAmountCharges"], 9.00, "4 % of 225.09");
    ASSERT_EQ(costs["feeWaiverWarnings"].size(), 1u);
    expectMoney(costs["feeWaiverWarnings"][0]["waiverThreshold"], 500.0, "threshold");
    EXPECT_GT(costs["totalCosts"][0]["id"].get<long long>(), 0);

    const json packed = ok("PUT",
                           "/Sale/UpdatePackagings",
                           {{"headerId", id},
                            {"packagings",
                             {{{"id", 0},
                               {"headerId", 0},
                               {"packagingId", 121},
                               {"packagingCode", ""},
                               {"packagingName", nullptr},
                               {"quantity", 3}}}}});
    ASSERT_EQ(packed["packagings"].size(), 1u);
    EXPECT_EQ(packed["packagings"][0]["packagingCode"], "POLY");
    EXPECT_EQ(packed["packagings"][0]["headerId"], id);

    const json moved = ok("PUT",
                          "/Sale/Update/Customer",
                          {{"headerId", id},
                           {"newCustomerId", 23},
                           {"desiredDeliveryDate", nullptr},
                           {"keepDeliveryAddress", false}});
    EXPECT_EQ(moved["customerCode"], "C0023");
    EXPECT_EQ(moved["customerVatApplianceId"], 84);
    expectMoney(moved["totalAmountVat"], 0.0, "intra-community sales carry no VAT");
}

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
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0]["deliveryDate"], "2026-12-20T00:00:00.000");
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
    const json count = ok("POST", "/Sale/DeliveryRound/AssignDefaultToOpenOrders");
    EXPECT_TRUE(count.is_number_integer());
    EXPECT_TRUE(
        ok("POST",
           "/Sale/Invoice/Reventilate/ByPeriod",
           {{"startDate", "2026-12-01T00:00:00.000"}, {"endDate", "2026-12-31T00:00:00.000"}})
            .is_number_integer());
}

// The stored weight of a line is net of its tare: salmon bought by the kilo,
// 10 kg net, 1 kg of tare, 2 kg of waste at 14.90: on the net weight 149.00,
// otherwise with the waste 178.80; the tare is never taken off again. A price
// sent as 0 stays 0.
TEST_F(SalesTest, WeighedLinesAreBilledOnTheirNetWeightWithOrWithoutWaste)
{
    const json sale = order(3);
    const long long headerId = sale["id"].get<long long>();
    for (const bool netWeight : {true, false}) {
        json body = newLine(headerId, 1, "N", 2, 2, 10, 14.90);
        body["tare"] = 1.0;
        body["waste"] = 2.0;
        body["isNetWeightPrice"] = netWeight;
        const json created = ok("POST", "/Sale/Detail/New", body);
        const json line = ok("GET",
                             "/Sale/Detail/GetById",
                             nullptr,
                             {{"id", std::to_string(created["id"].get<long long>())}});
        EXPECT_DOUBLE_EQ(line["orderDetail"]["weight"].get<double>(), 10.0);
        EXPECT_DOUBLE_EQ(line["orderDetail"]["tare"].get<double>(), 1.0);
        EXPECT_DOUBLE_EQ(line["orderDetail"]["amountExcludingTax"].get<double>(),
                         netWeight ? 149.0 : 178.8);
    }
    const json free = ok("POST", "/Sale/Detail/New", newLine(headerId, 1, "N", 1, 1, 5, 0.0));
    EXPECT_DOUBLE_EQ(free["priceEntry"].get<double>(), 0.0);
}

} // namespace
} // namespace zavo::server::testing
