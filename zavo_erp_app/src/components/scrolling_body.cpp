#include "components/scrolling_body.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace zavo {

QVBoxLayout *addScrollingBody(QWidget *page, const QString &bodyName)
{
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The keyboard goes to the page's controls, never to the invisible frame
    // around them; the frame follows the focused control into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroll);
    auto *body = new QWidget(scroll);
    body->setObjectName(bodyName);
    scroll->setWidget(body);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);
    return column;
}

} // namespace zavo
