// Customer imports from CSV files as spreadsheet programs save them: their
// encodings, separators, quoted fields, grouped numbers and amounts with
// their currency, and a quote left open.
#include "imports_fixture.h"

#include <map>
#include <optional>

namespace zavo::server::testing {
namespace {

TEST_F(ImportsTest, CsvCustomersWithANewFamilyCreateTheFamilyOnce)
{
    const std::string csv = "\xEF\xBB\xBF"
                            "Raison sociale;Régime TVA;Famille;Ville\r\n"
                            "\"Épicerie \"\"Le Coin\"\"\";FR;GOURMET;Lyon\r\n"
                            "Bar des Halles;FR;GOURMET;\"Paris; 1er\"\r\n"
                            "No regime;;RETAIL;Nantes\r\n";
    const long long items = count("ValueItem");
    const long long customers = count("Customer");
    const Answer simulated = upload("Validate/Customers/FromFile", "clients.csv", csv);
    ASSERT_EQ(simulated.status, 200) << simulated.body.dump();
    EXPECT_EQ(simulated.response()["wouldCreate"], 2);
    EXPECT_EQ(simulated.response()["valueListItemsCreated"], 1);
    ASSERT_EQ(simulated.response()["errors"].size(), 1u);
    EXPECT_EQ(simulated.response()["errors"][0]["row"], 4);
    EXPECT_EQ(count("ValueItem"), items);
    EXPECT_EQ(count("Customer"), customers);

    const Answer imported = upload("Import/Customers/FromFile", "clients.csv", csv);
    EXPECT_EQ(imported.response()["valueListItemsCreated"], 1);
    EXPECT_EQ(count("ValueItem"), items + 1);
    EXPECT_EQ(count("Customer"), customers + 2);
    bool found = false;
    for (const auto &customer : engine.state().store.all("Customer"))
        if (customer["companyName"] == "Épicerie \"Le Coin\"") {
            found = true;
            EXPECT_EQ(customer["city"], "Lyon");
        }
    EXPECT_TRUE(found);
}

// Excel of Western Europe saves "CSV (separated by semicolons)" in
// Windows-1252: its accents, quotes and ligatures read as typed, a quoted
// field keeps its separator and line break, and the empty columns and rows
// Excel leaves at the end are no data.
TEST_F(ImportsTest, AnExcelCsvInWindows1252ReadsAsTyped)
{
    const std::string csv = "Raison sociale;R\xE9gime TVA;Ville;;\r\n"
                            "\"\xC9picerie \xAB Chez Zo\xE9 \xBB\";FR;Orl\xE9" "ans;;\r\n"
                            "L\x92\xC9tal \x8C" "ufs & Cie;FR;\"Halle; quai 2\r\nOrl\xE9" "ans\";;\r\n"
                            ";;;;\r\n"
                            ";;;;\r\n";
    const long long customers = count("Customer");
    const Answer answer = upload("Import/Customers/FromFile", "CLIENTS.CSV", csv);
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    EXPECT_EQ(answer.response()["errors"], json::array());
    EXPECT_EQ(answer.response()["wouldCreate"], 2);
    EXPECT_EQ(count("Customer"), customers + 2);
    std::map<std::string, std::string> cities;
    for (const auto &customer : engine.state().store.all("Customer"))
        if (customer["city"].is_string())
            cities[customer["companyName"].get<std::string>()] = customer["city"];
    EXPECT_EQ(cities["\xC3\x89picerie \xC2\xAB Chez Zo\xC3\xA9 \xC2\xBB"], "Orl\xC3\xA9" "ans");
    EXPECT_EQ(cities["L\xE2\x80\x99\xC3\x89tal \xC5\x92ufs & Cie"], "Halle; quai 2\r\nOrl\xC3\xA9" "ans");

    const Answer binary = upload("Validate/Customers/FromFile",
                                 "clients.csv",
                                 std::string("R\0a\0;\0", 6));
    ASSERT_EQ(binary.status, 200);
    ASSERT_EQ(binary.response()["errors"].size(), 1u);
    EXPECT_EQ(binary.response()["errors"][0]["errorCode"], "UNREADABLE_FILE");
}

// Excel for Mac saves "Comma Separated Values" in Mac Roman, with CR line
// ends: its accents and typographic marks read as typed, headers included,
// while a Windows-1252 file whose only mark above ASCII is a "Ž" starting
// a word stays Windows-1252.
TEST_F(ImportsTest, AnExcelForMacCsvInMacRomanReadsAsTyped)
{
    const struct
    {
        const char *name;
        const char *path;
        std::string csv;
        const char *collection;
        const char *nameKey;
        std::string stored;
        const char *otherKey;
        json other;
    } cases[] = {
        {"Mac Roman products",
         "Import/Products/FromFile",
         "Libell\x8E;Unit\x8E de vente;Pi\x8F" "ces par colis\r"
         "P\x89t\x8E de campagne \x88 l\xD5" "ancienne;KG;6\r",
         "Product",
         "label1",
         "P\xC3\xA2t\xC3\xA9 de campagne \xC3\xA0 l\xE2\x80\x99" "ancienne",
         "unitPerBox",
         6},
        {"Mac Roman customers",
         "Import/Customers/FromFile",
         "Raison sociale;R\x8Egime TVA;Ville\r"
         "\x83picerie \xC7 Chez Zo\x8E \xC8;FR;Orl\x8E" "ans\r",
         "Customer",
         "companyName",
         "\xC3\x89picerie \xC2\xAB Chez Zo\xC3\xA9 \xC2\xBB",
         "city",
         "Orl\xC3\xA9" "ans"},
        {"Windows-1252 customers",
         "Import/Customers/FromFile",
         "Raison sociale;R\xE9gime TVA;Ville\r\n"
         "Pivovar \x8E" "atec;FR;Lyon\r\n",
         "Customer",
         "companyName",
         "Pivovar \xC5\xBD" "atec",
         "city",
         "Lyon"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Answer answer = upload(c.path, "export.csv", c.csv);
        ASSERT_EQ(answer.status, 200) << answer.body.dump();
        EXPECT_EQ(answer.response()["errors"], json::array());
        json other;
        for (const auto &record : engine.state().store.all(c.collection))
            if (record[c.nameKey] == c.stored)
                other = record[c.otherKey];
        EXPECT_EQ(other, c.other) << "no record named " << c.stored;
    }
}

// A number cell saved as text by a spreadsheet program keeps its grouping:
// spaces (the no-break ones of French), dots or commas between thousands.
TEST_F(ImportsTest, NumbersGroupedByThousandsReadAsTheirValue)
{
    const std::string csv = "\xEF\xBB\xBF"
                            "Raison sociale;R\xC3\xA9gime TVA;Encours maximum\r\n"
                            "Grouped by spaces;FR;\"1\xC2\xA0" "234,56\"\r\n"
                            "Grouped by dots;FR;12.500,00\r\n"
                            "Written in English;FR;\"2,750.5\"\r\n"
                            "Not a number;FR;12 5\r\n";
    const Answer answer = upload("Import/Customers/FromFile", "clients.csv", csv);
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    const json &errors = answer.response()["errors"];
    ASSERT_EQ(errors.size(), 1u) << errors.dump();
    EXPECT_EQ(errors[0]["row"], 5);
    EXPECT_EQ(errors[0]["errorCode"], "INVALID_NUMBER");
    std::map<std::string, double> balances;
    for (const auto &customer : engine.state().store.all("Customer"))
        if (customer["accountingMaxBalance"].is_number())
            balances[customer["companyName"].get<std::string>()] = customer["accountingMaxBalance"];
    EXPECT_DOUBLE_EQ(balances["Grouped by spaces"], 1234.56);
    EXPECT_DOUBLE_EQ(balances["Grouped by dots"], 12500);
    EXPECT_DOUBLE_EQ(balances["Written in English"], 2750.5);
    EXPECT_EQ(balances.count("Not a number"), 0u);
}

// A spreadsheet program saves a currency cell in a CSV as it shows it, the
// euro's sign or code before or after the figure: the amount reads as its
// figure, in UTF-8 as in Windows-1252, while a sign inside a figure is no
// number.
TEST_F(ImportsTest, AmountsSavedWithTheirCurrencyReadAsTheirFigure)
{
    const std::string header = "Raison sociale;R\xC3\xA9gime TVA;Encours maximum\r\n";
    const struct
    {
        const char *company;
        std::string csv;
        std::optional<double> balance;
    } cases[] = {
        {"Euro after", header + "Euro after;FR;1\xE2\x80\xAF" "234,56\xC2\xA0\xE2\x82\xAC\r\n", 1234.56},
        {"Euro before", header + "Euro before;FR;\xE2\x82\xAC" "2,750.50\r\n", 2750.5},
        {"Euro after a sign", header + "Euro after a sign;FR;+\xE2\x82\xAC" "12.00\r\n", 12},
        {"Euro code", header + "Euro code;FR;980,00 EUR\r\n", 980},
        {"Euro 1252", "Raison sociale;R\xE9gime TVA;Encours maximum\r\nEuro 1252;FR;45,50 \x80\r\n", 45.5},
        {"Euro inside", header + "Euro inside;FR;12\xE2\x82\xAC" "50\r\n", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.company);
        const Answer answer = upload("Import/Customers/FromFile", "clients.csv", c.csv);
        ASSERT_EQ(answer.status, 200) << answer.body.dump();
        const json &errors = answer.response()["errors"];
        json stored;
        for (const auto &customer : engine.state().store.all("Customer"))
            if (customer["companyName"] == c.company)
                stored = customer["accountingMaxBalance"];
        if (c.balance) {
            EXPECT_EQ(errors, json::array());
            ASSERT_TRUE(stored.is_number());
            EXPECT_DOUBLE_EQ(stored.get<double>(), *c.balance);
        } else {
            ASSERT_EQ(errors.size(), 1u) << errors.dump();
            EXPECT_EQ(errors[0]["errorCode"], "INVALID_NUMBER");
            EXPECT_TRUE(stored.is_null());
        }
    }
}

// LibreOffice saves a CSV with the separator the clerk picks: a tab or a
// comma reads as the columns they keep apart, as the semicolon does; a
// program writing for Excel names its separator on a first line "sep=;",
// which is no row of the file.
TEST_F(ImportsTest, ACsvSeparatedByTabsOrCommasReadsItsColumns)
{
    const struct
    {
        const char *name;
        std::string csv;
        const char *company;
    } cases[] = {
        {"tab",
         "Raison sociale\tR\xC3\xA9gime TVA\tVille\tEncours maximum\n"
         "Tab; semicolon\tFR\t\"Lyon,\tPart-Dieu\"\t1\xC2\xA0" "234,50\n"
         "\n",
         "Tab; semicolon"},
        {"comma",
         "Raison sociale,R\xC3\xA9gime TVA,Ville,Encours maximum\r\n"
         "Comma; semicolon,FR,\"Lyon,\tPart-Dieu\",\"1\xC2\xA0" "234,50\"\r\n",
         "Comma; semicolon"},
        {"separator named for Excel",
         "\xEF\xBB\xBFsep=;\r\n"
         "Raison sociale;R\xC3\xA9gime TVA;Ville;Encours maximum\r\n"
         "\"Named; semicolon\";FR;\"Lyon,\tPart-Dieu\";1\xC2\xA0" "234,50\r\n",
         "Named; semicolon"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Answer answer = upload("Import/Customers/FromFile", "clients.csv", c.csv);
        ASSERT_EQ(answer.status, 200) << answer.body.dump();
        EXPECT_EQ(answer.response()["errors"], json::array());
        EXPECT_EQ(answer.response()["wouldCreate"], 1);
        int found = 0;
        for (const auto &customer : engine.state().store.all("Customer"))
            if (customer["companyName"] == c.company) {
                ++found;
                EXPECT_EQ(customer["city"], "Lyon,\tPart-Dieu");
                EXPECT_EQ(customer["accountingMaxBalance"], 1234.5);
            }
        EXPECT_EQ(found, 1);
    }
}

// A quote left open swallows the rest of the file: nothing is kept, and the
// answer names the line where the field opened.
TEST_F(ImportsTest, ACsvEndingInsideAQuotedFieldIsRefusedNamingTheLineItOpened)
{
    const std::string csv = "Raison sociale;R\xC3\xA9gime TVA;Ville\r\n"
                            "\"Quoted\r\nover two lines\";FR;Lyon\r\n"
                            "Fine;FR;Nantes\r\n"
                            "Unclosed;FR;\"Paris\r\n"
                            "Swallowed;FR;Lille\r\n";
    const long long customers = count("Customer");
    const Answer answer = upload("Import/Customers/FromFile", "clients.csv", csv);
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    EXPECT_FALSE(answer.response()["committed"]);
    const json &errors = answer.response()["errors"];
    ASSERT_EQ(errors.size(), 1u) << errors.dump();
    EXPECT_EQ(errors[0]["errorCode"], "UNREADABLE_FILE");
    EXPECT_NE(errors[0]["message"].get<std::string>().find("line 5"), std::string::npos)
        << errors[0]["message"];
    EXPECT_EQ(count("Customer"), customers);
}

} // namespace
} // namespace zavo::server::testing
