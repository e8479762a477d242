#pragma once

// A folder made on the demo's day whose clock stands in a year no demo
// document reaches, with the sales entered as a user does and the reports
// that count them.
#include "arrivals_test_support.h"
#include "iso_time.h"
#include "print_test_support.h"
#include "sales_test_support.h"
#include "server_state.h"

#include <chrono>

namespace zavo::server::testing {

// A day no demo document reaches: every figure of its year is this test's.
inline constexpr const char *kToday = "2027-06-15";

// The folder is made on the demo's day, so that nothing it makes while
// seeding is dated in the test's year, and its clock then stands at noon of
// kToday.
class TestYearFolderTest : public PrintTest
{
protected:
    TestYearFolderTest()
        : PrintTest({}, demoDayOptions())
    {}

    void SetUp() override
    {
        const auto noon = parseIsoTime(std::string(kToday) + "T12:00:00");
        ASSERT_TRUE(noon);
        const auto offset = std::chrono::duration_cast<std::chrono::seconds>(
            *noon - std::chrono::system_clock::now());
        engine.state().clock.setOffsetSeconds(offset.count());
        PrintTest::SetUp();
    }
};

class StatFiguresTest : public TestYearFolderTest
{
protected:
    void SetUp() override
    {
        TestYearFolderTest::SetUp();
        ASSERT_EQ(localDay(engine.state().clock.now()), kToday);
    }

    json ok(const std::string &method,
            const std::string &path,
            const json &body = nullptr,
            QueryMap query = {})
    {
        const Answer answer = send(method, path, body, std::move(query));
        EXPECT_EQ(answer.status, 200)
            << method << " " << path << ": " << answer.body.dump().substr(0, 600);
        return answer.response();
    }

    struct Line
    {
        long long product;
        double box, unit, weight, price;
    };

    // A confirmed delivery note of customer 1 ("C0001", Boulangerie Lemoine).
    long long deliveredNote(const std::string &day, const std::vector<Line> &lines)
    {
        const long long id = ok("POST",
                                "/Sale/New",
                                {{"customerId", 1},
                                 {"desiredDeliveryDate", day + "T00:00:00.000"},
                                 {"state", "O"},
                                 {"documentLanguageIdentifier", nullptr}})["id"];
        for (const Line &line : lines)
            ok("POST",
               "/Sale/Detail/New",
               {{"headerId", id},
                {"productId", line.product},
                {"status", "N"},
                {"tare", 0.0},
                {"box", line.box},
                {"unit", line.unit},
                {"weight", line.weight},
                {"volume", 0.0},
                {"priceEntry", line.price},
                {"isNetWeightPrice", false},
                {"isFree", false},
                {"discount", 0.0},
                {"entryMode", "UNIT"}});
        ok("POST", "/Sale/Confirm", id, {{"id", std::to_string(id)}});
        return id;
    }

    json invoiceOf(long long documentId)
    {
        ok("POST",
           "/Sale/Invoice/Generate",
           {{"deliveryNotesIds", {documentId}},
            {"invoiceDate", nullptr},
            {"customerCode", "C0001"}});
        const long long invoiceId = saleDocument(documentId)["invoiceId"];
        const json invoices = ok("POST", "/Sale/Invoice/Search", {{"_Page", 1}, {"_Take", -1}});
        for (const json &invoice : invoices["dataList"])
            if (invoice["id"] == invoiceId)
                return invoice;
        ADD_FAILURE() << "no invoice " << invoiceId;
        return json::object();
    }

    json saleDocument(long long id)
    {
        return ok("GET", "/Sale/GetById", nullptr, {{"id", std::to_string(id)}});
    }

    json saleLines(long long id)
    {
        return ok("POST", "/Sale/Detail/Search", {{"headerId", id}})["dataList"];
    }

    // A price credit note on one line of a note, confirmed and invoiced.
    json creditedInvoice(long long noteId, const json &line)
    {
        const long long credit = ok("POST",
                                    "/Sale/NewCreditNoteFromSale",
                                    {{"headerId", noteId},
                                     {"creditNoteType", "PRICE"},
                                     {"creditNoteReason", 48},
                                     {"creditNoteDate", std::string(kToday) + "T00:00:00.000"},
                                     {"detailIds", {line["id"]}}})["id"];
        ok("POST", "/Sale/Confirm", credit, {{"id", std::to_string(credit)}});
        return invoiceOf(credit);
    }

    json report(const std::string &path, QueryMap query)
    {
        return ok("GET", path, nullptr, std::move(query));
    }

    // The sum of one measure over the year, through the widget builder's query.
    double queried(const char *table, const char *measure, const char *field, const char *value)
    {
        const json groups
            = ok("POST",
                 "/Stat/Custom/GroupBy",
                 {{"table_slug", table},
                  {"group_by", json::array()},
                  {"fields", {{{"path", measure}, {"aggregator", "sum"}, {"key", "f0"}}}},
                  {"filters", {{{"field", field}, {"op", "in"}, {"values", {value}}}}},
                  {"date_from", "2027-01-01T00:00:00.000"},
                  {"date_to", "2027-12-31T23:59:59.000"}});
        return groups.empty() ? 0 : groups.begin().value()["f0"].get<double>();
    }

    // The sum of one figure of a product's lines in June's sales by product category.
    double categoryFigure(const char *code, const char *key)
    {
        const json categories = report("/Stat/Product/SellsByFamilies",
                                       {{"startDate", "2027-06-01 00:00:00.000"},
                                        {"endDate", "2027-06-30 00:00:00.000"}});
        double sum = 0;
        for (const json &entry : categories["productCategories"])
            for (const json &line : entry["lines"])
                if (line["code"] == code)
                    sum += line[key].get<double>();
        return sum;
    }

    static double rankedAmount(const json &list, const char *codeKey, const char *code)
    {
        for (const json &entry : list)
            if (entry[codeKey] == code)
                return entry["totalAmount"].get<double>();
        return 0;
    }

    // The first line of June's sales history by partner, which has one group.
    json onlyJuneHistoryLine()
    {
        const json history = ok("POST",
                                "/Stat/Product/History/Sale",
                                {{"dateFrom", "2027-06-01T00:00:00.000"},
                                 {"dateTo", "2027-06-30T00:00:00.000"},
                                 {"groupingMode", "PARTNER"}});
        EXPECT_EQ(history["historyGroups"].size(), 1u);
        return history["historyGroups"][0]["lines"][0];
    }

    static double invoiced(const json &invoice)
    {
        const double amount = invoice["amountExcludingTax"].get<double>();
        return invoice["type"] == "CREDIT_NOTE" ? -std::abs(amount) : amount;
    }
};

inline const json *familyDetailOf(const json &report, const char *customerCode)
{
    for (const json &family : report["sellsByFamilies"])
        for (const json &detail : family["details"])
            if (detail["customerCode"] == customerCode)
                return &detail;
    return nullptr;
}

} // namespace zavo::server::testing
