#pragma once

// The keys on rows a page or dialog builds again as they change (cards of a
// header's fees, lines of an invoice's breakdown): a row's stops are the
// controls Tab reaches in it, in the order they were made.
#include <QList>

#include <optional>

class QLayout;
class QWidget;

namespace zavo {

// Where the keys are among the rows of a layout: the row's place and the
// stop's place in it.
struct RowStop
{
    int row = 0;
    int stop = 0;
};

// The stops of `row`, those not shown yet included.
QList<QWidget *> rowStops(QWidget *row);

// The stop that has the keys, when one of the rows of `rows` has them.
std::optional<RowStop> focusedRowStop(const QLayout *rows);

// Gives the keys to the same stop of the row now at that place, or of the
// last row when the rows end before it (the one removed was last), or to
// `otherwise` once no row is left: a row removed or built again does not
// leave them on a control gone. A stop that cannot take them now (disabled)
// hands them to the next of its row that can, else to the one before.
void focusRowStop(const QLayout *rows, RowStop at, QWidget *otherwise);

// Tab goes through the rows' stops as laid out, after `before` (when given)
// and on to `after` in order, though the rows were made after the widgets
// around them.
void chainRowStops(const QLayout *rows, QWidget *before, const QList<QWidget *> &after);

} // namespace zavo
