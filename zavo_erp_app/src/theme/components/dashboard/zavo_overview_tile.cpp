/*
 * Shows a number with a caption beside an icon in a rounded box, and acts as a button only when it
 * was given a callback. The child widgets draw the digit, caption and icon, while the tile paints
 * the background, border and shadow behind them. Everything that depends on theme or scale is set
 * in restyle(), which runs at the end of the constructor and again on theme, scale, palette and
 * style changes. Fills and shadows are instead worked out when painting, so a change of hover or
 * focus needs no more than update().
 */
#include "theme/components/dashboard/zavo_overview_tile.h"

#include "extensions/scale.h"
#include "styles/zavo_input_styles.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "theme/zavo_theme.h"
#include "widgets/tile_keys.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace zavo {

namespace {
// Equals the reach of the shadow in currentShadows(), blur 4 plus offset 4. A larger shadow needs
// a larger margin here, or the widget's edge would cut it off.
constexpr double kShadowMargin = 8; // room kept for the hover shadow

// The rounded box that holds the icon.
class IconBox : public QWidget
{
public:
    // The fill is a function asked at each paint, so the box follows the theme without being told
    // a new colour.
    IconBox(QWidget *parent, std::function<QColor()> fill)
        : QWidget(parent)
        , m_fill(std::move(fill))
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_fill());
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }

private:
    std::function<QColor()> m_fill;
};
} // namespace

QColor ZavoOverviewTile::paleTint(const QColor &accent, double lightness)
{
    // Keeps the accent's hue and alpha but fixes the saturation, so tiles with different accents
    // look equally strong. The caller picks the lightness: near 1 for light themes, low for dark
    // ones.
    const QColor hsl = accent.toHsl();
    return QColor::fromHslF(hsl.hslHueF(), 0.6f, float(lightness), hsl.alphaF());
}

ZavoOverviewTile::ZavoOverviewTile(qint64 value,
                                   const QString &title,
                                   KitIcon icon,
                                   QColor colour,
                                   ZavoOverviewTileStyle style,
                                   std::function<void()> onTap,
                                   QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_icon(icon)
    , m_colour(colour)
    , m_style(style)
    , m_onTap(std::move(onTap))
{
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A tile without a callback takes no focus and stays out of the keyboard group, so Tab and the
    // arrows do not stop on something that does nothing.
    if (m_onTap) {
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(title);
        tile_keys::enlist(this);
    }
    auto *row = new QHBoxLayout(this);
    m_iconBox = new IconBox(this, [this] { return iconBoxFill(); });
    auto *iconLayout = new QHBoxLayout(m_iconBox);
    m_iconWidget = new KitIconWidget(icon, colour, 24, m_iconBox);
    iconLayout->addWidget(m_iconWidget);
    row->addWidget(m_iconBox, 0, Qt::AlignVCenter);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    m_digit = new ZavoAnimatedDigit(value, QFont(), std::nullopt, this);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("tileCaption"));
    column->addWidget(m_digit);
    column->addWidget(m_caption);
    row->addLayout(column, 1);
    Scale::follow(this);
    // Caption and digit take their colours from the theme of the moment.
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, &ZavoOverviewTile::restyle);
    // Must come last: it uses the layout, the icon box, the digit and the caption created above.
    restyle();
}

void ZavoOverviewTile::setValue(qint64 value)
{
    m_digit->setValue(value);
}

void ZavoOverviewTile::setUnread()
{
    // Stays until the next setValue(), which brings the number back even when the value is
    // unchanged.
    m_digit->setUnreadText(QStringLiteral("—"));
}

void ZavoOverviewTile::setTitle(const QString &title)
{
    // The title is stored as given and the caption derived from it, so capitals for the outlined
    // style never overwrite the original text.
    m_title = title;
    m_caption->setText(captionText());
}

QColor ZavoOverviewTile::tileFill() const
{
    const bool dark = ZavoTheme::isDark();
    if (m_style == ZavoOverviewTileStyle::colored)
        return paleTint(m_colour, dark ? 0.18 : 0.93);
    return ZavoTheme::current().dialogBackground;
}

// The reverse of tileFill(): a coloured tile has a plain icon box, and the other styles have a
// tinted box on a plain tile, so the box stands out in each case.
QColor ZavoOverviewTile::iconBoxFill() const
{
    const bool dark = ZavoTheme::isDark();
    if (m_style == ZavoOverviewTileStyle::colored)
        return ZavoTheme::current().dialogBackground;
    return paleTint(m_colour, dark ? 0.22 : 0.9);
}

QString ZavoOverviewTile::captionText() const
{
    return m_style == ZavoOverviewTileStyle::outlined ? m_title.toUpper() : m_title;
}

QList<BoxShadow> ZavoOverviewTile::currentShadows() const
{
    // Hover or focus lifts the tile, but only if it can be tapped. The alpha of 51 out of 255 is
    // 20 % black.
    if (!m_onTap || !(m_hovered || hasFocus()))
        return {};
    return {BoxShadow{QColor(0, 0, 0, 51), QPointF(0, 4), 4}};
}

void ZavoOverviewTile::restyle()
{
    const Scale scale = Scale::of(this);
    const auto &theme = ZavoTheme::current();
    const bool outlined = m_style == ZavoOverviewTileStyle::outlined;
    // The border's width is taken off the padding, so the content does not sit further in on an
    // outlined tile. If sw(20) returns 20, the side margin is 8 + 20 - 1 = 27 instead of 28.
    const double border = outlined ? 1 : 0;
    layout()->setContentsMargins(int(kShadowMargin + scale.sw(20) - border),
                                 int(kShadowMargin + scale.sh(16) - border),
                                 int(kShadowMargin + scale.sw(20) - border),
                                 int(kShadowMargin + scale.sh(16) - border));
    // The cast holds because the constructor installs a QHBoxLayout; another layout type there
    // needs a change here.
    static_cast<QHBoxLayout *>(layout())->setSpacing(int(scale.sw(16)));
    const int pad = int(scale.sf(10));
    m_iconBox->layout()->setContentsMargins(pad, pad, pad, pad);
    m_digit->setTextFont(ZavoTheme::font(TextStyle::headlineSmall, scale, QFont::Bold));
    m_digit->setColour(theme.onSurface);
    QColor captionColour = theme.onSurface;
    // Muted, yet readable on the tile (at least 4.5:1 in both themes).
    captionColour.setAlphaF(0.7f);
    QFont captionFont = ZavoTheme::font(TextStyle::bodySmall, scale);
    if (outlined)
        captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    m_caption->setFont(captionFont);
    m_caption->setText(captionText());
    // The palette is set on the caption and not on the tile, because a PaletteChange of the tile
    // makes event() call restyle() again.
    QPalette palette = m_caption->palette();
    palette.setColor(QPalette::WindowText, captionColour);
    m_caption->setPalette(palette);
    update();
}

QRectF ZavoOverviewTile::bodyRect() const
{
    return QRectF(rect()).adjusted(kShadowMargin, kShadowMargin, -kShadowMargin, -kShadowMargin);
}

void ZavoOverviewTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = bodyRect();
    const auto shadows = currentShadows();
    if (!shadows.isEmpty()) {
        const double extent = shadowExtent(shadows);
        painter.drawPixmap(body.topLeft() - QPointF(extent, extent),
                           shadowPixmap(body.size(), 8, shadows));
    }
    painter.setBrush(tileFill());
    // Focus is tested first, so its thicker line replaces the outline instead of being drawn over
    // it.
    if (hasFocus())
        painter.setPen(QPen(ZavoInputStyles::focusColour(), 2));
    else if (m_style == ZavoOverviewTileStyle::outlined)
        painter.setPen(QPen(ZavoTheme::current().divider, 1));
    else
        painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void ZavoOverviewTile::enterEvent(QEnterEvent *event)
{
    // Hover is recorded only for tiles that can be tapped, while leaveEvent() clears it without a
    // test, so it cannot stay set.
    if (m_onTap) {
        m_hovered = true;
        update();
    }
    QWidget::enterEvent(event);
}

void ZavoOverviewTile::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void ZavoOverviewTile::mouseReleaseEvent(QMouseEvent *event)
{
    // Releases on the shadow margin are left to QWidget, as the visible tile ends at bodyRect().
    if (m_onTap && bodyRect().contains(event->position())) {
        event->accept();
        m_onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ZavoOverviewTile::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Without a callback, neither these keys nor the arrows are consumed; they go to QWidget, and
    // from there to the parent.
    if (m_onTap && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        m_onTap();
        return;
    }
    if (m_onTap && tile_keys::stepByArrow(this, key)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ZavoOverviewTile::focusNextPrevChild(bool next)
{
    return tile_keys::stepByTab(this, next) || QWidget::focusNextPrevChild(next);
}

bool ZavoOverviewTile::event(QEvent *event)
{
    // The focus line and shadow are drawn by paintEvent(), so gaining or losing focus needs a
    // repaint. The event still goes on to QWidget afterwards for its normal handling.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        update();
    // A new scale changes margins and fonts as well as colours, so a repaint alone would leave the
    // old sizes in place.
    if (event->type() == Scale::rescaleEventType() || event->type() == QEvent::PaletteChange
        || event->type() == QEvent::StyleChange)
        restyle();
    return QWidget::event(event);
}

} // namespace zavo

#include "moc_zavo_overview_tile.cpp"
