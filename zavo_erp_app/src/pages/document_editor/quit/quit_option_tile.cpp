/*
 * Builds and runs one option tile of the quit dialog from an icon box, two labels, a shortcut
 * badge and a chevron. Pointer enter and leave go through setHovered, which animates from the
 * current progress. Each animated value reaches applyProgress, which stores it and passes it to
 * the chevron and the drop shadow. A left click, Enter or Space calls the action held in the
 * tile's data, while other keys take QWidget's default path to the parent. The tints are the
 * option's accent at different alphas, some of them chosen by the light or dark theme.
 */
#include "pages/document_editor/quit/quit_option_tile.h"

#include "extensions/scale.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QEnterEvent>
#include <QFontDatabase>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace zavo {

namespace {

constexpr int kAnimationMs = 140;

// Takes the colour by value, so the caller's own copy keeps its alpha.
QColor withAlphaF(QColor colour, double alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

// 22 % of the way towards black.
QColor darkened(const QColor &colour)
{
    // A channel of 200 becomes 156. fromRgbF without a fourth argument gives an opaque colour, so
    // any alpha in the input is dropped.
    return QColor::fromRgbF(colour.redF() * 0.78, colour.greenF() * 0.78, colour.blueF() * 0.78);
}

// The square that holds the option's icon, white on an accent gradient.
class IconBox : public QWidget
{
public:
    IconBox(KitIcon icon, QColor accent, int side, QWidget *parent)
        : QWidget(parent)
        , m_icon(icon)
        , m_accent(accent)
    {
        setFixedSize(side, side);
        // Mouse events pass through to the tile, whose own handlers then see a press on the icon.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, m_accent);
        gradient.setColorAt(1, darkened(m_accent));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        // Corners and icon follow the width: a 40 pixel box gets a radius of 10 and, inset by 10
        // on each side, a 20 pixel icon.
        const double radius = width() * 0.25;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        const double inset = width() * 0.25;
        paintKitIcon(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_icon, Qt::white);
    }

private:
    KitIcon m_icon;
    QColor m_accent;
};

// The chevron at the end of a tile: faint and shifted left at rest, full
// and in place while hovered.
class Chevron : public QWidget
{
public:
    Chevron(QColor accent, int side, QWidget *parent)
        : QWidget(parent)
        , m_accent(accent)
    {
        setFixedSize(side, side);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setProgress(double progress)
    {
        // The value is stored and update() schedules the repaint, so several steps before the next
        // paint cost one drawing.
        m_progress = progress;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Opacity runs from 0.35 at rest to 1 when hovered. With a width of 20 the shift goes from
        // -5 at progress 0 through -2.5 at 0.5 to 0 at 1.
        painter.setOpacity(0.35 + 0.65 * m_progress);
        const double shift = -width() / 4.0 * (1 - m_progress);
        paintKitIcon(painter, QRectF(rect()).translated(shift, 0), KitIcon::chevronRight, m_accent);
    }

private:
    QColor m_accent;
    double m_progress = 0;
};

} // namespace

ShortcutBadge::ShortcutBadge(const QString &label, QColor accent, bool highlighted, QWidget *parent)
    : QLabel(label, parent)
    , m_accent(accent)
    , m_highlighted(highlighted)
{
    setObjectName(QStringLiteral("quitShortcutBadge"));
    setAlignment(Qt::AlignCenter);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(qRound(ZavoTheme::fontPixelSize(TextStyle::labelSmall, Scale::of(parent))));
    font.setWeight(QFont::DemiBold);
    setFont(font);
    restyle();
}

void ShortcutBadge::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    restyle();
}

// Colours are read from the theme and written into the style sheet as fixed values, so they stay
// as they are until the next call.
void ShortcutBadge::restyle()
{
    const ThemeSpec &theme = ZavoTheme::current();
    QColor fill, border, text;
    if (m_highlighted) {
        fill = withAlphaF(m_accent, theme.isDark() ? 0.28 : 0.16);
        border = withAlphaF(m_accent, 0.40);
        text = theme.isDark() ? m_accent : darkened(m_accent);
        // The badge's tint lies on the dialog, or on the tile's own tint while hovered.
        const QColor dialog = theme.dialogBackground;
        // These alphas repeat the ones QuitOptionTile::paintEvent fills with. Change both
        // together, or the text is matched to a background that is not drawn.
        const QColor hoveredTile
            = colourOver(withAlphaF(m_accent, theme.isDark() ? 0.16 : 0.08), dialog);
        // The fill is translucent, so the text colour is settled against both backgrounds that can
        // show through it.
        text = readableOnFill(text, fill, {dialog, hoveredTile});
    } else {
        fill = theme.surface;
        border = theme.outline;
        text = theme.onSurface;
    }
    const auto rgba = [](const QColor &c) {
        // An alpha of 0.16 is written as "0.16": arg() without %L keeps the decimal point whatever
        // the locale.
        return QStringLiteral("rgba(%1,%2,%3,%4)")
            .arg(c.red())
            .arg(c.green())
            .arg(c.blue())
            .arg(c.alphaF(), 0, 'f', 2);
    };
    setStyleSheet(QStringLiteral("QLabel{background:%1;border:1px solid %2;color:%3;"
                                 "border-radius:4px;padding:2px 6px;}")
                      .arg(rgba(fill), rgba(border), rgba(text)));
}

// The argument is moved into m_data first, so the body must read m_data and not the emptied
// parameter.
QuitOptionTile::QuitOptionTile(QuitOptionData data, QWidget *parent)
    : QWidget(parent)
    , m_data(std::move(data))
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab only: a click runs the option without moving the keys.
    setFocusPolicy(Qt::TabFocus);
    const Scale scale = Scale::of(parent);
    const int pad = qRound(scale.sf(12));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(pad);
    row->addWidget(new IconBox(m_data.icon, m_data.accent, qRound(scale.sf(40)), this));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(qRound(scale.sf(2)));
    auto *title = new QLabel(m_data.title, this);
    title->setObjectName(QStringLiteral("quitOptionTitle"));
    title->setFont(ZavoTheme::font(TextStyle::titleMedium, scale, QFont::DemiBold));
    auto *description = new QLabel(this);
    description->setObjectName(QStringLiteral("quitOptionDescription"));
    description->setFont(ZavoTheme::font(TextStyle::bodySmall, scale));
    // The label's font has to be set before this, because its own metrics decide where the text is
    // cut. The tooltip keeps the full description.
    description->setText(
        description->fontMetrics().elidedText(m_data.description, Qt::ElideRight, int(scale.sw(330))));
    description->setToolTip(m_data.description);
    texts->addWidget(title);
    texts->addWidget(description);
    row->addLayout(texts, 1);

    m_badge = new ShortcutBadge(m_data.shortcutLabel, m_data.accent, true, this);
    row->addWidget(m_badge, 0, Qt::AlignVCenter);
    auto *chevron = new Chevron(m_data.accent, qRound(scale.sf(20)), this);
    // The header knows no Chevron type, so the member is a plain QWidget pointer and applyProgress
    // casts it back.
    m_chevron = chevron;
    row->addWidget(chevron, 0, Qt::AlignVCenter);

    // The shadow starts at alpha 0, hence invisible at rest; applyProgress raises it to 0.35.
    // setGraphicsEffect hands the effect to the tile.
    m_shadow = new QGraphicsDropShadowEffect(this);
    m_shadow->setOffset(0, scale.sf(3));
    m_shadow->setBlurRadius(scale.sf(14));
    m_shadow->setColor(withAlphaF(m_data.accent, 0));
    setGraphicsEffect(m_shadow);

    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kAnimationMs);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        applyProgress(value.toDouble());
    });
}

void QuitOptionTile::setHovered(bool hovered)
{
    // A repeated state must not restart the animation.
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    m_animation->stop();
    // Starting from the current progress avoids a jump when the pointer turns back: leaving at 0.4
    // runs from 0.4 to 0, still over the full duration.
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(hovered ? 1.0 : 0.0);
    m_animation->start();
}

void QuitOptionTile::applyProgress(double progress)
{
    m_progress = progress;
    // The cast holds because the constructor stores nothing but a Chevron in m_chevron.
    static_cast<Chevron *>(m_chevron)->setProgress(progress);
    m_shadow->setColor(withAlphaF(m_data.accent, 0.35 * progress));
}

void QuitOptionTile::enterEvent(QEnterEvent *event)
{
    setHovered(true);
    QWidget::enterEvent(event);
}

void QuitOptionTile::leaveEvent(QEvent *event)
{
    setHovered(false);
    QWidget::leaveEvent(event);
}

void QuitOptionTile::mousePressEvent(QMouseEvent *event)
{
    // The press is the tile's, so the release runs the option.
    if (event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void QuitOptionTile::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the tile cancels the click, and a tile without an action leaves the event
    // to QWidget.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && m_data.action) {
        event->accept();
        // The action comes last; no member is touched once it has been called.
        m_data.action();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void QuitOptionTile::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool runs = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (!runs || !m_data.action) {
        QWidget::keyPressEvent(event); // F11, F12 and Escape go on to the dialog
        return;
    }
    event->accept();
    // Repeats of a held key are accepted but run nothing, so the action starts once. Accepting
    // also keeps Enter from reaching the dialog, where it would quit instead of running this tile.
    if (!event->isAutoRepeat())
        m_data.action();
}

void QuitOptionTile::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // paintEvent reads hasFocus(), so the frame needs a repaint whenever the focus comes or goes.
    update();
}

void QuitOptionTile::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void QuitOptionTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = Scale::of(this).sf(12);
    // Focused, the frame takes the full accent, three times as thick.
    const bool focused = hasFocus();
    const double width = focused ? 3 : 1;
    // The pen is centred on the path, so insetting by half its width keeps the stroke inside the
    // widget: 1.5 for the focused frame, 0.5 otherwise.
    const double inset = width / 2;
    painter.setPen(QPen(focused ? m_data.accent : withAlphaF(m_data.accent, 0.55), width));
    painter.setBrush(withAlphaF(m_data.accent, ZavoTheme::isDark() ? 0.16 : 0.08));
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
}

} // namespace zavo

#include "moc_quit_option_tile.cpp"
