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

constexpr int kDragStartDistance = 5;   // logical pixels before a press becomes a drag
constexpr int kAutoScrollBand = 32;     // height of the scroll zones at the top and bottom
constexpr int kAutoScrollStep = 6;      // pixels per tick

} // namespace

DataListReorder::DataListReorder(DataListNavigation &navigation, DataListKeyHandler &keys, QObject *parent)
    : QObject(parent),
      nav_(navigation),
      keys_(&keys),
      autoScrollTimer_(new QTimer(this)),
      edgeTimer_(new QTimer(this))
{
    keys_->setReorder(this);
    autoScrollTimer_->setInterval(timings_.autoScrollMs);
    connect(autoScrollTimer_, &QTimer::timeout, this, &DataListReorder::autoScrollTick);
    edgeTimer_->setSingleShot(true);
    edgeTimer_->setTimerType(Qt::PreciseTimer);
    connect(edgeTimer_, &QTimer::timeout, this, &DataListReorder::fireEdgeTurn);
}

DataListReorder::~DataListReorder()
{
    setGlobalEscape(false);
    if (surface_ && isDragging())
        surface_->unsetCursor();
    delete overlay_;
    if (keys_)
        keys_->setReorder(nullptr);
}

void DataListReorder::attach()
{
    if (surface_)
        surface_->removeEventFilter(this);
    surface_ = nav_.pointerSurface();
    if (surface_) {
        surface_->setMouseTracking(true);
        surface_->installEventFilter(this);
    }
    if (!overlay_ && nav_.tableArea())
        overlay_ = new DataListReorderOverlay(*this, nav_, nav_.tableArea());
}

void DataListReorder::setTimings(DataListReorderTimings timings)
{
    timings_ = timings;
    autoScrollTimer_->setInterval(timings_.autoScrollMs);
}

int DataListReorder::take() const
{
    return nav_.pageTake().value_or(10);
}

int DataListReorder::pageBase() const
{
    return singlePage() ? 0 : (nav_.currentPage() - 1) * take();
}

int DataListReorder::edgeZoneWidth() const
{
    return qRound(Scale::of(nav_.tableArea()).sw(56));
}

bool DataListReorder::allowedNow() const
{
    return nav_.reorderEnabled() && !nav_.isLoading() && !busy_ && nav_.pageRowCount() > 0
           && !nav_.hasActiveSearch();
}

std::optional<int> DataListReorder::draggedRowOnPage() const
{
    if (!isDragging() || drag_->startPage != nav_.currentPage())
        return std::nullopt;
    return drag_->startRow;
}

// --- geometry -------------------------------------------------------------

std::optional<int> DataListReorder::rowIndexAt(QPoint position) const
{
    const int heading = nav_.headingHeight();
    const int rowHeight = nav_.rowHeight();
    if (position.y() < heading || rowHeight <= 0)
        return std::nullopt;
    const double offset = position.y() - heading + nav_.scrollOffset();
    const int index = static_cast<int>(std::floor(offset / rowHeight));
    if (index < 0 || index >= nav_.pageRowCount())
        return std::nullopt;
    return index;
}

int DataListReorder::slotAt(QPoint position) const
{
    const int rowHeight = nav_.rowHeight();
    if (rowHeight <= 0)
        return 0;
    const double offset = position.y() - nav_.headingHeight() + nav_.scrollOffset();
    const int slot = static_cast<int>(std::round(offset / rowHeight)); // halves away from zero
    return std::clamp(slot, 0, nav_.pageRowCount());
}

int DataListReorder::edgeDirectionAt(QPoint position) const
{
    if (singlePage() || position.y() < nav_.headingHeight())
        return 0;
    const int zone = edgeZoneWidth();
    const int width = nav_.tableArea() ? nav_.tableArea()->width() : 0;
    const int page = nav_.currentPage();
    if (position.x() <= zone && page >= 2)
        return -1;
    if (position.x() >= width - zone && page < nav_.pageCount())
        return 1;
    return 0;
}

int DataListReorder::finalIndexForDrop(int slot, int page) const
{
    const int t = take();
    const int gap = slot + (t > 0 ? t * (page - 1) : 0);
    // The row leaves its old place first, so every gap below it shifts up one.
    const int from = drag_ ? drag_->from : 0;
    return from < gap ? gap - 1 : gap;
}

// --- pointer --------------------------------------------------------------

bool DataListReorder::pointerDown(QPoint position, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    if (button != Qt::LeftButton || buttons != Qt::LeftButton || drag_)
        return false;
    if (!allowedNow() || position.x() > nav_.handleZoneRight())
        return false;
    const auto row = rowIndexAt(position);
    if (!row || !nav_.canReorderRow(*row))
        return false;
    Drag drag;
    drag.record = nav_.rowRecord(*row);
    drag.from = pageBase() + *row;
    drag.startPage = nav_.currentPage();
    drag.startRow = *row;
    drag.pressPosition = position;
    drag.position = position;
    drag.wasHighlighted = nav_.highlightedIndex() == row;
    drag_ = std::move(drag);
    ++dragGeneration_;
    return true;
}

void DataListReorder::pointerMove(QPoint position)
{
    if (!drag_)
        return;
    drag_->position = position;
    if (!drag_->started) {
        const QPoint moved = position - drag_->pressPosition;
        if (std::hypot(moved.x(), moved.y()) <= kDragStartDistance)
            return;
        drag_->started = true;
        setGlobalEscape(true);
    }
    dropSlot_ = slotAt(position);
    const int direction = edgeDirectionAt(position);
    // A drag that starts inside an edge zone turns no page until the pointer
    // has been outside both zones once.
    if (direction == 0)
        drag_->edgeArmed = true;
    updateEdgeTurn(drag_->edgeArmed ? direction : 0);
    updateAutoScroll(position);
    changed();
}

void DataListReorder::pointerUp(QPoint position)
{
    if (!drag_)
        return;
    if (!drag_->started) {
        drag_.reset();
        return;
    }
    int slot;
    if (nav_.isLoading()) {
        // The page is turning: the rows on screen are stale and the scroll
        // offset is about to reset, so drop by the page number shown.
        const int total = nav_.totalItems();
        const int rows = singlePage() ? total : std::max(0, std::min(take(), total - pageBase()));
        const int rowHeight = std::max(1, nav_.rowHeight());
        slot = static_cast<int>(std::round(double(position.y() - nav_.headingHeight()) / rowHeight));
        slot = std::clamp(slot, 0, rows);
    } else {
        slot = slotAt(position);
    }
    const int target = finalIndexForDrop(slot, nav_.currentPage());
    const Drag drag = *drag_;
    endDrag();
    if (target != drag.from)
        performReorder(drag.record, drag.from, target, drag.wasHighlighted);
}

void DataListReorder::cancelDrag()
{
    if (drag_)
        endDrag();
}

void DataListReorder::endDrag()
{
    autoScrollTimer_->stop();
    edgeTimer_->stop();
    velocity_ = 0;
    edgeDirection_ = 0;
    dropSlot_.reset();
    drag_.reset();
    setGlobalEscape(false);
    if (surface_)
        surface_->unsetCursor();
    changed();
}

// --- timers ---------------------------------------------------------------

void DataListReorder::updateAutoScroll(QPoint position)
{
    int velocity = 0;
    if (!nav_.isLoading() && nav_.scrollRange() > 0) {
        const int heading = nav_.headingHeight();
        const int height = nav_.tableArea() ? nav_.tableArea()->height() : 0;
        if (position.y() >= heading && position.y() <= heading + kAutoScrollBand)
            velocity = -kAutoScrollStep;
        else if (position.y() >= height - kAutoScrollBand)
            velocity = kAutoScrollStep;
    }
    velocity_ = velocity;
    if (velocity_ == 0)
        autoScrollTimer_->stop();
    else if (!autoScrollTimer_->isActive())
        autoScrollTimer_->start();
}

void DataListReorder::autoScrollTick()
{
    if (!drag_ || velocity_ == 0)
        return;
    const int current = nav_.scrollOffset();
    const int next = std::clamp(current + velocity_, 0, std::max(0, nav_.scrollRange()));
    if (next == current)
        return;
    nav_.setScrollOffset(next);
    dropSlot_ = slotAt(drag_->position);
    changed();
}

void DataListReorder::updateEdgeTurn(int direction)
{
    if (direction == edgeDirection_)
        return;
    edgeDirection_ = direction;
    edgeTimer_->stop();
    if (direction != 0)
        edgeTimer_->start(timings_.firstTurnMs);
}

void DataListReorder::fireEdgeTurn()
{
    if (!drag_ || edgeDirection_ == 0)
        return;
    const int direction = edgeDirection_;
    const int generation = dragGeneration_;
    whenFinished(nav_.goToPage(nav_.currentPage() + direction), this, [this, direction, generation](bool) {
        if (!drag_ || generation != dragGeneration_)
            return;
        dropSlot_ = slotAt(drag_->position);
        const int now = edgeDirectionAt(drag_->position);
        edgeDirection_ = now;
        // Turns never overlap: the timer is re-armed only after the load.
        if (now == direction)
            edgeTimer_->start(timings_.nextTurnMs);
        else if (now != 0)
            edgeTimer_->start(timings_.firstTurnMs);
        changed();
    });
}

// --- persisting -----------------------------------------------------------

void DataListReorder::performReorder(const std::any &record, int from, int to, bool keepHighlight)
{
    busy_ = true;
    changed();
    const int pagesBefore = nav_.pageCount();
    whenFinished(nav_.reorder(record, from, to), this, [this, from, to, keepHighlight, pagesBefore](bool moved) {
        const int final = moved ? to : from;
        const int t = take();
        const int page = singlePage() ? 1 : std::clamp(final / t + 1, 1, std::max(1, pagesBefore));
        whenFinished(nav_.goToPage(page), this, [this, final, keepHighlight](bool) {
            if (keys_) {
                if (keepHighlight)
                    keys_->keyboardSelect(singlePage() ? final : final % take());
                else
                    keys_->keyboardSelect(std::nullopt);
            }
            busy_ = false;
            changed();
        });
    });
}

bool DataListReorder::keyboardReorder(int key)
{
    if (drag_ || !allowedNow())
        return false;
    const auto highlighted = nav_.highlightedIndex();
    if (!highlighted || *highlighted < 0 || *highlighted >= nav_.pageRowCount()
        || !nav_.canReorderRow(*highlighted))
        return false;
    const int base = pageBase();
    const int from = base + *highlighted;
    const int total = nav_.totalItems();
    const int t = take();
    const int page = nav_.currentPage();
    std::optional<int> to;
    switch (key) {
    case Qt::Key_Up:
        if (from > 0)
            to = from - 1;
        break;
    case Qt::Key_Down:
        if (from < total - 1)
            to = from + 1;
        break;
    case Qt::Key_Left:
        if (t > 0 && page > 1)
            to = base - 1;
        break;
    case Qt::Key_Right:
        if (t > 0 && page < nav_.pageCount())
            to = std::min(base + t, total - 1);
        break;
    default:
        break;
    }
    if (!to || *to == from)
        return false;
    performReorder(nav_.rowRecord(*highlighted), from, *to, true);
    return true;
}

// --- events ---------------------------------------------------------------

void DataListReorder::setGlobalEscape(bool on)
{
    if (on == globalEscape_)
        return;
    globalEscape_ = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void DataListReorder::updateCursor(QPoint position)
{
    if (!surface_)
        return;
    if (isDragging()) {
        surface_->setCursor(Qt::ClosedHandCursor);
        return;
    }
    const auto row = rowIndexAt(position);
    if (allowedNow() && position.x() <= nav_.handleZoneRight() && row && nav_.canReorderRow(*row))
        surface_->setCursor(Qt::OpenHandCursor);
    else
        surface_->unsetCursor();
}

bool DataListReorder::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (globalEscape_ && (type == QEvent::KeyPress || type == QEvent::ShortcutOverride)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            // The override is taken too, so no window shortcut sees the key.
            key->accept();
            if (type == QEvent::KeyPress)
                cancelDrag();
            return true;
        }
        return false;
    }
    if (watched != surface_.data() || !nav_.tableArea())
        return QObject::eventFilter(watched, event);

    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint position = surface_->mapTo(nav_.tableArea(), mouse->position().toPoint());
        // A press on a handle belongs to the drag, never to the row's tap.
        return pointerDown(position, mouse->button(), mouse->buttons());
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint position = surface_->mapTo(nav_.tableArea(), mouse->position().toPoint());
        if (!drag_) {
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
        if (!drag_)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return true;
        const QPoint position = surface_->mapTo(nav_.tableArea(), mouse->position().toPoint());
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
    nav_.dragStateChanged(draggedRowOnPage());
    nav_.requestRepaint();
    if (overlay_)
        overlay_->refresh();
    emit dragChanged();
}

} // namespace zavo
