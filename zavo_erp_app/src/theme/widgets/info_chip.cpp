/*
 * Paints a tinted pill with an icon, a label and an optional value in heavier type. The size hint
 * and the painting each add up the same icon, gap, label, space and value widths, so a change to
 * one has to be made in the other. Fonts, scale and theme are looked up at each use, so nothing
 * has to be refreshed when they change.
 */
#include "theme/widgets/info_chip.h"

#include "extensions/scale.h"
#include "extensions/visible_text.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QPainter>

namespace zavo {

namespace {
// Fixed sizes, not passed through Scale, unlike the padding and the fonts.
constexpr int kIcon = 12;
constexpr int kGap = 4;
} // namespace

InfoChip::InfoChip(
    KitIcon icon, const QString &label, const QString &value, QColor colour, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_label(label)
    , m_value(value)
    , m_colour(colour)
{}

// Without a value the label is the main text and takes the heavier weight. The test is for a null
// string: an empty one that is not null still counts as a value.
QFont InfoChip::labelFont() const
{
    return ZavoTheme::font(TextStyle::labelSmall,
                           Scale::of(this),
                           m_value.isNull() ? QFont::DemiBold : QFont::Normal);
}

QFont InfoChip::valueFont() const
{
    return ZavoTheme::font(TextStyle::labelSmall, Scale::of(this), QFont::DemiBold);
}

QSize InfoChip::sizeHint() const
{
    const Scale scale = Scale::of(this);
    const QFontMetrics label(labelFont()), value(valueFont());
    int width = kIcon + kGap + label.horizontalAdvance(visibleText(m_label));
    if (!m_value.isNull())
        width += label.horizontalAdvance(QStringLiteral(" "))
                 + value.horizontalAdvance(visibleText(m_value));
    // Padding goes on both sides: a label 50 wide without a value makes 12 + 4 + 50 = 66, and 98
    // when sw(16) is 16. The height allows for the icon in case the text is lower.
    return QSize(int(width + scale.sw(16) * 2),
                 int(std::max(label.height(), kIcon) + scale.sh(4) * 2));
}

void InfoChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Scale scale = Scale::of(this);
    QColor tint = m_colour;
    tint.setAlphaF(0.2f);
    const double radius = scale.sf(16);
    painter.setPen(QPen(tint, 1));
    painter.setBrush(tint);
    // The half-pixel inset keeps the 1 wide outline wholly inside the widget and on whole pixels.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    double x = scale.sw(16);
    // The tint lets the surface behind show through, so the ink is fitted to the theme's surfaces;
    // icon, label and value share it.
    const QColor ink = readableOnThemeFill(ZavoTheme::current(), m_colour, tint);
    paintKitIcon(painter, QRectF(x, (height() - kIcon) / 2.0, kIcon, kIcon), m_icon, ink);
    x += kIcon + kGap;
    painter.setPen(ink);
    painter.setFont(labelFont());
    // The space is part of the label's text, so its width in the label font moves the value along,
    // as sizeHint() reckons.
    const QString label = m_value.isNull() ? visibleText(m_label)
                                           : visibleText(m_label) + QLatin1Char(' ');
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, label);
    if (!m_value.isNull()) {
        x += QFontMetrics(labelFont()).horizontalAdvance(label);
        painter.setFont(valueFont());
        painter.drawText(QRectF(x, 0, width() - x, height()),
                         Qt::AlignVCenter | Qt::AlignLeft,
                         visibleText(m_value));
    }
}

} // namespace zavo

#include "moc_info_chip.cpp"
