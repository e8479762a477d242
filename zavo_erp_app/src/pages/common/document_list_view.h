#pragma once

// The frame shared by the document lists (sales, purchases and their
// invoices): a paged data list of one record type whose request map is the
// encoding of the list's search body, its offered filter fields and initial
// chips, sortable headers, creation buttons bound to F1-F3, an optional
// confirm button for ticked rows, and the position a route saves.
#include "components/data_list/zavo_data_list.h"
#include "components/zavo_loader.h"
#include "helpers/filter_map_codec.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "router/list_modal_controller.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <type_traits>

namespace zavo {

// What the opener of a document list gives it: the pick and the escape, the
// search to start from, and the ticked rows' confirmation in multiple selection.
template<class Record>
struct DocumentPickParams
{
    using RecordType = Record;
    std::function<void(const Record &, int)> onPick;
    std::function<void()> onEscape;
    QString initialSearch;
    bool focusSearch = true;
    bool multipleSelection = false;
    std::function<void(const QList<Record> &)> onConfirm;
    // A picker's rows follow the search as it is typed; Enter takes a single hit.
    bool picker = false;
};

// A document list that is also a page: its chips, saved position and page.
template<class Record>
struct DocumentListParams : DocumentPickParams<Record>
{
    QList<SearchFilter> initialFilters;
    ListModalController *controller = nullptr;
    int initialPage = 1;
};

// A button of the list's header that creates a document; its key is F1, F2 or F3.
struct DocumentListAction
{
    QString englishLabel;
    QString frenchLabel;
    int functionKey = 0;
    std::function<QFuture<void>(QWidget *context)> run; // the list reloads when it ends
};

template<class T>
struct DocumentListSetup
{
    QString objectName;
    QVariantMap filters; // the request map the list starts from
    QString initialSearch;
    std::function<QList<ZavoTableColumnConfig<T>>(QWidget *context)> columns;
    std::function<QFuture<std::optional<ZavoList<T>>>(QWidget *context, const QVariantMap &filters)>
        load;
    // Fills the fields the search box offers; none: no field filters.
    std::function<QFuture<void>(QWidget *context, std::shared_ptr<QList<SearchFilterField>>)>
        filterFields;
    QList<SearchFilter> initialChips; // applied once the fields are there; unknown ones are dropped
    QList<DocumentListAction> actions;
    std::function<void(const T &, int)> onPick;
    std::function<void()> onEscape;
    // Optional: a double click on a row; every move of the highlight.
    std::function<void(const T &, int)> onDoubleTap;
    std::function<void(const std::optional<T> &, std::optional<int>)> onHighlightChanged;
    bool multipleSelection = false;
    std::function<void(const QList<T> &)> onConfirm; // with multiple selection: the confirm button
    ListModalController *controller = nullptr;
    bool focusSearch = true;
    bool picker = false;

    // What every opener gives: the pick and the escape, the multiple selection with
    // its confirmation, and whether the search takes the focus.
    void takePick(DocumentPickParams<T> &params)
    {
        onPick = std::move(params.onPick);
        onEscape = std::move(params.onEscape);
        multipleSelection = params.multipleSelection;
        onConfirm = std::move(params.onConfirm);
        focusSearch = params.focusSearch;
        picker = params.picker;
    }
    // A list that is also a page takes its chips and the route's controller too.
    void takeList(DocumentListParams<T> &params)
    {
        takePick(params);
        initialChips = params.initialFilters;
        controller = params.controller;
    }

    // A list named `name` starting from the search body `filter` and the
    // opener's search text, pick and (for a page) chips and position.
    template<class Filter, class Params>
    static DocumentListSetup start(const QString &name, const Filter &filter, Params &params)
    {
        DocumentListSetup setup;
        setup.objectName = name;
        setup.filters = encodeFilterMap(filter);
        setup.initialSearch = params.initialSearch;
        if constexpr (std::is_base_of_v<DocumentListParams<T>, Params>)
            setup.takeList(params);
        else
            setup.takePick(params);
        return setup;
    }
};

template<class T>
class DocumentListView
    : public QWidget
    , public ListPosition
{
public:
    explicit DocumentListView(DocumentListSetup<T> setup, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_setup(std::move(setup))
        , m_filters(std::make_shared<QVariantMap>(m_setup.filters))
        , m_fields(std::make_shared<QList<SearchFilterField>>())
        , m_listController(std::make_unique<ZavoDataListController<T>>())
    {
        setObjectName(m_setup.objectName);
        setFocusPolicy(Qt::StrongFocus);
        m_stack = new QStackedLayout(this);
        m_stack->addWidget(new ZavoLoader(this));
        if (m_setup.controller)
            m_setup.controller->attach(this);
        QFuture<void> fields = m_setup.filterFields ? m_setup.filterFields(this, m_fields)
                                                    : QtFuture::makeReadyFuture();
        if (fields.isFinished()) {
            buildList();
        } else {
            fields.then(this, [this] { buildList(); });
        }
    }

    ~DocumentListView() override
    {
        if (m_setup.controller)
            m_setup.controller->detach(this);
        // The list goes before its controller (a member), not after it with the children.
        delete m_list;
    }

    ZavoDataList<T> *dataList() const { return m_list; }
    ZavoDataListController<T> &listController() const { return *m_listController; }
    const QList<SearchFilterField> &filterFields() const { return *m_fields; }
    ZavoFilterMap filterMap() const { return m_filters; }
    QList<ZavoElevatedButton *> actionButtons() const { return m_buttons; }
    ZavoElevatedButton *confirmButton() const { return m_confirm; }
    QList<ZavoTableColumnConfig<T>> columns() const { return m_columns; }

    // ListPosition.
    int currentPage() const override { return m_listController->getCurrentPage(); }
    QString searchQuery() const override { return m_listController->getSearchQuery(); }
    QList<SearchFilter> filters() const override { return m_listController->getFilters(); }
    void reload() override { m_listController->reload(); }

    // Runs the creation action of F1, F2 or F3, then reloads the list.
    void runAction(int functionKey)
    {
        for (const DocumentListAction &action : m_setup.actions)
            if (action.functionKey == functionKey && action.run) {
                action.run(this).then(this, [this] { m_listController->reload(); });
                return;
            }
    }

    void confirmSelection()
    {
        if (!m_setup.onConfirm)
            return;
        const auto selected = m_listController->getSelectedItems();
        m_setup.onConfirm(selected ? *selected : QList<T>());
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Escape that reaches the frame (focus outside the list) leaves as the list's does.
        if (event->key() == Qt::Key_Escape && m_setup.onEscape) {
            event->accept();
            m_setup.onEscape();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    void buildList()
    {
        if (m_list)
            return;
        m_columns = m_setup.columns ? m_setup.columns(this) : QList<ZavoTableColumnConfig<T>>();
        ZavoDataListConfig<T> config;
        config.filters = m_filters;
        config.searchFields = *m_fields;
        config.initialSearch = m_setup.initialSearch;
        config.controller = m_listController.get();
        QPointer<QWidget> self(this);
        config.loadItems = [this, self](ZavoFilterMap filters) {
            if (!self || !m_setup.load)
                return QtFuture::makeReadyFuture(std::optional<ZavoList<T>>());
            const QVariantMap request = filters ? *filters : QVariantMap();
            // The initial chips each ask for a load of the same map: one search answers them all.
            if (m_pendingRequest && !m_pending.isFinished() && request == *m_pendingRequest)
                return m_pending;
            m_pendingRequest = request;
            m_pending = m_setup.load(this, request);
            return m_pending;
        };
        config.columns = headerCells();
        config.rowBuilder = [this](const SelectionItem<T> &item, int) {
            return ZavoDataListFunctionHelper::buildRow(this, item, m_columns);
        };
        if (m_setup.onPick)
            config.onTap = [this](const T &record, int index) {
                if (m_setup.onPick)
                    m_setup.onPick(record, index);
            };
        if (m_setup.onEscape)
            config.onEscape = [this] { m_setup.onEscape(); };
        config.onDoubleTap = m_setup.onDoubleTap;
        config.onHighlightChanged = m_setup.onHighlightChanged;
        config.showCheckbox = m_setup.multipleSelection;
        if (m_setup.picker) {
            config.searchPauseMs = kPickerTypingPauseMs;
            config.takeSingleHit = true;
        }
        std::function<void()> *keys[] = {&config.onF1, &config.onF2, &config.onF3};
        for (const DocumentListAction &action : m_setup.actions)
            if (action.functionKey >= 1 && action.functionKey <= 3)
                *keys[action.functionKey - 1] = [this, key = action.functionKey] { runAction(key); };
        config.trailing = buildTrailing();

        m_list = new ZavoDataList<T>(std::move(config), this);
        // An initial search sends the map back to page 1; a restored position keeps its page.
        if (m_setup.filters.contains(QStringLiteral("_Page")))
            m_filters->insert(QStringLiteral("_Page"),
                              m_setup.filters.value(QStringLiteral("_Page")));
        m_list->setObjectName(m_setup.objectName + QStringLiteral("Table"));
        m_stack->addWidget(m_list);
        m_stack->setCurrentWidget(m_list);
        setFocusProxy(m_list);
        applyInitialChips();
        if (m_setup.focusSearch)
            QTimer::singleShot(0, this, [this] { m_listController->focusSearch(); });
    }

    QList<ZavoDataColumn> headerCells()
    {
        return ZavoDataListFunctionHelper::buildColumns<T>(this,
                                                           m_columns,
                                                           m_filters,
                                                           [this](const QString &) { onSort(); });
    }

    void onSort()
    {
        // After the header's click handler has returned: it belongs to the header being replaced.
        QTimer::singleShot(0, this, [this] {
            if (!m_list)
                return;
            m_list->setColumns(headerCells());
            m_listController->reload();
        });
    }

    // The chips the opener gave, on the fields they name; the first request already has them.
    void applyInitialChips()
    {
        for (const SearchFilter &chip : m_setup.initialChips)
            for (const SearchFilterField &field : *m_fields)
                if (field.fieldName == chip.fieldName) {
                    m_listController->addFilter(field, chip.query);
                    break;
                }
    }

    QWidget *buildTrailing()
    {
        if (m_setup.actions.isEmpty() && !m_setup.onConfirm)
            return nullptr;
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        for (const DocumentListAction &action : m_setup.actions) {
            auto *button = new ZavoElevatedButton(tx(action.englishLabel, action.frenchLabel), row);
            button->setObjectName(QStringLiteral("documentListF%1").arg(action.functionKey));
            button->setBadgeText(QStringLiteral("F%1").arg(action.functionKey));
            button->setIcon(kitIcon(KitIcon::add, Qt::white));
            button->setFocusPolicy(Qt::NoFocus);
            QObject::connect(button,
                             &QAbstractButton::clicked,
                             this,
                             [this, key = action.functionKey] { runAction(key); });
            layout->addWidget(button);
            m_buttons.append(button);
        }
        if (m_setup.multipleSelection && m_setup.onConfirm) {
            m_confirm = new ZavoElevatedButton(tx("Confirm", "Valider"), row);
            m_confirm->setObjectName(QStringLiteral("documentListConfirm"));
            m_confirm->setFocusPolicy(Qt::TabFocus); // a click leaves the focus in the list
            QObject::connect(m_confirm, &QAbstractButton::clicked, this, [this] {
                confirmSelection();
            });
            layout->addWidget(m_confirm);
        }
        return row;
    }

    DocumentListSetup<T> m_setup;
    ZavoFilterMap m_filters;
    std::shared_ptr<QList<SearchFilterField>> m_fields;
    std::unique_ptr<ZavoDataListController<T>> m_listController;
    QList<ZavoTableColumnConfig<T>> m_columns;
    QStackedLayout *m_stack = nullptr;
    ZavoDataList<T> *m_list = nullptr;
    QList<ZavoElevatedButton *> m_buttons;
    ZavoElevatedButton *m_confirm = nullptr;
    QFuture<std::optional<ZavoList<T>>> m_pending;
    std::optional<QVariantMap> m_pendingRequest;
};

} // namespace zavo
