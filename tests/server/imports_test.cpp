// Spreadsheet imports on the local server: templates, simulations that keep
// nothing, imports that keep the rows that pass, exports read back, and the
// files that cannot be read.
#include "imports_fixture.h"
#include "xlsx_fixture.h"

namespace zavo::server::testing {
namespace {

using spreadsheet::Cell;

std::vector<std::string> texts(const std::vector<Cell> &row)
{
    std::vector<std::string> out;
    for (const auto &cell : row)
        out.push_back(cell.text);
    return out;
}

TEST_F(ImportsTest, TemplateFilledBySimulationThenImportCreatesTheProductsWithAuditEvents)
{
    const auto sheets = download("Export/Products/Template");
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].name, "Articles");
    ASSERT_EQ(sheets[0].rows.size(), 1u);
    const std::vector<Cell> header = sheets[0].rows[0];
    const auto column = [&](const std::string &name) {
        for (std::size_t i = 0; i < header.size(); ++i)
            if (header[i].text == name)
                return i;
        ADD_FAILURE() << "no column " << name;
        return std::size_t(0);
    };
    const auto row = [&](const std::string &label, const std::string &unit, double perBox) {
        std::vector<Cell> cells(header.size());
        cells[column("Libellé")] = textCell(label);
        cells[column("Unité de vente")] = textCell(unit);
        cells[column("Pièces par colis")] = numberCell(perBox);
        return cells;
    };
    const long long productsBefore = count("Product");

    std::vector<std::vector<Cell>> rows{header,
                                        row("Imported bar", "KG", 12),
                                        row("Imported baz", "BOGUS", 6),
                                        row("Imported qux", "COL", 1)};
    const Answer simulated = upload("Validate/Products/FromFile",
                                    "products.xlsx",
                                    workbook("Articles", rows));
    ASSERT_EQ(simulated.status, 200) << simulated.body.dump();
    const json &result = simulated.response();
    EXPECT_FALSE(result["isValid"]);
    EXPECT_FALSE(result["committed"]);
    EXPECT_EQ(result["wouldCreate"], 2);
    ASSERT_EQ(result["errors"].size(), 1u);
    EXPECT_EQ(result["errors"][0]["sheet"], "Articles");
    EXPECT_EQ(result["errors"][0]["row"], 3);
    EXPECT_EQ(result["errors"][0]["field"], "Unité de vente");
    EXPECT_EQ(result["errors"][0]["errorCode"], "UNKNOWN_CODE");
    EXPECT_NE(result["errors"][0]["message"].get<std::string>().find("BOGUS"), std::string::npos);
    EXPECT_EQ(count("Product"), productsBefore);

    rows[2] = row("Imported baz", "U", 6);
    const long long eventsBefore = count("AuditEvent");
    const Answer imported = upload("Import/Products/FromFile",
                                   "products.xlsx",
                                   workbook("Articles", rows));
    ASSERT_EQ(imported.status, 200) << imported.body.dump();
    EXPECT_TRUE(imported.response()["isValid"]);
    EXPECT_TRUE(imported.response()["committed"]);
    EXPECT_EQ(imported.response()["wouldCreate"], 3);
    EXPECT_EQ(count("Product"), productsBefore + 3);
    EXPECT_EQ(count("AuditEvent"), eventsBefore + 3);
    const auto baz = productsLabelled("Imported baz");
    ASSERT_EQ(baz.size(), 1u);
    EXPECT_EQ(baz[0]["unitPerBox"], 6.0);
    EXPECT_EQ(baz[0]["defaultSellUnitId"], 3); // "U"
    EXPECT_TRUE(baz[0]["code"].is_string() && !baz[0]["code"].get<std::string>().empty());
}

TEST_F(ImportsTest, ImportKeepsTheRowsThatPassAndReportsTheOthers)
{
    const long long before = count("Product");
    const std::string file = workbook("Articles",
                                      {{textCell("Libellé"), textCell("Unité de vente")},
                                       {textCell("Kept one"), textCell("KG")},
                                       {textCell(""),
                                        textCell("KG")}, // no label: the creation rule refuses it
                                       {textCell("Kept two"), textCell("")}});
    const Answer answer = upload("Import/Products/FromFile", "p.xlsx", file);
    ASSERT_EQ(answer.status, 200);
    EXPECT_TRUE(answer.response()["committed"]);
    EXPECT_EQ(answer.response()["wouldCreate"], 2);
    ASSERT_EQ(answer.response()["errors"].size(), 1u);
    EXPECT_EQ(answer.response()["errors"][0]["row"], 3);
    EXPECT_EQ(answer.response()["errors"][0]["field"], "Libellé");
    EXPECT_EQ(count("Product"), before + 2);
    EXPECT_EQ(productsLabelled("Kept two").size(), 1u);
}

TEST_F(ImportsTest, UnreadableFilesAreOneClearErrorAndCreateNothing)
{
    const std::string good = workbook("Articles", {{textCell("Libellé")}, {textCell("Fine")}});
    const std::string huge(1024 * 1024, 'x');
    struct Case
    {
        const char *name;
        std::string bytes;
        std::string errorCode;
    };
    const std::vector<Case> cases{
        {"truncated zip", good.substr(0, good.size() / 2), "UNREADABLE_FILE"},
        {"not a zip", "Libellé;Unité\nA;KG\n", "UNREADABLE_FILE"},
        {"empty file", "", "UNREADABLE_FILE"},
        {"missing sheet",
         workbook("Feuil1", {{textCell("Libellé")}, {textCell("Fine")}}),
         "MISSING_SHEET"},
        {"sheet part missing",
         zipOf({{"xl/workbook.xml",
                 "<workbook><sheets><sheet name=\"Articles\" sheetId=\"1\" "
                 "r:id=\"rId1\"/></sheets></workbook>"},
                {"xl/_rels/workbook.xml.rels",
                 "<Relationships><Relationship Id=\"rId1\" "
                 "Target=\"worksheets/sheet1.xml\"/></Relationships>"}}),
         "UNREADABLE_FILE"},
        {"1 MB cell",
         handMadeWorkbook(
             "Articles",
             "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Libellé</t></is></c></row>"
             "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>"
                 + huge + "</t></is></c></row>"),
         "UNREADABLE_FILE"},
        {"broken XML", handMadeWorkbook("Articles", "<row r=\"1\"><c r=\"A1\""), "UNREADABLE_FILE"},
    };
    const long long before = count("Product");
    for (const auto &c : cases) {
        for (const char *path : {"Validate/Products/FromFile", "Import/Products/FromFile"}) {
            const Answer answer = upload(path, "p.xlsx", c.bytes);
            ASSERT_EQ(answer.status, 200) << c.name;
            const json &result = answer.response();
            EXPECT_FALSE(result["isValid"]) << c.name;
            EXPECT_FALSE(result["committed"]) << c.name;
            ASSERT_EQ(result["errors"].size(), 1u) << c.name;
            EXPECT_EQ(result["errors"][0]["errorCode"], c.errorCode) << c.name;
            EXPECT_FALSE(result["errors"][0]["message"].get<std::string>().empty()) << c.name;
        }
    }
    EXPECT_EQ(count("Product"), before);
}

TEST_F(ImportsTest, CellsOfTheWrongKindAreReportedPerCellAndCreateNothing)
{
    const std::string file
        = workbook("Articles",
                   {{textCell("Libellé"), textCell("Pièces par colis"), textCell("Gestion par lot")},
                    {textCell("Wrong number"), textCell("twelve"), textCell("oui")},
                    {formulaCell("CONCATENATE(\"a\",\"b\")"), numberCell(2), textCell("non")},
                    {textCell("Wrong flag"), numberCell(3), textCell("perhaps")},
                    {textCell("Wrong column count"), textCell("1,5"), textCell("x")}});
    const long long before = count("Product");
    const Answer answer = upload("Import/Products/FromFile", "p.xlsx", file);
    ASSERT_EQ(answer.status, 200);
    const json &errors = answer.response()["errors"];
    ASSERT_EQ(errors.size(), 3u) << errors.dump();
    EXPECT_EQ(errors[0]["errorCode"], "INVALID_NUMBER");
    EXPECT_EQ(errors[0]["row"], 2);
    EXPECT_EQ(errors[1]["errorCode"], "FORMULA_NOT_ALLOWED");
    EXPECT_EQ(errors[1]["field"], "Libellé");
    EXPECT_EQ(errors[2]["errorCode"], "INVALID_BOOLEAN");
    // "1,5" is a number written the French way; "x" a yes.
    EXPECT_EQ(answer.response()["wouldCreate"], 1);
    EXPECT_EQ(count("Product"), before + 1);
    ASSERT_EQ(productsLabelled("Wrong column count").size(), 1u);
    EXPECT_EQ(productsLabelled("Wrong column count")[0]["unitPerBox"], 1.5);
}

// A flag is written as a word or as its initial, French or English: "Y"
// and "N", as other programs export their flags, read as "O" and "N" do.
TEST_F(ImportsTest, FlagsWrittenAsTheirInitialsReadAsYesAndNo)
{
    const struct
    {
        const char *written;
        bool batches;
    } cases[] = {{"Y", true}, {"y", true}, {"N", false}, {"O", true}, {"n", false}, {"Oui", true}, {"No", false}};
    std::string csv = "Libell\xC3\xA9;Gestion par lot\r\n";
    for (const auto &c : cases)
        csv += std::string("Flag ") + c.written + ";" + c.written + "\r\n";
    const Answer answer = upload("Import/Products/FromFile", "p.csv", csv);
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    EXPECT_EQ(answer.response()["errors"], json::array());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written);
        const auto products = productsLabelled(std::string("Flag ") + c.written);
        ASSERT_EQ(products.size(), 1u);
        EXPECT_EQ(products[0]["batchManagement"], c.batches);
    }
}

// A row holds what the product's own route would take: a packaging no
// folder can hold is that row's error, named by its column, and the others
// pass.
TEST_F(ImportsTest, ARowWithAValueNoFolderCanHoldIsRefusedByItsColumn)
{
    const std::string file = workbook("Articles",
                                      {{textCell("Libellé"), textCell("Pièces par colis")},
                                       {textCell("Far too many"), numberCell(1e308)},
                                       {textCell("Below nothing"), numberCell(-3)},
                                       {textCell("A dozen"), numberCell(12)}});
    const long long before = count("Product");
    const Answer answer = upload("Import/Products/FromFile", "p.xlsx", file);
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    const json &errors = answer.response()["errors"];
    ASSERT_EQ(errors.size(), 2u) << errors.dump();
    for (const json &error : errors) {
        EXPECT_EQ(error["errorCode"], "VALUE_OUT_OF_RANGE") << error.dump();
        EXPECT_EQ(error["field"], "Pièces par colis") << error.dump();
    }
    EXPECT_EQ(count("Product"), before + 1);
    EXPECT_TRUE(productsLabelled("Far too many").empty());
}

TEST_F(ImportsTest, UnknownAndRepeatedColumnsRefuseTheWholeFile)
{
    const long long before = count("Product");
    const Answer answer
        = upload("Import/Products/FromFile",
                 "p.xlsx",
                 workbook("Articles",
                          {{textCell("Libellé"), textCell("Couleur"), textCell("libellé")},
                           {textCell("A"), textCell("bleu"), textCell("B")}}));
    ASSERT_EQ(answer.status, 200);
    const json &errors = answer.response()["errors"];
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0]["errorCode"], "UNKNOWN_COLUMN");
    EXPECT_EQ(errors[1]["errorCode"], "DUPLICATE_COLUMN");
    EXPECT_FALSE(answer.response()["committed"]);
    EXPECT_EQ(count("Product"), before);
}

// A header retyped by hand names the template's columns whatever its case,
// accented capitals included, its apostrophes typographic or not, and in any
// order.
TEST_F(ImportsTest, HeadersInCapitalsAndAnotherOrderNameTheirColumns)
{
    const struct
    {
        const char *name;
        const char *fileName;
        std::string bytes;
        const char *label;
        double perBox;
        const char *buyUnit = nullptr;
    } cases[] = {
        {"CSV",
         "p.csv",
         "PI\xC3\x88" "CES PAR COLIS; LIBELL\xC3\x89 ;UNIT\xC3\x89 DE VENTE\r\n"
         "6;Capital letters;KG\r\n",
         "Capital letters",
         6},
        {"CSV typed without accents",
         "p.csv",
         "Pieces par colis;LIBELLE;Unite de vente\r\n"
         "8;Without accents;KG\r\n",
         "Without accents",
         8},
        {"CSV typed with a typographic apostrophe",
         "p.csv",
         "Libell\xC3\xA9;Unit\xC3\xA9 d\xE2\x80\x99" "achat;Pi\xC3\xA8" "ces par colis\r\n"
         "Curly apostrophe;KG;3\r\n",
         "Curly apostrophe",
         3,
         "KG"},
        {"Windows-1252 CSV with a typographic apostrophe",
         "p.csv",
         "Libell\xE9;Unit\xE9 d\x92" "achat;Pi\xE8" "ces par colis\r\n"
         "Windows apostrophe;KG;2\r\n",
         "Windows apostrophe",
         2,
         "KG"},
        {"workbook",
         "p.xlsx",
         workbook("ARTICLES",
                  {{textCell("CAT\xC3\x89GORIE"), textCell("Libell\xC3\x89"), textCell("Pi\xC3\xA8" "ces Par Colis")},
                   {Cell{}, textCell("Capital cells"), numberCell(4)}}),
         "Capital cells",
         4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Answer answer = upload("Import/Products/FromFile", c.fileName, c.bytes);
        ASSERT_EQ(answer.status, 200) << answer.body.dump();
        EXPECT_EQ(answer.response()["errors"], json::array());
        EXPECT_TRUE(answer.response()["committed"]);
        const auto products = productsLabelled(c.label);
        ASSERT_EQ(products.size(), 1u);
        EXPECT_EQ(products[0]["unitPerBox"], c.perBox);
        if (c.buyUnit)
            EXPECT_EQ(products[0]["defaultBuyUnitId"], unitId(c.buyUnit));
    }
}

// A header or a code copied from a web page or a French document may end
// with a no-break space, and a CSV converted to a workbook may leave its
// byte-order mark in the first cell: neither is part of the name or the
// code, as an ordinary space is not.
TEST_F(ImportsTest, NoBreakSpacesAndAByteOrderMarkAroundACellAreNoPartOfIt)
{
    const std::string file = workbook(
        "Articles",
        {{textCell("\xEF\xBB\xBFLibell\xC3\xA9"), textCell("Unit\xC3\xA9 de vente\xC2\xA0"),
          textCell("\xE2\x80\xAFPi\xC3\xA8" "ces par colis")},
         {textCell("\xC2\xA0No-break spaces\xC2\xA0"), textCell("KG\xC2\xA0"), textCell("4\xE2\x80\xAF")}});
    const Answer answer = upload("Import/Products/FromFile", "p.xlsx", file);
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    EXPECT_EQ(answer.response()["errors"], json::array());
    const auto products = productsLabelled("No-break spaces");
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0]["defaultSellUnitId"], unitId("KG"));
    EXPECT_EQ(products[0]["unitPerBox"], 4);
}

// Excel writes a decimal typed in a cell with seventeen digits ("1.1" as
// "1.1000000000000001"): in a text or code column it reads as the cell
// shows it.
TEST_F(ImportsTest, ADecimalInATextColumnReadsAsTheSpreadsheetShowsIt)
{
    const std::string file = handMadeWorkbook(
        "Articles",
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Libell\xC3\xA9</t></is></c>"
        "<c r=\"B1\" t=\"inlineStr\"><is><t>Libell\xC3\xA9 2</t></is></c>"
        "<c r=\"C1\" t=\"inlineStr\"><is><t>Code</t></is></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Decimal texts</t></is></c>"
        "<c r=\"B2\"><v>1.1000000000000001</v></c><c r=\"C2\"><v>10.199999999999999</v></c></row>");
    const Answer answer = upload("Import/Products/FromFile", "p.xlsx", file);
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    EXPECT_EQ(answer.response()["errors"], json::array());
    const auto products = productsLabelled("Decimal texts");
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0]["label2"], "1.1");
    EXPECT_EQ(products[0]["code"], "10.2");
}

// A file whose every cell is wrong lists its first few hundred errors and
// counts the rest, rather than answering many times its own size.
TEST_F(ImportsTest, AFileOfCountlessErrorsListsTheFirstAndCountsTheRest)
{
    std::string columns = "Libell\xC3\xA9";
    for (int i = 0; i < 100000; ++i)
        columns += ";c" + std::to_string(i);
    std::string badRows = "Libell\xC3\xA9;Pi\xC3\xA8" "ces par colis\r\n";
    for (int i = 0; i < 1000; ++i)
        badRows += "Row " + std::to_string(i) + ";twelve\r\n";
    const struct
    {
        const char *name;
        const char *path;
        std::string csv;
        long long errorCount;
        const char *firstCode;
    } cases[] = {
        {"unknown columns", "Validate/Products/FromFile", columns + "\r\n", 100000, "UNKNOWN_COLUMN"},
        {"wrong cells, imported", "Import/Products/FromFile", badRows, 1000, "INVALID_NUMBER"},
    };
    const long long before = count("Product");
    for (const auto &c : cases) {
        const Answer answer = upload(c.path, "p.csv", c.csv);
        ASSERT_EQ(answer.status, 200) << c.name;
        const json &errors = answer.response()["errors"];
        ASSERT_EQ(errors.size(), 301u) << c.name;
        EXPECT_EQ(errors[0]["errorCode"], c.firstCode) << c.name;
        EXPECT_EQ(errors[299]["errorCode"], c.firstCode) << c.name;
        EXPECT_EQ(errors[300]["errorCode"], "MORE_ERRORS") << c.name;
        EXPECT_EQ(errors[300]["message"],
                  std::to_string(c.errorCount - 300) + " more errors are not listed.")
            << c.name;
        EXPECT_EQ(answer.response()["errorCount"], c.errorCount) << c.name;
        EXPECT_FALSE(answer.response()["isValid"]) << c.name;
        EXPECT_LT(answer.body.dump().size(), 200u * 1024) << c.name;
    }
    EXPECT_EQ(count("Product"), before) << "no row passed";
}

// A spreadsheet program writes a carriage return or a control character as
// "_x000D_", and a text's own "_x" as "_x005F_x": the import reads the text
// the user typed.
TEST(XlsxTextEscapes, EscapedCharactersAreReadAsTheirCharacters)
{
    const std::string file = handMadeWorkbook(
        "Articles",
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>"
        "a_x000D_\nb _x005F_x0041_ _x00e9_ _xD83D_ _x12_ x_x0009_</t></is></c></row>");
    const auto sheets = spreadsheet::readXlsx(file);
    ASSERT_EQ(sheets.size(), 1u);
    ASSERT_FALSE(sheets[0].rows.empty());
    ASSERT_FALSE(sheets[0].rows[0].empty());
    EXPECT_EQ(sheets[0].rows[0][0].text, "a\r\nb _x0041_ \xC3\xA9 _xD83D_ _x12_ x\t");
}

// A cell of a few bytes names a shared string of 30000 characters, and each
// cell read holds a copy: 18000 such cells would read as 540 MB of text.
TEST(XlsxReading, OneLongSharedStringNamedByManyCellsIsRefused)
{
    std::string rows = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>";
    for (int r = 2; r <= 18001; ++r)
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r)
                + "\" t=\"s\"><v>1</v></c></row>";
    const std::string file = handMadeWorkbook("Articles",
                                              rows,
                                              "<si><t>Libellé</t></si><si><t>"
                                                  + std::string(30000, 'x') + "</t></si>");
    ASSERT_LT(file.size(), 1024u * 1024);
    try {
        spreadsheet::readXlsx(file);
        ADD_FAILURE() << "the workbook was read whole";
    } catch (const spreadsheet::SpreadsheetError &e) {
        EXPECT_STREQ(e.what(), "The file holds more text than can be read.");
        EXPECT_EQ(e.french(), "Le fichier contient plus de texte qu'il n'en peut être lu.");
    }
}

// Formatted rows that hold nothing, as a spreadsheet program writes them
// down a sheet, are no rows of the import: the file is not refused as too
// long, and its rows are read.
TEST_F(ImportsTest, FormattedEmptyRowsBelowTheDataAreNotRowsOfTheFile)
{
    std::string rows = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Libell\xC3\xA9</t></is></c>"
                       "<c r=\"B1\" t=\"inlineStr\"><is><t>Pi\xC3\xA8" "ces par colis</t></is></c></row>"
                       "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Above the formats</t></is></c>"
                       "<c r=\"B2\"><v>8</v></c><c r=\"C2\" s=\"1\"/></row>";
    for (int r = 3; r <= 210000; ++r)
        rows += "<row r=\"" + std::to_string(r) + "\" s=\"1\" customFormat=\"1\"><c r=\"A"
                + std::to_string(r) + "\" s=\"1\"/></row>";
    const Answer answer = upload("Import/Products/FromFile", "p.xlsx", handMadeWorkbook("Articles", rows));
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    EXPECT_EQ(answer.response()["errors"], json::array());
    EXPECT_EQ(answer.response()["wouldCreate"], 1);
    ASSERT_EQ(productsLabelled("Above the formats").size(), 1u);
    EXPECT_EQ(productsLabelled("Above the formats")[0]["unitPerBox"], 8);
}

// A workbook naming one part of spaces, 60 MB packed into some 60 kB, for
// eight sheets: read eight times, it would unpack to half a gigabyte.
std::string workbookNamingOnePartForEightSheets()
{
    std::string sheets;
    for (int s = 1; s <= 8; ++s)
        sheets += "<sheet name=\"" + std::string(s == 1 ? "Articles" : "Feuil" + std::to_string(s))
                  + "\" sheetId=\"" + std::to_string(s) + "\" r:id=\"rId1\"/>";
    return zipOf({
        {"xl/workbook.xml",
         "<workbook "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets>"
             + sheets + "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" "
         "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet><sheetData>" + std::string(60 * 1024 * 1024, ' ') + "</sheetData></worksheet>"},
    });
}

// A few bytes of XML per row may place a cell in a far column of every row,
// and a CSV line of separators alone is millions of cells: past the cells a
// file may lay out, it is refused before the table takes the server's memory;
// past the bytes its parts may unpack to, before they take its time; and a
// part unpacking to more than a hundredfold, before its XML tree takes ten
// times what it unpacked to.
TEST_F(ImportsTest, AFileLayingOutOrUnpackingMoreThanCanBeReadIsRefused)
{
    std::string rows;
    for (int r = 1; r <= 20000; ++r)
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"SR" + std::to_string(r)
                + "\"><v>1</v></c></row>";
    const std::string tooManyCells = "The file holds more cells than can be read.";
    std::string emptyItems;
    for (int i = 0; i < 12 * 1024 * 1024; ++i) // 60 MB, packed into some 90 kB
        emptyItems += "<si/>";
    const struct
    {
        const char *name;
        const char *fileName;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"far columns", "p.xlsx", handMadeWorkbook("Articles", rows), tooManyCells},
        {"separators", "p.csv", std::string(9 * 1024 * 1024, ';'), tooManyCells},
        {"one part for eight sheets",
         "p.xlsx",
         workbookNamingOnePartForEightSheets(),
         "The workbook is too large to be read."},
        {"empty shared strings packed a thousandfold",
         "p.xlsx",
         handMadeWorkbook("Articles", "", emptyItems),
         "The workbook is too large to be read."},
    };
    const long long before = count("Product");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Answer answer = upload("Import/Products/FromFile", c.fileName, c.bytes);
        ASSERT_EQ(answer.status, 200) << answer.body.dump();
        const json &errors = answer.response()["errors"];
        ASSERT_EQ(errors.size(), 1u) << errors.dump();
        EXPECT_EQ(errors[0]["errorCode"], "UNREADABLE_FILE");
        EXPECT_EQ(errors[0]["message"], c.message);
    }
    EXPECT_EQ(count("Product"), before);
}

TEST_F(ImportsTest, ExportedCustomersReadBackAsTheServersCustomers)
{
    // A name as typed or pasted: markup, a quote, a separator, a formula's
    // sign, a line break, a control character, a text's own escape form.
    const std::string name = "Roux & Fils <\"Frais\">; =1+2 l\xC3\xA0\nsuite\x0B_x0041_";
    json first = *engine.state().store.find("Customer", 1);
    first["companyName"] = name;
    engine.state().store.put("Customer", first);
    const auto sheets = download("Export/Customers");
    ASSERT_EQ(sheets.size(), 1u);
    const auto &rows = sheets[0].rows;
    const std::vector<std::string> header = texts(rows[0]);
    const auto codeAt = std::find(header.begin(), header.end(), "Code") - header.begin();
    const auto nameAt = std::find(header.begin(), header.end(), "Raison sociale") - header.begin();
    const auto regimeAt = std::find(header.begin(), header.end(), "Régime TVA") - header.begin();
    const auto customers = engine.state().store.all("Customer");
    ASSERT_EQ(rows.size(), customers.size() + 1);
    for (std::size_t i = 0; i < customers.size(); ++i) {
        EXPECT_EQ(json(rows[i + 1][codeAt].text), customers[i]["code"]);
        EXPECT_EQ(json(rows[i + 1][nameAt].text), customers[i]["companyName"]);
    }
    EXPECT_EQ(rows[1][regimeAt].text, "FR");
}

// An export keeps every text whole or is refused: a name longer than a cell
// holds names its cell rather than failing as an error of the server.
TEST_F(ImportsTest, AnExportOfATextLongerThanACellHoldsIsRefusedNamingItsCell)
{
    json first = *engine.state().store.find("Customer", 1);
    first["companyName"] = std::string(32768, 'x');
    engine.state().store.put("Customer", first);
    const Answer refused = send("GET", "/DataManagement/Export/Customers");
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.cause(), "EXPORT_TEXT_TOO_LONG");
    const std::string message = refused.body["error"]["error"]["errorMessage"].get<std::string>();
    EXPECT_NE(message.find("cell "), std::string::npos) << message;
    EXPECT_NE(message.find("2 ("), std::string::npos) << "the first customer's row: " << message;
    EXPECT_NE(message.find("32768 characters"), std::string::npos) << message;
}

TEST_F(ImportsTest, ATariffRowCreatesALineOrChangesTheProductsLine)
{
    // The demo's tariff BASE has a line for product 1 (SAUM01).
    const std::string file
        = workbook("Tarifs",
                   {{textCell("Code tarif"),
                     textCell("Code article"),
                     textCell("Type"),
                     textCell("Prix fixe")},
                    {textCell("BASE"), textCell("SAUM01"), textCell("FIX"), numberCell(17.25)},
                    {textCell("NOPE"), textCell("SAUM01"), textCell("FIX"), numberCell(1)}});
    const Answer answer = upload("Import/Tariffs/FromFile", "t.xlsx", file);
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    EXPECT_EQ(answer.response()["wouldUpdate"], 1);
    EXPECT_EQ(answer.response()["wouldCreate"], 0);
    ASSERT_EQ(answer.response()["errors"].size(), 1u);
    EXPECT_EQ(answer.response()["errors"][0]["field"], "Code tarif");
    for (const auto &line : engine.state().store.findBy("TariffProduct", "tariffId", 88LL))
        if (line["productId"] == 1) {
            EXPECT_EQ(line["fixedTariff"], 17.25);
        }
}

TEST_F(ImportsTest, AnUploadWithoutItsFileIsRefused)
{
    HttpRequest request;
    request.method = "POST";
    request.path = "/DataManagement/Import/Products/FromFile";
    request.headers = applicationHeaders();
    request.headers.emplace("ZAVO-Token-Value", token);
    EXPECT_EQ(sendRaw(request).status, 400);
}

} // namespace
} // namespace zavo::server::testing
