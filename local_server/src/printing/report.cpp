#include "printing/report.h"

#include "domains/document_json.h"
#include "server_state.h"

#include <xlsxwriter.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace zavo::server::printing {

ReportCell textCell(std::string text)
{
    return {std::move(text)};
}

ReportCell dateCell(const json &isoDate)
{
    ReportCell cell{dateText(isoDate)};
    const std::string text = isoDate.is_string() ? isoDate.get<std::string>() : std::string();
    int year = 0, month = 0, day = 0;
    if (text.size() >= 10 && std::sscanf(text.c_str(), "%4d-%2d-%2d", &year, &month, &day) == 3 && month >= 1
        && month <= 12 && day >= 1 && day <= 31)
        cell.isoDay = text.substr(0, 10);
    return cell;
}

namespace {

double rounded(double value, int decimals)
{
    const double result = roundTo(value, decimals);
    return result == 0 ? 0 : result; // no "-0"
}

} // namespace

ReportCell amountCell(double value, const Wording &wording)
{
    return {amountText(value, wording), true, rounded(value, 2), {}, true};
}

ReportCell quantityCell(double value, const Wording &wording)
{
    return {quantityText(value, wording), true, rounded(value, 3), {}, false};
}

PrintedFile reportPdf(ServerState &state, const Report &report, const Wording &wording)
{
    PdfDocument pdf(report.landscape ? kA4Landscape : kA4);
    pdf.setTitle(report.title);
    std::vector<Fact> facts = report.facts;
    facts.push_back({wording("Printed on", "Édité le"), dateText(json(state.clock.isoNow()))});
    pdf.titleBlock(issuerLines(state), report.title, facts);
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
    if (!report.totals.empty())
        pdf.totals(report.totals);
    if (!report.picturePng.empty()) {
        pdf.space(6);
        pdf.heading(report.pictureHeading);
        pdf.image(report.picturePng, 80, 35);
    }
    return {safeFileName(report.fileStem, "pdf"), kPdfType, pdf.finish()};
}

namespace {

// libxlsxwriter writes to a path only: a private temporary file, removed
// once read.
class TemporaryPath
{
public:
    TemporaryPath()
    {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path()
                / ("zavo-report-" + std::to_string(random()) + std::to_string(random()) + ".xlsx");
    }
    ~TemporaryPath()
    {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
};

lxw_datetime datetimeOf(const std::string &isoDay)
{
    lxw_datetime when{};
    std::sscanf(isoDay.c_str(), "%4d-%2d-%2d", &when.year, &when.month, &when.day);
    return when;
}

} // namespace

PrintedFile reportXlsx(const Report &report)
{
    TemporaryPath file;
    lxw_workbook *workbook = workbook_new(file.path().c_str());
    if (!workbook)
        throw std::runtime_error("the spreadsheet could not be created");
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format *title = workbook_add_format(workbook);
    format_set_bold(title);
    format_set_font_size(title, 14);
    lxw_format *head = workbook_add_format(workbook);
    format_set_bold(head);
    format_set_bg_color(head, 0xE6EBF2);
    lxw_format *money = workbook_add_format(workbook);
    format_set_num_format(money, "#,##0.00");
    lxw_format *number = workbook_add_format(workbook);
    format_set_num_format(number, "#,##0.###");
    lxw_format *date = workbook_add_format(workbook);
    format_set_num_format(date, "dd/mm/yyyy");

    lxw_row_t row = 0;
    worksheet_write_string(sheet, row++, 0, report.title.c_str(), title);
    for (const auto &[label, value] : report.facts) {
        worksheet_write_string(sheet, row, 0, label.c_str(), bold);
        worksheet_write_string(sheet, row++, 1, value.c_str(), nullptr);
    }
    lxw_col_t widest = 0;
    for (const auto &section : report.sections) {
        ++row;
        if (!section.heading.empty())
            worksheet_write_string(sheet, row++, 0, section.heading.c_str(), bold);
        lxw_col_t column = 0;
        for (const auto &heading : section.columns)
            worksheet_write_string(sheet, row, column++, heading.title.c_str(), head);
        widest = std::max(widest, column);
        ++row;
        for (const auto &cells : section.rows) {
            column = 0;
            for (const auto &cell : cells) {
                if (!cell.isoDay.empty()) {
                    lxw_datetime when = datetimeOf(cell.isoDay);
                    worksheet_write_datetime(sheet, row, column, &when, date);
                } else if (cell.numeric)
                    worksheet_write_number(sheet,
                                           row,
                                           column,
                                           cell.number,
                                           cell.money                        ? money
                                           : std::trunc(cell.number) == cell.number ? nullptr
                                                                                     : number);
                else if (!cell.text.empty())
                    worksheet_write_string(sheet, row, column, cell.text.c_str(), nullptr);
                ++column;
            }
            ++row;
        }
    }
    if (!report.totals.empty())
        ++row;
    for (const auto &total : report.totals) {
        worksheet_write_string(sheet, row, 0, total.label.c_str(), bold);
        worksheet_write_string(sheet, row++, 1, total.value.c_str(), bold);
    }
    if (widest > 0)
        worksheet_set_column(sheet, 0, static_cast<lxw_col_t>(widest - 1), 16, nullptr);
    if (workbook_close(workbook) != LXW_NO_ERROR)
        throw std::runtime_error("the spreadsheet could not be written");
    std::ifstream in(file.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {safeFileName(report.fileStem, "xlsx"), kXlsxType, std::move(bytes)};
}

} // namespace zavo::server::printing
