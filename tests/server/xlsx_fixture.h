#pragma once

// Workbooks for the import tests: well-formed ones through the server's own
// writer, and hand-made archives for what no writer produces (a huge cell, a
// missing part).
#include "spreadsheet/xlsx_writer.h"

#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace zavo::server::testing {

inline spreadsheet::Cell textCell(std::string value)
{
    return {spreadsheet::Cell::Kind::Text, std::move(value)};
}

inline spreadsheet::Cell numberCell(double value)
{
    spreadsheet::Cell cell;
    cell.kind = spreadsheet::Cell::Kind::Number;
    cell.number = value;
    return cell;
}

inline spreadsheet::Cell formulaCell(std::string value)
{
    return {spreadsheet::Cell::Kind::Formula, std::move(value)};
}

inline std::string workbook(const std::string &sheet,
                            std::vector<std::vector<spreadsheet::Cell>> rows)
{
    return spreadsheet::writeXlsx({{sheet, std::move(rows)}});
}

// A zip of the given parts (name to content), as bytes.
inline std::string zipOf(const std::map<std::string, std::string> &parts)
{
    // A name of this process's own: the copies of a test run side by side.
    static std::atomic<int> made = 0;
    const auto path = std::filesystem::temp_directory_path()
                      / ("zavo-test-" + std::to_string(::getpid()) + "-" + std::to_string(++made)
                         + ".xlsx");
    int error = 0;
    zip_t *archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create a zip");
    for (const auto &[name, content] : parts) {
        zip_source_t *source = zip_source_buffer(archive, content.data(), content.size(), 0);
        zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
    }
    zip_close(archive);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

// The smallest workbook of one sheet "name" whose sheet part is `sheetXml`
// (the <sheetData> content), with the shared strings `sharedItems` (the <sst>
// content) when given.
inline std::string handMadeWorkbook(const std::string &name,
                                    const std::string &sheetData,
                                    const std::string &sharedItems = "")
{
    std::map<std::string, std::string> parts{
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"xl/workbook.xml",
         "<workbook "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\""
             + name + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" "
         "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>"},
    };
    if (!sharedItems.empty())
        parts.emplace("xl/sharedStrings.xml", "<sst>" + sharedItems + "</sst>");
    return zipOf(parts);
}

} // namespace zavo::server::testing
