/*
 * Lays out one replaceable component and an arrow in a row and paints a rounded outline around
 * them. The arrow's colour follows the theme, while its size, the margins and the gap are set by
 * relayout, at construction and at each rescale event.
 */
#include "components/dropdown/outlined_dropdown_button.h"

#include "extensions/scale.h"
#include "theme/follow_theme.h"
#include "theme/halvo_styles.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace zavo {

OutlinedDropdownButton::OutlinedDropdownButton(QWidget *component,
                                               QMarginsF padding,
                                               QWidget *parent)
    : QWidget(parent)
    , m_padding(padding)
{
    // Clicks pass through the face and its children to the widget beneath, which has to handle
    // them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_row = new QHBoxLayout(this);
    m_row->setSizeConstraint(QLayout::SetDefaultConstraint);
    const auto icon = HalvoDropdownStyle(this).iconStyle();
    m_arrow = new KitIconWidget(KitIcon::dropdownArrow, icon.color, icon.size, this);
    followTheme(m_arrow, [this] { m_arrow->setColour(HalvoDropdownStyle(this).iconStyle().color); });
    m_row->addStretch(0);
    m_row->addWidget(m_arrow, 0, Qt::AlignVCenter);
    // Comes after the spacer and the arrow are in the row, as the component is inserted at index
    // 0, before both.
    setComponent(component);
    Scale::follow(this);
    relayout();
}

void OutlinedDropdownButton::setComponent(QWidget *component)
{
    // Without this test, setting the same widget again would schedule the shown component for
    // deletion.
    if (m_component == component)
        return;
    if (m_component) {
        m_row->removeWidget(m_component);
        // Deletion waits for the event loop, so a component may be replaced from within its own
        // signal handler.
        m_component->deleteLater();
    }
    m_component = component;
    if (m_component) {
        m_component->setParent(this);
        m_component->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_row->insertWidget(0, m_component, 1, Qt::AlignVCenter);
        // Qt hides a widget when its parent changes, so it must be shown again.
        m_component->show();
    }
}

QColor OutlinedDropdownButton::borderColour() const
{
    const auto &theme = ZavoTheme::current();
    return theme.outline.isValid() ? theme.outline : theme.onBackground;
}

void OutlinedDropdownButton::relayout()
{
    m_row->setContentsMargins(m_padding.toMargins());
    m_row->setSpacing(int(gapForWindowWidth(Scale::of(this).screenWidth())));
    const auto icon = HalvoDropdownStyle(this).iconStyle();
    m_arrow->setIconSize(icon.size);
}

bool OutlinedDropdownButton::event(QEvent *event)
{
    if (event->type() == Scale::rescaleEventType())
        relayout();
    return QWidget::event(event);
}

void OutlinedDropdownButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(borderColour(), 1));
    painter.setBrush(Qt::NoBrush);
    // The 1 pixel pen is centred on the path, so half a pixel of inset keeps it inside: at a width
    // of 100 the path runs from 0.5 to 99.5 and the line fills 0 to 100.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

} // namespace zavo

#include "moc_outlined_dropdown_button.cpp"
