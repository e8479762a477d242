/*
 * Draws a moon or a sun for the current mode and reports presses to a callback. A press only asks
 * for the opposite mode: m_dark, and with it the picture, changes when the owner answers through
 * setDark().
 */
#include "widgets/theme_toggler.h"

#include "components/key_tap.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "theme/zavo_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace zavo {

ThemeToggler::ThemeToggler(bool isDark, std::function<void(bool)> onToggle, QWidget *parent)
    : QAbstractButton(parent)
    , m_dark(isDark)
    , m_onToggle(std::move(onToggle))
{
    setObjectName(QStringLiteral("ThemeToggler"));
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab; a click leaves the focus where it was.
    reachByTab(this);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onToggle)
            m_onToggle(!m_dark);
    });
    followLanguage(this, [this] { setToolTip(tx("Theme", "Thème")); });
}

void ThemeToggler::setDark(bool isDark)
{
    m_dark = isDark;
    update();
}

void ThemeToggler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The theme's icon colour may be absent; the palette's button text colour then takes its
    // place.
    const QColor colour = ZavoTheme::current().iconColor.value_or(
        palette().color(QPalette::ButtonText));
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    const QPointF centre = QRectF(rect()).center();
    // At the hinted size of 32 by 32, r is 7.04 and the sun's rays end 2.1 r, about 14.8, from the
    // centre, just inside the half-width of 16.
    const double r = qMin(width(), height()) * 0.22;
    if (m_dark) {
        // Moon outline: a disc with a smaller disc bitten out of its upper right.
        QPainterPath disc;
        disc.addEllipse(centre, r * 1.4, r * 1.4);
        QPainterPath bite;
        bite.addEllipse(centre + QPointF(r * 0.8, -r * 0.6), r * 1.2, r * 1.2);
        painter.drawPath(disc.subtracted(bite));
    } else {
        // Sun outline: a circle and eight rays.
        painter.drawEllipse(centre, r, r);
        for (int i = 0; i < 8; ++i) {
            // Steps of an eighth of a turn; each ray starts at 1.5 r, which leaves a gap around
            // the circle.
            const double a = i * M_PI / 4;
            const QPointF d(qCos(a), qSin(a));
            painter.drawLine(centre + d * (r * 1.5), centre + d * (r * 2.1));
        }
    }
}

} // namespace zavo

#include "moc_theme_toggler.cpp"
