/*
 * Paints a rounded section panel with a header bar on top, and keeps both in step with theme and
 * scale. Most header setters store their value and go through rebuildHeader(), which replaces the
 * built bar and carries the caller's leading and trailing widgets across. The content sits in a
 * separate body widget whose margins come from relayout(). Painting asks effectiveDecoration()
 * afresh, so a default fill follows the current theme.
 */
#include "theme/components/zavo_shadow_container.h"

#include "extensions/scale.h"
#include "styles/rounded_box.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QPointer>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace zavo {

namespace {
int round(double v)
{
    return int(std::lround(v));
}
} // namespace

// Adding the leading and trailing widgets to the layout makes them children of this bar, so
// deleting the bar deletes them too unless they get another parent first. rescale() and recolor()
// need the title label, so they run last.
ZavoDialogHeader::ZavoDialogHeader(const QString &title,
                                   ZavoDecoration decoration,
                                   QWidget *leading,
                                   QWidget *trailing,
                                   QWidget *parent)
    : QWidget(parent)
    , m_decoration(decoration)
    , m_trailing(trailing)
{
    m_layout = new QHBoxLayout(this);
    if (leading)
        m_layout->addWidget(leading);
    m_title = new QLabel(title, this);
    m_layout->addWidget(m_title, 1);
    if (trailing)
        m_layout->addWidget(trailing);
    Scale::follow(this);
    rescale();
    recolor();
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, &ZavoDialogHeader::recolor);
}

void ZavoDialogHeader::recolor()
{
    QPalette pal = m_title->palette();
    pal.setColor(QPalette::WindowText, ZavoTheme::current().onPrimaryContainer);
    m_title->setPalette(pal);
}

void ZavoDialogHeader::setTitle(const QString &title)
{
    m_title->setText(title);
}
QString ZavoDialogHeader::title() const
{
    return m_title->text();
}
void ZavoDialogHeader::setDecoration(ZavoDecoration decoration)
{
    m_decoration = decoration;
    update();
}

void ZavoDialogHeader::rescale()
{
    const Scale k = Scale::of(this);
    m_layout->setContentsMargins(round(k.sw(20)), round(k.sh(10)), round(k.sw(20)), round(k.sh(10)));
    m_title->setFont(ZavoTheme::fontOfPixels(k.sf(20), QFont::DemiBold));
    // The floor of 1 keeps the trailing widget from being capped at height 0 when the scaled 48
    // rounds down to nothing.
    if (m_trailing)
        m_trailing->setMaximumHeight(std::max(1, round(k.sh(48))));
}

bool ZavoDialogHeader::event(QEvent *event)
{
    if (event->type() == Scale::rescaleEventType() || event->type() == QEvent::Show)
        rescale();
    return QWidget::event(event);
}

void ZavoDialogHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    p.setPen(m_decoration.borderColor ? QPen(*m_decoration.borderColor, m_decoration.borderWidth)
                                      : QPen(Qt::NoPen));
    p.setBrush(m_decoration.color);
    // A pen is centred on its path, so the box shrinks by half the border width to keep the whole
    // stroke inside the widget: a border of 2 moves each edge in by 1.
    const double inset = m_decoration.borderColor ? m_decoration.borderWidth / 2 : 0;
    const QRectF box = r.adjusted(inset, inset, -inset, -inset);
    const double radius = m_decoration.radius;
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    // Joining a rectangle over the lower half squares the bottom corners and leaves the top ones
    // round. At height 60 and radius 12 it spans 30 to 60, covering both lower arcs.
    if (m_decoration.squareBottom && radius > 0) {
        QPainterPath lower;
        lower.addRect(box.adjusted(0, box.height() / 2, 0, 0));
        shape = shape.united(lower);
    }
    p.drawPath(shape);
    if (drawsBottomLine()) {
        p.setPen(QPen(ZavoTheme::current().outline, 1));
        // Half a pixel up centres the 1 wide pen on the last pixel row: at height 60 the line runs
        // at 59.5 and fills 59 to 60.
        p.drawLine(QPointF(r.left(), r.bottom() - 0.5), QPointF(r.right() + 1, r.bottom() - 0.5));
    }
}

ZavoShadowContainer::ZavoShadowContainer(QWidget *parent)
    : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setAlignment(Qt::AlignTop);
    m_body = new QWidget(this);
    m_body->setAttribute(Qt::WA_TranslucentBackground);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_body->hide();
    m_layout->addWidget(m_body);
    Scale::follow(this);
    rebuildHeader();
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, [this] {
        rebuildHeader();
        update();
    });
}

void ZavoShadowContainer::setTitle(const QString &title)
{
    if (title == m_title && m_header)
        return;
    m_title = title;
    rebuildHeader();
}
void ZavoShadowContainer::setHeaderShown(bool shown)
{
    m_headerShown = shown;
    rebuildHeader();
}
void ZavoShadowContainer::setReplacementHeader(QWidget *header)
{
    m_replacement = header;
    rebuildHeader();
}
void ZavoShadowContainer::setDecoration(std::optional<ZavoDecoration> d)
{
    m_decoration = d;
    update();
}
void ZavoShadowContainer::setHeaderColor(std::optional<QColor> color)
{
    m_headerColor = color;
    rebuildHeader();
}
void ZavoShadowContainer::setHeaderLeading(QWidget *leading)
{
    m_leading = leading;
    rebuildHeader();
}
void ZavoShadowContainer::setHeaderTrailing(QWidget *trailing)
{
    m_trailing = trailing;
    rebuildHeader();
}
void ZavoShadowContainer::setContentPadding(std::optional<QMarginsF> padding)
{
    m_contentPadding = padding;
    relayout();
}

void ZavoShadowContainer::setContent(QWidget *content)
{
    // The panel owns its content. The old one goes through deleteLater(), so a slot of that widget
    // may replace it and still return normally.
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    if (m_content)
        m_bodyLayout->addWidget(m_content);
    m_body->setVisible(m_content != nullptr);
    relayout();
}

ZavoDecoration ZavoShadowContainer::effectiveDecoration() const
{
    if (m_decoration)
        return *m_decoration;
    return {ZavoTheme::current().primaryContainer, 12, std::nullopt};
}

void ZavoShadowContainer::rebuildHeader()
{
    // A control of the header keeps the keyboard: hidden while it moves into
    // the new bar, it would hand the focus on to the next control.
    QPointer<QWidget> focused = QApplication::focusWidget();
    const auto holds = [&focused](QWidget *part) {
        return part && focused && (focused == part || part->isAncestorOf(focused));
    };
    // Worked out before anything moves, since the reparenting and hiding below take the focus away
    // and the answer would then be false.
    const bool keepFocus = holds(m_leading) || holds(m_trailing) || holds(m_replacement);
    // Only the built bar is ours to delete; the caller's widgets are handed back to us by
    // reparenting into the new bar.
    if (m_header && m_header != m_replacement) {
        // Moved out first, since deleting the bar deletes its children. The parent test leaves
        // alone a widget that was never put in this bar, such as one just handed to a setter.
        if (m_leading && m_leading->parent() == m_header)
            m_leading->setParent(this);
        if (m_trailing && m_trailing->parent() == m_header)
            m_trailing->setParent(this);
        delete m_header;
    }
    m_header = nullptr;
    // With the header switched off nothing shows these again. A replacement header stays in the
    // layout, so it must be hidden to give up its room.
    for (QWidget *w : {m_replacement, m_leading, m_trailing})
        if (w)
            w->hide();
    if (m_headerShown) {
        if (m_replacement) {
            m_header = m_replacement;
        } else {
            const QColor color = m_headerColor.value_or(ZavoTheme::current().primaryContainer);
            ZavoDecoration bar{color, effectiveDecoration().radius, std::nullopt};
            bar.squareBottom = true;
            m_header = new ZavoDialogHeader(m_title, bar, m_leading, m_trailing, this);
        }
        m_layout->insertWidget(0, m_header);
        // A widget that was explicitly hidden does not come back with its parent, so each part
        // needs its own show(). Parentless ones are left out, as showing them would open a window.
        for (QWidget *w : {m_header, m_leading, m_trailing})
            if (w && w->parent())
                w->show();
    }
    relayout();
    // The pointer is null by now if the focused widget was deleted with the old bar.
    if (keepFocus && focused && focused->isVisible())
        focused->setFocus(Qt::OtherFocusReason);
}

void ZavoShadowContainer::relayout()
{
    if (!m_content)
        return;
    QMarginsF m;
    // An explicit padding of zero counts as set and gives flush content; an absent one falls back
    // to the scaled 16.
    if (m_contentPadding) {
        m = *m_contentPadding;
    } else {
        const double p = Scale::of(this).sf(16);
        m = {p, p, p, p};
    }
    m_bodyLayout->setContentsMargins(round(m.left()),
                                     round(m.top()),
                                     round(m.right()),
                                     round(m.bottom()));
}

bool ZavoShadowContainer::event(QEvent *event)
{
    if (event->type() == Scale::rescaleEventType() || event->type() == QEvent::Show)
        relayout();
    return QWidget::event(event);
}

void ZavoShadowContainer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const ZavoDecoration d = effectiveDecoration();
    if (!d.borderColor) {
        // A plain card fills the same pixels from the box cache.
        paintRoundedBox(p,
                        rect(),
                        {d.color, Qt::transparent, 0, d.radius, RoundedBoxLook::Outline::Path});
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), d.radius, d.radius);
    p.fillPath(shape, d.color);
    p.setPen(QPen(*d.borderColor, d.borderWidth));
    p.drawPath(shape);
}

} // namespace zavo

#include "moc_zavo_shadow_container.cpp"
