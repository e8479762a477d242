// The dashboards against the demo server whose read of their figures fails
// (the server errs, the connection closes, the answer is not JSON, the right
// is refused): no counter or amount shows 0 as if the folder had none; each
// card shows a dash and says it could not be read, each counter tile a dash,
// and no date says the folder was never counted.
#include "integration_fixture.h"
#include "pages/arrival/arrival_dashboard_page.h"
#include "pages/customer/customer_dashboard_page.h"
#include "pages/home/home_operator_page.h"
#include "pages/home/home_page.h"
#include "pages/product/product_dashboard_page.h"
#include "pages/sale/sale_dashboard_page.h"
#include "pages/supplier/supplier_dashboard_page.h"
#include "theme/components/dashboard/zavo_animated_digit.h"

#include <QLabel>
#include <QLocale>
#include <QSignalSpy>

#include <functional>
#include <memory>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

struct Dashboard
{
    const char *name;
    const char *route;
    std::function<QWidget *()> make;
};

class DashboardReadFailuresWalk : public SignedInServerTest
{
protected:
    void SetUp() override
    {
        SignedInServerTest::SetUp();
        ZavoAnimatedDigit::setRollDuration(1);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        deleteFaults();
        ZavoAnimatedDigit::setRollDuration(300);
        QLocale::setDefault(m_locale);
        SignedInServerTest::TearDown();
    }

    static QList<Dashboard> dashboards()
    {
        return {
            {"manager home", "/Dashboard/Home", [] { return new HomePage; }},
            {"operator home", "/Dashboard/Home/Operator", [] { return new HomeOperatorPage; }},
            {"customers", "/Dashboard/Customer", [] { return new CustomerDashboardPage; }},
            {"products", "/Dashboard/Product", [] { return new ProductDashboardPage; }},
            {"suppliers", "/Dashboard/Supplier", [] { return new SupplierDashboardPage; }},
            {"sales", "/Dashboard/Sale", [] { return new SaleDashboardPage; }},
            {"arrivals", "/Dashboard/Arrival", [] { return new ArrivalDashboardPage; }},
        };
    }

    // Every figure the page shows: its cards' figures and period lines, its
    // counters.
    static QStringList shownFigures(QWidget *page)
    {
        QStringList shown;
        for (const ZavoAnimatedDigit *digit : page->findChildren<ZavoAnimatedDigit *>())
            if (digit->isVisible())
                shown << digit->shownText();
        return shown;
    }
    static bool saysUnread(const QStringList &figures)
    {
        for (const QString &figure : figures)
            if (figure != u"—" && figure != u"Could not be read")
                return false;
        return !figures.isEmpty();
    }

private:
    QLocale m_locale;
};

TEST_F(DashboardReadFailuresWalk, FiguresThatCannotBeReadAreNotShownAsZero)
{
    for (const Dashboard &dashboard : dashboards()) {
        for (const ReadFailure failure : readFailures()) {
            SCOPED_TRACE(std::string(dashboard.name) + ", " + failureName(failure).toStdString());
            failReads(dashboard.route, failure);
            std::unique_ptr<QWidget> page(dashboard.make());
            page->resize(1400, 900);
            page->show();
            EXPECT_TRUE(waitUntil([&] { return saysUnread(shownFigures(page.get())); }))
                << shownFigures(page.get()).join(" | ").toStdString();
            page.reset();
            deleteFaults();
        }
    }
}

// The products home's last inventory comes with its figures: never read, it
// is said so, where it read "Never" as if the folder had never been counted.
TEST_F(DashboardReadFailuresWalk, ALastInventoryThatCannotBeReadIsNotShownAsNever)
{
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Dashboard/Product", failure);
        auto page = std::make_unique<ProductDashboardPage>();
        page->resize(1400, 900);
        page->show();
        EXPECT_TRUE(waitUntil([&] { return page->lastInventory()->text() == u"Could not be read"; }))
            << page->lastInventory()->text().toStdString();
        page.reset();
        deleteFaults();
    }
    auto page = std::make_unique<ProductDashboardPage>();
    page->show();
    ASSERT_TRUE(waitUntil([&] { return page->dashboard().has_value(); }));
    const auto date = page->dashboard()->lastInventoryDate;
    EXPECT_EQ(page->lastInventory()->text(),
              date ? date->localDate().toString(QStringLiteral("dd/MM/yyyy"))
                   : QStringLiteral("Never"));
}

// The operator home's latest orders come with its figures: never read, they
// are said so, where the card stood empty as if no order had been entered.
TEST_F(DashboardReadFailuresWalk, LatestOrdersThatCannotBeReadAreNotShownAsNone)
{
    const auto unreadLabel = [](QWidget *page) {
        return page->findChild<QLabel *>(QStringLiteral("ordersUnread"));
    };
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Dashboard/Home/Operator", failure);
        auto page = std::make_unique<HomeOperatorPage>();
        page->resize(1400, 900);
        page->show();
        QSignalSpy answered(page.get(), &HomeOperatorPage::loadFinished);
        ASSERT_TRUE(answered.wait(10000));
        QLabel *unread = unreadLabel(page.get());
        ASSERT_NE(unread, nullptr) << "nothing says the orders could not be read";
        EXPECT_TRUE(unread->isVisible());
        EXPECT_EQ(unread->text().toStdString(), "The latest orders could not be read.");
        EXPECT_TRUE(page->orderRows().isEmpty());
        page.reset();
        deleteFaults();
    }
    auto page = std::make_unique<HomeOperatorPage>();
    page->show();
    ASSERT_TRUE(waitUntil([&] { return page->figures().has_value(); }));
    ASSERT_NE(unreadLabel(page.get()), nullptr);
    EXPECT_FALSE(unreadLabel(page.get())->isVisible());
    EXPECT_FALSE(page->orderRows().isEmpty());
    EXPECT_EQ(page->orderRows().size(), page->figures()->lastOrders.size());
}

} // namespace
} // namespace zavo::testing
