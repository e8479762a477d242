/*
 * Wraps a widget in a resizable scroll area and clears the fill of viewport and content, the
 * latter after setWidget, which would turn it on again.
 */
#include "theme/surface_scroll.h"

#include <QScrollArea>

namespace zavo {

QScrollArea *surfaceScroll(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return scroll;
}

} // namespace zavo
