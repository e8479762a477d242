#include "components/route_wrapper/shell_page_room.h"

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
}

void ShellPageRoom::keyPressEvent(QKeyEvent *event)
{
    // Arrows and page keys belong to the page and to what is above it.
    event->ignore();
}

} // namespace zavo
