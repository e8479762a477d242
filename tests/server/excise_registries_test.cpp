// The excise registries list only the goods of the chosen tax, the products
// whose tax profile holds one of its regimes, and name that tax; the
// workbook holds the lines of the PDF.
#include "print_test_support.h"

#include "spreadsheet/xlsx_reader.h"

#include <zip.h>

#include <chrono>
#include <cstdio>
#include <cmath>

namespace zavo::server::testing {
namespace {

class ExciseRegistriesTest : public PrintTest
{
protected:
    PrintedAnswer registry(const std::string &path, const std::string &tax, bool byArticle = false)
    {
        return get(path,
                   {{"year", "2026"},
                    {"month", "12"},
                    {"tax_code", tax},
                    {"groupByArticle", byArticle ? "true" : "false"},
                    {"includeConfirmedOrders", "false"}});
    }
    static std::size_t count(const std::string &text, const std::string &word)
    {
        std::size_t found = 0;
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            ++found;
        return found;
    }
    // The codes of the products other than the Muscadet that `text` names.
    std::vector<std::string> otherGoods(const std::string &text)
    {
        std::vector<std::string> named;
        for (const json &product : engine.state().store.all("Product")) {
            const std::string code = product.value("code", "");
            if (code != "BOIS03" && !code.empty() && text.find(code + " ") != std::string::npos)
                named.push_back(code);
        }
        return named;
    }
};

TEST_F(ExciseRegistriesTest, TheWineRegistriesListTheMuscadetAndNothingElse)
{
    const PrintedAnswer entries = registry("/Print/DRM/Registry/Entry/PDF", "ACC-VIN");
    EXPECT_PRINTED_PDF(entries);
    EXPECT_NE(entries.text.find("ACC-VIN - Droits d'accise vins"), std::string::npos)
        << entries.text.substr(0, 400);
    EXPECT_EQ(count(entries.text, "BOIS03 "), 1u) << "the Muscadet received, once";
    EXPECT_EQ(otherGoods(entries.text), std::vector<std::string>{}) << entries.text;

    const PrintedAnswer exits = registry("/Print/DRM/Registry/Exit/PDF", "ACC-VIN");
    EXPECT_EQ(count(exits.text, "BOIS03 "), 2u) << "the two notes that delivered it";
    EXPECT_EQ(otherGoods(exits.text), std::vector<std::string>{}) << exits.text;

    // A tax no product carries gives an empty month.
    const PrintedAnswer old = registry("/Print/DRM/Registry/Movement/PDF", "ACC-OLD");
    EXPECT_PRINTED_PDF(old);
    EXPECT_EQ(count(old.text, "BOIS03 "), 0u);
    EXPECT_NE(old.text.find("No movement in the month."), std::string::npos);
}

// The registries print the hectolitres the excise declaration counts: the
// month's wine received and delivered, and what is left of it.
TEST_F(ExciseRegistriesTest, TheRegistriesPrintTheHectolitresTheDeclarationCounts)
{
    // December's declaration: the demo made it when it is made in January.
    json december = ok("GET", "/DRM/GetByPeriod", nullptr, {{"year", "2026"}, {"month", "12"}});
    if (december.is_null())
        december = ok("POST", "/DRM/New", json{{"month", 12}, {"year", 2026}, {"notes", ""}});
    json wine;
    for (const json &line : december["lines"])
        if (line["taxProductApplianceCode"] == "VIN-TRANQ")
            wine = line;
    ASSERT_TRUE(wine.is_object()) << december.dump().substr(0, 400);
    ASSERT_EQ(wine["taxEntryUnit"], "HL");
    const auto hectolitres = [](const json &value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.5f", value.get<double>());
        return std::string(text);
    };
    ASSERT_GT(wine["entries"].get<double>(), 0);
    ASSERT_GT(wine["exits"].get<double>(), 0);
    const PrintedAnswer entries = registry("/Print/DRM/Registry/Entry/PDF", "ACC-VIN");
    EXPECT_NE(squeezed(entries.text).find("Volume in " + hectolitres(wine["entries"]) + " hl"), std::string::npos)
        << entries.text;
    const PrintedAnswer exits = registry("/Print/DRM/Registry/Exit/PDF", "ACC-VIN", true);
    EXPECT_NE(squeezed(exits.text).find("Volume out " + hectolitres(wine["exits"]) + " hl"), std::string::npos)
        << exits.text;
    EXPECT_NE(squeezed(exits.text).find("Weight out 0 kg"), std::string::npos) << "bottles weigh nothing here";
    const PrintedAnswer both = registry("/Print/DRM/Registry/Movement/PDF", "ACC-VIN");
    const double left = wine["entries"].get<double>() - wine["exits"].get<double>();
    EXPECT_NE(squeezed(both.text).find("Balance in volume " + hectolitres(json(left)) + " hl"), std::string::npos)
        << both.text;
}

TEST_F(ExciseRegistriesTest, TheWorkbookHoldsTheLinesOfThePdf)
{
    const PrintedAnswer book = registry("/Print/DRM/Registry/Exit/XLSX", "ACC-VIN");
    ASSERT_EQ(book.status, 200) << book.body.dump().substr(0, 300);
    const auto sheets = spreadsheet::readXlsx(book.bytes);
    ASSERT_FALSE(sheets.empty());
    std::string cells;
    for (const auto &row : sheets[0].rows)
        for (const auto &cell : row)
            cells += cell.text + " ";
    EXPECT_EQ(count(cells, "BOIS03 "), 2u) << cells;
    EXPECT_EQ(otherGoods(cells), std::vector<std::string>{}) << cells;
    const PrintedAnswer pdf = registry("/Print/DRM/Registry/Exit/PDF", "ACC-VIN");
    for (const char *customer : {"Comptoir Belge Van Dijk", "Restaurant La Criée"}) {
        EXPECT_NE(cells.find(customer), std::string::npos) << customer;
        EXPECT_NE(pdf.text.find(customer), std::string::npos) << customer;
    }
}

// A tax kept without a name heads its registries with its code alone, in the
// PDF as in the workbook, not with a dash leading to nothing.
TEST_F(ExciseRegistriesTest, ATaxWithoutANameIsNamedByItsCodeAlone)
{
    for (json tax : engine.state().store.all("Tax"))
        if (tax.value("code", "") == "ACC-VIN") {
            tax["name"] = "";
            engine.state().store.put("Tax", tax);
        }
    const PrintedAnswer pdf = registry("/Print/DRM/Registry/Entry/PDF", "ACC-VIN");
    EXPECT_PRINTED_PDF(pdf);
    EXPECT_NE(pdf.text.find("ACC-VIN"), std::string::npos) << pdf.text.substr(0, 400);
    EXPECT_EQ(pdf.text.find("ACC-VIN -"), std::string::npos) << pdf.text.substr(0, 400);

    const PrintedAnswer book = registry("/Print/DRM/Registry/Entry/XLSX", "ACC-VIN");
    ASSERT_EQ(book.status, 200) << book.body.dump().substr(0, 300);
    const auto sheets = spreadsheet::readXlsx(book.bytes);
    ASSERT_FALSE(sheets.empty());
    std::vector<std::string> named;
    for (const auto &row : sheets[0].rows)
        for (const auto &cell : row)
            if (cell.text.find("ACC-VIN") != std::string::npos)
                named.push_back(cell.text);
    EXPECT_EQ(named, std::vector<std::string>{"ACC-VIN"});
}

// One part of a workbook's archive, empty when it has none.
std::string workbookPart(const std::string &bytes, const char *name)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(source);
        return {};
    }
    std::string content;
    if (zip_file_t *file = zip_fopen(archive, name, 0)) {
        char buffer[4096];
        for (zip_int64_t n; (n = zip_fread(file, buffer, sizeof buffer)) > 0;)
            content.append(buffer, static_cast<std::size_t>(n));
        zip_fclose(file);
    }
    zip_discard(archive);
    return content;
}

// The spreadsheet's serial number of a day (days since 30 December 1899).
double daySerial(std::chrono::year_month_day day)
{
    using namespace std::chrono;
    return static_cast<double>((sys_days(day) - sys_days(1899y / December / 30)).count());
}

// A spreadsheet user sorts and filters the registry by its dates: each line's
// day is a date cell (a day number shown "dd/mm/yyyy"), not a text.
TEST_F(ExciseRegistriesTest, TheWorkbookKeepsTheDaysAsDates)
{
    using namespace std::chrono;
    const PrintedAnswer book = registry("/Print/DRM/Registry/Exit/XLSX", "ACC-VIN");
    ASSERT_EQ(book.status, 200) << book.body.dump().substr(0, 300);
    const auto sheets = spreadsheet::readXlsx(book.bytes);
    ASSERT_FALSE(sheets.empty());
    const auto &rows = sheets[0].rows;
    std::size_t head = 0;
    while (head < rows.size() && (rows[head].empty() || rows[head][0].text != "Date"))
        ++head;
    ASSERT_LT(head, rows.size()) << "the lines' head row";
    int days = 0;
    for (std::size_t r = head + 1; r < rows.size() && !rows[r].empty() && !rows[r][0].empty(); ++r) {
        const spreadsheet::Cell &cell = rows[r][0];
        ASSERT_EQ(cell.kind, spreadsheet::Cell::Kind::Number) << "row " << r + 1 << ": " << cell.text;
        EXPECT_GE(cell.number, daySerial(2026y / December / 1)) << "row " << r + 1;
        EXPECT_LE(cell.number, daySerial(2026y / December / 31)) << "row " << r + 1;
        EXPECT_EQ(cell.number, std::floor(cell.number)) << "a day, without hours";
        ++days;
    }
    EXPECT_EQ(days, 2) << "the two notes that delivered the Muscadet";
    EXPECT_NE(workbookPart(book.bytes, "xl/styles.xml").find("formatCode=\"dd/mm/yyyy\""), std::string::npos);
}

} // namespace
} // namespace zavo::server::testing
