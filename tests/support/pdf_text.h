#pragma once

// Reads a PDF back the way a reader would: its text and its pages.
#include <string>
#include <vector>

namespace zavo::testing {

// The text of every page, pages separated by a form feed; empty when the
// bytes are not a PDF poppler can open.
std::string pdfText(const std::string &bytes);

// The number of pages; 0 when the bytes are not a PDF.
int pdfPageCount(const std::string &bytes);

// The size of the first page in millimetres (width, height); zeros when none.
struct PageSize
{
    double widthMm = 0;
    double heightMm = 0;
};
PageSize pdfFirstPageSize(const std::string &bytes);

// The bars of a barcode on the first page: the groups of neighbouring pixel
// columns that are dark over at least `minHeightMm` without a break (text is
// never that tall). 0 when there is none.
int pdfTallBarCount(const std::string &bytes, double minHeightMm);

// The barcodes a reader decodes on the first page rendered at
// `dotsPerInch` (a label printer's 203, or 300), as zbar reads them: the
// decoded texts, in the order found; empty when none decodes.
std::vector<std::string> pdfBarcodes(const std::string &bytes, double dotsPerInch);

} // namespace zavo::testing
