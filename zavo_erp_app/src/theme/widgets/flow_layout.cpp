/*
 * Places items in rows and works out the height they need with one routine, arrange(), so that
 * measuring and placing cannot disagree.
 */
#include "theme/widgets/flow_layout.h"

#include <QWidget>

namespace zavo {

FlowLayout::FlowLayout(QWidget *parent, int horizontalGap, int verticalGap)
    : QLayout(parent)
    , m_hGap(horizontalGap)
    , m_vGap(verticalGap)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items but not their widgets, which belong to the parent widget.
    // takeAt(0) returns null once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QSize FlowLayout::minimumSize() const
{
    // Wide enough for the widest single item, since the others can wrap below it.
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x(), y = area.y(), line = 0;
    for (QLayoutItem *item : m_items) {
        // Hidden widgets take neither room nor a gap.
        if (item->widget() && item->widget()->isHidden())
            continue;
        const QSize hint = item->sizeHint();
        // right() is x + width - 1, hence the + 1: an item ending exactly at the edge still fits.
        // With width 100, gap 10 and three items 40 wide, the second ends at 90 and the third
        // would end at 140, so it wraps. The first test keeps an item wider than the area from
        // wrapping off an empty row.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += line + m_vGap;
            line = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + m_hGap;
        line = std::max(line, hint.height());
    }
    // y already includes the top margin, so only the bottom one is added; with no items the result
    // is the two margins.
    return y + line - rect.y() + contentsMargins().bottom();
}

} // namespace zavo
