/*
 * Acts on paint events as an event filter: when a widget with an enabled effect is about to be
 * painted, its descendants are searched for another enabled effect, and the first that counts
 * fails the test.
 */
#include "nested_fades.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QWidget>

#include <gtest/gtest.h>

#include <sstream>

namespace zavo::test {

namespace {

bool drawsAnEffect(const QWidget *widget)
{
    return widget->graphicsEffect() && widget->graphicsEffect()->isEnabled();
}

void describe(std::ostream &out, const QWidget *widget)
{
    out << widget->metaObject()->className() << " \"" << widget->objectName().toStdString() << '"';
}

} // namespace

bool NestedFadeWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (!drawsAnEffect(widget))
        return false;
    for (const QWidget *inner : widget->findChildren<QWidget *>()) {
        // A hidden inner widget would not be drawn anyway, and one that is a window is painted on
        // its own, outside the outer effect.
        if (!drawsAnEffect(inner) || !inner->isVisibleTo(widget) || inner->isWindow())
            continue;
        std::ostringstream message;
        describe(message, inner);
        message << " carries a graphics effect inside that of ";
        describe(message, widget);
        message << ": Qt does not draw it";
        ADD_FAILURE() << message.str();
        break;
    }
    return false;
}

} // namespace zavo::test
