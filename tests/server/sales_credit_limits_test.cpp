// A credit note taken from a sale or an invoice never credits a line for
// more than is left to credit on it: what it billed, less what the credit
// notes already made against it credit, by price and by return.
#include "sales_test_support.h"

namespace zavo::server::testing {
namespace {

class SalesCreditLimitsTest : public SalesTest
{
protected:
    // A delivered and invoiced sale of C0005: salmon, 10 kg at 15.00, and
    // olive oil, 4 pieces at 8.50; `discount` percent off the document.
    void SetUp() override
    {
        SalesTest::SetUp();
        saleId = order(5)["id"];
        salmonLine = ok("POST", "/Sale/Detail/New", newLine(saleId, 1, "N", 2, 2, 10, 15.00))["id"];
        oilLine = ok("POST", "/Sale/Detail/New", newLine(saleId, 33, "N", 1, 4, 18.4, 8.50))["id"];
        ok("POST", "/Sale/Confirm", saleId, {{"id", std::to_string(saleId)}});
        invoiceId = ok("POST",
                       "/Sale/Invoice/Generate",
                       {{"deliveryNotesIds", {saleId}},
                        {"invoiceDate", "2026-12-16T00:00:00.000"},
                        {"customerCode", "C0005"}})[0]["id"];
    }

    Answer creditOfSale(const char *type, json detailIds = nullptr)
    {
        json body{{"headerId", saleId},
                  {"creditNoteType", type},
                  {"creditNoteReason", 46},
                  {"creditNoteDate", "2026-12-17T00:00:00.000"}};
        if (!detailIds.is_null())
            body["detailIds"] = std::move(detailIds);
        return send("POST", "/Sale/NewCreditNoteFromSale", body);
    }
    Answer creditOfInvoice(const char *type)
    {
        return send("POST",
                    "/Sale/NewCreditNoteFromInvoice",
                    {{"invoiceId", invoiceId},
                     {"creditNoteType", type},
                     {"creditNoteReason", 46},
                     {"creditNoteDate", "2026-12-17T00:00:00.000"}});
    }
    std::vector<json> linesOf(long long headerId)
    {
        return ok("POST", "/Sale/Detail/Search", {{"_Page", 1}, {"_Take", -1}, {"headerId", headerId}})
            ["dataList"]
                .get<std::vector<json>>();
    }
    static void expectRefused(const Answer &answer, const char *code, const std::string &names)
    {
        EXPECT_EQ(answer.status, 409) << answer.body.dump();
        const std::string text = answer.body.dump();
        EXPECT_NE(text.find(code), std::string::npos) << text;
        EXPECT_NE(text.find(names), std::string::npos) << "the line is named: " << text;
    }

    // Each box of salmon goes out in a crate.
    void chargeACrateABoxOfSalmon()
    {
        json salmon = ok("GET", "/Product/GetByCode", nullptr, {{"code", "SAUM01"}});
        salmon["productId"] = salmon["id"];
        salmon["updateOrders"] = false;
        salmon["depositProductLinks"] = json::array({{{"id", 0},
                                                      {"depositProductId", 124},
                                                      {"quantity", 1.0},
                                                      {"unitPriceOverride", nullptr}}});
        ok("PUT", "/Product/Update", salmon);
    }
    double cratesCreditedBy(std::initializer_list<long long> notes)
    {
        double crates = 0;
        for (const long long note : notes) {
            const json line = linesOf(note).at(0);
            for (const json &deposit : line["deposits"])
                crates += deposit["quantity"].get<double>();
        }
        return crates;
    }

    long long saleId = 0, salmonLine = 0, oilLine = 0, invoiceId = 0;
};

// The whole invoice credited by a return, a second credit note of it (by
// price, from the invoice, the sale or one of its lines) is refused, naming
// a line with nothing left.
TEST_F(SalesCreditLimitsTest, NothingLeftToCreditIsRefusedNamingTheLine)
{
    const Answer returned = creditOfInvoice("RETURN");
    ASSERT_EQ(returned.status, 200) << returned.body.dump();
    expectMoney(returned.response()["totalAmountLines"], 184.00, "the whole invoice");
    const std::string number = header(saleId)["header"];
    const long long documents = engine.state().store.count("Sale");
    for (const auto &[what, again] :
         std::vector<std::pair<const char *, Answer>>{{"invoice", creditOfInvoice("PRICE")},
                                                      {"sale", creditOfSale("PRICE")},
                                                      {"line", creditOfSale("RETURN", {oilLine})}}) {
        SCOPED_TRACE(what);
        expectRefused(again, "CREDIT_NOTE_LINE_CREDITED", number);
        EXPECT_NE(again.body.dump().find("Nothing is left to credit"), std::string::npos)
            << "the message says why";
    }
    EXPECT_EQ(engine.state().store.count("Sale"), documents) << "no credit note made";
}

// A price credited first, the return that follows credits the goods for
// what is left on them, not at their price again; the other line whole.
TEST_F(SalesCreditLimitsTest, AReturnAfterAPriceCreditCreditsWhatIsLeft)
{
    const Answer price = creditOfSale("PRICE", {salmonLine});
    ASSERT_EQ(price.status, 200) << price.body.dump();
    const long long priceNote = price.response()["id"];
    json credited = linesOf(priceNote).at(0);
    json lowered = updateOf(credited, "N");
    lowered["priceEntry"] = 1.00; // 1.00 a kilo credited: 10.00
    ok("PUT", "/Sale/Detail/Update", lowered);
    expectMoney(header(priceNote)["totalAmountLines"], 10.00, "the price credited");

    const Answer returned = creditOfSale("RETURN");
    ASSERT_EQ(returned.status, 200) << returned.body.dump();
    const std::vector<json> lines = linesOf(returned.response()["id"]);
    ASSERT_EQ(lines.size(), 2u);
    expectMoney(lines[0]["priceEntry"], 14.00, "the salmon's price less the kilo credited");
    expectMoney(lines[0]["amountExcludingTax"], 140.00, "150.00 billed, 10.00 credited");
    expectMoney(lines[0]["weight"], 10, "every kilo comes back");
    expectMoney(lines[1]["amountExcludingTax"], 34.00, "the oil, credited whole");
    expectMoney(returned.response()["totalAmountLines"], 174.00, "184.00 billed, 10.00 credited");
    expectRefused(creditOfSale("PRICE", {salmonLine}), "CREDIT_NOTE_LINE_CREDITED", "SAUM01");
}

// A credit note's line edited past what is left on the line it credits is
// refused and keeps its price; within it, the edit is kept.
TEST_F(SalesCreditLimitsTest, ACreditLineEditedPastWhatIsLeftIsRefused)
{
    const long long note = creditOfSale("PRICE", {salmonLine}).response()["id"];
    const json line = linesOf(note).at(0);
    json raised = updateOf(line, "N");
    raised["priceEntry"] = 15.01;
    const Answer refused = send("PUT", "/Sale/Detail/Update", raised);
    expectRefused(refused, "CREDIT_NOTE_BEYOND_BILLED", "SAUM01");
    EXPECT_NE(refused.body.dump().find("credits 150.10 where 150.00 are left"), std::string::npos)
        << refused.body.dump();
    expectMoney(linesOf(note).at(0)["priceEntry"], 15.00, "the stored line is as it was");
    raised["priceEntry"] = 12.00;
    ok("PUT", "/Sale/Detail/Update", raised);
    expectMoney(linesOf(note).at(0)["amountExcludingTax"], 120.00, "within what was billed");
}

// A document billed with a discount off its total is credited what it
// billed, not its lines' amounts before the discount, to the cent however
// large the quantity: 1234.567 kg of salmon at 15.37 come to 18975.29, less
// 10 % to 17077.76, credited at a price of the decimals it needs
// (13.832996), where one cut to the product's two (13.83) credited 17074.06.
TEST_F(SalesCreditLimitsTest, ADiscountedSaleIsCreditedWhatItBilled)
{
    struct Case
    {
        double weight, price, billed, creditedPrice;
        int decimals;
    };
    for (const Case &c : {Case{10, 15.00, 135.00, 13.50, 2}, Case{1234.567, 15.37, 17077.76, 13.832996, 6}}) {
        SCOPED_TRACE(c.weight);
        const long long discounted = order(5)["id"];
        ok("POST", "/Sale/Detail/New", newLine(discounted, 1, "N", 2, 2, c.weight, c.price));
        json sale = header(discounted);
        sale["headerId"] = discounted;
        sale["discount"] = 10.0;
        ok("PUT", "/Sale/Update", sale);
        ok("POST", "/Sale/Confirm", discounted, {{"id", std::to_string(discounted)}});
        expectMoney(header(discounted)["totalAmountLines"], c.billed, "the lines less 10 %");
        saleId = discounted;
        const Answer note = creditOfSale("RETURN");
        ASSERT_EQ(note.status, 200) << note.body.dump();
        expectMoney(note.response()["totalAmountLines"], c.billed, "what the sale billed");
        const json line = linesOf(note.response()["id"]).at(0);
        EXPECT_DOUBLE_EQ(line["priceEntry"].get<double>(), c.creditedPrice);
        EXPECT_EQ(line["priceDecimal"], c.decimals) << "the price is kept to the decimals it needs";
    }
}

// An invoice of several delivery notes bills the VAT each note rounded per
// rate; a credit note of the whole invoice credits that VAT, to the cent,
// not the VAT of all its lines rounded at once (4 kg at 27.61, twice:
// 2 x 6.07 at 5.5 %, where 220.88 at once comes to 12.15; the crates add
// 2 x 0.60 at 20 %).
TEST_F(SalesCreditLimitsTest, ACreditNoteOfAnInvoiceTaxesEachDeliveryNoteAsItWasBilled)
{
    json notes = json::array();
    for (int i = 0; i < 2; ++i) {
        const long long sale = order(5)["id"];
        ok("POST", "/Sale/Detail/New", newLine(sale, 1, "N", 2, 2, 4, 27.61));
        ok("POST", "/Sale/Confirm", sale, {{"id", std::to_string(sale)}});
        notes.push_back(sale);
    }
    double billedVat = 0, billed = 0;
    for (const json &sale : notes) {
        billedVat += header(sale)["totalAmountVat"].get<double>();
        billed += header(sale)["totalAmount"].get<double>();
    }
    expectMoney(json(billedVat), 13.34, "each delivery note's VAT, its crates' with it");
    invoiceId = ok("POST",
                   "/Sale/Invoice/Generate",
                   {{"deliveryNotesIds", notes},
                    {"invoiceDate", "2026-12-16T00:00:00.000"},
                    {"customerCode", "C0005"}})[0]["id"];
    const Answer note = creditOfInvoice("RETURN");
    ASSERT_EQ(note.status, 200) << note.body.dump();
    const json credit = header(note.response()["id"]);
    expectMoney(credit["totalAmountVat"], billedVat, "credited VAT");
    expectMoney(credit["totalAmount"], billed, "credited in all");
}

// Three bottles of oil at 10.05 come to 30.15, billed 28.64 less 5 % off the
// sale (VAT 5.73). Each later credit note of the line copies the bottles the
// earlier returns did not take back, at what is left over them to the cent,
// so that the line's credits add up to what it billed: one, one and one
// credit 9.55, 9.55 and 9.54; one and two, 9.55 and 19.09; after a price
// credit of 1.00 a bottle (3.00), which takes no bottle back, one and two
// credit 8.55 and 17.09 of the 25.64 left.
struct LaterNote
{
    const char *type;
    double copied; // the bottles the note copies
    double kept;   // the bottles the clerk lowers it to, 0 for all it copies
    double price;  // the price the clerk types, 0 for the one it copies
    double credited, vat;
};
TEST_F(SalesCreditLimitsTest, LaterCreditNotesOfALineCreditTheGoodsLeftAtWhatIsLeft)
{
    const std::vector<std::pair<const char *, std::vector<LaterNote>>>
        cases{{"one, one and one",
               {{"RETURN", 3, 1, 0, 9.55, 1.91},
                {"RETURN", 2, 1, 0, 9.55, 1.91},
                {"RETURN", 1, 0, 0, 9.54, 1.91}}},
              {"one and two", {{"RETURN", 3, 1, 0, 9.55, 1.91}, {"RETURN", 2, 0, 0, 19.09, 3.82}}},
              {"a price, then one and two",
               {{"PRICE", 3, 0, 1.00, 3.00, 0.60},
                {"RETURN", 3, 1, 0, 8.55, 1.71},
                {"RETURN", 2, 0, 0, 17.09, 3.42}}}};
    for (const auto &[name, notes] : cases) {
        SCOPED_TRACE(name);
        saleId = order(5)["id"];
        const long long oil = ok("POST",
                                 "/Sale/Detail/New",
                                 newLine(saleId, 33, "N", 1, 3, 13.8, 10.05))["id"];
        json sale = header(saleId);
        sale["headerId"] = saleId;
        sale["discount"] = 5.0;
        ok("PUT", "/Sale/Update", sale);
        ok("POST", "/Sale/Confirm", saleId, {{"id", std::to_string(saleId)}});
        expectMoney(header(saleId)["totalAmountLines"], 28.64, "30.15 less 5 %");
        expectMoney(header(saleId)["totalAmountVat"], 5.73, "20 % of 28.64");
        double credited = 0, vat = 0;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            SCOPED_TRACE(i);
            const LaterNote &n = notes[i];
            const Answer note = creditOfSale(n.type, {oil});
            ASSERT_EQ(note.status, 200) << note.body.dump();
            const long long id = note.response()["id"];
            const json line = linesOf(id).at(0);
            expectMoney(line["unit"], n.copied, "the bottles not yet returned");
            expectMoney(line["weight"], 4.6 * n.copied, "their weight");
            json typed = updateOf(line, "N");
            if (n.kept != 0)
                typed = withGoods(std::move(typed), 1, n.kept, 4.6 * n.kept);
            if (n.price != 0)
                typed["priceEntry"] = n.price;
            ok("PUT", "/Sale/Detail/Update", typed);
            const json made = header(id);
            expectMoney(made["totalAmountLines"], n.credited, "its bottles at what is left");
            expectMoney(made["totalAmountVat"], n.vat, "its VAT");
            credited += made["totalAmountLines"].get<double>();
            vat += made["totalAmountVat"].get<double>();
        }
        expectMoney(json(credited), 28.64, "the line's credits come to what it billed");
        expectMoney(json(vat), 5.73, "its VAT likewise");
        expectRefused(creditOfSale("RETURN", {oil}), "CREDIT_NOTE_LINE_CREDITED", "EPIC01");
    }
}

// Salmon billed by the kilo: 10 kg in 2 boxes (2 crates) at 15.00. A return
// of 4 kg (1 box) made, the next note copies the 6 kg left at 15.00 a kilo:
// 90.00, not 10 kg at 9.00; with them the box and the piece left, and so the
// crate left, not the 1.2 the kilos' share would give (2.2 crates credited).
TEST_F(SalesCreditLimitsTest, ALaterNoteOfALineBilledByWeightCopiesTheKilosLeft)
{
    chargeACrateABoxOfSalmon();
    const long long first = creditOfSale("RETURN", {salmonLine}).response()["id"];
    ok("PUT", "/Sale/Detail/Update", withGoods(updateOf(linesOf(first).at(0), "N"), 1, 1, 4));
    expectMoney(header(first)["totalAmountLines"], 60.00, "4 kg at 15.00");

    const Answer rest = creditOfSale("RETURN", {salmonLine});
    ASSERT_EQ(rest.status, 200) << rest.body.dump();
    const json line = linesOf(rest.response()["id"]).at(0);
    expectMoney(line["weight"], 6, "the kilos not yet returned");
    expectMoney(line["box"], 1, "the box left");
    expectMoney(line["unit"], 1, "the piece left");
    EXPECT_DOUBLE_EQ(cratesCreditedBy({first, rest.response()["id"].get<long long>()}), 2)
        << "the crates charged, credited once";
    expectMoney(line["priceEntry"], 15.00, "the kilo at what is left over the kilos left");
    expectMoney(rest.response()["totalAmountLines"], 90.00, "150.00 billed, 60.00 returned");
}

// A credit note's line typed below zero credits as much as typed above it:
// the oil (4 pieces, 34.00) returned whole as -4 leaves nothing to credit; one
// piece returned as -1 leaves 25.50, so the 4 pieces typed on the next note
// are refused; and -5 pieces are refused as 5 are, where each credit below
// zero was counted as less credited and let the line be credited again.
TEST_F(SalesCreditLimitsTest, ALineTypedBelowZeroCreditsAsMuchAsTypedAboveIt)
{
    const auto belowZero = [this](long long note, double pieces) {
        return send("PUT",
                    "/Sale/Detail/Update",
                    withGoods(updateOf(linesOf(note).at(0), "N"), -1, -pieces, -4.6 * pieces));
    };
    const long long whole = creditOfSale("RETURN", {oilLine}).response()["id"];
    ASSERT_EQ(belowZero(whole, 4).status, 200);
    expectRefused(creditOfSale("RETURN", {oilLine}), "CREDIT_NOTE_LINE_CREDITED", "EPIC01");
    ok("DELETE", "/Sale/Delete", whole, {{"id", std::to_string(whole)}});

    const long long one = creditOfSale("RETURN", {oilLine}).response()["id"];
    ASSERT_EQ(belowZero(one, 1).status, 200);
    const long long rest = creditOfSale("RETURN", {oilLine}).response()["id"];
    json four = updateOf(linesOf(rest).at(0), "N");
    four["unit"] = 4;
    const Answer raised = send("PUT", "/Sale/Detail/Update", four);
    expectRefused(raised, "CREDIT_NOTE_BEYOND_BILLED", "EPIC01");
    EXPECT_NE(raised.body.dump().find("credits 34.00 where 25.50 are left"), std::string::npos)
        << raised.body.dump();

    const Answer beyond = belowZero(one, 5);
    expectRefused(beyond, "CREDIT_NOTE_BEYOND_BILLED", "EPIC01");
    EXPECT_NE(beyond.body.dump().find("credits 42.50 where 8.50 are left"), std::string::npos)
        << beyond.body.dump();
}

// A return takes back no more goods than the line billed less what its
// returns took back, whatever it credits: of the oil's 4 pieces, 3 returned,
// a next return typed 5 pieces at 0.01 (0.05 of the 8.50 left) is refused,
// where it was made and brought 5 pieces back into stock; 1 piece is taken.
// A price credit moves no goods and is not held to them.
TEST_F(SalesCreditLimitsTest, AReturnTakesBackNoMoreGoodsThanAreLeft)
{
    const long long first = creditOfSale("RETURN", {oilLine}).response()["id"];
    ok("PUT", "/Sale/Detail/Update", withGoods(updateOf(linesOf(first).at(0), "N"), 1, 3, 13.8));
    const auto typed = [this](long long note, double pieces) {
        json line = withGoods(updateOf(linesOf(note).at(0), "N"), 0, pieces, 4.6 * pieces);
        line["priceEntry"] = 0.01;
        return send("PUT", "/Sale/Detail/Update", line);
    };
    const long long next = creditOfSale("RETURN", {oilLine}).response()["id"];
    const Answer beyond = typed(next, 5);
    expectRefused(beyond, "CREDIT_NOTE_BEYOND_RETURNABLE", "EPIC01");
    const std::string text = beyond.body.dump();
    EXPECT_NE(text.find("takes back 5 where 1 are left to take back"), std::string::npos) << text;
    expectMoney(linesOf(next).at(0)["unit"], 1, "the stored line is as it was");
    EXPECT_EQ(typed(next, 1).status, 200) << "the piece left";
    ok("DELETE", "/Sale/Delete", next, {{"id", std::to_string(next)}});

    const long long price = creditOfSale("PRICE", {oilLine}).response()["id"];
    EXPECT_EQ(typed(price, 5).status, 200) << "a price credit takes no goods back";
}

// The crates follow the boxes: of salmon's 2 boxes (2 crates) and 10 kg, a
// return of 1 box and 4 kg made, a next return within the 6 kg left typed
// with 2 boxes, above or below zero, is refused, where it credited 2 crates
// more, 3 of the 2 charged; the box left is taken with its crate.
TEST_F(SalesCreditLimitsTest, AReturnTakesBackNoMoreBoxesThanAreLeft)
{
    chargeACrateABoxOfSalmon();
    const long long first = creditOfSale("RETURN", {salmonLine}).response()["id"];
    ok("PUT", "/Sale/Detail/Update", withGoods(updateOf(linesOf(first).at(0), "N"), 1, 1, 4));
    const long long next = creditOfSale("RETURN", {salmonLine}).response()["id"];
    const auto typed = [this, next](double boxes, double kilos) {
        return send("PUT",
                    "/Sale/Detail/Update",
                    withGoods(updateOf(linesOf(next).at(0), "N"), boxes, boxes, kilos));
    };
    for (const double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign);
        const Answer beyond = typed(2 * sign, 6 * sign);
        expectRefused(beyond, "CREDIT_NOTE_BEYOND_RETURNABLE", "SAUM01");
        const std::string text = beyond.body.dump();
        EXPECT_NE(text.find("takes back 2 boxes where 1 are left to take back"), std::string::npos)
            << text;
    }
    expectMoney(linesOf(next).at(0)["box"], 1, "the stored line is as it was");
    EXPECT_DOUBLE_EQ(cratesCreditedBy({first, next}), 2) << "the crates charged, credited once";
    EXPECT_EQ(typed(1, 6).status, 200) << "the box left";
}

// A return made of a line whose pieces all came back at a lowered price is
// refused naming what the clerk can find: the sale's line, its invoice and
// its product, where it named the number of a credit note never stored.
TEST_F(SalesCreditLimitsTest, AReturnRefusedWhenMadeNamesTheLineItCredits)
{
    const long long first = creditOfSale("RETURN", {oilLine}).response()["id"];
    json lowered = updateOf(linesOf(first).at(0), "N");
    lowered["priceEntry"] = 1.00;
    ok("PUT", "/Sale/Detail/Update", lowered);
    const std::string sale = header(saleId)["header"];
    const std::string invoice = (*engine.state().store.findShared("SaleInvoice",
                                                                  invoiceId))["invoiceReference"];
    const long long documents = engine.state().store.count("Sale");

    const Answer again = creditOfSale("RETURN", {oilLine});
    expectRefused(again, "CREDIT_NOTE_BEYOND_RETURNABLE", "EPIC01");
    const std::string text = again.body.dump();
    EXPECT_NE(text.find(
                  "The new credit note takes back 4 where 0 are left to take back from line 2 of "
                  + sale + " (EPIC01), invoice " + invoice + "."),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Line 1 of"), std::string::npos)
        << "no number of a note not stored: " << text;
    EXPECT_EQ(engine.state().store.count("Sale"), documents) << "the note is not stored";
}

} // namespace
} // namespace zavo::server::testing
