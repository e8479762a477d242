#pragma once

// Lends the spare width of list columns to the columns whose texts need it.
#include <QList>

namespace zavo {

struct ColumnNeed
{
    double given = 0;   // the width the column's class gives it
    double least = 0;   // what its heading, codes, numbers and chips need: never cut
    double natural = 0; // what all its shown texts need, sentences included
    bool flexible = false; // lends and takes; a technical column does neither
    bool fixed = false;    // a width set by its page: takes only what its codes need
};

// The widths after the columns that need more than they are given take it
// from the flexible columns that need less, each lending no more than its
// spare width and each taking in proportion to what it lacks; first for
// what must show whole, then for the sentences that would otherwise be cut
// with an ellipsis. The total is kept.
QList<double> balancedColumnWidths(const QList<ColumnNeed> &columns);

} // namespace zavo
