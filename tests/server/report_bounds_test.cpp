// A journal or report left without bounds says what it covers, never the
// placeholder bounds a client sends for "none" (the first day of year 1, a
// day ten years ahead, the codes "0" and "zzzzzzzzzzzzzzz").
#include "print_test_support.h"

#include <regex>

namespace zavo::server::testing {
namespace {

class ReportBoundsTest : public PrintTest
{
protected:
    ReportBoundsTest()
        : PrintTest({}, demoDayOptions())
    {}
};

// What no printed report may show: a placeholder bound or an open one.
void expectNoPlaceholder(const std::string &text)
{
    for (const char *placeholder :
         {"/0001", "zzzz", "/2036", "…"})
        EXPECT_EQ(text.find(placeholder), std::string::npos) << placeholder << " in\n" << text;
}

// The period reads "dd/mm/yyyy - dd/mm/yyyy" or "toutes dates".
void expectPeriod(const std::string &text)
{
    static const std::regex period(
        R"(Période\s*:?\s*(toutes dates|\d\d/\d\d/20\d\d - \d\d/\d\d/20\d\d))");
    EXPECT_TRUE(std::regex_search(text, period)) << text;
}

TEST_F(ReportBoundsTest, EveryReportLeftWithoutBoundsPrintsWhatItCovers)
{
    struct Report
    {
        const char *path;
        const char *partner; // "" when the report has no partner range
        bool datesRequired;
    };
    const Report reports[] = {
        {"/Print/Sale/Journal", "customer", false},
        {"/Print/Arrival/Journal", "supplier", false},
        {"/Print/Sale/History/PDF", "", false},
        {"/Print/Arrival/History/PDF", "", false},
        {"/Print/Stock/LotTraceability/PDF", "", false},
        {"/Print/Stock/MaterialBalance/PDF", "", true},
    };
    for (const Report &report : reports) {
        const std::string partner = report.partner;
        json placeholders{{"dateFrom", "0001-01-01T00:00:00.000"},
                          {"dateTo", "2036-12-27T00:00:00.000"}};
        if (!partner.empty()) {
            placeholders[partner + "CodeFrom"] = "0";
            placeholders[partner + "CodeTo"] = "zzzzzzzzzzzzzzz";
        }
        std::vector<json> bodies{placeholders};
        if (!report.datesRequired)
            bodies.push_back(json::object());
        for (const json &body : bodies) {
            SCOPED_TRACE(std::string(report.path) + " " + body.dump());
            const PrintedAnswer answer = fetch("POST", report.path, {}, body, "fr-FR");
            EXPECT_PRINTED_PDF(answer);
            expectNoPlaceholder(answer.text);
            expectPeriod(answer.text);
            if (partner == "customer")
                EXPECT_NE(answer.text.find("tous clients"), std::string::npos) << answer.text;
            if (partner == "supplier")
                EXPECT_NE(answer.text.find("tous fournisseurs"), std::string::npos)
                    << answer.text;
        }
    }

    const json customer = firstOf("Customer", "code", "C0001");
    const PrintedAnswer statement = get("/Print/Sale/InvoiceStatement",
                                        {{"customer_id", idText(customer)}},
                                        "fr-FR");
    EXPECT_PRINTED_PDF(statement);
    expectNoPlaceholder(statement.text);
    expectPeriod(statement.text);

    const json dashboard = engine.state().store.all("StatDashboard").front();
    const PrintedAnswer figures = get("/Print/Stat/Dashboard",
                                      {{"dashboard_id", idText(dashboard)}},
                                      "fr-FR");
    EXPECT_PRINTED_PDF(figures);
    expectNoPlaceholder(figures.text);
    EXPECT_NE(figures.text.find("toutes dates"), std::string::npos) << figures.text;
}

// A bound the user gave is printed as given; an open side reads the first or
// last day printed; a code range names its real ends.
TEST_F(ReportBoundsTest, GivenBoundsArePrintedAndOpenSidesReadTheRowsPrinted)
{
    const std::vector<json> invoices = engine.state().store.all("SaleInvoice");
    std::string first, last;
    for (const auto &invoice : invoices) {
        const std::string day = invoice["invoiceDate"].get<std::string>().substr(0, 10);
        if (first.empty() || day < first)
            first = day;
        if (day > last)
            last = day;
    }
    const auto shown = [](const std::string &iso) {
        return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4);
    };
    const struct
    {
        json body;
        std::string period;
        std::string customers;
    } cases[] = {
        {{{"dateFrom", "2026-12-01T00:00:00.000"}, {"dateTo", "2036-12-27T00:00:00.000"}},
         "01/12/2026 - " + shown(last),
         "tous clients"},
        {{{"dateFrom", "0001-01-01T00:00:00.000"}, {"dateTo", "2026-12-31T00:00:00.000"}},
         shown(first) + " - 31/12/2026",
         "tous clients"},
        {{{"customerCodeFrom", "C0002"}, {"customerCodeTo", "zzzzzzzzzzzzzzz"}},
         "",
         "C0002 - "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body.dump());
        const PrintedAnswer answer = fetch("POST", "/Print/Sale/Journal", {}, c.body, "fr-FR");
        EXPECT_PRINTED_PDF(answer);
        if (!c.period.empty())
            EXPECT_NE(answer.text.find(c.period), std::string::npos) << answer.text;
        EXPECT_NE(answer.text.find(c.customers), std::string::npos) << answer.text;
        expectNoPlaceholder(answer.text);
    }
}

} // namespace
} // namespace zavo::server::testing
