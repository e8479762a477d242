// A round's stops put in another order by a clerk at the keyboard: the
// rounds reached from the delivery dashboard's tile, the first round by
// Down and Enter, its stops' list reached by Tab, the first stop moved two
// places down by Ctrl+Down typed twice at 40 ms, before the list has shown
// the first move; "Enregistrer" by Tab and Enter. The order is read back
// from the server: the stop moved exactly two places, the others in order.
#include "clerk_pages_walk.h"
#include "services/delivery/delivery_service.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using namespace std::chrono_literals;

constexpr qint64 kMorningRound = 24;

QList<qint64> storedRoundStops()
{
    const auto reply = awaited(DeliveryService::getRoundAddresses(kMorningRound));
    EXPECT_TRUE(reply.response) << reply.getErrorMessage().toStdString();
    QList<qint64> out;
    for (const auto &stop : reply.response ? reply.response->dataList : QList<DeliveryRoundAddress>())
        out.append(stop.addressId);
    return out;
}

class ClerkDeliveryRoundWalk : public AdminClerkWalkTest
{};

TEST_F(ClerkDeliveryRoundWalk, StopsMovedByTheKeysAtAClerksSpeedAreStoredInTheirNewOrder)
{
    const QList<qint64> before = storedRoundStops();
    ASSERT_GE(before.size(), 3);
    focusTile(QStringLiteral("/delivery/dashboard"), QStringLiteral("Round management"));
    ASSERT_FALSE(HasFatalFailure());
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 800})");
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause().key(Qt::Key_Down).key(Qt::Key_Return).pause();
    // The round opens in its name: past the notes, the deliverer, the vehicle
    // and the seven days to the stops; the first one, moved down twice.
    clerk.keys(Qt::Key_Tab, 11).pause().key(Qt::Key_Down).pause();
    clerk.key(Qt::Key_Down, Qt::ControlModifier).key(Qt::Key_Down, Qt::ControlModifier).pause();
    // Round the top bar to the page's "Annuler" and "Enregistrer".
    clerk.keys(Qt::Key_Tab, 7).pause().key(Qt::Key_Return).pause();
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);
    const QList<qint64> moved{before[1], before[2], before[0]};
    const QList<qint64> after = storedRoundStops();
    ASSERT_EQ(after.size(), before.size()) << story(clerk);
    EXPECT_EQ(after.mid(0, 3), moved) << story(clerk);
    EXPECT_EQ(after.mid(3), before.mid(3));
}

} // namespace
} // namespace zavo::testing
