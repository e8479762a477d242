#pragma once

// A small layout kit for the printed documents: blocks placed one below the
// other on pages of a chosen size, a new page started whenever the next block
// does not fit, the head of a table repeated on every page it spans, and the
// page number and a footer note at the foot of every page. Texts are drawn as
// plain text (never as markup) and wrap within their box.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zavo::server::printing {

struct PaperSize
{
    double widthMm = 210;
    double heightMm = 297;
};
inline constexpr PaperSize kA4{210, 297};
inline constexpr PaperSize kA4Landscape{297, 210};

enum class Align { Left, Right, Center };

struct TableColumn
{
    std::string title;
    double share = 1; // its part of the table's width
    Align align = Align::Left;
};

using TableRow = std::vector<std::string>;

struct PartyBlock
{
    std::string heading;
    std::vector<std::string> lines; // empty lines are left out
};

struct TotalRow
{
    std::string label;
    std::string value;
    bool emphasised = false;
};

using Fact = std::pair<std::string, std::string>; // label, value

class PdfDocument
{
public:
    explicit PdfDocument(PaperSize paper = kA4, double marginMm = 14, double basePoints = 9);
    ~PdfDocument();
    PdfDocument(const PdfDocument &) = delete;
    PdfDocument &operator=(const PdfDocument &) = delete;

    void setTitle(const std::string &title);       // the PDF's metadata
    void setFooter(const std::string &footerNote); // on every page from now on
    void setPageNumbers(bool shown);               // shown by default
    void setParagraphGap(double points);           // under each paragraph, 2 by default

    // The issuer's lines on the left; the document's title and its facts
    // (number, date...) on the right, each label followed by
    // `factSeparator` (French puts a space before the colon, English none).
    void titleBlock(const std::vector<std::string> &issuer,
                    const std::string &title,
                    const std::vector<Fact> &facts,
                    const std::string &factSeparator = " : ");
    // Up to three boxes side by side (customer, delivery address...).
    void parties(const std::vector<PartyBlock> &blocks);
    void heading(const std::string &text);
    void paragraph(const std::string &text,
                   double points = 0,
                   bool bold = false,
                   Align align = Align::Left);
    void table(const std::vector<TableColumn> &columns, const std::vector<TableRow> &rows);
    // Right-aligned label / value pairs, kept together on one page.
    void totals(const std::vector<TotalRow> &rows);
    // A Code 128 barcode of `data`, its text below it, centred, each module
    // `moduleMm` wide (whole dots of `dotMm`) and its bars on the printer's
    // dots from the page's edge; false when zint cannot encode the data
    // (nothing is drawn then).
    bool barcode(const std::string &data, double heightMm, double moduleMm, double dotMm);
    // The modules of that barcode, its quiet zones left out; 0 when the data
    // cannot be encoded.
    static int barcodeModules(const std::string &data);
    void space(double mm);
    // A PNG picture, scaled down to fit `maxWidthMm` x `maxHeightMm`, with a
    // thin frame; unreadable bytes, or a picture of more pixels than a
    // photograph, draw nothing.
    void image(const std::string &png, double maxWidthMm, double maxHeightMm);

    // The pages begun so far.
    int pageCount() const;
    // The lines laid out so far, measured or drawn: what a long text costs.
    long long linesLaidOut() const;

    // The PDF's bytes; the document takes no more blocks after this.
    std::string finish();

private:
    struct Impl;
    std::unique_ptr<Impl> m_;
};

} // namespace zavo::server::printing
