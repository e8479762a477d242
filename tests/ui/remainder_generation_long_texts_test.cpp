// The back-order generation page given a customer's name and city, an order
// reference and a product's label another server sent a megabyte long: its
// cards measure and elide each as its first characters, all a line can show,
// at the first paint and at every resize.
#include "core/shown_text.h"
#include "page_window_fixture.h"
#include "pages/sale/remainder_generation/remainder_group_delegate.h"
#include "pages/sale/remainder_generation/remainder_group_view.h"
#include "pages/sale/sale_remainder_generation_page.h"
#include "wait_for.h"

#include <QApplication>

#include <nlohmann/json.hpp>

namespace zavo::test {
namespace {

// Repeats the word and a space until the text has at least a million bytes: "Saumon" adds 7 a
// round, so 142,858 rounds give 1,000,006. The space makes even an empty word end the loop.
std::string megabyteOf(const std::string &word)
{
    std::string text;
    while (text.size() < 1'000'000)
        text += word + ' ';
    return text;
}

QByteArray customerOfMegabytes()
{
    // nlohmann::json reads a braced list of pairs that start with a string as an object and other
    // lists as an array. The extra braces around the order, the line and the customer therefore
    // make arrays of one element.
    const nlohmann::json line{{"detailId", 7},
                              {"productCode", "SAUM01"},
                              {"label1", megabyteOf("Saumon")},
                              {"effectiveDeliveryDate", "2026-03-04"},
                              {"remainder",
                               {{"id", 41},
                                {"detailId", 7},
                                {"remainderTypeId", 2},
                                {"motif", "Rupture"},
                                {"box", 1}}}};
    const nlohmann::json customer{{"customerId", 12},
                                  {"customerCode", "C012"},
                                  {"customerName", megabyteOf("Bistrot")},
                                  {"customerCity", megabyteOf("Quimper")},
                                  {"orders",
                                   {{{"headerId", 42},
                                     {"header", megabyteOf("CO-42")},
                                     {"deliveryDate", "2026-03-03"},
                                     {"lines", {line}}}}}};
    const nlohmann::json page{{"totalListCount", 1}, {"dataList", {customer}}};
    return QByteArray::fromStdString(nlohmann::json{{"response", page}}.dump());
}

class RemainderGenerationLongTexts : public PageWindowTest
{
protected:
    void SetUp() override
    {
        PageWindowTest::SetUp();
        // Queued before a test builds its page, so that the page's request finds the answer
        // waiting.
        server.enqueueJsonFor(QStringLiteral("/Sale/Remainder/GetForGeneration"),
                              200,
                              customerOfMegabytes());
    }
};

TEST_F(RemainderGenerationLongTexts, ACardOfMegabyteTextsIsShapedAsTheCharactersALineCanShow)
{
    auto *page = new SaleRemainderGenerationPage;
    place(page);
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && !page->customers().isEmpty(); }));
    RemainderGroupView *groups = page->groups();
    // Opens the groups so that their contents are painted too, and not only their headings.
    groups->expandAll();
    for (const QSize size : {QSize(1280, 900), QSize(1024, 768), QSize(1366, 768)}) {
        window->resize(size);
        QApplication::processEvents();
        // grab() renders the viewport into a pixmap, which forces a paint at each width.
        groups->viewport()->grab();
    }
    const RemainderGroupDelegate *delegate = groups->groupDelegate();
    // Without a measured text the bound below would read 0 <= 0 and pass on nothing.
    ASSERT_GT(delegate->textMeasurements(), 0);
    // Bounds the sum and not each text: 10 measurements may take 10 * (kLongestShownText + 1)
    // characters. The cast comes before the product so that it is computed in 64 bits.
    EXPECT_LE(delegate->measuredCharacters(),
              qint64(delegate->textMeasurements()) * (kLongestShownText + 1))
        << delegate->textMeasurements() << " texts measured";
}

} // namespace
} // namespace zavo::test
