/*
 * Draws a clickable table header from its label and a sort icon, and turns a left click into a
 * change of the shared sort map. The widget holds no sort state of its own: painting looks its key
 * up in the map, and a click hands the key, the map and the callback to Utils::applySort. Layout
 * and painting use the same text width, gap and icon size, so a change to one must be made in the
 * other.
 */
#include "components/data_list/columns/sortable_column_text.h"

#include "extensions/scale.h"
#include "styles/zavo_palette.h"
#include "styles/cached_text.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>

namespace zavo {

namespace {
const QColor kIconColor = QColor::fromRgba(Palette::kNeutral500);
}

// A null map is replaced by an empty one of the widget's own, so m_sortBy can be dereferenced
// everywhere else without a check.
SortableColumnText::SortableColumnText(const QString &label,
                                       const QString &sortKey,
                                       std::shared_ptr<SortMap> sortBy,
                                       std::function<void(const QString &)> onSort,
                                       QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_sortKey(sortKey)
    , m_sortBy(sortBy ? std::move(sortBy) : std::make_shared<SortMap>())
    , m_onSort(std::move(onSort))
{
    setCursor(Qt::PointingHandCursor);
    // Maximum stops a layout from stretching the header beyond its hint, and as the minimum hint
    // is the same size, the icon stays next to its label.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    Scale::follow(this);
}

ZavoSortState SortableColumnText::sortState() const
{
    return Utils::sortStateOf(m_sortKey, *m_sortBy);
}

double SortableColumnText::iconSize() const
{
    return Scale::of(this).sf(16);
}
double SortableColumnText::gap() const
{
    return Scale::of(this).sw(4);
}

QSize SortableColumnText::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const double width = metrics.horizontalAdvance(m_label) + gap() + iconSize();
    const double height = std::max(metrics.height(), iconSize());
    // Rounded up so that a fraction of a pixel is not cut off: a label of 40.2 with a gap of 4 and
    // an icon of 16 asks for 61, not 60.
    return {int(std::ceil(width)), int(std::ceil(height))};
}

void SortableColumnText::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the widget cancels the click, as with a button.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // The page may rebuild its header (deleting this widget) in onSort.
    const QPointer<SortableColumnText> self(this);
    // Copies, because the members die with the widget if the callback deletes it; the map, the
    // function and the key must outlive the call.
    const auto sortBy = m_sortBy;
    const auto onSort = m_onSort;
    Utils::applySort(QString(m_sortKey), *sortBy, onSort);
    // The QPointer is null once the widget is gone, and update() must not run on it then.
    if (self)
        update();
}

void SortableColumnText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(font());
    const double textWidth = metrics.horizontalAdvance(m_label);
    p.setPen(palette().color(QPalette::WindowText));
    drawCachedText(p, QRectF(0, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    const double size = iconSize();
    paintSortIcon(&p,
                  QRectF(textWidth + gap(), (height() - size) / 2, size, size),
                  sortState(),
                  kIconColor);
}

void SortableColumnText::paintSortIcon(QPainter *p,
                                       const QRectF &area,
                                       ZavoSortState state,
                                       const QColor &color)
{
    // The painter belongs to the caller, so its pen is put back at the end.
    p->save();
    // A tenth of the width but at least 1: an icon of 16 gets 1.6, one of 8 gets 1 rather than
    // 0.8.
    QPen pen(color, std::max(1.0, area.width() / 10));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p->setPen(pen);
    const QPointF c = area.center();
    const double half = area.width() * 0.3;
    if (state == ZavoSortState::none) {
        p->drawLine(QPointF(c.x() - half, c.y()), QPointF(c.x() + half, c.y()));
    } else {
        // An arrow: the shaft and a head pointing up (ascending) or down.
        const double dir = state == ZavoSortState::ascending ? -1 : 1;
        // y grows downwards, so -1 points up. In a 16 by 16 area at the origin, half is 4.8:
        // ascending puts the tip at y 3.2, the shaft's foot at 12.8 and the ends of the head at
        // 6.56.
        const QPointF tip(c.x(), c.y() + dir * half);
        p->drawLine(QPointF(c.x(), c.y() - dir * half), tip);
        QPainterPath head;
        head.moveTo(c.x() - half * 0.7, tip.y() - dir * half * 0.7);
        head.lineTo(tip);
        head.lineTo(c.x() + half * 0.7, tip.y() - dir * half * 0.7);
        p->drawPath(head);
    }
    p->restore();
}

} // namespace zavo

#include "moc_sortable_column_text.cpp"
