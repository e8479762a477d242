// A stock-take started by a clerk with the keys only, never waiting for the
// screen: the inventories reached from the Articles dashboard's tile,
// "Nouvel inventaire" one Shift+Tab before the list, the day typed over the
// one offered, Tab, Space to open the time's picker, the time and Enter, Tab,
// the cold room's code before the
// warehouses' list has come, Tab on to "Créer l'inventaire" and Enter. The
// inventory made is read back from the server: the warehouse, the day and
// the time as typed, made once.
#include "clerk_pages_walk.h"
#include "services/inventory/inventory_service.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using namespace std::chrono_literals;

constexpr qint64 kColdRoomId = 2;

QList<Inventory> storedInventories()
{
    InventoryFilter filter;
    filter.page = 1;
    filter.take = -1;
    const auto found = awaited(InventoryService::searchInventory(filter));
    EXPECT_TRUE(found.response) << found.getErrorMessage().toStdString();
    return found.response ? found.response->dataList : QList<Inventory>();
}

class ClerkNewInventoryWalk : public AdminClerkWalkTest
{};

TEST_F(ClerkNewInventoryWalk, AStockTakeTypedAtAClerksSpeedIsMadeAsTyped)
{
    QList<qint64> before;
    for (const Inventory &each : storedInventories())
        before << each.id;
    focusTile(QStringLiteral("/product/dashboard"), QStringLiteral("Inventory"));
    ASSERT_FALSE(HasFatalFailure());
    // The warehouses' list answers late: the code is typed and left before it has come.
    admin("/_Test/Fault", R"({"path": "/ValueList/*", "delayMs": 600})");
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 800})");
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause().key(Qt::Key_Backtab, Qt::ShiftModifier).key(Qt::Key_Return).pause();
    clerk.key(Qt::Key_A, Qt::ControlModifier).type(QStringLiteral("22/12/2026")).key(Qt::Key_Tab).pause();
    clerk.key(Qt::Key_Space).type(QStringLiteral("06:30")).key(Qt::Key_Return).key(Qt::Key_Tab).pause();
    clerk.type(QStringLiteral("COLD")).key(Qt::Key_Tab).key(Qt::Key_Return).pause();
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);

    QList<Inventory> made;
    for (const Inventory &each : storedInventories())
        if (!before.contains(each.id))
            made << each;
    ASSERT_EQ(made.size(), 1) << "made once; at " << router()->location().toStdString()
                              << ", on top: " << dialogText().toStdString() << "\n"
                              << story(clerk);
    EXPECT_EQ(made.first().warehouseId, kColdRoomId) << "COLD";
    const QDateTime day = made.first().date.toQDateTime().toLocalTime();
    EXPECT_EQ(day.date(), QDate(2026, 12, 22));
    EXPECT_EQ(day.time(), QTime(6, 30));
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

} // namespace
} // namespace zavo::testing
