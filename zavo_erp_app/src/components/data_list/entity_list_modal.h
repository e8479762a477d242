#pragma once

// EntityListModal<T>: what the searchable lists of one kind of record
// (products, customers, suppliers) share as the page of their route and as
// the picker a field opens in a dialog: the data list with its columns and
// header sorting, the filter fields of the search box loaded at start, the
// initial and fixed chips, the add button with F2, and the handles callers
// hold on the open list (the route's ListModalController and the list's own
// EntityListModalController).
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list.h"
#include "components/zavo_loader.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "router/list_modal_controller.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QEvent>
#include <QPair>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace zavo {

template<class T>
class EntityListModal;

// The handle a parent keeps on an open list. Attached by the list while it
// lives; detached, it answers page 1, an empty search, no chips and no
// selection, and its actions do nothing.
template<class T>
class EntityListModalController
{
public:
    EntityListModalController() = default;
    EntityListModalController(const EntityListModalController &) = delete;
    EntityListModalController &operator=(const EntityListModalController &) = delete;
    virtual ~EntityListModalController();

    bool isAttached() const { return m_list != nullptr; }
    EntityListModal<T> *list() const { return m_list; }

    // Reloads the current page; finishes at once when detached.
    QFuture<void> reload();
    int getCurrentPage() const;
    QString getSearchQuery() const;
    QList<SearchFilter> getFilters() const;
    void focusSearch();
    // The ticked records, kept across pages (multiple selection).
    QList<T> getSelectedItems() const;

private:
    friend class EntityListModal<T>;
    EntityListModal<T> *m_list = nullptr;
};

template<class T>
struct EntityListOptions
{
    std::function<void(const T &, int)> onSelect; // none: rows cannot be picked
    std::function<void()> onEscape;               // none: Escape goes to the parent
    std::optional<double> rowHeight;
    std::optional<int> pageSize; // none: the list's own default
    bool showAddButton = false;
    bool autofocusSearch = false;
    // A picker: its rows follow the search as it is typed, so that Down and
    // Enter take only rows of that search, and Enter takes a single hit.
    bool picker = false;
    QList<SearchFilter> initialFilters; // applied when a filter field has their name
    QString initialSearch;
    int initialPage = 1;
    // Chips the caller imposes, each with its own field definition.
    QList<QPair<SearchFilterField, SearchFilter>> presetFilters;
    // The route's handle on its main list (saved list state), or none.
    ListModalController *routeController = nullptr;
    // The visible columns; none: the catalogue's defaults.
    std::function<QList<ZavoTableColumnConfig<T>>(QWidget *context)> columns;
};

template<class T>
class EntityListModal
    : public QWidget
    , public ListPosition
{
public:
    using Options = EntityListOptions<T>;
    using Columns = QList<ZavoTableColumnConfig<T>>;
    using Controller = EntityListModalController<T>;

    ~EntityListModal() override
    {
        if (m_options.routeController)
            m_options.routeController->detach(this);
        if (m_handle)
            m_handle->m_list = nullptr;
        // The table goes before its controller, a member.
        delete m_list;
        m_list = nullptr;
    }

    // --- ListPosition, for the route's saved list state ------------------------
    int currentPage() const override { return m_controller->getCurrentPage(); }
    QString searchQuery() const override { return m_controller->getSearchQuery(); }
    QList<SearchFilter> filters() const override { return m_controller->getFilters(); }
    void reload() override { reloadList(); }

    QFuture<void> reloadList() { return m_controller->reload(); }
    void focusSearch()
    {
        if (m_list)
            m_controller->focusSearch();
        else
            m_focusWhenShown = true;
    }

    const Options &options() const { return m_options; }
    // The table, once the list is ready (null before).
    ZavoDataList<T> *dataList() const { return m_list; }
    ZavoDataListController<T> &listController() const { return *m_controller; }
    ZavoFilterMap filterMap() const { return m_filters; }
    QList<SearchFilterField> filterFields() const { return *m_fields; }
    const Columns &entityColumnsShown() const { return m_columns; }
    // The filter fields are loaded and the start chips applied.
    bool isStarted() const { return m_started; }
    ZavoElevatedButton *actionButton() const { return m_actionButton; }

protected:
    EntityListModal(Options options, QVariantMap firstMap, Controller *handle, QWidget *parent)
        : QWidget(parent)
        , m_options(std::move(options))
        , m_filters(std::make_shared<QVariantMap>(std::move(firstMap)))
        , m_fields(std::make_shared<QList<SearchFilterField>>())
        , m_controller(std::make_unique<ZavoDataListController<T>>())
    {
        m_stack = new QStackedLayout(this);
        m_stack->setContentsMargins(0, 0, 0, 0);
        m_loader = new ZavoLoader(this);
        m_stack->addWidget(m_loader);
        if (m_options.routeController)
            m_options.routeController->attach(this);
        if (handle) {
            if (handle->m_list)
                handle->m_list->m_handle = nullptr;
            handle->m_list = this;
            m_handle = handle;
        }
        m_focusWhenShown = m_options.autofocusSearch;
    }

    // Starts after the first frame: with `tableFirst` the table shows at once
    // and its search box gets the filter fields once they are loaded;
    // otherwise the loader shows until they are, and until prepare() is done.
    void start(bool tableFirst)
    {
        m_tableFirst = tableFirst;
        QTimer::singleShot(0, this, [this] { startUp(); });
    }

    // The filter fields of the search box, appended to `fields`.
    virtual QFuture<void> loadFilterFields(std::shared_ptr<QList<SearchFilterField>> fields) = 0;
    // More start-up work before the table shows (the list without `tableFirst`).
    virtual QFuture<void> prepare() { return QtFuture::makeReadyFuture(); }
    virtual QFuture<std::optional<ZavoList<T>>> loadPage(ZavoFilterMap filters) = 0;
    virtual Columns defaultColumns() = 0;
    // The page's own parts of the table's configuration (header widgets, check boxes...).
    virtual void configure(ZavoDataListConfig<T> &config) { Q_UNUSED(config); }
    // The add button's text ("Article", "Client"...): F2 and the button run addRecord().
    virtual QString addButtonLabel() const = 0;
    virtual void addRecord() {}
    virtual void retranslate()
    {
        if (m_actionButton && m_options.showAddButton && m_addButtonOwned)
            m_actionButton->setText(addButtonLabel());
    }
    // Whether an initial search keeps the initial page (else page 1).
    virtual bool initialSearchKeepsPage() const { return true; }
    // Whether prepare() may change the first page's filters.
    virtual bool preparesFilters() const { return false; }

    // Sets the header's sort marks from the request map again.
    void rebuildColumns()
    {
        if (!m_list)
            return;
        m_list->setColumns(headerCells());
    }

    // A button at the end of the header that takes the add button's place.
    void setActionButton(ZavoElevatedButton *button)
    {
        m_actionButton = button;
        m_addButtonOwned = false;
    }

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        QWidget::changeEvent(event);
    }

private:
    friend class EntityListModalController<T>;

    QList<ZavoDataColumn> headerCells()
    {
        QPointer<QWidget> self(this);
        return ZavoDataListFunctionHelper::buildColumns<T>(this,
                                                           m_columns,
                                                           m_filters,
                                                           [self, this](const QString &) {
                                                               if (self)
                                                                   sortChanged();
                                                           });
    }

    void sortChanged()
    {
        // After the header's click handler: it belongs to the header being replaced.
        QTimer::singleShot(0, this, [this] {
            rebuildColumns();
            m_controller->reload();
        });
    }

    void startUp()
    {
        if (m_tableFirst)
            buildList();
        else
            askFirstPageEarly();
        loadFilterFields(m_fields)
            .then(this, [this] { return m_tableFirst ? QtFuture::makeReadyFuture() : prepare(); })
            .unwrap()
            .then(this, [this] {
                if (!m_list)
                    buildList();
                else if (ZavoDataListSearchBox *box = m_list->searchBox())
                    box->setSearchFields(*m_fields);
                // The chips go in once the table exists, the frame after.
                QTimer::singleShot(0, this, [this] { applyStartFilters(); });
            });
    }

    void buildList()
    {
        m_columns = m_options.columns ? m_options.columns(this) : defaultColumns();
        if (m_columns.isEmpty())
            m_columns = defaultColumns();
        ZavoDataListConfig<T> config;
        config.filters = m_filters;
        config.loadItems = [this](ZavoFilterMap filters) { return earlyOrNewPage(std::move(filters)); };
        config.columns = headerCells();
        config.rowBuilder = [this](const SelectionItem<T> &item, int) {
            return ZavoDataListFunctionHelper::buildRow(this, item, m_columns);
        };
        config.searchFields = *m_fields;
        config.initialSearch = m_options.initialSearch;
        if (m_options.onSelect)
            config.onTap = [this](const T &record, int index) {
                if (m_options.onSelect)
                    m_options.onSelect(record, index);
            };
        if (m_options.onEscape)
            config.onEscape = [this] {
                if (m_options.onEscape)
                    m_options.onEscape();
            };
        if (m_options.picker) {
            config.searchPauseMs = kPickerTypingPauseMs;
            config.takeSingleHit = true;
        }
        config.dataRowHeight = m_options.rowHeight;
        config.controller = m_controller.get();
        if (m_options.showAddButton && !m_actionButton) {
            m_actionButton = new ZavoElevatedButton(addButtonLabel());
            m_actionButton->setObjectName(QStringLiteral("listAddButton"));
            m_actionButton->setIcon(kitIcon(KitIcon::add, Qt::white));
            m_actionButton->setBadgeText(QStringLiteral("F2"));
            m_actionButton->setFocusPolicy(Qt::NoFocus);
            QObject::connect(m_actionButton, &QAbstractButton::clicked, this, [this] {
                addRecord();
            });
            config.onF2 = [this] { addRecord(); };
        }
        configure(config);
        if (m_actionButton)
            config.trailing = m_actionButton;
        m_list = new ZavoDataList<T>(std::move(config), this);
        m_list->setObjectName(QStringLiteral("entityListTable"));
        // The box's initial search went back to page 1; a saved position keeps its page.
        if (!m_options.initialSearch.isEmpty() && initialSearchKeepsPage())
            m_filters->insert(QStringLiteral("_Page"), m_options.initialPage);
        m_stack->addWidget(m_list);
        m_stack->setCurrentWidget(m_list);
        setFocusProxy(m_list);
        if (m_focusWhenShown) {
            m_focusWhenShown = false;
            m_controller->focusSearch();
        }
    }

    // The first page goes out beside the filter fields' value lists when
    // nothing done before the table shows can change what it asks for; the
    // table takes it if its first request is that one.
    void askFirstPageEarly()
    {
        if (preparesFilters() || !m_options.initialFilters.isEmpty()
            || !m_options.presetFilters.isEmpty() || !m_options.initialSearch.isEmpty())
            return;
        const QString page = QStringLiteral("_Page");
        bool ok = false;
        const int first = m_filters->value(page).toInt(&ok);
        m_earlyFilters = *m_filters;
        m_earlyFilters.insert(page, ok ? first : 1);
        m_earlyPage = loadPage(std::make_shared<QVariantMap>(m_earlyFilters));
    }

    QFuture<std::optional<ZavoList<T>>> earlyOrNewPage(ZavoFilterMap filters)
    {
        if (m_earlyPage) {
            QFuture<std::optional<ZavoList<T>>> early = *std::exchange(m_earlyPage, std::nullopt);
            if (*filters == m_earlyFilters)
                return early;
        }
        return loadPage(std::move(filters));
    }

    void applyStartFilters()
    {
        for (const SearchFilter &chip : m_options.initialFilters)
            for (const SearchFilterField &field : std::as_const(*m_fields))
                if (field.fieldName == chip.fieldName) {
                    m_controller->addFilter(field, chip.query);
                    break;
                }
        for (const auto &[field, chip] : m_options.presetFilters)
            m_controller->addFilter(field, chip.query);
        m_started = true;
        if (m_focusWhenShown) {
            m_focusWhenShown = false;
            m_controller->focusSearch();
        }
    }

    Options m_options;
    ZavoFilterMap m_filters;
    std::shared_ptr<QList<SearchFilterField>> m_fields;
    std::unique_ptr<ZavoDataListController<T>> m_controller;
    Columns m_columns;
    QStackedLayout *m_stack = nullptr;
    ZavoLoader *m_loader = nullptr;
    ZavoDataList<T> *m_list = nullptr;
    ZavoElevatedButton *m_actionButton = nullptr;
    bool m_addButtonOwned = true;
    Controller *m_handle = nullptr;
    bool m_tableFirst = false;
    std::optional<QFuture<std::optional<ZavoList<T>>>> m_earlyPage;
    QVariantMap m_earlyFilters;
    bool m_focusWhenShown = false;
    bool m_started = false;
};

template<class T>
EntityListModalController<T>::~EntityListModalController()
{
    if (m_list)
        m_list->m_handle = nullptr;
}

template<class T>
QFuture<void> EntityListModalController<T>::reload()
{
    return m_list ? m_list->reloadList() : QtFuture::makeReadyFuture();
}

template<class T>
int EntityListModalController<T>::getCurrentPage() const
{
    return m_list ? m_list->currentPage() : 1;
}

template<class T>
QString EntityListModalController<T>::getSearchQuery() const
{
    return m_list ? m_list->searchQuery() : QString();
}

template<class T>
QList<SearchFilter> EntityListModalController<T>::getFilters() const
{
    return m_list ? m_list->filters() : QList<SearchFilter>();
}

template<class T>
void EntityListModalController<T>::focusSearch()
{
    if (m_list)
        m_list->focusSearch();
}

template<class T>
QList<T> EntityListModalController<T>::getSelectedItems() const
{
    if (!m_list)
        return {};
    const auto selected = m_list->listController().getSelectedItems();
    return selected ? *selected : QList<T>();
}

} // namespace zavo
