// The printed dashboard reads as the screen: a series of days in day order,
// each day as the documents write it, other groupings largest first.
#include "print_test_support.h"
#include "printing/print_values.h"

#include <cmath>
#include <map>
#include <set>
#include <regex>

namespace zavo::server::testing {
namespace {

class StatDashboardPrintTest : public PrintTest
{
protected:
    StatDashboardPrintTest()
        : PrintTest({}, demoDayOptions())
    {}

    // December's "Lignes de vente" dashboard, printed in French.
    PrintedAnswer december()
    {
        const json dashboard = firstOf("StatDashboard", "name", "Lignes de vente");
        return get("/Print/Stat/Dashboard",
                   {{"dashboard_id", idText(dashboard)},
                    {"date_from", "2026-12-01T00:00:00.000"},
                    {"date_to", "2026-12-31T23:59:59.000"}},
                   "fr-FR");
    }

    // The dashboard `created` printed in French for `period`.
    PrintedAnswer printedFor(const json &created, const json &period)
    {
        return get("/Print/Stat/Dashboard",
                   {{"dashboard_id", idText(created)},
                    {"date_from", period["date_from"].get<std::string>()},
                    {"date_to", period["date_to"].get<std::string>()}},
                   "fr-FR");
    }

    // The lines of December's sales, as the store keeps them.
    std::vector<json> decemberLines()
    {
        auto &store = engine.state().store;
        std::set<long long> decemberSales;
        for (const auto &header : store.all("Sale"))
            if (header.value("deliveryDate", json("")).get<std::string>().starts_with("2026-12"))
                decemberSales.insert(header["id"].get<long long>());
        std::vector<json> lines;
        for (const auto &candidate : store.all("SaleDetail"))
            if (decemberSales.contains(candidate.value("headerId", 0LL)))
                lines.push_back(candidate);
        return lines;
    }

    // Gives the first December lines these values of `key`, one a line.
    void setDecemberLines(const char *key, const std::vector<json> &values)
    {
        std::vector<json> lines = decemberLines();
        ASSERT_GE(lines.size(), values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            lines[i][key] = values[i];
            engine.state().store.put("SaleDetail", lines[i]);
        }
    }

    // The printed raw rows, runs of spaces read as one.
    static std::string rawRows(const PrintedAnswer &answer)
    {
        const std::size_t start = answer.text.find("Dernières lignes");
        EXPECT_NE(start, std::string::npos);
        return start == std::string::npos ? "" : squeezed(answer.text.substr(start));
    }

    // The printed series of days: from its section's heading to the next one.
    static std::string daySeries(const PrintedAnswer &answer)
    {
        const std::size_t start = answer.text.find("Montant HT par jour");
        const std::size_t end = answer.text.find("Dernières lignes");
        EXPECT_NE(start, std::string::npos);
        EXPECT_NE(end, std::string::npos);
        return start < end && end != std::string::npos ? answer.text.substr(start, end - start) : "";
    }
};

TEST_F(StatDashboardPrintTest, ASeriesOfDaysIsPrintedInDayOrder)
{
    const PrintedAnswer answer = december();
    EXPECT_PRINTED_PDF(answer);
    const std::string series = daySeries(answer);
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

// A grouped amount prints with its cents, a whole one too ("4359,00" beside
// "4256,50"), as the dashboard's table shows it.
TEST_F(StatDashboardPrintTest, GroupedAmountsArePrintedWithTheirCents)
{
    const PrintedAnswer answer = december();
    EXPECT_PRINTED_PDF(answer);
    const std::string series = std::regex_replace(daySeries(answer), std::regex(R"(\d\d/\d\d/20\d\d)"), " ");
    std::size_t figures = 0;
    static const std::regex number(R"(-?\d+(,\d+)?)");
    for (auto it = std::sregex_iterator(series.begin(), series.end(), number); it != std::sregex_iterator(); ++it) {
        ++figures;
        EXPECT_TRUE(std::regex_match(it->str(), std::regex(R"(-?\d+,\d\d)"))) << it->str() << " in " << series;
    }
    EXPECT_GE(figures, 3u) << series;
}

// The raw rows print their amounts with their cents, whole ones included
// ("96,00" beside "68,40"), as the dashboard's table reads them.
TEST_F(StatDashboardPrintTest, RawAmountsArePrintedWithTheirCents)
{
    const PrintedAnswer answer = december();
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

// A raw column of names prints its texts as stored, even those that read as
// numbers: a label "2601.125" is no amount "2601,13".
TEST_F(StatDashboardPrintTest, RawNamesThatReadAsNumbersArePrintedAsStored)
{
    const std::vector<std::string> labels{"2601.125", "0.5"};
    setDecemberLines("label1", {labels[0], labels[1]});
    const PrintedAnswer answer = december();
    EXPECT_PRINTED_PDF(answer);
    const std::string section = rawRows(answer);
    for (const std::string &label : labels)
        EXPECT_NE(section.find(" " + label + " "), std::string::npos) << label << " in " << section;
}

// A raw column of weights prints them to the gram, the column alike, not
// rounded to cents as an amount.
TEST_F(StatDashboardPrintTest, RawWeightsArePrintedToTheGram)
{
    json dashboard = firstOf("StatDashboard", "name", "Lignes de vente");
    for (json &widget : dashboard["widgets"])
        if (widget["rawMode"] == true)
            widget["valueFields"] = {{{"path", "product_code"}}, {{"path", "weight"}}};
    engine.state().store.put("StatDashboard", dashboard);
    setDecemberLines("weight", {12.345, 5.5});
    const PrintedAnswer answer = december();
    EXPECT_PRINTED_PDF(answer);
    const std::string section = rawRows(answer);
    for (const char *weight : {" 12,345\n", " 5,500\n"})
        EXPECT_NE(section.find(weight), std::string::npos) << weight << " in " << section;
}

// A grouped table prints each measure as the dashboard's spreadsheet keeps
// it: a count whole, an amount with its cents, a weight to the gram, the
// column alike ("12,345" and "3,000" kg), as the server sums them per group.
TEST_F(StatDashboardPrintTest, GroupedWeightsArePrintedToTheGram)
{
    std::vector<json> weights(decemberLines().size(), 1.0);
    weights.front() = 12.345;
    setDecemberLines("weight", weights);
    const json groupBy = json::array({"product_code"});
    const json measures = json::array({{{"path", nullptr}, {"aggregator", "count"}},
                                       {{"path", "weight"}, {"aggregator", "sum"}},
                                       {{"path", "total_excl_tax"}, {"aggregator", "sum"}}});
    const json created = ok("POST", "/Stat/Dashboard/New",
                            {{"name", "Poids"}, {"period", "month"},
                             {"widgets", json::array({{{"widgetType", "table"}, {"title", "Poids par article"},
                                                       {"tableSlug", "sal_detail"}, {"groupBy", groupBy},
                                                       {"valueFields", measures}, {"gridX", 0}, {"gridY", 0},
                                                       {"colSpan", 4}, {"rowSpan", 2}}})}});
    const json period{{"date_from", "2026-12-01T00:00:00.000"}, {"date_to", "2026-12-31T23:59:59.000"}};
    json fields = measures;
    for (std::size_t m = 0; m < fields.size(); ++m)
        fields[m]["key"] = "f" + std::to_string(m);
    json query{{"table_slug", "sal_detail"}, {"group_by", groupBy}, {"fields", fields}};
    query.update(period);
    const json groups = ok("POST", "/Stat/Custom/GroupBy", query);
    const PrintedAnswer answer = printedFor(created, period);
    EXPECT_PRINTED_PDF(answer);
    const std::string text = squeezed(answer.text);
    const printing::Wording french{true};
    bool grams = false;
    ASSERT_GE(groups.size(), 2u) << groups.dump();
    for (const auto &[code, values] : groups.items()) {
        const double weight = values["f1"].get<double>();
        grams = grams || std::abs(weight * 100 - std::round(weight * 100)) > 1e-6;
        const std::string row = code + " " + std::to_string(std::llround(values["f0"].get<double>())) + " "
                                + printing::decimalText(weight, 3, french) + " "
                                + printing::amountText(values["f2"].get<double>(), french);
        EXPECT_NE(text.find(row), std::string::npos) << row << " in " << text;
    }
    EXPECT_TRUE(grams) << "a group weighs to the gram";
}

// A raw value is read as a number or a text without std::regex, which recursed
// once per character: a line's label of 200,000 digits stopped the server.
TEST_F(StatDashboardPrintTest, ALabelOfDigitsAsLongAsABodyHoldsIsPrinted)
{
    const std::vector<json> lines = decemberLines();
    ASSERT_FALSE(lines.empty());
    json line = lines.back();
    line["label1"] = "1." + std::string(200000, '5');
    engine.state().store.put("SaleDetail", line);
    const PrintedAnswer answer = december();
    EXPECT_PRINTED_PDF(answer);
    EXPECT_NE(answer.text.find("Dernières lignes"), std::string::npos);
}

// A day grouped under another dimension prints as a day grouped alone does:
// "FROM02 / 14/12/2026", never its stored form "FROM02 / 2026-12-14".
TEST_F(StatDashboardPrintTest, ADayUnderAnotherGroupingIsPrintedAsTheDocumentsWriteIt)
{
    const json groupBy = json::array({"customer_code", "date_day"});
    const json created
        = ok("POST",
             "/Stat/Dashboard/New",
             {{"name", "Clients par jour"},
              {"period", "month"},
              {"widgets",
               json::array(
                   {{{"widgetType", "table"},
                     {"title", "Clients par jour"},
                     {"tableSlug", "sal_invoice"},
                     {"groupBy", groupBy},
                     {"valueFields", json::array({{{"path", nullptr}, {"aggregator", "count"}}})},
                     {"gridX", 0},
                     {"gridY", 0},
                     {"colSpan", 4},
                     {"rowSpan", 2}}})}});
    const json period{{"date_from", "2026-01-01T00:00:00.000"},
                      {"date_to", "2026-12-31T23:59:59.000"}};
    json query{{"table_slug", "sal_invoice"},
               {"group_by", groupBy},
               {"fields",
                json::array({{{"path", nullptr}, {"aggregator", "count"}, {"key", "f0"}}})}};
    query.update(period);
    const json groups = ok("POST", "/Stat/Custom/GroupBy", query);
    const PrintedAnswer answer = printedFor(created, period);
    EXPECT_PRINTED_PDF(answer);
    const std::string text = squeezed(answer.text);
    ASSERT_FALSE(groups.empty()) << groups.dump();
    static const std::regex customerAndDay(R"(^(.+) / (\d{4})-(\d\d)-(\d\d)$)");
    for (const auto &[key, values] : groups.items()) {
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(key, parts, customerAndDay)) << key;
        const std::string printed = parts[1].str() + " / " + parts[4].str() + "/" + parts[3].str()
                                    + "/" + parts[2].str();
        EXPECT_NE(text.find(printed), std::string::npos)
            << printed << " in " << text.substr(0, 1500);
        EXPECT_EQ(text.find(key), std::string::npos) << key;
    }
}

} // namespace
} // namespace zavo::server::testing
