// The count of the in-progress demo inventory typed by a clerk reading his
// count sheets: the inventory opened from the Articles dashboard's tile and
// its list, then line after line typed at 40 ms a key, never
// waiting for the screen: the code and Enter while the line is looked up,
// the boxes while the pieces and weight follow from the packaging, a figure
// typed over the one that followed, the lot of a product kept by lot, Enter
// on the validation while the next code is already coming. Every count is
// read back from the server: one entry per line typed, each with what the
// clerk typed or what followed from it, none stored twice.
#include "clerk_pages_walk.h"
#include "components/selectors/zavo_product_selector.h"
#include "models/inventory/inventory_filter.h"
#include "pages/inventory/inventory_detail_page.h"
#include "pages/inventory/views/inventory_movements_view.h"
#include "services/inventory/inventory_service.h"

#include <algorithm>
#include <functional>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kInventoryCounted = 2;

// One line of the count sheet as the clerk types it, and what is then stored.
struct CountedLine
{
    const char *code;
    const char *lot;    // typed where Enter stops for a product kept by lot
    const char *boxes;
    const char *pieces; // typed over the pieces that followed, when given
    const char *weight; // typed over the weight that followed, when given
    qint64 storedLot;   // 0: none
    double storedBoxes, storedPieces, storedWeight; // negative: not checked
};

QList<InventoryMovement> storedCounts()
{
    InventoryMovementFilter filter;
    filter.inventoryId = kInventoryCounted;
    filter.page = 1;
    filter.take = -1;
    const auto found = awaited(InventoryService::searchInventoryMovements(filter));
    EXPECT_TRUE(found.response) << found.getErrorMessage().toStdString();
    QList<InventoryMovement> counts = found.response ? found.response->dataList : QList<InventoryMovement>();
    std::sort(counts.begin(), counts.end(),
              [](const InventoryMovement &a, const InventoryMovement &b) { return a.id < b.id; });
    return counts;
}

class ClerkCountEntryWalk : public AdminClerkWalkTest
{
protected:
    // The sheet typed with the server slowed down by `slowDown`, then read back.
    void typeTheSheetAndReadItBack(const std::function<void()> &slowDown);
};

TEST_F(ClerkCountEntryWalk, ACountSheetTypedAtAClerksSpeedIsStoredLineByLine)
{
    // A server that takes its time, as one under load does.
    typeTheSheetAndReadItBack([this] { admin("/_Test/Fault", R"({"path": "*", "delayMs": 800})"); });
}

// Only the look-ups late, the code's and the line's, while the counts are
// stored at once: the next code typed behind a validation meets a quick
// screen and a slow one in turn.
TEST_F(ClerkCountEntryWalk, ACountSheetTypedWhileOnlyTheLookUpsAreLateIsStoredLineByLine)
{
    typeTheSheetAndReadItBack([this] {
        admin("/_Test/Fault", R"({"path": "/Product/GetByCode", "delayMs": 1200})");
        admin("/_Test/Fault", R"({"path": "/Inventory/Detail/Search", "delayMs": 1200})");
    });
}

void ClerkCountEntryWalk::typeTheSheetAndReadItBack(const std::function<void()> &slowDown)
{
    // EPIC01 holds 4 pieces and 18.4 kg a box, LEGU03 12 pieces; MERL01 is kept by lot.
    const QList<CountedLine> sheet{
        {"EPIC01", "", "2", "", "", 0, 2, 8, 36.8},
        {"LEGU03", "", "3", "40", "", 0, 3, 40, -1},
        {"MERL01", "L2601-MERL01", "3,5", "", "", 40, 3.5, -1, -1},
        {"EPIC01", "", "1", "", "20", 0, 1, 4, 20},
        {"LEGU03", "", "0", "7", "", 0, 0, 7, -1},
    };
    const QList<InventoryMovement> before = storedCounts();

    focusTile(QStringLiteral("/product/dashboard"), QStringLiteral("Inventory"));
    ASSERT_FALSE(HasFatalFailure());
    slowDown();
    ClerkTypist clerk(*window);
    // The list of inventories, newest first: the one in progress is the second.
    clerk.key(Qt::Key_Return).pause().keys(Qt::Key_Down, 2).key(Qt::Key_Return).pause();
    for (const CountedLine &line : sheet) {
        clerk.type(QLatin1String(line.code)).key(Qt::Key_Return).pause();
        if (*line.lot)
            clerk.type(QLatin1String(line.lot)).key(Qt::Key_Return).pause();
        clerk.type(QLatin1String(line.boxes)).key(Qt::Key_Return).pause();
        clerk.type(QLatin1String(line.pieces)).key(Qt::Key_Return).pause();
        clerk.type(QLatin1String(line.weight)).key(Qt::Key_Return).pause();
        clerk.key(Qt::Key_Return).pause(); // on the validation
    }
    const ::testing::AssertionResult typed = played(clerk);
    deleteFaults();
    ASSERT_TRUE(typed) << story(clerk);
    auto *page = current<InventoryDetailPage>();
    ASSERT_NE(page, nullptr) << router()->location().toStdString() << "\n" << story(clerk);
    auto *view = qobject_cast<InventoryMovementsView *>(page->body());
    ASSERT_NE(view, nullptr) << "inventory " << page->inventory().id << "\n" << story(clerk);
    EXPECT_TRUE(view->productField()->text().isEmpty()) << "the entry starts again after the last line";

    const QList<InventoryMovement> after = storedCounts();
    ASSERT_EQ(after.size(), before.size() + sheet.size()) << "one count per line typed\n" << story(clerk);
    for (qsizetype i = 0; i < sheet.size(); ++i) {
        const CountedLine &line = sheet[i];
        const InventoryMovement &count = after[before.size() + i];
        SCOPED_TRACE(QStringLiteral("line %1, %2").arg(i + 1).arg(QLatin1String(line.code)).toStdString());
        EXPECT_EQ(count.productCode, QLatin1String(line.code));
        EXPECT_EQ(count.lotId.value_or(0), line.storedLot);
        EXPECT_DOUBLE_EQ(count.box, line.storedBoxes);
        if (line.storedPieces >= 0)
            EXPECT_DOUBLE_EQ(count.unit, line.storedPieces);
        if (line.storedWeight >= 0)
            EXPECT_DOUBLE_EQ(count.weight, line.storedWeight);
    }
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

} // namespace
} // namespace zavo::testing
