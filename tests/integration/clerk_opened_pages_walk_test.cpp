// Pages and dialogs typed into as they open, at a clerk's speed: F3 "Nouvel
// achat" on the purchase list with the supplier typed into its dialog and
// the editor its creation opens typed into as it builds; the sales list
// opened from its tile by Enter or by a click and typed into before its
// first rows are there, the order found opened by Enter and typed into as it
// loads, and an order opened by a click on its row and typed into at once.
// What the server stored is read back and compared with what was typed.
#include "clerk_walk.h"
#include "components/data_list/zavo_data_list.h"
#include "models/arrival/arrival_filter.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/common/module_home_page.h"
#include "services/arrival/arrival_service.h"

#include <algorithm>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

class ClerkOpenedPagesWalk : public OperatorClerkWalkTest
{
protected:
    static std::string story(const ClerkTypist &clerk)
    {
        return clerk.journal().join(QLatin1Char('\n')).toStdString();
    }
    // The sale order the editor shows, followed while the clerk types.
    void followOpenedSale()
    {
        m_openedSale = 0;
        m_watch.disconnect();
        QObject::connect(&m_watch, &QTimer::timeout, [this] {
            auto *page = window->findChild<SaleDetailPage *>();
            if (const auto &document = page ? page->provider().object() : std::nullopt)
                m_openedSale = document->id;
        });
        m_watch.start(5);
    }
    // Plays the clerk against a server slowed down, as one under load is.
    ::testing::AssertionResult playedOnASlowServer(ClerkTypist &clerk)
    {
        admin("/_Test/Fault", R"({"path": "*", "delayMs": 350})");
        const ::testing::AssertionResult typed = played(clerk);
        deleteFaults();
        m_watch.stop();
        return typed;
    }
    // The lines of `code` with `boxes` stored on the sale order `id`.
    static qsizetype storedLines(qint64 id, const QString &code, double boxes)
    {
        SaleDetailFilter filter;
        filter.headerId = id;
        filter.page = 1;
        filter.take = -1;
        const auto lines = awaited(SaleService::getSaleDetails(filter));
        if (!lines.response)
            return -1;
        return std::count_if(lines.response->dataList.begin(),
                             lines.response->dataList.end(),
                             [&](const SaleDetail &line) {
                                 return line.productCode == code && line.box.value_or(0) == boxes;
                             });
    }

    // The purchase the editor shows, followed while the clerk types.
    void followOpenedArrival()
    {
        m_openedArrival = 0;
        m_watch.disconnect();
        QObject::connect(&m_watch, &QTimer::timeout, [this] {
            if (auto *page = window->findChild<ArrivalDetailPage *>(); page && !page->isLoading())
                m_openedArrival = page->headerId();
        });
        m_watch.start(5);
    }
    // Once the supplier is chosen: a line of four boxes of FRUI01 at 1,15
    // typed into the editor the creation opens, saved and left.
    static void typeAPurchaseLine(ClerkTypist &clerk)
    {
        clerk.key(Qt::Key_F6).type(QStringLiteral("FRUI01")).key(Qt::Key_Return).pause();
        clerk.keys(Qt::Key_Return, 3).pause();
        clerk.type(QStringLiteral("4")).key(Qt::Key_Return).type(QStringLiteral("1,15")).key(Qt::Key_F10);
        clerk.pause().keys(Qt::Key_Escape, 3).pause().key(Qt::Key_Return);
    }
    // The purchase the editor showed holds the one line typeAPurchaseLine typed.
    void expectTheTypedPurchaseLine(const ClerkTypist &clerk) const
    {
        ASSERT_NE(m_openedArrival, 0) << story(clerk);
        ArrivalDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        const auto stored = awaited(ArrivalService::getArrivalDetails(m_openedArrival, filter));
        ASSERT_TRUE(stored.response);
        ASSERT_EQ(stored.response->dataList.size(), 1) << story(clerk);
        const ArrivalDetail &line = stored.response->dataList.first();
        EXPECT_EQ(line.productCode, QStringLiteral("FRUI01")) << story(clerk);
        EXPECT_DOUBLE_EQ(line.box.value_or(0), 4);
        EXPECT_DOUBLE_EQ(line.priceEntry.value_or(0), 1.15);
    }

    QTimer m_watch;
    qint64 m_openedSale = 0;
    qint64 m_openedArrival = 0;
};

TEST_F(ClerkOpenedPagesWalk, APurchaseStartedByF3OnTheListIsStoredAsTyped)
{
    focusTile(QStringLiteral("/arrival/dashboard"), QStringLiteral("Order list"));
    ASSERT_FALSE(HasFatalFailure());
    followOpenedArrival();
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).key(Qt::Key_F3).type(QStringLiteral("Provence")).key(Qt::Key_Return);
    typeAPurchaseLine(clerk);
    ASSERT_TRUE(playedOnASlowServer(clerk)) << story(clerk);
    expectTheTypedPurchaseLine(clerk);
}

// A purchase started by a click on the purchases' "New arrival" tile, whose
// dialog reads its suppliers as it opens: the supplier typed at once, the
// line typed into the editor its creation opens. What the server stored is
// read back.
TEST_F(ClerkOpenedPagesWalk, APurchaseStartedByAClickOnItsTileIsStoredAsTyped)
{
    focusTile(QStringLiteral("/arrival/dashboard"), QStringLiteral("New arrival"));
    ASSERT_FALSE(HasFatalFailure());
    OverviewTileWidget *tile = current<ModuleHomePage>()->tile(QStringLiteral("New arrival"));
    followOpenedArrival();
    ClerkTypist clerk(*window);
    clerk.act(QStringLiteral("the tile clicked"), [tile] { click(tile); });
    clerk.type(QStringLiteral("Provence")).key(Qt::Key_Return);
    typeAPurchaseLine(clerk);
    ASSERT_TRUE(playedOnASlowServer(clerk)) << story(clerk);
    expectTheTypedPurchaseLine(clerk);
}

// The sales list opened from its tile, by Enter or by a click, the customer
// typed at once while the list reads its first rows, Down and Enter to open
// the order found, F6 and F2 to a new line of it, typed and saved.
TEST_F(ClerkOpenedPagesWalk, AnOrderFoundInTheListAsItLoadsAndOpenedByEnterTakesItsLine)
{
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "the tile clicked" : "Enter on the tile");
        focusTile(QStringLiteral("/sale/dashboard"), QStringLiteral("Order list"));
        ASSERT_FALSE(HasFatalFailure());
        OverviewTileWidget *tile = current<ModuleHomePage>()->tile(QStringLiteral("Order list"));
        followOpenedSale();
        ClerkTypist clerk(*window);
        if (byClick)
            clerk.act(QStringLiteral("the tile clicked"), [tile] { click(tile); });
        else
            clerk.key(Qt::Key_Return);
        clerk.type(QStringLiteral("Lemoine")).key(Qt::Key_Down).key(Qt::Key_Return);
        clerk.key(Qt::Key_F6).key(Qt::Key_F2).type(QStringLiteral("LEGU01")).key(Qt::Key_Return);
        clerk.pause().keys(Qt::Key_Return, 2).pause().type(QStringLiteral("3")).key(Qt::Key_F10);
        clerk.pause().keys(Qt::Key_Escape, 3).pause().key(Qt::Key_Return);
        ASSERT_TRUE(playedOnASlowServer(clerk)) << story(clerk);
        ASSERT_NE(m_openedSale, 0) << story(clerk);
        EXPECT_EQ(stored(m_openedSale).customerCode.value_or(QString()), QStringLiteral("C0001"))
            << story(clerk);
        EXPECT_EQ(storedLines(m_openedSale, QStringLiteral("LEGU01"), 3), byClick ? 2 : 1)
            << story(clerk);
    }
}

// An order of the sales list opened by a click on its row, F6, F2 and its
// new line typed at once while the editor reads it.
TEST_F(ClerkOpenedPagesWalk, AnOrderOpenedByAClickOnItsRowTakesTheLineTypedAtOnce)
{
    router()->go(QStringLiteral("/sale/list"));
    ZavoDataListBase *list = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            QWidget *page = router()->currentShellPage();
            list = page ? page->findChild<ZavoDataListBase *>() : nullptr;
            return list && list->isInitialized() && !list->isLoading() && atRest();
        },
        10s));
    followOpenedSale();
    ClerkTypist clerk(*window);
    clerk.act(QStringLiteral("the first order clicked"), [list] { clickRow(list, 0); });
    clerk.key(Qt::Key_F6).key(Qt::Key_F2).type(QStringLiteral("LEGU01")).key(Qt::Key_Return);
    clerk.pause().keys(Qt::Key_Return, 2).pause().type(QStringLiteral("3")).key(Qt::Key_F10);
    clerk.pause().keys(Qt::Key_Escape, 3).pause().key(Qt::Key_Return);
    ASSERT_TRUE(playedOnASlowServer(clerk)) << story(clerk);
    ASSERT_NE(m_openedSale, 0) << story(clerk);
    EXPECT_EQ(storedLines(m_openedSale, QStringLiteral("LEGU01"), 3), 1) << story(clerk);
}

} // namespace
} // namespace zavo::testing
