/*
 * Paints a rounded panel behind one content widget and keeps room for its shadow inside the
 * widget's own rectangle. The setters for padding and shadows go through relayout, which turns the
 * padding plus the shadow's extent into layout margins; paintEvent insets the box by the same
 * extent, so content and background stay aligned. Optional settings are resolved when used, so an
 * unset one follows the current theme and scale.
 */
#include "theme/components/zavo_card.h"

#include "extensions/scale.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace zavo {

namespace {
constexpr double kRadius = 8;
}

ZavoCard::ZavoCard(QWidget *content, QWidget *parent)
    : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(0);
    // Needs m_layout to exist already, since the content is added to it.
    setContent(content);
    Scale::follow(this);
    relayout();
}

QList<BoxShadow> ZavoCard::shadowsFromStyle(QColor base)
{
    base.setAlphaF(0.1f);
    return {BoxShadow{base, {}, 5}, BoxShadow{base, {}, 1}};
}

void ZavoCard::setContent(QWidget *content)
{
    // Setting the same widget again must stop here, or the card would delete the content it goes
    // on showing.
    if (m_content == content)
        return;
    // The card disposes of the content it replaces. The deletion is deferred, so the old widget
    // can still finish an event it is handling.
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    if (m_content)
        m_layout->addWidget(m_content);
}

void ZavoCard::setPadding(std::optional<QMarginsF> padding)
{
    m_padding = padding;
    relayout();
}
void ZavoCard::setShadows(std::optional<QList<BoxShadow>> shadows)
{
    m_shadows = std::move(shadows);
    relayout();
}
void ZavoCard::setShadowStyle(std::optional<BoxShadowStyleEnum> style)
{
    m_shadowStyle = style;
    relayout();
}
void ZavoCard::setBackground(std::optional<QColor> color)
{
    // A colour does not change the margins, so a repaint is enough.
    m_background = color;
    update();
}

QList<BoxShadow> ZavoCard::effectiveShadows() const
{
    // An explicit list wins even when it is empty, which turns off the shadows of a style set
    // earlier.
    if (m_shadows)
        return *m_shadows;
    if (m_shadowStyle) {
        // The dark theme has no outline-variant role of its own: its on-background.
        const QColor base = ZavoTheme::isDark() ? ZavoTheme::current().onBackground
                                                : QColor(Qt::black);
        return shadowsFromStyle(base);
    }
    return {};
}

QColor ZavoCard::effectiveBackground() const
{
    if (m_background)
        return *m_background;
    return ZavoTheme::current().dialogBackground;
}

QMarginsF ZavoCard::effectivePadding() const
{
    if (m_padding)
        return *m_padding;
    const double p = Scale::of(this).sw(16);
    return {p, p, p, p};
}

void ZavoCard::relayout()
{
    const double extent = shadowExtent(effectiveShadows());
    // A padding of 16 and a shadow extent of 5 give margins of 21 on that side.
    const QMarginsF m = effectivePadding() + QMarginsF(extent, extent, extent, extent);
    m_layout->setContentsMargins(int(std::lround(m.left())),
                                 int(std::lround(m.top())),
                                 int(std::lround(m.right())),
                                 int(std::lround(m.bottom())));
    update();
}

bool ZavoCard::event(QEvent *event)
{
    if (event->type() == Scale::rescaleEventType() || event->type() == QEvent::Show)
        relayout();
    return QWidget::event(event);
}

void ZavoCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto shadows = effectiveShadows();
    const double extent = shadowExtent(shadows);
    const QRectF box = QRectF(rect()).adjusted(extent, extent, -extent, -extent);
    // Shadows go first so that the background covers their middle. A widget no larger than twice
    // the extent leaves no valid box, and no pixmap is made for it.
    if (!shadows.isEmpty() && box.isValid())
        p.drawPixmap(QPointF(0, 0), shadowPixmap(box.size(), kRadius, shadows));
    p.setPen(Qt::NoPen);
    p.setBrush(effectiveBackground());
    p.drawRoundedRect(box, kRadius, kRadius);
}

} // namespace zavo

#include "moc_zavo_card.cpp"
