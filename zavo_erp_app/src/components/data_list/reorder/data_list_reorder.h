#pragma once

#include "components/data_list/keyboard/data_list_key_handler.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <any>
#include <optional>

class QTimer;
class QWidget;

namespace zavo {

class DataListNavigation;
class DataListReorderOverlay;

struct DataListReorderTimings
{
    int autoScrollMs = 16; // auto-scroll tick near the top and bottom
    int firstTurnMs = 600; // first page turn in an edge zone
    int nextTurnMs = 800;  // every further turn while the pointer stays
};

// Moving rows of a data list to another position of the whole result:
// with the mouse by a row's handle (press, move, release on the table's
// viewport; no QDrag), with auto-scroll and page turns near the edges, or
// with Control+arrows on the highlighted row. The list never moves anything
// itself: it asks the page (onReorder), then reloads the page that holds the
// row's final position.
//
// Installation by the list core, when reordering is enabled:
//   reorder = new DataListReorder(core, *keys, core);
//   reorder->attach();     // once the table area and its viewport exist
// The delegate tints draggedRowOnPage().
class DataListReorder : public QObject
{
    Q_OBJECT
public:
    DataListReorder(DataListNavigation &navigation,
                    DataListKeyHandler &keys,
                    QObject *parent = nullptr);
    ~DataListReorder() override;

    void attach();
    void setTimings(DataListReorderTimings timings);

    // Reordering is enabled and nothing stands in the way right now: no load
    // in flight, no move being persisted, rows on the page, no search text and
    // no filter chip (positions only mean something on the whole result).
    bool allowedNow() const;
    bool hasDrag() const { return m_drag.has_value(); }
    bool isDragging() const { return m_drag && m_drag->started; }
    bool isBusy() const { return m_busy; }
    // The pressed row while a started drag shows its page.
    std::optional<int> draggedRowOnPage() const;

    // Ends a drag without moving anything (Escape, a lost pointer).
    void cancelDrag();
    // Control+arrow on the highlighted row; false when nothing moves.
    bool keyboardReorder(int key);
    // The same move of row `row` of the page, for a view that shows its own
    // current row rather than the list's highlight: the list highlights
    // nothing afterwards, and moveEnded says where the row stands.
    bool keyboardReorderRow(int row, int key);

    // Pointer handlers, in table-area coordinates.
    bool pointerDown(QPoint position, Qt::MouseButton button, Qt::MouseButtons buttons);
    void pointerMove(QPoint position);
    void pointerUp(QPoint position);

    // Geometry, in table-area coordinates.
    std::optional<int> rowIndexAt(QPoint position) const;
    int slotAt(QPoint position) const;
    int edgeDirectionAt(QPoint position) const;
    // Position over the whole result of a drop in `slot` of `page`.
    int finalIndexForDrop(int slot, int page) const;

    // What the overlay draws.
    std::optional<int> dropSlot() const { return m_dropSlot; }
    int edgeDirection() const { return m_edgeDirection; }
    int autoScrollVelocity() const { return m_velocity; }
    QPoint pointerPosition() const { return m_drag ? m_drag->position : QPoint(); }
    int dragFrom() const { return m_drag ? m_drag->from : -1; }
    int edgeZoneWidth() const;
    int take() const; // "_Take", 10 when absent
    bool singlePage() const { return take() < 1; }
    int pageBase() const;

signals:
    void dragChanged();
    // A move is over and the page holding the row is shown: `rowOnPage` is
    // where the row now stands (its old place when the page refused the move).
    void moveEnded(int rowOnPage);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Drag
    {
        std::any record;
        int from = 0;
        int startPage = 1;
        int startRow = 0;
        QPoint pressPosition;
        bool wasHighlighted = false;
        QPoint position;
        bool started = false;
        bool edgeArmed = false;
    };

    void endDrag();
    bool moveByKey(int row, int key, bool keepHighlight);
    void performReorder(const std::any &record, int from, int to, bool keepHighlight);
    void updateAutoScroll(QPoint position);
    void autoScrollTick();
    void updateEdgeTurn(int direction);
    void fireEdgeTurn();
    void setGlobalEscape(bool on);
    void updateCursor(QPoint position);
    void changed();

    DataListNavigation &m_nav;
    QPointer<DataListKeyHandler> m_keys; // may go first when both share a parent
    DataListReorderTimings m_timings;
    QPointer<QWidget> m_surface;
    QPointer<DataListReorderOverlay> m_overlay;
    QTimer *m_autoScrollTimer;
    QTimer *m_edgeTimer;
    std::optional<Drag> m_drag;
    int m_dragGeneration = 0;
    bool m_busy = false;
    std::optional<int> m_dropSlot;
    int m_edgeDirection = 0;
    int m_velocity = 0;
    bool m_globalEscape = false;
};

} // namespace zavo
