/*
 * Moves a record of a paged table to another place, by dragging its handle or by a key, and then
 * shows the page it landed on. The event filter turns mouse events of the pointer surface into
 * pointerDown, pointerMove and pointerUp, which share one optional drag record, while two timers
 * scroll the rows or turn the page near an edge. Both ways end in performReorder, which waits for
 * the move and then for the page. Three kinds of position are in use: a row on the page, a slot (a
 * gap between rows) and an index over all pages.
 */
#include "components/data_list/reorder/data_list_reorder.h"

#include "components/data_list/keyboard/data_list_future.h"
#include "components/data_list/keyboard/data_list_key_handler.h"
#include "components/data_list/keyboard/data_list_navigation.h"
#include "components/data_list/reorder/data_list_reorder_overlay.h"
#include "extensions/scale.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace zavo {

namespace {

constexpr int kDragStartDistance = 5; // logical pixels before a press becomes a drag
constexpr int kAutoScrollBand = 32;   // height of the scroll zones at the top and bottom
constexpr int kAutoScrollStep = 6;    // pixels per tick

} // namespace

DataListReorder::DataListReorder(DataListNavigation &navigation,
                                 DataListKeyHandler &keys,
                                 QObject *parent)
    : QObject(parent)
    , m_nav(navigation)
    , m_keys(&keys)
    , m_autoScrollTimer(new QTimer(this))
    , m_edgeTimer(new QTimer(this))
{
    m_keys->setReorder(this);
    m_autoScrollTimer->setInterval(m_timings.autoScrollMs);
    connect(m_autoScrollTimer, &QTimer::timeout, this, &DataListReorder::autoScrollTick);
    // Each page turn is armed on its own, by updateEdgeTurn or once the previous page has loaded.
    m_edgeTimer->setSingleShot(true);
    m_edgeTimer->setTimerType(Qt::PreciseTimer);
    connect(m_edgeTimer, &QTimer::timeout, this, &DataListReorder::fireEdgeTurn);
}

DataListReorder::~DataListReorder()
{
    setGlobalEscape(false);
    if (m_surface && isDragging())
        m_surface->unsetCursor();
    delete m_overlay;
    if (m_keys)
        m_keys->setReorder(nullptr);
}

// Can be called again when the surface changes: the filter leaves the old surface first, and an
// overlay is made only when there is none yet.
void DataListReorder::attach()
{
    if (m_surface)
        m_surface->removeEventFilter(this);
    m_surface = m_nav.pointerSurface();
    if (m_surface) {
        // Without tracking, moves with no button held would not arrive, and the open hand could
        // not show over a handle.
        m_surface->setMouseTracking(true);
        m_surface->installEventFilter(this);
    }
    if (!m_overlay && m_nav.tableArea())
        m_overlay = new DataListReorderOverlay(*this, m_nav, m_nav.tableArea());
}

void DataListReorder::setTimings(DataListReorderTimings timings)
{
    m_timings = timings;
    // The timer keeps its own copy of the interval. The page turn times are read at each start, so
    // they need no such step.
    m_autoScrollTimer->setInterval(m_timings.autoScrollMs);
}

int DataListReorder::take() const
{
    return m_nav.pageTake().value_or(10);
}

int DataListReorder::pageBase() const
{
    // Pages count from 1: page 3 with 10 rows a page starts at index 20.
    return singlePage() ? 0 : (m_nav.currentPage() - 1) * take();
}

int DataListReorder::edgeZoneWidth() const
{
    return qRound(Scale::of(m_nav.tableArea()).sw(56));
}

bool DataListReorder::allowedNow() const
{
    // Asked before a move begins, not during a drag, because a drag that turns pages goes on while
    // they load.
    return m_nav.reorderEnabled() && !m_nav.isLoading() && !m_busy && m_nav.pageRowCount() > 0
           && !m_nav.hasActiveSearch();
}

std::optional<int> DataListReorder::draggedRowOnPage() const
{
    // After a page turn the same row number belongs to another record, so no row is reported until
    // the start page is shown again.
    if (!isDragging() || m_drag->startPage != m_nav.currentPage())
        return std::nullopt;
    return m_drag->startRow;
}

// --- geometry -------------------------------------------------------------

std::optional<int> DataListReorder::rowIndexAt(QPoint position) const
{
    const int heading = m_nav.headingHeight();
    const int rowHeight = m_nav.rowHeight();
    // Once scrolled, rows lie hidden behind the heading; without this test a point on the heading
    // would hit one of them.
    if (position.y() < heading || rowHeight <= 0)
        return std::nullopt;
    // With a heading of 40, rows of 30 and a scroll offset of 60, y = 75 gives offset 95 and so
    // row 3.
    const double offset = position.y() - heading + m_nav.scrollOffset();
    const int index = static_cast<int>(std::floor(offset / rowHeight));
    if (index < 0 || index >= m_nav.pageRowCount())
        return std::nullopt;
    return index;
}

int DataListReorder::slotAt(QPoint position) const
{
    const int rowHeight = m_nav.rowHeight();
    if (rowHeight <= 0)
        return 0;
    // The nearest gap counts, not the row under the pointer: with rows of 30, offset 44 gives slot
    // 1 and offset 45 gives slot 2. The clamp lets a point below the last row mean the gap after
    // it.
    const double offset = position.y() - m_nav.headingHeight() + m_nav.scrollOffset();
    const int slot = static_cast<int>(std::round(offset / rowHeight)); // halves away from zero
    return std::clamp(slot, 0, m_nav.pageRowCount());
}

int DataListReorder::edgeDirectionAt(QPoint position) const
{
    if (singlePage() || position.y() < m_nav.headingHeight())
        return 0;
    const int zone = edgeZoneWidth();
    const int width = m_nav.tableArea() ? m_nav.tableArea()->width() : 0;
    const int page = m_nav.currentPage();
    // On a table so narrow that the zones overlap, the left one wins as long as there is a
    // previous page.
    if (position.x() <= zone && page >= 2)
        return -1;
    if (position.x() >= width - zone && page < m_nav.pageCount())
        return 1;
    return 0;
}

int DataListReorder::finalIndexForDrop(int slot, int page) const
{
    const int t = take();
    // With 10 rows a page, slot 3 on page 2 is gap 13: a row from index 4 ends at 12, a row from
    // index 15 at 13. The gaps just above and just below the row itself both give its old index,
    // which pointerUp takes as no move.
    const int gap = slot + (t > 0 ? t * (page - 1) : 0);
    // The row leaves its old place first, so every gap below it shifts up one.
    const int from = m_drag ? m_drag->from : 0;
    return from < gap ? gap - 1 : gap;
}

// --- pointer --------------------------------------------------------------

bool DataListReorder::pointerDown(QPoint position, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    if (button != Qt::LeftButton || buttons != Qt::LeftButton || m_drag)
        return false;
    if (!allowedNow() || position.x() > m_nav.handleZoneRight())
        return false;
    const auto row = rowIndexAt(position);
    if (!row || !m_nav.canReorderRow(*row))
        return false;
    Drag drag;
    // The record is kept from the press on, since after a page turn the row number would find a
    // different one.
    drag.record = m_nav.rowRecord(*row);
    drag.from = pageBase() + *row;
    drag.startPage = m_nav.currentPage();
    drag.startRow = *row;
    drag.pressPosition = position;
    drag.position = position;
    drag.wasHighlighted = m_nav.highlightedIndex() == row;
    m_drag = std::move(drag);
    // A page load begun by an earlier drag sees another number when it finishes, and leaves this
    // drag alone.
    ++m_dragGeneration;
    return true;
}

void DataListReorder::pointerMove(QPoint position)
{
    if (!m_drag)
        return;
    m_drag->position = position;
    if (!m_drag->started) {
        const QPoint moved = position - m_drag->pressPosition;
        // A move of 3 by 4 pixels has length 5 and is still a press.
        if (std::hypot(moved.x(), moved.y()) <= kDragStartDistance)
            return;
        m_drag->started = true;
        // Escape is caught across the application only from here on, so a mere press leaves the
        // key to others.
        setGlobalEscape(true);
    }
    m_dropSlot = slotAt(position);
    const int direction = edgeDirectionAt(position);
    // A drag that starts inside an edge zone turns no page until the pointer
    // has been outside both zones once.
    if (direction == 0)
        m_drag->edgeArmed = true;
    updateEdgeTurn(m_drag->edgeArmed ? direction : 0);
    updateAutoScroll(position);
    changed();
}

void DataListReorder::pointerUp(QPoint position)
{
    if (!m_drag)
        return;
    // A press that never became a drag has started no timer and no Escape filter, so dropping the
    // record is enough.
    if (!m_drag->started) {
        m_drag.reset();
        return;
    }
    int slot;
    if (m_nav.isLoading()) {
        // The page is turning: the rows on screen are stale and the scroll
        // offset is about to reset, so drop by the page number shown.
        const int total = m_nav.totalItems();
        // The number of rows the page will hold: with 23 records and 10 a page, page 3 gets 3.
        const int rows = singlePage() ? total : std::max(0, std::min(take(), total - pageBase()));
        const int rowHeight = std::max(1, m_nav.rowHeight());
        slot = static_cast<int>(
            std::round(double(position.y() - m_nav.headingHeight()) / rowHeight));
        slot = std::clamp(slot, 0, rows);
    } else {
        slot = slotAt(position);
    }
    // The target and the copy must be taken before endDrag empties m_drag; without a drag,
    // finalIndexForDrop would count from index 0.
    const int target = finalIndexForDrop(slot, m_nav.currentPage());
    const Drag drag = *m_drag;
    endDrag();
    if (target != drag.from)
        performReorder(drag.record, drag.from, target, drag.wasHighlighted);
}

// The record stays where it was, but pages already turned are not turned back.
void DataListReorder::cancelDrag()
{
    if (m_drag)
        endDrag();
}

void DataListReorder::endDrag()
{
    m_autoScrollTimer->stop();
    m_edgeTimer->stop();
    m_velocity = 0;
    m_edgeDirection = 0;
    m_dropSlot.reset();
    // The drag is gone before changed() runs, so the table and the overlay are told of a state
    // without a dragged row.
    m_drag.reset();
    setGlobalEscape(false);
    if (m_surface)
        m_surface->unsetCursor();
    changed();
}

// --- timers ---------------------------------------------------------------

void DataListReorder::updateAutoScroll(QPoint position)
{
    int velocity = 0;
    if (!m_nav.isLoading() && m_nav.scrollRange() > 0) {
        // With a heading of 40 and a height of 400, y from 40 to 72 scrolls up, and y from 368 on
        // scrolls down, even below the table.
        const int heading = m_nav.headingHeight();
        const int height = m_nav.tableArea() ? m_nav.tableArea()->height() : 0;
        if (position.y() >= heading && position.y() <= heading + kAutoScrollBand)
            velocity = -kAutoScrollStep;
        else if (position.y() >= height - kAutoScrollBand)
            velocity = kAutoScrollStep;
    }
    m_velocity = velocity;
    // A running timer is left alone, because starting it again on every mouse move would keep
    // putting off the tick.
    if (m_velocity == 0)
        m_autoScrollTimer->stop();
    else if (!m_autoScrollTimer->isActive())
        m_autoScrollTimer->start();
}

void DataListReorder::autoScrollTick()
{
    if (!m_drag || m_velocity == 0)
        return;
    const int current = m_nav.scrollOffset();
    const int next = std::clamp(current + m_velocity, 0, std::max(0, m_nav.scrollRange()));
    // At either end of the range the timer keeps ticking without effect until the pointer leaves
    // the band or the drag ends.
    if (next == current)
        return;
    m_nav.setScrollOffset(next);
    // The rows moved under a pointer that may be standing still, so the slot is worked out again
    // from its last position.
    m_dropSlot = slotAt(m_drag->position);
    changed();
}

void DataListReorder::updateEdgeTurn(int direction)
{
    // Moves inside the same zone must not restart the wait, or the page would turn only for a
    // pointer held still.
    if (direction == m_edgeDirection)
        return;
    m_edgeDirection = direction;
    m_edgeTimer->stop();
    if (direction != 0)
        m_edgeTimer->start(m_timings.firstTurnMs);
}

void DataListReorder::fireEdgeTurn()
{
    if (!m_drag || m_edgeDirection == 0)
        return;
    const int direction = m_edgeDirection;
    const int generation = m_dragGeneration;
    whenFinished(m_nav.goToPage(m_nav.currentPage() + direction),
                 this,
                 [this, direction, generation](bool) {
                     // The drag may have ended while the page loaded, and another may have begun.
                     if (!m_drag || generation != m_dragGeneration)
                         return;
                     m_dropSlot = slotAt(m_drag->position);
                     // The pointer may have moved during the load, or the last page been reached.
                     // The same direction again gets the next-turn time, the other direction the
                     // first-turn time, and 0 starts no timer.
                     const int now = edgeDirectionAt(m_drag->position);
                     m_edgeDirection = now;
                     // Turns never overlap: the timer is re-armed only after the load.
                     if (now == direction)
                         m_edgeTimer->start(m_timings.nextTurnMs);
                     else if (now != 0)
                         m_edgeTimer->start(m_timings.firstTurnMs);
                     changed();
                 });
}

// --- persisting -----------------------------------------------------------

void DataListReorder::performReorder(const std::any &record, int from, int to, bool keepHighlight)
{
    // Stays set until both the move and the page load are done; until then allowedNow refuses a
    // new drag or key move.
    m_busy = true;
    changed();
    const int pagesBefore = m_nav.pageCount();
    whenFinished(m_nav.reorder(record, from, to),
                 this,
                 [this, from, to, keepHighlight, pagesBefore](bool moved) {
                     // When the move fails, the page with the record's old place is shown. With 10
                     // rows a page, index 20 is row 0 of page 3.
                     const int final = moved ? to : from;
                     const int t = take();
                     const int page = singlePage()
                                          ? 1
                                          : std::clamp(final / t + 1, 1, std::max(1, pagesBefore));
                     whenFinished(m_nav.goToPage(page), this, [this, final, keepHighlight](bool) {
                         const int rowOnPage = singlePage() ? final : final % take();
                         if (m_keys)
                             m_keys->keyboardSelect(keepHighlight ? std::optional(rowOnPage)
                                                                  : std::nullopt);
                         // Cleared before the signals go out, so a listener to moveEnded can begin
                         // the next move at once.
                         m_busy = false;
                         changed();
                         emit moveEnded(rowOnPage);
                     });
                 });
}

bool DataListReorder::keyboardReorder(int key)
{
    const auto highlighted = m_nav.highlightedIndex();
    return highlighted && moveByKey(*highlighted, key, true);
}

bool DataListReorder::keyboardReorderRow(int row, int key)
{
    return moveByKey(row, key, false);
}

// True means that a move has begun, not that it has succeeded; false means that nothing was
// started.
bool DataListReorder::moveByKey(int row, int key, bool keepHighlight)
{
    if (m_drag || !allowedNow())
        return false;
    if (row < 0 || row >= m_nav.pageRowCount() || !m_nav.canReorderRow(row))
        return false;
    const int base = pageBase();
    const int from = base + row;
    const int total = m_nav.totalItems();
    const int t = take();
    const int page = m_nav.currentPage();
    std::optional<int> to;
    switch (key) {
    // Up and Down cross page borders: from the first row of page 2, with 10 a page, index 10
    // becomes 9 and page 1 is shown.
    case Qt::Key_Up:
        if (from > 0)
            to = from - 1;
        break;
    case Qt::Key_Down:
        if (from < total - 1)
            to = from + 1;
        break;
    case Qt::Key_Left:
        // Left goes to the last place of the previous page, whichever row it starts from.
        if (t > 0 && page > 1)
            to = base - 1;
        break;
    case Qt::Key_Right:
        // Right goes to the first place of the next page: from page 2 of 23 records, 10 a page,
        // that is index 20. The bound keeps the target inside the list.
        if (t > 0 && page < m_nav.pageCount())
            to = std::min(base + t, total - 1);
        break;
    default:
        break;
    }
    if (!to || *to == from)
        return false;
    performReorder(m_nav.rowRecord(row), from, *to, keepHighlight);
    return true;
}

// --- events ---------------------------------------------------------------

void DataListReorder::setGlobalEscape(bool on)
{
    // Keeps installing and removing in pairs, however often endDrag asks for off.
    if (on == m_globalEscape)
        return;
    m_globalEscape = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void DataListReorder::updateCursor(QPoint position)
{
    if (!m_surface)
        return;
    if (isDragging()) {
        m_surface->setCursor(Qt::ClosedHandCursor);
        return;
    }
    const auto row = rowIndexAt(position);
    // The same tests as in pointerDown, so the open hand shows only over rows that can be dragged.
    if (allowedNow() && position.x() <= m_nav.handleZoneRight() && row && m_nav.canReorderRow(*row))
        m_surface->setCursor(Qt::OpenHandCursor);
    else
        m_surface->unsetCursor();
}

bool DataListReorder::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (m_globalEscape && (type == QEvent::KeyPress || type == QEvent::ShortcutOverride)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            // The override is taken too, so no window shortcut sees the key.
            key->accept();
            // The override comes before the key press. Cancelling on it would remove this filter
            // too early, and the press would then reach the focused widget.
            if (type == QEvent::KeyPress)
                cancelDrag();
            return true;
        }
        return false;
    }
    // During a drag the filter also sees events of every other object in the application; these
    // pass through untouched.
    if (watched != m_surface.data() || !m_nav.tableArea())
        return QObject::eventFilter(watched, event);

    switch (type) {
    case QEvent::MouseButtonPress:
    // The second press of a quick pair arrives as a double click and must be able to grab the
    // handle too.
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint position = m_surface->mapTo(m_nav.tableArea(), mouse->position().toPoint());
        // A press on a handle belongs to the drag, never to the row's tap.
        return pointerDown(position, mouse->button(), mouse->buttons());
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint position = m_surface->mapTo(m_nav.tableArea(), mouse->position().toPoint());
        if (!m_drag) {
            updateCursor(position);
            return false;
        }
        if (!(mouse->buttons() & Qt::LeftButton)) {
            // The release went elsewhere (window switch, grab lost): a cancel.
            cancelDrag();
            updateCursor(position);
            return false;
        }
        pointerMove(position);
        updateCursor(position);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_drag)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Releasing another button is swallowed and the drag goes on.
        if (mouse->button() != Qt::LeftButton)
            return true;
        const QPoint position = m_surface->mapTo(m_nav.tableArea(), mouse->position().toPoint());
        pointerUp(position);
        updateCursor(position);
        return true;
    }
    default:
        return false;
    }
}

void DataListReorder::changed()
{
    m_nav.dragStateChanged(draggedRowOnPage());
    m_nav.requestRepaint();
    if (m_overlay)
        m_overlay->refresh();
    emit dragChanged();
}

} // namespace zavo

#include "moc_data_list_reorder.cpp"
