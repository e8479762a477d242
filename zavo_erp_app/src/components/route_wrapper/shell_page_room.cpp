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
    if (pages->width() <= viewport()->width() && pages->height() <= viewport()->height())
        return;
    ensureWidgetVisible(focused, 0, 0);
}

} // namespace zavo
