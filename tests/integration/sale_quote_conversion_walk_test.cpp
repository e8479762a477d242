// A quote turned into an order while its editor stays open, against the local
// server's demo folder: the line then changed in the same editor is saved as
// an order line, and a line save the server refuses says why.
#include "components/toast.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "models/sale/sale_header_bodies.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"
#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_view.h"
#include "sale_editor_walk.h"
#include "services/sale/sale_service.h"

#include <QSignalSpy>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

constexpr qint64 kFishmonger = 7; // C0007
const QString kSalmonCode = QStringLiteral("SAUM01");

class SaleQuoteConversionWalk : public SaleEditorWalkTest
{
protected:
    static void SetUpTestSuite() { startServerAt(demoDay()); }

    void SetUp() override
    {
        SaleEditorWalkTest::SetUp();
        if (IsSkipped())
            return;
        startSignedInShell();
    }

    // A quote of the fishmonger for the demo's day, open on its page, with
    // two boxes of salmon typed on its lines tab.
    SaleDetailPage *quoteWithSalmon()
    {
        SaleHeaderCreate quote = SaleHeaderCreate::create(OrderStatusEnum::quote);
        quote.customerId = kFishmonger;
        quote.desiredDeliveryDate = ZavoDateTime::local(2026, 12, 23);
        const auto created = awaited(SaleService::createSale(quote));
        EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
        if (!created.response)
            return nullptr;
        SaleDetailPage *page = open(created.response->id);
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        // F6 to the page itself: while the page settles, nothing may hold the focus yet.
        QTest::keyClick(page, Qt::Key_F6);
        SaleProductView *lines = page->productView();
        SaleLinePanel *panel = lines->panel();
        EXPECT_TRUE(waitUntil([&] { return hasFocusIn(panel->codeInput()); }, 10s)) << focusName();
        typeText(kSalmonCode);
        key(Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&] { return lines->editor() != nullptr; }, 10s));
        // The product found, the entry goes on at its first label.
        EXPECT_TRUE(
            waitUntil([&] { return hasFocusIn(panel->inputOf(SaleLinePanelInput::label1)); }, 10s))
            << focusName();
        enterUntil(panel->boxInput());
        typeText(QStringLiteral("2"));
        key(Qt::Key_Return);
        key(Qt::Key_F10);
        EXPECT_TRUE(
            waitUntil([&] { return !lines->isSaving() && lines->editor() == nullptr; }, 10s));
        return page;
    }

    void convert(SaleDetailPage *page)
    {
        choose(page, "Convert quote into order");
        ASSERT_TRUE(waitUntil(
            [this] {
                return dialogText().contains(
                    "The quote has been successfully converted into an order.");
            },
            10s))
            << dialogText().toStdString();
        acknowledge();
        ASSERT_EQ(page->provider().object()->status, "O");
    }

    // Back on the lines tab, Down to the first line, Enter, its boxes typed, F10.
    void changeFirstLineBoxes(SaleDetailPage *page, const QString &boxes)
    {
        key(Qt::Key_F6);
        SaleProductView *lines = page->productView();
        // Down walks the rows of the lines view, the first one first.
        QTest::keyClick(lines, Qt::Key_Down);
        ASSERT_TRUE(
            waitUntil([&] { return lines->editor() && lines->editor()->detail().id != 0; }, 10s))
            << "the first line is selected; focus on " << focusName() << ", editor "
            << (lines->editor() ? lines->editor()->detail().id : -1);
        key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return lines->isModifying(); }, 5s)) << focusName();
        ASSERT_TRUE(waitUntil([&] { return focused() != nullptr; }, 10s))
            << "the line opened without the focus";
        enterUntil(lines->panel()->boxInput());
        typeText(boxes);
        key(Qt::Key_Return);
        key(Qt::Key_F10);
        ASSERT_TRUE(waitUntil([&] { return !lines->isSaving(); }, 10s));
    }

    static QList<SaleDetail> linesOf(qint64 saleId)
    {
        SaleDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.headerId = saleId;
        const auto found = awaited(SaleService::getSaleDetails(filter));
        EXPECT_TRUE(found.response) << found.getErrorMessage().toStdString();
        return found.response ? found.response->dataList : QList<SaleDetail>{};
    }

    QString shownMessages() const
    {
        QStringList texts;
        for (ZavoToast *toast : toasts())
            texts << toast->title() << toast->subtitle().value_or(QString());
        texts << dialogText();
        return texts.join(QLatin1Char('|'));
    }
};

TEST_F(SaleQuoteConversionWalk, ALineChangedInTheEditorLeftOpenGoesOnTheOrder)
{
    SaleDetailPage *page = quoteWithSalmon();
    ASSERT_NE(page, nullptr);
    const qint64 saleId = page->provider().object()->id;
    ASSERT_EQ(linesOf(saleId).value(0).status, "Q");
    convert(page);
    ASSERT_FALSE(HasFatalFailure());

    changeFirstLineBoxes(page, QStringLiteral("3"));
    ASSERT_FALSE(HasFatalFailure());
    const QList<SaleDetail> lines = linesOf(saleId);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].status, "N") << "an order holds order lines";
    EXPECT_EQ(lines[0].box, 3) << shownMessages().toStdString();
    EXPECT_FALSE(page->productView()->isModifying()) << "the saved line is closed";
}

// The summary on screen while the quote becomes an order reads the order,
// as the lines and the server do.
TEST_F(SaleQuoteConversionWalk, TheSummaryShownDuringTheConversionReadsItAgain)
{
    SaleDetailPage *page = quoteWithSalmon();
    ASSERT_NE(page, nullptr);
    key(Qt::Key_F7);
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == SaleDetailPage::synthesisTab; }, 5s));
    ASSERT_TRUE(waitUntil([&] { return page->synthesisView()->synthesis().has_value(); }, 10s));
    QSignalSpy read(page->synthesisView(), &DocumentSynthesisView::synthesisShown);
    convert(page);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitUntil([&] { return read.count() >= 1; }, 10s))
        << "the summary still shows the quote";
}

TEST_F(SaleQuoteConversionWalk, ALineSaveTheServerRefusesSaysWhy)
{
    SaleDetailPage *page = quoteWithSalmon();
    ASSERT_NE(page, nullptr);
    const qint64 saleId = page->provider().object()->id;
    admin("/_Test/Fault",
          R"({"path": "/Sale/Detail/Update", "status": 409, "count": 1, "body": "{\"response\":null,\"information\":null,\"error\":{\"error\":{\"errorCode\":\"LINE_STATUS_MISMATCH\",\"errorMessage\":\"Quote lines belong on quotes only.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorCause\":{\"errorCode\":\"LINE_STATUS_MISMATCH\",\"errorMessage\":\"Quote lines belong on quotes only.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorDebugMessage\":\"\"}}"})");
    changeFirstLineBoxes(page, QStringLiteral("3"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(
        waitUntil([&] { return shownMessages().contains("Quote lines belong on quotes only."); },
                  5s))
        << shownMessages().toStdString();
    EXPECT_EQ(linesOf(saleId).value(0).box, 2) << "nothing was saved";
    EXPECT_TRUE(page->productView()->isModifying()) << "the line stays open with what was typed";
}

} // namespace
} // namespace zavo::testing
