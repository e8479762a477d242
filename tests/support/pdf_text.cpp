#include "pdf_text.h"

#include <poppler-document.h>
#include <poppler-page.h>

#include <memory>
#include <vector>

namespace zavo::testing {

namespace {

std::unique_ptr<poppler::document> openPdf(const std::string &bytes)
{
    if (bytes.empty())
        return nullptr;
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
    const poppler::rectf box = page->page_rect(poppler::media_box);
    constexpr double millimetresPerPoint = 25.4 / 72.0;
    return {box.width() * millimetresPerPoint, box.height() * millimetresPerPoint};
}

} // namespace zavo::testing
