/*
 * Draws a push button from an icon, a label and a key badge, and measures these through one cached
 * layout that painting and the size hints share. labelLayout() rebuilds the cache when the text,
 * badge, icon presence, weight or screen size differ from those it was made for; whatever else
 * changes a measure has to reset m_layout itself. Setters store a value and ask for a repaint, and
 * for a new geometry where the size can change. Colours stay out of the cache and are resolved at
 * each paint, first by enabled state, then by press and hover, then for contrast.
 */
#include "theme/components/zavo_elevated_button.h"

#include "extensions/scale.h"
#include "styles/cached_text.h"
#include "styles/rounded_box.h"
#include "styles/zavo_palette.h"
#include "theme/readable_colour.h"
#include "theme/theme_definition.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeySequence>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zavo {

namespace {
constexpr double kButtonRadius = 8;

// The focus mark of a button that names no focused side of its own: a ring
// inside its outline in the colour of its label, which reads on its fill
// whatever the fill (green, red, the brand's or none).
void paintFocusRing(QPainter &p, const QRectF &box, const QColor &colour)
{
    const double width = 2;
    const double inset = 3;
    // The pen and brush are restored so that the ring leaves nothing behind for the icon and label
    // painted after it.
    p.save();
    p.setPen(QPen(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset),
                      kButtonRadius - inset / 2,
                      kButtonRadius - inset / 2);
    p.restore();
}

// The break of `text` at one of its spaces that makes its wider line the
// narrowest; none when it has no space.
std::pair<QString, QString> balancedLines(const QString &text, const QFontMetricsF &fm)
{
    // Stays a pair of empty strings when no break is found; callers test the first string for
    // empty to know that the label keeps to one line.
    std::pair<QString, QString> best;
    double widest = -1;
    for (qsizetype at = text.indexOf(QLatin1Char(' ')); at > 0;
         at = text.indexOf(QLatin1Char(' '), at + 1)) {
        const QString first = text.left(at).trimmed(), second = text.mid(at + 1).trimmed();
        const double wider = std::max(fm.horizontalAdvance(first), fm.horizontalAdvance(second));
        // With "Save and close" measuring 30/65 when broken after "Save" and 62/35 after "and",
        // the wider lines are 65 and 62, so the second break wins. On a tie the earlier break
        // stays, since only a narrower one replaces it.
        if (widest < 0 || wider < widest) {
            widest = wider;
            best = {first, second};
        }
    }
    return best;
}

} // namespace

ZavoElevatedButton::ZavoElevatedButton(const QString &label, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    Scale::follow(this);
}

void ZavoElevatedButton::setText(const QString &label)
{
    // The base class derives an Alt shortcut from an "&" in the text, so the shortcut is cleared
    // after this call and not before. The base method is not virtual: a call through a
    // QAbstractButton pointer skips the clearing.
    QAbstractButton::setText(label);
    setShortcut(QKeySequence());
}

void ZavoElevatedButton::setBadgeText(const QString &badge)
{
    // Panels set their badges on every refresh; the same badge lays out nothing.
    if (badge == m_badge)
        return;
    // The badge is part of what labelLayout() compares, so the cached layout needs no reset here.
    m_badge = badge;
    updateGeometry();
    update();
}
void ZavoElevatedButton::setBoldLabel(bool bold)
{
    if (bold == m_bold)
        return;
    // The flag selects another text style as well as another weight (see labelFont), so the
    // button's size can change with it.
    m_bold = bold;
    updateGeometry();
    update();
}
void ZavoElevatedButton::setLabelWraps(bool wraps)
{
    if (wraps == m_wraps)
        return;
    m_wraps = wraps;
    // Wrapping is not among the values labelLayout() compares. Without this reset the old line
    // breaks and height would stay in use.
    m_layout.reset();
    updateGeometry();
    update();
}

void ZavoElevatedButton::setBackgroundColor(std::optional<QColor> color)
{
    // An empty optional gives the choice back to the default of background(). A colour never
    // alters the size, so a repaint is enough.
    m_background = color;
    update();
}
void ZavoElevatedButton::setForegroundColor(std::optional<QColor> color)
{
    m_foreground = color;
    update();
}
void ZavoElevatedButton::setBadgeColors(std::optional<QColor> background, std::optional<QColor> text)
{
    m_badgeBackground = background;
    m_badgeText = text;
    update();
}
void ZavoElevatedButton::setBorderSide(std::optional<BorderSide> side)
{
    m_side = side;
    update();
}
void ZavoElevatedButton::setFocusedBorderSide(std::optional<BorderSide> side)
{
    m_focusedSide = side;
    update();
}
void ZavoElevatedButton::setPadding(std::optional<QMarginsF> padding)
{
    m_padding = padding;
    updateGeometry();
    update();
}

void ZavoElevatedButton::setFixedButtonSize(std::optional<QSizeF> size)
{
    // Kept besides the widget's own limits because both size hints answer with it before they
    // measure anything.
    m_fixedSize = size;
    // setFixedSize() pins the minimum and maximum together, so clearing the size has to lift both
    // for layouts to stretch the button again.
    if (size)
        setFixedSize(QSize(int(std::lround(size->width())), int(std::lround(size->height()))));
    else
        setMinimumSize(0, 0), setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    updateGeometry();
}

QMarginsF ZavoElevatedButton::resolvePadding() const
{
    if (m_padding)
        return *m_padding;
    const Scale k = Scale::of(this);
    if (!text().isEmpty())
        return {k.sw(14), k.sh(8), k.sw(14), k.sh(8)};
    return {k.sw(24), k.sh(12), k.sw(24), k.sh(12)};
}

std::optional<BorderSide> ZavoElevatedButton::resolveSide() const
{
    if (!m_side && !m_focusedSide)
        return std::nullopt;
    if (hasFocus() && m_focusedSide)
        return m_focusedSide;
    // With only a focused side given and no focus, m_side is empty and the button has no border.
    return m_side;
}

// Disabled, every button takes the theme's disabled fill and shade, whatever
// its own colours: a red "Supprimer" that cannot be pressed must not look armed.
QColor ZavoElevatedButton::background() const
{
    if (!isEnabled())
        return ZavoTheme::current().secondary;
    return m_background.value_or(QColor::fromRgb(Palette::kBrandButton));
}

QColor ZavoElevatedButton::foreground() const
{
    if (!isEnabled()) {
        // Shaded where it would fade into the disabled fill.
        return readableOn(ZavoTheme::current().disabledButtonForeground, background());
    }
    return m_foreground.value_or(Qt::white);
}

QFont ZavoElevatedButton::labelFont() const
{
    const Scale k = Scale::of(this);
    // The bold label uses the small body style and the other one the large, so the flag changes
    // the size as well as the weight.
    return m_bold ? ZavoTheme::font(TextStyle::bodySmall, k, QFont::Bold)
                  : ZavoTheme::font(TextStyle::bodyLarge, k, QFont::DemiBold);
}

QFont ZavoElevatedButton::badgeFont() const
{
    return ZavoTheme::fontOfPixels(Scale::of(this).sf(11), QFont::DemiBold);
}

const ZavoElevatedButton::LabelLayout &ZavoElevatedButton::labelLayout() const
{
    const Scale k = Scale::of(this);
    const QSizeF screen(k.screenWidth(), k.screenHeight());
    const bool hasIcon = !icon().isNull();
    // The screen size stands in for the scale, so a new screen size leads to new fonts and
    // advances. The padding is not compared because nothing stored here depends on it.
    if (m_layout && m_layout->text == text() && m_layout->badge == m_badge
        && m_layout->hasIcon == hasIcon && m_layout->bold == m_bold && m_layout->screen == screen)
        return *m_layout;
    LabelLayout layout;
    layout.text = text();
    layout.badge = m_badge;
    layout.hasIcon = hasIcon;
    layout.bold = m_bold;
    layout.screen = screen;
    layout.labelFont = labelFont();
    layout.badgeFont = badgeFont();
    const double gap = k.sw(8);
    double w = 0, h = 0;
    auto add = [&](double iw, double ih) {
        // Parts sit side by side with a gap before each one but the first. An icon of 18, a text
        // of 100 and a badge of 30 with gaps of 8 make 18 + 8 + 100 + 8 + 30 = 164; the height is
        // that of the tallest part.
        w += (w > 0 ? gap : 0) + iw;
        h = std::max(h, ih);
    };
    if (hasIcon)
        add(k.sf(18), k.sf(18));
    if (!layout.text.isEmpty()) {
        const QFontMetricsF fm(layout.labelFont);
        layout.textAdvance = fm.horizontalAdvance(layout.text);
        const auto [first, second] = m_wraps ? balancedLines(layout.text, fm)
                                             : std::pair<QString, QString>();
        layout.firstLine = first;
        layout.secondLine = second;
        // Without a break this equals the one-line advance, so minimumSizeHint() can use it
        // whether the label wraps or not.
        layout.wrappedAdvance = first.isEmpty() ? layout.textAdvance
                                                : std::max(fm.horizontalAdvance(first),
                                                           fm.horizontalAdvance(second));
        // A label that may wrap keeps the height of its two lines.
        add(layout.textAdvance, fm.height() * (first.isEmpty() ? 1 : 2));
    }
    if (!layout.badge.isEmpty()) {
        const QFontMetricsF fm(layout.badgeFont);
        // The badge box is its text plus 6 (sw) at each side and 2 (sh) above and below.
        layout.badgeSize = QSizeF(fm.horizontalAdvance(layout.badge) + 2 * k.sw(6),
                                  fm.height() + 2 * k.sh(2));
        add(layout.badgeSize.width(), layout.badgeSize.height());
    }
    layout.content = QSizeF(w, h);
    // Replaces the whole cached value, the elided text included, so no elision of an earlier text
    // or font survives. References returned by earlier calls now see the new contents.
    m_layout = std::move(layout);
    return *m_layout;
}

QString ZavoElevatedButton::elidedLabel(double width) const
{
    const LabelLayout &layout = labelLayout();
    // One elision is remembered, for the last width asked. The initial width of -1 makes the first
    // request compute it.
    if (layout.elidedWidth != width) {
        m_layout->elided = QFontMetricsF(layout.labelFont).elidedText(layout.text, Qt::ElideRight, width);
        m_layout->elidedWidth = width;
    }
    return m_layout->elided;
}

QSizeF ZavoElevatedButton::contentSize() const
{
    return labelLayout().content;
}

QSize ZavoElevatedButton::sizeFor(double contentWidth) const
{
    const Scale k = Scale::of(this);
    const QMarginsF m = resolvePadding();
    // The button is at least 40 by 40 in scaled units. With side paddings of 14, a content of 60
    // gives 88, while one of 5 gives 33 and is raised to 40. Sizes are rounded up, since rounding
    // down could cut the last fraction of the text.
    const double w = std::max(k.sw(40), contentWidth + m.left() + m.right());
    const double h = std::max(k.sh(40), contentSize().height() + m.top() + m.bottom());
    return {int(std::ceil(w)), int(std::ceil(h))};
}

QSize ZavoElevatedButton::sizeHint() const
{
    if (m_fixedSize)
        return m_fixedSize->toSize();
    return sizeFor(contentSize().width());
}

// A label that wraps needs only the width of its wider line.
QSize ZavoElevatedButton::minimumSizeHint() const
{
    if (m_fixedSize)
        return m_fixedSize->toSize();
    const LabelLayout &layout = labelLayout();
    // Swaps the one-line advance for that of the wider line and keeps icon, badge and gaps. A
    // content of 126 with a text of 100 that wraps to 60 needs 86.
    return sizeFor(layout.content.width() - layout.textAdvance + layout.wrappedAdvance);
}

bool ZavoElevatedButton::wrapsAt(double innerWidth) const
{
    const LabelLayout &layout = labelLayout();
    // The half pixel of tolerance keeps rounding from breaking a label that fits: a content of
    // 120.4 in 120 stays on one line.
    return !layout.firstLine.isEmpty() && innerWidth + 0.5 < layout.content.width();
}

bool ZavoElevatedButton::event(QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        update(); // the border follows the focus
    return QAbstractButton::event(event);
}

void ZavoElevatedButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A new font or style can change the measures while text, badge and screen stay the same,
    // which labelLayout() would not notice.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_layout.reset();
    QAbstractButton::changeEvent(event);
}

void ZavoElevatedButton::keyPressEvent(QKeyEvent *event)
{
    // Repeats of a held key skip this block, so one long Enter emits or clicks once.
    if (!event->isAutoRepeat()) {
        // Whether anyone is connected decides who owns the key. Connecting to enterPressed
        // therefore replaces the click for Return, and this test has to come before the click
        // below.
        if (event->key() == Qt::Key_Return
            && isSignalConnected(QMetaMethod::fromSignal(&ZavoElevatedButton::enterPressed))) {
            event->accept();
            emit enterPressed();
            return;
        }
        if (event->key() == Qt::Key_Escape
            && isSignalConnected(QMetaMethod::fromSignal(&ZavoElevatedButton::escapePressed))) {
            event->accept();
            emit escapePressed();
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            click(); // as a standard button: Enter presses it
            return;
        }
    }
    QAbstractButton::keyPressEvent(event); // Space presses; anything else bubbles
}

// Qt hands the focus of a widget disabled while it holds it to the next one
// in the Tab chain. A button disabled by its own press (a save under way) would
// pass it to its neighbour, often "Supprimer", where the next Enter lands: the
// focus goes back to the page around it instead, whose keys keep working.
bool ZavoElevatedButton::focusNextPrevChild(bool next)
{
    // Ordinary Tab moves, with the button enabled or the focus elsewhere, keep Qt's behaviour.
    if (isEnabled() || window()->focusWidget() != this)
        return QAbstractButton::focusNextPrevChild(next);
    // Takes the nearest ancestor that can hold the focus itself. One with a focus proxy is passed
    // over, as it would hand the focus on to another widget.
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (up->isEnabled() && up->isVisible() && up->focusPolicy() != Qt::NoFocus
            && !up->focusProxy()) {
            up->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

void ZavoElevatedButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Scale k = Scale::of(this);
    QRectF box = rect();
    QColor bg = background();
    if (isDown())
        bg = bg.darker(115);
    else if (underMouse() && isEnabled())
        bg = bg.lighter(108);
    QColor fg = foreground();
    // The label reads on the fill: an opaque fill takes the nearest shade under
    // which it does; on a clear one the label itself takes a readable shade.
    if (bg.alpha() == 255)
        bg = readableOn(bg, fg);
    // Runs after the fill has its final shade, pressed or hovered included, because the label's
    // contrast is judged against that shade.
    fg = readableOnThemeFill(ZavoTheme::current(), fg, bg);
    const auto side = resolveSide();
    RoundedBoxLook look{bg, Qt::transparent, 0, kButtonRadius, RoundedBoxLook::Outline::Path};
    if (side) {
        const double inset = side->width / 2;
        // Moves in by half the border's width. The rounded box still gets the full rect with the
        // border width beside it; the adjusted box serves the focus ring.
        box.adjust(inset, inset, -inset, -inset);
        look.border = side->color;
        look.borderWidth = side->width;
    }
    paintRoundedBox(p, rect(), look);
    if (hasFocus() && !m_focusedSide)
        paintFocusRing(p, box, fg);

    const LabelLayout &layout = labelLayout();
    const QMarginsF m = resolvePadding();
    const QRectF inner = QRectF(rect()).marginsRemoved(m);
    const bool twoLines = wrapsAt(inner.width());
    const double textWidth = twoLines ? layout.wrappedAdvance : layout.textAdvance;
    // Same exchange as in minimumSizeHint(): only the text's share of the content width depends on
    // the line count.
    const double contentWidth = layout.content.width() - layout.textAdvance + textWidth;
    // Centres the parts as one group. When they are wider than the room they start at the left
    // padding instead of spilling over it.
    double x = inner.left() + std::max(0.0, (inner.width() - contentWidth) / 2);
    const double cy = rect().height() / 2.0;
    const double gap = k.sw(8);
    if (layout.hasIcon) {
        const double s = k.sf(18);
        icon().paint(&p, QRectF(x, cy - s / 2, s, s).toRect());
        x += s + gap;
    }
    if (!layout.text.isEmpty()) {
        p.setFont(layout.labelFont);
        p.setPen(fg);
        // The text gets what is left up to the right padding after the icon, and is elided when
        // that is less than its advance.
        const double w = std::min(textWidth, inner.right() - x);
        if (twoLines) {
            const QFontMetricsF fm(layout.labelFont);
            // The pair of lines meets at the vertical centre: with a line height of 20 and a
            // centre at 30, they start at 10 and 30.
            const double top = cy - fm.height();
            const QString lines[] = {layout.firstLine, layout.secondLine};
            for (int i = 0; i < 2; ++i)
                drawCachedText(p,
                               QRectF(x, top + i * fm.height(), w, fm.height()),
                               Qt::AlignVCenter | Qt::AlignHCenter,
                               cachedElidedText(layout.labelFont, lines[i], Qt::ElideRight, w));
        } else {
            drawCachedText(p,
                           QRectF(x, rect().top(), w, rect().height()),
                           Qt::AlignVCenter | Qt::AlignLeft,
                           elidedLabel(w));
        }
        x += w + gap;
    }
    if (showsBadge()) {
        p.setFont(layout.badgeFont);
        const QSizeF b = layout.badgeSize;
        const QRectF badgeBox(x, cy - b.height() / 2, b.width(), b.height());
        p.setPen(Qt::NoPen);
        p.setBrush(m_badgeBackground.value_or(QColor::fromRgb(Palette::kBadgeBackground)));
        p.drawRoundedRect(badgeBox, 4, 4);
        p.setPen(m_badgeText.value_or(Qt::white));
        drawCachedText(p, badgeBox, Qt::AlignCenter, m_badge);
    }
}

} // namespace zavo

#include "moc_zavo_elevated_button.cpp"
