// Days and months as the user in Paris means them: a sale delivered late on
// the last evening of January belongs to January in the excise and
// goods-trade declarations and in the statistics, one of half past midnight
// on the first of February to February, whatever form its instant is stored
// in; a customer created just after midnight counts in the new month on the
// homes; invoices of one local day are in order whatever their zone.
#include "domains/document_json.h"
#include "domains/drm.h"
#include "domains/sales_records.h"
#include "domains/stock_records.h"
#include "iso_time.h"
#include "paris_stored_days.h"
#include "server_fixture.h"
#include "server_state.h"
#include "time_zone_guard.h"

#include <set>

namespace zavo::server::testing {
namespace {

class LocalMonthEdgesTest : protected zavo::test::InParis, public AdminEngineTest
{
protected:
    ServerState &state() { return engine.state(); }

    // The sales that move goods (confirmed, validated, invoiced) delivered in
    // the demo November: the ones every declaration of that month reads.
    std::vector<json> novemberSales()
    {
        std::vector<json> moved;
        for (const json &sale : state().store.all("Sale")) {
            const std::string status = sale.value("status", "");
            if ((status == "C" || status == "V" || status == "F")
                && localMonthOf(sale.value("deliveryDate", "")) == "2026-11")
                moved.push_back(sale);
        }
        return moved;
    }

    void deliverAt(std::vector<json> sales, const std::string &stored)
    {
        for (json &sale : sales) {
            sale["deliveryDate"] = stored;
            state().store.put("Sale", sale);
        }
    }

    double wineExits(int year, int month)
    {
        for (const json &line : drm::computedLines(state(), drm::Period{year, month}))
            if (line["taxProductApplianceCode"] == "VIN-TRANQ")
                return line["exits"].get<double>();
        ADD_FAILURE() << "no wine line in " << month << "/" << year;
        return -1;
    }

    // The sales documents a custom query counts between two days.
    double salesCounted(const char *from, const char *to)
    {
        const json groups = ok("POST",
                               "/Stat/Custom/GroupBy",
                               {{"table_slug", "sal_header"},
                                {"group_by", {"order_status"}},
                                {"date_from", from},
                                {"date_to", to},
                                {"fields",
                                 {{{"path", nullptr}, {"aggregator", "sum"}, {"name", nullptr}, {"key", "n"}}}}});
        double count = 0;
        for (const auto &[status, values] : groups.items())
            count += values["n"].get<double>();
        return count;
    }

    // The documents behind a month's dispatch declaration, built anew.
    long long dispatchedDocuments(int year, int month)
    {
        const QueryMap period{{"year", std::to_string(year)},
                              {"month", std::to_string(month)},
                              {"flow", "D"}};
        const json existing = send("GET", "/Intrastat/GetByPeriod", nullptr, period).response();
        const json declaration = existing.is_object()
                                     ? ok("PUT", "/Intrastat/Recalculate", nullptr, period)
                                     : ok("POST",
                                          "/Intrastat/New",
                                          {{"year", year}, {"month", month}, {"flow", "D"},
                                           {"includeConfirmed", true}, {"includeInvoiced", true},
                                           {"notes", ""}});
        long long documents = 0;
        for (const json &line : declaration["lines"])
            documents += line["documentCount"].get<long long>();
        return documents;
    }

    long long operatorCustomersThisMonth()
    {
        return ok("GET", "/Dashboard/Home/Operator")["monthCustomerCreatedCount"].get<long long>();
    }
    long long customersActiveThisMonth()
    {
        return ok("GET", "/Dashboard/Customer")["customerActifNumberThisMonth"].get<long long>();
    }
};

TEST_F(LocalMonthEdgesTest, ASaleOfTheLastEveningCountsInItsMonthAndOneAfterMidnightInTheNext)
{
    const std::vector<json> sales = novemberSales();
    ASSERT_FALSE(sales.empty());
    const double exits = wineExits(2026, 11);
    const long long dispatched = dispatchedDocuments(2026, 11);
    ASSERT_GT(exits, 0);
    ASSERT_GT(dispatched, 0);

    struct Case
    {
        const char *stored;
        int month; // 1: January, 2: February
    };
    for (const Case &c : {Case{"2027-01-31T22:30:00.000Z", 1},
                          Case{"2027-01-31T23:30:00.000+01:00", 1},
                          Case{"2027-01-31T23:30:00.000", 1},
                          Case{"2027-01-31T23:30:00.000Z", 2},
                          Case{"2027-02-01T00:30:00.000+01:00", 2},
                          Case{"2027-02-01T00:30:00", 2}}) {
        SCOPED_TRACE(c.stored);
        deliverAt(sales, c.stored);
        const bool january = c.month == 1;
        EXPECT_DOUBLE_EQ(wineExits(2027, 1), january ? exits : 0);
        EXPECT_DOUBLE_EQ(wineExits(2027, 2), january ? 0 : exits);
        EXPECT_EQ(dispatchedDocuments(2027, 1), january ? dispatched : 0);
        EXPECT_EQ(dispatchedDocuments(2027, 2), january ? 0 : dispatched);
        const double counted = static_cast<double>(sales.size());
        EXPECT_EQ(salesCounted("2027-01-01", "2027-01-31"), january ? counted : 0);
        EXPECT_EQ(salesCounted("2027-02-01", "2027-02-28"), january ? 0 : counted);
        EXPECT_EQ(salesCounted("2027-01-31T00:00:00", "2027-01-31T23:59:59"), january ? counted : 0);
    }
}

TEST_F(LocalMonthEdgesTest, ACustomerCreatedJustAfterMidnightOnTheFirstCountsInTheNewMonth)
{
    const auto at = [](const char *text) { return *parseIsoTime(text); };
    state().clock.setNow(at("2027-02-01T09:00:00+01:00"));
    signInAdmin(); // the session started a month earlier has expired
    const long long before = operatorCustomersThisMonth();
    const long long activeBefore = customersActiveThisMonth();

    json customer = state().store.all("Customer").front();
    for (const char *created : {"2027-01-31T22:30:00.000000Z", "2027-01-31T23:30:00.000000Z"}) {
        customer["id"] = state().store.nextId("Customer");
        customer["createDate"] = created;
        state().store.put("Customer", customer);
    }

    // 23:30 UTC on the 31st is half past midnight on the 1st in Paris.
    EXPECT_EQ(operatorCustomersThisMonth(), before + 1);
    EXPECT_EQ(customersActiveThisMonth(), activeBefore + 1);
    state().clock.setNow(at("2027-01-31T23:45:00+01:00"));
    signInAdmin();
    EXPECT_EQ(operatorCustomersThisMonth(), 1) << "the one of 23:30 in Paris, on the 31st";
}

TEST_F(LocalMonthEdgesTest, TheRollingWeekAndMonthOfOrdersGoBackCalendarDaysAcrossAClockChange)
{
    const auto at = [](const char *text) { return *parseIsoTime(text); };
    const struct
    {
        const char *now, *placed;
        long long inWeek, inMonth;
    } cases[] = {
        // Sunday 11:00 after the October change: a week back is 11:00 on the
        // 24th, 169 hours before; 11:30 on the 24th is within the week.
        {"2027-10-31T11:00:00+01:00", "2027-10-24T11:30:00+02:00", 1, 1},
        {"2027-10-31T11:00:00+01:00", "2027-10-24T10:30:00+02:00", 0, 1},
        {"2027-10-31T11:00:00+01:00", "2027-10-01T11:30:00+02:00", 0, 1},
        {"2027-10-31T11:00:00+01:00", "2027-10-01T10:30:00+02:00", 0, 0},
        // Half past one on the Sunday after the March change: a week back is
        // half past one on the 28th, before the change, 167 hours before.
        {"2027-04-04T01:30:00+02:00", "2027-03-28T01:00:00+01:00", 0, 1},
        {"2027-04-04T01:30:00+02:00", "2027-03-28T01:45:00+01:00", 1, 1},
    };
    json sale = state().store.all("Sale").front();
    sale["type"] = "ORDER";
    sale["status"] = "O";
    sale["customerId"] = state().store.nextId("Customer") + 1000; // a customer no order has
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.now) + " placed " + c.placed);
        state().clock.setNow(at(c.now));
        signInAdmin();
        const json before = ok("GET", "/Dashboard/Customer");
        sale["id"] = state().store.nextId("Sale");
        sale["customerId"] = sale["customerId"].get<long long>() + 1;
        sale["createDate"] = Clock::iso(at(c.placed));
        state().store.put("Sale", sale);
        const json after = ok("GET", "/Dashboard/Customer");
        EXPECT_EQ(after["customerOrderingNumberInWeek"].get<long long>(),
                  before["customerOrderingNumberInWeek"].get<long long>() + c.inWeek);
        EXPECT_EQ(after["customerOrderingNumberInMonth"].get<long long>(),
                  before["customerOrderingNumberInMonth"].get<long long>() + c.inMonth);
    }
}

TEST_F(LocalMonthEdgesTest, TheFirstExcisePeriodIsTheLocalMonthOfTheModulesStart)
{
    for (const json &declaration : state().store.all(drm::kDeclarations))
        state().store.remove(drm::kDeclarations, declaration["id"].get<long long>());
    json parameters = state().store.all("AlcoholParameter").front();
    for (const auto &[stored, period] : {std::pair{"2026-12-31T23:00:00.000Z", "2027-01-01"},
                                         std::pair{"2027-01-01T00:00:00.000+01:00", "2027-01-01"},
                                         std::pair{"2027-01-01T00:00:00.000", "2027-01-01"},
                                         std::pair{"2027-01-31T23:30:00.000", "2027-01-01"}}) {
        SCOPED_TRACE(stored);
        parameters["drmStartDate"] = stored;
        state().store.put("AlcoholParameter", parameters);
        EXPECT_EQ(ok("GET", "/DRM/GetNextPeriod").get<std::string>().substr(0, 10), period);
    }
}

TEST_F(LocalMonthEdgesTest, AnInvoiceOfTheSameLocalDayAsTheLastOneIsInOrder)
{
    json invoice = state().store.all(sales::kInvoices).front();
    invoice["id"] = state().store.nextId(sales::kInvoices);
    invoice["invoiceDate"] = "2027-02-01T00:30:00.000+01:00";
    state().store.put(sales::kInvoices, invoice);

    // 23:45 UTC on the 31st is the first of February in Paris, like the last invoice.
    EXPECT_NO_THROW(sales::requireInvoiceDateInOrder(state(), json("2027-01-31T23:45:00.000Z")));
    EXPECT_THROW(sales::requireInvoiceDateInOrder(state(), json("2027-01-31T22:45:00.000Z")), ApiError)
        << "23:45 on the 31st in Paris is before the last invoicing day";
}

// The wine regime holds three rates from New Year 2026, one per third-party
// regime; the declaration takes the lowest regime's (id 2), whatever form
// each start date is stored in.
// Notes invoiced on their own delivery days are invoiced day after day: one
// of half past midnight stored in UTC comes after one of the evening before,
// although its UTC text starts with that evening's day.
TEST_F(LocalMonthEdgesTest, NotesInvoicedOnTheirDeliveryDaysGoInLocalDayOrder)
{
    std::vector<json> notes;
    std::set<json> customers;
    for (const json &sale : state().store.all(sales::kHeaders))
        if (sale.value("status", "") == "C" && sale.value("invoiceId", json()).is_null()
            && sale.value("type", "") == "ORDER" && customers.insert(sale["customerId"]).second
            && notes.size() < 2)
            notes.push_back(sale);
    ASSERT_EQ(notes.size(), 2u) << "the demo keeps confirmed notes of two customers";
    notes[0]["deliveryDate"] = "2031-06-01T22:30:00.000Z"; // 00:30 on 2 June in Paris
    notes[1]["deliveryDate"] = "2031-06-01T10:00:00.000";
    for (const json &note : notes)
        state().store.put(sales::kHeaders, note);

    const json issued = ok("POST",
                           "/Sale/Invoice/Generate",
                           {{"deliveryNotesIds", {notes[0]["id"], notes[1]["id"]}},
                            {"invoiceDate", nullptr},
                            {"customerCode", notes[0].value("customerCode", "")}});
    ASSERT_EQ(issued.size(), 2u) << issued.dump();
    std::vector<std::string> days;
    for (const json &invoice : issued)
        days.push_back(localDayOf(invoice["invoiceDate"].get<std::string>()));
    EXPECT_EQ(days, (std::vector<std::string>{"2031-06-01", "2031-06-02"}));
}

TEST_F(LocalMonthEdgesTest, TheRateInForceIsChosenByTheLocalDayItStartsNotByItsText)
{
    const auto wineRateId = [this](int month) -> long long {
        for (const json &line : drm::computedLines(state(), drm::Period{2026, month}))
            if (line["taxProductApplianceCode"] == "VIN-TRANQ")
                return line["taxEntryId"].get<long long>();
        return -1;
    };
    const auto startOn = [this](long long id, const char *start) {
        json rate = *state().store.find("TaxRate", id);
        rate["startDate"] = start;
        state().store.put("TaxRate", rate);
    };
    ASSERT_EQ(wineRateId(11), 2);

    struct Case
    {
        long long rate;
        const char *start;
    };
    for (const Case &c : {Case{5, "2026-01-01T00:00:00Z"},
                          Case{5, "2026-01-01T00:00:00.000+01:00"},
                          Case{5, "2026-01-01T18:00:00"},
                          Case{4, "2025-12-31T23:00:00Z"},
                          Case{2, "2026-01-01"},
                          Case{2, "2025-12-31T23:30:00.000000Z"}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " from " + c.start);
        const json before = *state().store.find("TaxRate", c.rate);
        startOn(c.rate, c.start);
        EXPECT_EQ(wineRateId(11), 2);
        state().store.put("TaxRate", before);
    }

    // A new rate of the lowest regime from the first of November in Paris,
    // stored as the UTC evening before, holds for November and not October.
    json november = *state().store.find("TaxRate", 2);
    november["id"] = state().store.nextId("TaxRate");
    november["startDate"] = "2026-10-31T23:30:00Z";
    state().store.put("TaxRate", november);
    EXPECT_EQ(wineRateId(11), november["id"].get<long long>());
    EXPECT_EQ(wineRateId(10), 2);
}

// Days added to a moment, as a back-order's type adds them to its delivery,
// are days of the Paris calendar across the nights the clocks change.
TEST_F(LocalMonthEdgesTest, DaysAddedToAMomentAreLocalDaysAcrossAClockChange)
{
    struct Case
    {
        const char *from;
        int days;
        const char *to;
        const char *localDay;
    };
    for (const Case &c :
         {// Half past midnight on 21 October in summer time, a week on.
          Case{"2026-10-20T22:30:00.000Z", 7, "2026-10-27T23:30:00.000000Z", "2026-10-28"},
          // Half past eleven on 28 March in winter time, a day on.
          Case{"2026-03-28T22:30:00+00:00", 1, "2026-03-29T21:30:00.000000Z", "2026-03-29"},
          Case{"2026-10-25T00:00:00.000", 1, "2026-10-26T00:00:00.000", "2026-10-26"},
          Case{"2028-02-28", 1, "2028-02-29", "2028-02-29"}}) {
        SCOPED_TRACE(c.from);
        const std::string moved = addDays(c.from, c.days);
        EXPECT_EQ(moved, c.to);
        EXPECT_EQ(localDayOf(moved), c.localDay);
    }
}

// A lot's code names the month it was received in Paris: a receipt or a
// production of half past midnight on the first, stamped in UTC on the
// evening before, opens the new month's codes.
TEST_F(LocalMonthEdgesTest, ALotIsCodedByTheLocalMonthItWasReceivedIn)
{
    const json product = *state().store.find("Product", 1);
    const std::string productCode = product["code"];
    for (const auto &form : zavo::test::kParisStoredDays) {
        SCOPED_TRACE(form.stored);
        json lot;
        state().database.transaction([&] {
            lot = stock::createLot(state(), product, json(), {{"deliveryDate", form.stored}},
                                   json::array(), std::nullopt);
        });
        const std::string day = form.localDay;
        const std::string prefix = "L" + day.substr(2, 2) + day.substr(5, 2) + "-" + productCode;
        EXPECT_EQ(lot["lotCode"].get<std::string>().rfind(prefix, 0), 0u)
            << lot["lotCode"] << " does not start with " << prefix;
    }
}

} // namespace
} // namespace zavo::server::testing
