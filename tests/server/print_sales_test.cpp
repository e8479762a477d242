/*
 * Prints sales documents through the server's print routes and checks the text of the PDFs that
 * come back. Tests prepare their data in two ways: through the sale routes, when the figures the
 * server computes matter, or by writing records straight into the engine's store, when only the
 * printing does. Records are worked on as copies, so a change counts once it is put back, and it
 * has to be put back before the route that should see it is called. Most expectations search the
 * text for a row folded to single spaces, so they depend on the order of the cells.
 */
#include "print_test_support.h"
#include "sales_test_support.h"

#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <tuple>

namespace zavo::server::testing {
namespace {

// Formats an amount the way the prints are expected to show it: two decimals and no thousands
// separator, so 1.1 gives "1.10", or "1,10" with french set.
std::string money(double value, bool french = false)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string result = text;
    // The French prints differ from the English ones in the decimal sign, so only the dot is
    // replaced.
    if (french)
        result[result.find('.')] = ',';
    return result;
}

// The text with every run of spaces and line breaks made one space, so that
// a table row reads as one line whatever the gaps between its cells.
std::string oneLine(const std::string &text)
{
    // Leading blanks are dropped and a blank is added only after a non-blank, so "  20 %\n  45.00"
    // becomes "20 % 45.00". A trailing run still leaves one space at the end.
    std::string out;
    for (char c : text) {
        // Form feeds count as blanks too, so text that runs over a page break is folded like any
        // other.
        const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\f' || c == '\r';
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}

// Fixture that builds confirmed notes and invoices through the routes, so that the amounts under
// test are those the server worked out itself.
class PrintSalesTest : public PrintTest
{
protected:
    // One line of a delivery note: its product, quantities, price and discount.
    struct SoldLine
    {
        // The tests fill this by position: product, box, unit, weight, price, then optionally
        // discount and volume. {40, 1, 6, 7.2, 7.5, 0, 6} is product 40, 1 box of 6 units weighing
        // 7.2, at 7.50 each, without discount, volume 6.
        long long product;
        // The discount is a percentage of the line's price: 10 on a price of 2.90 gives 2.61.
        double box, unit, weight, price, discount = 0, volume = 0;
    };

    // A confirmed delivery note of the customer with these lines and a
    // discount in percent on the whole document.
    long long confirmedNote(const std::vector<SoldLine> &lines,
                            double documentDiscount = 0,
                            long long customerId = 1)
    {
        // The note starts as an order, state "O", and becomes a delivery note only with the
        // confirmation at the end.
        const long long id = ok("POST",
                                "/Sale/New",
                                {{"customerId", customerId},
                                 {"desiredDeliveryDate", "2026-12-21T00:00:00.000"},
                                 {"state", "O"},
                                 {"documentLanguageIdentifier", nullptr}})["id"];
        // The document discount is written straight into the stored sale, before the lines are
        // added and the note confirmed, so that the totals computed by those later requests take
        // it into account. With 5 % on lines of 65.00 the note ends with 61.75.
        json header = *engine.state().store.find("Sale", id);
        header["discount"] = documentDiscount;
        engine.state().store.put("Sale", header);
        for (const SoldLine &line : lines)
            ok("POST",
               "/Sale/Detail/New",
               saleLineBody(id, line.product, "N", line.box, line.unit, line.weight, line.price,
                            line.discount, line.volume));
        // Confirming comes last, once the lines are in; the tests invoice the note or read its
        // stored totals only after this.
        ok("POST", "/Sale/Confirm", id, {{"id", std::to_string(id)}});
        return id;
    }

    // 10 kg of apples at 2.00 a kilo (reduced VAT) and a carton of 6
    // bottles of Muscadet at 7.50 a bottle (normal VAT).
    long long appleAndWineNote(double documentDiscount = 0, long long customerId = 1)
    {
        // The lines come to 10 x 2.00 = 20.00 and 6 x 7.50 = 45.00, so 65.00 excluding VAT.
        // Several tests spell these figures out in the text they look for, so changing a quantity
        // or price here breaks them.
        return confirmedNote({{25, 1, 0, 10, 2.0}, {40, 1, 6, 7.2, 7.5, 0, 6}},
                             documentDiscount,
                             customerId);
    }

    // Invoices the note and answers its invoice.
    json invoiceOf(long long note)
    {
        // The generation request wants the customer's code, which is read from the note so that
        // this works for whichever customer the note was made for.
        const json header = *engine.state().store.find("Sale", note);
        ok("POST",
           "/Sale/Invoice/Generate",
           {{"deliveryNotesIds", {note}},
            {"invoiceDate", nullptr},
            {"customerCode", header["customerCode"]}});
        // The invoice is found through the note, which carries its invoiceId once it has been
        // invoiced.
        const json invoiceId
            = ok("GET", "/Sale/GetById", nullptr, {{"id", std::to_string(note)}})["invoiceId"];
        // The ASSERT macros of GoogleTest return without a value and so can't be used in a
        // function that answers json. The failure is recorded here instead, and an object with id
        // 0 is returned in place of the invoice.
        if (!invoiceId.is_number_integer()) {
            ADD_FAILURE() << "note " << note << " was not invoiced";
            return {{"id", 0}};
        }
        return *engine.state().store.find("SaleInvoice", invoiceId.get<long long>());
    }

    // The note's delivery note printed with its prices, its pro-forma and its
    // invoice, each read as one line.
    std::vector<std::pair<std::string, std::string>> pricedPrints(long long note)
    {
        // The note is marked as priced before it is invoiced. Storing this copy after the
        // invoicing could overwrite what the invoicing had written to the note.
        json header = *engine.state().store.find("Sale", note);
        header["isFigured"] = true;
        engine.state().store.put("Sale", header);
        // The invoice is generated here, so a test that calls pricedPrints passes a note it has
        // not invoiced itself.
        const json invoice = invoiceOf(note);
        std::vector<std::pair<std::string, std::string>> prints;
        // Each entry is a route, the name of its id parameter and the id. The delivery note and
        // the pro-forma are both printed from the note's id, the invoice from its own.
        for (const auto &[path, key, id] :
             {std::tuple{"/Print/Sale/DeliveryNote", "delivery_note_id", std::to_string(note)},
              std::tuple{"/Print/Sale/Proforma", "header_id", std::to_string(note)},
              std::tuple{"/Print/Sale/Invoice", "invoice_id", idText(invoice)}}) {
            const PrintedAnswer printed = get(path, {{key, id}});
            EXPECT_PRINTED_PDF(printed);
            // The path is kept with the text so that a failing test can name the document, and so
            // that a test can expect something different of the invoice.
            prints.emplace_back(path, oneLine(printed.text));
        }
        return prints;
    }

    // Answers copies of the note's lines with "position" as the ordering field; a changed line has
    // to be put back to be printed. Tests take front() as the note's first line.
    std::vector<json> linesOf(const json &header)
    {
        return engine.state().store.findBy("SaleDetail",
                                           "headerId",
                                           header["id"].get<long long>(),
                                           "position");
    }
};

TEST_F(PrintSalesTest, InvoiceCarriesItsNumberLinesAndTotalsInTheReadersLanguage)
{
    // An invoice already in the store is enough here, since the expected texts are taken from the
    // record itself and not from fixed figures.
    const json invoice = firstOf("SaleInvoice", "type", "INVOICE");
    // Without this check an invoice with no lines would pass the loop over its labels without
    // testing anything.
    ASSERT_FALSE(invoice["details"].empty());

    const PrintedAnswer english = get("/Print/Sale/Invoice", {{"invoice_id", idText(invoice)}});
    EXPECT_PRINTED_PDF(english);
    const std::string number = invoice["invoiceReference"];
    // The reference must also be in the name of the file, not only in the printed page.
    EXPECT_NE(english.filename.find(number), std::string::npos) << english.filename;
    EXPECT_NE(english.text.find("Invoice"), std::string::npos);
    EXPECT_NE(english.text.find(number), std::string::npos);
    for (const auto &line : invoice["details"])
        EXPECT_NE(english.text.find(line["label1"].get<std::string>()), std::string::npos)
            << line["label1"];
    // The currency is part of the text looked for, so that the match is the final total and not
    // the same figure somewhere else in the document.
    EXPECT_NE(english.text.find(money(invoice["amount"]) + " EUR"), std::string::npos)
        << english.text;
    EXPECT_NE(english.text.find(money(invoice["vatAmount"])), std::string::npos);
    EXPECT_NE(english.text.find(invoice["customerCompanyName"].get<std::string>()),
              std::string::npos);

    // The same invoice is asked for again with only the language changed: both the title and the
    // decimal sign must follow it.
    const PrintedAnswer french = get("/Print/Sale/Invoice",
                                     {{"invoice_id", idText(invoice)}},
                                     "fr-FR");
    EXPECT_PRINTED_PDF(french);
    EXPECT_NE(french.text.find("Facture"), std::string::npos);
    EXPECT_NE(french.text.find(money(invoice["amount"], true) + " EUR"), std::string::npos);
}

// A French invoice gives each VAT rate with its base and amount, each line
// its rate, and each price what it is per.
TEST_F(PrintSalesTest, InvoiceSplitsItsVatByRateAndPricesSayTheirUnit)
{
    const long long note = appleAndWineNote();
    const json invoice = invoiceOf(note);
    // 5.5 % of 20.00 is 1.10 and 20 % of 45.00 is 9.00, together 10.10. This checks the stored
    // invoice first, so that a failure below points to the printing and not to the calculation.
    ASSERT_EQ(invoice["vatAmount"], 10.1);

    const PrintedAnswer english = get("/Print/Sale/Invoice", {{"invoice_id", idText(invoice)}});
    EXPECT_PRINTED_PDF(english);
    const std::string text = oneLine(english.text);
    // The line rows read price, unit, VAT rate, amount; the split rows read rate, base, VAT. The
    // total is 65.00 + 10.10 = 75.10.
    for (const char *shown : {"2.00 / KG 5.5 % 20.00",
                              "7.50 / BT 20 % 45.00",               // the lines
                              "VAT rate Base excl. VAT VAT amount", // the split
                              "5.5 % 20.00 1.10",
                              "20 % 45.00 9.00",
                              "VAT 10.10",
                              "75.10 EUR"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;

    const PrintedAnswer french = get("/Print/Sale/Invoice",
                                     {{"invoice_id", idText(invoice)}},
                                     "fr-FR");
    const std::string texte = oneLine(french.text);
    for (const char *shown : {"2,00 / KG 5,5 % 20,00",
                              "Taux de TVA Base HT Montant TVA",
                              "5,5 % 20,00 1,10",
                              "20 % 45,00 9,00"})
        EXPECT_NE(texte.find(shown), std::string::npos) << shown << "\n" << texte;

    // The pro-forma of the note prices its lines the same way and splits its VAT too.
    const PrintedAnswer proforma = get("/Print/Sale/Proforma",
                                       {{"header_id", std::to_string(note)}});
    EXPECT_PRINTED_PDF(proforma);
    const std::string noteText = oneLine(proforma.text);
    for (const char *shown :
         {"2.00 / KG 5.5 % 20.00", "7.50 / BT 20 % 45.00", "5.5 % 20.00 1.10", "20 % 45.00 9.00"})
        EXPECT_NE(noteText.find(shown), std::string::npos) << shown << "\n" << noteText;
}

// Salmon bought by the kilo and sold by the box is billed by its weight:
// its price is printed per kilo, the unit its 2 boxes of 11 kg are billed in.
TEST_F(PrintSalesTest, APriceOfGoodsBoughtByTheKiloIsPrintedPerKilo)
{
    // The product is changed before the note is made, so that the line is entered for a product
    // sold by the box.
    json salmon = *engine.state().store.find("Product", 1);
    salmon["defaultSellUnitId"] = 4; // "COL", by the box
    engine.state().store.put("Product", salmon);
    // 2 boxes, no loose units and a weight of 11, at 14.90.
    const long long note = confirmedNote({{1, 2, 0, 11, 14.9}});
    for (const auto &[path, text] : pricedPrints(note))
        EXPECT_NE(text.find("14.90 / KG"), std::string::npos) << path << "\n" << text;
}

// A line prints its price as entered, with the discount beside it, as the
// line editor shows them: quantity, price and discount give the amount.
TEST_F(PrintSalesTest, ALinePrintsItsPriceBeforeTheDiscountBesideIt)
{
    constexpr long long kSalmonSteaks = 2; // sold by the piece
    // 20 pieces weighing 3, at 2.90 each less 10 %: the net price is 2.90 x 0.90 = 2.61 and the
    // amount 20 x 2.61 = 52.20.
    const long long note = confirmedNote({{kSalmonSteaks, 1, 20, 3, 2.90, 10}});
    const json line = linesOf(*engine.state().store.find("Sale", note)).front();
    // The line stores the price after the discount, while the prints must show the price before
    // it. Both assertions make sure the stored figures are as expected before the prints are read.
    ASSERT_EQ(line["priceExcludingTax"], 2.61);
    ASSERT_EQ(line["amountExcludingTax"], 52.2);
    for (const auto &[path, text] : pricedPrints(note)) {
        SCOPED_TRACE(path);
        // Read as cells: quantity 20, weight 3, price per piece, discount 10, VAT rate, amount.
        EXPECT_NE(text.find("20 3 2.90 / P 10 5.5 % 52.20"), std::string::npos) << text;
        // Were the net price printed next to the discount, a reader would take the 10 % off a
        // second time, so 2.61 must not appear anywhere in the document.
        EXPECT_EQ(text.find("2.61"), std::string::npos) << "the discount taken twice: " << text;
    }
}

// A price prints to the decimals its line keeps it at, as the line editor
// shows it: apples priced to the tenth of a cent, wine whose line names no
// decimals.
TEST_F(PrintSalesTest, APricePrintsToTheDecimalsOfItsLine)
{
    constexpr long long kApples = 25, kMuscadet = 40;
    auto &store = engine.state().store;
    // json(3) sets three decimals and json() a null, meaning that none are named. Both have to be
    // json values so that the two pairs have the same type.
    for (const auto &[id, decimals] : {std::pair{kApples, json(3)}, std::pair{kMuscadet, json()}}) {
        json product = *store.find("Product", id);
        product["priceDecimal"] = decimals;
        store.put("Product", product);
    }
    // The products are stored with their decimals before this note is created from them. 10 x
    // 1.235 gives 12.35, while a price cut to two decimals would give another amount.
    const long long note = confirmedNote({{kApples, 1, 0, 10, 1.235}, {kMuscadet, 1, 6, 7.2, 7.5, 0, 6}});
    const auto lines = linesOf(*store.find("Sale", note));
    ASSERT_EQ(lines.front()["priceExcludingTax"], 1.235);
    ASSERT_EQ(lines.front()["amountExcludingTax"], 12.35);
    for (const auto &[path, text] : pricedPrints(note)) {
        SCOPED_TRACE(path);
        EXPECT_NE(text.find("10 1.235 / KG 5.5 % 12.35"), std::string::npos) << text;
        // A price without named decimals falls back to two, so 7.5 prints as 7.50.
        EXPECT_NE(text.find("7.50 / BT 20 % 45.00"), std::string::npos) << text;
    }
}

// A discount on the whole document and a fee print between the lines' sum
// and the total they make, so that the figures printed add up.
TEST_F(PrintSalesTest, ADocumentsDiscountAndFeesPrintBetweenItsLinesAndItsTotal)
{
    constexpr long long kBilledCarriage = 14; // 0.35 a box under 300.00
    const long long note = appleAndWineNote(5, kBilledCarriage); // 20.00 and 45.00 of lines, 5 % off
    const json header = *engine.state().store.find("Sale", note);
    // 65.00 less 5 % is 61.75: the stored sum of the lines already has the discount taken off,
    // whereas the print starts from the 65.00 before it.
    ASSERT_EQ(header["totalAmountLines"], 61.75);
    // One box of apples and one of wine, at 0.35 each, make 0.70.
    ASSERT_EQ(header["totalAmountFees"], 0.7) << "two boxes carried";
    // Taken from the stored totals and not added up from 61.75 and 0.70, so that the expected
    // figure is the one the note itself keeps.
    const double excluding = header["totalAmount"].get<double>() - header["totalAmountVat"].get<double>();
    for (const auto &[path, text] : pricedPrints(note)) {
        SCOPED_TRACE(path);
        // The later searches start at this position, which proves that the discount, the fees and
        // the total come after the sum of the lines.
        const std::size_t lines = text.find("Lines excl. VAT 65.00");
        ASSERT_NE(lines, std::string::npos) << text;
        // Of the three paths only the invoice's ends this way. The invoice shows the discount as
        // an amount alone, the two prints of the note show its percentage as well.
        const bool invoice = path.ends_with("Invoice");
        EXPECT_NE(text.find(invoice ? "Discount -3.25" : "Discount 5 % -3.25", lines),
                  std::string::npos)
            << text.substr(lines);
        EXPECT_NE(text.find("Fees 0.70", lines), std::string::npos) << text.substr(lines);
        EXPECT_NE(text.find("Total excl. VAT " + money(excluding), lines), std::string::npos)
            << text.substr(lines);
    }
}

// The invoice's VAT table prints what its delivery note stored, beside the
// totals it stored: a crate priced 1.60 after the note was confirmed at 1.50,
// or the reduced rate changed to 7 % after the invoice, changes neither, and
// the table's bases and VAT add up to the invoice's.
TEST_F(PrintSalesTest, AnInvoicesVatTablePrintsWhatItsDocumentsStored)
{
    constexpr long long kFishmonger = 7, kSalmon = 1; // two crates a box
    const long long note = ok("POST",
                              "/Sale/New",
                              {{"customerId", kFishmonger},
                               {"desiredDeliveryDate", "2026-12-21T00:00:00.000"},
                               {"state", "O"},
                               {"documentLanguageIdentifier", nullptr}})["id"];
    ok("POST", "/Sale/Detail/New", saleLineBody(note, kSalmon, "N", 2, 0, 11, 14.52));
    ok("POST", "/Sale/Confirm", note, {{"id", std::to_string(note)}});
    const json confirmed = *engine.state().store.find("Sale", note);
    // Without deposits on the note, the price change that follows would have nothing to affect and
    // the test would prove nothing.
    ASSERT_GT(confirmed["totalAmountDeposit"].get<double>(), 0) << "the note bills its crates";
    // The deposit prices are raised between the confirmation and the invoicing, so an invoice that
    // looked them up again would come out higher than the note.
    for (json price : engine.state().store.all("DepositPrice")) {
        price["unitPrice"] = price["unitPrice"].get<double>() + 0.10;
        engine.state().store.put("DepositPrice", price);
    }
    ok("POST",
       "/Sale/Invoice/Generate",
       {{"deliveryNotesIds", {note}}, {"invoiceDate", nullptr}, {"customerCode", "C0007"}});
    const json invoiceId = ok("GET", "/Sale/GetById", nullptr, {{"id", std::to_string(note)}})["invoiceId"];
    ASSERT_TRUE(invoiceId.is_number_integer());
    const json invoice = *engine.state().store.find("SaleInvoice", invoiceId.get<long long>());
    // The rate is changed only once the invoice exists, so a table worked out from the current
    // rate at print time would no longer match the stored VAT.
    json reduced = *engine.state().store.find("VatRate", 1);
    ASSERT_EQ(reduced["rate"], 5.5);
    reduced["rate"] = 7.0;
    engine.state().store.put("VatRate", reduced);
    // The note is read again, because the copy taken after the confirmation is older than the
    // invoicing and storing it could undo what that wrote.
    json figured = *engine.state().store.find("Sale", note);
    figured["isFigured"] = true; // its delivery note prints its prices and VAT too
    engine.state().store.put("Sale", figured);
    for (const auto &[path, key, id] : {std::tuple{"/Print/Sale/Invoice", "invoice_id", idText(invoice)},
                                        std::tuple{"/Print/Sale/DeliveryNote", "delivery_note_id",
                                                   std::to_string(note)}}) {
        SCOPED_TRACE(path);
        const PrintedAnswer printed = get(path, {{key, id}}, "fr-FR");
        EXPECT_PRINTED_PDF(printed);
        const std::string text = oneLine(printed.text);
        const std::size_t table = text.find("Taux de TVA Base HT Montant TVA");
        ASSERT_NE(table, std::string::npos) << text;
        // Only the text between the table's heading and the next "Total" is kept, so that figures
        // from the lines or the totals are not added to the sums.
        const std::string rows = text.substr(table, text.find("Total", table) - table);
        double bases = 0, vat = 0;
        // Captures the rate, the base and the VAT of a row in French notation: "5,5 % 20,00 1,10"
        // gives 5,5 then 20,00 then 1,10. The rate may have no decimals, and base and VAT may be
        // negative.
        static const std::regex row(R"((\d+(?:,\d+)?) % (-?\d+,\d\d) (-?\d+,\d\d))");
        for (auto it = std::sregex_iterator(rows.begin(), rows.end(), row); it != std::sregex_iterator(); ++it) {
            // std::stod is given a dot for the decimal sign in place of the printed comma.
            const auto figure = [](std::string text) {
                text[text.find(',')] = '.';
                return std::stod(text);
            };
            bases += figure((*it)[2]);
            vat += figure((*it)[3]);
        }
        // The figures are sums of doubles, so they are compared to within half a cent and not for
        // equality.
        EXPECT_NEAR(bases, invoice["amountExcludingTax"].get<double>(), 0.005) << rows;
        EXPECT_NEAR(vat, invoice["vatAmount"].get<double>(), 0.005) << rows;
    }
}

// A quote whose totals run to billions keeps each figure on its line.
TEST_F(PrintSalesTest, AQuoteKeepsLargeTotalsOnOneLine)
{
    // The totals are written into an existing quote, since only their width on the page matters.
    // They agree with each other: 9876543210.98 + 1975308642.20 = 11851851853.18.
    json quote = firstOf("Sale", "status", "Q");
    quote["totalAmountLines"] = 9876543210.98;
    quote["totalAmountFees"] = 0.0;
    quote["totalAmountDeposit"] = 0.0;
    quote["totalAmountVat"] = 1975308642.20;
    quote["totalAmount"] = 11851851853.18;
    engine.state().store.put("Sale", quote);
    const PrintedAnswer printed = get("/Print/Sale/Quote", {{"quote_id", idText(quote)}}, "fr-FR");
    EXPECT_PRINTED_PDF(printed);
    std::map<std::string, std::string> lineOf; // the printed line that starts with each label
    // The raw text is split into lines before it is folded, because oneLine would join the lines
    // and hide a figure that had wrapped onto the next one.
    std::stringstream lines(printed.text);
    for (std::string line; std::getline(lines, line);)
        for (const char *label : {"Total lignes HT", "Total HT", "TVA ", "Total TTC"})
            if (oneLine(line).rfind(label, 0) == 0)
                lineOf[label] = oneLine(line);
    // The whole line is compared, so a figure broken over two lines fails. A label that was not
    // found gives an empty string here and fails as well.
    EXPECT_EQ(lineOf["Total lignes HT"], "Total lignes HT 9876543210,98");
    EXPECT_EQ(lineOf["Total HT"], "Total HT 9876543210,98");
    EXPECT_EQ(lineOf["TVA "], "TVA 1975308642,20");
    EXPECT_EQ(lineOf["Total TTC"], "Total TTC 11851851853,18 EUR");
}

TEST_F(PrintSalesTest, CreditNoteInvoiceIsTitledAsOne)
{
    // Credit notes are kept with the invoices and told apart by their type, so they go through the
    // same route and differ in the title.
    const json credit = firstOf("SaleInvoice", "type", "CREDIT_NOTE");
    const PrintedAnswer answer = get("/Print/Sale/Invoice", {{"invoice_id", idText(credit)}});
    EXPECT_PRINTED_PDF(answer);
    EXPECT_NE(answer.text.find("Credit note"), std::string::npos);
    EXPECT_NE(answer.text.find(credit["invoiceReference"].get<std::string>()), std::string::npos);
}

TEST_F(PrintSalesTest, EverySalesDocumentNamesItsNumberAndItsLines)
{
    // One print route with the stored sale it is tried on and what its text must contain.
    struct Case
    {
        const char *path;
        // The name of the id parameter belongs to the route and not to the kind of sale: the last
        // case passes a sale of status "C" as quote_id.
        const char *idKey;
        const char *status; // of the demo document printed
        const char *title;
        // When false, the test requires that no total is printed, not merely that none is checked.
        bool priced;
    };
    const Case cases[] = {
        {"/Print/Sale/Quote", "quote_id", "Q", "Quote", true},
        {"/Print/Sale/Order", "order_id", "O", "Order", true},
        {"/Print/Sale/DeliveryNote", "delivery_note_id", "C", "Delivery note", true},
        {"/Print/Sale/PickingNote", "header_id", "O", "Picking note", false},
        {"/Print/Sale/Proforma", "header_id", "O", "Pro-forma invoice", true},
        {"/Print/Sale/DSA", "quote_id", "C", "Accompanying document", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        json header = firstOf("Sale", "status", c.status);
        // All the sales are marked as priced, so that where totals are missing it is the kind of
        // document that leaves them out and not the sale's own setting.
        header["isFigured"] = true;
        engine.state().store.put("Sale", header);
        const PrintedAnswer answer = get(c.path, {{c.idKey, idText(header)}});
        EXPECT_PRINTED_PDF(answer);
        EXPECT_NE(answer.text.find(c.title), std::string::npos);
        EXPECT_NE(answer.text.find(header["header"].get<std::string>()), std::string::npos);
        const auto lines = linesOf(header);
        ASSERT_FALSE(lines.empty());
        for (const auto &line : lines)
            EXPECT_NE(answer.text.find(line["label1"].get<std::string>()), std::string::npos)
                << line["label1"];
        // Comparing the two booleans covers both directions: the total must be there on priced
        // documents and absent on the others.
        EXPECT_EQ(answer.text.find("Total incl. VAT") != std::string::npos, c.priced);
        if (c.priced) {
            EXPECT_NE(answer.text.find(money(header["totalAmount"]) + " EUR"), std::string::npos);
        }
    }
}

TEST_F(PrintSalesTest, DeliveryNoteOfACustomerWithoutPricedNotesShowsNoPrices)
{
    json header = firstOf("Sale", "status", "C");
    // The opposite setting to the one in the other tests. Both the price column and the totals
    // must go, so neither heading may be found.
    header["isFigured"] = false;
    engine.state().store.put("Sale", header);
    const PrintedAnswer answer = get("/Print/Sale/DeliveryNote",
                                     {{"delivery_note_id", idText(header)}});
    EXPECT_PRINTED_PDF(answer);
    EXPECT_EQ(answer.text.find("Unit price"), std::string::npos);
    EXPECT_EQ(answer.text.find("Total"), std::string::npos);
}

// The crates and pallets billed with the goods are handed over with them: the
// delivery note lists each deposit product once with its count, from the
// lines and the header, priced only when the note is.
TEST_F(PrintSalesTest, DeliveryNoteListsTheReturnablePackagingItBills)
{
    auto &store = engine.state().store;
    json header = firstOf("Sale", "status", "C");
    // Builds a deposit entry whose amount agrees with its quantity at 1.50 a crate: three crates
    // give 4.50.
    const auto crate = [](double quantity) {
        return json{{"depositProductCode", "CRATE"},
                    {"depositProductName", "Caisse consignée"},
                    {"quantity", quantity},
                    {"unitPrice", 1.5},
                    {"amountExcludingTax", quantity * 1.5}};
    };
    // The header holds one pallet and one crate; with the 3 and 2 crates put on two lines below,
    // the note has 6 crates in all, worth 9.00.
    header["deposits"] = json::array({{{"depositProductCode", "PAL"},
                                       {"depositProductName", "Palette Europe"},
                                       {"quantity", 1.0},
                                       {"unitPrice", 12.0},
                                       {"amountExcludingTax", 12.0}},
                                      crate(1)});
    json line = linesOf(header).front();
    line["deposits"] = json::array({crate(3)});
    store.put("SaleDetail", line);
    // A new id makes the next put add a second line instead of replacing the one just stored. Its
    // own two crates then have to be summed with those of the first.
    line["id"] = store.nextId("SaleDetail");
    line["position"] = 100;
    line["deposits"] = json::array({crate(2)});
    store.put("SaleDetail", line);
    for (const bool figured : {true, false}) {
        SCOPED_TRACE(figured ? "priced" : "unpriced");
        header["isFigured"] = figured;
        // This put also brings the header's deposits into the store, along with the setting that
        // changes from one round to the next.
        store.put("Sale", header);
        const PrintedAnswer answer = get("/Print/Sale/DeliveryNote",
                                         {{"delivery_note_id", idText(header)}},
                                         "fr-FR");
        EXPECT_PRINTED_PDF(answer);
        const std::string text = oneLine(answer.text);
        const std::size_t table = text.find("Emballages consignés");
        ASSERT_NE(table, std::string::npos) << answer.text;
        // On the unpriced note the pallet's code must follow the count of 6 directly, which shows
        // that no price or amount stands between them.
        const std::string crates = figured ? "CRATE Caisse consignée 6 1,50 9,00"
                                           : "CRATE Caisse consignée 6 PAL";
        EXPECT_NE(text.find(crates, table), std::string::npos)
            << "the crates of both lines and of the header, once: " << text.substr(table);
        EXPECT_NE(text.find(figured ? "PAL Palette Europe 1 12,00 12,00" : "PAL Palette Europe 1 ",
                            table),
                  std::string::npos);
        // Looks for the crate's code again after its first row: a second hit would mean that the
        // crates were listed per line and not added up.
        EXPECT_EQ(text.find("CRATE", text.find("CRATE", table) + 1), std::string::npos);
        EXPECT_EQ(text.find("Prix unit.", table) != std::string::npos, figured);
    }
}

TEST_F(PrintSalesTest, LongDocumentRunsOverPagesWithTheTableHeadOnEach)
{
    json header = firstOf("Sale", "status", "C");
    header["isFigured"] = true;
    auto &store = engine.state().store;
    store.put("Sale", header);
    // The extra lines are copies of a line the note already has, so they are complete and differ
    // only in id, position and label.
    const json model = linesOf(header).front();
    for (int i = 0; i < 90; ++i) {
        json line = model;
        // Without an id of its own, each copy would replace the one before it and the note would
        // stay short.
        line["id"] = store.nextId("SaleDetail");
        line["position"] = 100 + i;
        line["label1"] = "Extra line " + std::to_string(i);
        store.put("SaleDetail", line);
    }
    const PrintedAnswer answer = get("/Print/Sale/DeliveryNote",
                                     {{"delivery_note_id", idText(header)}});
    EXPECT_PRINTED_PDF(answer);
    const int pages = zavo::testing::pdfPageCount(answer.bytes);
    EXPECT_GE(pages, 3);
    std::size_t heads = 0;
    // Counts the matches by restarting one character after the last one found, until nothing is
    // found.
    for (std::size_t at = answer.text.find("Designation"); at != std::string::npos;
         at = answer.text.find("Designation", at + 1))
        ++heads;
    std::size_t labelHeads = 0;
    for (std::size_t at = answer.text.find("Label"); at != std::string::npos;
         at = answer.text.find("Label", at + 1))
        ++labelHeads;
    EXPECT_EQ(heads, 0u);
    // The English table head says "Label". Counting it against the number of pages shows that the
    // head is repeated on each page and not only printed on the first.
    EXPECT_EQ(labelHeads, static_cast<std::size_t>(pages)) << "one table head per page";
    for (int i = 0; i < 90; ++i)
        EXPECT_NE(answer.text.find("Extra line " + std::to_string(i) + " "), std::string::npos)
            << i;
    // The totals follow the last line.
    EXPECT_NE(answer.text.find("Total incl. VAT", answer.text.find("Extra line 89 ")),
              std::string::npos);
}

TEST_F(PrintSalesTest, StoredTextsArePrintedAsTheyAreNotAsMarkup)
{
    const json header = firstOf("Sale", "status", "C");
    json line = linesOf(header).front();
    // If the label were read as markup, the tags would disappear and leave only "chips" between
    // the words. The ampersand and the quotes must come through unchanged too.
    line["label1"] = "Fish & <b>chips</b> \"extra\"";
    engine.state().store.put("SaleDetail", line);
    const PrintedAnswer answer = get("/Print/Sale/DeliveryNote",
                                     {{"delivery_note_id", idText(header)}});
    EXPECT_PRINTED_PDF(answer);
    EXPECT_NE(answer.text.find("Fish & <b>chips</b> \"extra\""), std::string::npos) << answer.text;
}

TEST_F(PrintSalesTest, InvoiceStatementListsTheCustomersInvoicesWithinItsDates)
{
    const json invoice = firstOf("SaleInvoice", "type", "INVOICE");
    const std::string customer = std::to_string(invoice["customerId"].get<long long>());
    const std::string number = invoice["invoiceReference"];

    const PrintedAnswer all = get("/Print/Sale/InvoiceStatement", {{"customer_id", customer}});
    EXPECT_PRINTED_PDF(all);
    EXPECT_NE(all.text.find(number), std::string::npos);
    EXPECT_NE(all.text.find(money(invoice["amount"])), std::string::npos) << all.text;

    // The first ten characters of the stored date are the day, without the time.
    const std::string day = invoice["invoiceDate"].get<std::string>().substr(0, 10);
    // The period starts and ends on the invoice's own day, so both ends have to count as inside
    // it.
    const PrintedAnswer within = get("/Print/Sale/InvoiceStatement",
                                     {{"customer_id", customer},
                                      {"from", day + " 00:00:00.000"},
                                      {"to", day + " 00:00:00.000"}});
    EXPECT_NE(within.text.find(number), std::string::npos);
    // With a start far after the invoice and no end, the statement is still printed, only without
    // the invoice.
    const PrintedAnswer after = get("/Print/Sale/InvoiceStatement",
                                    {{"customer_id", customer},
                                     {"from", "2099-01-01 00:00:00.000"}});
    EXPECT_PRINTED_PDF(after);
    EXPECT_EQ(after.text.find(number), std::string::npos);

    EXPECT_EQ(get("/Print/Sale/InvoiceStatement", {{"customer_id", customer}, {"to", "soon"}}).status,
              400);
}

// The statement's balance is what the customer still owes: its invoices,
// less its credit notes and the payments received, what came before the
// period carried forward.
TEST_F(PrintSalesTest, TheStatementsBalanceTakesThePaymentsIntoAccount)
{
    const long long customerId = 12; // C0012, which has paid part of its invoices
    double invoiced = 0, paid = 0;
    // Credit notes are subtracted. Taking the absolute value first makes this hold whichever sign
    // the stored amount has: an invoice of 100 and a credit note of 20 or -20 both give 80.
    for (const json &invoice : engine.state().store.all("SaleInvoice"))
        if (invoice["customerId"] == customerId)
            invoiced += (invoice["type"] == "CREDIT_NOTE" ? -1 : 1) * std::abs(invoice["amount"].get<double>());
    std::string lastPayment;
    for (const json &payment : engine.state().store.all("CustomerPayment"))
        if (payment["customerId"] == customerId) {
            paid += payment["amount"].get<double>();
            // Dates written as year, month, day sort in time order when compared as text, so
            // std::max keeps the latest one.
            lastPayment = std::max(lastPayment, payment["paymentDate"].get<std::string>().substr(0, 10));
        }
    // If nothing had been paid, the balance would equal the invoices and the test could not tell
    // whether payments are counted.
    ASSERT_GT(paid, 0);
    const json customer = ok("GET", "/Customer/GetById", nullptr, {{"id", std::to_string(customerId)}});
    const double owed = customer["invoiceAccountingBalance"].get<double>();
    // Ties the sum made here to the balance the customer route gives, before the printed statement
    // is held against the same figure.
    EXPECT_NEAR(invoiced - paid, owed, 0.005) << "the customer's own balance";

    const PrintedAnswer all = get("/Print/Sale/InvoiceStatement", {{"customer_id", std::to_string(customerId)}});
    EXPECT_PRINTED_PDF(all);
    const std::string statement = squeezed(all.text);
    EXPECT_NE(statement.find("Balance incl. VAT " + money(owed) + " EUR"), std::string::npos) << statement;
    EXPECT_NE(statement.find("Payments " + money(paid)), std::string::npos) << statement;
    // From the last payment on, the earlier invoices and payments are
    // carried forward: the balance stays what is owed.
    const PrintedAnswer later = get("/Print/Sale/InvoiceStatement", {{"customer_id", std::to_string(customerId)},
                                                                     {"from", lastPayment + " 00:00:00.000"}});
    EXPECT_PRINTED_PDF(later);
    const std::string carried = squeezed(later.text);
    // The line for the earlier period must be there, and the closing balance must stay the same as
    // on the full statement. A statement that dropped the earlier entries would show another
    // balance.
    EXPECT_NE(carried.find("Balance brought forward"), std::string::npos) << carried;
    EXPECT_NE(carried.find("Balance incl. VAT " + money(owed) + " EUR"), std::string::npos) << carried;
}

TEST_F(PrintSalesTest, UnknownOrMissingIdsAreRefused)
{
    const std::pair<const char *, const char *> routes[] = {
        {"/Print/Sale/Quote", "quote_id"},
        {"/Print/Sale/Order", "order_id"},
        {"/Print/Sale/DeliveryNote", "delivery_note_id"},
        {"/Print/Sale/PickingNote", "header_id"},
        {"/Print/Sale/Proforma", "header_id"},
        {"/Print/Sale/DSA", "quote_id"},
        {"/Print/Sale/Invoice", "invoice_id"},
        {"/Print/Sale/InvoiceStatement", "customer_id"},
    };
    for (const auto &[path, key] : routes) {
        SCOPED_TRACE(path);
        // A well-formed id that is expected to match no record, so the answer is 404 and not 400.
        const PrintedAnswer unknown = get(path, {{key, "987654"}});
        EXPECT_EQ(unknown.status, 404);
        EXPECT_EQ(unknown.cause(), "NOT_FOUND");
        // Leaving the parameter out is a bad request, not an unknown document.
        EXPECT_EQ(get(path, {}).status, 400);
        // The value must be a number as a whole: reading only the leading digits would make it 12
        // and look up some other record.
        EXPECT_EQ(get(path, {{key, "12abc"}}).status, 400);
    }
}

TEST_F(PrintSalesTest, PrintingNeedsASession)
{
    const json invoice = firstOf("SaleInvoice", "type", "INVOICE");
    // The invoice exists and the request is otherwise correct, so only the cleared token can
    // explain the 401. The body must be empty, so that nothing of the document gets out.
    token.clear();
    const PrintedAnswer answer = get("/Print/Sale/Invoice", {{"invoice_id", idText(invoice)}});
    EXPECT_EQ(answer.status, 401);
    EXPECT_TRUE(answer.bytes.empty());
}

} // namespace
} // namespace zavo::server::testing
