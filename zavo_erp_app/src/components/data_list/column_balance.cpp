#include "components/data_list/column_balance.h"

#include <algorithm>

namespace zavo {

namespace {

// One round of lending: each column that takes, towards `target` of it,
// from the spare width of the columns `lends` names.
void lend(QList<double> &widths,
          const QList<ColumnNeed> &columns,
          double ColumnNeed::*target,
          bool (*lends)(const ColumnNeed &))
{
    const auto takes = [&](const ColumnNeed &column) {
        return column.flexible || (column.fixed && target == &ColumnNeed::least);
    };
    double lacking = 0, spare = 0;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const double want = columns[c].*target;
        if (takes(columns[c]))
            lacking += std::max(0.0, want - widths[c]);
        if (lends(columns[c]))
            spare += std::max(0.0, widths[c] - std::max(want, columns[c].least));
    }
    const double moved = std::min(lacking, spare);
    if (moved <= 0)
        return;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const double want = columns[c].*target;
        if (want > widths[c] && takes(columns[c]))
            widths[c] += (want - widths[c]) / lacking * moved;
        else if (const double free = widths[c] - std::max(want, columns[c].least);
                 free > 0 && lends(columns[c]))
            widths[c] -= free / spare * moved;
    }
}

bool isFlexible(const ColumnNeed &column)
{
    return column.flexible;
}

bool isSetByPage(const ColumnNeed &column)
{
    return column.fixed;
}

} // namespace

QList<double> balancedColumnWidths(const QList<ColumnNeed> &columns)
{
    QList<double> widths;
    for (const ColumnNeed &column : columns)
        widths.append(column.given);
    lend(widths, columns, &ColumnNeed::least, isFlexible);
    // A width a page set is a wish: a heading or a code cut is a fault.
    lend(widths, columns, &ColumnNeed::least, isSetByPage);
    lend(widths, columns, &ColumnNeed::natural, isFlexible);
    return widths;
}

} // namespace zavo
