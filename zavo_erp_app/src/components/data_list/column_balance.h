#pragma once

// Lends the spare width of list columns to the columns whose texts need it.
#include <QList>

namespace zavo {

struct ColumnNeed
{
    double given = 0;   // the width the column's class gives it
    double natural = 0; // the width its heading and shown texts need
    bool flexible = false; // a fixed or technical column keeps its width
};

// The widths after the columns that need more than they are given take it
// from the flexible columns that need less, each lending no more than its
// spare width and each taking in proportion to what it lacks: the total is
// kept, and no column is made narrower than its texts.
QList<double> balancedColumnWidths(const QList<ColumnNeed> &columns);

} // namespace zavo
