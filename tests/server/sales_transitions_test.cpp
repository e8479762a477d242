// The life of a sales document on the local server: the status moves and the
// ones refused, invoice numbers and dates rising together (a same-day invoice
// in order, an earlier day refused), total and partial credit notes of an
// invoiced sale, duplication and the change of customer.
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

// Takes sales documents from quote or order through confirmation, invoicing, crediting and
// copying, and checks both the moves that work and the ones answered with 400 or 409.
// confirmedNote builds the usual starting point out of document, addLine and a confirm call;
// invoice then bills it. header rereads a document when the answer to a call does not show its new
// state. Order matters across calls: a day before the last one invoiced is refused, so a test has
// to bill in date order.
class SaleTransitionsTest : public AdminEngineTest
{
protected:
    // For calls where only the outcome counts, above all the refused ones; the answer's body is
    // dropped. A call whose error text matters uses send directly.
    int status(const std::string &method, const std::string &path, const json &body = nullptr, QueryMap query = {})
    {
        return send(method, path, body, std::move(query)).status;
    }

    json document(long long customerId, const std::string &state)
    {
        return ok("POST",
                  "/Sale/New",
                  {{"customerId", customerId},
                   {"desiredDeliveryDate", "2026-12-16T00:00:00.000"},
                   {"state", state},
                   {"documentLanguageIdentifier", nullptr}});
    }
    // Box is fixed at 1 and the discount at 0. Apples go in with 0 units and a weight, butter with
    // both units and a weight.
    json addLine(long long headerId, long long productId, const std::string &lineStatus, double unit,
                 double weight, double price)
    {
        return ok("POST",
                  "/Sale/Detail/New",
                  {{"headerId", headerId},
                   {"productId", productId},
                   {"status", lineStatus},
                   {"tare", 0.0},
                   {"box", 1.0},
                   {"unit", unit},
                   {"weight", weight},
                   {"volume", 0.0},
                   {"priceEntry", price},
                   {"isNetWeightPrice", false},
                   {"isFree", false},
                   {"discount", 0.0},
                   {"entryMode", "UNIT"}});
    }
    json header(long long id) { return ok("GET", "/Sale/GetById", nullptr, {{"id", std::to_string(id)}}); }
    // A confirmed delivery note of C0001: apples 36 kg x 1.90 = 68.40, butter
    // 40 pieces x 2.40 = 96.00, both at 5.5 %: 164.40 + 9.04 = 173.44.
    long long confirmedNote()
    {
        const long long id = document(1, "O")["id"];
        addLine(id, 25, "N", 0, 36, 1.90);
        // Butter carries a weight of 10 too, yet is billed by the piece: 40 x 2.40 = 96.00, not 10
        // x 2.40 = 24.00. Both lines are sent with entry mode UNIT, so that field does not tell
        // which quantity is billed.
        addLine(id, 22, "N", 40, 10, 2.40);
        ok("POST", "/Sale/Confirm", id, {{"id", std::to_string(id)}});
        return id;
    }
    // Gives back the body whatever the status, so a caller checks that "response" is an array
    // before reading an invoice from it. The customer code is fixed, which fits the notes
    // confirmedNote makes for customer 1.
    json invoice(long long id, const json &date)
    {
        return send("POST",
                    "/Sale/Invoice/Generate",
                    {{"deliveryNotesIds", {id}}, {"invoiceDate", date}, {"customerCode", "C0001"}})
            .body;
    }
};

// ASSERT_TRUE returns from the function it stands in, which must therefore be void. It leaves only
// this helper: the calling test goes on after a failure. The tolerance of 0.001 lets
// floating-point noise through but not a difference of one cent.
void expectTransitionMoney(const json &value, double expected, const std::string &what)
{
    ASSERT_TRUE(value.is_number()) << what << ": " << value.dump();
    EXPECT_NEAR(value.get<double>(), expected, 0.001) << what;
}

TEST_F(SaleTransitionsTest, AQuoteBecomesAnOrderThenConfirmedAndEachMoveOnlyFromItsStatus)
{
    // One document goes through the whole test, so the refused calls below also have to leave it
    // fit for the conversion and confirmation that follow.
    const long long quote = document(1, "Q")["id"];
    addLine(quote, 25, "Q", 0, 36, 1.90);
    const std::string id = std::to_string(quote);
    EXPECT_EQ(status("POST", "/Sale/Confirm", quote, {{"id", id}}), 409) << "a quote is converted first";
    EXPECT_EQ(status("POST", "/Sale/Invoice/Generate",
                     {{"deliveryNotesIds", {quote}}, {"invoiceDate", nullptr}, {"customerCode", "C0001"}}),
              409);
    const json order = ok("POST", "/Sale/QuoteToSaleOrder", nullptr, {{"documentId", id}});
    EXPECT_EQ(order["status"], "O");
    EXPECT_EQ(order["statusOrigin"], "Q");
    // The call that just succeeded is refused when repeated, as the document is now an order.
    EXPECT_EQ(status("POST", "/Sale/QuoteToSaleOrder", nullptr, {{"documentId", id}}), 409);
    EXPECT_EQ(ok("POST", "/Sale/Confirm", quote, {{"id", id}}), true);
    // Confirm answers with a bare true, so the status is read from the document. The origin is
    // still Q after two moves.
    const json confirmed = header(quote);
    EXPECT_EQ(confirmed["status"], "C");
    EXPECT_EQ(confirmed["statusOrigin"], "Q");
    EXPECT_TRUE(confirmed["invoiceId"].is_null());
}

TEST_F(SaleTransitionsTest, InvoiceNumbersAndDatesRiseTogetherSameDayIncluded)
{
    // Three notes are confirmed before anything is billed, one for each accepted invoice; the
    // second is also the one tried on the refused day.
    const long long first = confirmedNote();
    const long long second = confirmedNote();
    const long long third = confirmedNote();
    const json issued = invoice(first, "2026-12-20T00:00:00.000");
    ASSERT_TRUE(issued["response"].is_array()) << issued.dump();
    ASSERT_EQ(issued["response"].size(), 1u);
    expectTransitionMoney(issued["response"][0]["amount"], 173.44, "invoice amount");
    // Later numbers are checked relative to this one, so the test does not depend on where the
    // numbering starts.
    const long long number = issued["response"][0]["invoice"];

    // A day before the last invoicing day is refused; nothing is issued.
    const Answer early = send("POST",
                              "/Sale/Invoice/Generate",
                              {{"deliveryNotesIds", {second}},
                               {"invoiceDate", "2026-12-19T00:00:00.000"},
                               {"customerCode", "C0001"}});
    EXPECT_EQ(early.status, 409);
    EXPECT_NE(early.body.dump().find("INVOICE_DATE_BEFORE_LAST"), std::string::npos);
    EXPECT_TRUE(header(second)["invoiceId"].is_null());

    // The same day, later in the day or at midnight, is in order.
    const json sameDay = invoice(second, "2026-12-20T00:00:00.000");
    ASSERT_TRUE(sameDay["response"].is_array()) << sameDay.dump();
    // Exactly one above the first: the attempt refused for the 19th used up no number.
    EXPECT_EQ(sameDay["response"][0]["invoice"], number + 1);
    EXPECT_EQ(ok("GET", "/Sale/Invoice/LastDate").get<std::string>().substr(0, 10), "2026-12-20");
    const json later = invoice(third, "2026-12-21T00:00:00.000");
    ASSERT_TRUE(later["response"].is_array()) << later.dump();
    EXPECT_EQ(later["response"][0]["invoice"], number + 2);

    // An invoiced note is closed to the moves that change it.
    EXPECT_EQ(status("POST", "/Sale/Invoice/Generate",
                     {{"deliveryNotesIds", {first}}, {"invoiceDate", nullptr}, {"customerCode", "C0001"}}),
              409);
    EXPECT_EQ(status("PUT", "/Sale/Update/Customer",
                     {{"headerId", first}, {"newCustomerId", 3}, {"desiredDeliveryDate", nullptr},
                      {"keepDeliveryAddress", false}}),
              409);
}

TEST_F(SaleTransitionsTest, CreditNotesOfAnInvoicedSaleTotalOrOnTheTickedLines)
{
    const long long note = confirmedNote();
    ASSERT_TRUE(invoice(note, "2026-12-20T00:00:00.000")["response"].is_array());
    const json lines = ok("POST", "/Sale/Detail/Search", {{"_Page", 1}, {"_Take", -1}, {"headerId", note}});
    ASSERT_EQ(lines["dataList"].size(), 2u);
    // 0 stands for not found; the check after the loop stops the test before a credit note is
    // asked for on a line that was never matched.
    long long butter = 0;
    for (const auto &line : lines["dataList"])
        if (line["productCode"] == "BEUR01")
            butter = line["id"];
    ASSERT_NE(butter, 0);

    // The partial credit note has to come before the total one, which is expected to hold only
    // what this one leaves.
    const json partial = ok("POST",
                            "/Sale/NewCreditNoteFromSale",
                            {{"headerId", note},
                             {"creditNoteType", "RETURN"},
                             {"creditNoteReason", 46},
                             {"creditNoteDate", "2026-12-21T00:00:00.000"},
                             {"detailIds", {butter}}});
    EXPECT_EQ(partial["type"], "CREDIT_NOTE");
    EXPECT_EQ(partial["creditNoteType"], "RETURN");
    EXPECT_EQ(partial["parentId"], note);
    expectTransitionMoney(partial["totalAmountLines"], 96.00, "partial lines");
    // With VAT at 5.5 %: 96.00 + 5.28 = 101.28.
    expectTransitionMoney(partial["totalAmount"], 101.28, "partial total");

    // A null detailIds asks for the whole sale, unlike the empty array tried further down.
    const json total = ok("POST",
                          "/Sale/NewCreditNoteFromSale",
                          {{"headerId", note},
                           {"creditNoteType", "PRICE"},
                           {"creditNoteReason", 46},
                           {"creditNoteDate", "2026-12-21T00:00:00.000"},
                           {"detailIds", nullptr}});
    // The whole sale credited after its butter came back: what is left, the apples.
    expectTransitionMoney(total["totalAmountLines"], 68.40, "total credit note, apples only");
    // 68.40 + 3.76 = 72.16, and with the 101.28 already credited it adds up to the 173.44
    // invoiced.
    expectTransitionMoney(total["totalAmount"], 72.16, "total credit note");

    // A credit note is not credited, an empty selection credits nothing, and
    // a line of another sale is not this sale's.
    const long long other = confirmedNote();
    const json otherLines = ok("POST", "/Sale/Detail/Search", {{"_Page", 1}, {"_Take", -1}, {"headerId", other}});
    const auto refused = [&](const json &source, const json &ids) {
        return status("POST",
                      "/Sale/NewCreditNoteFromSale",
                      {{"headerId", source},
                       {"creditNoteType", "PRICE"},
                       {"creditNoteReason", 46},
                       {"creditNoteDate", "2026-12-21T00:00:00.000"},
                       {"detailIds", ids}});
    };
    // 409 answers a document that cannot be credited at all, 400 a selection of lines that is
    // wrong in itself.
    EXPECT_EQ(refused(partial["id"], nullptr), 409);
    EXPECT_EQ(refused(note, json::array()), 400);
    EXPECT_EQ(refused(note, {otherLines["dataList"][0]["id"]}), 400);
}

TEST_F(SaleTransitionsTest, DuplicateCopiesTheLinesAsAnOrderAndTheCustomerChangeTakesTheNewSnapshot)
{
    const long long note = confirmedNote();
    // No target status is given, and the copy of a confirmed note comes out as an order.
    const json copy = ok("POST",
                         "/Sale/Duplicate",
                         {{"headerId", note},
                          {"customerId", 1},
                          {"deliveryDate", "2026-12-22T00:00:00.000"},
                          {"targetStatus", nullptr}});
    EXPECT_NE(copy["id"], note);
    EXPECT_NE(copy["header"], header(note)["header"]);
    EXPECT_EQ(copy["status"], "O");
    EXPECT_EQ(copy["deliveryDate"].get<std::string>().substr(0, 10), "2026-12-22");
    expectTransitionMoney(copy["totalAmount"], 173.44, "duplicated total");

    // Read before the change, since the customer code and delivery address are compared with what
    // they were.
    const json before = header(copy["id"]);
    const json moved = ok("PUT",
                          "/Sale/Update/Customer",
                          {{"headerId", copy["id"]},
                           {"newCustomerId", 3},
                           {"desiredDeliveryDate", "2026-12-23T00:00:00.000"},
                           {"keepDeliveryAddress", true}});
    EXPECT_EQ(moved["customerId"], 3);
    EXPECT_NE(moved["customerCode"], before["customerCode"]);
    EXPECT_EQ(moved["deliveryDate"].get<std::string>().substr(0, 10), "2026-12-23");
    EXPECT_EQ(moved["deliveryId"], before["deliveryId"]) << "the order's address was kept";
    // The answer is kept for the failure message; what counts is that the order read afterwards
    // still belongs to customer 3.
    const json unknown = send("PUT",
                              "/Sale/Update/Customer",
                              {{"headerId", copy["id"]},
                               {"newCustomerId", 999999},
                               {"desiredDeliveryDate", nullptr},
                               {"keepDeliveryAddress", false}})
                             .body;
    EXPECT_EQ(header(copy["id"])["customerId"], 3) << unknown.dump();
}

} // namespace
} // namespace zavo::server::testing
