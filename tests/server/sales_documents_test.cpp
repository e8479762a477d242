// Sales documents priced from end to end: orders confirmed, invoiced,
// credited and partly delivered, quotes becoming orders, header saves with
// costs and packagings, and weighed lines, each against totals worked out by
// hand.
#include "sales_test_support.h"

namespace zavo::server::testing {
namespace {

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
            EXPECT_EQ(row["productVatAppliance"], "Taux réduit") << "the regime's label, not its code";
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
                              {"customer_code", "C0005"},
                              {"invoice_date_from", "2026-12-16T00:00:00.000"},
                              {"invoice_date_to", "2026-12-16T23:59:59.000"}});
    ASSERT_EQ(invoices["totalListCount"], 1) << "the customer's invoices of the day: this one";
    const json &invoice = invoices["dataList"][0];
    EXPECT_EQ(invoice.size(), 62u) << "the record's 61 keys and its accounting posting";
    double posted = 0;
    for (const json &row : invoice["accountingPostings"])
        posted += row["amount"].get<double>();
    expectMoney(posted, 250.10, "the goods before tax over their accounts, without the deposits");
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
                                   {{"type", "CREDIT_NOTE"}, {"customer_code", "C0005"},
                                    {"invoice_date_from", "2026-12-01T00:00:00.000"}});
    ASSERT_EQ(creditInvoices["totalListCount"], 1) << "the month's credit note, the past's left out";
    EXPECT_EQ(creditInvoices["dataList"][0]["invoiceDate"], "2026-12-17T00:00:00.000")
        << "the note's own date";
    expectMoney(creditInvoices["dataList"][0]["amount"], 55.07, "credit-note invoice");

    // The statement nets the credit note against the invoice.
    const json statements
        = ok("POST",
             "/Sale/Invoice/Statement/Search",
             {{"_Page", 1}, {"_Take", 9}, {"_SortBy", {{"code", "ASC"}}}, {"search", "C0005"},
              {"invoice_date_from", "2026-12-16T00:00:00.000"}, {"invoice_date_to", "2026-12-17T23:59:59.000"}});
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

// A footer discount on lines of two rates is shared between the rates in
// cents, so that the VAT bases add up to the total excluding VAT:
//   10.05 at 5.5 % and 10.05 at 20 %, less 10 %: lines 20.10, discount 2.01,
//   net 18.09; the bases 9.05 and 9.04, not 9.045 each shown as 9.05 twice
TEST_F(SalesTest, AFooterDiscountOnTwoRatesLeavesVatBasesThatAddUpToTheNet)
{
    const long long id = order(5)["id"];
    ok("POST", "/Sale/Detail/New", newLine(id, 1, "N", 0, 0, 1, 10.05));
    ok("POST", "/Sale/Detail/New", newLine(id, 33, "N", 0, 1, 0, 10.05));
    json update = header(id);
    update["headerId"] = id;
    update["documentLanguageIdentifier"] = update["docLanguageIdentifier"];
    update["discount"] = 10.0;
    expectMoney(ok("PUT", "/Sale/Update", update)["totalAmountLines"], 18.09, "net");

    const json synthesis
        = ok("GET", "/Sale/GetSynthesisById", nullptr, {{"id", std::to_string(id)}});
    ASSERT_EQ(synthesis["vatDetails"].size(), 2u);
    double bases = 0, vat = 0;
    for (const auto &row : synthesis["vatDetails"]) {
        bases += row["vatBase"].get<double>();
        vat += row["vatAmount"].get<double>();
    }
    expectMoney(synthesis["totalAmountExcludingTax"], 18.09, "excluding VAT");
    expectMoney(bases, 18.09, "the bases add up to the total excluding VAT");
    expectMoney(synthesis["totalVatAmount"], vat, "the VAT adds up the rates' VAT");
}

// An invoiced note's synthesis is what its invoice billed: 10 kg of salmon
// at 20.00 (200.00 at 5.5 %, 11.00) and its two crates (3.00 at 20 %, 0.60),
// 214.60 in all, stays so when the reduced rate is changed to 7 % later.
TEST_F(SalesTest, AnInvoicedDocumentsSynthesisKeepsTheRatesItWasBilledAt)
{
    const long long id = order(5)["id"];
    ok("POST", "/Sale/Detail/New", newLine(id, 1, "N", 2, 2, 10, 20.0));
    confirmAndInvoice(id);
    expectMoney(header(id)["totalAmount"], 214.60, "the invoiced total");
    changeVatRate(1, 7.0, 86);

    const json synthesis
        = ok("GET", "/Sale/GetSynthesisById", nullptr, {{"id", std::to_string(id)}});
    expectMoney(synthesis["totalVatAmount"], 11.60, "VAT as billed");
    expectMoney(synthesis["totalAmount"], 214.60, "total as billed");
    for (const auto &row : synthesis["vatDetails"])
        if (row["vatBase"] == 200.0)
            expectMoney(row["vatRate"], 5.5, "the rate the salmon was billed at");
}

// The crates and fees of an invoiced sale stay at the rate they were billed
// at, as its lines do: salmon 200.00 at 5.5 % = 11.00; its 2 crates 3.00, a
// pallet on the header 12.00 and the delivery fee 15.00, 30.00 at 20 % = 6.00;
// VAT 17.00, total 247.00, whatever the normal rate becomes.
TEST_F(SalesTest, AnInvoicedDocumentsCratesAndFeesKeepTheRateTheyWereBilledAt)
{
    const long long id = order(5)["id"];
    ok("POST", "/Sale/Detail/New", newLine(id, 1, "N", 2, 2, 10, 20.0));
    json update = header(id);
    update["headerId"] = id;
    update["documentLanguageIdentifier"] = update["docLanguageIdentifier"];
    update["customerZipcode"] = update["customerZipCode"];
    update["deposits"] = {{{"id", 0}, {"headerId", id}, {"depositProductId", 123},
                           {"depositProductCode", ""}, {"depositProductName", nullptr},
                           {"quantity", 1}, {"unitPrice", 12.0},
                           {"unitId", 3}, {"unitCode", ""}, {"unitName", nullptr},
                           {"amountExcludingTax", 12.0}, {"vatApplianceId", 87},
                           {"vatApplianceCode", ""}, {"vatApplianceName", nullptr}}};
    ok("PUT", "/Sale/Update", update);
    ok("PUT",
       "/Sale/UpdateCosts",
       {{"headerId", id},
        {"totalCosts", json::array({deliveryFeeCost(nullptr)})},
        {"unitCosts", json::array()}});
    confirmAndInvoice(id);
    expectMoney(header(id)["totalAmount"], 247.00, "the invoiced total");
    changeVatRate(2, 21.0, 87);

    const json synthesis
        = ok("GET", "/Sale/GetSynthesisById", nullptr, {{"id", std::to_string(id)}});
    expectMoney(synthesis["totalVatAmount"], 17.00, "VAT as billed");
    expectMoney(synthesis["totalAmount"], 247.00, "total as billed");
    ASSERT_EQ(synthesis["vatDetails"].size(), 2u);
    for (const auto &row : synthesis["vatDetails"])
        if (row["vatBase"] == 30.0)
            expectMoney(row["vatRate"], 20.0, "the rate the crates and the fee were billed at");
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
                           {"totalCosts", json::array({deliveryFeeCost(500.0)})},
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

// A charge is the firm's own cost: it raises the lines' cost, never what the
// customer pays. On the three lines of 250.10 with 3.00 of crates, a delivery
// fee of 15.00 and a handling charge of 8.00 (both at 20 %):
//   fees 15.00; VAT 5.5 % on 216.10 = 11.89, 20 % on 34.00 + 3.00 + 15.00 =
//   52.00 -> 10.40; VAT 22.29; excluding VAT 268.10; total 290.39
TEST_F(SalesTest, AChargeRaisesTheCostButIsNeitherBilledNorTaxed)
{
    const long long id = order(5)["id"];
    threeLines(id);
    json handling = deliveryFeeCost(nullptr);
    handling.update({{"costId", 10}, {"code", "MAN"}, {"name", "Manutention"},
                     {"costType", "CHARGE"}, {"costAmount", 8.0}});
    const json costs = ok("PUT",
                          "/Sale/UpdateCosts",
                          {{"headerId", id},
                           {"totalCosts", json::array({deliveryFeeCost(nullptr), handling})},
                           {"unitCosts", json::array()}});
    expectMoney(costs["totalAmountFees"], 15.00, "fee");
    expectMoney(costs["totalAmountCharges"], 8.00, "charge, kept apart");
    expectMoney(costs["totalAmountVat"], 22.29, "no VAT on the charge");
    expectMoney(costs["totalAmount"], 290.39, "the charge is not billed");

    const json synthesis
        = ok("GET", "/Sale/GetSynthesisById", nullptr, {{"id", std::to_string(id)}});
    expectMoney(synthesis["totalFeesAmount"], 15.00, "total fees, as its detail adds them");
    expectMoney(synthesis["totalAmountExcludingTax"], 268.10, "lines, fee and crates");
    expectMoney(synthesis["totalVatAmount"], 22.29, "VAT");
    expectMoney(synthesis["totalAmount"], 290.39, "total");
    double vatBases = 0;
    for (const json &row : synthesis["vatDetails"])
        vatBases += row["vatBase"].get<double>();
    expectMoney(json(vatBases), 268.10, "the VAT rows' bases make the total excluding VAT");

    const json lines = ok("POST",
                          "/Sale/Detail/Search",
                          {{"_Page", 1}, {"_Take", -1}, {"_SortBy", nullptr}, {"headerId", id}});
    double carried = 0;
    for (const json &line : lines["dataList"])
        carried += line["totalFee"].get<double>();
    EXPECT_NEAR(carried, 23.00, 0.015) << "the lines still carry the fee and the charge";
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

// A weighed line's goods cost their waste too, billed or not: salmon, 10 kg
// net and 2 kg of waste bought at 9.00 a kilo, cost 108.00; sold at 14.90 on
// the net weight (149.00) it leaves 41.00, otherwise (178.80) 70.80, as the
// line panel counts them. The net weight's margin was 59.00, costed on 10 kg.
TEST_F(SalesTest, AWeighedLinesGoodsCostTheirWasteWhetherItIsBilledOrNot)
{
    for (const bool netWeight : {true, false}) {
        SCOPED_TRACE(netWeight ? "priced on the net weight" : "priced with its waste");
        const long long headerId = order(3)["id"];
        json body = newLine(headerId, 1, "N", 2, 2, 10, 14.90);
        body["waste"] = 2.0;
        body["isNetWeightPrice"] = netWeight;
        body["purchasePrice"] = 9.00;
        ok("POST", "/Sale/Detail/New", body);
        const json sale = header(headerId);
        expectMoney(sale["totalAmountLines"], netWeight ? 149.00 : 178.80, "billed");
        expectMoney(sale["marginGrossAmount"], netWeight ? 41.00 : 70.80, "less 12 kg at 9.00");
    }
}

// A line is billed as the editor shows it: the price to the product's
// decimals (2 for the salmon sold by the kilogram), the amount the quantity
// times the price after discount, rounded to the cent once.
TEST_F(SalesTest, ALinesAmountIsItsShownPriceTimesItsQuantity)
{
    struct Case
    {
        double price, discount, weight, storedPrice, amount;
    };
    const long long headerId = order(3)["id"].get<long long>();
    for (const Case c : {Case{12.263, 0, 12, 12.26, 147.12},
                         Case{12.26, 10, 12, 12.26, 132.41},
                         Case{14.90, 0, 10, 14.90, 149.00}}) {
        const json created = ok("POST",
                                "/Sale/Detail/New",
                                newLine(headerId, 1, "N", 1, 1, c.weight, c.price, c.discount));
        const json line = ok("GET",
                             "/Sale/Detail/GetById",
                             nullptr,
                             {{"id", std::to_string(created["id"].get<long long>())}});
        SCOPED_TRACE(std::to_string(c.price) + " less " + std::to_string(c.discount) + " %");
        expectMoney(line["orderDetail"]["priceEntry"], c.storedPrice, "price kept");
        expectMoney(line["orderDetail"]["amountExcludingTax"], c.amount, "line amount");
    }
}

// The synthesis adds up the lines' quantities as they were typed: salmon
// weighed 0.1 and 0.2 kg in part boxes of 0.1 and 0.2 come to 0.3 kg and
// 0.3 boxes, where the editor showed 0.30000000000000004.
TEST_F(SalesTest, ASynthesisAddsTheLinesQuantitiesAsTyped)
{
    const long long id = order(5)["id"];
    ok("POST", "/Sale/Detail/New", newLine(id, 1, "N", 0.1, 0.1, 0.1, 14.90));
    ok("POST", "/Sale/Detail/New", newLine(id, 1, "N", 0.2, 0.2, 0.2, 14.90));
    const json synthesis
        = ok("GET", "/Sale/GetSynthesisById", nullptr, {{"id", std::to_string(id)}});
    EXPECT_EQ(synthesis["totalWeight"], 0.3);
    EXPECT_EQ(synthesis["totalBox"], 0.3);
    EXPECT_EQ(synthesis["totalUnit"], 0.3);
}

// A credit note of a whole discounted invoice credits what it billed: 10.05
// at 5.5 % and 10.05 at 20 %, less 10 %, billed 18.09 (bases 9.05 and 9.04)
// and 20.40 with VAT; the credit note gives back the same, and leaves
// nothing to credit.
TEST_F(SalesTest, ACreditNoteOfADiscountedInvoiceCreditsWhatItBilled)
{
    const long long id = order(5)["id"];
    const json lines = json::array({ok("POST", "/Sale/Detail/New", newLine(id, 1, "N", 0, 0, 1, 10.05))["id"],
                                    ok("POST", "/Sale/Detail/New", newLine(id, 33, "N", 0, 1, 0, 10.05))["id"]});
    json update = header(id);
    update["headerId"] = id;
    update["documentLanguageIdentifier"] = update["docLanguageIdentifier"];
    update["discount"] = 10.0;
    ok("PUT", "/Sale/Update", update);
    confirmAndInvoice(id);
    const json billed = header(id);
    expectMoney(billed["totalAmountLines"], 18.09, "billed net");
    expectMoney(billed["totalAmount"], 20.40, "billed with VAT");

    const json credit{{"headerId", id},
                      {"creditNoteType", "PRICE"},
                      {"creditNoteReason", 46},
                      {"creditNoteDate", "2026-12-17T00:00:00.000"},
                      {"detailIds", lines}};
    const json note = ok("POST", "/Sale/NewCreditNoteFromSale", credit);
    expectMoney(note["totalAmountLines"], 18.09, "credited net");
    expectMoney(note["totalAmountVat"], billed["totalAmountVat"].get<double>(), "credited VAT");
    expectMoney(note["totalAmount"], 20.40, "credited with VAT");
    EXPECT_EQ(send("POST", "/Sale/NewCreditNoteFromSale", credit).cause(), "CREDIT_NOTE_LINE_CREDITED")
        << "nothing is left to credit";
}

} // namespace
// A lump-sum fee keeps its amount while its threshold waives it: the
// salmon of 200.00 takes no delivery fee from 150.00 on, and once the line is
// down to 100.00 the fee of 15.00 is billed again: 100.00 at 5.5 % = 5.50,
// the fee and the 2 crates of 3.00 at 20 % = 3.60, total 127.10.
TEST_F(SalesTest, AWaivedLumpSumFeeIsBilledAgainOnceTheDocumentFallsBelowItsThreshold)
{
    const long long id = order(5)["id"];
    const json line = ok("POST", "/Sale/Detail/New", newLine(id, 1, "N", 2, 2, 10, 20.0));
    const json waived = ok("PUT",
                           "/Sale/UpdateCosts",
                           {{"headerId", id},
                            {"totalCosts", json::array({deliveryFeeCost(150.0)})},
                            {"unitCosts", json::array()}});
    expectMoney(waived["totalAmountFees"], 0.0, "200.00 reaches the threshold");
    expectMoney(waived["totalCosts"][0]["costAmount"],
                15.0,
                "the fee's amount, as the costs dialog reopens it");

    json smaller = updateOf(line, "N");
    smaller["weight"] = 5;
    ok("PUT", "/Sale/Detail/Update", smaller);
    const json billed = header(id);
    expectMoney(billed["totalAmountLines"], 100.0, "5 kg at 20.00");
    expectMoney(billed["totalAmountFees"], 15.0, "below the threshold again");
    expectMoney(billed["totalAmount"], 127.10, "the fee and its VAT billed");
    expectMoney(billed["totalCosts"][0]["costAmount"], 15.0, "the fee's amount");
}

} // namespace zavo::server::testing
