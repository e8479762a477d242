// The stock information of a product against the demo server whose read of
// the product or of its lots fails (the server errs, the connection closes,
// the answer is not JSON, the right is refused): it says the stock could not
// be read, neither a loader that never ends nor a table totalling 0.
#include "demo_folder_test.h"
#include "pages/product/product_stock_detail_page.h"
#include "wait_for.h"

#include <QLabel>
#include <QTableWidget>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

class StockDetailReadFailuresWalk : public DemoFolderTest
{
protected:
    ProductStockDetailPage *open()
    {
        makeWindow(QSize(900, 600));
        auto *page = new ProductStockDetailPage(1, QStringLiteral("SAUM01"));
        hostPage(page);
        return page;
    }
};

TEST_F(StockDetailReadFailuresWalk, AStockThatCannotBeReadIsToldAsSuch)
{
    for (const char *route : {"/Product/GetById", "/Stock/Lot/Search"}) {
        for (const ReadFailure failure : readFailures()) {
            SCOPED_TRACE(std::string(route) + ", " + failureName(failure).toStdString());
            failReads(route, failure);
            ProductStockDetailPage *page = open();
            QLabel *unread = nullptr;
            EXPECT_TRUE(waitUntil(
                [&] {
                    unread = page->findChild<QLabel *>("stockDetailUnread");
                    return (unread && unread->isVisible()) || page->isLoaded();
                },
                10s))
                << "not so within 10 s";
            EXPECT_TRUE(unread && unread->isVisible())
                << "shown instead: " << (page->isLoaded() ? "the stock table" : "the loader");
            EXPECT_EQ(unread ? unread->text().toStdString() : "", "The stock could not be read.");
            EXPECT_EQ(page->table(), nullptr);
            if (page->table())
                EXPECT_EQ(page->table()->rowCount(), -1)
                    << "total row: " << page->table()->item(0, page->table()->columnCount() - 1)
                                            ->text().toStdString();
            deleteFaults();
            window.reset();
        }
    }
    // The same product read whole shows its lots.
    ProductStockDetailPage *page = open();
    ASSERT_TRUE(waitUntil([&] { return page->isLoaded(); }, 10s));
    EXPECT_GT(page->table()->rowCount(), 1) << "its lots and the total";
}

} // namespace
} // namespace zavo::testing
