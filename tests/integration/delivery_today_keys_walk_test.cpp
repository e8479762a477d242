// The day's deliveries worked by the keys at a clerk's pace: an order moved
// to the afternoon round from the button of its row, a stop moved twice by
// Ctrl+Up before the first move is answered, and a run picked and one of its
// orders moved by keys typed ahead of a slow server. Each is read back from
// the server.
#include "delivery_today_walk.h"

namespace zavo::testing {
namespace {

using delivery_walk::DeliveryTodayWalk;
using namespace std::chrono_literals;
using zavo::test::waitUntil;

// On a server of its own: the suite's walks keep the demo's data.
class DeliveryTodayKeysWalk : public DeliveryTodayWalk
{
protected:
    // The first of `shown` still to deliver, past the end when none is.
    static int firstStillToDeliver(const QList<DeliveryRoundInstanceOrder> &shown)
    {
        int index = 0;
        while (index < shown.size() && !shown[index].status.isEmpty())
            ++index;
        return index;
    }
    // The transfer told done once, and `moved` stored in today's afternoon run.
    void expectMovedToTheAfternoon(const QSignalSpy &done,
                                   qint64 moved,
                                   const zavo::test::ClerkTypist &clerk)
    {
        const std::string story = clerk.journal().join('\n').toStdString();
        ASSERT_TRUE(waitUntil([&] { return done.size() == 1; }, 10s)) << story;
        EXPECT_TRUE(done[0][0].toBool());
        const auto target = storedRun(ClientClock::today(), "R2");
        ASSERT_TRUE(target);
        EXPECT_TRUE(headerIds(storedRows(target->id)).contains(moved)) << story;
    }
};

TEST_F(DeliveryTodayKeysWalk, AnOrderIsTransferredFromTheButtonOfItsRowByTheKeys)
{
    DeliveryTodayPage *today = openToday();
    ASSERT_NE(today, nullptr);
    const DeliveryRoundInstance morning = runOf(today, "R1");
    click(today->findChild<QWidget *>(QStringLiteral("todayRun%1").arg(morning.id)));
    ASSERT_TRUE(settled(today));
    const QList<DeliveryRoundInstanceOrder> shown = rows(today);
    const int index = firstStillToDeliver(shown);
    ASSERT_LT(index, shown.size()) << "an order still to deliver";
    const qint64 moved = shown[index].headerId;
    ASSERT_TRUE(ordersHoldTheKeys(today));
    // The buttons the row offers (its report only once the order has a log),
    // transfer the last.
    ZavoDataListModel *model = today->ordersList()->model();
    const int buttons = int(model->buttonColumns(model->displayRowOfItem(index)).size());
    ASSERT_GE(buttons, 2);
    QSignalSpy finished(today, &DeliveryTodayPage::transferFinished);
    zavo::test::ClerkTypist clerk(*window);
    // The order's row, then its buttons by Tab: Enter on the transfer. The
    // dialog opens on its round: Space, the afternoon round under the morning
    // one, Enter; then past the day and "Annuler" to "Transférer", Space.
    clerk.keys(Qt::Key_Down, index + 1).keys(Qt::Key_Tab, buttons).key(Qt::Key_Return).pause();
    clerk.key(Qt::Key_Space).key(Qt::Key_Down).key(Qt::Key_Return).pause();
    clerk.keys(Qt::Key_Tab, 3).key(Qt::Key_Space).pause();
    ASSERT_TRUE(clerk.finish(60s)) << clerk.journal().join('\n').toStdString();
    expectMovedToTheAfternoon(finished, moved, clerk);
}

// The morning run's third stop put first by Ctrl+Up typed twice at a clerk's
// pace, the second before the server has answered the first, is stored
// there, the others in their order.
TEST_F(DeliveryTodayKeysWalk, AStopMovedTwiceByTheKeysAtAClerksPaceIsStoredInItsNewPlace)
{
    DeliveryTodayPage *today = openToday();
    ASSERT_NE(today, nullptr);
    const DeliveryRoundInstance morning = runOf(today, "R1");
    click(today->findChild<QWidget *>(QStringLiteral("todayRun%1").arg(morning.id)));
    ASSERT_TRUE(settled(today));
    const QList<qint64> before = headerIds(rows(today));
    ASSERT_GE(before.size(), 3);
    ASSERT_TRUE(ordersHoldTheKeys(today));
    admin("/_Test/Fault", R"({"path": "/Delivery/*", "delayMs": 600})");
    zavo::test::ClerkTypist clerk(*window);
    clerk.keys(Qt::Key_Down, 3).pause();
    clerk.key(Qt::Key_Up, Qt::ControlModifier).key(Qt::Key_Up, Qt::ControlModifier).pause();
    const ::testing::AssertionResult typed = played(clerk);
    deleteFaults();
    ASSERT_TRUE(typed);
    const QList<qint64> moved = QList<qint64>{before[2], before[0], before[1]} + before.mid(3);
    EXPECT_EQ(headerIds(storedRows(morning.id)), moved) << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(headerIds(rows(today)), moved);
}

// The morning run picked by the keys from the day's list of all rounds
// (Shift+Tab back to its card, Space), and one of its orders moved to the
// afternoon round by the keys typed on at once (Tab to the orders, Down to the
// order, Tab to its transfer, Enter; Space, Down and Enter on the round;
// Tab to "Transférer", Space), while each read answers 600 ms late: the order
// is stored in the afternoon run and no longer in the morning one.
// On a server of its own: the walk above moves the morning run's order still to deliver.
class DeliveryPickedRunKeysWalk : public DeliveryTodayKeysWalk
{};

TEST_F(DeliveryPickedRunKeysWalk, ARunPickedAndAnOrderMovedByKeysTypedAheadAreStored)
{
    DeliveryTodayPage *today = openToday();
    ASSERT_NE(today, nullptr);
    const DeliveryRoundInstance morning = runOf(today, "R1");
    auto *card = today->findChild<QWidget *>(QStringLiteral("todayRun%1").arg(morning.id));
    auto *all = today->findChild<QWidget *>(QStringLiteral("todayAllRounds"));
    ASSERT_TRUE(card && all);
    click(card);
    ASSERT_TRUE(settled(today));
    const QList<DeliveryRoundInstanceOrder> shown = rows(today);
    const int index = firstStillToDeliver(shown);
    ASSERT_LT(index, shown.size()) << "an order still to deliver";
    const qint64 moved = shown[index].headerId;
    ZavoDataListModel *model = today->ordersList()->model();
    const int buttons = int(model->buttonColumns(model->displayRowOfItem(index)).size());
    card->setFocus(Qt::TabFocusReason);
    const int toOrders = zavo::test::tabStopsTo(today->ordersList()->table());
    click(all);
    ASSERT_TRUE(settled(today));
    ASSERT_TRUE(ordersHoldTheKeys(today));
    const int toCard = zavo::test::backtabStopsTo(card);
    ASSERT_TRUE(toOrders > 0 && toCard > 0) << toOrders << " " << toCard;
    QSignalSpy finished(today, &DeliveryTodayPage::transferFinished);
    admin("/_Test/Fault", R"({"path": "/Delivery/*", "delayMs": 600})");
    zavo::test::ClerkTypist clerk(*window);
    for (int i = 0; i < toCard; ++i)
        clerk.key(Qt::Key_Backtab, Qt::ShiftModifier);
    clerk.key(Qt::Key_Space).pause();
    clerk.keys(Qt::Key_Tab, toOrders).keys(Qt::Key_Down, index + 1).pause();
    clerk.keys(Qt::Key_Tab, buttons).key(Qt::Key_Return).pause();
    clerk.key(Qt::Key_Space).key(Qt::Key_Down).key(Qt::Key_Return).pause();
    clerk.keys(Qt::Key_Tab, 3).key(Qt::Key_Space).pause();
    const ::testing::AssertionResult typed = played(clerk);
    deleteFaults();
    ASSERT_TRUE(typed);
    expectMovedToTheAfternoon(finished, moved, clerk);
    EXPECT_FALSE(headerIds(storedRows(morning.id)).contains(moved));
}

} // namespace
} // namespace zavo::testing
