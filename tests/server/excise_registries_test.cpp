// The excise registries list only the goods of the chosen tax, the products
// whose tax profile holds one of its regimes, and name that tax; the
// workbook holds the lines of the PDF.
#include "print_test_support.h"

#include "spreadsheet/xlsx_reader.h"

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

} // namespace
} // namespace zavo::server::testing
