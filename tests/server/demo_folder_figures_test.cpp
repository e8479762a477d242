// The demo folder as it is made, on its day: one customer's, one product
// family's and one supplier's year read the same in the rankings, the
// invoices, a widget-builder query and the home; the family report has
// margins; a credit note lowers its customer everywhere by its amount.
#include "print_test_support.h"
#include "server_state.h"

#include <set>

namespace zavo::server::testing {
namespace {

// Both bounds go to the widget query as date_from and date_to. The end is the last second of 31
// December, so documents dated during that day still fall inside.
constexpr const char *kYearStart = "2026-01-01T00:00:00.000";
constexpr const char *kYearEnd = "2026-12-31T23:59:59.000";

// Two routes meet here: reports and searches go through the server's requests, while undelivered
// or uninvoiced remainders are read straight from the engine's store. A test passes when both add
// up to the same sum, so a helper that silently returned 0 on both sides would prove nothing;
// several of them therefore record a failure of their own.
class DemoFolderFiguresTest : public PrintTest
{
protected:
    // The tests below spell out 2026 and December as constants, so they hold only for a folder
    // made with these day options.
    DemoFolderFiguresTest()
        : PrintTest({}, demoDayOptions())
    {}

    // A status other than 200 is recorded with the first 600 characters of the answer, but the
    // call still returns, since a fatal assertion cannot be used in a function that returns a
    // value. The caller goes on with whatever the response holds.
    json ok(const std::string &method, const std::string &path, const json &body = nullptr, QueryMap query = {})
    {
        const Answer answer = send(method, path, body, std::move(query));
        EXPECT_EQ(answer.status, 200) << method << " " << path << ": " << answer.body.dump().substr(0, 600);
        return answer.response();
    }

    json report(const std::string &path, QueryMap query) { return ok("GET", path, nullptr, std::move(query)); }

    // The year's sum of one measure through the widget builder's query.
    double queried(const char *table, const char *measure, const char *field, const json &values,
                   json filters = json::array())
    {
        // The filters come by value, so adding the partner or product condition here leaves the
        // caller's array as it was. The values must be an array, even for one code, because the
        // operator is "in".
        filters.push_back({{"field", field}, {"op", "in"}, {"values", values}});
        const json groups = ok("POST", "/Stat/Custom/GroupBy",
                               {{"table_slug", table}, {"group_by", json::array()},
                                {"fields", {{{"path", measure}, {"aggregator", "sum"}, {"key", "f0"}}}},
                                {"filters", filters},
                                {"date_from", kYearStart}, {"date_to", kYearEnd}});
        // With no group_by field the whole year falls into one group, and its sum is found under
        // the key f0 given in the request. No group at all counts as 0.
        return groups.empty() ? 0 : groups.begin().value()["f0"].get<double>();
    }

    // A code missing from the ranking gives 0 and no failure here; the comparison in the test has
    // to catch it, as it does when the other side is known to be above 0.
    static double rankedAmount(const json &list, const char *codeKey, const std::string &code)
    {
        for (const json &entry : list)
            if (entry[codeKey] == code)
                return entry["totalAmount"].get<double>();
        return 0;
    }

    static double signedAmount(const json &record, const char *key)
    {
        // The absolute value makes a credit note count as a deduction whichever sign it is stored
        // with: 100 and -100 both give -100. A record without a type keeps its amount unchanged.
        const double amount = record[key].get<double>();
        return record.value("type", json()) == "CREDIT_NOTE" ? -std::abs(amount) : amount;
    }

    // The year's invoices of a partner, credit notes deducted, as the invoice list shows them.
    double invoicedInYear(const char *path, const char *codeKey, const std::string &code, const char *amountKey)
    {
        double total = 0;
        // No second page is asked for, so the sum is right only if this one answer holds all the
        // invoices.
        const json list = ok("POST", path, {{"_Page", 1}, {"_Take", -1}});
        for (const json &invoice : list["dataList"])
            if (invoice[codeKey] == code && invoice["invoiceDate"].get<std::string>().substr(0, 4) == "2026")
                total += signedAmount(invoice, amountKey);
        // A zero sum is reported because it could agree with another empty figure and let a test
        // pass on no data. This applies to the deposits too: the customer chosen must have been
        // billed some.
        if (total == 0)
            ADD_FAILURE() << list.dump().substr(0, 1500);
        return total;
    }

    // Delivered this year and not invoiced yet: the rankings count them, the invoices do not.
    double deliveredNotInvoiced(const char *collection, const char *partnerKey, long long partnerId, const char *amountKey)
    {
        double total = 0;
        // The invoiceId must be null, or the amount would be counted twice when this sum is added
        // to the invoices. The date is read last, after the partner and status have matched,
        // because get throws on a null value.
        for (const json &header : engine.state().store.all(collection))
            if (header[partnerKey] == partnerId && header["invoiceId"].is_null()
                && (header["status"] == "C" || header["status"] == "V")
                && header["deliveryDate"].get<std::string>().substr(0, 4) == "2026")
                total += signedAmount(header, amountKey);
        return total;
    }

    long long partnerId(const char *collection, const std::string &code)
    {
        for (const json &partner : engine.state().store.all(collection))
            if (partner["code"] == code)
                return partner["id"];
        // The failure is recorded but does not stop the test; the 0 returned then serves as the
        // partner's id in the sums that follow.
        ADD_FAILURE() << "no " << collection << " " << code;
        return 0;
    }
};

TEST_F(DemoFolderFiguresTest, TheFirstRankedCustomerIsTheSameInTheInvoicesAWidgetAndTheFidelityReport)
{
    const json ranking = report("/Stat/ThirdParty/Palmares", {{"third_party_type", "C"}, {"number", "1000"}});
    // The first entry is read by index just below, which is not allowed on an empty constant
    // array, so the test has to stop here when nothing is ranked.
    ASSERT_FALSE(ranking["topThirdPartys"].empty());
    const json &first = ranking["topThirdPartys"][0];
    const std::string code = first["thirdPartyCode"];
    const double ranked = first["totalAmount"];
    // What the invoices bill excluding VAT, and of it the revenue: the
    // returnable packaging billed with the goods is no sale.
    const double billed
        = invoicedInYear("/Sale/Invoice/Search", "customerCode", code, "amountExcludingTax");
    // Deposits of credit notes are deducted with the same sign rule as the amounts. For example,
    // 1,000 billed with 40 of deposits leaves 960 to compare with the reports.
    const double invoiced
        = billed - invoicedInYear("/Sale/Invoice/Search", "customerCode", code, "amountDeposit");
    ASSERT_GT(invoiced, 0) << code;
    EXPECT_LT(invoiced, billed) << code << " is billed crates";
    // The ranking also counts deliveries still waiting for an invoice, so they are added to the
    // invoiced side: 960 invoiced and 50 delivered must rank as 1,010. The cent of tolerance
    // absorbs the rounding of summed doubles.
    EXPECT_NEAR(ranked,
                invoiced + deliveredNotInvoiced("Sale", "customerId", partnerId("Customer", code), "totalAmountLines"),
                0.01)
        << code;
    // This query reads the invoice table, so it is compared with the invoices alone, without the
    // deliveries added above.
    EXPECT_NEAR(queried("sal_invoice", "total_excl_tax", "customer_code", {code}), invoiced, 0.01)
        << code << ": the statistics builder counts the goods as the ranking does";

    // The invoiced fidelity of each month of the year adds up to the same invoices.
    double weeks = 0;
    // Twelve reports of four weeks give up to 48 amounts. A month in which the customer does not
    // appear adds nothing, and a day falling outside the four weeks of its month would show up as
    // a missing amount.
    for (int month = 1; month <= 12; ++month) {
        const json fidelity = report("/Stat/ThirdParty/Fidelity", {{"third_party_type", "C"},
                                                                   {"month", std::to_string(month)},
                                                                   {"year", "2026"},
                                                                   {"invoiced", "true"}});
        for (const json &item : fidelity["thirdPartyFidelityItems"])
            if (item["thirdPartyCode"] == code)
                for (const char *week : {"week1Amount", "week2Amount", "week3Amount", "week4Amount"})
                    weeks += item[week].get<double>();
    }
    EXPECT_NEAR(weeks, invoiced, 0.01) << code;
}

TEST_F(DemoFolderFiguresTest, AProductFamilyIsTheSameInTheRankingTheCategoryReportAndAWidget)
{
    // The fish family: several products, sold every month of the past.
    std::set<std::string> fish;
    // The same codes are kept twice: the set answers the lookups in the report lines, the array is
    // the form the query's filter takes.
    json codes = json::array();
    for (const json &product : engine.state().store.all("Product"))
        if (product["familyId"] == 56) {
            fish.insert(product["code"].get<std::string>());
            codes.push_back(product["code"]);
        }
    ASSERT_GE(fish.size(), 5u);
    double ranked = 0;
    const json products = report("/Stat/Product/Palmares", {{"number", "1000"}});
    for (const json &entry : products["products"])
        if (fish.count(entry["code"].get<std::string>()))
            ranked += entry["totalAmount"].get<double>();
    // Without this, a family absent from all the reports would compare 0 with 0 and pass.
    ASSERT_GT(ranked, 0) << products.dump().substr(0, 1500);
    const json categories = report("/Stat/Product/SellsByFamilies",
                                   {{"startDate", "2026-01-01 00:00:00.000"}, {"endDate", "2026-12-31 00:00:00.000"}});
    double category = 0;
    for (const json &entry : categories["productCategories"])
        for (const json &line : entry["lines"])
            if (fish.count(line["code"].get<std::string>()))
                category += line["amountExcludingTax"].get<double>();
    EXPECT_NEAR(category, ranked, 0.01);
    // The widget on the delivered lines; the ranking counts whole delivered
    // documents, not the lines already delivered of an order still open.
    double openOrders = 0;
    // These lines are delivered while their sale has status O or P. If the ranking gives 900 and
    // such lines add up to 50, the widget must give 950. The header is tested before it is read,
    // as the lookup may find none.
    for (const json &line : engine.state().store.all("SaleDetail")) {
        const auto header = engine.state().store.find("Sale", line["headerId"].get<long long>());
        if (line["status"] == "C" && fish.count(line["productCode"].get<std::string>()) && header
            && ((*header)["status"] == "O" || (*header)["status"] == "P"))
            openOrders += line["amountExcludingTax"].get<double>();
    }
    // This condition goes in first and the helper appends the product codes after it, so the query
    // carries both filters.
    const json delivered = json::array({{{"field", "state"}, {"op", "in"}, {"values", {"C"}}}});
    EXPECT_NEAR(queried("sal_detail", "total_excl_tax", "product_code", codes, delivered), ranked + openOrders, 0.01);
}

TEST_F(DemoFolderFiguresTest, ASupplierIsTheSameInTheRankingTheInvoicesAndAWidget)
{
    const std::string code = "F0001";
    const double invoiced = invoicedInYear("/Arrival/Invoice/Search", "supplierCode", code, "amountExcludingTax");
    ASSERT_GT(invoiced, 0);
    const json ranking = report("/Stat/ThirdParty/Palmares", {{"third_party_type", "S"}, {"number", "1000"}});
    // The supplier side deducts no deposits, unlike the customer test; receipts not yet invoiced
    // are added for the same reason as deliveries there.
    EXPECT_NEAR(rankedAmount(ranking["topThirdPartys"], "thirdPartyCode", code),
                invoiced
                    + deliveredNotInvoiced("Arrival", "supplierId", partnerId("Supplier", code), "totalAmountLines"),
                0.01);
    EXPECT_NEAR(queried("arr_invoice", "amount_ht", "supplier_code", {code}), invoiced, 0.01);
}

TEST_F(DemoFolderFiguresTest, TheFamilyReportHasTheMarginsOfTheDocuments)
{
    const json families = report("/Stat/Customer/SellsByFamilies",
                                 {{"startDate", "2026-01-01 00:00:00.000"}, {"endDate", "2026-12-31 00:00:00.000"}});
    // Every customer's margin read from its documents (a price credited may leave one below 0).
    std::size_t details = 0;
    // The margin is summed over all families and must end above 0, although single customers may
    // be negative: 500 and -20 give 480. Each one must still differ from 0, which would mean that
    // no margin had been worked out.
    double margin = 0;
    for (const json &family : families["sellsByFamilies"])
        for (const json &detail : family["details"]) {
            ++details;
            margin += detail["grossMarginAmount"].get<double>();
            EXPECT_NE(detail["grossMarginAmount"].get<double>(), 0) << detail["customerCode"];
            EXPECT_LT(detail["netMarginPercent"].get<double>(), 100) << detail["customerCode"];
        }
    EXPECT_GE(details, 10u);
    EXPECT_GT(margin, 0);
}

TEST_F(DemoFolderFiguresTest, ACreditNoteLowersItsCustomerInEveryReportByItsAmount)
{
    // A delivery of December invoiced by the demo, credited a price on its first line.
    json note;
    // The loop does not stop at a match, so the last suitable sale in the store's order is taken.
    // If none matches, the variable stays null and the assertion below ends the test.
    for (const json &sale : engine.state().store.all("Sale"))
        if (sale["status"] == "F" && sale["type"] == "ORDER" && sale["deliveryDate"].get<std::string>().substr(0, 7) == "2026-12")
            note = sale;
    ASSERT_TRUE(note.is_object());
    const std::string code = note["customerCode"];
    // Called once before and once after the credit, so that only differences are compared and the
    // customer's other documents cancel out. The order of the five values must stay that of the
    // names listed at the end.
    const auto figures = [&] {
        double fidelity = 0;
        const json weeks = report("/Stat/ThirdParty/Fidelity",
                                  {{"third_party_type", "C"}, {"month", "12"}, {"year", "2026"}, {"invoiced", "true"}});
        for (const json &item : weeks["thirdPartyFidelityItems"])
            if (item["thirdPartyCode"] == code)
                for (const char *week : {"week1Amount", "week2Amount", "week3Amount", "week4Amount"})
                    fidelity += item[week].get<double>();
        const json ranking = report("/Stat/ThirdParty/Palmares", {{"third_party_type", "C"}, {"number", "1000"}});
        return std::vector<double>{rankedAmount(ranking["topThirdPartys"], "thirdPartyCode", code), fidelity,
                                   queried("sal_invoice", "total_excl_tax", "customer_code", {code}),
                                   ok("GET", "/Dashboard/Sale")["invoicedAmountThisMonth"].get<double>(),
                                   ok("GET", "/Dashboard/Home")["invoicedAmountThisMonth"].get<double>()};
    };
    const std::vector<double> before = figures();
    const json lines = ok("POST", "/Sale/Detail/Search", {{"headerId", note["id"]}})["dataList"];
    ASSERT_FALSE(lines.empty());
    // The first line alone is credited. The date has to stay in December 2026, because the
    // fidelity figure above reads only that month.
    const long long credit = ok("POST", "/Sale/NewCreditNoteFromSale",
                                {{"headerId", note["id"]}, {"creditNoteType", "PRICE"}, {"creditNoteReason", 48},
                                 {"creditNoteDate", "2026-12-23T00:00:00.000"}, {"detailIds", {lines[0]["id"]}}})["id"];
    // The steps build on each other: the credit note is created, confirmed, then invoiced. The
    // last step matters because the fidelity and widget figures are taken from invoices.
    ok("POST", "/Sale/Confirm", credit, {{"id", std::to_string(credit)}});
    ok("POST", "/Sale/Invoice/Generate",
       {{"deliveryNotesIds", {credit}}, {"invoiceDate", nullptr}, {"customerCode", code}});
    const auto stored = engine.state().store.find("Sale", credit);
    ASSERT_TRUE(stored);
    // The absolute value turns the credited amount into the expected fall, whatever its stored
    // sign. It must be above 0, or figures that never moved would pass.
    const double amount = std::abs((*stored)["totalAmountLines"].get<double>());
    ASSERT_GT(amount, 0);
    const std::vector<double> after = figures();
    const char *names[] = {"ranking", "fidelity", "widget", "sales home", "manager home"};
    // Before minus after is the fall: 1,000 and then 970 matches a credit of 30. A report that
    // added the credit note would give -30 and fail under its own name.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(before[i] - after[i], amount, 0.01) << names[i] << " of " << code;
}

} // namespace
} // namespace zavo::server::testing
