/*
 * Paints a button's box through paintRoundedBox and leaves the label and focus frame to the style.
 * setBox stores the look, and each paint asks paintsItsBox whether to use it or hand the whole
 * button to QPushButton.
 */
#include "components/zavo_box_button.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace zavo {

ZavoBoxButton::ZavoBoxButton(QWidget *parent)
    : QPushButton(parent)
{}

void ZavoBoxButton::setBox(std::optional<RoundedBoxLook> look)
{
    // The outline is set before the comparison, since the stored look always carries it; otherwise
    // an unchanged look could seem new and repaint.
    if (look)
        look->outline = RoundedBoxLook::Outline::StyleSheet;
    if (look == m_look)
        return;
    m_look = look;
    update();
}

bool ZavoBoxButton::paintsItsBox() const
{
    return m_look && isEnabled() && !menu() && !isFlat();
}

// What the style paints for a push button, its bevel aside: the label in
// the contents, then the focus frame.
void ZavoBoxButton::paintEvent(QPaintEvent *event)
{
    if (!paintsItsBox()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    paintRoundedBox(painter, rect(), *m_look);
    QStyleOptionButton label = option;
    // The label gets its own copy of the option, so the focus rectangle below is still computed
    // from the full button.
    label.rect = painter.style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawControl(QStyle::CE_PushButtonLabel, label);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = painter.style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace zavo
