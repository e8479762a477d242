// A return credit note credits the crates that came back with the goods,
// not those the customer already handed back on a deposit return: each crate
// is credited once, and the deposit balance counts what the credit notes
// took back.
#include "iso_time.h"
#include "sales_test_support.h"
#include "time_zone_guard.h"

#include <functional>
#include <optional>

namespace zavo::server::testing {
namespace {

constexpr long long kReturnedSalmon = 1;   // SAUM01: one crate a box
constexpr long long kCrate = 124;  // CRATE, 1.50
constexpr long long kCrateCustomer = 7; // C0007
constexpr const char *kDelivered = "2026-12-16T00:00:00.000";

class ReturnedDepositsTest : public SalesTest
{
public:
    using SalesTest::ok;

    // A delivered sale of `boxes` boxes of salmon to the customer, its crates billed.
    json deliveredSale(double boxes,
                       long long customer = kCrateCustomer,
                       const std::string &day = kDelivered)
    {
        const json sale = order(customer, "O", day);
        ok("POST",
           "/Sale/Detail/New",
           newLine(sale["id"], kReturnedSalmon, "N", boxes, 0, 5.5 * boxes, 14.52));
        ok("POST", "/Sale/Confirm", sale["id"], {{"id", sale["id"].dump()}});
        return sale;
    }

    void crateReturn(double crates,
                     const std::string &day,
                     const std::string &status,
                     long long customer = kCrateCustomer)
    {
        const json made = ok("POST",
                             "/Deposit/Return/Sale/New",
                             {{"customerId", customer},
                              {"date", day.empty() ? json() : json(day)},
                              {"remark", nullptr},
                              {"lines",
                               json::array({{{"depositProductId", kCrate},
                                             {"quantity", crates},
                                             {"unitPriceOverride", nullptr}}})}});
        if (status != "DRAFT")
            ok("PUT",
               "/Deposit/Return/Sale/Update",
               {{"returnId", made["id"]},
                {"status", status},
                {"date", day.empty() ? json() : json(day)},
                {"remark", nullptr},
                {"lines", made["lines"]}});
    }

    json returnCreditNote(const json &sale)
    {
        return ok("POST",
                  "/Sale/NewCreditNoteFromSale",
                  {{"headerId", sale["id"]},
                   {"creditNoteType", "RETURN"},
                   {"creditNoteReason", 46},
                   {"creditNoteDate", "2026-12-18T00:00:00.000"},
                   {"detailIds", nullptr}});
    }

    // The crates the credit note's lines credit, and their amount.
    std::pair<double, double> creditedCrates(const json &note)
    {
        double crates = 0, amount = 0;
        for (const auto &line : linesOf(note["id"]))
            for (const auto &deposit : line["deposits"])
                if (deposit["depositProductId"] == kCrate) {
                    crates += deposit["quantity"].get<double>();
                    amount += deposit["amountExcludingTax"].get<double>();
                }
        return {crates, amount};
    }

    std::vector<json> linesOf(const json &headerId)
    {
        return ok("POST",
                  "/Sale/Detail/Search",
                  {{"_Page", 1}, {"_Take", -1}, {"headerId", headerId}})["dataList"]
            .get<std::vector<json>>();
    }

    std::optional<double> crateBalance()
    {
        ok("POST", "/Deposit/Balance/RecalculAll");
        for (const auto &row : engine.state().store.all("DepositBalance"))
            if (row["partnerType"] == "CUSTOMER" && row["partnerId"] == kCrateCustomer
                && row["depositProductId"] == kCrate)
                return row["quantity"].get<double>();
        return std::nullopt;
    }
};

struct HandedBackCase
{
    const char *name;
    long long customer; // one for each case, so that no case hands back another's crates
    // What the customer hands back before the credit note is made.
    std::function<void(ReturnedDepositsTest &, long long customer)> before;
    double creditedCrates;
};

TEST_F(ReturnedDepositsTest, AReturnCreditNoteLeavesOutTheCratesAlreadyHandedBack)
{
    const HandedBackCase cases[] = {
        {"nothing handed back", 3, [](ReturnedDepositsTest &, long long) {}, 2},
        {"both crates returned on the delivery day",
         4,
         [](ReturnedDepositsTest &t, long long c) { t.crateReturn(2, kDelivered, "CONFIRMED", c); },
         0},
        {"one crate returned",
         5,
         [](ReturnedDepositsTest &t, long long c) {
             t.crateReturn(1, "2026-12-17T00:00:00.000", "CONFIRMED", c);
         },
         1},
        {"a return still a draft",
         6,
         [](ReturnedDepositsTest &t, long long c) { t.crateReturn(2, kDelivered, "DRAFT", c); },
         2},
        {"a return entered without a date",
         9,
         [](ReturnedDepositsTest &t, long long c) { t.crateReturn(2, "", "CONFIRMED", c); },
         0},
        {"a return dated before the delivery",
         8,
         [](ReturnedDepositsTest &t, long long c) {
             t.crateReturn(2, "2026-12-15T00:00:00.000", "CONFIRMED", c);
         },
         2},
    };
    for (const HandedBackCase &test : cases) {
        SCOPED_TRACE(test.name);
        const json sale = deliveredSale(2, test.customer);
        test.before(*this, test.customer);
        const json note = returnCreditNote(sale);
        const auto [crates, amount] = creditedCrates(note);
        EXPECT_DOUBLE_EQ(crates, test.creditedCrates);
        EXPECT_DOUBLE_EQ(amount, 1.5 * test.creditedCrates);
        expectMoney(header(note["id"])["totalAmountDeposit"],
                    1.5 * test.creditedCrates,
                    "the note's deposits");
    }
}

class ReturnedDepositsInParisTest : protected zavo::test::InParis, public ReturnedDepositsTest
{};

// At half past midnight in Paris on the delivery day UTC is still on the day
// before: a return entered then without a date is of the delivery day.
TEST_F(ReturnedDepositsInParisTest, AnUndatedReturnConfirmedJustAfterMidnightIsOfThatDay)
{
    engine.state().clock.setNow(*parseIsoTime("2026-12-16T00:30:00+01:00"));
    const json sale = deliveredSale(2);
    crateReturn(2, "", "CONFIRMED");
    EXPECT_DOUBLE_EQ(creditedCrates(returnCreditNote(sale)).first, 0);
}

// Two sales credited after one return of their crates: the crates handed
// back are left out once, by the first credit note.
TEST_F(ReturnedDepositsTest, ACrateHandedBackIsLeftOutByOneCreditNoteOnly)
{
    const json first = deliveredSale(2);
    const json second = deliveredSale(2);
    crateReturn(2, kDelivered, "CONFIRMED");
    EXPECT_DOUBLE_EQ(creditedCrates(returnCreditNote(first)).first, 0);
    EXPECT_DOUBLE_EQ(creditedCrates(returnCreditNote(second)).first, 2);
}

// Crates come back in a later month than their sale: October's two on
// 5 November, December's two on 10 December. The goods of both sales then
// come back on return credit notes, October's first: it leaves out the
// November crates, and December's note the December ones, not crediting them
// again because October's note could also have reached them.
TEST_F(ReturnedDepositsTest, EachCreditNoteLeavesOutTheCratesReturnedAfterItsOwnSale)
{
    const double before = crateBalance().value_or(0);
    const json october = deliveredSale(2, kCrateCustomer, "2026-10-12T00:00:00.000");
    crateReturn(2, "2026-11-05T00:00:00.000", "CONFIRMED");
    const json december = deliveredSale(2, kCrateCustomer, "2026-12-01T00:00:00.000");
    crateReturn(2, "2026-12-10T00:00:00.000", "CONFIRMED");
    for (const json &sale : {october, december}) {
        const json note = returnCreditNote(sale);
        EXPECT_DOUBLE_EQ(creditedCrates(note).first, 0) << "the note of " << sale["header"];
        ok("POST", "/Sale/Confirm", note["id"], {{"id", note["id"].dump()}});
    }
    EXPECT_DOUBLE_EQ(crateBalance().value_or(0), before)
        << "four crates billed, four handed back, none credited twice";
}

// What a confirmed return credit note credits comes off the crates the
// customer holds, as a deposit return's do.
TEST_F(ReturnedDepositsTest, TheBalanceTakesBackTheCratesACreditNoteCredits)
{
    const double before = crateBalance().value_or(0);
    const json sale = deliveredSale(2);
    EXPECT_DOUBLE_EQ(crateBalance().value_or(0), before + 2);
    const json note = returnCreditNote(sale);
    ok("POST", "/Sale/Confirm", note["id"], {{"id", note["id"].dump()}});
    EXPECT_DOUBLE_EQ(crateBalance().value_or(0), before);
}

// Crates handed back on a deposit return before the goods come back on a
// return credit note are taken off the balance once: by the return, the note
// leaving them out.
TEST_F(ReturnedDepositsTest, CratesHandedBackBeforeTheCreditNoteComeOffTheBalanceOnce)
{
    const double before = crateBalance().value_or(0);
    const json sale = deliveredSale(2);
    crateReturn(2, kDelivered, "CONFIRMED");
    EXPECT_DOUBLE_EQ(crateBalance().value_or(0), before);
    const json note = returnCreditNote(sale);
    ok("POST", "/Sale/Confirm", note["id"], {{"id", note["id"].dump()}});
    EXPECT_DOUBLE_EQ(creditedCrates(note).first, 0);
    EXPECT_DOUBLE_EQ(crateBalance().value_or(0), before);
}

} // namespace
} // namespace zavo::server::testing
