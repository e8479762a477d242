#pragma once

#include "helpers/type_ahead.h"

#include <QObject>

#include <optional>

class QKeyEvent;
class QWidget;

namespace zavo {

class DataListNavigation;
class DataListReorder;

// The data list's keyboard: the row highlight, the table's keys, the Escape
// cascade, page turns and the page's F1–F3 actions. Works only through
// DataListNavigation.
//
// Installation by the list core:
//   keys = new DataListKeyHandler(core, core);
//   keys->attach(tableView);     // only when keyboard navigation is on
// The search box forwards its own keys to escape(), highlightNext() and
// tabIntoTable() as its key table says; the controller's selectIndex calls
// keyboardSelect().
class DataListKeyHandler : public QObject
{
    Q_OBJECT
public:
    DataListKeyHandler(DataListNavigation &navigation, QObject *parent = nullptr);

    // Filters the key presses of `focusTarget` (the table). Every key press is
    // taken from the view: a handled key is accepted, any other is ignored so
    // it reaches the enclosing widgets (page, dialog), never the view's own
    // keyboard search or current-index moves.
    void attach(QWidget *focusTarget);

    // Reordering, when the list has it (DataListReorder registers itself).
    void setReorder(DataListReorder *reorder) { m_reorder = reorder; }

    // The table's key table; true when the key is handled.
    bool handleTableKey(QKeyEvent *event);

    // Moves the highlight to `index` on the page (false, nothing changed,
    // when outside it; the table then takes the focus) or clears it.
    bool keyboardSelect(std::optional<int> index);

    // Escape: drops a first row still awaited, then cancels the first of a
    // drag, the highlight, the search box's field entry; otherwise runs the
    // page's Escape action through its leave guard. False when the list has
    // nothing to cancel and no Escape action: the key goes on to the page.
    bool escape();
    // The page's Escape action through the page's leave guard; a second
    // request while the guard is asking is dropped.
    void escapeAction();
    // Down: next row, or the first row when none is highlighted. While the
    // rows the user waits for are still to come, their first row once they are in.
    void highlightNext();
    // Tab: keeps a highlighted row, else highlights the first one (once the
    // awaited rows are in, as for Down).
    void tabIntoTable();
    // Enter in the table: opens the highlighted row, or, while the rows the
    // user waits for are still to come, what is highlighted once they are in.
    bool openHighlighted();
    // The list applied an answer: a first row awaited by Down or Tab is
    // highlighted, then a row awaited by Enter opened.
    void rowsArrived();
    // The user typed: a first row or an opening still awaited is no longer wanted.
    void cancelAwaitedHighlight()
    {
        m_firstRowAwaited = false;
        m_openAwaited = false;
        m_keysBehindOpening.release();
    }
    // Right/Left (+1/-1): the next or previous page, then its first row once
    // that page's answer has arrived; without such a page, the first row here.
    void turnPage(int direction);

    // Delay of Page Up/Down ("after the current frame").
    void setFrameDelayMs(int ms) { m_frameDelayMs = ms; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the rows the user waits for are still to come; `step` (the
    // awaited highlight or opening) is then run by rowsArrived().
    bool awaitRowsFor(bool &step);
    void highlightPrevious();
    void searchFromSlash();

    DataListNavigation &m_nav;
    DataListReorder *m_reorder = nullptr;
    QWidget *m_target = nullptr;
    int m_frameDelayMs = 0;
    bool m_leaveAsked = false;
    bool m_firstRowAwaited = false;
    bool m_openAwaited = false;
    // While an opening is awaited, the keys typed behind its Enter wait for
    // what it opens: an Escape would drop it, a quantity typed for its form
    // would go on with the search.
    TypeAhead::Hold m_keysBehindOpening;
};

} // namespace zavo
