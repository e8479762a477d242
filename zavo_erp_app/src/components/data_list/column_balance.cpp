#include "components/data_list/column_balance.h"

#include <algorithm>

namespace zavo {

QList<double> balancedColumnWidths(const QList<ColumnNeed> &columns)
{
    QList<double> widths;
    double lacking = 0, spare = 0;
    for (const ColumnNeed &column : columns) {
        widths.append(column.given);
        if (!column.flexible)
            continue;
        lacking += std::max(0.0, column.natural - column.given);
        spare += std::max(0.0, column.given - column.natural);
    }
    const double moved = std::min(lacking, spare);
    if (moved <= 0)
        return widths;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const ColumnNeed &column = columns[c];
        if (!column.flexible)
            continue;
        if (column.natural > column.given)
            widths[c] += (column.natural - column.given) / lacking * moved;
        else
            widths[c] -= (column.given - column.natural) / spare * moved;
    }
    return widths;
}

} // namespace zavo
