// Columns lend the width their texts leave free: first to the codes,
// numbers and headings that must show whole, then to the sentences that
// would otherwise end with an ellipsis.
#include "components/data_list/column_balance.h"

#include <gtest/gtest.h>

namespace {

using zavo::ColumnNeed;

// Widths are moved, not made: in each row the expected widths add up to the same total as the
// first numbers of the columns, such as 220 + 150 + 60 = 430 = 210 + 150 + 70.
TEST(ColumnBalance, CodesFirstThenSentencesTakeTheRoomOthersLeave)
{
    // In the row of codes before sentences, the third column keeps 60 of its 100 and lends 40. The
    // first takes 30 of them to reach 130, and the 10 left go to the sentence of the second, which
    // ends at 110 though it could use 200.
    const struct
    {
        const char *what;
        QList<ColumnNeed> columns;
        QList<double> widths;
    } cases[] = {
        {"a unit takes what the designation leaves",
         {{100, 40, 60, true}, {100, 120, 120, true}},
         {80, 120}},
        {"not room enough: what there is",
         {{100, 90, 90, true}, {100, 130, 130, true}},
         {90, 110}},
        {"a sentence takes what a code column leaves",
         {{100, 50, 300, true}, {100, 30, 40, true}},
         {160, 40}},
        {"codes before sentences",
         {{100, 130, 130, true}, {100, 40, 200, true}, {100, 40, 60, true}},
         {130, 110, 60}},
        {"a technical column neither lends nor takes",
         {{50, 0, 0, false}, {100, 140, 140, true}, {100, 20, 20, true}},
         {50, 140, 60}},
        {"a column of a set width takes what its codes need, not its sentences",
         {{50, 70, 90, false, true}, {100, 20, 200, true}, {100, 20, 40, true}},
         {70, 140, 40}},
        {"columns of set widths lend to a heading the flexible ones cannot hold",
         {{220, 90, 90, false, true}, {150, 150, 150, false, true}, {60, 70, 200, true}},
         {210, 150, 70}},
        {"everything fits: the classes' widths",
         {{100, 20, 50, true}, {200, 20, 50, true}},
         {100, 200}},
    };
    for (const auto &c : cases) {
        const QList<double> widths = zavo::balancedColumnWidths(c.columns);
        // Stops on a wrong count, because the loop reads both lists by the same index.
        ASSERT_EQ(widths.size(), c.widths.size()) << c.what;
        for (qsizetype i = 0; i < widths.size(); ++i)
            EXPECT_NEAR(widths[i], c.widths[i], 1e-9) << c.what << ", column " << i;
    }
}

} // namespace
