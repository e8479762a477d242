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
        const QList<QWidget *> stops = rowStops(row);
        if (!stops.isEmpty()) {
            target = stops[std::min(at.stop, int(stops.size()) - 1)];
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
