// Import files as other programs save them: Excel's "Unicode Text", a CSV
// of Excel for Mac whose texts hold commas, LibreOffice's own workbooks, and
// the workbooks of another format, refused for what they are.
#include "server_fixture.h"
#include "xlsx_fixture.h"

#include <zavo_source_paths.h>

#include <fstream>
#include <iterator>

namespace zavo::server::testing {
namespace {

std::string fixtureFile(const std::string &name)
{
    std::ifstream in(std::string(ZAVO_SERVER_TEST_FIXTURE_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A UTF-8 text in UTF-16 behind its byte-order mark, little- or big-endian,
// a character beyond the first plane as its pair of halves.
std::string utf16(const std::string &utf8, bool little)
{
    std::vector<unsigned> units;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        unsigned code = length == 1 ? c : c & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        if (code < 0x10000) {
            units.push_back(code);
        } else {
            units.push_back(0xD800 + ((code - 0x10000) >> 10));
            units.push_back(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const unsigned unit : units) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        out += little ? low : high;
        out += little ? high : low;
    }
    return out;
}

class ImportFileFormatsTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    json upload(const std::string &path,
                const std::string &fileName,
                const std::string &bytes,
                bool french = false)
    {
        HttpRequest request;
        request.method = "POST";
        request.path = "/DataManagement/" + path;
        request.headers = applicationHeaders();
        request.headers.erase("Accept-Language");
        request.headers.emplace("Accept-Language", french ? "fr-FR" : "en-GB");
        request.headers.emplace("ZAVO-Token-Value", token);
        request.parts.emplace("File", FormPart{bytes, fileName, "application/octet-stream"});
        const Answer answer = sendRaw(request);
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.response();
    }

    std::vector<json> stored(const char *collection, const char *key, const std::string &value)
    {
        std::vector<json> found;
        for (const auto &record : engine.state().store.all(collection))
            if (record.value(key, json()) == value)
                found.push_back(record);
        return found;
    }
};

// Excel saves "Unicode Text" in UTF-16 with its byte-order mark, columns
// apart by tabs, under ".txt" unless the clerk names it otherwise.
TEST_F(ImportFileFormatsTest, ExcelUnicodeTextReadsAsTyped)
{
    const std::string text = "Raison sociale\tR\xC3\xA9gime TVA\tVille\tEncours maximum\r\n"
                             "\"Boulangerie \xC2\xAB\xC2\xA0"
                             "Le \"\"Pain\"\" \xC2\xBB\"\tFR\t"
                             "\"Orl\xC3\xA9"
                             "ans\tnord\nquai 2\"\t1\xC2\xA0"
                             "234,50\r\n"
                             "Fournil \xF0\x9F\xA5\x96 d\xE2\x80\x99"
                             "Ar\xC3\xA8s\tFR\tL\xC3\xA9on\t\r\n"
                             "\t\t\t\r\n";
    const struct
    {
        const char *name;
        const char *fileName;
        bool little;
    } cases[] = {{"little-endian, .txt", "clients.txt", true},
                 {"little-endian, .csv", "CLIENTS.CSV", true},
                 {"big-endian", "clients.tsv", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string suffix = std::string(" ") + c.name;
        std::string file = text;
        for (const char *name : {"Le \"\"Pain\"\" \xC2\xBB",
                                 "d\xE2\x80\x99"
                                 "Ar\xC3\xA8s"})
            file.insert(file.find(name) + std::string(name).size(), suffix);
        const json result = upload("Import/Customers/FromFile", c.fileName, utf16(file, c.little));
        EXPECT_EQ(result["errors"], json::array());
        EXPECT_EQ(result["wouldCreate"], 2);
        const auto bakery = stored("Customer",
                                   "companyName",
                                   "Boulangerie \xC2\xAB\xC2\xA0Le \"Pain\" \xC2\xBB" + suffix);
        ASSERT_EQ(bakery.size(), 1u);
        EXPECT_EQ(bakery[0]["city"],
                  "Orl\xC3\xA9"
                  "ans\tnord\nquai 2");
        EXPECT_EQ(bakery[0]["accountingMaxBalance"], 1234.5);
        const auto fournil = stored("Customer",
                                    "companyName",
                                    "Fournil \xF0\x9F\xA5\x96 d\xE2\x80\x99"
                                    "Ar\xC3\xA8s"
                                        + suffix);
        ASSERT_EQ(fournil.size(), 1u);
        EXPECT_EQ(fournil[0]["city"], "L\xC3\xA9on");
    }
}

// Excel for Mac ends its lines with a carriage return alone: the first line
// is the header, and the commas of the texts and decimals below it do not
// choose the separator.
TEST_F(ImportFileFormatsTest, AMacCsvWhoseTextsHoldCommasSplitsAtItsSemicolons)
{
    const std::string csv = "Libell\x8E;Pi\x8F"
                            "ces par colis\r"
                            "Terrine, 200 g, \xC7 maison \xC8;12,5\r"
                            "P\x89t\x8E, 1 kg, en cro\x9Ete;6\r";
    const json result = upload("Import/Products/FromFile", "articles.csv", csv);
    EXPECT_EQ(result["errors"], json::array());
    EXPECT_EQ(result["wouldCreate"], 2);
    const auto terrine = stored("Product", "label1", "Terrine, 200 g, \xC2\xAB maison \xC2\xBB");
    ASSERT_EQ(terrine.size(), 1u);
    EXPECT_EQ(terrine[0]["unitPerBox"], 12.5);
    EXPECT_EQ(stored("Product", "label1", "P\xC3\xA2t\xC3\xA9, 1 kg, en cro\xC3\xBBte").size(), 1u);
}

// Excel's "CSV (MS-DOS)" and the programs of DOS save in code page 850: its
// accents read as typed, headers included, as Mac Roman and Windows-1252
// files still do. A UTF-8 file (behind the byte-order mark of Excel's "CSV
// UTF-8") joined to a Windows-1252 one reads each part as typed, where a Mac
// Roman mark before an accent still reads as those two.
TEST_F(ImportFileFormatsTest, ACsvInTheCodePageOfDosReadsAsTyped)
{
    const struct
    {
        const char *name;
        std::string csv;
        const char *label;
    } cases[] = {
        {"code page 850",
         "Libell\x82;Unit\x82 de vente;Pi\x8A"
         "ces par colis\r\n"
         "\x90tuv\x82"
         "e p\x83t\x82 \x85 l'ancienne, cr\x8A"
         "me br\x96l\x82"
         "e;KG;6\r\n",
         "\xC3\x89tuv\xC3\xA9"
         "e p\xC3\xA2t\xC3\xA9 \xC3\xA0 l'ancienne, cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
         "e"},
        {"Mac Roman",
         "Libell\x8E;Unit\x8E de vente;Pi\x8F"
         "ces par colis\r"
         "\x83tuv\x8E"
         "e cr\x8F"
         "me br\x9El\x8E"
         "e;KG;6\r",
         "\xC3\x89tuv\xC3\xA9"
         "e cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
         "e"},
        {"Windows-1252",
         "Libell\xE9;Unit\xE9 de vente;Pi\xE8"
         "ces par colis\r\n"
         "\xC9tuv\xE9"
         "e b\x9C"
         "uf l\x92"
         "ancienne;KG;6\r\n",
         "\xC3\x89tuv\xC3\xA9"
         "e b\xC5\x93uf l\xE2\x80\x99"
         "ancienne"},
        {"Mac Roman, a mark before an accent",
         "Libell\x8E;Unit\x8E de vente;Pi\x8F"
         "ces par colis\r"
         "\x83tuv\x8E"
         "e d\xD5\x8E"
         "t\x8E"
         " \xC7\x8E"
         "crue\xC8;KG;6\r",
         "\xC3\x89tuv\xC3\xA9"
         "e d\xE2\x80\x99\xC3\xA9t\xC3\xA9 \xC2\xAB\xC3\xA9"
         "crue\xC2\xBB"},
        {"UTF-8 joined to Windows-1252",
         "\xEF\xBB\xBFLibell\xC3\xA9;Unit\xC3\xA9 de vente;Pi\xC3\xA8"
         "ces par colis\r\n"
         "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
         "e;KG;6\r\n"
         "\xC9tuv\xE9"
         "e de b\x9C"
         "uf \xE0 l\x92"
         "ancienne;KG;6\r\n",
         "\xC3\x89tuv\xC3\xA9"
         "e de b\xC5\x93uf \xC3\xA0 l\xE2\x80\x99"
         "ancienne"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const json result = upload("Import/Products/FromFile", "ARTICLES.CSV", c.csv);
        EXPECT_EQ(result["errors"], json::array());
        const auto stew = stored("Product", "label1", c.label);
        ASSERT_EQ(stew.size(), 1u);
        EXPECT_EQ(stew[0]["unitPerBox"], 6.0);
    }
    EXPECT_EQ(stored("Product",
                     "label1",
                     "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                     "e")
                  .size(),
              1u)
        << "the UTF-8 part of the joined file as typed";
}

// A program that exports a code for Excel writes it as a text formula,
// ="00042", so that its leading zeros are kept: the import reads the code,
// quoted or not, and leaves any other formula as it was typed.
TEST_F(ImportFileFormatsTest, CodesWrittenAsTextFormulasReadAsTheirText)
{
    const std::string csv = "Code;Libell\xC3\xA9;Unit\xC3\xA9 de vente\r\n"
                            "=\"00042\";=\"Sardines \"\"\xC3\xA0 l'huile\"\"\";=\"KG\"\r\n"
                            "\"=\"\"00043\"\"\";=\"Thon\"&\" albacore\";U\r\n";
    const json result = upload("Import/Products/FromFile", "articles.csv", csv);
    EXPECT_EQ(result["errors"], json::array());
    EXPECT_EQ(result["wouldCreate"], 2);
    const auto sardines = stored("Product", "code", "00042");
    ASSERT_EQ(sardines.size(), 1u);
    EXPECT_EQ(sardines[0]["label1"], "Sardines \"\xC3\xA0 l'huile\"");
    const auto tuna = stored("Product", "code", "00043");
    ASSERT_EQ(tuna.size(), 1u);
    EXPECT_EQ(tuna[0]["label1"], "=\"Thon\"&\" albacore\"");
}

// LibreOffice's workbook (tests/server/fixtures/libreoffice_articles.fods
// saved as .xlsx): the sheet "Articles" after a sheet of notes holding a
// merged title and a date, a label in bold and italic runs whose space is a
// run of its own, a flag written as a number, a hidden row, a number saved
// as text and formatted empty rows and columns after the data.
TEST_F(ImportFileFormatsTest, ALibreOfficeWorkbookReadsAsTyped)
{
    const json result = upload("Import/Products/FromFile",
                               "articles.xlsx",
                               fixtureFile("libreoffice_articles.xlsx"));
    EXPECT_EQ(result["errors"], json::array());
    EXPECT_EQ(result["wouldCreate"], 2);
    const auto pate = stored("Product", "label1", "P\xC3\xA2t\xC3\xA9 de campagne");
    ASSERT_EQ(pate.size(), 1u);
    EXPECT_EQ(pate[0]["unitPerBox"], 6.0);
    EXPECT_EQ(pate[0]["batchManagement"], true);
    const auto hidden = stored("Product",
                               "label1",
                               "Rillettes cach\xC3\xA9"
                               "es");
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0]["unitPerBox"], 12.5);
    EXPECT_EQ(hidden[0]["batchManagement"], false);
}

// A sheet of notes beside the import's sheet is none of the import's: what
// only the spreadsheet programs of today hold there (a note in column XFD,
// the last of LibreOffice, or a text longer than a cell of Excel) leaves the
// articles imported.
TEST_F(ImportFileFormatsTest, TheWorkbooksOtherSheetsAreNotRead)
{
    const std::string articles
        = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Libell\xC3\xA9</t></is></c>"
          "</row><row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Beside the notes</t>"
          "</is></c></row>";
    const struct
    {
        const char *name;
        std::string notes;
    } cases[] = {
        {"a note in the last column",
         "<row r=\"1\"><c r=\"XFD1\" t=\"inlineStr\"><is><t>Voir tarif</t></is></c></row>"},
        {"a text longer than a cell of Excel",
         "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + std::string(40000, 'x')
             + "</t></is></c></row>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = zipOf({
            {"xl/workbook.xml",
             "<workbook "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
             "<sheets><sheet name=\"Notes\" sheetId=\"1\" r:id=\"rId1\"/>"
             "<sheet name=\"Articles\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels",
             "<Relationships>"
             "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId2\" Target=\"worksheets/sheet2.xml\"/></Relationships>"},
            {"xl/worksheets/sheet1.xml",
             "<worksheet><sheetData>" + c.notes + "</sheetData></worksheet>"},
            {"xl/worksheets/sheet2.xml",
             "<worksheet><sheetData>" + articles + "</sheetData></worksheet>"},
        });
        const json result = upload("Validate/Products/FromFile", "articles.xlsx", file);
        EXPECT_EQ(result["errors"], json::array());
        EXPECT_EQ(result["wouldCreate"], 1);
    }
}

// A header a spreadsheet program wraps on two lines (Alt+Enter in Excel), or
// typed with a no-break space or two spaces between its words, names its
// column.
TEST_F(ImportFileFormatsTest, AHeaderWrappedOrSpacedOtherwiseNamesItsColumn)
{
    const std::string file = handMadeWorkbook(
        "Articles",
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Libell\xC3\xA9</t></is></c>"
        "<c r=\"B1\" t=\"inlineStr\"><is><t>Pi\xC3\xA8"
        "ces\npar colis</t></is></c>"
        "<c r=\"C1\" t=\"inlineStr\"><is><t>Unit\xC3\xA9\xC2\xA0"
        "de vente</t></is></c>"
        "<c r=\"D1\" t=\"inlineStr\"><is><t>Poids  par\r\ncolis</t></is></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Anchois marin\xC3\xA9s</t></is></c>"
        "<c r=\"B2\"><v>24</v></c><c r=\"C2\" t=\"inlineStr\"><is><t>U</t></is></c>"
        "<c r=\"D2\"><v>3.5</v></c></row>");
    const json result = upload("Import/Products/FromFile", "articles.xlsx", file);
    EXPECT_EQ(result["errors"], json::array());
    const auto anchovies = stored("Product", "label1", "Anchois marin\xC3\xA9s");
    ASSERT_EQ(anchovies.size(), 1u);
    EXPECT_EQ(anchovies[0]["unitPerBox"], 24.0);
    EXPECT_EQ(anchovies[0]["weightPerBox"], 3.5);
    EXPECT_EQ(anchovies[0]["defaultSellUnitId"], 3); // "U"
}

// A date kept as its ISO text (a cell of type "d", as the strict form of
// the format writes dates) reads as that text, whichever sheet holds it.
TEST_F(ImportFileFormatsTest, ADateWrittenAsItsTextReadsAsThatText)
{
    const std::string file = zipOf({
        {"xl/workbook.xml",
         "<workbook><sheets><sheet name=\"Notes\" r:id=\"rId1\"/>"
         "<sheet name=\"Articles\" r:id=\"rId2\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Target=\"worksheets/sheet2.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"d\"><v>2027-03-15T00:00:00Z</v></c>"
         "</row></sheetData></worksheet>"},
        {"xl/worksheets/sheet2.xml",
         "<worksheet><sheetData>"
         "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Libell\xC3\xA9</t></is></c>"
         "<c r=\"B1\" t=\"inlineStr\"><is><t>Libell\xC3\xA9 2</t></is></c></row>"
         "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Bleu d\xE2\x80\x99"
         "Auvergne</t></is></c>"
         "<c r=\"B2\" t=\"d\"><v>2027-03-15</v></c></row>"
         "</sheetData></worksheet>"},
    });
    const json result = upload("Import/Products/FromFile", "articles.xlsx", file);
    EXPECT_EQ(result["errors"], json::array());
    EXPECT_EQ(result["wouldCreate"], 1);
    const auto bleu = stored("Product",
                             "label1",
                             "Bleu d\xE2\x80\x99"
                             "Auvergne");
    ASSERT_EQ(bleu.size(), 1u);
    EXPECT_EQ(bleu[0]["label2"], "2027-03-15");
}

// A workbook of another format is refused saying what it is and how to save
// it, never as a damaged .xlsx, whatever name it was given; nothing is kept.
TEST_F(ImportFileFormatsTest, WorkbooksOfAnotherFormatAreRefusedForWhatTheyAre)
{
    const std::string compoundHeader("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    const std::string encryptedName("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    const struct
    {
        const char *name;
        const char *fileName;
        std::string bytes;
        const char *english;
        const char *french;
    } cases[] = {
        {"LibreOffice's .xls",
         "articles.xls",
         fixtureFile("libreoffice_articles.xls"),
         "an Excel 97-2003 workbook (.xls)",
         "un classeur Excel 97-2003 (.xls)"},
        {".xls renamed",
         "articles.xlsx",
         fixtureFile("libreoffice_articles.xls"),
         "(.xls)",
         "(.xls)"},
        {"LibreOffice's .ods",
         "articles.ods",
         fixtureFile("libreoffice_articles.ods"),
         "an OpenDocument spreadsheet (.ods)",
         "un classeur OpenDocument (.ods)"},
        {"binary workbook",
         "articles.xlsb",
         zipOf({{"xl/workbook.bin", "\x83\x01"}, {"[Content_Types].xml", "<Types/>"}}),
         "an Excel binary workbook (.xlsb)",
         "un classeur Excel binaire (.xlsb)"},
        {"workbook under a password",
         "articles.xlsx",
         compoundHeader + std::string(1016, '\0') + encryptedName + std::string(64, '\0'),
         "protected by a password",
         "protégé par un mot de passe"},
    };
    const long long before = engine.state().store.count("Product");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool french : {false, true}) {
            const json result = upload("Import/Products/FromFile", c.fileName, c.bytes, french);
            ASSERT_EQ(result["errors"].size(), 1u) << result.dump();
            EXPECT_EQ(result["errors"][0]["errorCode"], "UNREADABLE_FILE");
            const std::string message = result["errors"][0]["message"];
            EXPECT_NE(message.find(french ? c.french : c.english), std::string::npos) << message;
            EXPECT_EQ(message.find(french ? "endommagé" : "damaged"), std::string::npos) << message;
        }
    }
    EXPECT_EQ(engine.state().store.count("Product"), before);
}

} // namespace
} // namespace zavo::server::testing
