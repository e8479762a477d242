// The list's answers to the pointer and the keyboard: taps, the actions menu, the
// highlight and focus, the function keys, the footer text and the geometry the key
// handler and reordering read.
#include "components/data_list/zavo_data_list_base.h"

#include "components/data_list/keyboard/data_list_key_handler.h"
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list_delegate.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/type_ahead.h"
#include "l10n/tx.h"
#include "theme/components/action_menu.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <utility>

namespace zavo {

// ---- taps -------------------------------------------------------------------------

void ZavoDataListBase::rowTapped(int index)
{
    if (m_options.expandable) {
        if (!m_expanded.remove(index))
            m_expanded.insert(index);
        if (hasTap())
            tapItem(index);
        refreshRows();
        return;
    }
    if (hasTap())
        tapItem(index);
    else if (m_options.showCheckbox && itemSelectable(index))
        toggleSelection(index, !itemSelected(index));
}

void ZavoDataListBase::cellClicked(int row, int column)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const ZavoDataListModel::Row &target = m_model->row(row);
    if (!target.isMain()) {
        if (m_options.onSubRowTap)
            m_options.onSubRowTap(target.item, target.subRow);
        return;
    }
    const int item = target.item;
    using Kind = ZavoDataListModel::ColumnKind;
    // The row the mouse chose is the one the keys act on next (Enter, the
    // Menu key, Shift+F10), as it is drawn highlighted.
    if (m_options.keyboardNavigation && highlightedIndex() != item)
        keyboardSelect(item);
    switch (m_model->column(column).kind) {
    case Kind::handle:
        return;
    case Kind::checkbox:
        if (itemSelectable(item))
            toggleSelection(item, !itemSelected(item));
        return;
    case Kind::actions:
        openActionsMenu(row, column);
        return;
    case Kind::expand:
        break;
    case Kind::page:
        if (m_options.onCellTap && m_options.onCellTap(item, m_model->column(column).pageColumn))
            return;
        break;
    }
    if (hasDoubleTap()) {
        // Wait for a possible second tap; a double tap is not also a tap.
        m_pendingTap = item;
        // The click's work is this tap: the keys typed meanwhile are not the list's.
        if (!m_pendingTapKeys)
            m_pendingTapKeys = std::make_shared<TypeAhead::Hold>(TypeAhead::hold());
        m_tapTimer->start(doubleTapInterval());
        return;
    }
    rowTapped(item);
}

void ZavoDataListBase::cellDoubleClicked(int row, int column)
{
    if (row < 0 || row >= m_model->rowCount() || !m_model->row(row).isMain())
        return;
    using Kind = ZavoDataListModel::ColumnKind;
    const Kind kind = m_model->column(column).kind;
    if (kind != Kind::page && kind != Kind::expand)
        return;
    m_tapTimer->stop();
    m_pendingTap = -1;
    const std::shared_ptr<void> keys = std::exchange(m_pendingTapKeys, nullptr);
    if (hasDoubleTap())
        doubleTapItem(m_model->row(row).item);
}

bool ZavoDataListBase::openHighlightedActions()
{
    const std::optional<int> index = highlightedIndex();
    const int column = m_model->columnOf(ZavoDataListModel::ColumnKind::actions);
    const int row = index ? m_model->displayRowOfItem(*index) : -1;
    if (column < 0 || row < 0 || !(editAction(*index) || deleteAction(*index)))
        return false;
    openActionsMenu(row, column);
    return true;
}

bool ZavoDataListBase::moveButtonRing(int step)
{
    const std::optional<int> index = highlightedIndex();
    const QList<ZavoDataListModel::RingCell> buttons = index ? m_model->buttonCells(*index)
                                                             : QList<ZavoDataListModel::RingCell>();
    const qsizetype at = buttons.indexOf(m_model->ring());
    if (buttons.isEmpty() || (at < 0 && step < 0))
        return false;
    const qsizetype next = at < 0 ? 0 : at + step;
    const bool inRow = next >= 0 && next < buttons.size();
    m_model->setRing(inRow ? buttons[next] : ZavoDataListModel::RingCell{});
    return inRow || next < 0;
}

bool ZavoDataListBase::pressRingedButton()
{
    const int row = m_model->ringRow();
    if (row < 0)
        return false;
    // Whoever answers the click on that cell answers the key.
    emit m_view->cellClicked(row, m_model->ringColumn());
    return true;
}

void ZavoDataListBase::openActionsMenu(int row, int column)
{
    const int item = m_model->row(row).item;
    QList<ActionItem> entries;
    if (auto edit = editAction(item))
        entries.append({tx("Update", "Modifier"), std::nullopt, std::move(edit), {}, false});
    if (auto remove = deleteAction(item))
        entries.append({tx("Delete", "Supprimer"), std::nullopt, std::move(remove), {}, true});
    if (entries.isEmpty())
        return;
    const QRect cell = m_view->visualRect(m_model->index(row, column));
    const QRect button = m_delegate->actionsButtonRect(cell, column, m_model->columnCount());
    m_menuAnchor->move(button.topLeft());
    ZavoActionMenu::showFor(m_menuAnchor, std::move(entries));
}

// ---- highlight and focus ------------------------------------------------------------

std::optional<int> ZavoDataListBase::highlightedIndex() const
{
    return m_model->highlightedItem();
}

void ZavoDataListBase::setHighlight(std::optional<int> index)
{
    m_model->setHighlightedItem(index);
    highlightMoved(index);
    if (index)
        showItem(*index);
}

void ZavoDataListBase::showItem(int index)
{
    const int r = m_model->displayRowOfItem(index);
    if (r >= 0 && m_model->columnCount() > 0)
        m_view->scrollTo(m_model->index(r, 0), QAbstractItemView::EnsureVisible);
}

bool ZavoDataListBase::keyboardSelect(std::optional<int> index)
{
    return m_keys->keyboardSelect(index);
}

bool ZavoDataListBase::tapHighlighted()
{
    const std::optional<int> index = highlightedIndex();
    if (!index || *index >= itemCount())
        return false;
    if (!(hasTap() || hasDoubleTap())) {
        // A row that only has actions shows them, as its "⋮" does.
        if (openHighlightedActions())
            return true;
        // A row a click ticks (a choice of several) is ticked by Enter too.
        if (!m_options.showCheckbox || !itemSelectable(*index))
            return false;
        toggleSelection(*index, !itemSelected(*index));
        return true;
    }
    // A list whose rows open on a double click opens them on Enter too.
    if (hasTap())
        tapItem(*index);
    else
        doubleTapItem(*index);
    return true;
}

void ZavoDataListBase::focusTable()
{
    if (m_options.keyboardNavigation)
        m_view->setFocus(Qt::OtherFocusReason);
}

void ZavoDataListBase::hideEvent(QHideEvent *event)
{
    m_tableFocusedWhenHidden = m_view->hasFocus();
    QWidget::hideEvent(event);
}

void ZavoDataListBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_keysFromHolderPending)
        QTimer::singleShot(0, this, &ZavoDataListBase::takeKeysFromHolder);
    if (!std::exchange(m_tableFocusedWhenHidden, false))
        return;
    // After the shell has moved the focus of the page that went: a dialog
    // opened meanwhile keeps it.
    QTimer::singleShot(0, this, [this] {
        QWidget *focused = QApplication::focusWidget();
        if (m_view->isVisible() && (!focused || ModalLayer::enclosing(focused) == ModalLayer::enclosing(this)))
            focusTable();
    });
}

void ZavoDataListBase::takeKeysFromHolder()
{
    if (!m_keysFromHolderPending || !isVisible())
        return; // once shown
    m_keysFromHolderPending = false;
    if (!m_options.keyboardNavigation || !window()->isActiveWindow())
        return;
    // Only from what holds no control of its own: the page or dialog around
    // the list, the shell, nothing. A field or a button keeps the keys.
    QWidget *focused = QApplication::focusWidget();
    if (focused && focused != this && !focused->isAncestorOf(this))
        return;
    if (ModalLayer::topLayer(window()) != ModalLayer::enclosing(this))
        return; // a dialog over the list keeps them
    // Of several lists side by side, the first one takes them, whichever answers first.
    QWidget *holder = focused ? focused : window();
    for (ZavoDataListBase *list : holder->findChildren<ZavoDataListBase *>())
        if (list->isVisible() && list->options().keyboardNavigation
            && ModalLayer::enclosing(list) == ModalLayer::enclosing(this)) {
            if (list != this)
                return;
            break;
        }
    const bool search = m_searchBox && m_searchBox->isVisibleTo(window()) && !m_options.firstFocusOnRows;
    if (search)
        m_searchBox->focusSearch();
    else if (itemCount() > 0 || m_options.firstFocusOnRows)
        focusTable();
}

void ZavoDataListBase::focusSearch()
{
    if (!m_searchBox)
        return;
    if (!m_hasItems || !m_searchBox->isVisibleTo(window())) {
        // The box shows once the first page has arrived.
        m_focusSearchPending = true;
        return;
    }
    m_searchBox->focusSearch();
}

void ZavoDataListBase::applyPendingFocus()
{
    if (!std::exchange(m_focusSearchPending, false))
        return;
    updateChrome();
    if (m_searchBox && m_searchBox->isVisibleTo(window()))
        m_searchBox->focusSearch();
}

bool ZavoDataListBase::hasFocusInSearch() const
{
    return m_searchBox && m_searchBox->hasFocusInSearch();
}

QString ZavoDataListBase::searchQuery() const
{
    return m_searchBox ? m_searchBox->searchQuery() : QString();
}

bool ZavoDataListBase::isSearchFieldEntryActive() const
{
    return m_searchBox && m_searchBox->isFieldEntryActive();
}

void ZavoDataListBase::leaveSearchFieldEntry()
{
    if (m_searchBox)
        m_searchBox->leaveFieldEntry();
}

bool ZavoDataListBase::hasActiveSearch() const
{
    return m_searchBox && m_searchBox->hasActiveSearch();
}

bool ZavoDataListBase::typeIntoSearch(QKeyEvent *event)
{
    if (!m_searchBox || !m_searchBox->isVisible() || !m_searchBox->isEnabled())
        return false;
    QLineEdit *box = m_searchBox->lineEdit();
    if (event->matches(QKeySequence::SelectAll)) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return true;
    }
    const Qt::KeyboardModifiers held
        = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString text = event->text();
    if (held || text.isEmpty() || !text.at(0).isPrint() || text.trimmed().isEmpty())
        return false;
    keyboardSelect(std::nullopt);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    QKeyEvent typed(QEvent::KeyPress, event->key(), event->modifiers(), text,
                    event->isAutoRepeat(), ushort(event->count()));
    QApplication::sendEvent(box, &typed);
    return true;
}

bool ZavoDataListBase::runFunctionKey(int number)
{
    const std::function<void()> *callback = number == 1   ? &m_options.onF1
                                            : number == 2 ? &m_options.onF2
                                            : number == 3 ? &m_options.onF3
                                                          : nullptr;
    if (!callback || !*callback)
        return false;
    (*callback)();
    return true;
}

void ZavoDataListBase::runEscapeAction()
{
    if (m_options.onEscape)
        m_options.onEscape();
}

QFuture<bool> ZavoDataListBase::confirmLeave()
{
    return m_options.confirmLeave ? m_options.confirmLeave() : QtFuture::makeReadyFuture(true);
}

void ZavoDataListBase::setKeyHandler(std::function<bool(QKeyEvent *)> handler)
{
    // The search box hands the list keys (Escape, Down, Tab, F1-F3) to the same handler.
    m_keyFunction = handler;
    if (m_searchBox)
        m_searchBox->setListKeyHandler(handler);
    // A table whose rows its page drives lets its keys go on to the page.
    m_view->setKeyHandler([this, handler = std::move(handler)](QKeyEvent *event) {
        return m_options.keyboardNavigation && handler(event);
    });
}

// ---- footer ---------------------------------------------------------------------------

QString ZavoDataListBase::countText(
    int currentPage, std::optional<int> take, int rowsOnPage, qint64 total, bool french)
{
    const qint64 base = take && *take >= 1 ? qint64(std::max(0, currentPage - 1)) * *take : 0;
    const qint64 first = rowsOnPage > 0 ? base + 1 : 0;
    const qint64 last = rowsOnPage > 0 ? base + rowsOnPage : 0;
    if (french)
        return QStringLiteral("Affichage de %1 à %2 sur %3 résultats")
            .arg(first)
            .arg(last)
            .arg(total);
    return QStringLiteral("Showing %1 to %2 of %3 entries").arg(first).arg(last).arg(total);
}

QString ZavoDataListBase::footerText(const std::optional<QString> &pageText,
                                     const QString &countText)
{
    if (pageText && !pageText->trimmed().isEmpty())
        return *pageText + QStringLiteral(" | ") + countText;
    return countText;
}

QString ZavoDataListBase::footerDisplayText() const
{
    // Neither the page's own text (its totals of the rows) nor a count of
    // them stands for a result that was not read.
    if (m_readFailed)
        return tx("The list could not be read.", "La liste n'a pas pu être lue.");
    return footerText(m_options.footerText,
                      countText(m_currentPage, pageTake(), itemCount(), m_totalItems, uiIsFrench()));
}

// ---- geometry for the key handler and reordering ----------------------------------------

bool ZavoDataListBase::reorderEnabled() const
{
    return hasReorder() && !m_options.expandable && !m_options.expandAll;
}

QWidget *ZavoDataListBase::tableArea() const
{
    return m_tableArea;
}
QWidget *ZavoDataListBase::pointerSurface() const
{
    return m_view->viewport();
}
int ZavoDataListBase::headingHeight() const
{
    return m_view->horizontalHeader()->height();
}
int ZavoDataListBase::rowHeight() const
{
    return m_view->verticalHeader()->defaultSectionSize();
}

int ZavoDataListBase::handleZoneRight() const
{
    return m_view->horizontalMargin() + qRound(Scale::of(this).sw(36));
}

int ZavoDataListBase::scrollOffset() const
{
    return m_view->verticalScrollBar()->value();
}
int ZavoDataListBase::scrollRange() const
{
    return m_view->verticalScrollBar()->maximum();
}
void ZavoDataListBase::setScrollOffset(int offset)
{
    m_view->verticalScrollBar()->setValue(offset);
}

void ZavoDataListBase::requestRepaint()
{
    m_view->viewport()->update();
}

} // namespace zavo
