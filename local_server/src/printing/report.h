#pragma once

// A tabular report (journals, histories, registries, stock reports, tariffs)
// that prints as a PDF and, for the reports that have one, as a spreadsheet
// of the same sections.
#include "printing/pdf_document.h"
#include "printing/print_values.h"
#include "printing/printed_file.h"

#include <string>
#include <vector>

namespace zavo::server::printing {

// A cell of a spreadsheet keeps a number as a number and a day as a date.
struct ReportCell
{
    std::string text;
    bool numeric = false;
    double number = 0;
    std::string isoDay{}; // "2026-11-30" for a date cell, else empty
    bool money = false; // an amount: two decimals in a spreadsheet, or `decimals` for a price
    int decimals = 3;   // at most, for another number
    std::string unit{}; // written after the figure ("EUR", "kg"), in its text and its format
};

ReportCell textCell(std::string text);
// A count: a whole number.
ReportCell countCell(long long count);
// The figure followed by its unit ("3 205,73 EUR"); a spreadsheet keeps the
// number and shows the unit through its format.
ReportCell withUnit(ReportCell cell, const std::string &unit);
// A day as the documents write it ("30/11/2026"), kept as a date in a spreadsheet.
ReportCell dateCell(const json &isoDate);
// An amount rounded to the cent, a quantity to the gram: the spreadsheet
// holds the figure the paper shows.
ReportCell amountCell(double value, const Wording &wording);
ReportCell quantityCell(double value, const Wording &wording);
// A unit price to the decimals its product keeps prices at, as a document's
// line prints it ("1.235"); a spreadsheet shows as many.
ReportCell priceCell(double price, const json &priceDecimal, const Wording &wording);

struct ReportSection
{
    std::string heading; // may be empty
    std::vector<TableColumn> columns;
    std::vector<std::vector<ReportCell>> rows;
};

// A total under the sections: its label and its figure.
struct ReportTotal
{
    std::string label;
    ReportCell value;
    bool emphasised = false;
};

struct Report
{
    std::string title;
    std::string fileStem;
    std::vector<Fact> facts;
    std::vector<ReportSection> sections;
    std::vector<ReportTotal> totals;
    bool landscape = false;
    std::string emptyText; // shown when no section has a row
    // A picture under its heading after everything else (a signature).
    std::string pictureHeading;
    std::string picturePng;
};

PrintedFile reportPdf(ServerState &state, const Report &report, const Wording &wording);
// One sheet named after the report: the title and facts, then each
// section's head and rows, then the totals; numbers as number cells, days as
// dates, each column as wide as its widest text.
PrintedFile reportXlsx(const Report &report);

} // namespace zavo::server::printing
