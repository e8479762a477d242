/*
 * Prints reports through the server's endpoints and compares what comes back with the data that
 * should be in it. PDF answers are read as extracted text, where a test looks for a string or
 * compares the positions of two; workbooks are read as rows of cells. Expected values come from
 * the engine's store, from another endpoint's answer or from a hand calculation. Tests that need
 * special data write it first, through the store or through requests, and then ask for the print.
 * The builders at the top give request bodies and queries that a test can then change in one
 * place.
 */
#include "print_test_support.h"
#include "printing/print_values.h"
#include "sale_line_body.h"
#include "xlsx_cells.h"

#include <cmath>
#include <cstdio>

namespace zavo::server::testing {
namespace {

const json kWholeYear{{"dateFrom", "2026-01-01T00:00:00.000"},
                      {"dateTo", "2026-12-31T00:00:00.000"}};

// The body comes in by value and the year's two dates are merged over it, so a dateFrom or dateTo
// already set is replaced. A test that wants another date has to assign it to the result, as the
// refused requests do with "last week".
json withPeriod(json body)
{
    body.update(kWholeYear);
    return body;
}

// The four identifiers are present but null, which leaves the balance unrestricted; a test narrows
// it by assigning one key afterwards, as with productId. The detailed flag decides whether lots
// are listed: the tests expect lot codes with true, and product codes without lots with false.
json materialBalance(bool detailed)
{
    return withPeriod({{"familyId", nullptr},
                       {"subFamilyId", nullptr},
                       {"productId", nullptr},
                       {"warehouseId", nullptr},
                       {"detailed", detailed}});
}

json inventoryFilter()
{
    json filter = inventorySummaryFilter(1, "VALUED");
    filter["showTheoreticalStock"] = true;
    filter["showAmounts"] = true;
    return filter;
}

// The parameters are texts, not numbers or flags, which lets a test also send what the endpoint
// must refuse, such as month "13" or "yes" for the grouping flag. The defaults ask for December
// 2026.
QueryMap registryQuery(const std::string &month = "12",
                       const std::string &year = "2026",
                       const std::string &groupByArticle = "false")
{
    return {{"year", year},
            {"month", month},
            {"tax_code", "ACC-VIN"},
            {"groupByArticle", groupByArticle},
            {"includeConfirmedOrders", "true"}};
}

// The reports of 2026 list the demo's stock: the lots received while seeding too.
class PrintReportsTest : public PrintTest
{
protected:
    PrintReportsTest()
        : PrintTest({}, demoDayOptions())
    {}
};

TEST_F(PrintReportsTest, EveryReportAnswersItsFileOfTheRightKind)
{
    struct Case
    {
        const char *method;
        const char *path;
        QueryMap query;
        json body;
        const char *title; // empty for spreadsheets
    };
    const json journal = withPeriod(
        {{"customerCodeFrom", ""}, {"customerCodeTo", ""}, {"exported", false}});
    const json purchases = withPeriod(
        {{"supplierCodeFrom", ""}, {"supplierCodeTo", ""}, {"exported", false}});
    const json history = withPeriod({{"groupingMode", "PRODUCT"}});
    const Case cases[] = {
        {"POST", "/Print/Sale/Journal", {}, journal, "Sales log"},
        {"POST", "/Print/Arrival/Journal", {}, purchases, "Arrivals log"},
        {"POST",
         "/Print/Sale/MassPreparation",
         {},
         {{"date", "2026-12-16T00:00:00.000"}, {"groupingMode", "FAMILY"}},
         "Mass preparation"},
        {"POST", "/Print/Sale/History/PDF", {}, history, "Sales history"},
        {"POST", "/Print/Sale/History/XLSX", {}, history, ""},
        {"POST", "/Print/Arrival/History/PDF", {}, history, "Arrivals history"},
        {"POST", "/Print/Arrival/History/XLSX", {}, history, ""},
        {"POST",
         "/Print/Stock/LotTraceability/PDF",
         {},
         withPeriod({{"supplierId", nullptr}}),
         "Lot traceability"},
        {"POST", "/Print/Stock/MaterialBalance/PDF", {}, materialBalance(true), "Material balance"},
        {"POST", "/Print/Stock/MaterialBalance/XLSX", {}, materialBalance(false), ""},
        {"POST", "/Print/Inventory/Summary", {}, inventoryFilter(), "Inventory summary"},
        {"GET", "/Print/Stock/Status", {}, nullptr, "Stock status"},
        {"GET",
         "/Print/Stock/Status",
         {{"date", "2026-12-16 00:00:00.000"}},
         nullptr,
         "Stock status"},
        {"GET", "/Print/Warehouse/Route", {{"warehouseId", "1"}}, nullptr, "Preparation route"},
        {"GET", "/Print/DRM/Registry/Entry/PDF", registryQuery(), nullptr, "Entries registry"},
        {"GET", "/Print/DRM/Registry/Entry/XLSX", registryQuery(), nullptr, ""},
        {"GET", "/Print/DRM/Registry/Exit/PDF", registryQuery(), nullptr, "Exits registry"},
        {"GET", "/Print/DRM/Registry/Exit/XLSX", registryQuery(), nullptr, ""},
        {"GET",
         "/Print/DRM/Registry/Movement/PDF",
         {{"year", "2026"}, {"month", "12"}, {"tax_code", "ACC-VIN"}},
         nullptr,
         "Movements registry"},
        {"GET", "/Print/Tariff/PDF", {{"tariff_id", "88"}}, nullptr, "Tariff"},
        {"GET", "/Print/Tariff/XLSX", {{"tariff_id", "88"}}, nullptr, ""},
        {"GET", "/Print/Tariff/Customer/PDF", {{"customer_id", "1"}}, nullptr, "Tariff"},
        {"GET", "/Print/Tariff/Customer/XLSX", {{"customer_id", "1"}}, nullptr, ""},
        {"GET",
         "/Print/Stat/Dashboard",
         {{"dashboard_id", "1"}, {"date_from", "2026-12-01 00:00:00.000"}},
         nullptr,
         "Dashboard"},
    };
    // The trace names the request in a failure message. A status other than 200 ends the whole
    // test, not just this turn of the loop, so the rows after it go unchecked in that run.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path);
        const PrintedAnswer answer = fetch(c.method, c.path, c.query, c.body);
        ASSERT_EQ(answer.status, 200) << answer.body.dump().substr(0, 400);
        if (*c.title) {
            EXPECT_PRINTED_PDF(answer);
            EXPECT_NE(answer.text.find(c.title), std::string::npos);
        } else {
            EXPECT_EQ(answer.contentType,
                      "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
            EXPECT_TRUE(answer.filename.ends_with(".xlsx")) << answer.filename;
            // A workbook is a ZIP archive: it starts with the letters PK, and ZIP keeps entry
            // names uncompressed, so the path of the first sheet can be found in the raw bytes
            // without unpacking, even when the sheet's content is compressed.
            EXPECT_EQ(answer.bytes.substr(0, 2), "PK");
            EXPECT_NE(answer.bytes.find("xl/worksheets/sheet1.xml"), std::string::npos);
        }
    }
}

TEST_F(PrintReportsTest, ReportsListWhatTheStoredDataHolds)
{
    auto &store = engine.state().store;
    const json invoice = firstOf("SaleInvoice", "type", "INVOICE");
    const std::string invoiceNumber = invoice["invoiceReference"];
    const PrintedAnswer journal
        = fetch("POST",
                "/Print/Sale/Journal",
                {},
                withPeriod({{"customerCodeFrom", ""}, {"customerCodeTo", ""}, {"exported", false}}));
    EXPECT_NE(journal.text.find(invoiceNumber), std::string::npos);
    const std::string code = invoice["customerCode"];
    // Appending "0" gives a range start that sorts after this customer's code: for C0001 the range
    // runs from C00010 to ZZZ, and C0001, a prefix of C00010, comes before it. The space added to
    // the number in the check below keeps a longer number with the same beginning from counting as
    // this one.
    const PrintedAnswer otherCustomers = fetch("POST",
                                               "/Print/Sale/Journal",
                                               {},
                                               withPeriod({{"customerCodeFrom", code + "0"},
                                                           {"customerCodeTo", "ZZZ"},
                                                           {"exported", false}}));
    EXPECT_EQ(otherCustomers.text.find(invoiceNumber + " "), std::string::npos)
        << "outside the customer codes";

    json row;
    // The loop has no break, so it keeps the last stock row that still has weight. With none, row
    // stays null, and the assertion below stops the test before the lookups: on a null JSON value,
    // row["lotCode"] would insert a null entry and its conversion to text would throw.
    for (const auto &candidate : store.all("Stock"))
        if (candidate["totalWeight"].get<double>() > 0)
            row = candidate;
    ASSERT_TRUE(row.is_object());
    const PrintedAnswer status = get("/Print/Stock/Status", {});
    EXPECT_NE(status.text.find(row["lotCode"].get<std::string>()), std::string::npos)
        << row["lotCode"] << status.text.substr(0, 3000);
    const PrintedAnswer detailed
        = fetch("POST", "/Print/Stock/MaterialBalance/PDF", {}, materialBalance(true));
    EXPECT_NE(detailed.text.find(row["lotCode"].get<std::string>()), std::string::npos);
    const PrintedAnswer summary
        = fetch("POST", "/Print/Stock/MaterialBalance/PDF", {}, materialBalance(false));
    EXPECT_NE(summary.text.find(row["productCode"].get<std::string>()), std::string::npos);
    EXPECT_EQ(summary.text.find(row["lotCode"].get<std::string>()), std::string::npos)
        << "no lots in a summary";
    json oneProduct = materialBalance(false);
    oneProduct["productId"] = row["productId"];
    for (const auto &other : store.all("Stock"))
        if (other["productId"] != row["productId"]) {
            const PrintedAnswer restricted
                = fetch("POST", "/Print/Stock/MaterialBalance/PDF", {}, oneProduct);
            EXPECT_EQ(restricted.text.find(other["productCode"].get<std::string>() + " "),
                      std::string::npos);
            break;
        }

    const json warehouse
        = send("GET", "/Stock/Warehouse/GetById", nullptr, {{"id", "1"}}).response();
    ASSERT_FALSE(warehouse["aisles"].empty());
    const PrintedAnswer route = get("/Print/Warehouse/Route", {{"warehouseId", "1"}});
    // Each name is searched from the start of the text, so the positions compared are first
    // occurrences. They have to grow strictly from 0 on, which also means that some text stands
    // before the first aisle.
    std::size_t previous = 0;
    for (const auto &aisle : warehouse["aisles"]) {
        const std::size_t at = route.text.find(aisle["name"].get<std::string>());
        ASSERT_NE(at, std::string::npos);
        EXPECT_GT(at, previous) << "aisles in route order";
        previous = at;
    }

    const PrintedAnswer tariff = get("/Print/Tariff/PDF", {{"tariff_id", "88"}});
    const json product = store.find("Product", 1).value();
    EXPECT_NE(tariff.text.find(product["label1"].get<std::string>()), std::string::npos)
        << tariff.text.substr(0, 2000);
    EXPECT_NE(tariff.text.find("15.70"), std::string::npos)
        << "the fixed price of the product and the tariff's fees";
    const PrintedAnswer customerTariff = get("/Print/Tariff/Customer/PDF", {{"customer_id", "1"}});
    EXPECT_NE(customerTariff.text.find("C0001"), std::string::npos);
    EXPECT_NE(customerTariff.text.find("15.70"), std::string::npos);
}

// A tariff is titled by its name ("Tarif de gros", not "Tarif Tarif de
// gros"), and every product prints its price, those priced by coefficient or
// by an added amount as much as the fixed ones. The wholesale tariff works on
// the cost: a sale line prices its products on their weighted average stock
// price (the sales' default cost basis), not on their base price, and so does
// its print, as the price list of its customer C0016 does. By hand, CABI01
// at 1.2 x 13.32 = 15.98, not 1.2 x its base price 18.50 = 22.20.
TEST_F(PrintReportsTest, ATariffIsTitledByItsNameAndPricesEveryProduct)
{
    constexpr long long kWholesale = 89;
    auto &store = engine.state().store;
    const json tariff = store.find("Tariff", kWholesale).value();
    ASSERT_EQ(tariff["reference"], "DYNAMIC");
    const PrintedAnswer paper = get("/Print/Tariff/PDF", {{"tariff_id", idText(tariff)}}, "fr-FR");
    EXPECT_PRINTED_PDF(paper);
    EXPECT_NE(paper.text.find("Tarif de gros"), std::string::npos);
    EXPECT_EQ(paper.text.find("Tarif Tarif"), std::string::npos) << paper.text.substr(0, 400);
    const PrintedAnswer book = get("/Print/Tariff/XLSX", {{"tariff_id", idText(tariff)}}, "fr-FR");
    const auto sheet = zavo::testing::xlsxRows(book.bytes);
    std::map<std::string, double> printed; // product code -> price
    // Titles and headings share the sheet with the prices. A row counts only when its fourth cell
    // is a filled number; the size is tested first because row[3] does not exist on a shorter row.
    // The first cell then gives the product code.
    for (const auto &row : sheet)
        if (row.size() >= 4 && row[3].isNumber() && !row[3].value.empty())
            printed[row[0].value] = std::stod(row[3].value);
    const auto lines = store.findBy("TariffProduct", "tariffId", kWholesale);
    ASSERT_EQ(lines.size(), 4u);
    for (const json &line : lines) {
        const json product = store.find("Product", line["productId"].get<long long>()).value();
        const std::string code = product["code"];
        // Each of these products is bought and sold by the same unit: its
        // stock price is a price per sales unit.
        const double from = product["weightedAverageStockPrice"].get<double>();
        // A specificType that is not a string is read as an empty text and so falls to the last
        // branch, the added amount. From a stock price of 13.32, a coefficient of 1.2 gives
        // 15.984, while a fixed line ignores the stock price.
        const std::string type = line["specificType"].is_string() ? line["specificType"].get<std::string>() : "";
        const double expected = type == "FIX"    ? line["fixedTariff"].get<double>()
                                : type == "COEF" ? from * line["specificCoefficient"].get<double>()
                                                 : from + line["addedAmount"].get<double>();
        // count looks without touching the map, whereas printed[code] adds a zero price for an
        // unknown code. Such an entry would also upset the comparison of the two whole maps at the
        // end of the test.
        ASSERT_TRUE(printed.count(code)) << code << " has no price";
        // Half a cent of tolerance: 1.2 x 13.32 = 15.984 passes against a cell of 15.98, 0.004
        // away, while 22.20, worked from the base price, does not.
        EXPECT_NEAR(printed[code], expected, 0.005) << code << " " << type;
        EXPECT_NE(paper.text.find(printing::amountText(expected, printing::Wording{true})), std::string::npos) << code;
    }
    EXPECT_NEAR(printed["CABI01"], 15.98, 0.005);
    const PrintedAnswer ownList = get("/Print/Tariff/Customer/XLSX", {{"customer_id", "16"}}, "fr-FR");
    // On the customer's list the tariff's price is in the third column, not the fourth as in the
    // tariff's own book, hence row[2] here.
    std::map<std::string, double> listed; // product code -> the tariff's price
    for (const auto &row : zavo::testing::xlsxRows(ownList.bytes))
        if (row.size() >= 4 && row[2].isNumber() && !row[2].value.empty())
            listed[row[0].value] = std::stod(row[2].value);
    // Map equality covers both the codes and the prices: a product missing from either sheet
    // fails, and the doubles have to match exactly, with no tolerance.
    EXPECT_EQ(listed, printed) << "the customer's price list states the tariff's prices alike";
}

TEST_F(PrintReportsTest, ATariffPricesEachProductToTheDecimalsItsPricesAreKeptAt)
{
    auto &store = engine.state().store;
    // Two records are changed, and both matter: the line gets a fixed price of 1.235, so no
    // calculation intervenes, and its product is set to keep three decimals. At two decimals the
    // third digit would be lost and the text 1.235 could not be found. Both are stored before the
    // first print.
    json line = store.findBy("TariffProduct", "tariffId", 89).front();
    line["specificType"] = "FIX";
    line["fixedTariff"] = 1.235;
    store.put("TariffProduct", line);
    json product = store.find("Product", line["productId"].get<long long>()).value();
    product["priceDecimal"] = 3;
    store.put("Product", product);

    const std::string code = product["code"];
    const PrintedAnswer paper = get("/Print/Tariff/PDF", {{"tariff_id", "89"}});
    EXPECT_NE(paper.text.find("1.235"), std::string::npos) << paper.text;
    const PrintedAnswer book = get("/Print/Tariff/XLSX", {{"tariff_id", "89"}});
    bool found = false;
    for (const auto &row : zavo::testing::xlsxRows(book.bytes))
        if (row.size() >= 4 && row[0].value == code) {
            found = true;
            // The cell's value is compared as text, so it has to hold all three decimals itself.
            // The format then shows at least two decimals and at most three: 1.235 stays 1.235,
            // and 15.7 reads 15.70.
            EXPECT_EQ(row[3].value, "1.235");
            EXPECT_EQ(row[3].format, "#,##0.00#");
        }
    EXPECT_TRUE(found) << code << " is in the tariff's sheet";
}

// A file is named after its code as the user reads it, accented letters
// included, with nothing a file system or a save dialog would refuse or show
// misleadingly, and no longer than a file system holds in one name (255
// bytes, an accented letter counting two).
TEST_F(PrintReportsTest, AFileNameKeepsTheLettersOfItsCodeAndNothingElse)
{
    auto &store = engine.state().store;
    json tariff = store.find("Tariff", 88).value();
    std::string longCode;
    for (int i = 0; i < 200; ++i)
        longCode += "\xC3\x89";
    // In the second code the literal is split in two because a hexadecimal escape takes every hex
    // digit that follows: without the split, the f and d of fdp would be read as part of the
    // escape. In the third, "tarif_" and ".pdf" take 10 of the 255 bytes, which leaves room for
    // 122 two-byte letters: 244 + 10 = 254. One letter more would make 256, and half a letter
    // would be broken text.
    const struct
    {
        std::string code;
        std::string filename;
    } cases[] = {
        {"\xC3\x89T\xC3\x89 2027", "tarif_\xC3\x89T\xC3\x89_2027.pdf"},
        {"../x\\y:z\xE2\x80\xAE" "fdp.exe", "tarif_xyzfdpexe.pdf"},
        {longCode, "tarif_" + longCode.substr(0, 2 * 122) + ".pdf"},
    };
    for (const auto &c : cases) {
        tariff["code"] = c.code;
        store.put("Tariff", tariff);
        EXPECT_EQ(get("/Print/Tariff/PDF", {{"tariff_id", "88"}}, "fr-FR").filename, c.filename);
    }
}

// The printed dashboard is the stored one: one section per widget, with the
// figures its widget query gives for the dates asked; the previous-period
// widget is computed on the period before.
TEST_F(PrintReportsTest, TheDashboardPrintShowsEachStoredWidgetWithItsFiguresForTheDates)
{
    const std::string from = "2026-01-01 00:00:00.000";
    const std::string to = "2026-12-31 23:59:59.000";
    // The expected figure comes from the group-by endpoint: no grouping and one sum, returned as
    // the total under the key f0 chosen here. Its dates bound the same year as the print's,
    // written with a T where the print's query has a space and milliseconds.
    const json total = send("POST", "/Stat/Custom/GroupBy",
                            {{"table_slug", "sal_invoice"},
                             {"group_by", json::array()},
                             {"date_from", "2026-01-01T00:00:00"},
                             {"date_to", "2026-12-31T23:59:59"},
                             {"fields", json::array({{{"path", "total_excl_tax"}, {"aggregator", "sum"}, {"key", "f0"}}})}})
                           .response();
    ASSERT_TRUE(total.contains("total")) << total.dump();
    const PrintedAnswer printed = get("/Print/Stat/Dashboard", {{"dashboard_id", "1"}, {"date_from", from}, {"date_to", to}});
    EXPECT_PRINTED_PDF(printed);
    const std::string &text = printed.text;
    EXPECT_NE(text.find("Ventes de la semaine"), std::string::npos) << text.substr(0, 1500);
    const std::size_t kpi = text.find("Chiffre d'affaire factur");
    ASSERT_NE(kpi, std::string::npos) << text.substr(0, 1500);
    const std::size_t bars = text.find("Montant HT par article");
    ASSERT_NE(bars, std::string::npos);
    EXPECT_NE(text.find("Lignes", bars), std::string::npos) << "the second measure's heading";
    EXPECT_EQ(text.find("customerNumber"), std::string::npos) << "no home figures";
    // The KPI's figure is the group-by total for the dates given.
    const double sum = total["total"]["f0"].get<double>();
    // A sum of zero could print as a bare 0, a digit that turns up in dates and amounts, so
    // finding it would prove nothing.
    ASSERT_GT(sum, 0);
    // A whole sum is expected without decimals, 1250.0 as 1250, and any other as amountText writes
    // it in the wording that is not French.
    const std::string figure = std::floor(sum) == sum ? std::to_string(static_cast<long long>(sum))
                                                      : zavo::server::printing::amountText(sum, zavo::server::printing::Wording{false});
    // The search starts at the KPI's title. If the figure is missing, find returns npos, the
    // largest size_t, so this one comparison fails both for an absent figure and for one that
    // stands only in a later section.
    const std::size_t shown = text.find(figure, kpi);
    EXPECT_LT(shown, bars) << figure << "\n" << text.substr(kpi, 300);

    // Other dates give other figures: none before the folder's first sale.
    const PrintedAnswer early = get("/Print/Stat/Dashboard",
                                    {{"dashboard_id", "1"}, {"date_from", "1990-01-01"}, {"date_to", "1990-01-31"}});
    EXPECT_PRINTED_PDF(early);
    EXPECT_NE(early.text.find("Chiffre d'affaire factur"), std::string::npos);
    EXPECT_EQ(early.text.find(figure), std::string::npos) << "not this year's figure";

    // A new dashboard prints at once; an unknown one is a 404.
    json created = send("POST", "/Stat/Dashboard/New",
                        {{"name", "Imprimé"}, {"period", "month"},
                         {"widgets", json::array({{{"widgetType", "table"}, {"title", "Lignes brutes"},
                                                   {"tableSlug", "sal_detail"}, {"rawMode", true},
                                                   {"valueFields", json::array({{{"path", "product_code"}}})},
                                                   {"gridX", 0}, {"gridY", 0}, {"colSpan", 4}, {"rowSpan", 2}},
                                                  {{"widgetType", "kpi"}, {"title", "Avant"},
                                                   {"tableSlug", "sal_invoice"}, {"usePreviousPeriod", true},
                                                   {"gridX", 4}, {"gridY", 0}, {"colSpan", 2}, {"rowSpan", 2}}})}})
                       .response();
    const PrintedAnswer raw = get("/Print/Stat/Dashboard",
                                  {{"dashboard_id", std::to_string(created["id"].get<long long>())},
                                   {"date_from", from}, {"date_to", to}});
    EXPECT_PRINTED_PDF(raw);
    EXPECT_NE(raw.text.find("Lignes brutes"), std::string::npos) << raw.text.substr(0, 800);
    EXPECT_NE(raw.text.find("Product code"), std::string::npos);
    EXPECT_NE(raw.text.find("Avant (previous period)"), std::string::npos) << raw.text.substr(0, 800);
    EXPECT_EQ(get("/Print/Stat/Dashboard", {{"dashboard_id", "987654"}}).status, 404);
}

// The printed dashboard names its columns and groupings as the page does, in
// the reader's language, never by their keys, and writes every figure, raw
// or computed, with that language's decimal separator.
TEST_F(PrintReportsTest, TheDashboardPrintReadsItsLabelsAndOneNumberFormat)
{
    const json fields = json::array({"product_code", "label1", "weight"});
    json rows = send("POST", "/Stat/Custom/Raw",
                     {{"table_slug", "sal_detail"}, {"fields", fields}, {"limit", 500},
                      {"date_from", "2026-01-01T00:00:00"}, {"date_to", "2026-12-31T23:59:59"}})
                    .response();
    std::string decimalWeight;
    // Weights arrive as text. A row without the key yields an empty text, which is skipped before
    // stod, as stod throws on it. The weight sought has decimals because the language check
    // further down needs a decimal separator to look at.
    for (const json &row : rows)
        if (const std::string weight = row.value("weight", std::string());
            !weight.empty() && std::stod(weight) != std::floor(std::stod(weight))) {
            decimalWeight = weight;
            break;
        }
    ASSERT_FALSE(decimalWeight.empty()) << "a weight with decimals among " << rows.size() << " rows";
    const double weight = std::stod(decimalWeight);
    // Two tables, one of raw lines and one grouped by day, so both kinds of column heading are
    // printed: plain fields, and measures with an aggregator. The averaged measure is expected to
    // name its aggregator in the heading, the summed one not.
    json created = send("POST", "/Stat/Dashboard/New",
                        {{"name", "Libellés"}, {"period", "year"},
                         {"widgets", json::array({{{"widgetType", "table"}, {"title", "Lignes"},
                                                   {"tableSlug", "sal_detail"}, {"rawMode", true},
                                                   {"valueFields", json::array({{{"path", "product_code"}},
                                                                                {{"path", "label1"}},
                                                                                {{"path", "weight"}}})},
                                                   {"gridX", 0}, {"gridY", 0}, {"colSpan", 4}, {"rowSpan", 2}},
                                                  {{"widgetType", "table"}, {"title", "Par date"},
                                                   {"tableSlug", "sal_invoice"}, {"groupBy", json::array({"date_day"})},
                                                   {"valueFields", json::array({{{"path", "total_excl_tax"}, {"aggregator", "avg"}},
                                                                                {{"path", "total_incl_tax"}, {"aggregator", "sum"}}})},
                                                   {"gridX", 4}, {"gridY", 0}, {"colSpan", 4}, {"rowSpan", 2}}})}})
                       .response();
    const QueryMap query{{"dashboard_id", std::to_string(created["id"].get<long long>())},
                         {"date_from", "2026-01-01"}, {"date_to", "2026-12-31"}};
    struct Language
    {
        const char *code;
        std::vector<std::string> headings;
        bool french;
    };
    const Language languages[] = {
        {"fr-FR", {"Code article", "Désignation", "Poids", "Par jour", "Montant HT (AVG)", "Total TTC"}, true},
        {"en-GB", {"Product code", "Description", "Weight", "By day", "Total excl. tax (AVG)", "Total incl. tax"}, false},
    };
    for (const Language &language : languages) {
        const PrintedAnswer printed = get("/Print/Stat/Dashboard", query, language.code);
        EXPECT_PRINTED_PDF(printed);
        for (const std::string &heading : language.headings)
            EXPECT_NE(printed.text.find(heading), std::string::npos) << language.code << ": " << heading;
        for (const char *key : {"product_code", "label1", "date_day", "total_excl_tax", "total_incl_tax", "(avg)"})
            EXPECT_EQ(printed.text.find(key), std::string::npos) << language.code << ": " << key;
        // The same weight is written both ways. One form has to appear and the other must not, so
        // a column that ignores the language fails for one of the two languages even though it
        // passes for the other.
        const std::string shown = printing::amountText(weight, printing::Wording{language.french});
        const std::string other = printing::amountText(weight, printing::Wording{!language.french});
        EXPECT_NE(printed.text.find(shown), std::string::npos) << language.code << ": " << shown;
        EXPECT_EQ(printed.text.find(other), std::string::npos) << language.code << ": " << other;
        // The stored text must not show up as a word of its own either; the spaces around it keep
        // a longer number containing the same digits from matching.
        EXPECT_EQ(printed.text.find(" " + decimalWeight + " "), std::string::npos) << language.code;
    }
}

TEST_F(PrintReportsTest, TraceabilityAndExitRegistryFollowADeliveredLot)
{
    auto &store = engine.state().store;
    // Two sales of one salmon lot: one delivered, which took its goods, the
    // other still an open order, which took none.
    json lot;
    // The weight above 20 leaves goods in the lot for the sales below, and the last match is kept.
    // Only rows whose lotId is an integer qualify, because the conversion to a number would throw
    // on null.
    for (const json &row : store.all("Stock"))
        if (row["productId"] == 1 && row["lotId"].is_number_integer() && row["totalWeight"].get<double>() > 20)
            lot = *store.find("Lot", row["lotId"].get<long long>());
    ASSERT_TRUE(lot.is_object());
    // Makes a one-box sale of the chosen lot and returns the text of its header field, which the
    // prints are searched for. The line has to be in place before the confirmation, as it names
    // the lot and the warehouse the goods leave from; without the confirmation the sale stays an
    // open order. The warehouse is read from the lot's own stock row, so the line points to where
    // the goods are.
    const auto sale = [&](bool confirmed) {
        const json header = ok("POST", "/Sale/New",
                               {{"customerId", 7}, {"desiredDeliveryDate", "2026-12-23T00:00:00.000"},
                                {"state", "O"}, {"documentLanguageIdentifier", nullptr}});
        json line = oneBoxSaleLine(header["id"], 1);
        line["lotId"] = lot["id"];
        line["warehouseId"] = store.findBy("Stock", "lotId", lot["id"].get<long long>()).front()["warehouseId"];
        ok("POST", "/Sale/Detail/New", line);
        if (confirmed)
            ok("POST", "/Sale/Confirm", header["id"], {{"id", std::to_string(header["id"].get<long long>())}});
        return header["header"].get<std::string>();
    };
    const std::string delivered = sale(true);
    const std::string open = sale(false);
    const PrintedAnswer trace
        = fetch("POST",
                "/Print/Stock/LotTraceability/PDF",
                {},
                json{{"dateFrom", nullptr}, {"dateTo", nullptr}, {"supplierId", nullptr}});
    EXPECT_PRINTED_PDF(trace);
    // The delivered note is searched from the lot's heading on, so one printed above it does not
    // count. The open order is searched in the whole text, because it must not appear under any
    // lot.
    const std::size_t lotAt = trace.text.find("Lot " + lot["lotCode"].get<std::string>());
    ASSERT_NE(lotAt, std::string::npos);
    EXPECT_NE(trace.text.find(delivered, lotAt), std::string::npos) << "the delivered note, under its lot";
    EXPECT_EQ(trace.text.find(open), std::string::npos) << "an open order took no goods";

    // The registry of the wine excise lists the note that delivered wine.
    json wine;
    for (const json &row : store.all("SaleDetail"))
        if (row.value("productCode", "") == "BOIS03")
            wine = row;
    ASSERT_TRUE(wine.is_object());
    const json sold = *store.find("Sale", wine["headerId"].get<long long>());
    const std::string date = sold["deliveryDate"];
    // Delivery dates are ISO text: from 2026-12-16 the call takes the two characters at position 5
    // for the month, 12, and the first four for the year, 2026.
    const PrintedAnswer exits = get("/Print/DRM/Registry/Exit/PDF",
                                    registryQuery(date.substr(5, 2), date.substr(0, 4)));
    EXPECT_NE(exits.text.find(sold["header"].get<std::string>()), std::string::npos)
        << "a delivered note";
    // The same month one year on, 2027 for 2026, is expected to have no exits: the sheet is still
    // printed, but with its empty message in place of the note.
    const std::string nextYear = std::to_string(std::stoi(date.substr(0, 4)) + 1);
    const PrintedAnswer later = get("/Print/DRM/Registry/Exit/PDF",
                                    registryQuery(date.substr(5, 2), nextYear));
    EXPECT_EQ(later.text.find(sold["header"].get<std::string>()), std::string::npos);
    EXPECT_NE(later.text.find("No movement in the month."), std::string::npos);
}

TEST_F(PrintReportsTest, MassPreparationGroupsTheDaysOrderLines)
{
    json order = firstOf("Sale", "status", "O");
    const std::string day = order["deliveryDate"].get<std::string>();
    // The order's lines are read from the store, and each product code has to appear in all three
    // groupings: changing the mode may rearrange the lines but not drop one.
    const auto lines = engine.state().store.findBy("SaleDetail",
                                                   "headerId",
                                                   order["id"].get<long long>());
    ASSERT_FALSE(lines.empty());
    for (const char *mode : {"CATEGORY", "FAMILY", "WORKSHOP"}) {
        SCOPED_TRACE(mode);
        const PrintedAnswer answer = fetch("POST",
                                           "/Print/Sale/MassPreparation",
                                           {},
                                           {{"date", day}, {"groupingMode", mode}});
        EXPECT_PRINTED_PDF(answer);
        for (const auto &line : lines)
            EXPECT_NE(answer.text.find(line["productCode"].get<std::string>()), std::string::npos);
    }
    const PrintedAnswer otherDay = fetch("POST",
                                         "/Print/Sale/MassPreparation",
                                         {},
                                         {{"date", "2031-01-01T00:00:00.000"},
                                          {"groupingMode", "FAMILY"}});
    EXPECT_NE(otherDay.text.find("Nothing to prepare."), std::string::npos);
}

TEST_F(PrintReportsTest, MassPreparationByWorkshopHeadsEachGroupWithTheWorkshopsName)
{
    // An open order of salmon, which the demo fillets in its "Filetage" workshop.
    const json header = ok("POST", "/Sale/New",
                           {{"customerId", 7}, {"desiredDeliveryDate", "2031-01-07T00:00:00.000"},
                            {"state", "O"}, {"documentLanguageIdentifier", nullptr}});
    ok("POST", "/Sale/Detail/New", oneBoxSaleLine(header["id"], 1));
    const PrintedAnswer answer = fetch("POST",
                                       "/Print/Sale/MassPreparation",
                                       {},
                                       {{"date", "2031-01-07T00:00:00.000"}, {"groupingMode", "WORKSHOP"}});
    EXPECT_PRINTED_PDF(answer);
    EXPECT_NE(answer.text.find("Filetage"), std::string::npos) << answer.text;
    EXPECT_EQ(answer.text.find("Workshop 73"), std::string::npos) << "a workshop is named, not numbered";
}

// What is left to prepare of a day: the order lines not yet prepared, without
// the comments between them, the lines prepared already or a credit note's
// goods, which come back. Recounted: 2 boxes and 20 kg of FRUI01 on 2 lines.
TEST_F(PrintReportsTest, MassPreparationCountsOnlyTheOrderLinesLeftToPrepare)
{
    const std::string day = "2031-01-14T00:00:00.000";
    // The three documents share these fields; the caller gives the rest, because a sale takes
    // desiredDeliveryDate and a credit note deliveryDate. The id is returned as JSON, ready to go
    // into a line.
    const auto newDocument = [&](const char *path, json fields) {
        fields.update({{"customerId", 7},
                       {"state", "O"},
                       {"documentLanguageIdentifier", nullptr}});
        return ok("POST", path, fields)["id"];
    };
    const json orderId = newDocument("/Sale/New", {{"desiredDeliveryDate", day}});
    // Of the lines made here two count: this one and the one on the second order, 1 box and 10 kg
    // each, hence 2 boxes, 20 kg and 2 lines. The line made with "C" is already prepared, the
    // comment has no product, and the credit note's lines are returns. Counting the prepared line
    // too would give 3 boxes, and the returned one 4.
    ok("POST", "/Sale/Detail/New", oneBoxSaleLine(orderId, 25));
    ok("POST", "/Sale/Detail/New", oneBoxSaleLine(orderId, 25, "C"));
    json comment = oneBoxSaleLine(orderId, 25);
    comment["productId"] = nullptr;
    comment["commentCode"] = "*livrer avant 8 h";
    ok("POST", "/Sale/Detail/New", comment);
    const json otherId = newDocument("/Sale/New", {{"desiredDeliveryDate", day}});
    ok("POST", "/Sale/Detail/New", oneBoxSaleLine(otherId, 25));
    const json returnId = newDocument("/Sale/NewCreditNote",
                                      {{"deliveryDate", day},
                                       {"creditNoteType", "RETURN"},
                                       {"creditNoteReasonId", 48}});
    ok("POST", "/Sale/Detail/New", oneBoxSaleLine(returnId, 25));
    ok("POST", "/Sale/Detail/New", oneBoxSaleLine(returnId, 26));
    // Status P confirms that the line made with "C" was taken as prepared; otherwise the sheet
    // would be right to count it and the figures below would mislead. dump writes the integer id
    // as bare digits, fit for the query.
    ASSERT_EQ(ok("GET", "/Sale/GetById", nullptr, {{"id", orderId.dump()}})["status"], "P")
        << "one of its lines is prepared";

    const PrintedAnswer answer = fetch("POST",
                                       "/Print/Sale/MassPreparation",
                                       {},
                                       {{"date", day}, {"groupingMode", "FAMILY"}});
    EXPECT_PRINTED_PDF(answer);
    // No pieces were ordered: their cell is blank.
    const std::vector<std::string> row = printedRowWords(answer.text, "FRUI01");
    ASSERT_GE(row.size(), 4u) << answer.text;
    // The figures are counted from the end of the row, as the label between code and figures may
    // be several words long. The blank pieces cell gives no word, so boxes, weight and lines are
    // the last three. The size check before it matters: on fewer than three words, end() - 3 would
    // point before the first.
    const std::vector<std::string> figures(row.end() - 3, row.end());
    EXPECT_EQ(figures, (std::vector<std::string>{"2", "20", "2"}))
        << "boxes, weight and lines left to prepare\n" << answer.text;
    EXPECT_EQ(answer.text.find("FRUI02"), std::string::npos) << "only a credit note has it";
    EXPECT_EQ(answer.text.find("livrer"), std::string::npos) << "a comment is no product";
}

TEST_F(PrintReportsTest, BadParametersAreRefusedAndUnknownRecordsAreNotFound)
{
    struct Case
    {
        const char *method;
        const char *path;
        QueryMap query;
        json body;
        int status;
    };
    // Each variant starts from a builder's request and spoils one value, so the refusal can be put
    // down to that value: a null end date, a date in words, an id given as text, a family id that
    // is not a number.
    json noEnd = materialBalance(true);
    noEnd["dateTo"] = nullptr;
    json badDate = materialBalance(true);
    badDate["dateFrom"] = "last week";
    json badProduct = materialBalance(true);
    badProduct["productId"] = "1";
    json badFamilies = inventoryFilter();
    badFamilies["familyIds"] = json::array({"a"});
    QueryMap badMonth = registryQuery("13");
    QueryMap badFlag = registryQuery("12", "2026", "yes");
    // Two kinds of refusal: 400 for a request that is malformed, 404 for one that is well formed
    // but names a record that does not exist, with 987654 as the unknown id. An array as the whole
    // body counts as malformed too.
    const Case cases[] = {
        {"POST", "/Print/Stock/MaterialBalance/PDF", {}, noEnd, 400},
        {"POST", "/Print/Stock/MaterialBalance/XLSX", {}, badDate, 400},
        {"POST", "/Print/Stock/MaterialBalance/PDF", {}, badProduct, 400},
        {"POST", "/Print/Stock/MaterialBalance/PDF", {}, json::array(), 400},
        {"POST",
         "/Print/Sale/MassPreparation",
         {},
         {{"date", nullptr}, {"groupingMode", "COLOUR"}},
         400},
        {"POST", "/Print/Sale/Journal", {}, {{"dateFrom", 42}}, 400},
        {"POST", "/Print/Inventory/Summary", {}, badFamilies, 400},
        {"GET", "/Print/DRM/Registry/Exit/PDF", badMonth, nullptr, 400},
        {"GET", "/Print/DRM/Registry/Entry/PDF", badFlag, nullptr, 400},
        {"GET", "/Print/Stock/Status", {{"date", "tomorrow"}}, nullptr, 400},
        {"GET", "/Print/Warehouse/Route", {{"warehouseId", "987654"}}, nullptr, 404},
        {"GET", "/Print/Tariff/PDF", {{"tariff_id", "987654"}}, nullptr, 404},
        {"GET", "/Print/Tariff/Customer/XLSX", {{"customer_id", "987654"}}, nullptr, 404},
        {"GET", "/Print/Stat/Dashboard", {{"dashboard_id", "987654"}}, nullptr, 404},
        {"GET", "/Print/Delivery/RouteSheet", {{"instance_id", "987654"}}, nullptr, 404},
        {"GET", "/Print/Inventory/Detail", {{"inventory_id", "987654"}}, nullptr, 404},
        {"GET", "/Print/Delivery/Proof", {{"order_log_id", "987654"}}, nullptr, 404},
        {"GET", "/Print/DRM/Declaration", {{"id", "987654"}}, nullptr, 404},
        {"GET",
         "/Print/DRM/Registry/Movement/PDF",
         {{"year", "2026"}, {"month", "12"}, {"tax_code", "NO-SUCH-TAX"}},
         nullptr,
         404},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path + " " + c.body.dump());
        const PrintedAnswer answer = fetch(c.method, c.path, c.query, c.body);
        EXPECT_EQ(answer.status, c.status) << answer.body.dump().substr(0, 300);
        if (c.status == 404) {
            EXPECT_EQ(answer.cause(), "NOT_FOUND");
        }
        EXPECT_TRUE(answer.bytes.empty());
    }
}

TEST_F(PrintReportsTest, RouteSheetListsTheRunsStopsInOrderAndAnEmptyRunHasItsSheet)
{
    // The day comes from the engine's clock, not the machine's, so the runs found do not depend on
    // when the test is run. The first ten characters of the ISO time are the date, as YYYY-MM-DD.
    const std::string today = engine.state().clock.isoNow().substr(0, 10);
    const Answer runs = send("GET", "/Delivery/Instance/Search", nullptr, {{"date", today}});
    ASSERT_EQ(runs.status, 200);
    const json &morning = runs.response()["dataList"][0];
    const std::string runId = std::to_string(morning["id"].get<long long>());
    const Answer rows = send("POST",
                             "/Delivery/Instance/Order/Search",
                             json{{"_Page", 1}, {"_Take", -1}, {"instance_id", morning["id"]},
                                  {"include_all_instance_orders", true}});
    const json &list = rows.response()["dataList"];
    ASSERT_GE(list.size(), 2u);
    // The second stop put first.
    ASSERT_EQ(send("PUT", "/Delivery/Instance/Order/UpdateOrder",
                   json{{"instanceId", morning["id"]},
                        {"headerIds", {list[1]["headerId"], list[0]["headerId"]}}}).status,
              200);
    const PrintedAnswer sheet = get("/Print/Delivery/RouteSheet", {{"instance_id", runId}});
    EXPECT_PRINTED_PDF(sheet);
    // The list was read before the reorder and keeps the old order, so the stop now expected first
    // is list[1].
    const std::size_t first = sheet.text.find(list[1]["header"]["header"].get<std::string>());
    const std::size_t second = sheet.text.find(list[0]["header"]["header"].get<std::string>());
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second) << "the stop put first comes first";

    // A Monday far ahead: the morning run is made, without documents.
    const Answer empty = send("GET", "/Delivery/Instance/Search", nullptr, {{"date", "2031-03-03"}});
    ASSERT_EQ(empty.response()["totalListCount"], 1);
    const PrintedAnswer blank = get("/Print/Delivery/RouteSheet",
                                    {{"instance_id",
                                      std::to_string(empty.response()["dataList"][0]["id"].get<long long>())}});
    EXPECT_PRINTED_PDF(blank);
    EXPECT_NE(blank.text.find(morning["deliveryRoundName"].get<std::string>()), std::string::npos);
}

TEST_F(PrintReportsTest, TheDeliveryProofCarriesTheLogsFacts)
{
    long long delivered = 0;
    for (const auto &log : engine.state().store.all("DeliveryRoundInstanceOrder"))
        if (log["status"] == "DELIVERED")
            delivered = log["id"].get<long long>();
    ASSERT_GT(delivered, 0);
    const PrintedAnswer proof = get("/Print/Delivery/Proof", {{"order_log_id", std::to_string(delivered)}});
    EXPECT_PRINTED_PDF(proof);
    for (const char *fact : {"Claire Martin", "Delivered", "47.8736", "Recipient signature"})
        EXPECT_NE(proof.text.find(fact), std::string::npos) << fact;

    // The refused signature of the access incident leaves the picture out.
    for (const auto &log : engine.state().store.all("DeliveryRoundInstanceOrder"))
        if (log["reason"] == "UNABLE_TO_ACCESS") {
            // The delivered log's proof above does have the heading Recipient signature, so its
            // absence here shows that the refusal changes the print.
            const PrintedAnswer refused = get("/Print/Delivery/Proof",
                                              {{"order_log_id", std::to_string(log["id"].get<long long>())}});
            EXPECT_PRINTED_PDF(refused);
            EXPECT_NE(refused.text.find("Signature refused"), std::string::npos);
            EXPECT_EQ(refused.text.find("Recipient signature"), std::string::npos);
        }
}

// The position reads as the delivery report shows it, four decimals rounded,
// whatever its sign or its degrees' digits.
TEST_F(PrintReportsTest, TheDeliveryProofPrintsItsPositionToFourDecimals)
{
    json log = engine.state().store.all("DeliveryRoundInstanceOrder").front();
    // The last digit is rounded, not cut: 48.85669 gives 48.8567 and -33.86785 gives -33.8679.
    // Values that round to zero lose their sign, so -0.00001 prints as 0.0000, where a plain
    // four-decimal format would write -0.0000.
    const struct
    {
        double latitude, longitude;
        std::string printed;
    } cases[] = {
        {47.8736, -3.9189, "47.8736, -3.9189"},
        {48.85669, 2.3522, "48.8567, 2.3522"},
        {-33.86785, 151.20732, "-33.8679, 151.2073"},
        {-0.00001, 0.00004, "0.0000, 0.0000"},
    };
    for (const auto &c : cases) {
        log["latitude"] = c.latitude;
        log["longitude"] = c.longitude;
        engine.state().store.put("DeliveryRoundInstanceOrder", log);
        const PrintedAnswer proof = get("/Print/Delivery/Proof", {{"order_log_id", idText(log)}});
        EXPECT_PRINTED_PDF(proof);
        // The line runs from the word Position to the next newline. With no newline after it, find
        // gives npos, and npos - at is still at least the length left, so substr stops at the end
        // of the text.
        const std::size_t at = proof.text.find("Position");
        ASSERT_NE(at, std::string::npos);
        const std::string line = squeezed(proof.text.substr(at, proof.text.find('\n', at) - at));
        EXPECT_EQ(line, "Position: " + c.printed);
    }
}

TEST_F(PrintReportsTest, HistoryByPartnerHeadsEachGroupWithThePartner)
{
    json sale;
    // Keeps the last sale with status F whose customer code is text. The type is checked because
    // the heading below converts the code to a string, which would throw on null.
    for (const auto &candidate : engine.state().store.all("Sale"))
        if (candidate.value("status", "") == "F" && candidate["customerCode"].is_string())
            sale = candidate;
    ASSERT_TRUE(sale.is_object());
    const std::string heading = sale["customerCode"].get<std::string>() + " "
                                + sale["customerCompanyName"].get<std::string>();
    const auto history = [this](const char *mode) {
        return fetch("POST",
                     "/Print/Sale/History/PDF",
                     {},
                     {{"dateFrom", nullptr}, {"dateTo", nullptr}, {"groupingMode", mode}})
            .text;
    };
    // The same sales are printed under two modes: the partner's code and name head a group in one
    // and are absent from the other, which shows that the heading comes from the grouping and not
    // from the lines.
    EXPECT_NE(history("PARTNER").find(heading), std::string::npos) << heading;
    EXPECT_EQ(history("PRODUCT").find(heading), std::string::npos) << heading;
}

} // namespace
} // namespace zavo::server::testing
