#include "components/data_list/keyboard/data_list_key_handler.h"

#include "components/data_list/keyboard/data_list_future.h"
#include "components/data_list/keyboard/data_list_navigation.h"
#include "components/data_list/reorder/data_list_reorder.h"

#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace zavo {

namespace {

bool isArrow(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

} // namespace

DataListKeyHandler::DataListKeyHandler(DataListNavigation &navigation, QObject *parent)
    : QObject(parent), nav_(navigation)
{
}

void DataListKeyHandler::attach(QWidget *focusTarget)
{
    if (target_)
        target_->removeEventFilter(this);
    target_ = focusTarget;
    if (target_)
        target_->installEventFilter(this);
}

bool DataListKeyHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != target_ || event->type() != QEvent::KeyPress)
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

    if (isArrow(key) && (event->modifiers() & Qt::ControlModifier) && reorder_ && nav_.reorderEnabled()) {
        if (nav_.hasFocusInSearch())
            return false;
        reorder_->keyboardReorder(key);
        return true;
    }

    switch (key) {
    case Qt::Key_Escape:
        escape();
        return true;
    case Qt::Key_Down:
        highlightNext();
        return true;
    case Qt::Key_Up:
        if (nav_.hasFocusInSearch())
            return false;
        highlightPrevious();
        return true;
    case Qt::Key_Right:
    case Qt::Key_Left:
        if (nav_.hasFocusInSearch())
            return false;
        turnPage(key == Qt::Key_Right ? 1 : -1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (nav_.hasFocusInSearch())
            return false;
        return nav_.tapHighlighted();
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        const int direction = key == Qt::Key_PageDown ? 1 : -1;
        QTimer::singleShot(frameDelayMs_, this, [this, direction] { turnPage(direction); });
        return true;
    }
    case Qt::Key_Tab:
        tabIntoTable();
        return true;
    case Qt::Key_F1:
    case Qt::Key_F2:
    case Qt::Key_F3:
        return nav_.runFunctionKey(key - Qt::Key_F1 + 1);
    default:
        break;
    }

    if (key == Qt::Key_Slash || event->text() == QLatin1String("/")) {
        if (nav_.hasFocusInSearch())
            return false;
        searchFromSlash();
        return true;
    }
    return false;
}

bool DataListKeyHandler::keyboardSelect(std::optional<int> index)
{
    if (!index) {
        nav_.setHighlight(std::nullopt);
        return true;
    }
    if (*index < 0 || *index >= nav_.pageRowCount())
        return false;
    nav_.setHighlight(index);
    nav_.focusTable();
    return true;
}

void DataListKeyHandler::escape()
{
    if (reorder_ && reorder_->hasDrag()) {
        reorder_->cancelDrag();
        return;
    }
    if (nav_.highlightedIndex()) {
        keyboardSelect(std::nullopt);
        nav_.focusSearch();
        return;
    }
    if (nav_.isSearchFieldEntryActive()) {
        nav_.leaveSearchFieldEntry();
        nav_.focusSearch();
        return;
    }
    escapeAction();
}

void DataListKeyHandler::escapeAction()
{
    if (!nav_.hasEscapeAction() || leaveAsked_)
        return;
    // Escape usually closes the page: it must not drop unsaved edits behind
    // the page's back, so the page's leave guard decides first.
    leaveAsked_ = true;
    whenFinished(nav_.confirmLeave(), this, [this](bool leave) {
        leaveAsked_ = false;
        if (leave && nav_.hasEscapeAction())
            nav_.runEscapeAction();
    });
}

void DataListKeyHandler::highlightNext()
{
    const auto current = nav_.highlightedIndex();
    keyboardSelect(current ? *current + 1 : 0);
}

void DataListKeyHandler::highlightPrevious()
{
    const auto current = nav_.highlightedIndex();
    if (current && *current == 0) {
        keyboardSelect(std::nullopt);
        nav_.focusSearch();
        return;
    }
    keyboardSelect(current ? *current - 1 : 0);
}

void DataListKeyHandler::tabIntoTable()
{
    // From the search box Tab also brings the focus back to a kept highlight.
    if (nav_.highlightedIndex()) {
        nav_.focusTable();
        return;
    }
    keyboardSelect(0);
}

void DataListKeyHandler::turnPage(int direction)
{
    const int page = nav_.currentPage();
    const bool exists = direction > 0 ? page < nav_.pageCount() : page > 1;
    if (!exists) {
        keyboardSelect(0);
        return;
    }
    // The first row is highlighted only once this page's own answer is in:
    // a superseded load leaves the highlight to the newer one.
    whenFinished(nav_.goToPage(page + direction), this, [this](bool arrived) {
        if (arrived)
            keyboardSelect(0);
    });
}

void DataListKeyHandler::searchFromSlash()
{
    keyboardSelect(std::nullopt);
    nav_.focusSearch();
}

} // namespace zavo
