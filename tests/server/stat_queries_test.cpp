// The ad-hoc statistics queries answered from the folder's documents: sums
// per group equal the lines behind them, groups come largest first, filters
// and periods narrow the rows, raw rows are capped, and every table or field
// outside the shared catalogue is refused before anything is read.
#include "sales_test_support.h"

#include <cmath>
#include <map>
#include <regex>
#include <set>

namespace zavo::server::testing {
namespace {

// Fixture for the custom statistics queries. Tests add documents through the sales endpoints or
// edit the engine's store directly, then set the grouped answer against figures worked out by
// another route, so that a query is never compared with itself.
class StatQueriesTest : public SalesTest
{
protected:
    // The demo operator's profile reads the statistics and `reads` alone.
    void grantOperatorStatisticsAnd(const std::vector<std::string> &reads)
    {
        // The profile is copied, changed and put back whole. Its rights array is replaced rather
        // than extended, so what one case granted does not leak into the next, and a loop can call
        // this before each request.
        json profile = *engine.state().store.find("UserProfile", 2);
        profile["rights"] = json::array({{{"id", 1}, {"key", "statistics"}, {"canRead", true}}});
        // Each right is told apart by its "key", since the entries share one id. An empty list
        // leaves the statistics right alone, which is itself a case of the fixed reports test.
        for (const std::string &right : reads)
            profile["rights"].push_back({{"id", 1}, {"key", right}, {"canRead", true}});
        engine.state().store.put("UserProfile", profile);
    }

    // Sums of "amountExcludingTax" per product code over the stored lines
    // of the given documents.
    std::map<std::string, double> linesPerProduct(const std::vector<long long> &headers)
    {
        // The sums are added up here from the lines each document lists, without touching the
        // statistics endpoints. A product met on several lines or in several documents
        // accumulates, its entry starting at 0 on first use.
        std::map<std::string, double> sums;
        for (long long header : headers) {
            const json lines = ok("POST", "/Sale/Detail/Search", {{"headerId", header}});
            for (const json &line : lines["dataList"])
                sums[line["productCode"].get<std::string>()] += line["amountExcludingTax"].get<double>();
        }
        return sums;
    }

    // The answer is an object keyed by group name, each value an object keyed by the "key" of the
    // measures asked for, hence reads such as groups[code]["f0"].
    json groupBy(const json &body) { return ok("POST", "/Stat/Custom/GroupBy", body); }

    // Bounds are passed on exactly as written. That matters to callers, because a day named alone
    // and the same day at midnight select different rows.
    static json period(const char *from, const char *to)
    {
        return {{"date_from", from}, {"date_to", to}};
    }
};

TEST_F(StatQueriesTest, SumsPerProductEqualTheLinesOfThePeriodLargestFirst)
{
    // Two documents delivered in a week no demo document touches.
    const long long first = order(1, "O", "2027-03-02T00:00:00.000")["id"].get<long long>();
    // Product 25 is sold in both documents, so its group has to add up lines across headers: 36 x
    // 1.9 + 18 x 2.1 = 68.40 + 37.80 = 106.20.
    const long long second = order(2, "O", "2027-03-04T00:00:00.000")["id"].get<long long>();
    ok("POST", "/Sale/Detail/New", newLine(first, 25, "C", 2, 0, 36, 1.9));
    ok("POST", "/Sale/Detail/New", newLine(first, 22, "C", 1, 40, 0, 2.4));
    ok("POST", "/Sale/Detail/New", newLine(second, 25, "C", 1, 0, 18, 2.1));
    const auto expected = linesPerProduct({first, second});
    // Two groups are the least that make the order and the filter checks below mean something.
    ASSERT_EQ(expected.size(), 2u);

    // Measure f1 has no path, and its sum then counts rows instead of adding a field. "key"
    // chooses the name under which each measure comes back.
    json body{{"table_slug", "sal_detail"},
              {"group_by", {"product_code"}},
              {"date_from", "2027-03-01T00:00:00.000"},
              {"date_to", "2027-03-07T23:59:59.000"},
              {"fields",
               {{{"path", "total_excl_tax"}, {"aggregator", "sum"}, {"name", nullptr}, {"key", "f0"}},
                {{"path", nullptr}, {"aggregator", "sum"}, {"name", nullptr}, {"key", "f1"}}}}};
    const json groups = groupBy(body);
    ASSERT_EQ(groups.size(), expected.size()) << groups.dump();
    // Infinity lets the first group pass whatever its amount. The loop relies on json keeping
    // members in the order the answer wrote them; a type that sorts its keys would test the order
    // of the codes instead of that of the amounts.
    double previous = INFINITY;
    for (const auto &[code, values] : groups.items()) {
        ASSERT_TRUE(expected.count(code)) << code;
        EXPECT_NEAR(values["f0"].get<double>(), expected.at(code), 1e-9) << code;
        EXPECT_LE(values["f0"].get<double>(), previous) << "largest first";
        previous = values["f0"].get<double>();
    }
    // The first group is the largest, which is product 25 with one line in each document.
    EXPECT_EQ(groups.begin().value()["f1"], 2.0) << "two lines of the first product";

    // A filter keeps one product; "not_in" the other.
    body["filters"] = {{{"field", "product_code"}, {"op", "in"}, {"values", {groups.begin().key()}}}};
    EXPECT_EQ(groupBy(body).size(), 1u);
    // Only the operator changes, the value list stays. With two products in the week, leaving one
    // out must give exactly one group, and a different one from the product kept before.
    body["filters"][0]["op"] = "not_in";
    const json others = groupBy(body);
    ASSERT_EQ(others.size(), 1u);
    EXPECT_NE(others.begin().key(), groups.begin().key());
}

// A dashboard on "month" on 15 June 2027 counts from 15 May 00:00 to 15 June
// 23:59:59; its previous period, of the same length just before, runs from
// 13 April 00:00:01 to 15 May 00:00:00, the instant the month begins. A
// document of 14 May is the previous period's, one of 15 May the month's:
// each is counted once, 1 + 1 documents for the 2 there are.
TEST_F(StatQueriesTest, TheDayAPeriodBeginsIsCountedInItAloneNotInThePeriodBefore)
{
    order(1, "O", "2027-05-14T00:00:00.000");
    order(1, "O", "2027-05-15T00:00:00.000");
    // Counts the documents between two bounds: no dimension puts every row in a single group, and
    // the measure without a path counts its rows. The expected figures hold only while no other
    // document falls within these windows.
    const auto documents = [this](const char *from, const char *to) {
        json body = period(from, to);
        body["table_slug"] = "sal_header";
        body["group_by"] = json::array();
        body["fields"] = {
            {{"path", nullptr}, {"aggregator", "sum"}, {"name", nullptr}, {"key", "n"}}};
        const json groups = groupBy(body);
        // A period without rows may bring no group at all. It is read as 0, since begin() of an
        // empty answer has nothing to dereference.
        return groups.empty() ? 0.0 : groups.begin().value()["n"].get<double>();
    };
    EXPECT_EQ(documents("2027-05-15T00:00:00.000", "2027-06-15T23:59:59.000"), 1.0) << "the month";
    // The end bound is the very instant stored on the document of 15 May. Comparing it inclusively
    // would answer 2 here and count that document in both periods.
    EXPECT_EQ(documents("2027-04-13T00:00:01.000", "2027-05-15T00:00:00.000"), 1.0)
        << "the period before";
    // Without a time, the end bound reaches to the close of 15 May, so the documents of the 14th
    // and the 15th are both in. The two forms of bound must therefore stay distinguishable on
    // their way to the query.
    EXPECT_EQ(documents("2027-04-13", "2027-05-15"), 2.0)
        << "days named alone keep their whole day";
}

TEST_F(StatQueriesTest, AggregatorsBucketsAndJoinsAnswerFromTheStoredRows)
{
    const long long header = order(1, "O", "2027-05-10T00:00:00.000")["id"].get<long long>();
    ok("POST", "/Sale/Detail/New", newLine(header, 25, "C", 1, 0, 10, 2.0));
    ok("POST", "/Sale/Detail/New", newLine(header, 25, "C", 3, 0, 30, 2.0));
    const json window = period("2027-05-01T00:00:00.000", "2027-05-31T23:59:59.000");
    // The two lines hold 1 and 3 boxes: sum 4, average 4 / 2 = 2, smallest 1, largest 3, and 2
    // rows counted.
    struct Case
    {
        const char *aggregator;
        double value;
    } cases[] = {{"sum", 4}, {"avg", 2}, {"min", 1}, {"max", 3}, {"count", 2}};
    for (const Case &c : cases) {
        json body = window;
        body["table_slug"] = "sal_detail";
        // One dimension is derived from the date, the other is read through the join from the line
        // to its document. Both lines share week and customer, so they must fall into one group.
        body["group_by"] = {"date_week", "header.customer_code"};
        body["fields"] = {{{"path", "box"}, {"aggregator", c.aggregator}, {"key", "f0"}}};
        const json groups = groupBy(body);
        ASSERT_EQ(groups.size(), 1u) << c.aggregator << groups.dump();
        // The key joins its dimensions with a space, the week first. 10 May 2027 is the Monday of
        // ISO week 19: week 1 starts on 4 January, 126 days or 18 full weeks earlier. The nine
        // characters compared are "2027-W19" and the space.
        EXPECT_EQ(groups.begin().key().substr(0, 9), "2027-W19 ") << groups.dump();
        EXPECT_DOUBLE_EQ(groups.begin().value()["f0"].get<double>(), c.value) << c.aggregator;
    }
    // No dimension: one group of every row of the period.
    json total = window;
    // This body names no measures either. The answer still carries one, the row count, which is
    // read by position because the request chose no key for it.
    total["table_slug"] = "sal_detail";
    total["group_by"] = json::array();
    EXPECT_EQ(groupBy(total).begin().value().begin().value(), 2.0);
}

// Amounts whose binary sum is not their decimal one (0.1 + 0.1 + 0.1 is not
// 0.3 in doubles) add up to the cent, weights to the gram, averages without a
// remainder.
TEST_F(StatQueriesTest, GroupedSumsKeepTheDecimalsOfTheStoredValues)
{
    const long long header = order(1, "O", "2027-05-10T00:00:00.000")["id"].get<long long>();
    // The product is sold by weight: each line's amount is its weight's,
    // three times 0.1, whose binary sum is 0.30000000000000004 in any order.
    for (int line = 0; line < 3; ++line)
        ok("POST", "/Sale/Detail/New", newLine(header, 25, "C", 1, 0, 0.1, 1.0));
    const json stored = ok("POST", "/Sale/Detail/Search", {{"headerId", header}})["dataList"];
    ASSERT_EQ(stored.size(), 3u) << stored.dump();
    // The same amounts are added twice, once as doubles and once as whole cents. Rounding each
    // amount to cents first removes its binary error: 10 + 10 + 10 = 30 cents, divided once at the
    // end to give 0.3.
    double binary = 0;
    long long cents = 0;
    for (const json &line : stored) {
        binary += line["amountExcludingTax"].get<double>();
        cents += std::llround(line["amountExcludingTax"].get<double>() * 100);
    }
    const double decimal = double(cents) / 100;
    // Were both sums equal, a query adding plain doubles would pass the cases below and the test
    // would prove nothing.
    ASSERT_NE(binary, decimal) << "the fixture's amounts must show the binary remainder";
    // The averages need the same care as the sums: dividing the binary sum 0.30000000000000004 by
    // 3 gives 0.10000000000000002, not 0.1.
    struct Case
    {
        const char *path;
        const char *aggregator;
        double value;
    } cases[] = {{"total_excl_tax", "sum", decimal},
                 {"total_excl_tax", "avg", 0.1},
                 {"weight", "sum", 0.3},
                 {"weight", "avg", 0.1}};
    for (const Case &c : cases) {
        json body = period("2027-05-01T00:00:00.000", "2027-05-31T23:59:59.000");
        body["table_slug"] = "sal_detail";
        body["group_by"] = json::array();
        body["fields"] = {{{"path", c.path}, {"aggregator", c.aggregator}, {"key", "f0"}}};
        const json groups = groupBy(body);
        ASSERT_EQ(groups.size(), 1u) << groups.dump();
        // The written forms are compared, because EXPECT_DOUBLE_EQ tolerates a few units in the
        // last place and would accept 0.30000000000000004 for 0.3.
        EXPECT_EQ(groups.begin().value()["f0"].dump(), json(c.value).dump())
            << c.path << " " << c.aggregator;
    }
}

TEST_F(StatQueriesTest, RawRowsHonourTheLimitAndCapItAt500)
{
    // Null dates leave the period open, so the demo folder's own lines answer. The second column
    // follows two joins, from the line to its lot and on to the lot's product.
    json body{{"table_slug", "sal_detail"},
              {"fields", {"product_code", "lot.product.code", "total_excl_tax"}},
              {"date_from", nullptr},
              {"date_to", nullptr},
              {"limit", 3}};
    const json rows = ok("POST", "/Stat/Custom/Raw", body);
    ASSERT_EQ(rows.size(), 3u) << rows.dump();
    // Sorted by name, "lot.product.code" would come first, so finding "product_code" there shows
    // that the requested order was kept.
    EXPECT_EQ(rows[0].begin().key(), "product_code") << "columns in the order asked";
    body["limit"] = 100000;
    // Only the upper bound is checked; a folder with fewer than 500 lines passes as well.
    EXPECT_LE(ok("POST", "/Stat/Custom/Raw", body).size(), 500u);
}

// Raw amounts read as the documents keep them, to the cent: "96.00" beside
// "68.40", never a binary remainder such as 68.40000000000001.
TEST_F(StatQueriesTest, RawAmountsAreWrittenToTheCent)
{
    const json rows = ok("POST",
                         "/Stat/Custom/Raw",
                         {{"table_slug", "sal_detail"},
                          {"fields", {"product_code", "total_excl_tax", "box"}},
                          {"date_from", nullptr},
                          {"date_to", nullptr},
                          {"limit", 500}});
    // The loop below passes on an empty answer, so a fair number of rows is required first.
    ASSERT_GT(rows.size(), 20u);
    // An optional minus sign lets negative amounts through; exactly two decimals are required, so
    // "96" and "96.0" both fail.
    static const std::regex cents(R"(^-?\d+\.\d\d$)");
    for (const json &row : rows) {
        const std::string amount = row["total_excl_tax"].get<std::string>();
        EXPECT_TRUE(std::regex_match(amount, cents)) << row.dump();
        // Amounts arrive as text like any other column. A dot in a code would betray number
        // formatting applied to a text field.
        EXPECT_EQ(row["product_code"].get<std::string>().find('.'), std::string::npos);
        // Twelve characters leave room for ordinary quantities, whereas a remainder such as
        // 68.40000000000001 takes seventeen.
        EXPECT_LE(row["box"].get<std::string>().size(), 12u)
            << "no binary remainder: " << row.dump();
    }
}

TEST_F(StatQueriesTest, DistinctValuesListEachValueOnce)
{
    const json values = ok("GET", "/Stat/Custom/DistinctValues", nullptr,
                           {{"table_slug", "sal_detail"}, {"field", "product_code"}});
    ASSERT_TRUE(values.is_array());
    ASSERT_FALSE(values.empty());
    std::set<std::string> seen;
    // insert() reports false in its second member when the value is already in the set, so a
    // repeated value fails at its second appearance.
    for (const json &value : values)
        EXPECT_TRUE(seen.insert(value.get<std::string>()).second) << value;
}

TEST_F(StatQueriesTest, TablesFieldsAndJoinsOutsideTheCatalogueAreRefused)
{
    // Each case has a single fault: an unlisted table, SQL after a table name, an unlisted field,
    // a raw JSON path, a join the catalogue does not offer, SQL inside a measure's path, and an
    // unknown aggregator. Everything else in the request is acceptable, so the 400 can be traced
    // to that one part.
    struct Case
    {
        const char *table;
        json groupBy;
        json fields;
    } cases[] = {
        {"documents", json::array(), json::array()},
        {"sal_detail; DROP TABLE documents", json::array(), json::array()},
        {"sal_detail", {"body"}, json::array()},
        {"sal_detail", {"$.productCode"}, json::array()},
        {"sal_detail", {"customer.code"}, json::array()},
        {"sal_detail", {"product_code"}, {{{"path", "product_code') OR 1=1 --"}, {"aggregator", "sum"}}}},
        {"sal_detail", {"product_code"}, {{{"path", "box"}, {"aggregator", "median"}}}},
    };
    for (const Case &c : cases) {
        const Answer answer = send("POST", "/Stat/Custom/GroupBy",
                                   {{"table_slug", c.table}, {"group_by", c.groupBy},
                                    {"date_from", nullptr}, {"date_to", nullptr}, {"fields", c.fields}});
        EXPECT_EQ(answer.status, 400) << c.table << " " << c.groupBy.dump();
        EXPECT_FALSE(answer.body["error"]["error"]["errorMessage"].get<std::string>().empty());
    }
    const Answer distinct = send("GET", "/Stat/Custom/DistinctValues", nullptr,
                                 {{"table_slug", "sal_detail"}, {"field", "password"}});
    EXPECT_EQ(distinct.status, 400);
    // The message has to name the refused field, so that whoever wrote the query can tell which
    // one to change.
    EXPECT_NE(distinct.body["error"]["error"]["errorMessage"].get<std::string>().find("password"),
              std::string::npos);
}

// Reading statistics gives no more than the profile reads elsewhere: a
// source's rows (purchase lines and their prices, sales lines and their
// margins, lots) need the right of their own pages too, on every query and
// on the printed dashboard.
TEST_F(StatQueriesTest, ASourceIsReadOnlyByAProfileThatReadsItsOwnPages)
{
    const auto groupBody = [](const char *source) {
        return json{{"table_slug", source},
                    {"group_by", json::array()},
                    {"date_from", nullptr},
                    {"date_to", nullptr}};
    };
    const auto rawBody = [](const char *source, const char *field) {
        return json{{"table_slug", source},
                    {"fields", {field}},
                    {"date_from", nullptr},
                    {"date_to", nullptr},
                    {"limit", 5}};
    };
    // Both profiles also have a case answered with 200 on their own source. Without those, a
    // profile that could read nothing whatsoever would satisfy every 401.
    const struct
    {
        const char *what;
        std::vector<std::string> reads; // beside the statistics
        const char *method;
        const char *path;
        json body;
        QueryMap query;
        int status;
    } cases[] = {
        {"sales lines, to a sales reader",
         {"sale"},
         "POST",
         "/Stat/Custom/GroupBy",
         groupBody("sal_detail"),
         {},
         200},
        {"purchase lines, to a sales reader",
         {"sale"},
         "POST",
         "/Stat/Custom/GroupBy",
         groupBody("arr_detail"),
         {},
         401},
        {"purchase prices, to a sales reader",
         {"sale"},
         "POST",
         "/Stat/Custom/Raw",
         rawBody("arr_detail", "price_base"),
         {},
         401},
        {"supplier invoices, to a sales reader",
         {"sale"},
         "GET",
         "/Stat/Custom/DistinctValues",
         nullptr,
         {{"table_slug", "arr_invoice"}, {"field", "payment_condition"}},
         401},
        {"lots, to a sales reader",
         {"sale"},
         "POST",
         "/Stat/Custom/Raw",
         rawBody("stk_lot", "lot_code"),
         {},
         401},
        {"purchase lines, to a purchase reader",
         {"arrival"},
         "POST",
         "/Stat/Custom/Raw",
         rawBody("arr_detail", "price_base"),
         {},
         200},
        {"sales margins, to a purchase reader",
         {"arrival"},
         "POST",
         "/Stat/Custom/Raw",
         rawBody("sal_detail", "margin_gross_amount"),
         {},
         401},
        {"productions, to a purchase reader",
         {"arrival"},
         "POST",
         "/Stat/Custom/GroupBy",
         groupBody("mfg_production_input"),
         {},
         401},
    };
    // The operator signs in once, before any right is changed, and the same token serves all
    // cases. The expected statuses therefore depend on rights being read from the stored profile
    // at each request, not fixed at sign-in.
    const std::string operatorToken = signIn("operator", "operator");
    ASSERT_FALSE(operatorToken.empty());
    for (const auto &c : cases) {
        grantOperatorStatisticsAnd(c.reads);
        const Answer answer = send(c.method, c.path, c.body, c.query, operatorToken);
        EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body.dump();
        if (c.status == 401)
            EXPECT_EQ(answer.cause(), "ACCESS_DENIED") << c.what;
    }

    // A printed dashboard of purchase lines, to a sales reader.
    json purchases = *engine.state().store.find("StatDashboard", 2);
    const QueryMap printed{{"dashboard_id", "2"}};
    grantOperatorStatisticsAnd({"sale"});
    // The dashboard first prints for this very profile, so the refusal further down can only come
    // from the table its widgets read.
    EXPECT_EQ(send("GET", "/Print/Stat/Dashboard", nullptr, printed, operatorToken).status, 200);
    for (json &widget : purchases["widgets"])
        widget["tableSlug"] = "arr_detail";
    // The dashboard edited above is a copy; the print sees the new tables only once it is put back
    // in the store.
    engine.state().store.put("StatDashboard", purchases);
    const Answer refused = send("GET", "/Print/Stat/Dashboard", nullptr, printed, operatorToken);
    EXPECT_EQ(refused.cause(), "ACCESS_DENIED") << refused.body.dump();
}

// The fixed reports tell a statistics profile the sales; the suppliers'
// figures (what the folder bought, at what price) are the arrivals' readers'.
TEST_F(StatQueriesTest, TheFixedReportsTellPurchaseFiguresOnlyToAProfileThatReadsArrivals)
{
    const QueryMap suppliers{{"third_party_type", "S"}, {"number", "10"}};
    const QueryMap customers{{"third_party_type", "C"}, {"number", "10"}};
    const QueryMap supplierWeeks{{"third_party_type", "S"},
                                 {"month", "12"},
                                 {"year", "2026"},
                                 {"invoiced", "false"}};
    const json history{{"dateFrom", "2026-01-01T00:00:00.000"},
                       {"dateTo", "2026-12-31T00:00:00.000"},
                       {"groupingMode", "PRODUCT"}};
    // The same report is refused or answered according to the third party type: "S" needs the
    // "arrival" right, and neither "sale" nor "supplier" stands in for it, while "C" needs nothing
    // beyond the statistics.
    const struct
    {
        std::vector<std::string> reads; // beside the statistics
        const char *method;
        const char *path;
        json body;
        QueryMap query;
        int status;
    } cases[] = {
        {{"sale"}, "GET", "/Stat/ThirdParty/Palmares", nullptr, suppliers, 401},
        {{"sale"}, "GET", "/Stat/ThirdParty/ComparativeNN1", nullptr, suppliers, 401},
        {{"supplier"}, "GET", "/Stat/ThirdParty/Fidelity", nullptr, supplierWeeks, 401},
        {{"sale"}, "POST", "/Stat/Product/History/Arrival", history, {}, 401},
        {{}, "GET", "/Stat/ThirdParty/Palmares", nullptr, customers, 200},
        {{}, "GET", "/Stat/ThirdParty/ComparativeNN1", nullptr, {{"third_party_type", "C"}}, 200},
        {{"arrival"}, "GET", "/Stat/ThirdParty/Palmares", nullptr, suppliers, 200},
        {{"arrival"}, "GET", "/Stat/ThirdParty/ComparativeNN1", nullptr, suppliers, 200},
        {{"arrival"}, "GET", "/Stat/ThirdParty/Fidelity", nullptr, supplierWeeks, 200},
        {{"arrival"}, "POST", "/Stat/Product/History/Arrival", history, {}, 200},
    };
    const std::string operatorToken = signIn("operator", "operator");
    ASSERT_FALSE(operatorToken.empty());
    for (const auto &c : cases) {
        grantOperatorStatisticsAnd(c.reads);
        // The product history takes its parameters in the body and has an empty query, so the type
        // may be absent and is dereferenced only when found. A label reads, for example,
        // "/Stat/ThirdParty/Palmares S with sale".
        const auto kind = c.query.find("third_party_type");
        const std::string what = std::string(c.path)
                                 + (kind == c.query.end() ? "" : " " + kind->second) + " with "
                                 + (c.reads.empty() ? "statistics" : c.reads.front());
        const Answer answer = send(c.method, c.path, c.body, c.query, operatorToken);
        EXPECT_EQ(answer.status, c.status) << what << ": " << answer.body.dump();
        // An allowed request must also bring figures: a 200 with an empty response would hide a
        // report that silently drops what it should tell.
        if (c.status == 401)
            EXPECT_EQ(answer.cause(), "ACCESS_DENIED") << what;
        else
            EXPECT_FALSE(answer.response().empty()) << what;
    }
}

} // namespace
} // namespace zavo::server::testing
