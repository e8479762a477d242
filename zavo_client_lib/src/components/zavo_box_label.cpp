#include "components/zavo_box_label.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace zavo {

ZavoBoxLabel::ZavoBoxLabel(QWidget *parent)
    : QLabel(parent)
{}

void ZavoBoxLabel::setBox(const RoundedBoxLook &look, const QMargins &padding)
{
    RoundedBoxLook sheetLook = look;
    sheetLook.outline = RoundedBoxLook::Outline::StyleSheet;
    if (sheetLook == m_look && padding == m_padding)
        return;
    m_look = sheetLook;
    m_padding = padding;
    applyMargins();
    update();
}

// The text sits inside the border and the padding. Polishing under the
// application's style sheet puts a frame's margins back to its own: they
// are set again then.
void ZavoBoxLabel::applyMargins()
{
    // A style sheet's border takes whole pixels of the contents' space.
    const int border = int(std::ceil(std::max<qreal>(0, m_look.borderWidth)));
    const QMargins margins = m_padding + QMargins(border, border, border, border);
    if (margins != contentsMargins())
        setContentsMargins(margins);
    applyIndent();
}

// A label whose sheet gives it a border or a padding has a frame, and a
// framed label with no indent of its own sets its text in by half an "x".
void ZavoBoxLabel::applyIndent()
{
    const QMargins m = contentsMargins();
    const bool framed = m.left() > 0 || m.top() > 0 || m.right() > 0 || m.bottom() > 0;
    const int indent = framed ? fontMetrics().horizontalAdvance(u'x') / 2 : -1;
    if (indent != this->indent())
        setIndent(indent);
}

void ZavoBoxLabel::setTextColor(std::optional<QColor> color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    applyTextColor();
}

void ZavoBoxLabel::applyTextColor()
{
    if (!m_textColor)
        return;
    QPalette shades = palette();
    if (shades.color(QPalette::Active, foregroundRole()) == *m_textColor
        && shades.color(QPalette::Disabled, foregroundRole()) == *m_textColor
        && shades.color(QPalette::Inactive, foregroundRole()) == *m_textColor)
        return;
    shades.setColor(QPalette::All, foregroundRole(), *m_textColor);
    setPalette(shades);
}

bool ZavoBoxLabel::event(QEvent *event)
{
    const bool handled = QLabel::event(event);
    // Polishing under the application's style sheet may put the palette and
    // the margins back.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) {
        applyTextColor();
        applyMargins();
    } else if (event->type() == QEvent::FontChange) {
        applyIndent();
    }
    return handled;
}

void ZavoBoxLabel::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        paintRoundedBox(painter, rect(), m_look);
    }
    QLabel::paintEvent(event);
}

} // namespace zavo
