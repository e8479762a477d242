// A workbook's parts read one element at a time: the markup around the rows
// reads as XML does, a damaged part is refused, and a part of millions of
// small elements costs the server little more than its own text.
#include "peak_memory.h"
#include "sanitizer_build.h"
#include "spreadsheet/xlsx_reader.h"
#include "xlsx_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace zavo::server::testing {
namespace {

using zavo::test::peakGrowthMiB;

std::vector<std::string> rowTexts(const spreadsheet::SheetTable &sheet, std::size_t row)
{
    std::vector<std::string> texts;
    if (row < sheet.rows.size())
        for (const auto &cell : sheet.rows[row])
            texts.push_back(cell.text);
    return texts;
}

TEST(XlsxReading, TheMarkupAroundTheRowsReadsAsXml)
{
    const std::string sheetData
        = "<!-- <row r=\"5\"><c r=\"A5\"><v>9</v></c></row> -->"
          "<x:row r=\"1\" spans=\"1:2\"><x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t><![CDATA[a </row> "
          "<b>]]></x:t></x:is></x:c><x:c r=\"B1\" t=\"str\" note='x > y, &apos;/>&apos;'>"
          "<x:v>R&amp;D</x:v></x:c></x:row>"
          "<?keep this?><row r=\"2\"/>"
          "<row r=\"3\" >\n<c r=\"A3\"><v>3</v></c></row >";
    const auto sheets = spreadsheet::readXlsx(handMadeWorkbook("Articles", sheetData));
    ASSERT_EQ(sheets.size(), 1u);
    ASSERT_EQ(sheets[0].rows.size(), 3u);
    EXPECT_EQ(rowTexts(sheets[0], 0), (std::vector<std::string>{"a </row> <b>", "R&D"}));
    EXPECT_TRUE(sheets[0].rows[1].empty());
    EXPECT_EQ(rowTexts(sheets[0], 2), (std::vector<std::string>{"3"}));
}

TEST(XlsxReading, ADamagedOrOverfullPartIsRefused)
{
    const std::string damaged = "The file is not a readable .xlsx workbook (damaged or truncated).";
    const std::string tooLarge = "The workbook is too large to be read.";
    // A row of 200000 empty elements, CDATA sections or texts parted by
    // comments, each a node of its tree: a "?" of an item is a random
    // letter, so that the row packs less than a hundredfold.
    const auto crowdedRow = [](const std::string &item) {
        std::mt19937 random(3);
        std::string row = "<row r=\"1\">";
        for (int i = 0; i < 200000; ++i) {
            std::string one = item;
            if (const auto letter = one.find('?'); letter != std::string::npos)
                one[letter] = static_cast<char>('a' + random() % 26);
            row += one;
        }
        return row + "</row>";
    };
    const struct
    {
        const char *name;
        std::string sheetData;
        std::string message;
    } cases[] = {
        {"an end tag closing another element", "<row r=\"1\"><c r=\"A1\"><v>1</v></row>", damaged},
        {"a row left open", "<row r=\"1\"><c r=\"A1\"><v>1</v></c>", damaged},
        {"an attribute left open", "<row r=\"1><c r=\"A1\"><v>1</v></c></row>", damaged},
        {"a comment left open", "<!-- <row r=\"1\"></row>", damaged},
        {"a row of two hundred thousand elements", crowdedRow("<x/>"), tooLarge},
        {"a row of two hundred thousand CDATA sections", crowdedRow("<![CDATA[?]]>"), tooLarge},
        {"a row of texts parted by comments", crowdedRow("?<!---->"), tooLarge},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            spreadsheet::readXlsx(handMadeWorkbook("Articles", c.sheetData));
            ADD_FAILURE() << "the workbook was read";
        } catch (const spreadsheet::SpreadsheetError &e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

// Cells that name one long string and rows that each place a cell in a far
// column, each under its own bound, held 580 MB once read from 300 kB.
TEST(XlsxReading, ACellsTextsAndTheEmptyCellsBeforeThemAreBoundedTogether)
{
    std::string rows;
    for (int r = 1; r <= 5000; ++r) // 5000 copies of 30000 characters: 150 MB
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r)
                + "\" t=\"s\"><v>0</v></c></row>";
    for (int r = 5001; r <= 20000; ++r) // 512 cells a row, 56 bytes each: 430 MB
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"SR" + std::to_string(r)
                + "\"><v>1</v></c></row>";
    const std::string file = handMadeWorkbook("Articles",
                                              rows,
                                              "<si><t>" + std::string(30000, 'x') + "</t></si>");
    ASSERT_LT(file.size(), 512u * 1024);
    try {
        spreadsheet::readXlsx(file);
        ADD_FAILURE() << "the workbook was read whole";
    } catch (const spreadsheet::SpreadsheetError &e) {
        EXPECT_STREQ(e.what(), "The file holds more cells than can be read.");
    }
}

// 63 MB of `unit`, one in `every` a `varied` of a random letter, so that it
// packs just under a hundredfold and passes the unpacking bound.
std::string nearlyRepeated(const std::string &unit, const std::string &varied, int every)
{
    std::mt19937 random(7);
    std::string text;
    text.reserve(64u << 20);
    while (text.size() < 63u << 20) {
        for (int i = 0; i < every; ++i)
            text += unit;
        std::string one = varied;
        one.replace(one.find('?'), 1, 1, static_cast<char>('a' + random() % 26));
        text += one;
    }
    return text;
}

// A tree of the XML takes ten to sixteen times its text: a part of tiny
// elements packed a hundredfold made 1.4 MB take over a gigabyte.
TEST(XlsxReading, APartOfMillionsOfSmallElementsTakesLittleMoreThanItsText)
{
    ZAVO_SKIP_IN_SANITIZER_BUILD("the server's resident set while a workbook is read");
    const struct
    {
        const char *name;
        std::string workbook;
    } cases[] = {
        {"empty elements in the sheet",
         handMadeWorkbook("Articles", nearlyRepeated("<a/>", "<?/>", 16))},
        {"empty shared strings",
         handMadeWorkbook("Articles",
                          "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",
                          nearlyRepeated("<si/>", "<si><t>?</t></si>", 16))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(c.workbook.size(), 2u << 20);
        const double growth = peakGrowthMiB(
            [&] { EXPECT_EQ(spreadsheet::readXlsx(c.workbook).size(), 1u); });
        std::printf("[ memory   ] %s: %zu kB read in %.0f MiB\n",
                    c.name,
                    c.workbook.size() / 1024,
                    growth);
        EXPECT_LT(growth, 4 * 64) << "four times the largest part read";
    }
}

} // namespace
} // namespace zavo::server::testing
