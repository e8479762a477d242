// The days the lists' searches take are the local calendar days of Paris: a
// record of half past midnight stored as the UTC moment of the evening before
// is found on its own day, on both sides of the spring and autumn clock
// changes, and the pages and counts hold only that day's records.
#include "clock.h"
#include "iso_time.h"
#include "paris_stored_days.h"
#include "server_fixture.h"
#include "server_state.h"
#include "time_zone_guard.h"

namespace zavo::server::testing {
namespace {

ServerOptions beforeTheSpringChange()
{
    ServerOptions options = memoryOptions();
    options.startAt = parseIsoTime("2027-03-22T10:00:00");
    return options;
}

using StoredForm = zavo::test::StoredLocalDay;
constexpr auto &kStoredForms = zavo::test::kParisStoredDays;

// A search that takes the "_create_date_from" / "_create_date_to" bounds, and
// the collection its rows come from.
struct CreatedSearch
{
    const char *path;
    const char *collection;
    json body;
    bool ofOneHeader = false; // asked with the "header_id" of the record's document
};

const std::vector<CreatedSearch> &createdSearches()
{
    static const std::vector<CreatedSearch> searches{
        {"/Sale/Search", "Sale", json::object()},
        {"/Sale/Invoice/Search", "SaleInvoice", json::object()},
        {"/Arrival/Purchase/Search", "Arrival", json::object()},
        {"/Arrival/Invoice/Search", "ArrivalInvoice", json::object()},
        {"/Stock/Lot/Search", "Lot", {{"distinct_warehouse", false}}},
        {"/Ai/PurchaseInvoice/Search", "AiPurchaseInvoice", json::object()},
        {"/DRM/Search", "DRMDeclaration", json::object()},
        {"/Intrastat/Search", "Intrastat", json::object()},
        {"/Accounting/VatLineAccountingBreakdown/Search", "VatLineAccountingBreakdown", json::object()},
        {"/Customer/Search", "Customer", json::object()},
        {"/Supplier/Search", "Supplier", json::object()},
        {"/Product/Search", "Product", json::object()},
        {"/Arrival/Detail/Search", "ArrivalDetail", json::object(), true},
    };
    return searches;
}

std::string movedBy(const std::string &stored, std::chrono::seconds by)
{
    return Clock::iso(*parseIsoTime(stored) + by);
}

using zavo::test::neighbourOf;

class SearchLocalDaysTest : protected zavo::test::InParis, public EngineTest
{
protected:
    SearchLocalDaysTest()
        : EngineTest({}, beforeTheSpringChange())
    {}

    void SetUp() override { signInAdmin(); }

    ServerState &state() { return engine.state(); }

    // A new order delivered at `stored`, entered after every other, so the
    // first row of a search's first page.
    long long saleDeliveredAt(const std::string &stored)
    {
        json sale = state().store.all("Sale").front();
        const long long id = state().store.nextId("Sale");
        sale["id"] = id;
        sale["header"] = "BC-DAY-" + std::to_string(id);
        sale["deliveryDate"] = stored;
        sale["createDate"] = "2027-12-31T10:00:00.000000Z";
        state().store.put("Sale", sale);
        return id;
    }

    json salesDeliveredOn(const std::string &day, int take)
    {
        return ok("POST",
                  "/Sale/Search",
                  {{"_Page", 1}, {"_Take", take}, {"delivery_date", day + "T00:00:00.000"}});
    }

    bool listed(const json &page, long long id)
    {
        for (const json &row : page["dataList"])
            if (row["id"] == id)
                return true;
        return false;
    }
};

TEST_F(SearchLocalDaysTest, TheSalesDeliveredOnADayAreThoseOfItsLocalDay)
{
    for (const StoredForm &form : kStoredForms) {
        SCOPED_TRACE(form.stored);
        const long long sale = saleDeliveredAt(form.stored);
        const json every = salesDeliveredOn(form.localDay, -1);
        EXPECT_TRUE(listed(every, sale));
        for (const json &row : every["dataList"])
            EXPECT_EQ(localDayOf(row["deliveryDate"].get<std::string>()), form.localDay)
                << row["deliveryDate"];
        // The day is kept before the page is cut: the first page of one row
        // is this sale, and the count is the day's.
        const json first = salesDeliveredOn(form.localDay, 1);
        ASSERT_EQ(first["dataList"].size(), 1u);
        EXPECT_EQ(first["dataList"][0]["id"], sale);
        EXPECT_EQ(first["totalListCount"], every["dataList"].size());
        for (const int days : {-1, 1})
            EXPECT_FALSE(listed(salesDeliveredOn(neighbourOf(form.localDay, days), -1), sale))
                << "on the day " << days << " from its own";
        // The sale is taken off its day so the next one is first there.
        json stored = *state().store.find("Sale", sale);
        stored["deliveryDate"] = nullptr;
        state().store.put("Sale", stored);
    }
    // The day of a chosen date given as the UTC moment of its local midnight.
    const long long sale = saleDeliveredAt("2027-10-30T22:30:00.000Z");
    const json page = ok("POST",
                         "/Sale/Search",
                         {{"_Page", 1}, {"_Take", -1}, {"delivery_date", "2027-10-30T22:00:00.000Z"}});
    EXPECT_TRUE(listed(page, sale));
}

TEST_F(SearchLocalDaysTest, ADayGivenAsTheLastCreationDayKeepsAllOfIt)
{
    for (const CreatedSearch &search : createdSearches()) {
        SCOPED_TRACE(search.path);
        if (state().store.all(search.collection).empty()) // the demo declares no trade yet
            state().store.put(search.collection, {{"id", 1}, {"periodYear", 2027}, {"periodMonth", 3}});
        const std::vector<json> records = state().store.all(search.collection);
        ASSERT_FALSE(records.empty());
        json record = records.front();
        const json id = record["id"];
        const auto found = [&](const json &from, const json &to) {
            json body = search.body;
            body["_Page"] = 1;
            body["_Take"] = -1;
            body["_create_date_from"] = from;
            body["_create_date_to"] = to;
            QueryMap query;
            if (search.ofOneHeader)
                query = {{"header_id", record["headerId"].dump()}};
            const json answer = ok("POST", search.path, body, query);
            for (const json &row : answer["dataList"])
                if (row["id"] == id)
                    return true;
            return false;
        };
        for (const StoredForm &form : kStoredForms) {
            SCOPED_TRACE(form.stored);
            record["createDate"] = form.stored;
            state().store.put(search.collection, record);
            const std::string day = form.localDay;
            const std::string midnight = day + "T00:00:00.000";
            EXPECT_TRUE(found(midnight, midnight)) << "the day chosen as both bounds";
            EXPECT_TRUE(found(nullptr, day)) << "a date alone as the last day";
            EXPECT_FALSE(found(nullptr, neighbourOf(day, -1) + "T00:00:00.000")) << "up to the day before";
            EXPECT_FALSE(found(neighbourOf(day, 1) + "T00:00:00.000", nullptr)) << "from the day after";
            // A bound with a time of day is that moment.
            EXPECT_TRUE(found(form.stored, form.stored)) << "its own moment as both bounds";
            EXPECT_FALSE(found(nullptr, movedBy(form.stored, -std::chrono::seconds(1)))) << "up to a second before";
            EXPECT_FALSE(found(movedBy(form.stored, std::chrono::seconds(1)), nullptr)) << "from a second after";
        }
        state().store.put(search.collection, records.front());
    }
}

// A session opened at a moment is listed when its local day is chosen as both
// bounds of the opening date, and not when the day before is the last.
TEST_F(SearchLocalDaysTest, ASessionIsListedOnTheLocalDayItWasOpened)
{
    for (const StoredForm &form : kStoredForms) {
        SCOPED_TRACE(form.stored);
        // The clock is set to the whole second: a second later stays on the day.
        state().clock.setNow(*parseIsoTime(form.stored) + std::chrono::seconds(1));
        const std::string opened = signIn("admin", "admin");
        ASSERT_FALSE(opened.empty());
        const auto listed = [&](const std::string &from, const std::string &to) {
            const Answer answer = send("POST",
                                       "/User/Token/Search",
                                       {{"userId", 1}, {"_create_date_from", from}, {"_create_date_to", to}},
                                       {},
                                       opened);
            EXPECT_EQ(answer.status, 200) << answer.body.dump();
            for (const json &session : answer.response()["dataList"])
                if (session["token"] == opened)
                    return true;
            return false;
        };
        const std::string day = std::string(form.localDay) + "T00:00:00.000";
        EXPECT_TRUE(listed(day, day));
        EXPECT_TRUE(listed(form.localDay, form.localDay)) << "days written as dates alone";
        EXPECT_FALSE(listed(neighbourOf(form.localDay, -1), neighbourOf(form.localDay, -1)));
    }
}

// A change made at a moment is in the history of its local day, whether the
// period's bounds are sent as local midnights or as dates alone.
TEST_F(SearchLocalDaysTest, AChangeIsInTheHistoryOfItsLocalDay)
{
    ASSERT_EQ(send("POST", "/Configuration/Language/New", {{"code", "de-AT"}, {"name", "Wien"}}).status,
              200);
    json event = state().store.all("AuditEvent").back();
    for (const StoredForm &form : kStoredForms) {
        SCOPED_TRACE(form.stored);
        event["date"] = form.stored;
        state().store.put("AuditEvent", event);
        const auto listed = [&](const std::string &from, const std::string &to) {
            const json page = ok("POST",
                                 "/Audit/Search",
                                 {{"_Page", 0},
                                  {"_Take", -1},
                                  {"region", event["region"]},
                                  {"date_from", from},
                                  {"date_to", to}});
            for (const json &row : page["dataList"])
                if (row["id"] == event["id"])
                    return true;
            return false;
        };
        const std::string day = form.localDay;
        const std::string midnight = day + "T00:00:00.000";
        EXPECT_TRUE(listed(midnight, midnight)) << "the day chosen as both bounds";
        EXPECT_TRUE(listed(day, day)) << "days written as dates alone";
        const std::string before = neighbourOf(day, -1), after = neighbourOf(day, 1);
        EXPECT_FALSE(listed(before + "T00:00:00.000", before + "T00:00:00.000")) << "the day before";
        EXPECT_FALSE(listed(after, after)) << "the day after";
    }
    EXPECT_EQ(send("POST", "/Audit/Search", {{"date_from", "yesterday"}}).status, 400);
}

} // namespace
} // namespace zavo::server::testing
