// Deposit items with their supplier references, and customer and supplier
// returns: numbering, values computed from the items and the partner, the
// line merge, the status moves and what closes a return, and who may write.
#include "arrivals_test_support.h"
#include "server_fixture.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace zavo::server::testing {
namespace {

// Requests go through the inherited send and ok helpers, and the JSON that comes back is compared
// with the demo data the engine starts with. The helpers here build request bodies and read the
// history straight from the store, because no request in these tests returns it. Expected counts,
// codes and totals rest on that demo data, for example three deposit items and four customer
// returns at the start, so a change to it means working those numbers out again.
class DepositsTest : public AdminEngineTest
{
protected:
    // The id travels twice, as the request body and as the "id" query parameter. The Answer is
    // handed back unchecked, so one helper serves deletions that succeed and deletions that are
    // refused.
    Answer remove(const std::string &path, long long id)
    {
        return send("DELETE", path, id, {{"id", std::to_string(id)}});
    }

    // Creates an item whose code is unique: a second call in the same test would be refused with
    // DEPOSIT_PRODUCT_CODE_TAKEN. Unit 3 comes back as "U" and VAT appliance 87 as "NORMAL".
    json keg()
    {
        return ok("POST", "/Deposit/Product/New",
                  {{"code", "FUT30"}, {"name", "Fût 30 L"}, {"unitPrice", 30},
                   {"unitId", 3}, {"vatApplianceId", 87}});
    }

    // Builds one line of a return update. A lineId of 0 asks for a new line and another value must
    // be a line of that return. A null price leaves the line at the item's own price.
    static json line(long long lineId, long long deposit, double quantity, json price = nullptr)
    {
        return {{"lineId", lineId}, {"depositProductId", deposit}, {"quantity", quantity},
                {"unitPriceOverride", price}};
    }

    // The table names of the history events written in region "deposit".
    std::vector<std::string> depositHistoryTables()
    {
        // Takes the first table of an event's list, so an event that touches several tables counts
        // once, under the first. The names keep the store's order and their duplicates, which the
        // tests count.
        std::vector<std::string> tables;
        for (const auto &event : engine.state().store.all("AuditEvent"))
            if (event["region"] == "deposit")
                tables.push_back(event["tables"][0]["tableName"].get<std::string>());
        return tables;
    }

    // Builds the whole body of a return update. The lines given are the complete wanted set, so a
    // stored line left out of them is removed while the return is a draft.
    json update(long long id, const std::string &status, const json &lines)
    {
        return {{"returnId", id}, {"status", status}, {"date", "2026-03-12T00:00:00.000"},
                {"remark", nullptr}, {"lines", lines}};
    }
};

// Walks one item through its life: listed, created, refused as a duplicate, referenced,
// unreferenced and updated. The steps share the item made by keg(), and the history count in the
// middle depends on exactly the writes before it.
TEST_F(DepositsTest, ItemsAreListedCreatedOnceAndCarryTheirReferences)
{
    // The search runs before keg() adds an item, so the total of 3 is the demo's own items.
    const json all = ok("POST", "/Deposit/Product/Search",
                        {{"_Page", 1}, {"_Take", 10}, {"_SortBy", json::object()}, {"search", nullptr}});
    ASSERT_EQ(all["totalListCount"], 3);
    EXPECT_EQ(all["dataList"][0]["code"], "CRATE");
    EXPECT_EQ(all["dataList"][0]["supplierReferences"].size(), 2u);
    EXPECT_EQ(all["dataList"][0]["supplierReferences"][0]["supplierCode"], "F0001");
    EXPECT_EQ(all["dataList"][1]["code"], "FUT20");

    const json made = keg();
    EXPECT_EQ(made["unitPrice"], 30.0);
    EXPECT_EQ(made["unit"]["code"], "U");
    EXPECT_EQ(made["vatAppliance"]["code"], "NORMAL");
    EXPECT_EQ(made["actif"], true);
    EXPECT_EQ(made["supplierReferences"], json::array());
    // Name and price differ from the first FUT30, so the code by itself decides that the item
    // exists already.
    EXPECT_EQ(send("POST", "/Deposit/Product/New",
                   {{"code", "FUT30"}, {"name", nullptr}, {"unitPrice", 1}, {"unitId", 3},
                    {"vatApplianceId", 87}})
                  .cause(),
              "DEPOSIT_PRODUCT_CODE_TAKEN");
    // A space inside the code is enough for a 400. The other fields match those of the request
    // above, which got as far as the duplicate check.
    EXPECT_EQ(send("POST", "/Deposit/Product/New",
                   {{"code", "FUT 31"}, {"name", nullptr}, {"unitPrice", 1}, {"unitId", 3},
                    {"vatApplianceId", 87}})
                  .status,
              400);
    // The value list the line dialogs pick from names the new item.
    const long long id = made["id"];
    const json set = ok("POST", "/Deposit/Product/Reference/Set",
                        {{"depositProductId", id}, {"supplierId", 2}, {"supplierReference", "K30"}});
    ASSERT_EQ(set["supplierReferences"].size(), 1u);
    EXPECT_EQ(set["supplierReferences"][0]["supplierCode"], "F0002");
    // Setting a reference for the same supplier again replaces the text: the list stays at one
    // entry and K30 becomes K-30.
    const json again = ok("POST", "/Deposit/Product/Reference/Set",
                          {{"depositProductId", id}, {"supplierId", 2}, {"supplierReference", "K-30"}});
    ASSERT_EQ(again["supplierReferences"].size(), 1u);
    EXPECT_EQ(again["supplierReferences"][0]["supplierReference"], "K-30");
    const json bare = remove("/Deposit/Product/Reference/Delete",
                             again["supplierReferences"][0]["id"]).response();
    EXPECT_EQ(bare["supplierReferences"], json::array());

    // Four successful writes give four events. The two refused creations above leave none, and no
    // baseline is subtracted, so the demo data must not bring dep_product events in this region.
    const auto tables = depositHistoryTables();
    EXPECT_EQ(std::count(tables.begin(), tables.end(), "dep_product"), 4)
        << "created, referenced twice, unreferenced";
    // The body carries no code, and the answer shows that the stored one stays while price and VAT
    // appliance change.
    const json changed = ok("PUT", "/Deposit/Product/Update",
                            {{"depositProductId", id}, {"name", nullptr}, {"unitPrice", 31.5},
                             {"unitId", 3}, {"vatApplianceId", 86}});
    EXPECT_EQ(changed["code"], "FUT30");
    EXPECT_EQ(changed["unitPrice"], 31.5);
    EXPECT_EQ(changed["vatAppliance"]["code"], "REDUCED");
}

// Follows a deposit from the product to a sale line, then checks three outcomes of a deletion:
// refused for an item linked on a product, accepted for an item nothing uses, refused for an item
// standing on a return.
TEST_F(DepositsTest, AnItemLinkedOnAProductIsBilledOnItsSalesAndCannotBeDeleted)
{
    const long long id = keg()["id"];
    // The product just read serves as the update body, so its other fields go back as they were.
    // The update takes the identifier as "productId", hence the copy, and a link with id 0 is a
    // new one.
    json product = ok("GET", "/Product/GetByCode", nullptr, {{"code", "SAUM01"}});
    product["productId"] = product["id"];
    product["updateOrders"] = false;
    product["depositProductLinks"] = json::array(
        {{{"id", 0}, {"depositProductId", id}, {"quantity", 1.0}, {"unitPriceOverride", nullptr}}});
    ok("PUT", "/Product/Update", product);
    const json linked = ok("GET", "/Product/GetByCode", nullptr, {{"code", "SAUM01"}});
    EXPECT_EQ(linked["depositProductLinks"][0]["depositProduct"]["unitPrice"], 30.0);
    EXPECT_EQ(remove("/Deposit/Product/Delete", id).cause(), "DEPOSIT_PRODUCT_LINKED");

    const json sale = ok("POST", "/Sale/New",
                         {{"customerId", 1}, {"desiredDeliveryDate", "2026-12-16T00:00:00.000"},
                          {"state", "O"}, {"documentLanguageIdentifier", nullptr}});
    json body{{"headerId", sale["id"]}, {"productId", linked["id"]}, {"status", "N"},
              {"box", 2.0}, {"unit", 0.0}, {"weight", 10.0}, {"priceEntry", 14.9},
              {"entryMode", "UNIT"}, {"discount", 0.0}, {"tare", 0.0}, {"volume", 0.0},
              {"isNetWeightPrice", false}, {"isFree", false}, {"label1", ""}, {"label2", ""}};
    // These fields are sent as explicit nulls, so the body names them although this sale line has
    // no value for them.
    for (const char *key : {"position", "commentCode", "lotId", "warehouseId",
                            "preparationInstructions1", "preparationInstructions2", "waste",
                            "purchasePrice", "supplierId", "originId", "detailOriginId",
                            "detailParentId", "remainder"})
        body[key] = nullptr;
    const json saleLine = ok("POST", "/Sale/Detail/New", body);
    ASSERT_EQ(saleLine["deposits"].size(), 1u);
    EXPECT_EQ(saleLine["deposits"][0]["unitPrice"], 30.0);
    // Two boxes with one keg linked per box at 30.0 give 2 x 1 x 30 = 60. The weight of 10.0 and
    // the price of 14.9 play no part in the deposit amount.
    EXPECT_EQ(saleLine["deposits"][0]["amountExcludingTax"], 60.0);

    // This item has neither a product link nor a return line, which is what lets its deletion
    // through. The 404 that follows shows that it can no longer be read.
    const long long spare = ok("POST", "/Deposit/Product/New",
                               {{"code", "SPARE"}, {"name", nullptr}, {"unitPrice", 0},
                                {"unitId", 3}, {"vatApplianceId", 87}})["id"];
    EXPECT_EQ(remove("/Deposit/Product/Delete", spare).status, 200);
    EXPECT_EQ(send("GET", "/Deposit/Product/GetById", nullptr, {{"id", std::to_string(spare)}}).status,
              404);
    // The keg of the demo stands on a supplier return.
    EXPECT_EQ(remove("/Deposit/Product/Delete", 4470).cause(), "DEPOSIT_PRODUCT_USED");
}

// Checks the amounts for both kinds of return: a customer return with prices given on its lines,
// and a supplier return that falls back on the item's price.
TEST_F(DepositsTest, AReturnIsNumberedAndValuedFromTheItemsAndThePartner)
{
    // Taken before the first creation because the demo's returns may have history of their own.
    // The end of the test compares against this count plus one.
    const auto seeded = depositHistoryTables();
    const json made = ok("POST", "/Deposit/Return/Sale/New",
                         {{"customerId", 1}, {"date", "2026-03-11T00:00:00.000"}, {"remark", nullptr},
                          {"lines", json::array({{{"depositProductId", 124}, {"quantity", 12},
                                                  {"unitPriceOverride", 1.5}},
                                                 {{"depositProductId", 123}, {"quantity", 2},
                                                  {"unitPriceOverride", 11}}})}});
    EXPECT_EQ(made["status"], "DRAFT");
    // The demo holds four customer returns, so the next chrono is 5 and the code is RC followed by
    // that number padded to five digits.
    EXPECT_EQ(made["code"], "RC00005");
    EXPECT_EQ(made["chrono"], 5);
    EXPECT_EQ(made["customerCode"], "C0001");
    EXPECT_EQ(made["customerAccountingAccount"], "411C0001");
    EXPECT_EQ(made["customerDepositAccountingAccount"], "419C0001");
    ASSERT_EQ(made["lines"].size(), 2u);
    // The price given on the line wins over the item's: 12 x 1.5 = 18 and 2 x 11 = 22, where item
    // 123 itself costs 12. The total is 40, and VAT at 20 percent of it is 8.
    EXPECT_EQ(made["lines"][0]["amountExcludingTax"], 18.0);
    EXPECT_EQ(made["lines"][1]["amountExcludingTax"], 22.0);
    EXPECT_EQ(made["lines"][1]["unitBase"], "U");
    EXPECT_EQ(made["lines"][1]["vatApplianceCode"], "NORMAL");
    EXPECT_EQ(made["totalAmountExcludingTax"], 40.0);
    EXPECT_EQ(made["totalAmountVat"], 8.0);
    EXPECT_TRUE(made["invoiceId"].is_null());

    const json supplier = ok("POST", "/Deposit/Return/Arrival/New",
                             {{"supplierId", 2}, {"date", nullptr}, {"remark", "Palettes"},
                              {"lines", json::array({{{"depositProductId", 123}, {"quantity", 3},
                                                      {"unitPriceOverride", nullptr}}})}});
    EXPECT_EQ(supplier["code"].get<std::string>().substr(0, 2), "RF");
    EXPECT_EQ(supplier["supplierCode"], "F0002");
    // A null price takes the item's 12.0, so three of them make 36.
    EXPECT_EQ(supplier["lines"][0]["unitPrice"], 12.0);
    EXPECT_EQ(supplier["totalAmountExcludingTax"], 36.0);
    const auto tables = depositHistoryTables();
    for (const char *table : {"dep_sale_return", "dep_arrival_return"})
        EXPECT_EQ(std::count(tables.begin(), tables.end(), table),
                  std::count(seeded.begin(), seeded.end(), table) + 1)
            << table;
}

// Takes one return through draft, confirmed and cancelled. Later requests reuse the line
// identifiers returned by earlier ones, so the order of the steps matters.
TEST_F(DepositsTest, LinesMergeByIdentifierAndLockOnceConfirmed)
{
    const json made = ok("POST", "/Deposit/Return/Sale/New",
                         {{"customerId", 2}, {"date", nullptr}, {"remark", nullptr},
                          {"lines", json::array({{{"depositProductId", 124}, {"quantity", 4},
                                                  {"unitPriceOverride", 1.5}},
                                                 {{"depositProductId", 123}, {"quantity", 1},
                                                  {"unitPriceOverride", 12}}})}});
    const long long id = made["id"];
    const long long kept = made["lines"][0]["id"];
    // A line id that is neither 0 nor one of this return's lines refuses the update instead of
    // adding a line.
    EXPECT_EQ(send("PUT", "/Deposit/Return/Sale/Update",
                   update(id, "DRAFT", json::array({line(999999, 124, 1)})))
                  .cause(),
              "DEPOSIT_RETURN_LINE_UNKNOWN");
    // One request merges the lines and confirms the return. The kept line goes from 4 to 6, the
    // line for item 123 is absent and so dropped, and item 4470 comes in as a new line. That makes
    // 6 x 1.5 + 1 x 20 = 29, with VAT of 5.8.
    const json merged = ok("PUT", "/Deposit/Return/Sale/Update",
                           update(id, "CONFIRMED",
                                  json::array({line(kept, 124, 6, 1.5), line(0, 4470, 1)})));
    ASSERT_EQ(merged["lines"].size(), 2u);
    EXPECT_EQ(merged["lines"][0]["id"], kept);
    EXPECT_EQ(merged["lines"][1]["depositProductCode"], "FUT20");
    EXPECT_EQ(merged["totalAmountExcludingTax"], 29.0);
    EXPECT_EQ(merged["totalAmountVat"], 5.8);
    EXPECT_EQ(merged["status"], "CONFIRMED");
    EXPECT_TRUE(merged["confirmedAt"].is_string());
    const long long added = merged["lines"][1]["id"];

    // Repeats the confirmed lines exactly, now with the added line's real id and its price of 20.0
    // written out. The refusals below then come from the status and not from a changed line.
    const json sameLines = json::array({line(kept, 124, 6, 1.5), line(added, 4470, 1, 20.0)});
    // The status stays CONFIRMED while a quantity changes from 6 to 7 and the other line is left
    // out, so the refusal is about the lines.
    EXPECT_EQ(send("PUT", "/Deposit/Return/Sale/Update",
                   update(id, "CONFIRMED", json::array({line(kept, 124, 7, 1.5)})))
                  .cause(),
              "DEPOSIT_RETURN_LOCKED");
    EXPECT_EQ(send("PUT", "/Deposit/Return/Sale/Update", update(id, "DRAFT", sameLines)).cause(),
              "DEPOSIT_RETURN_STATUS");
    // Cancelling is the move a confirmed return still accepts, provided its lines come back
    // unchanged. Afterwards a repeated cancellation and a deletion are both refused with the same
    // cause.
    const json cancelled = ok("PUT", "/Deposit/Return/Sale/Update",
                              update(id, "CANCELLED", sameLines));
    EXPECT_TRUE(cancelled["cancelledAt"].is_string());
    EXPECT_EQ(send("PUT", "/Deposit/Return/Sale/Update", update(id, "CANCELLED", sameLines)).cause(),
              "DEPOSIT_RETURN_CANCELLED");
    EXPECT_EQ(remove("/Deposit/Return/Sale/Delete", id).cause(), "DEPOSIT_RETURN_CANCELLED");
}

// The test first finds the invoiced return among the demo's four, then tries to change and delete
// it, and finally checks what the searches return.
TEST_F(DepositsTest, TheInvoicedDemoReturnIsClosedAndTheListsAnswerEveryReturn)
{
    const json all = ok("POST", "/Deposit/Return/Sale/Search",
                        {{"search", nullptr}, {"customerId", nullptr}, {"status", nullptr},
                         {"dateFrom", nullptr}, {"dateTo", nullptr}});
    ASSERT_EQ(all["totalListCount"], 4);
    std::set<std::string> statuses;
    json invoiced;
    for (const auto &stored : all["dataList"]) {
        statuses.insert(stored["status"].get<std::string>());
        // Being invoiced is recognised by the invoice id and not by the status, as the set of
        // statuses below has no value for it.
        if (!stored["invoiceId"].is_null())
            invoiced = stored;
    }
    EXPECT_EQ(statuses, (std::set<std::string>{"DRAFT", "CONFIRMED", "CANCELLED"}));
    ASSERT_TRUE(invoiced.is_object());
    // The request also empties the lines and changes the status, yet the answer names the invoice,
    // so that cause comes ahead of the others.
    const Answer refused = send("PUT", "/Deposit/Return/Sale/Update",
                                update(invoiced["id"], "CANCELLED", json::array()));
    EXPECT_EQ(refused.cause(), "DEPOSIT_RETURN_INVOICED");
    EXPECT_EQ(refused.body["error"]["errorCause"]["errorMessage"],
              "The return is invoiced and can no longer be changed.");
    EXPECT_EQ(remove("/Deposit/Return/Sale/Delete", invoiced["id"]).cause(),
              "DEPOSIT_RETURN_INVOICED");

    const json drafts = ok("POST", "/Deposit/Return/Arrival/Search",
                           {{"search", nullptr}, {"supplierId", 1}, {"status", "DRAFT"},
                            {"dateFrom", nullptr}, {"dateTo", nullptr}});
    ASSERT_EQ(drafts["totalListCount"], 1);
    EXPECT_EQ(drafts["dataList"][0]["lines"].size(), 2u);
    // Eight empty returns join the demo's four. The search that follows sends no page size and
    // still gets 12 rows, so the list is not cut to a default page of ten.
    for (int i = 0; i < 8; ++i)
        ok("POST", "/Deposit/Return/Sale/New",
           {{"customerId", 3}, {"date", nullptr}, {"remark", nullptr}, {"lines", json::array()}});
    EXPECT_EQ(ok("POST", "/Deposit/Return/Sale/Search", json::object())["dataList"].size(), 12u);
    EXPECT_EQ(ok("POST", "/Deposit/Balance/RecalculAll"), true);
}

// The crates a supplier delivered stay in its balance once their receipt is
// validated: 10 crates received make the supplier's balance 10 higher, before
// and after the validation.
TEST_F(DepositsTest, AValidatedReceiptsCratesStayInTheSuppliersBalance)
{
    // Recalculates before reading, so the figure reflects the documents as they stand at that
    // moment. It adds up the rows for supplier 3 and item 124, and gives 0 when there are none.
    const auto crates = [this] {
        ok("POST", "/Deposit/Balance/RecalculAll");
        double held = 0;
        for (const auto &row : engine.state().store.all("DepositBalance"))
            if (row["partnerType"] == "SUPPLIER" && row["partnerId"] == 3
                && row["depositProductId"] == 124)
                held += row["quantity"].get<double>();
        return held;
    };
    // The baseline lets the test check a difference of 10 without depending on what the demo
    // already holds for this supplier.
    const double before = crates();
    const long long id = ok("POST",
                            "/Arrival/New",
                            {{"supplierId", 3},
                             {"desiredDeliveryDate", "2026-12-16T00:00:00.000"},
                             {"state", "O"},
                             {"documentLanguageIdentifier", nullptr}})["id"];
    ok("POST", "/Arrival/Detail/New", ArrivalsTest::newLine(id, 33, "N", 3, 12, 0, 4.0));
    // The receipt as read becomes the update body, which expects two values under other names: the
    // id as headerId and the language as documentLanguageIdentifier.
    json update = byId("/Arrival/GetById", id);
    update["headerId"] = id;
    update["documentLanguageIdentifier"] = update["docLanguageIdentifier"];
    update["deposits"] = {{{"id", 0}, {"depositProductId", 124}, {"quantity", 10},
                           {"unitPrice", 1.5}, {"unitId", 3}, {"vatApplianceId", 87}}};
    ok("PUT", "/Arrival/Update", update);
    ok("POST", "/Arrival/Confirm", id, {{"id", std::to_string(id)}});
    EXPECT_NEAR(crates(), before + 10, 1e-9) << "received";
    // Validation changes the state of the receipt after its crates were counted once. A balance
    // that lost them would fall back to the baseline, and one that counted them twice would be 20
    // above it.
    ok("POST", "/Arrival/Validate", id, {{"id", std::to_string(id)}});
    EXPECT_NEAR(crates(), before + 10, 1e-9) << "validated";
}

TEST_F(DepositsTest, TheOperatorReadsButCannotWrite)
{
    // Replaces the inherited token, so the requests after this line run with the operator's
    // rights.
    token = signIn("operator", "operator");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(send("POST", "/Deposit/Product/Search", json::object()).status, 200);
    EXPECT_EQ(send("POST", "/Deposit/Return/Sale/Search", json::object()).status, 200);
    // The bodies follow the shape of those the other tests send with success, so a refusal here
    // points to the rights and not to a malformed request.
    const std::tuple<const char *, const char *, json> writes[] = {
        {"POST", "/Deposit/Product/New",
         {{"code", "X"}, {"name", nullptr}, {"unitPrice", 1}, {"unitId", 3}, {"vatApplianceId", 87}}},
        {"POST", "/Deposit/Product/Reference/Set",
         {{"depositProductId", 124}, {"supplierId", 2}, {"supplierReference", "X"}}},
        {"POST", "/Deposit/Return/Sale/New",
         {{"customerId", 1}, {"date", nullptr}, {"remark", nullptr}, {"lines", json::array()}}},
        {"POST", "/Deposit/Return/Arrival/New",
         {{"supplierId", 1}, {"date", nullptr}, {"remark", nullptr}, {"lines", json::array()}}},
        {"POST", "/Deposit/Balance/RecalculAll", nullptr},
    };
    for (const auto &[method, path, body] : writes)
        EXPECT_EQ(send(method, path, body).cause(), "ACCESS_DENIED") << path;
    // An administrator deleting this same item gets DEPOSIT_PRODUCT_USED. Here the cause is
    // ACCESS_DENIED, so the rights are checked before the item's use.
    EXPECT_EQ(remove("/Deposit/Product/Delete", 4470).cause(), "ACCESS_DENIED");
    EXPECT_EQ(remove("/Deposit/Return/Sale/Delete", 1).cause(), "ACCESS_DENIED");
}

} // namespace
} // namespace zavo::server::testing
