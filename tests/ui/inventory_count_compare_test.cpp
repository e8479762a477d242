// The count control's comparison of a line's entries with its theory: the
// sum of the entries as typed, and its colour against the theoretical stock.
#include "pages/inventory/views/inventory_details_view.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace zavo::test {
namespace {

// Colour expected when the entries exceed the theory; kLess stands for entries below it and
// kAsTheory for a match.
constexpr QRgb kMore = 0xFF22C55E;
constexpr QRgb kLess = 0xFFEF4444;
constexpr QRgb kAsTheory = 0xFF525252;

// Each weight goes into all three quantities of its movement, so one row of the table checks the
// box, piece and weight totals alike.
InventoryDetail countedIn(std::initializer_list<double> weights)
{
    InventoryDetail line;
    for (double weight : weights) {
        InventoryMovement entry;
        entry.box = weight;
        entry.unit = weight;
        entry.weight = weight;
        line.movements.append(entry);
    }
    return line;
}

TEST(InventoryCountCompare, EntriesAddUpAsTypedAgainstTheTheory)
{
    // In doubles 0.1 + 0.2 gives 0.30000000000000004 and 0.7 + 0.1 + 0.1 falls just short of 0.9,
    // yet both must count as equal to their theory. The 0.301 and 0.299 rows bound that tolerance:
    // a gap of 0.001 still takes a colour although both texts read 0.30.
    const struct
    {
        std::initializer_list<double> entries;
        double theory;
        const char *text;
        QRgb colour;
    } cases[] = {
        {{0.1, 0.2}, 0.3, "0.30 / 0.30", kAsTheory},
        {{1.1, 2.2}, 3.3, "3.30 / 3.30", kAsTheory},
        {{0.7, 0.1, 0.1}, 0.9, "0.90 / 0.90", kAsTheory},
        {{0.1, 0.2}, 0.301, "0.30 / 0.30", kLess},
        {{0.1, 0.2}, 0.299, "0.30 / 0.30", kMore},
        {{}, 0, "0.00 / 0.00", kAsTheory},
    };
    for (const auto &c : cases) {
        const InventoryDetailsView::Counted counted = InventoryDetailsView::countedOf(countedIn(c.entries));
        const ZavoDataCell cell = InventoryDetailsView::compareCell(c.theory, counted.weight);
        EXPECT_EQ(cell.text, QString::fromLatin1(c.text)) << c.theory;
        // Fatal, because the next lines dereference the foreground.
        ASSERT_TRUE(cell.foreground) << c.theory;
        EXPECT_EQ(cell.foreground->rgba(), c.colour) << c.text << " against " << c.theory;
        EXPECT_EQ(InventoryDetailsView::compareCell(c.theory, counted.box).foreground->rgba(), c.colour)
            << "boxes of " << c.text;
        EXPECT_EQ(InventoryDetailsView::compareCell(c.theory, counted.unit).foreground->rgba(), c.colour)
            << "pieces of " << c.text;
    }
}

} // namespace
} // namespace zavo::test
