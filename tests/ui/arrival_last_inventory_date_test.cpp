// Which stock rows date the last inventory of a purchase line: its lot's, or
// its product's when the product is managed by batch, in the line's
// warehouse; the ordered lot's for an ordered line, none for a quote line.
#include "helpers/arrival_function_helper.h"

#include <gtest/gtest.h>

namespace zavo::test {
namespace {

// Builds purchase lines whose possible stock sources each carry their own day of March 2026, so
// the date that comes back from getLastInventoryDate tells which source was read: 5 for the
// ordered lot, 10 for the line's lot, 20 for the product, 25 for the ordered product. A table runs
// those lines against a status argument, and two edge lines then have to give no date. Each source
// also holds a January row of warehouse 1, which a line in warehouse 2 must ignore.
constexpr qint64 kLineWarehouse = 2;

// The row of the other warehouse comes first, so a lookup that took the first row without matching
// the warehouse would answer 1 January.
QList<Stock> inventoryRows(int day)
{
    Stock other;
    other.warehouseId = 1;
    other.lastInventoryDate = ZavoDateTime::local(2026, 1, 1);
    Stock ours;
    ours.warehouseId = kLineWarehouse;
    ours.lastInventoryDate = ZavoDateTime::local(2026, 3, day);
    return {other, ours};
}

// The ordered product is set on every line, while the ordered lot is set only on request, which
// lets one case fall back to the line's own lot.
ArrivalDetail inventoryLine(const QString &status, bool batch, bool withOrderedLot)
{
    ArrivalDetail line;
    line.status = status;
    line.warehouseId = kLineWarehouse;
    ArrivalDetailExtension extension;
    extension.batchManagement = batch;
    line.detailExtension = extension;
    Lot lot;
    lot.stocks = inventoryRows(10);
    line.lot = lot;
    Product product;
    product.stocks = inventoryRows(20);
    line.product = product;
    ArrivalOrderDetail order;
    if (withOrderedLot) {
        Lot ordered;
        ordered.stocks = inventoryRows(5);
        order.lot = ordered;
    }
    Product orderedProduct;
    orderedProduct.stocks = inventoryRows(25);
    order.product = orderedProduct;
    line.orderDetail = order;
    return line;
}

TEST(ArrivalLastInventoryDate, FollowsTheStatusTheLotOrTheProductAndTheWarehouse)
{
    struct Case
    {
        const char *name;
        ArrivalDetail line;
        const char *status;
        std::optional<int> day; // of March 2026
    };
    // An argument other than Q, N or C gives way to the line's status: "X" on an N line reads the
    // ordered lot, day 5, and an empty one on a Q line gives nothing.
    const Case cases[] = {
        {"quote: never", inventoryLine("N", false, true), "Q", std::nullopt},
        {"received: the line's lot", inventoryLine("N", false, true), "C", 10},
        {"ordered: the ordered lot", inventoryLine("C", false, true), "N", 5},
        {"ordered without an ordered lot: the line's lot", inventoryLine("C", false, false), "N", 10},
        {"managed by batch: the product", inventoryLine("C", true, true), "C", 20},
        {"managed by batch, ordered: the ordered product", inventoryLine("C", true, true), "N", 25},
        {"another status: the line's own decides", inventoryLine("N", false, true), "X", 5},
        {"another status on a quote line", inventoryLine("Q", false, true), "", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto date = ArrivalFunctionHelper::getLastInventoryDate(c.line, QString::fromLatin1(c.status));
        if (!c.day) {
            EXPECT_FALSE(date);
            continue;
        }
        ASSERT_TRUE(date);
        EXPECT_EQ(*date, ZavoDateTime::local(2026, 3, *c.day));
    }

    ArrivalDetail elsewhere = inventoryLine("C", false, true);
    // Neither row of the lot is in warehouse 7.
    elsewhere.warehouseId = 7;
    EXPECT_FALSE(ArrivalFunctionHelper::getLastInventoryDate(elsewhere, "C")) << "no row of its warehouse";
    ArrivalDetail bare;
    bare.status = QStringLiteral("C");
    EXPECT_FALSE(ArrivalFunctionHelper::getLastInventoryDate(bare, "C")) << "no lot";
}

} // namespace
} // namespace zavo::test
