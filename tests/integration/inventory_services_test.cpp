// The inventory service against the local server: a stock-take of the cold
// store created, chosen, prepared, counted and finished, and its refusals.
#include "integration_fixture.h"
#include "services/inventory/inventory_service.h"

namespace zavo::testing {
namespace {

// Location id given to each stock-take created here; the line count and weight expected further
// down depend on what the demo holds there.
constexpr qint64 kColdStore = 2;

// The helpers keep no state: a test carries the id from newInventory through the calls that
// follow. The status is S on creation, P once prepared and F once terminated.
class InventoryServicesTest : public SignedInServerTest
{
protected:
    // Returns 0 when creation fails. The EXPECT only records the failure, since gtest's ASSERT
    // macros need a void function, so the caller carries on with that id.
    static qint64 newInventory()
    {
        const auto made = awaited(InventoryService::createInventory(
            {ZavoDateTime::fromLocalMicros(1796112000000000LL), kColdStore}));
        EXPECT_TRUE(made.response) << made.getErrorMessage().toStdString();
        if (!made.response)
            return 0;
        EXPECT_EQ(made.response->status, "S");
        EXPECT_TRUE(made.response->header.startsWith("INV"));
        return made.response->id;
    }

    static QList<InventoryDetail> lines(qint64 id)
    {
        InventoryDetailFilter filter;
        filter.inventoryId = id;
        const auto found = awaited(InventoryService::getInventoryDetails(filter));
        EXPECT_TRUE(found.response) << found.getErrorMessage().toStdString();
        return found.response ? found.response->dataList : QList<InventoryDetail>{};
    }

    // A failed read gives a null string, which equals none of the status letters, so the caller's
    // comparison reports it.
    static QString statusOf(qint64 id)
    {
        const auto read = awaited(InventoryService::getInventoryById(id));
        return read.response ? read.response->status : QString();
    }
};

TEST_F(InventoryServicesTest, AStockTakeRunsFromSelectionToFinished)
{
    InventoryFilter newestFirst;
    newestFirst.page = 1;
    newestFirst.take = 13;
    newestFirst.sortBy = {{"date", "DESC"}};
    const auto demo = awaited(InventoryService::searchInventory(newestFirst));
    ASSERT_TRUE(demo.response) << demo.getErrorMessage().toStdString();
    // Must run before newInventory, which would add a fourth. With the newest first, last() is the
    // oldest of the three.
    ASSERT_EQ(demo.response->dataList.size(), 3);
    EXPECT_EQ(demo.response->dataList.last().status, "F");

    const qint64 id = newInventory();
    SelectionInventory chosen;
    chosen.inventoryId = id;
    chosen.productIds = QList<qint64>{1, 9};
    // value_or(false) makes a refused call and an answer of false fail alike.
    ASSERT_TRUE(awaited(InventoryService::selectProducts(chosen)).response.value_or(false));
    InventoryProductFilter selected;
    selected.inventoryId = id;
    const auto selection = awaited(InventoryService::getSelectedProducts(selected));
    ASSERT_TRUE(selection.response);
    EXPECT_EQ(selection.response->dataList.size(), 2);

    ASSERT_TRUE(awaited(InventoryService::prepareInventory(id)).response.value_or(false));
    EXPECT_EQ(statusOf(id), "P");
    const QList<InventoryDetail> prepared = lines(id);
    ASSERT_EQ(prepared.size(), 2); // product 9 has two lots in the cold store, one sold out
    // The demo salmon lot less the 10 kg the finished demo production order took.
    EXPECT_DOUBLE_EQ(prepared.first().theoreticalWeight, 116.5);
    // Counting one more than the theoretical weight tells the counted figure from the expected
    // one: the first line, at 116.5, is entered as 117.5.
    for (const InventoryDetail &line : prepared) {
        const auto added = awaited(InventoryService::addMovement(
            {id, line.productId, line.lotId, 0, 0, line.theoreticalWeight + 1, 0, line.buyUnitId}));
        ASSERT_TRUE(added.response) << added.getErrorMessage().toStdString();
    }
    ASSERT_TRUE(awaited(InventoryService::terminateInventory(id, false)).response.value_or(false));
    EXPECT_EQ(statusOf(id), "F");
    // The lines are read again because the copies in prepared date from before the movements.
    for (const InventoryDetail &line : lines(id))
        EXPECT_DOUBLE_EQ(line.weight, line.theoreticalWeight + 1);

    // The same call succeeded on this id at status S; at F it is refused.
    const auto again = awaited(InventoryService::prepareInventory(id));
    EXPECT_FALSE(again.response);
    EXPECT_EQ(causeCode(again), "INVENTORY_STATUS");
    EXPECT_FALSE(awaited(InventoryService::deleteInventory(id)).response);
}

// A server of its own: the walk above lists the demo's stock-takes alone.
class InventoryRightsTest : public InventoryServicesTest
{};

TEST_F(InventoryRightsTest, TheOperatorCannotPrepare)
{
    // Created before the operator signs in, so that only the preparation is tried with that
    // account's rights.
    const qint64 id = newInventory();
    ASSERT_TRUE(signIn("operator", "operator"));
    const auto refused = awaited(InventoryService::prepareInventory(id));
    EXPECT_FALSE(refused.response);
    EXPECT_EQ(causeCode(refused), "ACCESS_DENIED");
    // Back to the fixture's default account for the read; a status still at S shows the refused
    // call changed nothing.
    ASSERT_TRUE(signIn());
    EXPECT_EQ(statusOf(id), "S");
}

} // namespace
} // namespace zavo::testing
