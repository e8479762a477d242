/*
 * Turns a Report into a printed file, as a PDF or as a workbook. The cell makers fill both sides
 * of a ReportCell together: the text, which the PDF prints and which sizes the spreadsheet's
 * columns, and the number or day that the workbook stores. reportPdf reads the texts alone.
 * reportXlsx hands the report to writeReport, which goes down the sheet through a SheetWriter that
 * remembers formats and column widths. The workbook is made on disk, closed, reworked and read
 * back into memory, in that order.
 */
#include "printing/report.h"

#include "domains/document_json.h"
#include "printing/reports.h"
#include "private_temporary_folder.h"
#include "server_state.h"
#include "spreadsheet/xlsx_numbers.h"
#include "spreadsheet/xlsx_writer.h"

#include <xlsxwriter.h>
#include <zavo_shared/xlsx_text.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace zavo::server::printing {

// Leaves `numeric` false, so a code made of digits such as "00123" goes to the workbook as a
// string and keeps its zeros.
ReportCell textCell(std::string text)
{
    return {std::move(text)};
}

ReportCell countCell(long long count)
{
    // The double holds a whole number exactly up to 2^53; the text is made from the integer
    // itself.
    ReportCell cell{std::to_string(count), true, static_cast<double>(count)};
    cell.decimals = 0;
    return cell;
}

ReportCell withUnit(ReportCell cell, const std::string &unit)
{
    // An empty figure reads as 0, so the unit does not stand alone: "" with "kg" gives "0 kg". The
    // text now holds the unit, so a second call on the same cell would print it twice.
    cell.text = (cell.text.empty() ? "0" : cell.text) + " " + unit;
    cell.unit = unit;
    return cell;
}

ReportCell dateCell(const json &isoDate)
{
    ReportCell cell{dateText(isoDate)};
    // A value that is no string becomes an empty text, which fails the length test below and
    // leaves a plain text cell.
    const std::string text = isoDate.is_string() ? isoDate.get<std::string>() : std::string();
    int year = 0, month = 0, day = 0;
    // The spreadsheets' calendar starts on 1 January 1900: a day before it is
    // no date to them (Excel fills its cell with "####") and stays a text.
    if (text.size() >= 10 && std::sscanf(text.c_str(), "%4d-%2d-%2d", &year, &month, &day) == 3
        && year >= 1900 && month >= 1 && month <= 12 && day >= 1 && day <= 31)
        cell.isoDay = report_values::dayOf(isoDate);
    return cell;
}

namespace {

double rounded(double value, int decimals)
{
    const double result = roundTo(value, decimals);
    // -0.001 to two decimals can come out as -0.0, which equals 0 and is replaced by a plain 0.
    return result == 0 ? 0 : result; // no "-0"
}

} // namespace

ReportCell amountCell(double value, const Wording &wording)
{
    ReportCell cell{amountText(value, wording), true, rounded(value, 2), {}, true};
    cell.decimals = 2;
    return cell;
}

ReportCell priceCell(double price, const json &priceDecimal, const Wording &wording)
{
    // Starts from an amount to get the money format, then replaces the text, the decimals and the
    // number. The number is rounded again from `price`, since the one in the cell is already cut
    // to two decimals: 1.235 kept at three decimals must stay 1.235.
    ReportCell cell = amountCell(price, wording);
    cell.text = unitPriceText(price, priceDecimal, wording);
    cell.decimals = unitPriceDecimals(priceDecimal);
    cell.number = rounded(price, cell.decimals);
    return cell;
}

ReportCell quantityCell(double value, const Wording &wording)
{
    // Three decimals match the cell's default `decimals`, from which numberFormatOf builds the
    // format.
    return {quantityText(value, wording), true, rounded(value, 3), {}, false};
}

PrintedFile reportPdf(ServerState &state, const Report &report, const Wording &wording)
{
    PdfDocument pdf(report.landscape ? kA4Landscape : kA4);
    pdf.setTitle(report.title);
    // Copied because the report is const and the print date goes after its own facts. The workbook
    // gets no such line.
    std::vector<Fact> facts = report.facts;
    facts.push_back({wording("Printed on", "Édité le"), dateText(json(state.clock.isoNow()))});
    pdf.titleBlock(issuerLines(state), report.title, facts, wording.colon());
    // Gathered over the sections, so one filled section is enough to keep `emptyText` off the
    // page.
    bool anyRow = false;
    for (const auto &section : report.sections) {
        if (!section.heading.empty())
            pdf.heading(section.heading);
        std::vector<TableRow> rows;
        for (const auto &cells : section.rows) {
            TableRow row;
            for (const auto &cell : cells)
                row.push_back(cell.text);
            rows.push_back(std::move(row));
        }
        anyRow = anyRow || !rows.empty();
        pdf.table(section.columns, rows);
    }
    if (!anyRow && !report.emptyText.empty())
        pdf.paragraph(report.emptyText);
    if (!report.totals.empty()) {
        std::vector<TotalRow> totals;
        for (const auto &total : report.totals)
            totals.push_back({total.label, total.value.text, total.emphasised});
        pdf.totals(totals);
    }
    if (!report.picturePng.empty()) {
        pdf.space(6);
        pdf.heading(report.pictureHeading);
        pdf.image(report.picturePng, 80, 35);
    }
    return {safeFileName(report.fileStem, "pdf"), kPdfType, pdf.finish()};
}

namespace {

// Expects a day in the form that dateCell lets through. The braces set the hour, minute and second
// to zero, so the cell holds a bare day.
lxw_datetime datetimeOf(const std::string &isoDay)
{
    lxw_datetime when{};
    std::sscanf(isoDay.c_str(), "%4d-%2d-%2d", &when.year, &when.month, &when.day);
    return when;
}

// The sheet's name: the report's title as a sheet may be named (31
// characters, none of []:*?/\, a control character, U+FFFE or U+FFFF, and
// no apostrophe at either end).
std::string sheetName(const std::string &title)
{
    std::string name;
    // Characters as spreadsheet programs count them, in UTF-16 units: one
    // beyond the first plane (an emoji) counts two.
    std::size_t units = 0;
    // `i` counts bytes of UTF-8 and moves by whole characters, while `units` counts what the limit
    // of 31 is measured in.
    for (std::size_t i = 0; i < title.size();) {
        const auto lead = static_cast<unsigned char>(title[i]);
        // The first byte tells the length: "é" starts with 0xC3 and takes two bytes, "€" starts
        // with 0xE2 and takes three.
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        units += length == 4 ? 2 : 1;
        // Tested before the character is added, so none is cut in half: after 30 units an emoji
        // would make 32 and ends the name there.
        if (units > 31)
            break;
        const std::string character = title.substr(i, length);
        const bool forbidden = length == 1 ? shared::xlsx::isForbiddenInSheetName(lead)
                                           : character == shared::xlsx::kNotXmlFffe
                                                 || character == shared::xlsx::kNotXmlFfff;
        name += forbidden ? std::string(" ") : character;
        i += length;
    }
    // Trimmed after the cut and the replacements, as both can leave a blank or an apostrophe at an
    // end.
    while (!name.empty() && (name.back() == ' ' || name.back() == '\''))
        name.pop_back();
    while (!name.empty() && (name.front() == ' ' || name.front() == '\''))
        name.erase(0, 1);
    // A title that is empty, or made of forbidden characters alone, has nothing left here, and a
    // sheet needs a name.
    return name.empty() ? std::string("Rapport") : name;
}

// The number format a cell is shown with, the unit after its figure.
std::string numberFormatOf(const ReportCell &cell)
{
    if (!cell.isoDay.empty())
        return "dd/mm/yyyy";
    // A price with three decimals gets "#,##0.00#", which shows 1.5 as 1.50 and 1.235 in full. A
    // quantity of 2.5 gets "#,##0.###", and a whole 2 takes the format without a point, which
    // would otherwise show as "2.".
    std::string code;
    if (cell.money)
        code = "#,##0.00" + std::string(static_cast<std::size_t>(std::clamp(cell.decimals - 2, 0, 4)), '#');
    else if (std::trunc(cell.number) == cell.number)
        code = "#,##0"; // General would show a long count as 1.2E+07 in a narrow column
    else
        code = "#,##0." + std::string(static_cast<std::size_t>(std::clamp(cell.decimals, 1, 9)), '#');
    // Quoted so that the format takes the unit's letters literally and not as format codes. A date
    // has returned above and shows no unit.
    if (!cell.unit.empty())
        code += "\" " + cell.unit + "\"";
    return code;
}

// A sheet being written: its formats, made once each, and the width each
// column's texts need.
class SheetWriter
{
public:
    // Borrows both pointers. workbook_close frees what they point to, so the writer must not be
    // used after it.
    SheetWriter(lxw_workbook *workbook, lxw_worksheet *sheet)
        : workbook_(workbook)
        , sheet_(sheet)
    {}

    // Makes a format on first use and hands out the same one afterwards; without this a long
    // report would add a format to the workbook for each cell.
    lxw_format *format(const std::string &code, bool bold = false)
    {
        const std::string key = code + (bold ? "|bold" : "");
        auto known = formats_.find(key);
        if (known == formats_.end()) {
            // Null means the default look. It is stored like any other result, for an empty code
            // that is not bold.
            lxw_format *made = nullptr;
            if (!code.empty() || bold) {
                made = workbook_add_format(workbook_);
                if (!code.empty())
                    format_set_num_format(made, code.c_str());
                if (bold)
                    format_set_bold(made);
            }
            known = formats_.emplace(key, made).first;
        }
        return known->second;
    }

    // A title spans its row: it does not size its column.
    void text(lxw_row_t row, lxw_col_t column, const std::string &value, lxw_format *style, bool sizes = true)
    {
        // An empty value writes no cell at all, so its style does not show either.
        if (value.empty())
            return;
        written(worksheet_write_string(sheet_, row, column, shared::xlsx::literalText(value).c_str(), style),
                row, column, value);
        if (sizes)
            widen(column, value);
    }

    void cell(lxw_row_t row, lxw_col_t column, const ReportCell &value, bool bold = false)
    {
        // Tested first, because a date cell has `numeric` false and would otherwise be written as
        // text.
        if (!value.isoDay.empty()) {
            lxw_datetime when = datetimeOf(value.isoDay);
            written(worksheet_write_datetime(sheet_, row, column, &when, format(numberFormatOf(value), bold)),
                    row, column, value.text);
            widen(column, value.text);
        } else if (value.numeric) {
            written(worksheet_write_number(sheet_, row, column, value.number, format(numberFormatOf(value), bold)),
                    row, column, value.text);
            // The width comes from the printed text, since the stored number has no grouping,
            // padding or unit. The text branch below leaves this to text().
            widen(column, value.text);
        } else {
            text(row, column, value.text, bold ? format("", true) : nullptr);
        }
    }

    // To be called after the last cell, when the widths are final. A column that holds no more
    // than the title keeps the default width.
    void sizeColumns()
    {
        for (const auto &[column, width] : widths_)
            worksheet_set_column(sheet_, column, column, shared::xlsx::columnWidth(width), nullptr);
    }

private:
    // A cell left out would be missing from the report without a word.
    static void written(lxw_error error, lxw_row_t row, lxw_col_t column, const std::string &text)
    {
        spreadsheet::requireCellWritten(error, row, column, text,
                                        {"shorten it, or print the report as PDF.",
                                         "raccourcissez-le, ou imprimez le rapport en PDF."});
    }

    void widen(lxw_col_t column, const std::string &value)
    {
        // A column met for the first time starts at zero.
        double &width = widths_[column];
        width = std::max(width, static_cast<double>(shared::xlsx::shownCharacters(value)));
    }

    lxw_workbook *workbook_;
    lxw_worksheet *sheet_;
    // Keyed by number format and boldness; the workbook owns the formats.
    std::map<std::string, lxw_format *> formats_;
    std::map<lxw_col_t, double> widths_;
};

void writeReport(lxw_workbook *workbook, lxw_worksheet *sheet, const Report &report)
{
    SheetWriter writer(workbook, sheet);
    lxw_format *bold = writer.format("", true);
    // The title and head formats are made outside the writer's cache, whose key knows nothing of
    // font size or background.
    lxw_format *title = workbook_add_format(workbook);
    format_set_bold(title);
    format_set_font_size(title, 14);
    lxw_format *head = workbook_add_format(workbook);
    format_set_bold(head);
    format_set_bg_color(head, 0xE6EBF2);

    lxw_row_t row = 0;
    writer.text(row++, 0, report.title, title, false);
    for (const auto &[label, value] : report.facts) {
        writer.text(row, 0, label, bold);
        writer.text(row++, 1, value, nullptr);
    }
    for (const auto &section : report.sections) {
        // Leaves a blank row before the section. Counting from 0 with two facts: title 0, facts 1
        // and 2, blank 3, heading 4, column heads 5, first cells 6. A section without a heading
        // moves up by one.
        ++row;
        if (!section.heading.empty())
            writer.text(row++, 0, section.heading, bold);
        lxw_col_t column = 0;
        for (const auto &heading : section.columns)
            writer.text(row, column++, heading.title, head);
        ++row;
        for (const auto &cells : section.rows) {
            column = 0;
            for (const auto &cell : cells)
                writer.cell(row, column++, cell);
            ++row;
        }
    }
    if (!report.totals.empty())
        ++row;
    // The figures are bold for all totals; `emphasised` matters to the PDF alone.
    for (const auto &total : report.totals) {
        writer.text(row, 0, total.label, bold);
        writer.cell(row++, 1, total.value, true);
    }
    writer.sizeColumns();
}

} // namespace

PrintedFile reportXlsx(const Report &report)
{
    // libxlsxwriter writes to a path only: a file of a private folder, read
    // back and removed with it, beside the files it works in.
    const PrivateTemporaryFolder folder("zavo-report-");
    const std::filesystem::path file = folder.path() / "workbook.xlsx";
    // The options take a pointer to writable characters and keep no copy here, so this string has
    // to live until the workbook is closed.
    std::string workFolder = folder.path().string();
    lxw_workbook_options options{};
    options.tmpdir = workFolder.data();
    lxw_workbook *workbook = workbook_new_opt(file.c_str(), &options);
    if (!workbook)
        throw std::runtime_error("the spreadsheet could not be created");
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, sheetName(report.title).c_str());
    if (!sheet) {
        // Closing is also what frees the workbook, so it is done before leaving by the exception.
        workbook_close(workbook);
        throw std::runtime_error("the spreadsheet could not be written");
    }
    // Held back until the workbook is closed, which would otherwise leak. It is thrown before the
    // closing result is looked at, because it tells which cell failed.
    std::exception_ptr failure;
    try {
        writeReport(workbook, sheet, report);
    } catch (...) {
        failure = std::current_exception();
    }
    const bool closed = workbook_close(workbook) == LXW_NO_ERROR;
    if (failure)
        std::rethrow_exception(failure);
    // The numbers are rewritten in the finished file, hence after the close and before the
    // reading; a failed close skips this step.
    if (!closed || !spreadsheet::writeShortestNumbers(file))
        throw std::runtime_error("the spreadsheet could not be written");
    std::ifstream in(file, std::ios::binary);
    // Read in full now, as the folder and its file go when the function returns.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {safeFileName(report.fileStem, "xlsx"), kXlsxType, std::move(bytes)};
}


} // namespace zavo::server::printing
