#include "components/route_wrapper/shell_page_room.h"

#include <QApplication>
#include <QKeyEvent>

namespace zavo {

ShellPageRoom::ShellPageRoom(QWidget *pages, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("shellPageRoom"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    setWidget(pages);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        follow(now);
    });
}

void ShellPageRoom::keyPressEvent(QKeyEvent *event)
{
    // Arrows and page keys belong to the page and to what is above it.
    event->ignore();
}

void ShellPageRoom::follow(QWidget *focused)
{
    QWidget *pages = widget();
    if (!focused || !pages || !pages->isAncestorOf(focused) || !isVisible())
        return;
    // The scroll areas inside the page show the control first, the innermost
    // first, as Tab makes them do: this room then follows where it is drawn.
    for (QWidget *up = focused->parentWidget(); up && up != pages; up = up->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(up);
            area && area->widget() && area->widget()->isAncestorOf(focused))
            area->ensureWidgetVisible(focused);
    if (pages->width() <= viewport()->width() && pages->height() <= viewport()->height())
        return;
    ensureWidgetVisible(focused, 0, 0);
}

} // namespace zavo
