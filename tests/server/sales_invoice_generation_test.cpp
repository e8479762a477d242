// Invoicing a batch of delivery notes on the local server: the notes are
// grouped per customer (never two customers on one invoice), the numbers
// follow the last invoice, invoices dated by their notes are never dated
// before the last invoice, and the run needs the right to run sales.
#include "sale_line_body.h"
#include "server_fixture.h"

#include <map>
#include <set>

namespace zavo::server::testing {
namespace {

class SaleInvoiceGenerationTest : public AdminEngineTest
{
protected:
    json header(long long id) { return ok("GET", "/Sale/GetById", nullptr, {{"id", std::to_string(id)}}); }

    // A confirmed delivery note of the customer, delivered on `day`.
    long long confirmedNote(long long customerId, const std::string &day = "2026-12-16")
    {
        const long long id = ok("POST",
                                "/Sale/New",
                                {{"customerId", customerId},
                                 {"desiredDeliveryDate", day + "T00:00:00.000"},
                                 {"state", "O"},
                                 {"documentLanguageIdentifier", nullptr}})["id"];
        ok("POST", "/Sale/Detail/New", oneBoxSaleLine(id, 25));
        ok("POST", "/Sale/Confirm", id, {{"id", std::to_string(id)}});
        return id;
    }
    Answer generate(const std::vector<long long> &ids, const json &date)
    {
        return send("POST",
                    "/Sale/Invoice/Generate",
                    {{"deliveryNotesIds", ids}, {"invoiceDate", date}, {"customerCode", "C0001"}});
    }
    long long highestNumber()
    {
        const json page = ok("POST",
                             "/Sale/Invoice/Search",
                             {{"_Page", 1}, {"_Take", 1}, {"_SortBy", {{"invoice", "DESC"}}}});
        return page["dataList"].empty() ? 0 : page["dataList"][0]["invoice"].get<long long>();
    }
};

// C0001 and C0002 group their notes; C0004 asks for one invoice per note.
TEST_F(SaleInvoiceGenerationTest, OneRunGivesEachGroupingCustomerOneInvoiceNumberedAfterTheLast)
{
    const long long a1 = confirmedNote(1), b1 = confirmedNote(2), a2 = confirmedNote(1),
                    b2 = confirmedNote(2), c1 = confirmedNote(4), c2 = confirmedNote(4);
    const long long last = highestNumber();
    // The customer code of the body names the first note's customer only: the
    // server bills each note to its own customer.
    const Answer answer = generate({a1, b1, a2, b2, c1, c2}, "2026-12-28T00:00:00.000");
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    const json issued = answer.response();
    ASSERT_EQ(issued.size(), 4u) << issued.dump();
    std::set<long long> numbers;
    for (const auto &invoice : issued)
        numbers.insert(invoice["invoice"].get<long long>());
    EXPECT_EQ(numbers, (std::set<long long>{last + 1, last + 2, last + 3, last + 4}));

    std::map<long long, std::set<long long>> notesOfInvoice;
    for (long long note : {a1, b1, a2, b2, c1, c2}) {
        const json billed = header(note);
        EXPECT_EQ(billed["status"], "F");
        notesOfInvoice[billed["invoiceId"].get<long long>()].insert(note);
    }
    ASSERT_EQ(notesOfInvoice.size(), 4u);
    std::set<std::set<long long>> groups;
    for (const auto &[invoice, notes] : notesOfInvoice)
        groups.insert(notes);
    EXPECT_EQ(groups, (std::set<std::set<long long>>{{a1, a2}, {b1, b2}, {c1}, {c2}}));
    // Each invoice lists exactly the notes it bills.
    for (const auto &[invoice, notes] : notesOfInvoice) {
        const json billedNotes
            = ok("GET", "/Sale/GetByInvoiceId", nullptr, {{"invoice_id", std::to_string(invoice)}});
        std::set<long long> listed;
        for (const auto &note : billedNotes)
            listed.insert(note["id"].get<long long>());
        EXPECT_EQ(listed, notes) << "invoice " << invoice;
    }
}

TEST_F(SaleInvoiceGenerationTest, InvoicesDatedByTheirNotesFollowDateOrderAndNeverGoBeforeTheLast)
{
    const long long late = confirmedNote(2, "2027-01-12");
    const long long early = confirmedNote(1, "2027-01-10");
    const Answer dated = generate({late, early}, nullptr);
    ASSERT_EQ(dated.status, 200) << dated.body.dump();
    // Made in date order: the earlier delivery gets the lower number.
    ASSERT_EQ(dated.response().size(), 2u);
    EXPECT_EQ(dated.response()[0]["invoiceDate"].get<std::string>().substr(0, 10), "2027-01-10");
    EXPECT_EQ(dated.response()[1]["invoiceDate"].get<std::string>().substr(0, 10), "2027-01-12");
    EXPECT_LT(dated.response()[0]["invoice"], dated.response()[1]["invoice"]);

    // A note delivered before the last invoice cannot be dated by its delivery:
    // the whole run is refused and no note of it is invoiced.
    const long long inOrder = confirmedNote(3, "2027-01-13");
    const long long tooEarly = confirmedNote(5, "2027-01-11");
    const long long last = highestNumber();
    const Answer refused = generate({inOrder, tooEarly}, nullptr);
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.cause(), "INVOICE_DATE_BEFORE_LAST");
    EXPECT_TRUE(header(inOrder)["invoiceId"].is_null());
    EXPECT_TRUE(header(tooEarly)["invoiceId"].is_null());
    EXPECT_EQ(highestNumber(), last);
}

TEST_F(SaleInvoiceGenerationTest, AUserWithoutTheRightToRunSalesCannotInvoice)
{
    const long long note = confirmedNote(1);
    const json profiles = ok("POST", "/User/Profile/Search", json{{"_Page", 1}, {"_Take", -1}});
    json operatorProfile;
    for (const auto &profile : profiles["dataList"])
        if (profile["code"] == "OPERATOR")
            operatorProfile = profile;
    ASSERT_TRUE(operatorProfile.is_object());
    json saleRight;
    for (const auto &right : operatorProfile["rights"])
        if (right["key"] == "sale")
            saleRight = right;
    ASSERT_TRUE(saleRight.is_object());
    ok("PUT",
       "/User/Profile/Update",
       {{"profileId", operatorProfile["id"]},
        {"name", operatorProfile["name"]},
        {"rights",
         {{{"action", "UPDATE"},
           {"rightId", saleRight["id"]},
           {"canCreate", true},
           {"canRead", true},
           {"canUpdate", true},
           {"canDelete", true},
           {"canExecute", false}}}}});
    token = signIn("operator", "operator");
    ASSERT_FALSE(token.empty());
    const Answer refused = generate({note}, "2026-12-28T00:00:00.000");
    EXPECT_EQ(refused.cause(), "ACCESS_DENIED");
    EXPECT_NE(refused.status, 200);
    signInAdmin();
    EXPECT_TRUE(header(note)["invoiceId"].is_null());
    EXPECT_EQ(generate({note}, "2026-12-28T00:00:00.000").status, 200);
}

} // namespace
} // namespace zavo::server::testing
