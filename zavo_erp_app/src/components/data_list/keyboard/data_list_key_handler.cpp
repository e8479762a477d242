#include "components/data_list/keyboard/data_list_key_handler.h"

#include "components/data_list/keyboard/data_list_future.h"
#include "components/data_list/keyboard/data_list_navigation.h"
#include "components/data_list/reorder/data_list_reorder.h"

#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace zavo {

namespace {

bool isArrow(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

} // namespace

DataListKeyHandler::DataListKeyHandler(DataListNavigation &navigation, QObject *parent)
    : QObject(parent)
    , m_nav(navigation)
{}

void DataListKeyHandler::attach(QWidget *focusTarget)
{
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = focusTarget;
    if (m_target)
        m_target->installEventFilter(this);
}

bool DataListKeyHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_target || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Returning true keeps the key from the view itself; an ignored key
    // still travels up to the parent widgets.
    key->setAccepted(handleTableKey(key));
    return true;
}

bool DataListKeyHandler::handleTableKey(QKeyEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = event->key();

    if (isArrow(key) && (event->modifiers() & Qt::ControlModifier) && m_reorder
        && m_nav.reorderEnabled()) {
        if (m_nav.hasFocusInSearch())
            return false;
        m_reorder->keyboardReorder(key);
        return true;
    }

    switch (key) {
    case Qt::Key_Escape:
        return escape();
    case Qt::Key_Down:
        highlightNext();
        return true;
    case Qt::Key_Up:
        if (m_nav.hasFocusInSearch())
            return false;
        highlightPrevious();
        return true;
    case Qt::Key_Right:
    case Qt::Key_Left:
        if (m_nav.hasFocusInSearch())
            return false;
        turnPage(key == Qt::Key_Right ? 1 : -1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Down then Enter typed at once in the box: Enter opens the first row
        // Down waits for, instead of searching again.
        if (m_nav.hasFocusInSearch() && !m_firstRowAwaited)
            return false;
        if (!m_nav.hasFocusInSearch() && m_nav.pressRingedButton())
            return true;
        return openHighlighted();
    case Qt::Key_Space:
        return !m_nav.hasFocusInSearch() && m_nav.pressRingedButton();
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        const int direction = key == Qt::Key_PageDown ? 1 : -1;
        QTimer::singleShot(m_frameDelayMs, this, [this, direction] { turnPage(direction); });
        return true;
    }
    case Qt::Key_Tab:
        tabIntoTable();
        return true;
    case Qt::Key_F1:
    case Qt::Key_F2:
    case Qt::Key_F3:
        return m_nav.runFunctionKey(key - Qt::Key_F1 + 1);
    case Qt::Key_Menu:
        return m_nav.openHighlightedActions();
    case Qt::Key_F10:
        return (event->modifiers() & Qt::ShiftModifier) && m_nav.openHighlightedActions();
    default:
        break;
    }

    if (key == Qt::Key_Slash || event->text() == QLatin1String("/")) {
        if (m_nav.hasFocusInSearch())
            return false;
        searchFromSlash();
        return true;
    }
    // Back on the rows (from a record, a dialog, a click), what the user
    // types is a search.
    if (!m_nav.hasFocusInSearch() && m_nav.typeIntoSearch(event)) {
        cancelAwaitedHighlight();
        return true;
    }
    return false;
}

bool DataListKeyHandler::keyboardSelect(std::optional<int> index)
{
    m_firstRowAwaited = false;
    if (!index) {
        m_nav.setHighlight(std::nullopt);
        return true;
    }
    if (*index < 0 || *index >= m_nav.pageRowCount())
        return false;
    m_nav.setHighlight(index);
    m_nav.focusTable();
    return true;
}

bool DataListKeyHandler::escape()
{
    // A row awaited by Down is not shown yet: Escape drops it and goes on.
    cancelAwaitedHighlight();
    if (m_reorder && m_reorder->hasDrag()) {
        m_reorder->cancelDrag();
        return true;
    }
    if (m_nav.highlightedIndex()) {
        keyboardSelect(std::nullopt);
        m_nav.focusSearch();
        return true;
    }
    if (m_nav.isSearchFieldEntryActive()) {
        m_nav.leaveSearchFieldEntry();
        m_nav.focusSearch();
        return true;
    }
    if (!m_nav.hasEscapeAction())
        return false;
    escapeAction();
    return true;
}

void DataListKeyHandler::escapeAction()
{
    if (!m_nav.hasEscapeAction() || m_leaveAsked)
        return;
    // Escape usually closes the page: it must not drop unsaved edits behind
    // the page's back, so the page's leave guard decides first.
    m_leaveAsked = true;
    whenFinished(m_nav.confirmLeave(), this, [this](bool leave) {
        m_leaveAsked = false;
        if (leave && m_nav.hasEscapeAction())
            m_nav.runEscapeAction();
    });
}

void DataListKeyHandler::highlightNext()
{
    // Rows about to be replaced are not the ones the user moves into: typing
    // a search and pressing Down at once must not pick from the rows before it.
    // The focus stays in the box meanwhile: a key typed there goes on with
    // the search and drops the awaited row.
    if (awaitRowsFor(m_firstRowAwaited))
        return;
    const auto current = m_nav.highlightedIndex();
    keyboardSelect(current ? *current + 1 : 0);
}

bool DataListKeyHandler::openHighlighted()
{
    // The highlighted row may belong to a search the user has replaced: the
    // typed search is answered first, and Enter acts on its answer.
    if (m_firstRowAwaited)
        m_openAwaited = true;
    else if (!awaitRowsFor(m_openAwaited))
        return m_nav.tapHighlighted();
    // Rows that came at once have run the opening already.
    if (m_openAwaited && !m_keysBehindOpening.isHeld())
        m_keysBehindOpening = TypeAhead::hold();
    return true;
}

bool DataListKeyHandler::awaitRowsFor(bool &step)
{
    // Raised first: a list that answers at once applies the answer, and runs
    // the step, before awaitRows() returns.
    const bool before = step;
    step = true;
    if (m_nav.awaitRows())
        return true;
    step = before;
    return false;
}

void DataListKeyHandler::rowsArrived()
{
    const bool highlight = std::exchange(m_firstRowAwaited, false);
    const bool open = std::exchange(m_openAwaited, false);
    // Let go once the opening has run, even if it takes the list away.
    const TypeAhead::Hold keys = std::move(m_keysBehindOpening);
    if (highlight)
        keyboardSelect(0);
    if (open)
        m_nav.tapHighlighted();
}

void DataListKeyHandler::highlightPrevious()
{
    const auto current = m_nav.highlightedIndex();
    if (current && *current == 0) {
        keyboardSelect(std::nullopt);
        m_nav.focusSearch();
        return;
    }
    keyboardSelect(current ? *current - 1 : 0);
}

void DataListKeyHandler::tabIntoTable()
{
    if (awaitRowsFor(m_firstRowAwaited))
        return;
    // From the search box Tab also brings the focus back to a kept highlight.
    if (m_nav.highlightedIndex()) {
        m_nav.focusTable();
        return;
    }
    keyboardSelect(0);
}

void DataListKeyHandler::turnPage(int direction)
{
    const int page = m_nav.currentPage();
    const bool exists = direction > 0 ? page < m_nav.pageCount() : page > 1;
    if (!exists) {
        keyboardSelect(0);
        return;
    }
    // The first row is highlighted only once this page's own answer is in:
    // a superseded load leaves the highlight to the newer one.
    whenFinished(m_nav.goToPage(page + direction), this, [this](bool arrived) {
        if (arrived)
            keyboardSelect(0);
    });
}

void DataListKeyHandler::searchFromSlash()
{
    keyboardSelect(std::nullopt);
    m_nav.focusSearch();
}

} // namespace zavo

#include "moc_data_list_key_handler.cpp"
