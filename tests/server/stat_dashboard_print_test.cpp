// The printed dashboard reads as the screen: a series of days in day order,
// each day as the documents write it, other groupings largest first.
#include "print_test_support.h"

#include <map>
#include <regex>

namespace zavo::server::testing {
namespace {

class StatDashboardPrintTest : public PrintTest
{
protected:
    StatDashboardPrintTest()
        : PrintTest({}, demoDayOptions())
    {}
};

TEST_F(StatDashboardPrintTest, ASeriesOfDaysIsPrintedInDayOrder)
{
    const json dashboard = firstOf("StatDashboard", "name", "Lignes de vente");
    const PrintedAnswer answer = get("/Print/Stat/Dashboard",
                                     {{"dashboard_id", idText(dashboard)},
                                      {"date_from", "2026-12-01T00:00:00.000"},
                                      {"date_to", "2026-12-31T23:59:59.000"}},
                                     "fr-FR");
    EXPECT_PRINTED_PDF(answer);
    // The days of the series, as printed, from the section's start to the next one.
    const std::size_t start = answer.text.find("Montant HT par jour");
    const std::size_t end = answer.text.find("Dernières lignes");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string series = answer.text.substr(start, end - start);
    EXPECT_FALSE(std::regex_search(series, std::regex(R"(2026-12-\d\d)"))) << series;
    std::vector<std::string> days;
    static const std::regex day(R"((\d\d)/(\d\d)/(20\d\d))");
    for (auto it = std::sregex_iterator(series.begin(), series.end(), day);
         it != std::sregex_iterator();
         ++it)
        days.push_back((*it)[3].str() + (*it)[2].str() + (*it)[1].str());
    ASSERT_GE(days.size(), 3u) << series;
    EXPECT_TRUE(std::is_sorted(days.begin(), days.end())) << series;
}

// The raw rows print their amounts with their cents, whole ones included
// ("96,00" beside "68,40"), as the dashboard's table reads them.
TEST_F(StatDashboardPrintTest, RawAmountsArePrintedWithTheirCents)
{
    const json dashboard = firstOf("StatDashboard", "name", "Lignes de vente");
    const std::multimap<std::string, std::string> period{{"dashboard_id", idText(dashboard)},
                                                         {"date_from", "2026-12-01T00:00:00.000"},
                                                         {"date_to", "2026-12-31T23:59:59.000"}};
    const PrintedAnswer answer = get("/Print/Stat/Dashboard", period, "fr-FR");
    EXPECT_PRINTED_PDF(answer);
    const std::size_t start = answer.text.find("Dernières lignes");
    ASSERT_NE(start, std::string::npos);
    const std::string section = answer.text.substr(start);
    const json rows = ok("POST",
                         "/Stat/Custom/Raw",
                         {{"table_slug", "sal_detail"},
                          {"fields", {"total_excl_tax"}},
                          {"date_from", "2026-12-01T00:00:00.000"},
                          {"date_to", "2026-12-31T23:59:59.000"},
                          {"limit", 10}});
    ASSERT_FALSE(rows.empty());
    for (const json &row : rows) {
        std::string amount = row["total_excl_tax"].get<std::string>();
        if (amount.size() > 6) // grouped thousands
            continue;
        amount[amount.find('.')] = ',';
        EXPECT_NE(section.find(amount), std::string::npos) << amount << " in " << section;
    }
    EXPECT_FALSE(std::regex_search(section, std::regex(R"(\d[.,]\d{5,})"))) << section;
}

} // namespace
} // namespace zavo::server::testing
