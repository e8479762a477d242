#pragma once

// The cells of a written workbook as a spreadsheet program reads them: each
// cell's kind, value and number format, from the sheet and its styles.
#include <pugixml.hpp>
#include <zip.h>

#include <map>
#include <string>
#include <vector>

namespace zavo::testing {

struct XlsxCell
{
    std::string kind;   // "n" a number, "s" a shared text, "str"/"inlineStr" a text, "b" a flag
    std::string value;  // the stored value (for "s", the text itself)
    std::string format; // the number format's code, empty for General

    bool isNumber() const { return kind == "n"; }
    // A date is a number whose format writes a day.
    bool isDate() const
    {
        return isNumber() && format.find('d') != std::string::npos
               && format.find('y') != std::string::npos;
    }
};

// Rows of cells in sheet order; row r (from 0) holds the cells of row r + 1.
using XlsxRows = std::vector<std::vector<XlsxCell>>;

namespace xlsx_cells {

inline std::string part(zip_t *archive, const char *name)
{
    zip_file_t *file = zip_fopen(archive, name, 0);
    if (!file)
        return {};
    std::string content;
    char buffer[8192];
    for (zip_int64_t read; (read = zip_fread(file, buffer, sizeof buffer)) > 0;)
        content.append(buffer, static_cast<std::size_t>(read));
    zip_fclose(file);
    return content;
}

inline std::string builtInFormat(int id)
{
    static const std::map<int, std::string> known{{0, ""},
                                                  {1, "0"},
                                                  {2, "0.00"},
                                                  {3, "#,##0"},
                                                  {4, "#,##0.00"},
                                                  {14, "mm-dd-yy"},
                                                  {22, "m/d/yy h:mm"}};
    const auto found = known.find(id);
    return found == known.end() ? std::string() : found->second;
}

// Column index (from 0) of a reference such as "C12".
inline std::size_t columnOf(const std::string &ref)
{
    std::size_t column = 0;
    for (char c : ref) {
        if (c < 'A' || c > 'Z')
            break;
        column = column * 26 + static_cast<std::size_t>(c - 'A' + 1);
    }
    return column - 1;
}

// The workbook's archive, read from its bytes (which must outlive it); null
// when the bytes are no workbook. zip_close frees it.
inline zip_t *openArchive(const std::string &bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive && source)
        zip_source_free(source);
    return archive;
}

// The named parts of a workbook's bytes; empty texts when the bytes are no workbook.
inline std::vector<std::string> parts(const std::string &bytes, const std::vector<std::string> &names)
{
    std::vector<std::string> contents(names.size());
    zip_t *archive = openArchive(bytes);
    if (!archive)
        return contents;
    for (std::size_t i = 0; i < names.size(); ++i)
        contents[i] = part(archive, names[i].c_str());
    zip_close(archive);
    return contents;
}

inline std::string sheetPart(int sheetNumber)
{
    return "xl/worksheets/sheet" + std::to_string(sheetNumber) + ".xml";
}

} // namespace xlsx_cells

// Every XML part of a workbook's bytes (sheets, workbook, properties,
// relations), by name; empty when the bytes are no workbook.
inline std::map<std::string, std::string> xlsxXmlParts(const std::string &bytes)
{
    std::map<std::string, std::string> contents;
    zip_t *archive = xlsx_cells::openArchive(bytes);
    if (!archive)
        return contents;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        const std::string name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        if (name.ends_with(".xml") || name.ends_with(".rels"))
            contents[name] = xlsx_cells::part(archive, name.c_str());
    }
    zip_close(archive);
    return contents;
}

// The names of the workbook's sheets, in its order.
inline std::vector<std::string> xlsxSheetNames(const std::string &bytes)
{
    pugi::xml_document workbook;
    workbook.load_string(xlsx_cells::parts(bytes, {"xl/workbook.xml"})[0].c_str());
    std::vector<std::string> names;
    for (const auto &sheet : workbook.child("workbook").child("sheets").children("sheet"))
        names.push_back(sheet.attribute("name").value());
    return names;
}

// The widths the sheet sets for its columns (from 0), in characters.
inline std::map<std::size_t, double> xlsxColumnWidths(const std::string &bytes, int sheetNumber = 1)
{
    pugi::xml_document sheet;
    sheet.load_string(xlsx_cells::parts(bytes, {xlsx_cells::sheetPart(sheetNumber)})[0].c_str());
    std::map<std::size_t, double> widths;
    for (const auto &column : sheet.child("worksheet").child("cols").children("col"))
        for (auto c = column.attribute("min").as_uint(); c <= column.attribute("max").as_uint(); ++c)
            widths[c - 1] = column.attribute("width").as_double();
    return widths;
}

// The rows of the workbook's sheet `sheetNumber` (from 1, in the workbook's
// order); empty when the bytes are no workbook.
inline XlsxRows xlsxRows(const std::string &bytes, int sheetNumber = 1)
{
    using namespace xlsx_cells;
    const auto contents = parts(bytes, {sheetPart(sheetNumber), "xl/styles.xml", "xl/sharedStrings.xml"});
    const std::string &sheetXml = contents[0];
    const std::string &stylesXml = contents[1];
    const std::string &stringsXml = contents[2];

    pugi::xml_document styles, strings, sheet;
    styles.load_string(stylesXml.c_str());
    strings.load_string(stringsXml.c_str());
    sheet.load_string(sheetXml.c_str());
    std::map<int, std::string> formats;
    for (const auto &format : styles.child("styleSheet").child("numFmts").children("numFmt"))
        formats[format.attribute("numFmtId").as_int()] = format.attribute("formatCode").value();
    std::vector<std::string> styleFormats;
    for (const auto &xf : styles.child("styleSheet").child("cellXfs").children("xf")) {
        const int id = xf.attribute("numFmtId").as_int();
        styleFormats.push_back(formats.count(id) ? formats[id] : builtInFormat(id));
    }
    std::vector<std::string> texts;
    for (const auto &item : strings.child("sst").children("si")) {
        std::string text;
        for (const auto &run : item.select_nodes(".//t"))
            text += run.node().text().get();
        texts.push_back(text);
    }
    XlsxRows rows;
    for (const auto &row : sheet.child("worksheet").child("sheetData").children("row")) {
        const std::size_t index = static_cast<std::size_t>(row.attribute("r").as_int()) - 1;
        if (rows.size() <= index)
            rows.resize(index + 1);
        for (const auto &c : row.children("c")) {
            XlsxCell cell;
            cell.kind = c.attribute("t") ? c.attribute("t").value() : "n";
            cell.value = c.child("v").text().get();
            if (cell.kind == "s") {
                const std::size_t at = static_cast<std::size_t>(std::stoul(cell.value));
                cell.value = at < texts.size() ? texts[at] : std::string();
            }
            const std::size_t style = static_cast<std::size_t>(c.attribute("s").as_int());
            if (style < styleFormats.size())
                cell.format = styleFormats[style];
            const std::size_t column = columnOf(c.attribute("r").value());
            if (rows[index].size() <= column)
                rows[index].resize(column + 1);
            rows[index][column] = cell;
        }
    }
    return rows;
}

} // namespace zavo::testing
