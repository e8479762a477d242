/*
 * Draws a checkbox with a wrapping title and works out the height this title needs. Measuring and
 * painting draw on the same helpers for padding, box side, title font and title room, so the lines
 * counted for the height match the lines painted. The value has three states: checked, unchecked
 * and missing, the last drawn as a dash. User input goes through toggle, which emits a signal,
 * while setValue changes the state silently.
 */
#include "components/zavo_checkbox.h"

#include "extensions/scale.h"
#include "theme/zavo_theme.h"
#include "styles/cached_text.h"
#include "styles/word_lines.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <cmath>

namespace zavo {

namespace {

// The focus frame's 2-pixel line, 1 pixel inside the edge: the lines of the
// title stay clear of it above and below.
constexpr double kFocusFrameRoom = 3;

} // namespace

ZavoCheckbox::ZavoCheckbox(const QString &title, std::optional<bool> value, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_value(value)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // With a fixed vertical policy the layout takes the height from sizeHint, which is why
    // sizeHint looks at the current width and a resize may have to announce a new hint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Scale::follow(this);
}

void ZavoCheckbox::setValue(std::optional<bool> value)
{
    // A missing value and false count as different here, so changing from one to the other
    // repaints the box.
    if (value != m_value) {
        m_value = value;
        update();
    }
}
void ZavoCheckbox::setTitle(const QString &title)
{
    m_title = title;
    // The size hints are computed from the title, so the layout has to ask for them again; a
    // repaint alone would leave the row at its old height.
    updateGeometry();
    update();
}
void ZavoCheckbox::setContentPadding(std::optional<QMarginsF> padding)
{
    // Without a value, padding() returns to its scaled default; a given padding is used as it is,
    // without scaling.
    m_padding = padding;
    updateGeometry();
    update();
}
void ZavoCheckbox::setPlacement(Placement placement)
{
    m_placement = placement;
    // Box and gap take the same room on either side, so the size hints do not change and a repaint
    // is enough.
    update();
}
void ZavoCheckbox::setActiveColor(std::optional<QColor> color)
{
    m_activeColor = color;
    update();
}

QColor ZavoCheckbox::activeColor() const
{
    // Looked up at each call, not stored, so without a colour of its own the box follows a changed
    // theme at the next paint.
    return m_activeColor.value_or(ZavoTheme::current().primary);
}

QMarginsF ZavoCheckbox::padding() const
{
    if (m_padding)
        return *m_padding;
    const Scale k = Scale::of(this);
    return {k.sw(16), k.sf(2), k.sw(16), k.sf(2)}; // minimum vertical padding 2, scaled
}

double ZavoCheckbox::boxSide() const
{
    // Small scales stop at 10: a scaled side of 9 would give 10.
    return std::max(10.0, Scale::of(this).sf(18));
}

QFont ZavoCheckbox::titleFont() const
{
    return ZavoTheme::font(TextStyle::bodyLarge, Scale::of(this));
}

double ZavoCheckbox::titleRoom(double width) const
{
    const QMarginsF m = padding();
    // With a width of 300, side paddings of 16, a box of 18 and a gap of 16, the title gets 300 -
    // 32 - 18 - 16 = 234. A row too narrow for all this gives 0, not a negative width.
    return std::max(0.0, width - m.left() - m.right() - boxSide() - Scale::of(this).sw(16));
}

double ZavoCheckbox::heightFor(int lineCount) const
{
    const Scale k = Scale::of(this);
    const QMarginsF m = padding();
    const QFontMetricsF fm(titleFont());
    // The first line counts with its full height and the others with the line spacing. With height
    // 20 and spacing 22, three lines take 20 + 2 * 22 = 64.
    const double lines = fm.height() + std::max(0, lineCount - 1) * fm.lineSpacing();
    // The tallest need wins, then the padding is added. At scale 1, the three lines above need 64
    // + 6 = 70, more than the box's 34 and the minimum of 40, so with padding 2 and 2 the row is
    // 74 high. A single line needs 26, so 40 wins and the row is 44.
    return std::max({lines + 2 * kFocusFrameRoom, boxSide() + 2 * k.sf(8), k.sf(40)}) + m.top()
           + m.bottom();
}

QSize ZavoCheckbox::sizeHint() const
{
    const QMarginsF m = padding();
    // The width asked for is that of the title on one line; wrapping starts when the layout gives
    // less.
    const QFontMetricsF fm(titleFont());
    const double w = boxSide() + Scale::of(this).sw(16) + fm.horizontalAdvance(m_title) + m.left()
                     + m.right() + 4;
    // The row's height holds the lines its width wraps the title into: a
    // fixed height is all a layout gives, whatever the height for its width.
    return {int(std::ceil(w)), width() > 0 ? heightForWidth(width()) : int(std::ceil(heightFor(1)))};
}

QSize ZavoCheckbox::minimumSizeHint() const
{
    const QMarginsF m = padding();
    const QFontMetricsF fm(titleFont());
    const double word = widestWord(fm, m_title);
    const double w = boxSide() + Scale::of(this).sw(16) + word + m.left() + m.right() + 4;
    return {int(std::ceil(w)), int(std::ceil(heightFor(1)))};
}

int ZavoCheckbox::heightForWidth(int width) const
{
    const QStringList lines = wrappedAtWords(QFontMetricsF(titleFont()), m_title, titleRoom(width));
    // An empty title may wrap into no lines at all; the row still keeps the height of one.
    return int(std::ceil(heightFor(int(std::max<qsizetype>(1, lines.size())))));
}

QStringList ZavoCheckbox::shownLines() const
{
    // Takes off just what heightFor adds around the lines. The row of 74 gives 74 - 4 - 6 = 64,
    // room for the same three lines.
    const double inner = height() - padding().top() - padding().bottom() - 2 * kFocusFrameRoom;
    return shownWordLines(titleFont(), m_title, titleRoom(width()), inner);
}

void ZavoCheckbox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The layout is asked again only if the new width changes the height needed, so a resize that
    // leaves the wrapping alone does not set off another layout pass.
    if (heightForWidth(event->size().width()) != heightForWidth(event->oldSize().width()))
        updateGeometry();
}

void ZavoCheckbox::toggle()
{
    // A missing value is unchecked for the purpose of toggling.
    const bool next = !m_value.value_or(false);
    // Stored before the signal goes out, so a slot that calls value() reads the new state. A
    // missing value becomes true, and toggling does not bring the missing state back.
    m_value = next;
    update();
    emit toggled(next);
}

void ZavoCheckbox::focusInEvent(QFocusEvent *event)
{
    m_hasFocus = true;
    update();
    QWidget::focusInEvent(event);
}

void ZavoCheckbox::focusOutEvent(QFocusEvent *event)
{
    m_hasFocus = false;
    update();
    QWidget::focusOutEvent(event);
}

void ZavoCheckbox::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Checked before the toggle below: once something is connected to enterPressed, Enter belongs
    // to the listener and Space is the key left for toggling.
    if (enter && isSignalConnected(QMetaMethod::fromSignal(&ZavoCheckbox::enterPressed))) {
        event->accept();
        emit enterPressed();
        return;
    }
    if (key == Qt::Key_Escape
        && isSignalConnected(QMetaMethod::fromSignal(&ZavoCheckbox::escapePressed))) {
        event->accept();
        emit escapePressed();
        return;
    }
    // A held key toggles once. Its repeats fall through to ignore() and go to the parent, as does
    // Escape when nothing listens for it.
    if ((enter || key == Qt::Key_Space) && !event->isAutoRepeat()) {
        event->accept();
        toggle();
        return;
    }
    event->ignore();
}

void ZavoCheckbox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        toggle();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ZavoCheckbox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Scale k = Scale::of(this);
    const ThemeSpec &theme = ZavoTheme::current();
    const QColor active = activeColor();
    if (m_hasFocus) {
        p.setPen(QPen(active, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
    const QRectF inner = QRectF(rect()).marginsRemoved(padding());
    const double side = boxSide();
    const double boxX = m_placement == Placement::leading ? inner.left() : inner.right() - side;
    const QRectF box(boxX, inner.center().y() - side / 2, side, side);
    const bool checked = m_value.value_or(false);
    // Checked and missing share the filled box and differ in the white sign on it; an unchecked
    // box gets just its border.
    if (checked || !m_value) {
        p.setPen(Qt::NoPen);
        p.setBrush(active);
    } else {
        p.setPen(QPen(theme.checkboxBorder, 1));
        p.setBrush(Qt::NoBrush);
    }
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    p.setPen(
        QPen(Qt::white, std::max(1.5, side * 0.12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (checked) {
        QPainterPath tick;
        // The points are fractions of the side, so the tick grows with the box. For a side of 18
        // it runs from (3.96, 9.36) down to (7.56, 12.96) and up to (14.04, 5.4), with a pen of 18
        // * 0.12 = 2.16.
        tick.moveTo(box.left() + side * 0.22, box.top() + side * 0.52);
        tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.72);
        tick.lineTo(box.left() + side * 0.78, box.top() + side * 0.30);
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    } else if (!m_value) {
        p.drawLine(QPointF(box.left() + side * 0.25, box.center().y()),
                   QPointF(box.right() - side * 0.25, box.center().y()));
    }
    // Has to equal the gap in titleRoom: the text area is then as wide as the room the title was
    // wrapped to.
    const double gap = k.sw(16);
    QRectF text = inner;
    if (m_placement == Placement::leading)
        text.setLeft(box.right() + gap);
    else
        text.setRight(box.left() - gap);
    p.setFont(titleFont());
    p.setPen(isEnabled() ? theme.onBackground
                         : palette().color(QPalette::Disabled, QPalette::WindowText));
    // The lines stand as one block across the middle of the row.
    const QStringList lines = shownLines();
    const QFontMetricsF fm(p.font());
    const double block = fm.height() + (lines.size() - 1) * fm.lineSpacing();
    // In the row of 74 the centre is 37 and the block 64, so the lines start at 5, 27 and 49. The
    // last one ends at 69, which leaves the same 5 pixels below as above.
    double top = text.center().y() - block / 2;
    for (const QString &line : lines) {
        drawCachedText(p,
                       QRectF(text.left(), top, text.width(), fm.height()),
                       Qt::AlignVCenter | Qt::AlignLeft,
                       line);
        top += fm.lineSpacing();
    }
}

} // namespace zavo

#include "moc_zavo_checkbox.cpp"
