/*
 * Opens PDF bytes with poppler and reads back text, page count and page size, or renders the first
 * page in grey to find bars and barcodes. Each public function opens the document anew through
 * openPdf() and gives an empty or zero result when that returns null. Of the two that work on
 * pixels, one counts tall dark columns itself and the other hands the picture to zbar.
 */
#include "pdf_text.h"

#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <zbar.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace zavo::testing {

namespace {

std::unique_ptr<poppler::document> openPdf(const std::string &bytes)
{
    if (bytes.empty())
        return nullptr;
    // poppler reads the caller's bytes without copying them, so they must outlive the document.
    // One locked by a password counts as unreadable.
    std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
    if (!document || document->is_locked())
        return nullptr;
    return document;
}

} // namespace

std::string pdfText(const std::string &bytes)
{
    const auto document = openPdf(bytes);
    if (!document)
        return {};
    std::string text;
    for (int index = 0; index < document->pages(); ++index) {
        const std::unique_ptr<poppler::page> page(document->create_page(index));
        if (!page)
            continue;
        if (index > 0)
            text += '\f';
        const std::vector<char> utf8 = page->text().to_utf8();
        text.append(utf8.begin(), utf8.end());
    }
    return text;
}

int pdfPageCount(const std::string &bytes)
{
    const auto document = openPdf(bytes);
    return document ? document->pages() : 0;
}

PageSize pdfFirstPageSize(const std::string &bytes)
{
    const auto document = openPdf(bytes);
    if (!document || document->pages() == 0)
        return {};
    const std::unique_ptr<poppler::page> page(document->create_page(0));
    if (!page)
        return {};
    // The box is in points, 72 to the inch: 595 by 842 points give about 210 by 297 mm.
    const poppler::rectf box = page->page_rect(poppler::media_box);
    constexpr double millimetresPerPoint = 25.4 / 72.0;
    return {box.width() * millimetresPerPoint, box.height() * millimetresPerPoint};
}

int pdfTallBarCount(const std::string &bytes, double minHeightMm)
{
    const auto document = openPdf(bytes);
    if (!document || document->pages() == 0)
        return 0;
    const std::unique_ptr<poppler::page> page(document->create_page(0));
    constexpr double dotsPerInch = 300;
    poppler::page_renderer renderer;
    renderer.set_image_format(poppler::image::format_gray8);
    const poppler::image image = renderer.render_page(page.get(), dotsPerInch, dotsPerInch);
    if (!image.is_valid())
        return 0;
    // 10 mm at 300 dots per inch is 118 pixels, rounded down.
    const int minRun = static_cast<int>(minHeightMm / 25.4 * dotsPerInch);
    // The cast matters where char is signed: white, 255, would read as -1 and pass for dark.
    const auto dark = [&](int x, int y) {
        return static_cast<unsigned char>(image.const_data()[y * image.bytes_per_row() + x]) < 96;
    };
    int bars = 0;
    bool inBar = false;
    for (int x = 0; x < image.width(); ++x) {
        int run = 0, longest = 0;
        for (int y = 0; y < image.height(); ++y) {
            // One light pixel starts the run again, so letters above each other do not add up to a
            // bar.
            run = dark(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        const bool tall = longest >= minRun;
        // A bar counts at its first tall column: tall, tall, short, tall makes 2 bars.
        if (tall && !inBar)
            ++bars;
        inBar = tall;
    }
    return bars;
}

std::vector<std::string> pdfBarcodes(const std::string &bytes, double dotsPerInch)
{
    std::vector<std::string> found;
    const auto document = openPdf(bytes);
    if (!document || document->pages() == 0)
        return found;
    const std::unique_ptr<poppler::page> page(document->create_page(0));
    poppler::page_renderer renderer;
    renderer.set_image_format(poppler::image::format_gray8);
    const poppler::image image = renderer.render_page(page.get(), dotsPerInch, dotsPerInch);
    if (!image.is_valid())
        return found;
    // zbar reads one byte a pixel, rows packed.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(image.width() * image.height()));
    // Rows of the rendered image may be padded, so each is found by bytes_per_row() and copied
    // without its padding.
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(image.const_data() + y * image.bytes_per_row(), image.width(), pixels.begin() + y * image.width());
    zbar::ImageScanner scanner;
    // ZBAR_NONE addresses every symbology, so this goes first; after the next call it would switch
    // Code 128 off again.
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    scanner.set_config(zbar::ZBAR_CODE128, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::Image picture(static_cast<unsigned>(image.width()),
                        static_cast<unsigned>(image.height()),
                        "Y800",
                        pixels.data(),
                        pixels.size());
    scanner.scan(picture);
    for (auto symbol = picture.symbol_begin(); symbol != picture.symbol_end(); ++symbol)
        found.push_back(symbol->get_data());
    // The pixels belong to the vector, so the picture gives them up; the texts are already copied.
    picture.set_data(nullptr, 0);
    return found;
}

} // namespace zavo::testing
