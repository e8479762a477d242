/*
 * Prints purchase documents, labels and reports through the server's print routes and compares the
 * text, page size and barcodes read back from the PDF with the records in the engine's store. The
 * fixture builds what the demo folder may lack: a receipt is posted first, then invoiced through
 * the preview and generate calls, and then both papers are read as single lines of text. Tests on
 * prices, fees and discounts take that path, because the supply note and its invoice must show the
 * same figures. The others start from demo records, sometimes changed directly in the store before
 * printing.
 */
#include "arrivals_test_support.h"
#include "print_test_support.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <tuple>

namespace zavo::server::testing {
namespace {

// Holds the steps the purchase tests share. They run in a fixed order: receipt() gives the id that
// invoiced() bills, and receiptPrints() needs both the id and the invoice.
class PrintDocumentsTest : public PrintTest
{
protected:
    // The first lot that has a code, since the label tests search for that code in the print. The
    // type is tested first because get<std::string>() throws on a null code. ADD_FAILURE stands in
    // for an ASSERT, which cannot be used in a function that returns a value.
    json receivedLot()
    {
        for (const auto &lot : engine.state().store.all("Lot"))
            if (lot["lotCode"].is_string() && !lot["lotCode"].get<std::string>().empty())
                return lot;
        ADD_FAILURE() << "the demo folder has no lot";
        return json::object();
    }

    // A receipt of the supplier with the lines `lineOf` makes for its id.
    long long receipt(const std::function<std::vector<json>(long long)> &lineOf,
                      long long supplierId = 9)
    {
        // The header has to exist before its lines: they carry its id, which is why the caller
        // passes a function of the id and not finished lines.
        const long long id = ok("POST",
                                "/Arrival/New",
                                {{"supplierId", supplierId},
                                 {"desiredDeliveryDate", "2026-12-16T00:00:00.000"},
                                 {"state", "C"},
                                 {"documentLanguageIdentifier", nullptr}})["id"];
        for (const json &line : lineOf(id))
            ok("POST", "/Arrival/Detail/New", line);
        return id;
    }

    // The receipt invoiced as the supplier's invoice `number`, with the VAT
    // rows the invoice control sends (each rate by its identifier).
    json invoiced(long long receipt, const std::string &number)
    {
        // The preview works out the VAT rows for this receipt, and they are posted back below with
        // their base and amount, so the tests need no VAT arithmetic of their own.
        const json preview = ok("POST",
                                "/Arrival/Invoice/Preview",
                                {{"deliveryNotesIds", {receipt}},
                                 {"invoiceDate", "2026-12-20T00:00:00.000"}});
        json vat = json::array();
        // A row of no account (the fees' row) goes with none.
        for (const json &row : preview["vatBreakdowns"])
            vat.push_back({{"vatRateId", row["vatRateId"]},
                           {"accountingNumberId",
                            row["accountingNumberId"] == 0 ? json() : row["accountingNumberId"]},
                           {"vatBase", row["vatBase"]},
                           {"vatAmount", row["vatAmount"]}});
        ok("POST",
           "/Arrival/Invoice/Generate",
           {{"deliveryNotesIds", {receipt}},
            {"invoiceDate", "2026-12-20T00:00:00.000"},
            {"dueDate", nullptr},
            {"supplierInvoice", number},
            {"manuallyModified", false},
            {"accountingBreakdowns", json::array()},
            {"vatBreakdowns", vat}});
        // The invoice is found again by its supplier number, and the first match wins, so each
        // call in a test needs a number that no other invoice in the store has.
        for (const json &invoice : engine.state().store.all("ArrivalInvoice"))
            if (invoice["supplierInvoice"] == number)
                return invoice;
        ADD_FAILURE() << "no supplier invoice " << number;
        // An id of 0 keeps the return value an object whose id can still be read; the failure is
        // already recorded.
        return {{"id", 0}};
    }

    // The receipt's supply note and the invoice that bills it, each printed
    // and read as one line.
    std::vector<std::pair<std::string, std::string>> receiptPrints(long long receipt,
                                                                   const json &invoice)
    {
        std::vector<std::pair<std::string, std::string>> prints;
        // The path is kept beside the text so that a caller's trace tells which of the two papers
        // failed.
        for (const auto &[path, key, id] :
             {std::tuple{"/Print/Arrival/DeliveryNote", "delivery_note_id", std::to_string(receipt)},
              std::tuple{"/Print/Arrival/Invoice", "invoice_id", idText(invoice)}}) {
            SCOPED_TRACE(path);
            const PrintedAnswer printed = get(path, {{key, id}});
            EXPECT_PRINTED_PDF(printed);
            std::string text = printed.text;
            // Cells of one row can come out of the PDF on separate lines. With newlines turned
            // into spaces, a row can be searched for as one phrase, such as "10 180 0.99 178.20".
            std::replace(text.begin(), text.end(), '\n', ' ');
            prints.emplace_back(path, squeezed(text));
        }
        return prints;
    }
};

TEST_F(PrintDocumentsTest, PurchaseDocumentsNameTheirNumberAndTheirLines)
{
    // The three papers are Arrival records told apart by their status letter, so one loop covers
    // them. The supplier invoice has a store of its own and is checked after it.
    struct Case
    {
        const char *path;
        const char *idKey;
        const char *status;
        const char *title;
    };
    const Case cases[] = {
        {"/Print/Arrival/Quote", "quote_id", "Q", "Supplier quote"},
        {"/Print/Arrival/Order", "order_id", "O", "Purchase order"},
        {"/Print/Arrival/DeliveryNote", "delivery_note_id", "C", "Supply note"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const json header = firstOf("Arrival", "status", c.status);
        const PrintedAnswer answer = get(c.path, {{c.idKey, idText(header)}});
        EXPECT_PRINTED_PDF(answer);
        EXPECT_NE(answer.text.find(c.title), std::string::npos);
        EXPECT_NE(answer.text.find(header["header"].get<std::string>()), std::string::npos);
        const auto lines = engine.state().store.findBy("ArrivalDetail",
                                                       "headerId",
                                                       header["id"].get<long long>());
        // Without a line the loop below would check nothing and still pass.
        ASSERT_FALSE(lines.empty());
        for (const auto &line : lines)
            EXPECT_NE(answer.text.find(line["label1"].get<std::string>()), std::string::npos);
        EXPECT_EQ(get(c.path, {{c.idKey, "987654"}}).status, 404);
    }

    const auto invoices = engine.state().store.all("ArrivalInvoice");
    ASSERT_FALSE(invoices.empty());
    const PrintedAnswer invoice = get("/Print/Arrival/Invoice",
                                      {{"invoice_id", idText(invoices.front())}});
    EXPECT_PRINTED_PDF(invoice);
    EXPECT_NE(invoice.text.find("Supplier invoice"), std::string::npos);
    char total[32];
    std::snprintf(total, sizeof total, "%.2f EUR", invoices.front()["amount"].get<double>());
    EXPECT_NE(invoice.text.find(total), std::string::npos) << invoice.text;
    EXPECT_EQ(get("/Print/Arrival/Invoice", {{"invoice_id", "987654"}}).status, 404);
}

// An invoice posted with the VAT rows the invoice control sends (each rate
// by its identifier, a base and an amount) keeps each row's rate, and its
// paper says which rate each row is of.
TEST_F(PrintDocumentsTest, ASupplierInvoicePostedWithItsVatRowsPrintsTheirRate)
{
    const long long apples = receipt([](long long id) {
        return std::vector{ArrivalsTest::newLine(id, 25, "C", 10, 0, 180, 1.10, 1)};
    });
    const json posted = invoiced(apples, "VF-RATE");
    ASSERT_EQ(posted["vatBreakdowns"].size(), 1u);
    // Only the identifier of the rate was posted, so the 5.5 shows that the server looked the rate
    // up and stored it with the row.
    EXPECT_EQ(posted["vatBreakdowns"][0]["vatRate"], 5.5) << posted["vatBreakdowns"].dump();
    const PrintedAnswer printed = get("/Print/Arrival/Invoice", {{"invoice_id", idText(posted)}});
    EXPECT_PRINTED_PDF(printed);
    EXPECT_NE(printed.text.find("5.5 %"), std::string::npos) << printed.text;
    // The search is for a bare piece of text, so "10 %" or "20 %" anywhere on the paper would
    // match too. It holds here because 5.5 is the one rate billed.
    EXPECT_EQ(printed.text.find("0 %"), std::string::npos) << "no row of no rate: " << printed.text;
}

// A supplier invoice prints each line at its price after discount, as the
// receipt it bills does, so that its quantity and price give its amount.
TEST_F(PrintDocumentsTest, ASupplierInvoicePrintsItsLinesAtTheirPriceAfterDiscount)
{
    const long long apples = receipt([](long long id) {
        json line = ArrivalsTest::newLine(id, 25, "C", 10, 0, 180, 1.10);
        line["discount"] = 10.0;
        return std::vector{line};
    });
    const json invoice = invoiced(apples, "VF-DISCOUNT");
    ASSERT_EQ(invoice["details"].size(), 1u);
    // 180 at 1.10 is 198.00, and 10 % off leaves 178.20, which is 180 at 0.99.
    ASSERT_EQ(invoice["details"][0]["amountExcludingVat"], 178.2);
    for (const auto &[path, text] : receiptPrints(apples, invoice)) {
        SCOPED_TRACE(path);
        EXPECT_NE(text.find("10 180 0.99 178.20"), std::string::npos) << text;
        // The undiscounted price must be nowhere on the paper, since 180 at 1.10 would not give
        // the amount printed beside it.
        EXPECT_EQ(text.find("1.10"), std::string::npos) << "a price before its discount: " << text;
    }
}

// A supplier's fee on a small receipt prints between the lines' sum and the
// total it is part of, on the supply note and on the invoice that bills it.
TEST_F(PrintDocumentsTest, ASuppliersFeePrintsBetweenTheLinesAndTheTotal)
{
    constexpr long long kBillingCrates = 5; // its family bills 0.80 a piece under 250.00
    const long long apples = receipt(
        [](long long id) {
            return std::vector{ArrivalsTest::newLine(id, 25, "C", 10, 20, 180, 1.10)};
        },
        kBillingCrates);
    const json header = *engine.state().store.find("Arrival", apples);
    // The lines have to stay under 250.00 for the fee to apply: 180 at 1.10 is 198.00. The fee is
    // then 20 pieces at 0.80, or 16.00.
    ASSERT_EQ(header["totalAmountLines"], 198.0);
    const double fees = header["totalAmountFees"].get<double>();
    ASSERT_EQ(fees, 16.0) << "the crates of 20 pieces";
    char expected[128];
    // Gives "Lines excl. VAT 198.00 Fees 16.00 Total excl. VAT 214.00". Matching it as one phrase
    // checks the order of the three figures as well as their values.
    std::snprintf(expected,
                  sizeof expected,
                  "Lines excl. VAT 198.00 Fees %.2f Total excl. VAT %.2f",
                  fees,
                  198 + fees);
    const json invoice = invoiced(apples, "VF-FEES");
    for (const auto &[path, text] : receiptPrints(apples, invoice)) {
        SCOPED_TRACE(path);
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

// A receipt's discount prints between its lines and the total it takes
// them to, on the supply note and on the invoice that bills it: 198.00 of
// apples less 10 % is 178.20.
TEST_F(PrintDocumentsTest, AReceiptsDiscountPrintsBetweenTheLinesAndTheTotal)
{
    const long long apples = receipt([](long long id) {
        return std::vector{ArrivalsTest::newLine(id, 25, "C", 10, 0, 180, 1.10)};
    });
    json update = ok("GET", "/Arrival/GetById", nullptr, {{"id", std::to_string(apples)}});
    // The update is the record as read, with two fields added under the names the update call
    // takes: the read answer says docLanguageIdentifier where the update says
    // documentLanguageIdentifier.
    update["headerId"] = apples;
    update["documentLanguageIdentifier"] = update["docLanguageIdentifier"];
    update["discount"] = 10.0;
    ok("PUT", "/Arrival/Update", update);
    // The invoice is made after the update, so that it bills the receipt with its discount already
    // on it.
    const json invoice = invoiced(apples, "VF-REMISE");
    for (const auto &[path, text] : receiptPrints(apples, invoice)) {
        SCOPED_TRACE(path);
        const std::size_t lines = text.find("Lines excl. VAT 198.00 Discount");
        ASSERT_NE(lines, std::string::npos) << text;
        // The search starts at the lines' sum and leaves free what is printed between "Discount"
        // and the amount. 10 % of 198.00 is 19.80, shown as negative, and 178.20 remains.
        EXPECT_NE(text.find("-19.80 Total excl. VAT 178.20", lines), std::string::npos) << text;
    }
}

// A purchase price prints to the decimals its line keeps it at: apples
// bought to the tenth of a cent.
TEST_F(PrintDocumentsTest, APurchasePricePrintsToTheDecimalsOfItsLine)
{
    json apples = *engine.state().store.find("Product", 25);
    // The product is changed before the receipt is made, so that its line is created with three
    // decimals in force.
    apples["priceDecimal"] = 3;
    engine.state().store.put("Product", apples);
    const long long bought = receipt([](long long id) {
        json line = ArrivalsTest::newLine(id, 25, "C", 10, 0, 180, 1.235);
        line["discount"] = 20.0;
        return std::vector{line};
    });
    const json invoice = invoiced(bought, "VF-DECIMALS");
    ASSERT_EQ(invoice["details"].size(), 1u);
    // 1.235 less 20 % is 0.988, and 180 of them make 177.84. Rounded to two decimals the price
    // would be 0.99 and the amount 178.20, so the figures tell the two cases apart.
    ASSERT_EQ(invoice["details"][0]["amountExcludingVat"], 177.84);
    for (const auto &[path, text] : receiptPrints(bought, invoice)) {
        SCOPED_TRACE(path);
        EXPECT_NE(text.find("10 180 0.988 177.84"), std::string::npos) << text;
    }
}

// A supplier invoice prints what a sales invoice does: whom it bills with
// its code and VAT number, its payment terms, and its VAT by rate adding up
// to its VAT.
TEST_F(PrintDocumentsTest, ASupplierInvoiceNamesItsSupplierTermsAndVatByRate)
{
    // Takes a demo invoice that has all three things the paper must show; when several do, the
    // last one is kept.
    json billed;
    for (const json &invoice : engine.state().store.all("ArrivalInvoice"))
        if (!invoice.value("supplierVatIntracom", "").empty() && !invoice.value("paymentConditionName", "").empty()
            && invoice.value("vatBreakdowns", json::array()).size() >= 1)
            billed = invoice;
    ASSERT_TRUE(billed.is_object()) << "a demo supplier invoice with a VAT number and terms";
    const PrintedAnswer printed = get("/Print/Arrival/Invoice", {{"invoice_id", idText(billed)}});
    EXPECT_PRINTED_PDF(printed);
    for (const char *key : {"supplierCode", "supplierVatIntracom", "paymentConditionName"})
        EXPECT_NE(printed.text.find(billed[key].get<std::string>()), std::string::npos) << key << ": " << printed.text;
    EXPECT_NE(printed.text.find("VAT rate"), std::string::npos) << printed.text;
    double vat = 0;
    for (const json &row : billed["vatBreakdowns"]) {
        char amount[32];
        std::snprintf(amount, sizeof amount, "%.2f", row["vatAmount"].get<double>());
        EXPECT_NE(printed.text.find(amount), std::string::npos) << amount;
        vat += row["vatAmount"].get<double>();
    }
    // The rows are added as doubles, so the sum is compared within half a cent: enough for binary
    // rounding, too little to hide a missing cent.
    EXPECT_NEAR(vat, billed["vatAmount"].get<double>(), 0.005);
}

// A supplier invoice names each receipt it bills above that receipt's lines,
// as a sales invoice names its delivery notes, and a free line says "Free"
// where its price would stand.
TEST_F(PrintDocumentsTest, ASupplierInvoiceNamesTheReceiptsItBillsAndItsFreeLines)
{
    json billed;
    // The is_null() test keeps the first invoice that fits. Two lines are needed because the first
    // becomes free below, and another should keep its price.
    for (const json &invoice : engine.state().store.all("ArrivalInvoice"))
        if (billed.is_null() && invoice.value("headers", json::array()).size() >= 1
            && invoice.value("details", json::array()).size() >= 2)
            billed = invoice;
    ASSERT_TRUE(billed.is_object()) << "a demo supplier invoice of a receipt with two lines";
    // A reference into billed, so the edits below are part of what put() stores.
    json &free = billed["details"][0];
    free["isFree"] = true;
    // The free line keeps a price on purpose: if 8.88 is absent from the paper, it was held back
    // and not merely missing from the record.
    free["price"] = 8.88;
    engine.state().store.put("ArrivalInvoice", billed);
    const PrintedAnswer printed = get("/Print/Arrival/Invoice", {{"invoice_id", idText(billed)}});
    EXPECT_PRINTED_PDF(printed);
    // The receipt's heading may wrap in its column: read with one space between words.
    std::string text;
    // Collapses a run of whitespace into one space and drops it at the start, so "Supply", a line
    // break and "note" read as "Supply note". The cast is needed because isspace() is undefined
    // for negative values, which the bytes of accented letters can be where char is signed.
    for (char c : printed.text)
        if (!std::isspace(static_cast<unsigned char>(c)) || (!text.empty() && text.back() != ' '))
            text += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
    for (const json &receipt : billed["headers"]) {
        const std::string day = receipt["deliveryDate"].get<std::string>();
        // The stored date starts with year, month and day, so 2026-12-16 is cut into 16/12/2026.
        const std::string title = "Supply note " + receipt["header"].get<std::string>() + " of "
                                  + day.substr(8, 2) + "/" + day.substr(5, 2) + "/" + day.substr(0, 4);
        const std::size_t at = text.find(title);
        ASSERT_NE(at, std::string::npos) << title << "\n" << text;
        for (const json &line : billed["details"])
            if (line["headerId"] == receipt["headerId"])
                EXPECT_NE(text.find(line["label1"].get<std::string>(), at), std::string::npos)
                    << "its lines follow it";
    }
    EXPECT_NE(printed.text.find("Free"), std::string::npos) << printed.text;
    EXPECT_EQ(printed.text.find("8.88"), std::string::npos) << "a free line prints no price";
}

TEST_F(PrintDocumentsTest, LotLabelHasThePrintersPaperSizeOnlyWhenBothSidesAreGiven)
{
    const json lot = receivedLot();
    struct Case
    {
        QueryMap extra;
        double width, height;
    };
    // One side alone is ignored, not completed: a width of 62 without a height still gives the 100
    // by 60 mm label.
    const Case cases[] = {
        {{{"width", "62.0"}, {"height", "29.0"}}, 62, 29},
        {{}, 100, 60},
        {{{"width", "62.0"}}, 100, 60},
        {{{"height", "29.0"}}, 100, 60},
    };
    for (const Case &c : cases) {
        QueryMap query = c.extra;
        query.emplace("lot_id", idText(lot));
        const PrintedAnswer answer = get("/Print/Arrival/Label", query);
        EXPECT_PRINTED_PDF(answer);
        const auto size = zavo::testing::pdfFirstPageSize(answer.bytes);
        EXPECT_NEAR(size.widthMm, c.width, 0.2);
        EXPECT_NEAR(size.heightMm, c.height, 0.2);
        EXPECT_EQ(zavo::testing::pdfPageCount(answer.bytes), 1) << "a label is one page";
        EXPECT_NE(answer.text.find(lot["lotCode"].get<std::string>()), std::string::npos)
            << answer.text;
    }
    for (const char *bad : {"abc", "5", "-62", "1e9", ""}) {
        const PrintedAnswer refused
            = get("/Print/Arrival/Label",
                  {{"lot_id", idText(lot)}, {"width", bad}, {"height", "29"}});
        // An empty width counts as not given and prints at the default size, so it is the one
        // value here that answers 200. The others, whether not a number or out of range, are
        // refused with 400.
        EXPECT_EQ(refused.status, *bad ? 400 : 200) << bad;
    }
    EXPECT_EQ(get("/Print/Arrival/Label", {{"lot_id", "987654"}}).status, 404);
}

TEST_F(PrintDocumentsTest, LabelsCarryABarcode)
{
    const json lot = receivedLot();
    const json line = engine.state().store.all("SaleDetail").front();
    const json sale = *engine.state().store.find("Sale", line["headerId"].get<long long>());
    // The lot code of a sale line may be null, which is read here as no lot.
    const std::string lineLot = line["lotCode"].is_string() ? line["lotCode"].get<std::string>()
                                                            : "";
    struct Case
    {
        const char *path;
        const char *idKey;
        std::string id;
        std::string barcode; // as a scanner reads it
    };
    // What the scanner must read differs by label: the lot's code; the line's lot code, or its
    // product code when it has no lot; and the order's number with the line's position, so
    // position 3 of order N reads "N-3".
    const Case cases[] = {
        {"/Print/Arrival/Label", "lot_id", idText(lot), lot["lotCode"].get<std::string>()},
        {"/Print/Sale/TraceabilityLabel",
         "detail_id",
         idText(line),
         lineLot.empty() ? line["productCode"].get<std::string>() : lineLot},
        {"/Print/Stock/PreparationLabel",
         "detail_id",
         idText(line),
         sale["header"].get<std::string>() + "-"
             + std::to_string(line["position"].get<long long>())},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const PrintedAnswer answer = get(c.path, {{c.idKey, c.id}});
        EXPECT_PRINTED_PDF(answer);
        // Code 128 draws three bars per character at least.
        EXPECT_GE(zavo::testing::pdfTallBarCount(answer.bytes, 6), 20);
        // The code has to be readable at both resolutions, and the whole list is compared, so a
        // second barcode on the label would fail too.
        for (const double dotsPerInch : {203.0, 300.0})
            EXPECT_EQ(zavo::testing::pdfBarcodes(answer.bytes, dotsPerInch),
                      std::vector<std::string>{c.barcode})
                << dotsPerInch << " dpi";
        // Two conditions in one: the labels of a sale line must show its product code, and the lot
        // label, which is asked for by lot_id, must not show it.
        EXPECT_NE(answer.text.find(line["productCode"].get<std::string>()) == std::string::npos,
                  c.idKey == std::string("detail_id"));
        EXPECT_EQ(get(c.path, {{c.idKey, "987654"}}).status, 404);
    }
    const PrintedAnswer narrow
        = get("/Print/Sale/TraceabilityLabel",
              {{"detail_id", idText(line)}, {"width", "50"}, {"height", "30"}});
    EXPECT_PRINTED_PDF(narrow);
    EXPECT_NEAR(zavo::testing::pdfFirstPageSize(narrow.bytes).widthMm, 50, 0.2);
}

TEST_F(PrintDocumentsTest, ProposedMailOfASupplyNoteCarriesIt)
{
    const json header = firstOf("Arrival", "status", "C");
    const Answer mail = send("POST",
                             "/Mail/GetMailDefault",
                             nullptr,
                             {{"type_doc", "ARRIVAL_DELIVERY_NOTE"},
                              {"data_id", idText(header)},
                              {"with_document", "true"}});
    ASSERT_EQ(mail.status, 200) << mail.body.dump();
    const json &attachments = mail.response()["content"]["attachments"];
    // Checked before the first attachment is read, and it also rules out a document attached
    // twice.
    ASSERT_EQ(attachments.size(), 1u);
    // The attachment travels as base64 text, so it is decoded and read as a PDF: finding the
    // receipt's number shows that the right document was attached, not just some file.
    EXPECT_NE(zavo::testing::pdfText(fromBase64(attachments[0]["data"]))
                  .find(header["header"].get<std::string>()),
              std::string::npos);
}

// A header's facts are punctuated as their language writes them: "Printed
// on: 16/12/2026" in English, "Édité le : 16/12/2026" in French.
TEST_F(PrintDocumentsTest, AHeaderPunctuatesItsFactsAsItsLanguageDoes)
{
    const std::vector<json> invoices = engine.state().store.all("SaleInvoice");
    ASSERT_FALSE(invoices.empty());
    const QueryMap invoice{{"invoice_id", idText(invoices.front())}};
    // The wrong form is looked for in the report. In English no colon may follow a space anywhere
    // in it; in French, where that is the rule, just the label printed without its space is
    // refused.
    const struct
    {
        const char *language;
        std::string report;
        std::string document;
        const char *wrong;
    } cases[] = {
        {"en-GB", "Printed on: ", "Number: ", " :"},
        {"fr-FR", "Édité le : ", "Numéro : ", "Édité le:"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        const PrintedAnswer report = get("/Print/Stock/Status", {}, c.language);
        const PrintedAnswer document = get("/Print/Sale/Invoice", invoice, c.language);
        EXPECT_PRINTED_PDF(report);
        EXPECT_PRINTED_PDF(document);
        const std::string reportText = squeezed(report.text);
        const std::string documentText = squeezed(document.text);
        EXPECT_NE(reportText.find(c.report), std::string::npos) << reportText.substr(0, 600);
        EXPECT_NE(documentText.find(c.document), std::string::npos) << documentText.substr(0, 600);
        EXPECT_EQ(reportText.find(c.wrong), std::string::npos) << reportText.substr(0, 600);
    }
}

} // namespace
} // namespace zavo::server::testing
