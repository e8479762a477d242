// The suppliers dashboard without a server: the counters before and after
// an answer, a failed read, and what its tiles run.
#include "pages/supplier/supplier_dashboard_page.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "wait_for.h"
#include "widgets/charts/overview_card_widget.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace zavo {
namespace {

using test::waitUntil;

// Runs the suppliers dashboard page on a loader made by answering(), which hands out a prepared
// answer and counts how often it is asked. Each test builds the page, gives it to host(), which
// puts it in the fixture's window and shows it, then reads the cards or tiles. The locale and the
// digits' roll duration are process-wide settings, so SetUp fixes both before a page exists.
// TearDown destroys the window, and the page with it, once the test body has returned.
class SupplierDashboardPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // A static setting that outlives the test: TearDown sets it to 300 for the tests that
        // follow.
        ZavoAnimatedDigit::setRollDuration(1);
        window = std::make_unique<QWidget>();
        window->resize(1600, 900);
        // Given the window as parent, the layout is installed on it and owned by it, so the raw
        // pointer lasts until window.reset().
        layout = new QVBoxLayout(window.get());
    }
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        ZavoAnimatedDigit::setRollDuration(300);
    }
    void host(QWidget *page)
    {
        // Reparents the page to the window, which from here on owns and deletes it; the tests
        // never delete it themselves.
        layout->addWidget(page);
        window->show();
        QApplication::setActiveWindow(window.get());
        // A fatal assertion needs a function returning void, and it leaves host() alone: the
        // calling test still goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    std::unique_ptr<QWidget> window;
    QVBoxLayout *layout = nullptr;
};

// The answer is copied into the loader but calls is held by reference, so the loader must not run
// after the test body returns: the page itself lives on until TearDown.
SupplierDashboardPage::Loader answering(ZavoResponseDTO<DashboardSupplier> answer, int &calls)
{
    return [answer, &calls] {
        ++calls;
        return QtFuture::makeReadyFuture(answer);
    };
}

TEST_F(SupplierDashboardPageTest, CountersShowZeroUntilTheFiguresArriveAndTheCardsReadThem)
{
    ZavoResponseDTO<DashboardSupplier> answer;
    // Five figures feed three cards: 16 goes with 2, then 10 is shown twice, once with 4 and once
    // with 8.
    answer.response = DashboardSupplier{16, 2, 10, 4, 8};
    int calls = 0;
    auto *page = new SupplierDashboardPage(answering(answer, calls));
    ASSERT_EQ(page->cards().size(), 3);
    for (OverviewCardWidget *card : page->cards())
        EXPECT_EQ(card->valueText(), QStringLiteral("0")) << "before the first frame";
    host(page);
    ASSERT_TRUE(waitUntil([&] { return page->figures().has_value(); }));
    EXPECT_EQ(calls, 1);
    const struct
    {
        const char *value, *second;
    } shown[] = {{"16", "↑ 2 this month"},
                 {"10", "↑ 4 over 7 days (rolling)"},
                 {"10", "↑ 8 over 1 month (rolling)"}};
    for (int i = 0; i < 3; ++i) {
        // The expected texts hold an arrow outside Latin-1, hence fromUtf8.
        EXPECT_EQ(page->cards()[i]->valueText(), QString::fromUtf8(shown[i].value)) << i;
        EXPECT_EQ(page->cards()[i]->thisMonthText(), QString::fromUtf8(shown[i].second)) << i;
    }
    // Shown again, the page keeps its figures: no second read.
    window->hide();
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(calls, 1);
}

TEST_F(SupplierDashboardPageTest, AFailedReadShowsNoCounterAndSaysItCouldNotBeRead)
{
    int calls = 0;
    auto *page = new SupplierDashboardPage(
        answering(ZavoResponseDTO<DashboardSupplier>::fromMessage("ZAVO_INTERNET_001", "down"), calls));
    host(page);
    // Waits on the call count because the figures never arrive here; the events processed next let
    // the page handle the answer.
    ASSERT_TRUE(waitUntil([&] { return calls == 1; }));
    QApplication::processEvents();
    EXPECT_FALSE(page->figures());
    for (OverviewCardWidget *card : page->cards()) {
        EXPECT_EQ(card->shownValueText().toStdString(), "—");
        EXPECT_EQ(card->shownThisMonthText().toStdString(), "Could not be read");
        EXPECT_TRUE(card->thisMonthLabel()->isVisible());
    }
}

TEST_F(SupplierDashboardPageTest, TheNewSupplierTileRunsTheWizardAndGreyedTilesRunNothing)
{
    int calls = 0, created = 0;
    ZavoResponseDTO<DashboardSupplier> answer;
    answer.response = DashboardSupplier{};
    // The second argument takes the wizard's place: it only counts, so no dialog opens.
    auto *page = new SupplierDashboardPage(answering(answer, calls),
                                           [&created](QWidget *) { ++created; });
    host(page);
    OverviewTileWidget *tile = page->tile(QStringLiteral("New supplier"));
    ASSERT_NE(tile, nullptr);
    tile->run();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(calls, 1) << "the counters are not read again after a creation";
    for (const char *greyed : {"Internal representatives",
                               "Purchases by supplier",
                               "Track tasks",
                               "CRM attributes",
                               "CRM configuration"}) {
        OverviewTileWidget *off = page->tile(QString::fromLatin1(greyed));
        // A greyed tile still exists and is found by its label; it is inactive, and running it
        // must leave created at 1.
        ASSERT_NE(off, nullptr) << greyed;
        EXPECT_FALSE(off->isActive()) << greyed;
        off->run();
    }
    EXPECT_EQ(created, 1);
    for (const char *live : {"Supplier list",
                             "Suppliers attributes",
                             "Supplier record",
                             "Supplier loyalty status",
                             "Supplier comp. N/N-1"})
        EXPECT_TRUE(page->tile(QString::fromLatin1(live))->isActive()) << live;
}

} // namespace
} // namespace zavo
