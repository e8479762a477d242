#include "helpers/row_stops.h"

#include <QApplication>
#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace zavo {

namespace {

bool takenAway(const QWidget *widget)
{
    return widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// The rows of the layout, those just added included (their layout shows
// them on the next turn), not those taken away.
QList<QWidget *> rowsOf(const QLayout *rows)
{
    QList<QWidget *> shown;
    for (int i = 0; i < rows->count(); ++i)
        if (QWidget *row = rows->itemAt(i)->widget(); row && !takenAway(row))
            shown.append(row);
    return shown;
}

// The stop at `at` (the last when the row has fewer), or, when that one
// cannot take the keys now (a "−" with nothing left to take off), the next
// of the row that can, else the one before.
QWidget *enabledStopNear(const QList<QWidget *> &stops, int at)
{
    if (stops.isEmpty())
        return nullptr;
    const int from = std::min(at, int(stops.size()) - 1);
    for (int i = from; i < stops.size(); ++i)
        if (stops[i]->isEnabled())
            return stops[i];
    for (int i = from - 1; i >= 0; --i)
        if (stops[i]->isEnabled())
            return stops[i];
    return nullptr;
}

} // namespace

QList<QWidget *> rowStops(QWidget *row)
{
    QList<QWidget *> stops;
    QList<QWidget *> candidates{row};
    candidates << row->findChildren<QWidget *>();
    for (QWidget *w : std::as_const(candidates))
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisibleTo(row))
            stops.append(w);
    return stops;
}

std::optional<RowStop> focusedRowStop(const QLayout *rows)
{
    QWidget *focused = QApplication::focusWidget();
    const QList<QWidget *> shown = rowsOf(rows);
    for (int row = 0; focused && row < shown.size(); ++row) {
        const int stop = int(rowStops(shown[row]).indexOf(focused));
        if (stop >= 0)
            return RowStop{row, stop};
    }
    return std::nullopt;
}

void focusRowStop(const QLayout *rows, RowStop at, QWidget *otherwise)
{
    const QList<QWidget *> shown = rowsOf(rows);
    QWidget *target = otherwise;
    if (!shown.isEmpty()) {
        QWidget *row = shown[std::min(at.row, int(shown.size()) - 1)];
        if (QWidget *stop = enabledStopNear(rowStops(row), at.stop)) {
            target = stop;
            row->show(); // now rather than on the layout's next turn, to take the keys
        }
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void chainRowStops(const QLayout *rows, QWidget *before, const QList<QWidget *> &after)
{
    QList<QWidget *> order;
    if (before)
        order.append(before);
    for (QWidget *row : rowsOf(rows))
        order << rowStops(row);
    for (QWidget *w : after)
        if (w)
            order.append(w);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace zavo
