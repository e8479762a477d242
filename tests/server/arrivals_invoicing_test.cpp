// A supplier invoice made of received documents: offered, previewed, posted
// and cancelled; its credit notes and VAT rows, the discounts and crates of
// its receipts, the purchase journal's row, and what its credit notes move.
#include "arrivals_invoicing_fixture.h"
#include "domains/arrivals_records.h"
#include "print_test_support.h"

namespace zavo::server::testing {
namespace {

bool offers(const json &candidates, long long id)
{
    for (const auto &candidate : candidates)
        if (candidate["id"] == id)
            return true;
    return false;
}

// A receipt and a return credit note of one supplier invoiced together:
//   receipt 198.00 + 10.89 VAT; credit note 2 boxes = 36 kg x 1.10 = 39.60 + 2.18 VAT
//   invoice 158.40 excluding VAT, 8.71 VAT, 167.11 in all
TEST_F(InvoicingTest, ReceivedDocumentsAreOfferedPreviewedPostedAndCancelled)
{
    const long long first = receipt();
    const long long order = document(9, "O")["id"];
    ok("POST", "/Arrival/Detail/New", newLine(order, 26, "N", 2, 0, 30, 1.00, 1));

    const json lines = ok("POST",
                          "/Arrival/Detail/Search",
                          json{{"_Page", 1}, {"_Take", -1}},
                          {{"header_id", std::to_string(first)}});
    const json note = ok("POST",
                         "/Arrival/NewCreditNoteFromArrival",
                         {{"headerId", first},
                          {"creditNoteType", "RETURN"},
                          {"creditNoteReason", 46},
                          {"creditNoteDate", "2026-12-17T00:00:00.000"},
                          {"detailIds", {lines["dataList"][0]["id"]}}});
    EXPECT_EQ(note["type"], "CREDIT_NOTE");
    EXPECT_EQ(note["parentDocument"]["id"], first);
    const long long noteId = note["id"];
    const json noteLine = ok("POST",
                             "/Arrival/Detail/Search",
                             json{{"_Page", 1}, {"_Take", -1}},
                             {{"header_id", std::to_string(noteId)}})["dataList"][0];
    ok("PUT", "/Arrival/Detail/Update", [&] {
        json body = updateOf(noteLine, "N");
        body["box"] = 2.0;
        body["weight"] = 36.0;
        return body;
    }());
    ok("POST", "/Arrival/Confirm", noteId, {{"id", std::to_string(noteId)}});

    const json candidates = ok("POST",
                               "/Arrival/Invoice/DeliveryNotesToInvoice",
                               {{"supplier_id", 9},
                                {"delivery_date_from", "2026-12-01T00:00:00.000"},
                                {"delivery_date_to", nullptr}});
    EXPECT_TRUE(offers(candidates, first));
    EXPECT_TRUE(offers(candidates, noteId));
    EXPECT_FALSE(offers(candidates, order)) << "an order not received is not invoiced";
    for (const auto &candidate : candidates)
        EXPECT_EQ(candidate.size(), 10u);

    const json preview = ok("POST",
                            "/Arrival/Invoice/Preview",
                            {{"deliveryNotesIds", {first, noteId}},
                             {"invoiceDate", "2026-12-20T00:00:00.000"}});
    EXPECT_EQ(preview["deliveryNotesCount"], 2);
    expectNear(preview["amountExcludingTax"], 158.40, "preview excluding VAT");
    expectNear(preview["vatAmount"], 8.71, "preview VAT");
    expectNear(preview["amount"], 167.11, "preview total");
    EXPECT_EQ(preview["dueDate"], "2027-01-19T00:00:00.000") << "30 days net";
    EXPECT_EQ(preview["paymentConditionCode"], "30");
    ASSERT_EQ(preview["vatBreakdowns"].size(), 1u);
    expectNear(preview["vatBreakdowns"][0]["vatBase"], 158.40, "VAT base");
    ASSERT_EQ(preview["accountingBreakdowns"].size(), 1u);
    // The supplier's packaging charge and the reduced-rate resale products
    // post by the demo purchase breakdown.
    EXPECT_EQ(preview["accountingBreakdowns"][0]["accountingNumberCode"], "607100");

    EXPECT_EQ(send("POST", "/Arrival/Invoice/Generate", posting({first, noteId}, "  ")).status, 400);
    EXPECT_EQ(send("POST", "/Arrival/Invoice/Generate", posting({order}, "X")).status, 409);
    EXPECT_EQ(send("POST", "/Arrival/Invoice/Generate", posting({}, "X")).status, 400);
    EXPECT_EQ(ok("POST", "/Arrival/Invoice/Generate", posting({first, noteId}, " VF-99 ")), true);
    const Answer again = send("POST", "/Arrival/Invoice/Generate", posting({first}, "VF-100"));
    EXPECT_EQ(again.status, 409) << "a document is invoiced once";

    const json invoiced = header(first);
    ASSERT_TRUE(invoiced["invoiceId"].is_number_integer());
    EXPECT_EQ(invoiced["invoice"]["invoiceReference"], preview["nextInvoiceNumber"]);
    EXPECT_EQ(invoiced["invoice"].size(), 8u);
    EXPECT_EQ(send("PUT", "/Arrival/Detail/Update", updateOf(line(lines["dataList"][0]["id"]), "C"))
                  .cause(),
              "ARRIVAL_INVOICED");
    EXPECT_FALSE(
        offers(ok("POST", "/Arrival/Invoice/DeliveryNotesToInvoice", {{"supplier_id", 9}}), first));

    const json page = searchInvoices({{"search", "VF-99"}});
    ASSERT_EQ(page["totalListCount"], 1);
    const json &invoice = page["dataList"][0];
    EXPECT_EQ(invoice["supplierInvoice"], "VF-99") << "the supplier's number is kept trimmed";
    EXPECT_EQ(invoice.size(), arrivals::invoiceKeys().size());
    ASSERT_EQ(invoice["headers"].size(), 2u);
    EXPECT_EQ(invoice["headers"][0].size(), arrivals::invoiceHeaderKeys().size());
    EXPECT_EQ(invoice["details"].size(), 2u);
    EXPECT_EQ(invoice["details"][0].size(), arrivals::invoiceLineKeys().size());
    for (const auto &[key, value] : invoice.items())
        if (key != "createUser" && key != "lastUpdatedById")
            EXPECT_FALSE(value.is_null()) << key << " is required";
    expectNear(invoice["amount"], 167.11, "invoice total");
    EXPECT_EQ(invoice["dueDate"], "2027-01-19T00:00:00.000");

    EXPECT_EQ(searchInvoices({{"supplier_code", "F0001"}, {"search", "VF-99"}})["totalListCount"],
              0);
    EXPECT_EQ(searchInvoices({{"invoice_date_from", "2026-12-21T00:00:00.000"},
                              {"search", "VF-99"}})["totalListCount"],
              0);
    EXPECT_EQ(send("POST", "/Arrival/Invoice/Search", json{{"_SortBy", {{"password", "ASC"}}}})
                  .status,
              400);

    const json count = ok("POST",
                          "/Arrival/Invoice/Reventilate/ByPeriod",
                          {{"startDate", "2026-12-20T00:00:00.000"},
                           {"endDate", "2026-12-20T23:59:59.000"}});
    EXPECT_EQ(count, 1);

    EXPECT_EQ(ok("DELETE",
                 "/Arrival/Invoice/Delete",
                 invoice["id"],
                 {{"invoice_id", std::to_string(invoice["id"].get<long long>())}}),
              true);
    EXPECT_TRUE(header(first)["invoiceId"].is_null());
    EXPECT_TRUE(header(noteId)["invoiceId"].is_null());
    EXPECT_TRUE(
        offers(ok("POST", "/Arrival/Invoice/DeliveryNotesToInvoice", {{"supplier_id", 9}}), first));
}

// A credit note of a discounted receipt credits what the receipt billed:
// 198.00 less 10 % is 178.20, not the 198.00 of its lines before the discount.
TEST_F(InvoicingTest, ACreditNoteOfADiscountedReceiptCreditsWhatItBilled)
{
    const long long id = receipt();
    const json billed = discounted(id, 10.0);
    expectNear(billed["totalAmountLines"], 178.20, "billed net");
    const json note = ok("POST",
                         "/Arrival/NewCreditNoteFromArrival",
                         {{"headerId", id},
                          {"creditNoteType", "PRICE"},
                          {"creditNoteReason", 46},
                          {"creditNoteDate", "2026-12-17T00:00:00.000"},
                          {"detailIds", nullptr}});
    expectNear(note["totalAmountLines"], 178.20, "credited net");
    expectNear(note["totalAmountVat"], billed["totalAmountVat"].get<double>(), "credited VAT");
    expectNear(note["totalAmount"], billed["totalAmount"].get<double>(), "credited total");
}

// A credit note of a whole supplier invoice credits each line as its own
// receipt billed it:
//   receipt A, 10 % off: apples 198.00 (5.5 %) and oil 6 boxes x 20.50 =
//   123.00 (20 %); 32.10 off (19.80 and 12.30): 288.90, VAT 9.80 + 22.14
//   receipt B: apples 198.00, VAT 10.89
//   invoice 486.90, VAT 42.83, 529.73 in all
TEST_F(InvoicingTest, ACreditNoteOfAnInvoiceCreditsEachReceiptAsItBilled)
{
    const long long first = receipt();
    ok("POST", "/Arrival/Detail/New", newLine(first, 33, "C", 6, 24, 110.4, 20.50, 2));
    discounted(first, 10.0);
    const long long second = receipt();
    ASSERT_EQ(ok("POST", "/Arrival/Invoice/Generate", posting({first, second}, "VF-500")), true);
    const json invoice = searchInvoices(json{{"search", "VF-500"}})["dataList"][0];
    expectNear(invoice["amountExcludingTax"], 486.90, "billed net");
    expectNear(invoice["vatAmount"], 42.83, "billed VAT");
    expectNear(invoice["amount"], 529.73, "billed in all");

    const json note = priceCreditOf(invoice["id"]);
    expectNear(note["totalAmountLines"], 486.90, "credited net");
    expectNear(note["totalAmountVat"], 42.83, "credited VAT");
    expectNear(note["totalAmount"], 529.73, "credited in all");
}

// A credit note of an invoice over several receipts rounds its VAT per
// receipt and rate, as the invoice billed it: two receipts of 100.4 kg of
// apples at 1.10 are 110.44 each, VAT 6.07 each, 12.14 billed, where the
// note rounded 220.88 at 5.5 % once, to 12.15.
TEST_F(InvoicingTest, ACreditNoteOfAnInvoiceTaxesEachReceiptAsItWasBilled)
{
    std::vector<long long> receipts;
    for (int i = 0; i < 2; ++i) {
        receipts.push_back(document(9, "C")["id"]);
        ok("POST", "/Arrival/Detail/New", newLine(receipts.back(), 25, "C", 6, 0, 100.4, 1.10, 1));
    }
    ASSERT_EQ(ok("POST", "/Arrival/Invoice/Generate", posting(receipts, "VF-501")), true);
    const json invoice = searchInvoices(json{{"search", "VF-501"}})["dataList"][0];
    expectNear(invoice["vatAmount"], 12.14, "billed VAT");

    const json note = priceCreditOf(invoice["id"]);
    expectNear(note["totalAmountLines"], 220.88, "credited net");
    expectNear(note["totalAmountVat"], 12.14, "credited VAT");
    expectNear(note["totalAmount"], 233.02, "credited in all");
    const json synthesis = ok("GET",
                              "/Arrival/GetSynthesisById",
                              nullptr,
                              {{"id", std::to_string(note["id"].get<long long>())}});
    ASSERT_EQ(synthesis["vatDetails"].size(), 1u);
    expectNear(synthesis["vatDetails"][0]["vatAmount"], 12.14, "the rate's VAT as the total's");
}

// The VAT rows an invoice is previewed with, which the invoice-control page
// posts back, add up to the VAT its documents billed: each document's VAT
// rounded per rate, its crates included.
//   two receipts of 110.44 at 5.5 %: 6.07 + 6.07 = 12.14, where the row
//   rounded 220.88 once to 12.15
//   apples 198.00 at 5.5 % = 10.89 and 12 crates 18.00 at 20 % = 3.60: 14.49,
//   where the rows left the crates out and came to 10.89
TEST_F(InvoicingTest, AnInvoicesVatRowsAddUpToWhatItsDocumentsBilled)
{
    std::vector<long long> twoReceipts;
    for (int i = 0; i < 2; ++i) {
        twoReceipts.push_back(document(9, "C")["id"]);
        ok("POST", "/Arrival/Detail/New", newLine(twoReceipts.back(), 25, "C", 6, 0, 100.4, 1.10, 1));
    }
    const long long withCrates = receipt();
    withTwelveCrates(withCrates);
    struct Case
    {
        std::vector<long long> documents;
        const char *number;
        double vat, amount;
        std::size_t rows;
    };
    for (const Case &c : {Case{twoReceipts, "VF-601", 12.14, 233.02, 1},
                          Case{{withCrates}, "VF-602", 14.49, 230.49, 2}}) {
        SCOPED_TRACE(c.number);
        const json preview = ok("POST",
                                "/Arrival/Invoice/Preview",
                                {{"deliveryNotesIds", c.documents},
                                 {"invoiceDate", "2026-12-20T00:00:00.000"}});
        expectNear(preview["vatAmount"], c.vat, "the documents' VAT");
        ASSERT_EQ(preview["vatBreakdowns"].size(), c.rows) << preview["vatBreakdowns"].dump();
        double rows = 0;
        json posted = posting(c.documents, c.number);
        for (const auto &row : preview["vatBreakdowns"]) {
            rows += row["vatAmount"].get<double>();
            posted["vatBreakdowns"].push_back({{"vatRateId", row["vatRateId"]},
                                               {"accountingNumberId", row["accountingNumberId"]},
                                               {"vatBase", row["vatBase"]},
                                               {"vatAmount", row["vatAmount"]}});
        }
        EXPECT_NEAR(rows, c.vat, 0.001) << "the rows add up to the VAT";
        ASSERT_EQ(ok("POST", "/Arrival/Invoice/Generate", posted), true);
        const json invoice = searchInvoices(json{{"search", c.number}})["dataList"][0];
        expectNear(invoice["vatAmount"], c.vat, "the posted invoice's VAT");
        expectNear(invoice["amount"], c.amount, "the posted invoice in all");
    }
}

// The invoice-control page posts its breakdown as account ids with amounts;
// the accounting export writes each amount to that account's code, and the
// supplier's entry balances them.
// The invoice of a receipt with 10 % off posts and taxes each rate what its
// lines come to less their share in cents of the discount, as its VAT bases:
//   198.00 of apples: 178.20
//   10.05 of apples at 5.5 % and 10.05 of oil at 20 %: 2.01 off, 9.05 and
//   9.04, 18.09 in all, where each rate was posted 9.045 rounded, 18.10
TEST_F(InvoicingTest, AReceiptsDiscountComesOffItsInvoicesBreakdowns)
{
    struct Case
    {
        std::vector<json> lines; // new-line bodies but for their document
        std::vector<double> posted;
        double net;
    };
    const Case cases[] = {
        {{newLine(0, 25, "C", 10, 0, 180, 1.10, 1)}, {178.20}, 178.20},
        {{newLine(0, 25, "C", 1, 0, 1, 10.05, 1), newLine(0, 33, "C", 1, 4, 18.4, 10.05, 2)},
         {9.05, 9.04},
         18.09},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.net);
        const long long id = document(9, "C")["id"];
        for (json line : c.lines) {
            line["headerId"] = id;
            ok("POST", "/Arrival/Detail/New", line);
        }
        discounted(id, 10.0);
        const json preview = ok("POST",
                                "/Arrival/Invoice/Preview",
                                {{"deliveryNotesIds", {id}},
                                 {"invoiceDate", "2026-12-20T00:00:00.000"}});
        expectNear(preview["amountExcludingTax"], c.net, "excluding VAT");
        ASSERT_EQ(preview["vatBreakdowns"].size(), c.posted.size());
        ASSERT_EQ(preview["accountingBreakdowns"].size(), c.posted.size());
        for (std::size_t i = 0; i < c.posted.size(); ++i) {
            expectNear(preview["vatBreakdowns"][i]["vatBase"], c.posted[i], "VAT base");
            expectNear(preview["accountingBreakdowns"][i]["amount"], c.posted[i], "posted");
        }
    }
}

// The crates of an invoiced receipt stay at the rate they were billed at, as
// its lines do: apples 198.00 at 5.5 % = 10.89, 12 crates at 1.50 = 18.00 at
// 20 % = 3.60; VAT 14.49 by its rows, whatever the normal rate becomes.
TEST_F(InvoicingTest, AnInvoicedReceiptsCratesKeepTheRateTheyWereBilledAt)
{
    const long long id = receipt();
    expectNear(withTwelveCrates(id)["totalAmountVat"], 14.49, "VAT billed");
    ASSERT_EQ(ok("POST", "/Arrival/Invoice/Generate", posting({id}, "VF-410")), true);
    changeVatRate(2, 21.0, 87);

    const json synthesis
        = ok("GET", "/Arrival/GetSynthesisById", nullptr, {{"id", std::to_string(id)}});
    expectNear(synthesis["totalVatAmount"], 14.49, "VAT as billed");
    double rows = 0;
    for (const auto &row : synthesis["vatDetails"]) {
        rows += row["vatAmount"].get<double>();
        if (row["vatBase"] == 18.0)
            expectNear(row["vatRate"], 20.0, "the rate the crates were billed at");
    }
    expectNear(json(rows), 14.49, "the rows add up to the VAT");
}

// The purchase journal lists a supplier invoice's crates before VAT with
// its lines, as it lists their VAT: the apples' 198.00 and the 12 crates'
// 18.00 print as 216.00, with 10.89 + 3.60 = 14.49 of VAT, 230.49 in all.
TEST_F(InvoicingTest, ThePurchaseJournalsRowAddsUpToTheInvoicesTotal)
{
    const long long id = receipt();
    withTwelveCrates(id);
    ASSERT_EQ(ok("POST", "/Arrival/Invoice/Generate", posting({id}, "VF-411")), true);
    const json invoice = searchInvoices(json{{"search", "VF-411"}})["dataList"][0];
    expectNear(invoice["amount"], 230.49, "the invoice's total");

    const json file = ok("POST",
                         "/Print/Arrival/Journal",
                         {{"dateFrom", "2026-12-20T00:00:00.000"},
                          {"dateTo", "2026-12-20T00:00:00.000"},
                          {"exported", nullptr}});
    const std::string text = zavo::testing::pdfText(fromBase64(file["content"].get<std::string>()));
    const std::vector<std::string> row
        = printedRowWords(text, invoice["invoiceReference"].get<std::string>() + " ");
    ASSERT_GE(row.size(), 3u) << text;
    EXPECT_EQ(std::vector<std::string>(row.end() - 3, row.end()),
              (std::vector<std::string>{"216.00", "14.49", "230.49"}))
        << "before VAT, VAT and in all, as the row prints them";
}

TEST_F(InvoicingTest, CreditNotesOnlyMoveStockForReturns)
{
    const long long id = receipt();
    const json received = firstLine(id);
    const long long lotId = received["lotId"];
    for (const char *type : {"PRICE", "RETURN"}) {
        const json note = ok("POST",
                             "/Arrival/NewCreditNoteFromArrival",
                             {{"headerId", id},
                              {"creditNoteType", type},
                              {"creditNoteReason", 46},
                              {"creditNoteDate", "2026-12-17T00:00:00.000"},
                              {"detailIds", nullptr}});
        EXPECT_EQ(note["creditNoteType"], type);
        EXPECT_EQ(note["creditNoteReasonCode"], "QUALITY");
        if (std::string(type) == "PRICE") {
            // 0.10 a kilo credited, so that the return has the rest to credit.
            json lowered = updateOf(firstLine(note["id"]), "N");
            lowered["priceEntry"] = 0.10;
            ok("PUT", "/Arrival/Detail/Update", lowered);
        }
        ok("POST",
           "/Arrival/Confirm",
           note["id"],
           {{"id", std::to_string(note["id"].get<long long>())}});
    }
    expectNear(stockIn(lotId, 1)["totalWeight"], 0, "the return took the 180 kg back");
    expectNear(stockIn(lotId, 1)["arrivalWeight"],
               0,
               "returned goods are no longer counted as received");
    const json history = lot(lotId, true)["lotHistory"]["arrivalsEntries"];
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0]["documentType"], "ORDER");
    EXPECT_EQ(history[1]["creditNoteType"], "PRICE");
    EXPECT_EQ(history[1]["impactsStock"], false);
    EXPECT_EQ(history[2]["impactsStock"], true);
    EXPECT_EQ(send("POST",
                   "/Arrival/NewCreditNoteFromArrival",
                   {{"headerId", id},
                    {"creditNoteType", "GIFT"},
                    {"creditNoteReason", 46},
                    {"creditNoteDate", "2026-12-17T00:00:00.000"},
                    {"detailIds", nullptr}})
                  .status,
              400);
}

// Boxes returned to the supplier take their share of the lot's kilos, as a
// sale of boxes does: 2 of the 10 boxes of 180 kg returned as "2 boxes" are
// 36 kg, so the lot keeps 8 boxes and 144 kg, not 8 boxes and 180 kg.
TEST_F(InvoicingTest, BoxesReturnedToTheSupplierTakeTheirShareOfTheLotsWeight)
{
    const long long id = receipt();
    const json received = firstLine(id);
    const json note = ok("POST",
                         "/Arrival/NewCreditNoteFromArrival",
                         {{"headerId", id},
                          {"creditNoteType", "RETURN"},
                          {"creditNoteReason", 46},
                          {"creditNoteDate", "2026-12-17T00:00:00.000"},
                          {"detailIds", nullptr}});
    const long long noteId = note["id"];
    const json noteLine = firstLine(noteId);
    json body = updateOf(noteLine, "N");
    body["box"] = 2.0;
    body["unit"] = 0.0;
    body["weight"] = 0.0;
    ok("PUT", "/Arrival/Detail/Update", body);
    ok("POST", "/Arrival/Confirm", noteId, {{"id", std::to_string(noteId)}});

    const json row = stockIn(received["lotId"], 1);
    expectNear(row["totalBox"], 8, "boxes left");
    expectNear(row["totalWeight"], 144, "kilos left with the 8 boxes");
}

// A credit note from a posted invoice copies the lines of the documents it
// covers; an empty one carries only its kind and reason.
TEST_F(InvoicingTest, CreditNotesAreMadeFromAnInvoiceOrEmpty)
{
    const long long id = receipt();
    ok("POST", "/Arrival/Invoice/Generate", posting({id}, "VF-7"));
    const long long invoiceId = header(id)["invoiceId"];
    const json note = ok("POST",
                         "/Arrival/NewCreditNoteFromInvoice",
                         {{"invoiceId", invoiceId},
                          {"creditNoteType", "PRICE"},
                          {"creditNoteReason", 48},
                          {"creditNoteDate", "2026-12-21T00:00:00.000"}});
    EXPECT_EQ(note["type"], "CREDIT_NOTE");
    EXPECT_EQ(note["status"], "O");
    EXPECT_EQ(note["parentDocument"]["id"], id);
    EXPECT_EQ(note["parentDocument"]["invoice"]["id"], invoiceId)
        << "the origin invoice shows through the parent";
    EXPECT_EQ(note["creditNoteReasonName"], "Erreur de prix");
    expectNear(note["totalAmountLines"], 198.00, "the invoiced lines are credited");
    EXPECT_TRUE(note["header"].get<std::string>().rfind("AF", 0) == 0)
        << "credit notes are numbered apart";

    const json empty = ok("POST",
                          "/Arrival/NewCreditNote",
                          {{"supplierId", 9},
                           {"deliveryDate", "2026-12-21T00:00:00.000"},
                           {"documentLanguageIdentifier", nullptr},
                           {"creditNoteType", "RETURN"},
                           {"creditNoteReasonId", 47},
                           {"state", "O"}});
    EXPECT_EQ(empty["creditNoteType"], "RETURN");
    EXPECT_EQ(empty["creditNoteReasonCode"], "MISSING");
    EXPECT_TRUE(ok("POST",
                   "/Arrival/Detail/Search",
                   json::object(),
                   {{"header_id", std::to_string(empty["id"].get<long long>())}})["dataList"]
                    .empty());
    EXPECT_EQ(send("POST",
                   "/Arrival/NewCreditNote",
                   {{"supplierId", 9},
                    {"deliveryDate", "2026-12-21T00:00:00.000"},
                    {"creditNoteType", "RETURN"},
                    {"creditNoteReasonId", 999999},
                    {"state", "O"}})
                  .status,
              404);
    EXPECT_EQ(send("POST",
                   "/Arrival/NewCreditNoteFromInvoice",
                   {{"invoiceId", 999999},
                    {"creditNoteType", "PRICE"},
                    {"creditNoteReason", 48},
                    {"creditNoteDate", "2026-12-21T00:00:00.000"}})
                  .status,
              404);
}

} // namespace
} // namespace zavo::server::testing
