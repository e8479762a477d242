/*
 * Paints a scrollable list of texts below an anchor widget and reports presses by index.
 * setEntries() stores the texts and the highlight, then updates the size, scroll range and
 * visibility. The vertical scroll bar's value is the only scroll state: the animation drives it,
 * while painting and hit testing combine it with the entry height, so those two calculations must
 * stay in step. Position is handled separately by place(), in window coordinates.
 */
#include "components/data_list/search/search_dropdown.h"

#include "extensions/visible_text.h"
#include "styles/zavo_palette.h"
#include "theme/zavo_theme.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace zavo {

namespace {
constexpr QRgb kHighlight = Palette::kBrandPale;
constexpr QRgb kHighlightText = Palette::kBrandDark;

QColor background()
{
    return ZavoTheme::isDark() ? ZavoTheme::current().surface : QColor(Qt::white);
}
} // namespace

// The parent window is read from the anchor once, so the anchor must not be null and should
// already sit in its final window.
SearchDropdown::SearchDropdown(QWidget *anchor, double offsetY, Look look)
    : QAbstractScrollArea(anchor->window())
    , m_anchor(anchor)
    , m_offsetY(offsetY)
    , m_look(look)
{
    setObjectName(QStringLiteral("zavoSearchDropdown"));
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without a filled background the corners outside the rounded shape let the window show
    // through.
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    m_scroll = new QPropertyAnimation(verticalScrollBar(), "value", this);
    m_scroll->setDuration(250);
    m_scroll->setEasingCurve(QEasingCurve::InOutCubic);
    window()->installEventFilter(this);
    place();
    show();
    raise();
}

void SearchDropdown::setEntries(QStringList texts, std::optional<int> highlighted)
{
    // The texts must be stored before updateSize(), which derives everything from their number. A
    // highlight beyond the list matches no entry when painting.
    m_texts = std::move(texts);
    m_highlighted = highlighted;
    updateSize();
    viewport()->update();
}

void SearchDropdown::updateSize()
{
    // 20 entries of 40 make 800, which a maxHeight of 600 cuts to 600. With a viewport of that
    // height the scroll range ends at 200. An empty list gets height 1 and is hidden.
    const double content = m_texts.size() * m_look.entryHeight;
    const int height = int(std::ceil(std::min(content, m_look.maxHeight)));
    setFixedSize(int(std::ceil(m_look.width)), std::max(height, 1));
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(content)) - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(int(m_look.entryHeight));
    setVisible(!m_texts.isEmpty());
}

void SearchDropdown::place()
{
    // The QPointer turns null once the anchor is deleted, and the dropdown then stays where it is.
    if (!m_anchor)
        return;
    const QPoint topLeft = m_anchor->mapTo(window(), QPoint(0, 0));
    move(topLeft.x(), topLeft.y() + int(std::round(m_offsetY)));
    raise();
}

int SearchDropdown::scrollTarget() const
{
    if (!m_highlighted)
        return verticalScrollBar()->value();
    const double entry = m_look.entryHeight;
    // Centres the entry: with entries of 40 and a viewport of 600, index 10 gives 400 - 280 = 120.
    // Index 2 gives -200, which the clamp turns into 0.
    const double target = *m_highlighted * entry - (viewport()->height() - entry) / 2;
    return std::clamp(int(std::round(target)), 0, verticalScrollBar()->maximum());
}

void SearchDropdown::scrollToHighlight()
{
    // Stopping first also covers the early return, where a running animation would otherwise carry
    // on to its old target.
    m_scroll->stop();
    const int target = scrollTarget();
    if (target == verticalScrollBar()->value())
        return;
    m_scroll->setStartValue(verticalScrollBar()->value());
    m_scroll->setEndValue(target);
    m_scroll->start();
}

QRect SearchDropdown::entryRect(int index) const
{
    const double top = index * m_look.entryHeight - verticalScrollBar()->value();
    return QRectF(0, top, viewport()->width(), m_look.entryHeight).toAlignedRect();
}

void SearchDropdown::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset puts the 1 px outline on whole pixels and inside the viewport.
    shape.addRoundedRect(QRectF(viewport()->rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                         m_look.radius,
                         m_look.radius);
    p.fillPath(shape, background());
    p.setPen(QPen(ZavoTheme::current().outline, 1));
    p.drawPath(shape);
    // Keeps the highlight of the first and last entry from spilling over the rounded corners.
    p.setClipPath(shape);

    QFont normal = ZavoTheme::fontOfPixels(m_look.fontPixels, QFont::Normal);
    QFont bold = ZavoTheme::fontOfPixels(m_look.fontPixels, QFont::Bold);
    QColor highlight(kHighlight);
    highlight.setAlpha(m_look.highlightAlpha);
    for (int i = 0; i < m_texts.size(); ++i) {
        const QRect r = entryRect(i);
        if (r.bottom() < 0 || r.top() > viewport()->height())
            continue;
        const bool isHighlighted = m_highlighted == i;
        if (isHighlighted)
            p.fillRect(r, highlight);
        p.setFont(isHighlighted ? bold : normal);
        p.setPen(isHighlighted ? QColor(kHighlightText) : ZavoTheme::current().onSurface);
        // The 24 taken off for eliding is the 12 px margin on both sides, so the two must change
        // together.
        p.drawText(r.adjusted(12, 0, -12, 0),
                   Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(visibleText(m_texts.at(i)),
                                              Qt::ElideRight,
                                              r.width() - 24));
    }
}

void SearchDropdown::mousePressEvent(QMouseEvent *event)
{
    // Accepts every button, so a right click doesn't travel on to the parent either.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // Adding the scroll value turns a viewport position into a content position: a press at 70
    // scrolled by 100 is 170, and 170 / 40 gives index 4.
    const int y = int(event->position().y()) + verticalScrollBar()->value();
    const int index = int(y / m_look.entryHeight);
    if (index >= 0 && index < m_texts.size())
        emit entryPressed(index);
}

bool SearchDropdown::eventFilter(QObject *watched, QEvent *event)
{
    // Only a resize of the window is followed. If the anchor moves for another reason, place() has
    // to be called.
    if (watched == window() && event->type() == QEvent::Resize)
        place();
    return QAbstractScrollArea::eventFilter(watched, event);
}

} // namespace zavo

#include "moc_search_dropdown.cpp"
