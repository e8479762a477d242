#include "printing/pdf_document.h"

#include "printing/missing_glyphs.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <zint.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numeric>
#include <string_view>

namespace zavo::server::printing {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr const char *kFontFamily = "Inter, DejaVu Sans, sans-serif";
constexpr double kCellPadding = 2.5; // points around a table cell's text
constexpr double kFootHeight = 22;   // points kept free at the foot of a page

cairo_status_t appendToString(void *closure, const unsigned char *data, unsigned int length)
{
    static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Pango breaks a line inside a word character by character, at a cost that
// grows with the square of the word's length: a label of 10,000 letters took
// seconds to print and one of 30,000 minutes. No word, code or number is
// longer than this, and a longer run is given a break every so many
// characters, a zero-width space that shows nothing.
constexpr std::size_t kLongestRun = 64;
constexpr std::string_view kZeroWidthSpace = "\u200B";

std::string withBreaksInLongRuns(const std::string &text)
{
    if (text.size() <= kLongestRun)
        return text;
    std::string out;
    out.reserve(text.size() + text.size() / kLongestRun * kZeroWidthSpace.size());
    std::size_t run = 0;
    for (const char c : text) {
        const bool startsCharacter = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (startsCharacter && (c == ' ' || c == '\n' || c == '\t')) {
            run = 0;
        } else if (startsCharacter && run++ == kLongestRun) {
            out += kZeroWidthSpace;
            run = 1;
        }
        out += c;
    }
    return out;
}

// A control character has no glyph: Pango would draw it as a box of hex
// digits ("000B" for a line break pasted from a word processor). It prints
// as a space; tabs and line ends keep their own meaning.
std::string printable(std::string text)
{
    for (char &c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F)
            c = ' ';
    }
    return text;
}

PangoAlignment pangoAlignment(Align align)
{
    switch (align) {
    case Align::Right:
        return PANGO_ALIGN_RIGHT;
    case Align::Center:
        return PANGO_ALIGN_CENTER;
    case Align::Left:
        break;
    }
    return PANGO_ALIGN_LEFT;
}

} // namespace

struct PdfDocument::Impl
{
    std::string bytes;
    cairo_surface_t *surface = nullptr;
    cairo_t *cr = nullptr;
    PangoLayout *layout = nullptr;
    double width = 0, height = 0, margin = 0, basePoints = 9;
    double y = 0;
    int page = 1;
    bool pageNumbers = true;
    bool finished = false;
    double paragraphGap = 2; // points under a paragraph
    std::string footer;
    long long linesLaidOut = 0;

    double left() const { return margin; }
    double right() const { return width - margin; }
    double contentWidth() const { return width - 2 * margin; }
    double bottom() const
    {
        return height - margin - (pageNumbers || !footer.empty() ? kFootHeight : 0);
    }

    void setFont(double points, bool bold)
    {
        PangoFontDescription *font = pango_font_description_from_string(kFontFamily);
        pango_font_description_set_absolute_size(font, points * PANGO_SCALE);
        pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
    }

    void setText(const std::string &laid)
    {
        pango_layout_set_text(layout, laid.c_str(), static_cast<int>(laid.size()));
        if (const auto drawn = withMissingGlyphsReplaced(layout, laid))
            pango_layout_set_text(layout, drawn->c_str(), static_cast<int>(drawn->size()));
    }

    // Lays the text out in a box `boxWidth` wide; returns its height.
    double prepare(const std::string &text, double boxWidth, double points, bool bold, Align align)
    {
        setFont(points, bold);
        pango_layout_set_width(layout, static_cast<int>(std::max(boxWidth, 1.0) * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout, pangoAlignment(align));
        setText(withBreaksInLongRuns(printable(text)));
        int w = 0, h = 0;
        pango_layout_get_size(layout, &w, &h);
        linesLaidOut += pango_layout_get_line_count(layout);
        return static_cast<double>(h) / PANGO_SCALE;
    }

    // The width of `text` on one line, never broken.
    double lineWidth(const std::string &text, double points, bool bold)
    {
        setFont(points, bold);
        pango_layout_set_width(layout, -1);
        setText(printable(text));
        int w = 0, h = 0;
        pango_layout_get_size(layout, &w, &h);
        linesLaidOut += pango_layout_get_line_count(layout);
        return static_cast<double>(w) / PANGO_SCALE;
    }

    double measure(const std::string &text, double boxWidth, double points, bool bold)
    {
        return prepare(text, boxWidth, points, bold, Align::Left);
    }

    // The width of the longest word of `text` (a code, a number, "comptées"):
    // what a box must leave for the text to break between words only; with
    // `whole`, the width of the whole text on one line.
    double widestWord(const std::string &text, double points, bool bold, bool whole = false)
    {
        if (whole)
            return lineWidth(text, points, bold);
        // A run too long for a word is broken as prepare() breaks it.
        const std::string broken = withBreaksInLongRuns(printable(text));
        double widest = 0;
        std::size_t start = 0;
        while (start < broken.size()) {
            const std::size_t space = std::min(broken.find_first_of(" \n", start), broken.size());
            const std::size_t end = std::min(space, broken.find(kZeroWidthSpace, start));
            if (end > start)
                widest = std::max(widest,
                                  lineWidth(broken.substr(start, end - start), points, bold));
            start = end + (end == space ? 1 : kZeroWidthSpace.size());
        }
        return widest;
    }

    double draw(const std::string &text,
                double x,
                double top,
                double boxWidth,
                double points,
                bool bold = false,
                Align align = Align::Left)
    {
        const double h = prepare(text, boxWidth, points, bold, align);
        cairo_move_to(cr, x, top);
        pango_cairo_show_layout(cr, layout);
        return h;
    }

    void drawFoot()
    {
        const double footTop = height - margin - kFootHeight + 8;
        cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
        if (!footer.empty())
            draw(footer, left(), footTop, contentWidth() * 0.8, basePoints - 2);
        if (pageNumbers)
            draw("Page " + std::to_string(page),
                 left(),
                 footTop,
                 contentWidth(),
                 basePoints - 2,
                 false,
                 Align::Right);
        cairo_set_source_rgb(cr, 0, 0, 0);
    }

    void newPage()
    {
        drawFoot();
        cairo_show_page(cr);
        ++page;
        y = margin;
    }

    // Starts a new page unless `needed` points still fit on this one (a
    // block taller than a whole page is placed anyway).
    void makeRoom(double needed)
    {
        if (y + needed > bottom() && y > margin)
            newPage();
    }

    // The height a block may take on a page of its own.
    double pageRoom() const { return bottom() - margin; }

    // One text of a block drawn across pages, and its lines.
    struct FlowText
    {
        PangoLayout *layout = nullptr;
        double x = 0;
        struct Line
        {
            PangoLayoutLine *line;
            double left, top, bottom, baseline;
        };
        std::vector<Line> lines;
        std::size_t next = 0;
    };

    // Texts side by side (the cells of a row, or one paragraph), `padding`
    // inside their box, drawn across as many pages as they need rather than
    // past the foot of one: the lines that fit on this page, the others on
    // the next ones, each begun by `onNewPage` (a table's head). `y` ends
    // under the block's last part.
    struct FlowBox
    {
        std::string text;
        double x, width;
        Align align;
    };
    void flow(const std::vector<FlowBox> &boxes,
              double points,
              bool bold,
              double padding,
              const std::function<void()> &onNewPage)
    {
        std::vector<FlowText> texts;
        for (const FlowBox &box : boxes) {
            prepare(box.text, box.width, points, bold, box.align);
            FlowText text{pango_layout_copy(layout), box.x, {}};
            PangoLayoutIter *iter = pango_layout_get_iter(text.layout);
            do {
                PangoRectangle logical;
                pango_layout_iter_get_line_extents(iter, nullptr, &logical);
                text.lines.push_back({pango_layout_iter_get_line_readonly(iter),
                                      double(logical.x) / PANGO_SCALE,
                                      double(logical.y) / PANGO_SCALE,
                                      double(logical.y + logical.height) / PANGO_SCALE,
                                      double(pango_layout_iter_get_baseline(iter)) / PANGO_SCALE});
            } while (pango_layout_iter_next_line(iter));
            pango_layout_iter_free(iter);
            texts.push_back(std::move(text));
        }
        for (bool freshPage = y <= margin;; freshPage = true) {
            const double top = y + padding, room = bottom() - top - padding;
            double used = 0;
            bool left = false;
            for (FlowText &text : texts) {
                if (text.next == text.lines.size())
                    continue;
                const double start = text.lines[text.next].top;
                // A line taller than a whole page is drawn anyway.
                for (bool first = true; text.next < text.lines.size(); first = false) {
                    const auto &line = text.lines[text.next];
                    if (line.bottom - start > room && !(first && freshPage))
                        break;
                    cairo_move_to(cr, text.x + line.left, top + line.baseline - start);
                    pango_cairo_show_layout_line(cr, line.line);
                    used = std::max(used, line.bottom - start);
                    ++text.next;
                }
                left = left || text.next < text.lines.size();
            }
            if (!left) {
                y = top + used + padding;
                break;
            }
            newPage();
            if (onNewPage)
                onNewPage();
        }
        for (FlowText &text : texts)
            g_object_unref(text.layout);
    }

    void rule(double top, double gray = 0.75, double lineWidth = 0.5)
    {
        cairo_set_source_rgb(cr, gray, gray, gray);
        cairo_set_line_width(cr, lineWidth);
        cairo_move_to(cr, left(), top);
        cairo_line_to(cr, right(), top);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
    }
};

PdfDocument::PdfDocument(PaperSize paper, double marginMm, double basePoints)
    : m_(std::make_unique<Impl>())
{
    m_->width = paper.widthMm * kPointsPerMm;
    m_->height = paper.heightMm * kPointsPerMm;
    m_->margin = marginMm * kPointsPerMm;
    m_->basePoints = basePoints;
    m_->y = m_->margin;
    m_->surface
        = cairo_pdf_surface_create_for_stream(appendToString, &m_->bytes, m_->width, m_->height);
    cairo_pdf_surface_set_metadata(m_->surface, CAIRO_PDF_METADATA_CREATOR, "Zavo local server");
    m_->cr = cairo_create(m_->surface);
    m_->layout = pango_cairo_create_layout(m_->cr);
    // Glyphs stand where the font's metrics put them: pango rounds their
    // positions to whole points otherwise, which at the 4 or 5 points of a
    // label spaces a word's letters unevenly ("F o u rn i sse u r").
    PangoContext *context = pango_layout_get_context(m_->layout);
    pango_context_set_round_glyph_positions(context, FALSE);
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_layout_context_changed(m_->layout);
}

PdfDocument::~PdfDocument()
{
    if (m_->layout)
        g_object_unref(m_->layout);
    if (m_->cr)
        cairo_destroy(m_->cr);
    if (m_->surface)
        cairo_surface_destroy(m_->surface);
}

void PdfDocument::setTitle(const std::string &title)
{
    cairo_pdf_surface_set_metadata(m_->surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
}

void PdfDocument::setFooter(const std::string &footerNote)
{
    m_->footer = footerNote;
}

void PdfDocument::setPageNumbers(bool shown)
{
    m_->pageNumbers = shown;
}

void PdfDocument::setParagraphGap(double points)
{
    m_->paragraphGap = points;
}

void PdfDocument::titleBlock(const std::vector<std::string> &issuer,
                             const std::string &title,
                             const std::vector<Fact> &facts,
                             const std::string &factSeparator)
{
    Impl &d = *m_;
    const double half = d.contentWidth() / 2;
    double leftY = d.y;
    for (std::size_t i = 0; i < issuer.size(); ++i) {
        if (issuer[i].empty())
            continue;
        const bool first = i == 0;
        leftY += d.draw(issuer[i],
                        d.left(),
                        leftY,
                        half - 10,
                        first ? d.basePoints + 4 : d.basePoints,
                        first);
    }
    double rightY = d.y;
    rightY += d.draw(title, d.left() + half, rightY, half, d.basePoints + 9, true, Align::Right);
    rightY += 4;
    for (const auto &[label, value] : facts) {
        if (value.empty())
            continue;
        rightY += d.draw(label + factSeparator + value,
                         d.left() + half,
                         rightY,
                         half,
                         d.basePoints,
                         false,
                         Align::Right);
    }
    d.y = std::max(leftY, rightY) + 10;
    d.rule(d.y - 5, 0.2, 0.8);
}

void PdfDocument::parties(const std::vector<PartyBlock> &blocks)
{
    Impl &d = *m_;
    if (blocks.empty())
        return;
    const double gap = 10;
    const double boxWidth = (d.contentWidth() - gap * static_cast<double>(blocks.size() - 1))
                            / static_cast<double>(blocks.size());
    const auto blockHeight = [&](const PartyBlock &block) {
        double h = d.measure(block.heading, boxWidth - 12, d.basePoints - 1, true) + 3;
        for (const auto &line : block.lines)
            if (!line.empty())
                h += d.measure(line, boxWidth - 12, d.basePoints, false);
        return h + 12;
    };
    double tallest = 0;
    for (const auto &block : blocks)
        tallest = std::max(tallest, blockHeight(block));
    d.makeRoom(tallest);
    double x = d.left();
    for (const auto &block : blocks) {
        cairo_set_source_rgb(d.cr, 0.6, 0.6, 0.6);
        cairo_set_line_width(d.cr, 0.6);
        cairo_rectangle(d.cr, x, d.y, boxWidth, tallest);
        cairo_stroke(d.cr);
        cairo_set_source_rgb(d.cr, 0.3, 0.3, 0.3);
        double top = d.y + 6;
        top += d.draw(block.heading, x + 6, top, boxWidth - 12, d.basePoints - 1, true) + 3;
        cairo_set_source_rgb(d.cr, 0, 0, 0);
        for (const auto &line : block.lines)
            if (!line.empty())
                top += d.draw(line, x + 6, top, boxWidth - 12, d.basePoints);
        x += boxWidth + gap;
    }
    d.y += tallest + 12;
}

void PdfDocument::heading(const std::string &text)
{
    Impl &d = *m_;
    const double h = d.measure(text, d.contentWidth(), d.basePoints + 2, true);
    d.makeRoom(h + 30); // a heading never stays alone at the foot of a page
    d.y += d.draw(text, d.left(), d.y, d.contentWidth(), d.basePoints + 2, true) + 4;
}

void PdfDocument::paragraph(const std::string &text, double points, bool bold, Align align)
{
    Impl &d = *m_;
    const double size = points > 0 ? points : d.basePoints;
    const double h = d.measure(text, d.contentWidth(), size, bold);
    d.makeRoom(h);
    if (d.y + h > d.bottom()) {
        d.flow({{text, d.left(), d.contentWidth(), align}}, size, bold, 0, nullptr);
        d.y += d.paragraphGap;
        return;
    }
    d.y += d.draw(text, d.left(), d.y, d.contentWidth(), size, bold, align) + d.paragraphGap;
}

namespace {

// A column narrower than its longest word takes the width it lacks from the
// columns that have more than theirs, so that codes and words are never
// broken inside; when the table cannot hold every word, the shares stay.
void widenForWords(std::vector<double> &widths, const std::vector<double> &least)
{
    double lacking = 0, spare = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        lacking += std::max(0.0, least[i] - widths[i]);
        spare += std::max(0.0, widths[i] - least[i]);
    }
    const double moved = std::min(lacking, spare);
    if (moved <= 0)
        return;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (least[i] > widths[i])
            widths[i] += (least[i] - widths[i]) / lacking * moved;
        else
            widths[i] -= (widths[i] - least[i]) / spare * moved;
    }
}

} // namespace

void PdfDocument::table(const std::vector<TableColumn> &columns, const std::vector<TableRow> &rows)
{
    Impl &d = *m_;
    if (columns.empty())
        return;
    const double shares = std::accumulate(columns.begin(),
                                          columns.end(),
                                          0.0,
                                          [](double sum, const TableColumn &c) {
                                              return sum + c.share;
                                          });
    const double points = d.basePoints - 0.5;
    std::vector<double> widths;
    std::vector<double> least;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        widths.push_back(d.contentWidth() * columns[i].share / shares);
        double word = d.widestWord(columns[i].title, points, true);
        for (const auto &row : rows)
            if (i < row.size())
                word = std::max(word, d.widestWord(row[i], points, false));
        least.push_back(word + 2 * kCellPadding + 0.5);
    }
    widenForWords(widths, least);

    const auto rowHeight = [&](const TableRow &row, bool bold) {
        double tallest = 0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::string &text = i < row.size() ? row[i] : std::string();
            tallest = std::max(tallest, d.measure(text, widths[i] - 2 * kCellPadding, points, bold));
        }
        return tallest + 2 * kCellPadding;
    };
    const auto drawRow = [&](const TableRow &row, bool bold) {
        const double h = rowHeight(row, bold);
        double x = d.left();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::string &text = i < row.size() ? row[i] : std::string();
            d.draw(text,
                   x + kCellPadding,
                   d.y + kCellPadding,
                   widths[i] - 2 * kCellPadding,
                   points,
                   bold,
                   columns[i].align);
            x += widths[i];
        }
        d.y += h;
    };
    TableRow head;
    for (const auto &column : columns)
        head.push_back(column.title);
    const auto drawHead = [&] {
        const double h = rowHeight(head, true);
        cairo_set_source_rgb(d.cr, 0.9, 0.92, 0.95);
        cairo_rectangle(d.cr, d.left(), d.y, d.contentWidth(), h);
        cairo_fill(d.cr);
        cairo_set_source_rgb(d.cr, 0, 0, 0);
        drawRow(head, true);
        d.rule(d.y, 0.3, 0.7);
    };

    // The head and at least the first row stay together.
    d.makeRoom(rowHeight(head, true) + (rows.empty() ? 0 : rowHeight(rows.front(), false)));
    drawHead();
    const double headHeight = rowHeight(head, true);
    for (const auto &row : rows) {
        const double h = rowHeight(row, false);
        if (d.y + h > d.bottom() && h <= d.pageRoom() - headHeight) {
            d.newPage();
            drawHead();
        }
        if (d.y + h > d.bottom()) {
            // Taller than a page under its head: its lines go on over the next pages.
            std::vector<Impl::FlowBox> boxes;
            double x = d.left();
            for (std::size_t i = 0; i < columns.size(); ++i) {
                boxes.push_back({i < row.size() ? row[i] : std::string(),
                                 x + kCellPadding,
                                 widths[i] - 2 * kCellPadding,
                                 columns[i].align});
                x += widths[i];
            }
            d.flow(boxes, points, false, kCellPadding, drawHead);
        } else {
            drawRow(row, false);
        }
        d.rule(d.y);
    }
    d.y += 8;
}

void PdfDocument::totals(const std::vector<TotalRow> &rows)
{
    Impl &d = *m_;
    // A figure stays on its line: the figures' column is as wide as the
    // widest of them, the labels take what is left of the box.
    double widestValue = 0;
    for (const auto &row : rows)
        widestValue = std::max(widestValue,
                               d.widestWord(row.value,
                                            d.basePoints + (row.emphasised ? 1 : 0),
                                            row.emphasised,
                                            true));
    const double boxWidth = std::min(d.contentWidth(), std::max(230.0, widestValue / 0.4 + 1));
    const double valueWidth = std::min(boxWidth * 0.6, std::max(boxWidth * 0.4, widestValue + 1));
    const double labelWidth = boxWidth - valueWidth;
    const double x = d.right() - boxWidth;
    double needed = 0;
    for (const auto &row : rows)
        needed += d.measure(row.label,
                            labelWidth,
                            d.basePoints + (row.emphasised ? 1 : 0),
                            row.emphasised)
                  + 3;
    d.makeRoom(needed);
    for (const auto &row : rows) {
        const double size = d.basePoints + (row.emphasised ? 1 : 0);
        const double h = d.draw(row.label, x, d.y, labelWidth, size, row.emphasised);
        d.draw(row.value, x + labelWidth, d.y, valueWidth, size, row.emphasised, Align::Right);
        d.y += h + 3;
    }
    d.y += 6;
}

namespace {

// zint's Code 128 symbol of `data`, its vector drawn at one unit a module;
// null when zint cannot encode the data.
std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> code128(const std::string &data)
{
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        return symbol;
    symbol->symbology = BARCODE_CODE128;
    symbol->show_hrt = 0;
    const bool encoded = ZBarcode_Encode(symbol.get(),
                                         reinterpret_cast<const unsigned char *>(data.data()),
                                         static_cast<int>(data.size()))
                             < ZINT_ERROR
                         && ZBarcode_Buffer_Vector(symbol.get(), 0) < ZINT_ERROR && symbol->vector;
    if (!encoded)
        symbol.reset();
    return symbol;
}

} // namespace

int PdfDocument::barcodeModules(const std::string &data)
{
    const auto symbol = code128(data);
    return symbol ? symbol->width : 0;
}

bool PdfDocument::barcode(const std::string &data, double heightMm, double moduleMm, double dotMm)
{
    Impl &d = *m_;
    const auto symbol = code128(data);
    if (!symbol || symbol->width <= 0)
        return false;
    const double textHeight = d.measure(data, d.contentWidth(), d.basePoints, false);
    const double barsHeight = heightMm * kPointsPerMm;
    d.makeRoom(barsHeight + textHeight + 2);
    const double module = moduleMm * kPointsPerMm;
    const double scaleX = module * symbol->width / symbol->vector->width;
    const double scaleY = barsHeight / symbol->vector->height;
    // Centred, its edges on the printer's dots counted from the page's edge,
    // each bar a tenth of a dot inside them: whether a rasteriser fills the
    // dots whose centre a bar covers or every dot it touches, a bar fills
    // its whole dots and no more.
    const double dot = dotMm * kPointsPerMm;
    const double inset = dot / 10;
    const double x0
        = std::round((d.left() + (d.contentWidth() - module * symbol->width) / 2) / dot) * dot;
    for (const zint_vector_rect *bar = symbol->vector->rectangles; bar; bar = bar->next)
        cairo_rectangle(d.cr,
                        x0 + bar->x * scaleX + inset,
                        d.y + bar->y * scaleY,
                        bar->width * scaleX - 2 * inset,
                        bar->height * scaleY);
    cairo_fill(d.cr);
    d.y += barsHeight + 1;
    d.y += d.draw(data, d.left(), d.y, d.contentWidth(), d.basePoints, false, Align::Center) + 2;
    return true;
}

void PdfDocument::space(double mm)
{
    m_->y += mm * kPointsPerMm;
}

namespace {

struct PngReading
{
    const std::string *bytes;
    std::size_t at = 0;
};

// cairo decodes a PNG into a surface of four bytes a pixel, as many as its
// header declares, and a few hundred kilobytes of zeros declare a picture of
// gigabytes: a picture past a photograph's sixteen million pixels is not
// decoded, as one that cannot be read.
constexpr unsigned long long kMaxPicturePixels = 16ull * 1024 * 1024;

// The pixels the header of `png` declares (its IHDR chunk after the 8-byte
// signature: length, type, then width and height, big-endian); 0 without one.
unsigned long long declaredPixels(const std::string &png)
{
    if (png.size() < 24 || png.compare(12, 4, "IHDR") != 0)
        return 0;
    const auto word = [&png](std::size_t at) {
        unsigned long long value = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            value = value << 8 | static_cast<unsigned char>(png[i]);
        return value;
    };
    return word(16) * word(20);
}

cairo_status_t readPngBytes(void *closure, unsigned char *data, unsigned int length)
{
    auto *reading = static_cast<PngReading *>(closure);
    if (reading->at + length > reading->bytes->size())
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reading->bytes->data() + reading->at, length);
    reading->at += length;
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

void PdfDocument::image(const std::string &png, double maxWidthMm, double maxHeightMm)
{
    Impl &d = *m_;
    if (declaredPixels(png) > kMaxPicturePixels)
        return;
    PngReading reading{&png};
    cairo_surface_t *picture = cairo_image_surface_create_from_png_stream(readPngBytes, &reading);
    const int w = cairo_image_surface_get_width(picture);
    const int h = cairo_image_surface_get_height(picture);
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS && w > 0 && h > 0) {
        const double scale = std::min({maxWidthMm * kPointsPerMm / w, maxHeightMm * kPointsPerMm / h, 1.0});
        d.makeRoom(h * scale + 4);
        cairo_save(d.cr);
        cairo_translate(d.cr, d.left(), d.y);
        cairo_scale(d.cr, scale, scale);
        cairo_set_source_surface(d.cr, picture, 0, 0);
        cairo_paint(d.cr);
        cairo_restore(d.cr);
        cairo_set_source_rgb(d.cr, 0.6, 0.6, 0.6);
        cairo_set_line_width(d.cr, 0.5);
        cairo_rectangle(d.cr, d.left(), d.y, w * scale, h * scale);
        cairo_stroke(d.cr);
        d.y += h * scale + 4;
    }
    cairo_surface_destroy(picture);
}

int PdfDocument::pageCount() const
{
    return m_->page;
}

long long PdfDocument::linesLaidOut() const
{
    return m_->linesLaidOut;
}

std::string PdfDocument::finish()
{
    Impl &d = *m_;
    if (!d.finished) {
        d.finished = true;
        d.drawFoot();
        cairo_show_page(d.cr);
        g_object_unref(d.layout);
        d.layout = nullptr;
        cairo_destroy(d.cr);
        d.cr = nullptr;
        cairo_surface_finish(d.surface);
        cairo_surface_destroy(d.surface);
        d.surface = nullptr;
    }
    return d.bytes;
}

} // namespace zavo::server::printing
