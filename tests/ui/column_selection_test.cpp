/*
 * Checks how a list of columns is chosen and ordered, and how a column gets its label. A
 * ColumnSelection holds the chosen names and the available ones, and its calls change both lists
 * in place, so the steps of the second test build on each other. Labels come from a
 * ColumnsProvider given a catalogue for products alone, which lets the last test also ask for a
 * list that has none.
 */
#include "pages/settings/configuration/column_selection.h"

#include "columns_fixture.h"
#include "notifier/providers/columns_provider.h"

#include <gtest/gtest.h>

namespace {

using namespace zavo;

const QStringList kABCD{"A", "B", "C", "D"};

TEST(ColumnSelection, ADroppedCardTakesTheTargetsPlaceAndThoseBetweenMoveByOne)
{
    struct Case
    {
        int from, to;
        QStringList expected;
    };
    const QList<Case> cases{
        {0, 2, {"B", "C", "A", "D"}},
        {3, 1, {"A", "D", "B", "C"}},
        {1, 1, kABCD},  // on itself
        {0, 3, {"B", "C", "D", "A"}},
        {3, 0, {"D", "A", "B", "C"}},
        {4, 0, kABCD},  // no such card
        {-1, 2, kABCD},
    };
    for (const Case &c : cases) {
        // Made anew for each case, since move() reorders it in place. From 0 to 2, A is taken out
        // and put at index 2 of what is left, B, C, D, giving B, C, A, D.
        ColumnSelection selection{kABCD, {}};
        selection.move(c.from, c.to);
        EXPECT_EQ(selection.selected, c.expected) << "#" << c.from + 1 << " on #" << c.to + 1;
    }
}

TEST(ColumnSelection, TheCatalogueRestIsAvailableAndRemovedNamesGoToTheEnd)
{
    // The rest keeps the catalogue's order, and its empty name is left out.
    ColumnSelection selection = ColumnSelection::of({"C", "A"}, {"A", "B", "", "C", "D"});
    EXPECT_EQ(selection.selected, (QStringList{"C", "A"}));
    EXPECT_EQ(selection.available, (QStringList{"B", "D"}));

    selection.remove("C");
    EXPECT_EQ(selection.selected, QStringList{"A"});
    EXPECT_EQ(selection.available, (QStringList{"B", "D", "C"})) << "put back at the end";

    selection.add("D");
    EXPECT_EQ(selection.selected, (QStringList{"A", "D"})) << "added as the last card";
    EXPECT_EQ(selection.available, (QStringList{"B", "C"}));

    // Z is in neither list, so adding it must not invent a card, nor removing it an available
    // name.
    selection.add("Z");
    selection.remove("Z");
    EXPECT_EQ(selection.selected, (QStringList{"A", "D"})) << "unknown names change nothing";
    EXPECT_EQ(selection.available, (QStringList{"B", "C"}));
}

TEST(ColumnSelection, LabelsComeFromTheCatalogueOrAreTheNameItself)
{
    auto fish = std::make_shared<zavo::test::columns::FishCatalogue>();
    ColumnsProvider provider{nullptr, {{ColumnType::product, fish}}};
    const QString code = provider.allColumnNames(nullptr, ColumnType::product).first();
    EXPECT_EQ(provider.columnLabel(nullptr, ColumnType::product, code),
              fish->getColumnByName(code, nullptr)->label);
    EXPECT_EQ(provider.columnLabel(nullptr, ColumnType::product, "noSuchColumn"), "noSuchColumn");
    EXPECT_EQ(provider.columnLabel(nullptr, ColumnType::customer, "code"), "code")
        << "a list without catalogue";
}

} // namespace
