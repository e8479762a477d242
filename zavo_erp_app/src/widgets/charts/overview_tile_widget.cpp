/*
 * Paints a clickable tile, a rounded surface with an optional icon or picture box, a title and an
 * optional value line, and runs its action on a left click or a key. The rectangles build on one
 * another, from surfaceRect() through contentRect() to the leading box, title and value, and are
 * worked out at each call instead of being stored. Hover and focus events go to surfaceChanged(),
 * which steers the m_lift animation whose current value paintEvent() reads. Mouse and keyboard
 * both end in run(), where an inactive tile stops. Pictures load asynchronously and are kept only
 * while their path is still the wanted one.
 */
#include "widgets/charts/overview_tile_widget.h"

#include "components/small/image_type.h"
#include "extensions/scale.h"
#include "styles/zavo_input_styles.h"
#include "theme/zavo_theme.h"
#include "widgets/tile_keys.h"

#include <QFutureWatcher>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>

#include <cmath>

namespace zavo {

namespace {

constexpr int kSurfaceAnimationMs = 200;
constexpr double kCornerRadius = 8;
// Multiplies the picture's own alpha: an opaque pixel goes from 255 to 153, a transparent one
// stays at 0.
constexpr double kDisabledImageOpacity = 0.6;

} // namespace

OverviewTileWidget::OverviewTileWidget(const QString &title,
                                       bool enabled,
                                       std::function<void()> action,
                                       QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_valueAlign(Qt::AlignHCenter)
    , m_active(enabled)
    , m_action(std::move(action))
    , m_lift(new QVariantAnimation(this))
{
    // An inactive tile takes no focus, neither by Tab nor by click.
    setFocusPolicy(m_active ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(m_active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(title);
    m_lift->setDuration(kSurfaceAnimationMs);
    // Both ends at 0 keep a new tile flat; surfaceChanged() sets the real ends.
    m_lift->setStartValue(0.0);
    m_lift->setEndValue(0.0);
    // update() is overloaded, so the version without arguments is picked; the animated value is
    // not passed on but read again in paintEvent().
    connect(m_lift, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    tile_keys::enlist(this);
    Scale::follow(this);
}

// Starts active and with an empty action, so run() then only emits activated(). The body runs
// after the other constructor and so replaces its centred alignment.
OverviewTileWidget::OverviewTileWidget(KitIcon icon, const QString &title, QWidget *parent)
    : OverviewTileWidget(title, true, {}, parent)
{
    m_icon = icon;
    m_valueAlign = Qt::AlignLeft;
}

// Auto-repeat is refused so that holding a key down runs the action once. The keypad's Enter is
// Key_Enter in Qt and is not accepted here either.
bool OverviewTileWidget::activatesTile(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    if (autoRepeat || modifiers.testFlag(Qt::KeypadModifier))
        return false;
    return key == Qt::Key_Return || key == Qt::Key_Space;
}

QImage OverviewTileWidget::greyscale(const QImage &image, double opacity)
{
    // This format has 32 bits per pixel, as the QRgb cast below needs, and does not premultiply,
    // so alpha can be scaled without touching the grey.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb pixel = line[x];
            // The weights add up to 1, so white stays 255, while pure red gives 0.2126 * 255,
            // rounded to 54.
            const int grey = int(std::lround(0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel)
                                             + 0.0722 * qBlue(pixel)));
            line[x] = qRgba(grey, grey, grey, int(std::lround(qAlpha(pixel) * opacity)));
        }
    }
    return out;
}

void OverviewTileWidget::setTitle(const QString &title)
{
    m_title = title;
    setAccessibleName(title);
    update();
}

void OverviewTileWidget::setIcon(std::optional<KitIcon> icon)
{
    m_icon = icon;
    updateGeometry();
    update();
}

void OverviewTileWidget::setImagePath(const std::optional<QString> &path)
{
    m_imagePath = path;
    // Dropped at once, so the former picture is not shown under the new path while loading or when
    // there is no source.
    m_image = QImage();
    update();
    const std::optional<ImageSource> source = getImageType(path);
    if (!source)
        return;
    // The load may finish after the tile is gone; the guarded pointer is then null and the result
    // is ignored.
    QPointer<OverviewTileWidget> self(this);
    const QString asked = source->path;
    loadImage(*source, this).then(this, [self, asked](std::optional<QImage> image) {
        // If path A is followed by B and A arrives last, its path no longer matches and B's
        // picture stays. A failed load leaves the picture empty.
        if (self && image && self->m_imagePath == asked) {
            self->m_image = *image;
            self->update();
        }
    });
}

QImage OverviewTileWidget::leadingImage() const
{
    if (m_image.isNull())
        return {};
    // The stored image stays in colour; the grey version is made for each call.
    return isActive() ? m_image : greyscale(m_image, kDisabledImageOpacity);
}

void OverviewTileWidget::setValueText(const std::optional<QString> &text)
{
    m_valueText = text;
    updateGeometry();
    update();
}

void OverviewTileWidget::setValueFont(const std::optional<QFont> &font)
{
    m_valueFont = font;
    update();
}

void OverviewTileWidget::setValueAlign(Qt::Alignment align)
{
    // Vertical flags are dropped because titleRect(), valueRect() and paintEvent() compare with
    // ==: AlignRight | AlignVCenter has to become plain AlignRight.
    m_valueAlign = align & Qt::AlignHorizontal_Mask;
    update();
}

void OverviewTileWidget::setBackgroundColor(const std::optional<QColor> &colour)
{
    m_background = colour;
    update();
}

void OverviewTileWidget::setPaddings(const std::optional<QMargins> &outer, const std::optional<QMargins> &inner)
{
    m_outer = outer;
    m_inner = inner;
    updateGeometry();
    update();
}

void OverviewTileWidget::run()
{
    // The mouse path relies on this check, as mouseReleaseEvent() makes none of its own.
    if (!isActive())
        return;
    // The action runs before the signal, so slots of activated() find its work done.
    if (m_action)
        m_action();
    emit activated();
}

// The vertical size policy is Fixed, so this height is the one a layout gives the tile. That is
// why setters that alter it also call updateGeometry().
QSize OverviewTileWidget::sizeHint() const
{
    const Scale scale = Scale::of(this);
    QSize size = hasLeadingBox() ? QSize(int(scale.sw(320)), int(scale.sh(72)))
                                 : QSize(int(scale.sw(200)), int(scale.sh(64)));
    if (m_valueText)
        size.rheight() += QFontMetrics(valueFont()).height();
    return size;
}

QRectF OverviewTileWidget::surfaceRect() const
{
    // The border is centred on the surface's edge: the focus border, 2 wide, reaches 1 pixel
    // outside it and just fits this default margin.
    const QMargins outer = m_outer.value_or(QMargins(1, 1, 1, 1));
    return QRectF(rect().marginsRemoved(outer));
}

QRectF OverviewTileWidget::contentRect() const
{
    const Scale scale = Scale::of(this);
    const int pad = int(scale.sf(16));
    // Vertical padding is half the horizontal one in whole pixels: 16 gives 8, 15 gives 7.
    const QMargins inner = m_inner.value_or(QMargins(pad, pad / 2, pad, pad / 2));
    return surfaceRect().marginsRemoved(QMarginsF(inner));
}

QRectF OverviewTileWidget::leadingRect() const
{
    if (!hasLeadingBox())
        return {};
    const QRectF content = contentRect();
    // A square that never exceeds the content's height. Unscaled, a tile 72 high has content from
    // 9 to 63, so the side is 40 and the box starts at 16.
    const double side = std::min(content.height(), Scale::of(this).sf(40));
    return QRectF(content.left(), content.center().y() - side / 2, side, side);
}

QFont OverviewTileWidget::titleFont() const
{
    const Scale scale = Scale::of(this);
    return hasLeadingBox() ? ZavoTheme::font(TextStyle::titleMedium, scale)
                           : ZavoTheme::font(TextStyle::titleSmall, scale, QFont::DemiBold);
}

QFont OverviewTileWidget::valueFont() const
{
    return m_valueFont.value_or(ZavoTheme::font(TextStyle::bodyMedium, Scale::of(this)));
}

QRectF OverviewTileWidget::titleRect() const
{
    QRectF text = contentRect();
    if (hasLeadingBox())
        text.setLeft(leadingRect().right() + Scale::of(this).sw(12));
    if (!m_valueText)
        return text;
    const double valueHeight = QFontMetricsF(valueFont()).height();
    // With a right-aligned value the title keeps all the room above the value line, which
    // valueRect() puts at the bottom of the content.
    if (m_valueAlign == Qt::AlignRight)
        return text.adjusted(0, 0, 0, -valueHeight); // the title at the top
    // Measured with word wrap at the width left beside the leading box, so a title of several
    // lines counts in full.
    const double titleHeight = QFontMetricsF(titleFont()).boundingRect(text, Qt::TextWordWrap, m_title).height();
    // Title and value are centred as one block: in a content 60 high, a title of 20 and a value of
    // 16 start 12 below the top. The max() below keeps a tall title from rising above the content.
    const double top = text.center().y() - (titleHeight + valueHeight) / 2;
    return QRectF(text.left(), std::max(text.top(), top), text.width(), titleHeight);
}

QRectF OverviewTileWidget::valueRect() const
{
    if (!m_valueText)
        return {};
    // Built on titleRect(), which for that reason must measure the value's height itself and never
    // call this method.
    const QRectF title = titleRect();
    const double valueHeight = QFontMetricsF(valueFont()).height();
    if (m_valueAlign == Qt::AlignRight)
        return QRectF(title.left(), contentRect().bottom() - valueHeight, title.width(), valueHeight);
    return QRectF(title.left(), title.bottom(), title.width(), valueHeight);
}

void OverviewTileWidget::paintLeadingBox(QPainter &painter) const
{
    if (!hasLeadingBox())
        return;
    const ThemeSpec &theme = ZavoTheme::current();
    const QRectF box = leadingRect();
    QColor fill = theme.primary;
    fill.setAlphaF(0.12f);
    if (!isActive())
        fill = theme.isDark() ? QColor(0x4B, 0x4B, 0x4B) : QColor(0xE0, 0xE0, 0xE0);
    QPainterPath path;
    path.addRoundedRect(box, 6, 6);
    // Filled before either kind of content, so the box is already visible while a picture is
    // loading.
    painter.fillPath(path, fill);
    // An icon takes precedence over a picture.
    if (m_icon) {
        const double inset = box.width() * 0.15;
        paintKitIcon(painter, box.adjusted(inset, inset, -inset, -inset), *m_icon, isActive() ? theme.primary : theme.outline);
        return;
    }
    painter.save();
    painter.setClipPath(path);
    const QImage image = leadingImage();
    // Scaled to cover the box: a 200 x 100 picture in a box of 40 becomes 80 x 40, and the clip
    // cuts 20 off each side.
    const QSizeF covered = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRectF(box.center().x() - covered.width() / 2, box.center().y() - covered.height() / 2,
                             covered.width(), covered.height()),
                      image);
    painter.restore();
}

void OverviewTileWidget::paintEvent(QPaintEvent *)
{
    const ThemeSpec &theme = ZavoTheme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = surfaceRect();
    const double lift = m_lift->currentValue().toDouble();
    if (lift > 0) {
        // The raised tile's shadow, a few soft layers under the surface.
        for (int i = 3; i >= 1; --i) {
            // Painted from the widest layer to the narrowest, so the overlapping shades are
            // darkest close to the tile. At half lift each has alpha 7 instead of 14.
            QColor shade(0, 0, 0, int(14 * lift));
            QPainterPath layer;
            layer.addRoundedRect(box.adjusted(-i * 0.5, i * lift, i * 0.5, i * 1.5 * lift), kCornerRadius + i, kCornerRadius + i);
            painter.fillPath(layer, shade);
        }
    }
    QColor fill = m_background.value_or(theme.surface);
    QColor border = theme.primary;
    QColor text = theme.onSurface;
    if (!isActive()) {
        // A background set by the caller stays on an inactive tile; only border and text are toned
        // down.
        if (!m_background)
            fill = theme.isDark() ? theme.surface.darker(125) : QColor(0xF2, 0xF2, 0xF2);
        border = theme.outline;
        text.setAlphaF(0.38f);
    } else if (isRaised() && !m_background) {
        QColor tint = theme.primary;
        // Starts at 0.04 as soon as the tile is raised and reaches 0.08 at full lift.
        tint.setAlphaF(0.08f * float(std::max(lift, 0.5)));
        // The tint is translucent, so the plain fill goes under it; otherwise the shadow layers
        // would show through.
        painter.fillPath([&] { QPainterPath p; p.addRoundedRect(box, kCornerRadius, kCornerRadius); return p; }(), fill);
        fill = tint;
    }
    QPainterPath path;
    path.addRoundedRect(box, kCornerRadius, kCornerRadius);
    painter.fillPath(path, fill);
    painter.setPen(QPen(hasFocus() ? ZavoInputStyles::focusColour() : border, hasFocus() ? 2 : 1));
    painter.drawPath(path);
    paintLeadingBox(painter);

    painter.setPen(text);
    painter.setFont(titleFont());
    const QRectF title = titleRect();
    // With a right-aligned value the title still starts at the left.
    const Qt::Alignment horizontal = m_valueAlign == Qt::AlignHCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    const Qt::Alignment vertical = m_valueText ? Qt::AlignTop : Qt::AlignVCenter;
    painter.drawText(title, horizontal | vertical | Qt::TextWordWrap, m_title);
    if (!m_valueText)
        return;
    // Must precede elidedText(), which measures with the painter's current font.
    painter.setFont(valueFont());
    const QRectF value = valueRect();
    painter.drawText(value,
                     m_valueAlign | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(*m_valueText, Qt::ElideRight, int(value.width())));
}

void OverviewTileWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the tile does not run it. On an inactive tile the click is still
    // accepted, so it does not reach the parent.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        run();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void OverviewTileWidget::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (isActive() && activatesTile(key, event->modifiers(), event->isAutoRepeat())) {
        event->accept();
        run();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        event->ignore(); // a repeat, the keypad's Enter, or a disabled tile: passed on
        return;
    }
    // Tried after the activation keys; a key that moves no focus goes on to QWidget.
    if (tile_keys::stepByArrow(this, key)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool OverviewTileWidget::focusNextPrevChild(bool next)
{
    // When the tile keys do not handle the step, Qt's usual tab order applies.
    return tile_keys::stepByTab(this, next) || QWidget::focusNextPrevChild(next);
}

void OverviewTileWidget::changeHoverState(bool hovered)
{
    m_hovered = hovered;
    surfaceChanged();
}

void OverviewTileWidget::surfaceChanged()
{
    const double target = isRaised() ? 1.0 : 0.0;
    // Read before the ends are changed, as these can alter the current value. A pointer leaving at
    // a lift of 0.4 thus starts the way down at 0.4 without a jump.
    const double now = m_lift->currentValue().toDouble();
    m_lift->stop();
    m_lift->setStartValue(now);
    m_lift->setEndValue(target);
    m_lift->start();
    update();
}

void OverviewTileWidget::enterEvent(QEnterEvent *event)
{
    if (isActive())
        changeHoverState(true);
    QWidget::enterEvent(event);
}

void OverviewTileWidget::leaveEvent(QEvent *event)
{
    // The second condition lowers a tile that became inactive while the pointer was on it.
    if (isActive() || m_hovered)
        changeHoverState(false);
    QWidget::leaveEvent(event);
}

void OverviewTileWidget::focusInEvent(QFocusEvent *event)
{
    // Also needed for the repaint: the border's colour and width depend on hasFocus().
    surfaceChanged();
    QWidget::focusInEvent(event);
}

void OverviewTileWidget::focusOutEvent(QFocusEvent *event)
{
    surfaceChanged();
    QWidget::focusOutEvent(event);
}

} // namespace zavo

#include "moc_overview_tile_widget.cpp"
