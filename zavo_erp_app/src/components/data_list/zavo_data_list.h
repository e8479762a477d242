#pragma once

// ZavoDataList<T>: the paged, searchable, keyboard-driven table of a list page
// or selection modal, and ZavoDataListController<T>, the page's handle on it.
// The core (ZavoDataListBase) keeps the page state and draws; this template
// keeps the records of the loaded page and the selection, and turns them into
// rows with the page's row builder.
#include "components/data_list/search/search_filter_field.h"
#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_record_identity.h"
#include "models/common/zavo_list.h"

#include <QFuture>
#include <QPointer>

#include <any>
#include <functional>
#include <memory>
#include <optional>

namespace zavo {

template<class T>
class ZavoDataListController;

template<class T>
struct ZavoDataListConfig : ZavoDataListOptions
{
    // Loads one page for the request map; answers nothing on failure.
    std::function<QFuture<std::optional<ZavoList<T>>>(ZavoFilterMap)> loadItems;
    QList<ZavoDataColumn> columns;
    std::function<ZavoDataRow(const SelectionItem<T> &, int)> rowBuilder;
    // The request map; the list adopts this very object and writes into it.
    ZavoFilterMap filters;
    std::function<void(const T &, int)> onEdit, onDelete;
    std::function<bool(const T &)> canSelect;
    std::function<void(const T &, int, std::optional<bool>)> onSelectionChanged;
    std::function<void(const T &, int)> onTap, onDoubleTap;
    QList<SearchFilterField> searchFields;
    QString initialSearch;
    std::function<void(const std::optional<T> &, std::optional<int>)> onHighlightChanged;
    // Moves a record from one position of the whole result to another; true when it took.
    std::function<QFuture<bool>(const T &, int from, int to)> onReorder;
    std::function<bool(const T &)> canReorder;
    ZavoDataListController<T> *controller = nullptr;
};

template<class T>
class ZavoDataList : public ZavoDataListBase
{
public:
    using Config = ZavoDataListConfig<T>;

    explicit ZavoDataList(Config config, QWidget *parent = nullptr)
        : ZavoDataListBase(config.filters, parent)
        , m_selected(std::make_shared<QList<T>>())
    {
        m_searchFields = config.searchFields;
        m_initialSearch = config.initialSearch;
        if (config.controller)
            config.controller->_attach(this);
        setConfig(std::move(config));
        createSearchBox(m_searchFields, m_initialSearch);
        scheduleFirstLoad();
    }

    ~ZavoDataList() override
    {
        if (m_controller)
            m_controller->detachFrom(this);
    }

    // A new configuration; the request map, the offered search fields, the
    // initial search and the controller stay those of the first one.
    void setConfig(Config config)
    {
        m_controller = m_controller ? m_controller : config.controller;
        m_config = std::move(config);
        ZavoDataListBase::setColumns(m_config.columns);
        setOptions(static_cast<const ZavoDataListOptions &>(m_config));
    }
    const Config &config() const { return m_config; }
    const QList<SearchFilterField> &searchFields() const { return m_searchFields; }
    QString initialSearch() const { return m_initialSearch; }

    // The loaded page; empty before the first answer.
    const QList<SelectionItem<T>> &items() const { return m_items; }
    QList<T> getPageItems() const
    {
        QList<T> records;
        records.reserve(m_items.size());
        for (const SelectionItem<T> &item : m_items)
            records.append(item.item);
        return records;
    }
    // The kept selection: this very list, refreshed by every load.
    std::shared_ptr<QList<T>> selectedItems() const { return m_selected; }
    std::optional<T> highlightedRecord() const { return m_highlightedRecord; }

    void setSelectedItems(QList<T> records)
    {
        *m_selected = std::move(records);
        for (SelectionItem<T> &item : m_items)
            item.isSelected = indexInSelection(item.item) >= 0;
        refreshRows();
        checkSelectedItems();
    }

    // Replaces one loaded record and builds its rows again in place, without
    // loading the page again.
    void updateItem(int index, T record)
    {
        if (index < 0 || index >= m_items.size())
            return;
        m_items[index].item = std::move(record);
        if (const int kept = indexInSelection(m_items[index].item); kept >= 0)
            (*m_selected)[kept] = m_items[index].item;
        refreshItemRows(index);
    }

    void unselectAll() override
    {
        m_selected->clear();
        for (SelectionItem<T> &item : m_items)
            item.isSelected = false;
        setAllSelectedFlag(false);
        refreshRows();
        checkSelectedItems();
    }

    void toggleSelection(int index, std::optional<bool> value) override
    {
        if (index < 0 || index >= m_items.size())
            return;
        const bool ticked = value.value_or(false);
        if (m_config.singleSelection) {
            for (SelectionItem<T> &item : m_items)
                item.isSelected = false;
            m_selected->clear();
        }
        SelectionItem<T> &item = m_items[index];
        item.isSelected = ticked;
        const int kept = indexInSelection(item.item);
        if (ticked && kept < 0)
            m_selected->append(item.item);
        else if (ticked)
            (*m_selected)[kept] = item.item;
        else if (kept >= 0)
            m_selected->removeAt(kept);
        if (m_config.singleSelection)
            refreshRows();
        else
            refreshRow(index);
        checkSelectedItems();
        if (m_config.onSelectionChanged) {
            const T record = item.item;
            m_config.onSelectionChanged(record, index, value);
        }
    }

    void selectAllRows(bool value) override
    {
        // One ticked row at most: only clearing applies to all of them.
        if (value && m_config.singleSelection)
            return;
        for (SelectionItem<T> &item : m_items) {
            // A record the page refuses stays unticked.
            if (value && !selectable(item.item))
                continue;
            item.isSelected = value;
            const int kept = indexInSelection(item.item);
            if (value && kept < 0)
                m_selected->append(item.item);
            else if (!value && kept >= 0)
                m_selected->removeAt(kept);
        }
        refreshRows();
        checkSelectedItems();
        if (m_config.onSelectAll)
            m_config.onSelectAll(value);
    }

    // DataListNavigation, the record side.
    bool canReorderRow(int index) const override
    {
        return index >= 0 && index < m_items.size()
               && (!m_config.canReorder || m_config.canReorder(m_items[index].item));
    }
    std::any rowRecord(int index) const override
    {
        if (index < 0 || index >= m_items.size())
            return {};
        return m_items[index].item;
    }
    QFuture<bool> reorder(const std::any &record, int from, int to) override
    {
        const T *typed = std::any_cast<T>(&record);
        if (!typed || !m_config.onReorder)
            return QtFuture::makeReadyFuture(false);
        return m_config.onReorder(*typed, from, to);
    }

protected:
    int itemCount() const override { return int(m_items.size()); }
    ZavoDataRow buildRow(int index) const override
    {
        return m_config.rowBuilder ? m_config.rowBuilder(m_items[index], index) : ZavoDataRow{};
    }
    bool itemSelected(int index) const override { return m_items[index].isSelected; }
    bool itemSelectable(int index) const override { return selectable(m_items[index].item); }
    bool itemReorderable(int index) const override { return canReorderRow(index); }
    bool hasReorder() const override { return bool(m_config.onReorder); }

    QFuture<bool> fetchPage(int number) override
    {
        QPointer<ZavoDataListBase> guard(this);
        auto apply = [guard, number](std::optional<ZavoList<T>> answer) -> bool {
            auto *self = static_cast<ZavoDataList<T> *>(guard.data());
            if (!self || !self->isLatestRequest(number))
                return false; // a newer request was issued, or the list is gone
            self->adopt(std::move(answer));
            return true;
        };
        if (!m_config.loadItems)
            return QtFuture::makeReadyFuture(apply(std::nullopt));
        // A loader that gives up (its promise dropped) instead of answering
        // nothing counts as nothing, so the list never stays loading.
        return m_config.loadItems(filters()).then(apply).onCanceled(
            [apply] { return apply(std::nullopt); });
    }

    void tapItem(int index) override
    {
        if (m_config.onTap && index >= 0 && index < m_items.size()) {
            const T record = m_items[index].item;
            m_config.onTap(record, index);
        }
    }
    void doubleTapItem(int index) override
    {
        if (m_config.onDoubleTap && index >= 0 && index < m_items.size()) {
            const T record = m_items[index].item;
            m_config.onDoubleTap(record, index);
        }
    }
    bool hasTap() const override { return bool(m_config.onTap); }
    bool hasDoubleTap() const override { return bool(m_config.onDoubleTap); }
    std::function<void()> editAction(int index) const override
    {
        return bound(m_config.onEdit, index);
    }
    std::function<void()> deleteAction(int index) const override
    {
        return bound(m_config.onDelete, index);
    }

    void highlightMoved(std::optional<int> index) override
    {
        if (index && *index >= 0 && *index < m_items.size())
            m_highlightedRecord = m_items[*index].item;
        else
            m_highlightedRecord.reset();
        if (m_config.onHighlightChanged)
            m_config.onHighlightChanged(m_highlightedRecord,
                                        m_highlightedRecord ? index : std::nullopt);
    }

private:
    friend class ZavoDataListController<T>;

    bool selectable(const T &record) const
    {
        return !m_config.canSelect || m_config.canSelect(record);
    }

    int indexInSelection(const T &record) const
    {
        for (int i = 0; i < m_selected->size(); ++i)
            if (sameRecord((*m_selected)[i], record))
                return i;
        return -1;
    }

    std::function<void()> bound(const std::function<void(const T &, int)> &action, int index) const
    {
        if (!action || index < 0 || index >= m_items.size())
            return {};
        // The record of the row when the menu opened, whatever loads meanwhile.
        return [action, record = m_items[index].item, index] { action(record, index); };
    }

    void adopt(std::optional<ZavoList<T>> answer)
    {
        m_items.clear();
        if (answer) {
            m_items.reserve(answer->dataList.size());
            for (T &record : answer->dataList) {
                SelectionItem<T> item{std::move(record), false};
                // The kept copy of a selected record is replaced by the fresh one,
                // so batch actions never work on a stale copy.
                if (const int kept = indexInSelection(item.item); kept >= 0) {
                    item.isSelected = true;
                    (*m_selected)[kept] = item.item;
                }
                m_items.append(std::move(item));
            }
        }
        finishLoad(answer ? std::optional<qint64>(answer->totalListCount) : std::nullopt);
    }

    Config m_config;
    QList<SearchFilterField> m_searchFields;
    QString m_initialSearch;
    QList<SelectionItem<T>> m_items;
    std::shared_ptr<QList<T>> m_selected;
    std::optional<T> m_highlightedRecord;
    ZavoDataListController<T> *m_controller = nullptr;
};

// The page's handle on its list. Holds nothing but the link to the attached
// list; every operation is safe, and does nothing or answers a fixed value,
// while no list is attached or once the list is gone.
template<class T>
class ZavoDataListController
{
public:
    ZavoDataListController()
        : m_link(std::make_shared<Link>())
    {}
    ZavoDataListController(const ZavoDataListController &) = delete;
    ZavoDataListController &operator=(const ZavoDataListController &) = delete;
    ~ZavoDataListController()
    {
        if (ZavoDataList<T> *attached = list())
            attached->m_controller = nullptr;
    }

    bool isAttached() const { return list() != nullptr; }

    // Runs the load cycle of the current page; finishes when it is done.
    QFuture<void> reload()
    {
        if (ZavoDataList<T> *attached = list())
            return QFuture<void>(attached->loadItems());
        return QtFuture::makeReadyFuture();
    }
    void changeFilters(ZavoFilterMap filters)
    {
        if (ZavoDataList<T> *attached = list())
            attached->changeFilters(std::move(filters));
    }
    ZavoFilterMap getFilterMap() const
    {
        ZavoDataList<T> *attached = list();
        return attached ? attached->filters() : ZavoFilterMap();
    }
    // The active chips; empty while detached.
    QList<SearchFilter> getFilters() const
    {
        ZavoDataList<T> *attached = list();
        return attached ? attached->activeFilters() : QList<SearchFilter>();
    }
    // Adds a chip as choosing a value in the box does, then reloads after the frame.
    void addFilter(const SearchFilterField &field, const QString &query)
    {
        if (ZavoDataList<T> *attached = list())
            attached->addFilter(field, query);
    }
    QString getSearchQuery() const
    {
        ZavoDataList<T> *attached = list();
        return attached ? attached->searchQuery() : QString();
    }
    void focusSearch()
    {
        if (ZavoDataList<T> *attached = list())
            attached->focusSearch();
    }
    std::optional<bool> hasFocusInSearch() const
    {
        ZavoDataList<T> *attached = list();
        return attached ? std::optional<bool>(attached->hasFocusInSearch()) : std::nullopt;
    }
    std::optional<QList<T>> getPageItems() const
    {
        ZavoDataList<T> *attached = list();
        return attached ? std::optional<QList<T>>(attached->getPageItems()) : std::nullopt;
    }
    // The list's own kept selection (not a copy); null while detached.
    std::shared_ptr<QList<T>> getSelectedItems() const
    {
        ZavoDataList<T> *attached = list();
        return attached ? attached->selectedItems() : nullptr;
    }
    void setSelectedItems(QList<T> records)
    {
        if (ZavoDataList<T> *attached = list())
            attached->setSelectedItems(std::move(records));
    }
    void unselectAll()
    {
        if (ZavoDataList<T> *attached = list())
            attached->unselectAll();
    }
    // Moves the keyboard highlight (no index: clears it); false when the index is off the page.
    std::optional<bool> selectIndex(std::optional<int> index)
    {
        ZavoDataList<T> *attached = list();
        return attached ? std::optional<bool>(attached->keyboardSelect(index)) : std::nullopt;
    }
    QFuture<void> goToPage(int page)
    {
        if (ZavoDataList<T> *attached = list())
            return QFuture<void>(attached->goToPage(page));
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> goToPreviousPage()
    {
        if (ZavoDataList<T> *attached = list())
            return QFuture<void>(attached->goToPreviousPage());
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> goToNextPage()
    {
        if (ZavoDataList<T> *attached = list())
            return QFuture<void>(attached->goToNextPage());
        return QtFuture::makeReadyFuture();
    }
    // Pages once `count` rows are removed or added; 1 while detached.
    int calculatePage(int count, bool removed) const
    {
        ZavoDataList<T> *attached = list();
        return attached ? attached->calculatePage(count, removed) : 1;
    }
    std::optional<int> getTotalItems() const
    {
        ZavoDataList<T> *attached = list();
        return attached ? std::optional<int>(attached->totalItems()) : std::nullopt;
    }
    int getCurrentPage() const
    {
        ZavoDataList<T> *attached = list();
        return attached ? attached->currentPage() : 1;
    }

    // Called by the list: at its creation, and at its disposal.
    void _attach(ZavoDataList<T> *target)
    {
        if (ZavoDataList<T> *previous = list(); previous && previous != target)
            previous->m_controller = nullptr;
        m_link->list = target;
        if (target)
            target->m_controller = this;
    }
    void dispose() { m_link->list = nullptr; }

private:
    friend class ZavoDataList<T>;
    struct Link
    {
        QPointer<ZavoDataListBase> list;
    };
    void detachFrom(ZavoDataList<T> *target)
    {
        if (m_link->list == target)
            dispose();
    }
    ZavoDataList<T> *list() const { return static_cast<ZavoDataList<T> *>(m_link->list.data()); }

    std::shared_ptr<Link> m_link;
};

} // namespace zavo
