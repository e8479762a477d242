// The goods-trade declarations on the local server: a month's dispatches
// and introductions are built from its documents with partners in other
// member states, grouped by CN8 code, country and partner VAT; the missing
// data is counted and blocks validation and export until it is fixed and the
// lines rebuilt; only drafts change; the XML file holds one item per line
// with every text escaped, in the INSTAT/XML message the collector reads.
#include "intrastat_fixture.h"

#include <algorithm>

namespace zavo::server::testing {
namespace {

// The counts asserted here depend on one another: two beef lines and one egg line make the three
// lines, the duck confit is left out and counted as excluded, and the German customer keeps its
// beef line although its VAT number is counted as missing. A change to the demo's November sales
// moves several of these numbers at once.
TEST_F(IntrastatTest, DispatchesAreGroupedByCodeAndPartnerWithTheirWarnings)
{
    const json declaration = create("D");
    EXPECT_EQ(declaration["status"], "DRAFT");
    EXPECT_EQ(declaration["notes"], "Novembre");
    // Beef to Belgium from two notes is one line; beef to Germany another.
    const json belgianBeef = lineOf(declaration, "02013000", "BE0400000023");
    ASSERT_TRUE(belgianBeef.is_object()) << declaration["lines"].dump();
    EXPECT_EQ(belgianBeef["partnerCountryCode"], "BE");
    // The mass and the amount are summed over both notes: 15 kg at 20.50 a kilo is 307.50. The
    // product appears once in the line's products, so rows are merged by product and not kept per
    // note.
    expectNear(belgianBeef["netMass"], 15, "beef mass");
    expectMoney(belgianBeef["invoicedAmount"], 307.5, "beef amount");
    EXPECT_EQ(belgianBeef["documentCount"], 2);
    EXPECT_EQ(belgianBeef["supplementaryUnit"], "");
    ASSERT_EQ(belgianBeef["products"].size(), 1u);
    EXPECT_EQ(belgianBeef["products"][0]["productCode"], "BOEU03");
    // Eggs need a count of pieces; 180 eggs weigh 10.8 kg.
    const json eggs = lineOf(declaration, "04072100", "BE0400000023");
    ASSERT_TRUE(eggs.is_object());
    EXPECT_EQ(eggs["supplementaryUnit"], "p/st");
    expectNear(eggs["netMass"], 10.8, "eggs mass");
    ASSERT_TRUE(lineOf(declaration, "02013000", "").is_object());
    EXPECT_EQ(declaration["lines"].size(), 3u);
    // Item numbers start at 1 and follow the order of the array without gaps. The excluded
    // document line takes no number.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(declaration["lines"][i]["itemNumber"], i + 1);
    // Duck confit has no CN8 code; the German customer no VAT number.
    EXPECT_EQ(declaration["excludedLinesCount"], 1);
    EXPECT_EQ(declaration["missingCn8Products"], json({"VOLA03"}));
    EXPECT_EQ(declaration["missingVatCount"], 1);
    EXPECT_EQ(declaration["missingVatPartners"], json({"C0026"}));
    // Eggs stay declared on their line while their quantity is missing. The product is listed here
    // until someone types a count of pieces, because the build does not fill it in.
    EXPECT_EQ(declaration["missingSuProducts"], json({"OEUF01"}));
    expectMoney(declaration["totalInvoicedAmount"], 307.5 + 54 + 196, "total");
    // One declaration a month and flow.
    EXPECT_EQ(send("POST", "/Intrastat/New", {{"year", 2026}, {"month", 11}, {"flow", "D"}}).status, 409);
    // Reading the period back after the refused creation shows that the 409 left the first
    // declaration in place, under the same id.
    EXPECT_EQ(ok("GET", "/Intrastat/GetByPeriod", nullptr, {{"year", "2026"}, {"month", "11"}, {"flow", "D"}})["id"],
              declaration["id"]);
}

// A document's discount comes off what its partner is invoiced. February:
// beef to Belgium 10 kg at 20.50 = 205.00 less 10 % = 184.50; cod from Spain
// 20 kg at 9.00 = 180.00 less 5 % = 171.00.
TEST_F(IntrastatTest, TheInvoicedAmountIsTheLinesLessTheDocumentsDiscount)
{
    // The sale and the receipt share this date so that one month holds one document in each flow.
    // Each declaration below then has a single line to check.
    const std::string february = "2027-02-10T00:00:00.000";
    const long long sale = ok("POST",
                              "/Sale/New",
                              {{"customerId", 23},
                               {"desiredDeliveryDate", february},
                               {"state", "O"},
                               {"documentLanguageIdentifier", nullptr}})["id"];
    ok("POST", "/Sale/Detail/New", saleLineBody(sale, 14, "N", 1, 0, 10, 20.50));
    // The discount is put on the document as a whole, while the sale is still open and before it
    // is confirmed. The line itself keeps its price of 20.50.
    discounted(sale, 10.0);
    ok("POST", "/Sale/Confirm", sale, {{"id", std::to_string(sale)}});

    const long long receipt = document(17, "O", february)["id"];
    ok("POST", "/Arrival/Detail/New", newLine(receipt, 3, "N", 2, 0, 20, 9.0));
    // The update body starts from the header as it is read, so the other fields go back unchanged.
    // Two values are copied to the names the update takes: the id as headerId and
    // docLanguageIdentifier as documentLanguageIdentifier.
    json receiptUpdate = header(receipt);
    receiptUpdate["headerId"] = receipt;
    receiptUpdate["documentLanguageIdentifier"] = receiptUpdate["docLanguageIdentifier"];
    receiptUpdate["discount"] = 5.0;
    ok("PUT", "/Arrival/Update", receiptUpdate);
    ok("POST", "/Arrival/Confirm", receipt, {{"id", std::to_string(receipt)}});

    // The two flows use different rates, 10 % and 5 %, so an amount taken from the wrong document
    // cannot pass. With one line and one product in each declaration, the same figure must show at
    // all three levels: line, product and total.
    const struct
    {
        const char *flow;
        const char *cn8;
        const char *vat;
        double invoiced;
    } cases[] = {{"D", "02013000", "BE0400000023", 184.50}, {"A", "03044410", "ESB48123456", 171.00}};
    for (const auto &expected : cases) {
        const json declaration = ok("POST",
                                    "/Intrastat/New",
                                    {{"year", 2027}, {"month", 2}, {"flow", expected.flow},
                                     {"includeConfirmed", true}, {"includeInvoiced", true}});
        const json line = lineOf(declaration, expected.cn8, expected.vat);
        ASSERT_TRUE(line.is_object()) << declaration["lines"].dump();
        expectMoney(line["invoicedAmount"], expected.invoiced, expected.flow);
        expectMoney(line["products"][0]["invoicedAmount"], expected.invoiced, "its product");
        expectMoney(declaration["totalInvoicedAmount"], expected.invoiced, "the declaration");
    }
}

// The invoiced amounts of a document's lines add up to what it invoices: beef
// and cod to Belgium, 10.05 each less 10 %, are 18.09 invoiced, the discount
// of 2.01 shared in cents (9.05 and 9.04), not 9.045 declared as 9.05 twice.
TEST_F(IntrastatTest, TheLinesOfADiscountedDocumentDeclareWhatItInvoices)
{
    const long long sale = ok("POST",
                              "/Sale/New",
                              {{"customerId", 23},
                               {"desiredDeliveryDate", "2027-02-10T00:00:00.000"},
                               {"state", "O"},
                               {"documentLanguageIdentifier", nullptr}})["id"];
    ok("POST", "/Sale/Detail/New", saleLineBody(sale, 14, "N", 1, 0, 1, 10.05));
    ok("POST", "/Sale/Detail/New", saleLineBody(sale, 3, "N", 1, 0, 1, 10.05));
    // The document itself must already invoice 18.09, that is 20.10 less 2.01, before it is
    // confirmed. This is the amount the declaration is held to below.
    ASSERT_EQ(discounted(sale, 10.0)["totalAmountLines"], 18.09);
    ok("POST", "/Sale/Confirm", sale, {{"id", std::to_string(sale)}});

    const json declaration = ok("POST",
                                "/Intrastat/New",
                                {{"year", 2027}, {"month", 2}, {"flow", "D"},
                                 {"includeConfirmed", true}, {"includeInvoiced", true}});
    // The invoiced amounts are collected from both lines and, separately, from their products. The
    // cents must agree at each level, since a total can be right while the parts below it are each
    // rounded on their own.
    std::vector<double> lines;
    double products = 0;
    for (const char *cn8 : {"02013000", "03044410"}) {
        const json line = lineOf(declaration, cn8, "BE0400000023");
        ASSERT_TRUE(line.is_object()) << cn8 << " in " << declaration["lines"].dump();
        lines.push_back(line["invoicedAmount"].get<double>());
        for (const json &product : line["products"])
            products += product["invoicedAmount"].get<double>();
    }
    // Sorting leaves open which of the two lines carries the odd cent. What matters is that the
    // shares are 9.04 and 9.05, which add up to 18.09, where two shares of 9.05 would make 18.10.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<double>{9.04, 9.05}));
    expectMoney(products, 18.09, "the products");
    expectMoney(declaration["totalInvoicedAmount"], 18.09, "the declaration");
}

// A line's net mass, in kilograms, is its weight, else its pieces by the
// unit weight, else its boxes by the box weight. Beef to Belgium, one sale a
// month, the product's packaging set for each case.
TEST_F(IntrastatTest, ALinesNetMassComesFromItsWeightElseItsPackaging)
{
    // The packaging weights are JSON values so that nullptr can stand for a weight that is not
    // set. In the second case 2 boxes and their 24 pieces give 2 x 6 = 12 kg: the pieces are those
    // in the boxes and add nothing. In the fourth, the typed 0.005 kg wins although both packaging
    // weights are set. In the last, 3 x 0.333 stays 0.999 and is not rounded to 1.
    const struct
    {
        const char *what;
        double box, unit, weight;
        json weightPerUnit, weightPerBox;
        double netMass;
    } cases[] = {
        {"pieces by their unit weight", 0, 4, 0, 0.25, nullptr, 1.0},
        {"boxes and their pieces, by the box weight", 2, 24, 0, nullptr, 6.0, 12.0},
        {"boxes alone, by the box weight", 3, 0, 0, 0.5, 6.0, 18.0},
        {"a weight of grams", 0, 0, 0.005, 0.25, 6.0, 0.005},
        {"a weight of tonnes", 0, 0, 1500, nullptr, nullptr, 1500},
        {"three decimals", 0, 3, 0, 0.333, nullptr, 0.999},
    };
    // A new month for each case keeps the sales apart: a second declaration for the same month and
    // flow would be refused, and a month shared by two sales would add their masses. The six cases
    // take January to June 2028.
    int month = 0;
    for (const auto &c : cases) {
        ++month;
        // The whole product is read and sent back with its packaging replaced, its id copied to
        // productId for the update. Both weights are written in each round, null included, so
        // nothing is left over from the case before.
        json beef = byId("/Product/GetById", 14);
        beef["productId"] = beef["id"];
        beef["updateOrders"] = false;
        beef["weightPerUnit"] = c.weightPerUnit;
        beef["weightPerBox"] = c.weightPerBox;
        // Twelve pieces to a box makes the 24 pieces of the second case exactly its 2 boxes.
        beef["unitPerBox"] = 12.0;
        // The packaging is saved before the sale is written and before the declaration is built,
        // so the expected mass holds whichever of the two steps reads it.
        ok("PUT", "/Product/Update", beef);
        char day[32];
        // The month is padded to two digits to keep the date in ISO form, as in 2028-01-10. The
        // text takes 23 characters and its terminator, well within the buffer.
        std::snprintf(day, sizeof day, "2028-%02d-10T00:00:00.000", month);
        const long long sale = ok("POST",
                                  "/Sale/New",
                                  {{"customerId", 23},
                                   {"desiredDeliveryDate", day},
                                   {"state", "O"},
                                   {"documentLanguageIdentifier", nullptr}})["id"];
        ok("POST", "/Sale/Detail/New", saleLineBody(sale, 14, "N", c.box, c.unit, c.weight, 2.0));
        ok("POST", "/Sale/Confirm", sale, {{"id", std::to_string(sale)}});
        const json declaration = ok("POST",
                                    "/Intrastat/New",
                                    {{"year", 2028}, {"month", month}, {"flow", "D"},
                                     {"includeConfirmed", true}, {"includeInvoiced", true}});
        const json line = lineOf(declaration, "02013000", "BE0400000023");
        ASSERT_TRUE(line.is_object()) << c.what << ": " << declaration["lines"].dump();
        expectNear(line["netMass"], c.netMass, c.what);
        expectNear(line["products"][0]["weight"], c.netMass, c.what);
        expectNear(declaration["totalNetMass"], c.netMass, c.what);
    }
}

// The nomenclature tree is read once for a whole build or rebuild, however
// many document lines look up their product's code in it.
TEST_F(IntrastatTest, ABuildReadsTheNomenclatureOnce)
{
    const DocumentStore &store = engine.state().store;
    // The counter runs on from whatever the engine has read since it started, so the test compares
    // differences from this value and not absolute counts.
    const std::size_t before = store.wholeReads("EuNomenclature");
    const json declaration = create("D");
    int documentLines = 0;
    for (const json &line : declaration["lines"])
        documentLines += line["documentCount"].get<int>();
    // With fewer document lines the test would prove little: if a single line were built, a reader
    // called per line would also read the tree once. With three or more, such a reader would push
    // the difference past 1.
    ASSERT_GE(documentLines, 3) << "a build of several lines shows a per-line reader";
    EXPECT_EQ(store.wholeReads("EuNomenclature") - before, 1u);
    recalculate("D");
    // The difference is still taken from the value before the build, so 2 means one read for the
    // build and one for the rebuild. A tree kept from the first build would leave it at 1.
    EXPECT_EQ(store.wholeReads("EuNomenclature") - before, 2u);
}

// Both lines carry the same Spanish VAT number, so it is the CN8 code that keeps the cod and the
// eggs apart. The supplementary unit of the eggs depends on their code and not on the flow: it is
// the same p/st as for dispatches.
TEST_F(IntrastatTest, IntroductionsComeFromReceiptsOfOtherMemberStates)
{
    const json declaration = create("A");
    ASSERT_EQ(declaration["lines"].size(), 2u) << declaration["lines"].dump();
    const json cod = lineOf(declaration, "03044410", "ESB48123456");
    ASSERT_TRUE(cod.is_object());
    EXPECT_EQ(cod["partnerCountryCode"], "ES");
    EXPECT_EQ(cod["products"][0]["productCode"], "CABI01");
    EXPECT_EQ(lineOf(declaration, "04072100", "ESB48123456")["supplementaryUnit"], "p/st");
    EXPECT_EQ(declaration["missingVatCount"], 0);
}

// A receipt the supplier has invoiced keeps its status and names its
// invoice: the "invoiced" receipts are those, the "confirmed" ones those
// still waiting for their invoice, and the two make the whole month.
TEST_F(IntrastatTest, InvoicedReceiptsAreTheOnesAnInvoiceBills)
{
    // Builds the month with the given pair of flags, adds up its lines and deletes the draft
    // again. Without the deletion the next call would be refused with a 409, as a month and flow
    // hold one declaration. The sum is taken from the lines, so a build without lines gives 0.
    const auto declared = [this](bool confirmed, bool invoiced) {
        const json declaration = ok("POST", "/Intrastat/New",
                                    {{"year", 2026}, {"month", 11}, {"flow", "A"},
                                     {"includeConfirmed", confirmed}, {"includeInvoiced", invoiced}});
        double amount = 0;
        for (const json &line : declaration["lines"])
            amount += line["invoicedAmount"].get<double>();
        ok("DELETE", "/Intrastat/Delete", nullptr, {{"id", std::to_string(declaration["id"].get<long long>())}});
        return amount;
    };
    // November's Spanish receipt waits for its invoice.
    json waiting = json::array();
    const json receipts = ok("POST", "/Arrival/Purchase/Search", {{"_Page", 1}, {"_Take", -1}})["dataList"];
    // The first seven characters of an ISO date are its year and month, so the comparison picks
    // November's receipts. The other conditions keep the confirmed Spanish ones that no invoice
    // names yet, which are the receipts the invoice below must bill.
    for (const json &receipt : receipts)
        if (receipt["supplierCountryCode"] == "ES" && receipt["status"] == "C" && receipt["invoiceId"].is_null()
            && receipt["deliveryDate"].get<std::string>().substr(0, 7) == "2026-11")
            waiting.push_back(receipt["id"]);
    ASSERT_FALSE(waiting.empty());
    const double received = declared(true, false);
    // An amount above zero is needed before the comparisons mean anything: with 0 received, the
    // checks before and after invoicing would pass whether or not the receipt had moved.
    ASSERT_GT(received, 0);
    EXPECT_EQ(declared(false, true), 0.0);

    // The supplier's invoice is posted from the invoice control.
    ok("POST", "/Arrival/Invoice/Generate",
       {{"deliveryNotesIds", waiting}, {"invoiceDate", "2026-11-30T00:00:00.000"}, {"dueDate", nullptr},
        {"supplierInvoice", "ES-2611"}, {"manuallyModified", false}, {"accountingBreakdowns", json::array()},
        {"vatBreakdowns", json::array()}});
    const json billed = header(waiting[0].get<long long>());
    ASSERT_TRUE(billed["invoiceId"].is_number());
    EXPECT_EQ(billed["status"], "C") << "invoicing names the invoice and leaves the status";
    // Once billed, the same amount changes sides: it was declared with (true, false) and is now
    // declared with (false, true). With both flags set it is counted once, so the two groups do
    // not overlap.
    EXPECT_NEAR(declared(false, true), received, 0.005);
    EXPECT_EQ(declared(true, false), 0.0);
    EXPECT_NEAR(declared(true, true), received, 0.005);
}

// A validated receipt that no invoice bills yet is declared with the
// confirmed receipts, not the invoiced ones: March's cod from Spain, 180.00.
TEST_F(IntrastatTest, AValidatedReceiptWithoutInvoiceIsDeclaredAsConfirmed)
{
    const long long receipt = document(17, "O", "2027-03-10T00:00:00.000")["id"];
    ok("POST", "/Arrival/Detail/New", newLine(receipt, 3, "N", 2, 0, 20, 9.0));
    ok("POST", "/Arrival/Confirm", receipt, {{"id", std::to_string(receipt)}});
    ok("POST", "/Arrival/Validate", receipt, {{"id", std::to_string(receipt)}});
    // The status must really have moved on to V. Otherwise the checks below would be made on a
    // plain confirmed receipt and say nothing about a validated one.
    ASSERT_EQ(header(receipt)["status"], "V");
    // The draft is deleted before its total is returned. The JSON held here is the test's own
    // copy, so it can still be read, and the month is free for the next build.
    const auto declared = [this](bool confirmed, bool invoiced) {
        const json declaration = ok("POST", "/Intrastat/New",
                                    {{"year", 2027}, {"month", 3}, {"flow", "A"},
                                     {"includeConfirmed", confirmed}, {"includeInvoiced", invoiced}});
        ok("DELETE", "/Intrastat/Delete", nullptr, {{"id", std::to_string(declaration["id"].get<long long>())}});
        return declaration["totalInvoicedAmount"].get<double>();
    };
    // The receipt's 20 kg at 9.00 make the 180.00. It is the absence of an invoice that places it
    // with the confirmed receipts, whatever its status says, so choosing by status alone would
    // break both checks.
    EXPECT_NEAR(declared(true, false), 180.00, 0.005) << "with the confirmed receipts";
    EXPECT_NEAR(declared(false, true), 0.0, 0.005) << "no invoice bills it";
}

// Receipts are priced like any purchase, and their file says where the goods
// come from, in whole kilograms.
TEST_F(IntrastatTest, AnIntroductionsFileDeclaresItsAmountsOriginAndWholeKilograms)
{
    json declaration = create("A");
    const json cod = lineOf(declaration, "03044410", "ESB48123456");
    ASSERT_TRUE(cod.is_object()) << declaration["lines"].dump();
    // 12 boxes of 5 kg at 13.32 a kilo.
    expectNear(cod["netMass"], 60, "cod mass");
    expectMoney(cod["invoicedAmount"], 799.2, "cod amount");
    // The eggs' amount is not fixed to a figure, only required to be above zero. The total is then
    // compared with the cod and the eggs together, so an amount from anywhere else would show.
    const json eggs = productOf(declaration, "OEUF01");
    EXPECT_GT(eggs["invoicedAmount"].get<double>(), 0);
    expectMoney(declaration["totalInvoicedAmount"],
                cod["invoicedAmount"].get<double>() + eggs["invoicedAmount"].get<double>(),
                "total");

    const XmlContent file = introductionsFile(declaration);
    ASSERT_TRUE(file.wellFormed);
    ASSERT_EQ(file.items.size(), 2u);
    // Indexing the items by their code lets the checks below ignore the order of the file. The
    // size is checked first, because two items of one code would overwrite each other in the map.
    std::map<std::string, XmlFields> byCode;
    for (const XmlFields &item : file.items)
        byCode[item.at("CN8Code")] = item;
    EXPECT_EQ(byCode["03044410"].at("countryOfOriginCode"), "ES");
    EXPECT_EQ(byCode["03044410"].at("netMass"), "60");
    // Amounts and masses are rounded to the nearest whole number and not cut off: 799.20 becomes
    // 799, while the eggs' 2 x 10.8 = 21.6 kg become 22. The stored line keeps its decimals, as
    // the checks above on 799.2 show.
    EXPECT_EQ(byCode["03044410"].at("invoicedAmount"), "799") << "whole euros";
    EXPECT_EQ(byCode["04072100"].at("countryOfOriginCode"), "ES");
    EXPECT_EQ(byCode["04072100"].at("netMass"), "22") << "two cartons of 10.8 kg";
}

// Goods received are declared with the country their origin names, the
// line's own else its product's: the demo's Norwegian salmon bought from the
// Spanish wholesaler comes from Norway, its cod (an origin that names no
// country) from Spain, where it was shipped from.
TEST_F(IntrastatTest, ReceivedGoodsAreDeclaredWithTheCountryTheirOriginNames)
{
    constexpr long long kSpanishWholesaler = 17, kSalmon = 1;
    // This receipt is created in state C, so no confirmation follows before the declaration is
    // built, unlike the receipts that other tests open in state O.
    const json receipt = document(kSpanishWholesaler, "C", "2026-11-20T00:00:00.000");
    const long long receiptId = receipt["id"].get<long long>();
    ok("POST", "/Arrival/Detail/New", newLine(receiptId, kSalmon, "C", 2, 2, 11, 9.00));
    json declaration = create("A");
    const json salmon = lineOf(declaration, "03021400", "ESB48123456");
    ASSERT_TRUE(salmon.is_object()) << declaration["lines"].dump();
    EXPECT_EQ(salmon["partnerCountryCode"], "ES");
    // The country of the partner and that of the goods' origin are separate fields, ES and NO
    // here. Reading the origin with a default turns a missing key into an empty text and a plain
    // failed comparison, where operator[] on a const object needs the key to exist.
    EXPECT_EQ(salmon.value("countryOfOriginCode", ""), "NO");
    EXPECT_EQ(lineOf(declaration, "03044410", "ESB48123456").value("countryOfOriginCode", ""), "ES");

    // The file is checked as well as the lines, because the origin must survive the export: the
    // three items have one partner but not one origin, so writing the partner's country for each
    // would fail on the salmon.
    const XmlContent file = introductionsFile(declaration);
    ASSERT_TRUE(file.wellFormed);
    std::map<std::string, std::string> originByCode;
    for (const XmlFields &item : file.items)
        originByCode[item.at("CN8Code")] = item.at("countryOfOriginCode");
    EXPECT_EQ(originByCode["03021400"], "NO") << "the salmon";
    EXPECT_EQ(originByCode["03044410"], "ES") << "the cod";
    EXPECT_EQ(originByCode["04072100"], "ES") << "the eggs";
}

// The demo's current month can be declared: every product its EU customer
// bought has a CN8 code in the demo's nomenclature.
TEST_F(IntrastatTest, TheDemosCurrentMonthLacksNoCode)
{
    const json declaration = create("D", 12);
    // No excluded line and an empty product list say the same thing in two ways, as a count and as
    // names. Both must hold for the demo month to be complete.
    EXPECT_EQ(declaration["excludedLinesCount"], 0);
    EXPECT_TRUE(declaration["missingCn8Products"].empty()) << declaration["missingCn8Products"];
    EXPECT_TRUE(lineOf(declaration, "04069082", "BE0400000023").is_object()) << "Camembert";
    const json wine = lineOf(declaration, "22042117", "BE0400000023");
    ASSERT_TRUE(wine.is_object()) << "Muscadet";
    EXPECT_EQ(wine["supplementaryUnit"], "l");
    for (const json &line : declaration["lines"])
        EXPECT_GT(line["invoicedAmount"].get<double>(), 0) << line["cn8Code"];
}

// A line that declares no amount is not sent as if it had one.
TEST_F(IntrastatTest, ALineWithoutAnInvoicedAmountBlocksTheDeclaration)
{
    // The data is fixed and the lines rebuilt first, so that the amount set to zero below is what
    // the check has to report.
    json declaration = create("D");
    fixMissingData(declaration);
    declaration = recalculate("D");
    // The zero is written into the test's copy and nothing is sent to the server. The check is
    // called directly and judges the JSON it is handed. With either value of its second argument
    // it must report the line: one text names the CN8 code, the other the invoiced amount.
    declaration["lines"][0]["invoicedAmount"] = 0.0;
    EXPECT_NE(intrastat::blockingReason(declaration, false)
                  .find(declaration["lines"][0]["cn8Code"].get<std::string>()),
              std::string::npos);
    EXPECT_NE(intrastat::blockingReason(declaration, true).find("montant facturé"),
              std::string::npos);
    declaration["lines"][0]["invoicedAmount"] = 12.5;
    ok("PUT", "/Intrastat/Update", update(declaration, json::array(), json::object()));
    // The counterpart of the checks above: with the codes saved and the lines rebuilt, the same
    // check finds no reason to block and returns an empty text.
    EXPECT_EQ(intrastat::blockingReason(recalculate("D"), false), "");
}

TEST_F(IntrastatTest, UpdatesTakeCodesAndQuantitiesOfDraftsOnly)
{
    const json declaration = create("D");
    const json eggs = productOf(declaration, "OEUF01");
    // Three ways to be refused: a product row that is not in the declaration, a quantity below
    // zero, and a number sent as text. The calls to json::array keep the outer list an array that
    // holds one object.
    const json refusedCases[] = {
        json::array({{{"id", 999999}, {"declarationQuantity", 1}}}),
        json::array({{{"id", eggs["id"]}, {"declarationQuantity", -1}}}),
        json::array({{{"id", eggs["id"]}, {"declarationQuantity", "2"}}}),
    };
    for (const json &lines : refusedCases)
        EXPECT_EQ(send("PUT", "/Intrastat/Update", update(declaration, lines, json::object())).status, 400) << lines.dump();
    const json saved = ok("PUT", "/Intrastat/Update",
                          update(declaration, {{{"id", eggs["id"]}, {"declarationQuantity", 2.5}}}, json::object()));
    expectNear(productOf(saved, "OEUF01")["declarationQuantity"], 2.5, "eggs quantity");
    // The typed quantity belongs to the product row and the line's quantity is the result: 2.5 on
    // the one gives 2.5 on the other. It also takes the eggs off the list of products without a
    // quantity.
    expectNear(lineOf(saved, "04072100", "BE0400000023")["quantitySu"], 2.5, "line quantity");
    EXPECT_TRUE(saved["missingSuProducts"].empty());
    // The test overrides no code here, so 21 comes from the body that update() fills in by itself.
    // Tests that need a missing code have to blank it on purpose.
    EXPECT_EQ(saved["statisticalProcedureCode"], 21);
    EXPECT_TRUE(saved["regionCode"].is_null());
    // A rebuild keeps the typed quantity of a product still on its line.
    expectNear(productOf(recalculate("D"), "OEUF01")["declarationQuantity"], 2.5, "kept quantity");
}

TEST_F(IntrastatTest, MissingDataBlocksValidationUntilFixedAndRebuilt)
{
    const json declaration = create("D");
    const std::string id = std::to_string(declaration["id"].get<long long>());
    // Validation and export refuse an incomplete declaration with the same cause, so a draft that
    // cannot be validated gives no file either.
    EXPECT_EQ(send("PUT", "/Intrastat/Validate", nullptr, {{"id", id}}).cause(), "INTRASTAT_INCOMPLETE");
    EXPECT_EQ(send("GET", "/Intrastat/ExportXml", nullptr, {{"id", id}}).cause(), "INTRASTAT_INCOMPLETE");
    // The fix is followed by a rebuild because the declaration holds the counts and lines of its
    // last build. The rebuilt draft then shows no missing data, and the German beef is found under
    // the VAT number DE811234567.
    fixMissingData(declaration);
    const json rebuilt = recalculate("D");
    EXPECT_EQ(rebuilt["excludedLinesCount"], 0);
    EXPECT_EQ(rebuilt["missingVatCount"], 0);
    EXPECT_TRUE(rebuilt["missingSuProducts"].empty());
    ASSERT_TRUE(lineOf(rebuilt, "02013000", "DE811234567").is_object());
    // Codes are required as well.
    ok("PUT", "/Intrastat/Update", update(rebuilt, json::array(), {{"transport", ""}}));
    EXPECT_EQ(send("PUT", "/Intrastat/Validate", nullptr, {{"id", id}}).cause(), "INTRASTAT_INCOMPLETE");
    // Sending the default codes again undoes the blanked transport code, and validation then
    // passes. The missing code was therefore the one thing still in its way.
    ok("PUT", "/Intrastat/Update", update(rebuilt, json::array(), json::object()));
    EXPECT_EQ(ok("PUT", "/Intrastat/Validate", nullptr, {{"id", id}}), true);
    const json validated = ok("GET", "/Intrastat/GetByPeriod", nullptr, {{"year", "2026"}, {"month", "11"}, {"flow", "D"}});
    EXPECT_EQ(validated["status"], "VALIDATED");
    // Validation also records who did it. The test asks for a name of some kind and does not tie
    // itself to the admin's.
    EXPECT_FALSE(validated["validatedUserName"].get<std::string>().empty());
    // A validated declaration no longer changes nor goes.
    EXPECT_EQ(send("PUT", "/Intrastat/Update", update(validated, json::array(), json::object())).status, 409);
    EXPECT_EQ(send("PUT", "/Intrastat/Recalculate", nullptr, {{"year", "2026"}, {"month", "11"}, {"flow", "D"}}).status, 409);
    EXPECT_EQ(send("DELETE", "/Intrastat/Delete", nullptr, {{"id", id}}).status, 409);
}

// Base classes are constructed in the order they are listed and destroyed in the reverse order.
// InParis is therefore in place before the engine of IntrastatTest starts and is undone after it
// has gone, an order that swapping the two bases would turn round.
class IntrastatInParisTest : protected zavo::test::InParis, public IntrastatTest
{};

// The envelope is dated as the declarant's clock reads: at half past midnight
// in Paris on the first of December, UTC is still on the last evening of
// November.
TEST_F(IntrastatInParisTest, TheXmlEnvelopeIsDatedInLocalTime)
{
    // This instant is 23:30 UTC on 30 November. An envelope dated in UTC would differ in both
    // fields checked below, with 2026-11-30 for the date and 23:30 for the time.
    engine.state().clock.setNow(*parseIsoTime("2026-12-01T00:30:00+01:00"));
    json declaration = create("D");
    fixMissingData(declaration);
    declaration = recalculate("D");
    json body = update(declaration, json::array(), json::object());
    // The export is refused without an envelope identifier, so one is saved before the file is
    // asked for.
    body["envelopeId"] = "ENV-2611-D";
    ok("PUT", "/Intrastat/Update", body);
    const json content = ok("GET",
                            "/Intrastat/ExportXml",
                            nullptr,
                            {{"id", std::to_string(declaration["id"].get<long long>())}});
    const XmlContent file = readXml(QByteArray::fromBase64(
        QByteArray::fromStdString(content.get<std::string>())));
    ASSERT_TRUE(file.wellFormed);
    EXPECT_EQ(file.declaration.at("date"), "2026-12-01");
    // The seconds are cut off, leaving the hour and minute to compare.
    EXPECT_EQ(file.declaration.at("time").substr(0, 5), "00:30");
}

TEST_F(IntrastatTest, TheXmlFileHoldsOneEscapedItemPerLine)
{
    json declaration = create("D");
    fixMissingData(declaration);
    declaration = recalculate("D");
    json body = update(declaration, json::array(), json::object());
    const std::string id = std::to_string(declaration["id"].get<long long>());
    ok("PUT", "/Intrastat/Update", body);
    // The codes are saved and the data complete at this point, so the envelope identifier is the
    // one thing missing. The same body is sent again below with it added.
    EXPECT_EQ(send("GET", "/Intrastat/ExportXml", nullptr, {{"id", id}}).cause(), "INTRASTAT_INCOMPLETE")
        << "no file goes without its envelope identifier";
    // The identifier holds characters that have a meaning in XML. They must be escaped in the raw
    // text and come back unchanged when the file is parsed, and both are checked below.
    body["envelopeId"] = "ENV<&>\"1";
    ok("PUT", "/Intrastat/Update", body);
    // A name pasted with control characters and a U+FFFF in it.
    ServerState &state = engine.state();
    json company = state.store.all("CompanyInfo").front();
    // The literal is split after the accented letter because a hex escape takes in as many hex
    // digits as follow: joined up, the next e would be read as part of the escape. XML 1.0 allows
    // neither the two control characters nor U+FFFF, even when escaped.
    company["companyName"] = "Roux\x0B & Fils\x01\xEF\xBF\xBF\"Mar\xC3\xA9" "e\"";
    // The name is put straight into the store, so it reaches the export exactly as written,
    // whatever a request to change the company would do with such characters.
    state.store.put("CompanyInfo", company);
    const json content = ok("GET", "/Intrastat/ExportXml", nullptr, {{"id", id}});
    ASSERT_TRUE(content.is_string());
    // By default Qt skips characters that are not Base64 and decodes the rest. With this option a
    // bad text gives an empty array, and the checks below fail.
    const QByteArray xml = QByteArray::fromBase64(QByteArray::fromStdString(content.get<std::string>()),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    EXPECT_TRUE(xml.contains("ENV&lt;&amp;&gt;")) << xml.left(400).toStdString();
    EXPECT_EQ(schemaFaults(xml), "") << xml.toStdString();
    const XmlContent file = readXml(xml);
    ASSERT_TRUE(file.wellFormed);
    EXPECT_EQ(file.declaration.at("envelopeId"), "ENV<&>\"1");
    EXPECT_EQ(file.declaration.at("referencePeriod"), "2026-11");
    EXPECT_EQ(file.declaration.at("flowCode"), "D");
    EXPECT_EQ(file.declaration.at("declarationTypeCode"), "1");
    // The space after the name limits the count to opening tags with attributes, so the closing
    // tag is not counted.
    EXPECT_EQ(xml.count("<Party "), 1) << "the declarant sends the envelope alone";
    // The three characters that XML refuses are each replaced by a space and not dropped: one
    // before the ampersand's own space and two after Fils, which is why double spaces appear. The
    // ampersand, the quotes and the accent come through unchanged.
    EXPECT_EQ(file.declaration.at("partyName"), "Roux  & Fils  \"Mar\xC3\xA9" "e\"");
    ASSERT_EQ(file.items.size(), declaration["lines"].size());
    // Items and lines are compared by position, so the file must keep the order of the
    // declaration's lines as well as their number.
    for (size_t i = 0; i < file.items.size(); ++i) {
        const XmlFields &item = file.items[i];
        const json &line = declaration["lines"][i];
        SCOPED_TRACE(line["cn8Code"].get<std::string>());
        EXPECT_EQ(item.at("CN8Code"), line["cn8Code"].get<std::string>());
        EXPECT_EQ(item.at("MSConsDestCode"), line["partnerCountryCode"].get<std::string>());
        // Every dispatched item names its goods' origin and the buyer's VAT number.
        EXPECT_EQ(item.at("countryOfOriginCode"), line.value("countryOfOriginCode", "")) << line.dump();
        // The length is checked too, since the comparison above would also pass if the line had no
        // origin and the file an empty one.
        EXPECT_EQ(item.at("countryOfOriginCode").size(), 2u);
        EXPECT_EQ(item.at("partnerId"), line["partnerVat"].get<std::string>());
        // Whole kilograms and euros: 10.8 kg of eggs are declared as 11.
        EXPECT_EQ(item.at("netMass").find('.'), std::string::npos) << item.at("netMass");
        // Rounding to the nearest unit moves a value by at most 0.5. Eggs of 10.8 kg written as 11
        // are 0.2 away, while a value cut off to 10 would be 0.8 away and fail.
        EXPECT_NEAR(std::stod(item.at("netMass")), line["netMass"].get<double>(), 0.5);
        EXPECT_EQ(item.at("invoicedAmount").find('.'), std::string::npos) << item.at("invoicedAmount");
        EXPECT_NEAR(std::stod(item.at("invoicedAmount")), line["invoicedAmount"].get<double>(), 0.5);
        EXPECT_EQ(item.at("statisticalProcedureCode"), "21");
        // The nature of transaction is one code of two digits in the declaration and two elements
        // in the file, so the parts are joined again before they are compared.
        EXPECT_EQ(item.at("natureOfTransactionACode") + item.at("natureOfTransactionBCode"), "11");
        EXPECT_EQ(item.at("modeOfTransportCode"), "3");
        // The element for the supplementary quantity must be absent, not merely empty, on lines
        // whose code has no supplementary unit.
        EXPECT_EQ(item.count("quantityInSU"), line["supplementaryUnit"] == "" ? 0u : 1u);
    }
    // The partner follows the amount and comes before the procedure.
    const auto order = itemElementOrder(xml);
    // Gives the position of an element within the item. A name that is not found gives the size of
    // the list, which is greater than any real position.
    const auto at = [&order](const char *name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    EXPECT_LT(at("countryOfOriginCode"), at("netMass"));
    EXPECT_LT(at("invoicedAmount"), at("partnerId"));
    EXPECT_LT(at("partnerId"), at("statisticalProcedureCode"));
    // This last check proves that the procedure was found. As the partner comes before it and the
    // amount before the partner, those two were found as well, and the comparisons above are
    // between real positions.
    EXPECT_LT(at("statisticalProcedureCode"), static_cast<long>(order.size()));
}

// The buyer's VAT number and the declarant's PSI number are declared as the
// collector reads them, in capitals without separators, however the
// customer's sheet and the declaration keep them.
TEST_F(IntrastatTest, ThePartnersVatNumberIsDeclaredWithoutItsSeparators)
{
    json declaration = create("D");
    fixMissingData(declaration);
    json customer = send("GET", "/Customer/GetByCode", nullptr, {{"code", "C0026"}}).response();
    customer["customerId"] = customer["id"];
    customer.erase("id");
    // Lower case, a space, full stops and a hyphen are mixed on purpose: the number must still
    // come out as DE811234567.
    customer["vatIntracom"] = "de 811.234-567";
    ASSERT_EQ(send("PUT", "/Customer/Update", customer).status, 200);
    declaration = recalculate("D");
    json body = update(declaration, json::array(), json::object());
    body["envelopeId"] = "ENV-2611-D";
    body["psiId"] = "fr 01 380 001 117";
    ok("PUT", "/Intrastat/Update", body);
    // Counts the lines that hold the number as typed, each comparison adding 0 or 1. The file must
    // later show as many items with the number cleaned up, so the cleaning is seen to happen in
    // the export and not in the stored lines.
    std::size_t typedAsSuch = 0;
    for (const json &line : declaration["lines"])
        typedAsSuch += line["partnerVat"] == "de 811.234-567";
    ASSERT_GE(typedAsSuch, 1u) << "the customer's lines keep the number as typed";
    const QByteArray xml = exportedXml(declaration);
    EXPECT_EQ(schemaFaults(xml), "") << xml.toStdString();
    const XmlContent file = readXml(xml);
    ASSERT_TRUE(file.wellFormed);
    std::size_t declared = 0;
    // The presence of the partner is tested before its value is read, because at() throws on a
    // missing key.
    for (const XmlFields &item : file.items)
        declared += item.count("partnerId") && item.at("partnerId") == "DE811234567";
    EXPECT_EQ(declared, typedAsSuch) << xml.toStdString();
    // The PSI number appears twice in the file, as the sender's party id and as the declaration's
    // PSIId. Both must be cleaned in the same way.
    EXPECT_EQ(file.declaration.at("partyId"), "FR01380001117");
    EXPECT_EQ(file.declaration.at("PSIId"), "FR01380001117");

    // With the space and the hyphen taken out nothing is left, so the number counts as missing
    // although the stored text is not empty.
    body["psiId"] = " - ";
    ok("PUT", "/Intrastat/Update", body);
    EXPECT_EQ(send("GET",
                   "/Intrastat/ExportXml",
                   nullptr,
                   {{"id", std::to_string(declaration["id"].get<long long>())}})
                  .cause(),
              "INTRASTAT_INCOMPLETE")
        << "a PSI number of separators alone is none";

    // Nor is a buyer's: the customer's lines lack its VAT number again.
    customer["vatIntracom"] = " - ";
    ASSERT_EQ(send("PUT", "/Customer/Update", customer).status, 200);
    declaration = recalculate("D");
    // The count goes by line and the list by customer: the count must equal the number of lines
    // found earlier with the typed number, while C0026 is named once.
    EXPECT_EQ(declaration["missingVatCount"], typedAsSuch);
    EXPECT_EQ(declaration["missingVatPartners"], json({"C0026"}));
}

// The schema finds what the collector would refuse: a file of the old
// order (the partner right after the origin), a second Party, a decimal
// amount, an item without its amount.
TEST_F(IntrastatTest, TheMessageSchemaRefusesWhatTheCollectorRefuses)
{
    const std::string envelope = R"(<?xml version="1.0" encoding="UTF-8"?>
<INSTAT><Envelope><envelopeId>E1</envelopeId><DateTime><date>2026-12-23</date><time>10:00:00</time></DateTime>
<Party partyType="PSI" partyRole="sender"><partyId>FR01380001117</partyId><partyName>Maison</partyName></Party>%PARTY%
<softwareUsed>Zavo ERP</softwareUsed><Declaration><declarationId>1</declarationId><referencePeriod>2026-12</referencePeriod>
<PSIId>FR01380001117</PSIId><Function><functionCode>O</functionCode></Function><declarationTypeCode>1</declarationTypeCode>
<flowCode>D</flowCode><currencyCode>EUR</currencyCode><Item><itemNumber>1</itemNumber><CN8><CN8Code>02013000</CN8Code></CN8>
<MSConsDestCode>BE</MSConsDestCode><countryOfOriginCode>FR</countryOfOriginCode>%ITEM%<statisticalProcedureCode>21</statisticalProcedureCode>
<NatureOfTransaction><natureOfTransactionACode>1</natureOfTransactionACode><natureOfTransactionBCode>1</natureOfTransactionBCode></NatureOfTransaction>
<modeOfTransportCode>3</modeOfTransportCode></Item></Declaration></Envelope></INSTAT>)";
    // Fills the two gaps in a fresh copy of the envelope, so the cases do not affect each other.
    // The lengths 7 and 6 are those of the placeholders. If a placeholder were renamed in the
    // template alone, find would return npos and replace would throw.
    const auto file = [&envelope](const std::string &party, const std::string &item) {
        std::string text = envelope;
        text.replace(text.find("%PARTY%"), 7, party);
        text.replace(text.find("%ITEM%"), 6, item);
        return QByteArray::fromStdString(text);
    };
    const std::string good = "<netMass>15</netMass><invoicedAmount>308</invoicedAmount><partnerId>BE0400000023</partnerId>";
    // The correct file must pass first. The refusals below then come from the single change each
    // case makes, and not from a slip in the shared envelope.
    EXPECT_EQ(schemaFaults(file("", good)), "");
    // Each case departs from the accepted file in one place. The first has the same three elements
    // in another order, so it fails on the order alone; the second keeps the good item and adds a
    // Party.
    const struct
    {
        const char *fault;
        std::string party, item;
    } refused[] = {
        {"the partner before the mass", "", "<partnerId>BE0400000023</partnerId><netMass>15</netMass><invoicedAmount>308</invoicedAmount>"},
        {"a receiver Party", R"(<Party partyType="CC" partyRole="receiver"><partyId>FR</partyId><partyName>Douane</partyName></Party>)", good},
        {"a decimal amount", "", "<netMass>15</netMass><invoicedAmount>307.5</invoicedAmount><partnerId>BE0400000023</partnerId>"},
        {"no amount", "", "<netMass>15</netMass><partnerId>BE0400000023</partnerId>"},
        {"a VAT number with its separators", "", "<netMass>15</netMass><invoicedAmount>308</invoicedAmount><partnerId>BE 0400.000.023</partnerId>"},
    };
    // The test asks for some fault and does not compare the text, so the schema checker may word
    // its messages freely. The case's name tells which file got through.
    for (const auto &c : refused)
        EXPECT_NE(schemaFaults(file(c.party, c.item)), "") << c.fault;
}

TEST_F(IntrastatTest, OnlyDraftsGoAndTheOperatorWritesNothing)
{
    const json declaration = create("D");
    const std::string id = std::to_string(declaration["id"].get<long long>());
    EXPECT_EQ(send("DELETE", "/Intrastat/Delete", nullptr, {{"id", "999"}}).status, 404);
    // Month 13 and flow X are malformed requests and get a 400, apart from the 404 for an unknown
    // id and the 409 for a period already declared.
    EXPECT_EQ(send("POST", "/Intrastat/New", {{"year", 2026}, {"month", 13}, {"flow", "D"}}).status, 400);
    EXPECT_EQ(send("POST", "/Intrastat/New", {{"year", 2026}, {"month", 1}, {"flow", "X"}}).status, 400);
    // Requests from here on are sent as the operator, until signInAdmin() takes over again. The
    // check that the token is not empty makes sure the refusals below concern a user who is signed
    // in.
    token = signIn("operator", "operator");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(send("POST", "/Intrastat/Search", json::object()).cause(), "ACCESS_DENIED");
    EXPECT_EQ(send("DELETE", "/Intrastat/Delete", nullptr, {{"id", id}}).cause(), "ACCESS_DENIED");
    signInAdmin();
    // The admin's deletion succeeds on the same id, which also shows that the operator's refused
    // attempt had left the draft in place.
    EXPECT_EQ(ok("DELETE", "/Intrastat/Delete", nullptr, {{"id", id}}), true);
    EXPECT_EQ(ok("POST", "/Intrastat/Search", {{"_Page", 1}, {"_Take", 13}})["totalListCount"], 0);
}

// As a new user declares the README's month: each flow of December made,
// its EMEBI codes, PSI number, envelope and supplementary units filled in,
// saved and exported; the file follows the message's schema and every
// dispatched item names its origin and its buyer.
class IntrastatDemoDayTest : public EngineTest
{
protected:
    // The demo day's options go to the base constructor because the engine belongs to EngineTest.
    // As this fixture does not derive from IntrastatTest, it signs the admin in itself in SetUp.
    IntrastatDemoDayTest()
        : EngineTest({}, demoDayOptions())
    {}
    void SetUp() override { signInAdmin(); }
};

TEST_F(IntrastatDemoDayTest, TheMonthsDeclarationsValidateAgainstTheMessageSchema)
{
    // The README's receipt: Norwegian salmon from the Spanish wholesaler.
    constexpr long long kSpanishWholesaler = 17, kSalmon = 1;
    const json receipt = ok("POST",
                            "/Arrival/New",
                            {{"supplierId", kSpanishWholesaler},
                             {"desiredDeliveryDate", "2026-12-23T00:00:00.000"},
                             {"state", "C"},
                             {"documentLanguageIdentifier", nullptr}});
    // The line's body is built by a static function of ArrivalsTest, called by its full name
    // because this fixture is not an ArrivalsTest. The salmon gives the introductions a line whose
    // goods come from a country other than the supplier's.
    ok("POST", "/Arrival/Detail/New",
       ArrivalsTest::newLine(receipt["id"].get<long long>(), kSalmon, "C", 10, 10, 55, 9.00));
    // Each flow is declared with its own procedure code, 11 for introductions and 21 for
    // dispatches. The trace names the flow in any failure, since both rounds run the same checks.
    for (const auto &[flow, procedure] : {std::pair{"A", 11}, std::pair{"D", 21}}) {
        SCOPED_TRACE(flow);
        const json made = ok("POST",
                             "/Intrastat/New",
                             {{"year", 2026}, {"month", 12}, {"flow", flow}, {"includeConfirmed", true},
                              {"includeInvoiced", true}, {"notes", ""}});
        // An empty declaration would let the later loops pass without checking anything, so the
        // round stops here.
        ASSERT_FALSE(made["lines"].empty());
        // A quantity is typed for each product on a line with a supplementary unit, as a missing
        // one would block the export. The value 12 is arbitrary: the checks below do not look at
        // it.
        json quantities = json::array();
        for (const json &line : made["lines"])
            if (line["supplementaryUnit"] != "")
                for (const json &product : line["products"])
                    quantities.push_back({{"id", product["id"]}, {"declarationQuantity", 12}});
        ok("PUT",
           "/Intrastat/Update",
           {{"year", 2026}, {"month", 12}, {"flow", flow}, {"notes", ""}, {"declarationTypeCode", "1"},
            {"statisticalProcedureCode", procedure}, {"transactionNatureCode", "11"},
            {"modeOfTransportCode", "3"}, {"regionCode", nullptr}, {"psiId", "FR01380001117"},
            {"envelopeId", std::string("ENV-2612-") + flow}, {"lines", quantities}});
        // The file is exported from a draft: the declaration has to be complete, but it need not
        // have been validated.
        const json content = ok("GET", "/Intrastat/ExportXml", nullptr,
                                {{"id", std::to_string(made["id"].get<long long>())}});
        ASSERT_TRUE(content.is_string()) << content.dump();
        const QByteArray xml = QByteArray::fromBase64(QByteArray::fromStdString(content.get<std::string>()));
        EXPECT_EQ(schemaFaults(xml), "") << xml.toStdString();
        const XmlContent file = readXml(xml);
        // The lines counted are those of the first build. Saving codes and quantities does not
        // rebuild them, so the file must hold just as many items.
        ASSERT_EQ(file.items.size(), made["lines"].size());
        // The flow is a pointer to characters here. Making a string of it compares the text, where
        // == on the pointer would compare addresses.
        if (std::string(flow) == "D")
            for (const XmlFields &item : file.items) {
                EXPECT_EQ(item.count("countryOfOriginCode"), 1u) << item.at("CN8Code");
                EXPECT_FALSE(item.count("partnerId") == 0 || item.at("partnerId").empty()) << item.at("CN8Code");
            }
    }
}

} // namespace
} // namespace zavo::server::testing
