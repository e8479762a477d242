// A supplier credit note taken from a purchase document or a supplier
// invoice never credits a line for more than is left to credit on it: what
// it billed, less what the credit notes already made against it credit.
#include "arrivals_test_support.h"

namespace zavo::server::testing {
namespace {

class ArrivalCreditLimitsTest : public ArrivalsTest
{
protected:
    // An invoiced receipt of the fruit wholesaler: apples, 180 kg at 1.10
    // (198.00 at 5.5 %), and oil, 6 boxes at 20.50 (123.00 at 20 %).
    void SetUp() override
    {
        ArrivalsTest::SetUp();
        receiptId = document(9, "C")["id"];
        applesLine = ok("POST",
                        "/Arrival/Detail/New",
                        newLine(receiptId, 25, "C", 10, 0, 180, 1.10, 1))["id"];
        oilLine = ok("POST",
                     "/Arrival/Detail/New",
                     newLine(receiptId, 33, "C", 6, 24, 110.4, 20.50, 2))["id"];
        ok("POST",
           "/Arrival/Invoice/Generate",
           {{"deliveryNotesIds", {receiptId}},
            {"invoiceDate", "2026-12-20T00:00:00.000"},
            {"dueDate", nullptr},
            {"supplierInvoice", "VF-900"},
            {"manuallyModified", false},
            {"accountingBreakdowns", json::array()},
            {"vatBreakdowns", json::array()}});
        invoiceId = header(receiptId)["invoiceId"];
    }

public:
    // What a credit note is taken from: the invoice, the whole receipt, or
    // one of its lines.
    enum class From { invoice, receipt, apples, oil };

protected:
    Answer credit(From from, const char *type = "PRICE")
    {
        json body{{"creditNoteType", type},
                  {"creditNoteReason", 46},
                  {"creditNoteDate", "2026-12-21T00:00:00.000"}};
        if (from == From::invoice) {
            body["invoiceId"] = invoiceId;
            return send("POST", "/Arrival/NewCreditNoteFromInvoice", body);
        }
        body["headerId"] = receiptId;
        body["detailIds"] = nullptr;
        if (from != From::receipt)
            body["detailIds"] = json::array({from == From::apples ? applesLine : oilLine});
        return send("POST", "/Arrival/NewCreditNoteFromArrival", body);
    }
    std::vector<json> linesOf(long long headerId)
    {
        return ok("POST",
                  "/Arrival/Detail/Search",
                  json{{"_Page", 1}, {"_Take", -1}},
                  {{"header_id", std::to_string(headerId)}})["dataList"]
            .get<std::vector<json>>();
    }

    long long receiptId = 0, applesLine = 0, oilLine = 0, invoiceId = 0;
};

// One credit note after another: the second credits what the first left,
// or is refused naming a line with nothing left, and no note is made then.
struct SecondNote
{
    const char *name;
    ArrivalCreditLimitsTest::From first;
    ArrivalCreditLimitsTest::From second;
    const char *refusal; // nullptr: the second is made
    double secondCredits;
};

void PrintTo(const SecondNote &note, std::ostream *out)
{
    *out << note.name;
}

class ASecondCreditNote : public ArrivalCreditLimitsTest,
                          public ::testing::WithParamInterface<SecondNote>
{};

TEST_P(ASecondCreditNote, CreditsOnlyWhatIsLeft)
{
    const SecondNote &c = GetParam();
    const Answer first = credit(c.first);
    ASSERT_EQ(first.status, 200) << first.body.dump();
    const long long documents = engine.state().store.count("Arrival");
    const Answer second = credit(c.second, "RETURN");
    if (c.refusal) {
        EXPECT_EQ(second.status, 409) << second.body.dump();
        EXPECT_EQ(second.cause(), c.refusal) << second.body.dump();
        const std::string number = header(receiptId)["header"];
        EXPECT_NE(second.body.dump().find("of " + number + " ("), std::string::npos)
            << "the line is named: " << second.body.dump();
        EXPECT_EQ(engine.state().store.count("Arrival"), documents) << "no credit note made";
        return;
    }
    ASSERT_EQ(second.status, 200) << second.body.dump();
    expectMoney(second.response()["totalAmountLines"], c.secondCredits, "what was left");
    EXPECT_EQ(linesOf(second.response()["id"]).size(), 1u) << "only the line left to credit";
}

using From = ArrivalCreditLimitsTest::From;
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ASecondCreditNote,
    ::testing::Values(
        SecondNote{"InvoiceTwice", From::invoice, From::invoice, "CREDIT_NOTE_LINE_CREDITED", 0},
        SecondNote{"ReceiptThenInvoice", From::receipt, From::invoice, "CREDIT_NOTE_LINE_CREDITED", 0},
        SecondNote{"InvoiceThenOneLine", From::invoice, From::oil, "CREDIT_NOTE_LINE_CREDITED", 0},
        SecondNote{"OneLineTwice", From::apples, From::apples, "CREDIT_NOTE_LINE_CREDITED", 0},
        SecondNote{"OneLineThenReceipt", From::apples, From::receipt, nullptr, 123.00},
        SecondNote{"OneLineThenInvoice", From::oil, From::invoice, nullptr, 198.00},
        SecondNote{"OneLineThenTheOther", From::apples, From::oil, nullptr, 123.00}),
    [](const ::testing::TestParamInfo<SecondNote> &info) { return std::string(info.param.name); });

// A credit note's line raised past what is left on the line it credits is
// refused and keeps its price; lowered, the rest is left for another note.
TEST_F(ArrivalCreditLimitsTest, ACreditLineRaisedPastWhatItBilledIsRefused)
{
    const long long note = credit(From::apples).response()["id"];
    json raised = updateOf(linesOf(note).at(0), "N");
    raised["priceEntry"] = 1.11;
    const Answer refused = send("PUT", "/Arrival/Detail/Update", raised);
    EXPECT_EQ(refused.status, 409) << refused.body.dump();
    EXPECT_EQ(refused.cause(), "CREDIT_NOTE_BEYOND_BILLED") << refused.body.dump();
    EXPECT_NE(refused.body.dump().find("credits 199.80 where 198.00 are left"), std::string::npos)
        << refused.body.dump();
    expectMoney(linesOf(note).at(0)["priceEntry"], 1.10, "the stored line is as it was");

    raised["priceEntry"] = 1.00;
    ok("PUT", "/Arrival/Detail/Update", raised);
    expectMoney(header(note)["totalAmountLines"], 180.00, "within what was billed");
    const Answer rest = credit(From::apples);
    ASSERT_EQ(rest.status, 200) << rest.body.dump();
    expectMoney(rest.response()["totalAmountLines"], 18.00, "198.00 billed, 180.00 credited");
}

// A large quantity is credited what it billed to the cent: 9876.5 kg of
// apples at 1.234 come to 12187.60, less 10 % to 10968.84; the price that
// credits it takes the decimals it needs (1.1106), where one cut to the
// product's two price decimals (1.11) credited 10962.92.
TEST_F(ArrivalCreditLimitsTest, ALargeQuantityIsCreditedWhatItBilledToTheCent)
{
    const long long id = document(9, "C")["id"];
    ok("POST", "/Arrival/Detail/New", newLine(id, 25, "C", 500, 0, 9876.5, 1.234, 1));
    const json billed = discounted(id, 10.0);
    expectMoney(billed["totalAmountLines"], 10968.84, "billed net");
    receiptId = id;
    const Answer note = credit(From::receipt);
    ASSERT_EQ(note.status, 200) << note.body.dump();
    expectMoney(note.response()["totalAmountLines"], 10968.84, "credited net");
    expectMoney(note.response()["totalAmountVat"], billed["totalAmountVat"].get<double>(), "credited VAT");
    const json line = linesOf(note.response()["id"]).at(0);
    EXPECT_DOUBLE_EQ(line["priceEntry"].get<double>(), 1.1106);
    EXPECT_EQ(line["priceDecimal"], 4) << "the price is kept to the decimals it needs";
    EXPECT_EQ(credit(From::receipt).cause(), "CREDIT_NOTE_LINE_CREDITED") << "nothing is left";
}

// Oil bought by the box: 3 boxes of 4 pieces at 10.05 come to 30.15, billed
// 28.64 less 5 %. A return of one box made (9.55), the next note copies the
// two boxes left, their pieces and kilos in the same share, at what is left
// over them: 19.09, not the three boxes at 6.363.
TEST_F(ArrivalCreditLimitsTest, ALaterNoteCopiesTheBoxesLeftAtWhatIsLeft)
{
    receiptId = document(9, "C")["id"];
    oilLine = ok("POST",
                 "/Arrival/Detail/New",
                 newLine(receiptId, 33, "C", 3, 12, 55.2, 10.05, 2))["id"];
    expectMoney(discounted(receiptId, 5.0)["totalAmountLines"], 28.64, "30.15 less 5 %");
    const long long first = credit(From::oil, "RETURN").response()["id"];
    ok("PUT", "/Arrival/Detail/Update", withGoods(updateOf(linesOf(first).at(0), "N"), 1, 4, 18.4));
    expectMoney(header(first)["totalAmountLines"], 9.55, "a box at 28.64 / 3");

    const Answer rest = credit(From::oil, "RETURN");
    ASSERT_EQ(rest.status, 200) << rest.body.dump();
    const json line = linesOf(rest.response()["id"]).at(0);
    expectMoney(line["box"], 2, "the boxes not yet returned");
    expectMoney(line["unit"], 8, "their pieces");
    expectMoney(line["weight"], 36.8, "their kilos");
    expectMoney(rest.response()["totalAmountLines"], 19.09, "28.64 billed, 9.55 returned");
    EXPECT_EQ(credit(From::oil, "RETURN").cause(), "CREDIT_NOTE_LINE_CREDITED")
        << "nothing is left";
}

// A return to the supplier takes back no more boxes than were bought less
// those returned, whatever it credits: of the oil's 6 boxes, 5 returned, a
// next return typed 3 boxes at 0.01 is refused, where it took 3 boxes out
// of stock; the box left is taken.
TEST_F(ArrivalCreditLimitsTest, AReturnTakesBackNoMoreBoxesThanAreLeft)
{
    const long long first = credit(From::oil, "RETURN").response()["id"];
    ok("PUT", "/Arrival/Detail/Update", withGoods(updateOf(linesOf(first).at(0), "N"), 5, 20, 92));
    const long long next = credit(From::oil, "RETURN").response()["id"];
    const auto typed = [&](double boxes) {
        json line = withGoods(updateOf(linesOf(next).at(0), "N"), boxes, 4 * boxes, 18.4 * boxes);
        line["priceEntry"] = 0.01;
        return send("PUT", "/Arrival/Detail/Update", line);
    };
    const Answer beyond = typed(3);
    EXPECT_EQ(beyond.cause(), "CREDIT_NOTE_BEYOND_RETURNABLE") << beyond.body.dump();
    EXPECT_NE(beyond.body.dump().find("takes back 3 where 1 are left to take back"), std::string::npos)
        << beyond.body.dump();
    EXPECT_EQ(typed(1).status, 200) << "the box left";
}

} // namespace
} // namespace zavo::server::testing
