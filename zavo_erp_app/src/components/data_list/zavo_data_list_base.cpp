#include "components/data_list/zavo_data_list_base.h"

#include "components/data_list/keyboard/data_list_future.h"
#include "components/data_list/keyboard/data_list_key_handler.h"
#include "components/data_list/paginator/data_table_paginator.h"
#include "components/data_list/reorder/data_list_reorder.h"
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list_delegate.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/key_tap.h"
#include "components/zavo_box_button.h"
#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/type_ahead.h"
#include "l10n/tx.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zavo {

namespace {

// The widgets inside `block` (itself included) that Tab stops on, in the
// order of the focus chain.
QList<QWidget *> tabStopsIn(QWidget *block)
{
    QList<QWidget *> out;
    const auto stops = [](const QWidget *w) {
        return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
    };
    if (!block)
        return out;
    if (stops(block))
        out << block;
    // The chain holds the whole window: the walk ends once every stop of the
    // block has been met (a stop in a window of its own is not in the chain,
    // and the walk then goes round once).
    qsizetype left = 0;
    for (const QWidget *child : block->findChildren<QWidget *>())
        if (stops(child) && child->window() == block->window())
            ++left;
    for (QWidget *w = block->nextInFocusChain(); left > 0 && w && w != block; w = w->nextInFocusChain())
        if (stops(w) && block->isAncestorOf(w)) {
            out << w;
            --left;
        }
    return out;
}

// Tab follows the screen: the toolbar's buttons, the search box, then the
// table and its pager (Tab in the search box goes on to the table). Widgets
// join the focus chain in creation order, and the search box and the page's
// toolbar buttons are made after the table. Ordered again
// once shown: in a chain that holds nothing else (a list built before it is
// placed) the reordering wraps around and changes nothing.
void orderDataListTabChain(std::initializer_list<QWidget *> blocks)
{
    QWidget *previous = nullptr;
    for (QWidget *block : blocks)
        for (QWidget *stop : tabStopsIn(block)) {
            if (previous)
                QWidget::setTabOrder(previous, stop);
            previous = stop;
        }
}

int s_doubleTapInterval = -1;

const QString kPage = QStringLiteral("_Page");
const QString kTake = QStringLiteral("_Take");
const QString kSearch = QStringLiteral("search");

// The veil over the table while a page loads: it takes the pointer but never
// the keyboard focus, so the table keeps it.
class LoadingVeil : public QWidget
{
public:
    explicit LoadingVeil(QWidget *parent)
        : QWidget(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        auto *layout = new QVBoxLayout(this);
        auto *loader = new ZavoLoader(this);
        loader->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(loader, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QColor veil = palette().color(QPalette::Base);
        veil.setAlphaF(0.75f);
        p.fillRect(rect(), veil);
    }
};

QFuture<bool> finishedFuture(bool value)
{
    return QtFuture::makeReadyFuture(value);
}

} // namespace

void ZavoDataListBase::setDoubleTapInterval(int milliseconds)
{
    s_doubleTapInterval = milliseconds;
}

int ZavoDataListBase::doubleTapInterval()
{
    return s_doubleTapInterval >= 0 ? s_doubleTapInterval : QApplication::doubleClickInterval();
}

ZavoDataListBase::ZavoDataListBase(ZavoFilterMap filters, QWidget *parent)
    : QWidget(parent)
    , m_filters(filters ? std::move(filters) : std::make_shared<QVariantMap>())
{
    m_model = new ZavoDataListModel(this);
    m_delegate = new ZavoDataListDelegate(this);
    m_tapTimer = new QTimer(this);
    m_tapTimer->setSingleShot(true);
    connect(m_tapTimer, &QTimer::timeout, this, [this] {
        const int item = std::exchange(m_pendingTap, -1);
        // Released once the tap has run: what it starts holds the keys in turn.
        const std::shared_ptr<void> keys = std::exchange(m_pendingTapKeys, nullptr);
        if (item >= 0 && item < itemCount())
            rowTapped(item);
    });
    m_searchPause = new QTimer(this);
    m_searchPause->setSingleShot(true);
    connect(m_searchPause, &QTimer::timeout, this, [this] { loadItems(); });
    buildLayout();
    m_keys = new DataListKeyHandler(*this, this);
    setKeyHandler([keys = m_keys](QKeyEvent *event) { return keys->handleTableKey(event); });
    m_view->setTabHandler(
        [this](int step) { return m_options.keyboardNavigation && moveButtonRing(step); });
    Scale::follow(this);
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, [this] {
        applySizes();
        restyleRows();
    });
    applySizes(); // the typed list shows its state once it is constructed
}

ZavoDataListBase::~ZavoDataListBase()
{
    // The reorder handler filters the events of widgets deleted after this
    // body, when this is no longer a list it could ask about: it goes first.
    delete m_reorder;
}

void ZavoDataListBase::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *stackHost = new QWidget(this);
    outer->addWidget(stackHost);
    m_stack = new QStackedLayout(stackHost);

    auto *initial = new QWidget(stackHost);
    auto *initialLayout = new QVBoxLayout(initial);
    m_initialLoader = new ZavoLoader(initial);
    initialLayout->addWidget(m_initialLoader, 0, Qt::AlignCenter);
    m_stack->addWidget(initial);

    m_frame = new ZavoShadowContainer(stackHost);
    m_frame->setHeaderShown(false);
    m_frame->setContentPadding(QMarginsF());
    auto *content = new QWidget(m_frame);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_headerBlock = new QWidget(content);
    auto *headerColumn = new QVBoxLayout(m_headerBlock);
    m_title = new QLabel(m_headerBlock);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    headerColumn->addWidget(m_title);
    m_toolbar = new QHBoxLayout();
    m_toolbar->setContentsMargins(0, 0, 0, 0);
    headerColumn->addLayout(m_toolbar);
    column->addWidget(m_headerBlock);

    m_tableArea = new QWidget(content);
    auto *grid = new QGridLayout(m_tableArea);
    grid->setContentsMargins(0, 0, 0, 0);
    m_view = new ZavoDataListView(m_tableArea);
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    grid->addWidget(m_view, 0, 0);
    m_overlay = new LoadingVeil(m_tableArea);
    grid->addWidget(m_overlay, 0, 0);
    m_overlay->hide();
    column->addWidget(m_tableArea, 1);

    m_footer = new QWidget(content);
    m_footerLayout = new QHBoxLayout(m_footer);
    m_footerLabel = new QLabel(m_footer);
    m_footerLayout->addWidget(m_footerLabel);
    auto *retry = new ZavoBoxButton(m_footer);
    retry->setProperty("zavoVariant", QStringLiteral("outlined"));
    retry->setObjectName(QStringLiteral("dataListRetry"));
    retry->hide();
    connect(retry, &QPushButton::clicked, this, [this] {
        if (m_options.onRetry)
            m_options.onRetry();
        else
            loadItems();
    });
    m_retryButton = retry;
    m_footerLayout->addWidget(m_retryButton);
    m_footerLayout->addStretch(1);
    m_paginator = new DataTablePaginator(1, 0, m_footer);
    connect(m_paginator, &DataTablePaginator::firstPageRequested, this, [this] { goToFirstPage(); });
    connect(m_paginator, &DataTablePaginator::previousPageRequested, this, [this] {
        goToPreviousPage();
    });
    connect(m_paginator, &DataTablePaginator::nextPageRequested, this, [this] { goToNextPage(); });
    connect(m_paginator, &DataTablePaginator::lastPageRequested, this, [this] { goToLastPage(); });
    m_footerLayout->addWidget(m_paginator);
    column->addWidget(m_footer);

    m_frame->setContent(content);
    m_stack->addWidget(m_frame);

    m_menuAnchor = new QWidget(m_view->viewport());
    m_menuAnchor->setFocusPolicy(Qt::NoFocus);
    m_menuAnchor->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_menuAnchor->resize(1, 1);
    m_menuAnchor->hide();

    connect(m_view, &ZavoDataListView::cellClicked, this, &ZavoDataListBase::cellClicked);
    connect(m_view,
            &ZavoDataListView::cellDoubleClicked,
            this,
            &ZavoDataListBase::cellDoubleClicked);
    connect(m_view->header(), &ZavoDataListHeaderView::selectAllClicked, this, [this] {
        selectAllRows(!m_allSelected);
    });
    connect(m_view->header(), &ZavoDataListHeaderView::sortClicked, this, [this](int section) {
        const ZavoDataColumn *column = m_model->pageColumn(section);
        if (!column || !column->sortKey || !column->onSort)
            return;
        // Copies: a page that rebuilds its columns in the callback replaces this column.
        const QString key = *column->sortKey;
        const auto onSort = column->onSort;
        onSort(key);
    });
}

void ZavoDataListBase::setOptions(ZavoDataListOptions options)
{
    const bool columnsChange = options.showActions != m_options.showActions
                               || options.showCheckbox != m_options.showCheckbox
                               || options.expandable != m_options.expandable;
    if (m_leading && m_leading != options.leading)
        m_leading->hide();
    if (m_trailing && m_trailing != options.trailing)
        m_trailing->hide();
    m_options = std::move(options);
    m_view->header()->setSelectAllShown(!m_options.singleSelection);
    m_leading = m_options.leading;
    m_trailing = m_options.trailing;
    // Toolbar row: leading, gap, search box, gap, trailing.
    while (m_toolbar->count() > 0)
        delete m_toolbar->takeAt(0);
    const int gap = qRound(Scale::of(this).sw(16));
    m_toolbar->setSpacing(0);
    if (m_leading) {
        m_leading->setParent(m_headerBlock);
        m_toolbar->addWidget(m_leading);
        m_toolbar->addSpacing(gap);
        m_leading->show();
    }
    if (m_searchBox) {
        m_toolbar->addWidget(m_searchBox, 1);
    } else {
        m_toolbar->addStretch(1);
    }
    if (m_trailing) {
        m_trailing->setParent(m_headerBlock);
        m_toolbar->addSpacing(gap);
        m_toolbar->addWidget(m_trailing);
        m_trailing->show();
    }
    // Without keys of its own a table takes no focus: its rows are the mouse's.
    const bool keys = m_options.keyboardNavigation || m_options.reachableRows;
    keepForTheMouse(m_view, !keys);
    if (keys)
        m_view->setFocusPolicy(Qt::StrongFocus);
    if (m_searchBox)
        m_searchBox->setKeyboardNavigation(m_options.keyboardNavigation);
    if (reorderEnabled() && !m_reorder) {
        m_reorder = new DataListReorder(*this, *m_keys, this);
        m_reorder->attach();
        connect(m_reorder, &DataListReorder::dragChanged, this, [this] {
            m_model->setDraggedItem(m_reorder->isDragging() ? m_reorder->draggedRowOnPage()
                                                            : std::nullopt);
        });
    }
    if (columnsChange || m_model->columnCount() == 0
        || (m_model->columnOf(ZavoDataListModel::ColumnKind::handle) >= 0) != reorderEnabled())
        rebuildColumns();
    applySizes();
    refreshRows();
    updateChrome();
    orderTabChain();
}

void ZavoDataListBase::orderTabChain()
{
    orderDataListTabChain({m_leading, m_trailing, m_searchBox, m_view, m_paginator});
}

void ZavoDataListBase::setColumns(QList<ZavoDataColumn> columns)
{
    m_columns = std::move(columns);
    rebuildColumns();
    refreshRows();
}

void ZavoDataListBase::rebuildColumns()
{
    m_model->setColumns(m_columns,
                        reorderEnabled(),
                        m_options.showCheckbox,
                        m_options.expandable,
                        m_options.showActions);
    m_view->updateColumnWidths();
}

void ZavoDataListBase::createSearchBox(QList<SearchFilterField> fields, const QString &initialSearch)
{
    if (m_searchBox)
        return;
    m_searchBox = new ZavoDataListSearchBox(m_filters, std::move(fields), m_headerBlock);
    m_searchBox->setKeyboardNavigation(m_options.keyboardNavigation);
    m_searchBox->setListKeyHandler(m_keyFunction);
    connect(m_searchBox, &ZavoDataListSearchBox::searchQueryChanged, this, [this](const QString &) {
        // Typing went back to page 1 in the map; it loads only after a pause,
        // when the list searches as the user types.
        m_currentPage = 1;
        m_keys->cancelAwaitedHighlight();
        if (m_options.searchPauseMs)
            m_searchPause->start(std::max(0, *m_options.searchPauseMs));
        updateChrome();
    });
    connect(m_searchBox, &ZavoDataListSearchBox::searchApplied, this, [this](const QString &search) {
        if (m_options.onSearch)
            m_options.onSearch(search);
        searchFromEnter();
    });
    connect(m_searchBox,
            &ZavoDataListSearchBox::filterChanged,
            this,
            [this](const SearchFilter &chip, bool added) {
                if (m_options.onFilterChanged)
                    m_options.onFilterChanged(chip, added);
                loadItems(); // the current page is kept
            });
    connect(m_searchBox, &ZavoDataListSearchBox::firstRowRequested, this, [this] {
        if (m_options.keyboardNavigation)
            keyboardSelect(0);
    });
    connect(m_searchBox, &ZavoDataListSearchBox::searchFocusLost, this, [this] {
        // The table takes over the keys, unless the focus went somewhere else on purpose.
        QWidget *focus = QApplication::focusWidget();
        if (m_options.keyboardNavigation && (!focus || focus == this || isAncestorOf(focus)))
            focusTable();
    });
    connect(m_searchBox,
            &ZavoDataListSearchBox::escapePressed,
            this,
            &ZavoDataListBase::leaveByEscape);
    if (!initialSearch.isEmpty())
        m_searchBox->applyInitialSearch(initialSearch);
    setOptions(m_options);
}

void ZavoDataListBase::searchFromEnter()
{
    QFuture<bool> answered = loadItems();
    if (!m_options.takeSingleHit || !hasTap())
        return;
    const QString searched = m_requestedSearch;
    whenFinished(answered, this, [this, searched](bool arrived) {
        // Only this search's own answer, and only while the box still says it.
        const bool stillTyped = typedSearch() == searched;
        if (arrived && stillTyped && itemCount() == 1 && m_totalItems <= 1)
            tapItem(0);
    });
}

void ZavoDataListBase::leaveByEscape()
{
    if (!m_options.onEscape)
        return;
    QPointer<ZavoDataListBase> self(this);
    confirmLeave().then([self](bool leave) {
        if (self && leave)
            self->runEscapeAction();
    });
}

QList<SearchFilter> ZavoDataListBase::activeFilters() const
{
    return m_searchBox ? m_searchBox->filters() : QList<SearchFilter>();
}

void ZavoDataListBase::addFilter(const SearchFilterField &field, const QString &query)
{
    if (m_searchBox)
        m_searchBox->addFilter(field, query);
}

void ZavoDataListBase::applySizes()
{
    const Scale k = Scale::of(this);
    const int rowH = std::max(1, qRound(m_options.dataRowHeight.value_or(k.sh(48))));
    const int headH = std::max(1, qRound(m_options.headingRowHeight.value_or(k.sh(48))));
    m_view->verticalHeader()->setDefaultSectionSize(rowH);
    m_view->horizontalHeader()->setFixedHeight(headH);
    m_view->setHorizontalMargin(std::max(0, qRound(k.sh(12))));
    m_view->setTechnicalWidths({k.sw(36), k.sw(50), k.sw(25), k.sw(80)});
    m_view->horizontalHeader()->setFont(ZavoTheme::font(TextStyle::titleSmall, k, QFont::Normal));

    ZavoDataListDelegate::Metrics metrics;
    metrics.margin = m_view->horizontalMargin();
    if (m_options.cellPadding)
        metrics.cellPadding = std::max(2, qRound(k.sf(*m_options.cellPadding)));
    metrics.handleIcon = k.sf(18);
    metrics.checkboxSide = std::max(12.0, k.sf(18));
    metrics.fontPixels = std::max(8.0, ZavoTheme::fontPixelSize(TextStyle::bodyMedium, k));
    metrics.chipHeight = std::max(16.0, k.sh(28));
    metrics.verticalBorders = m_options.showVerticalBorders;
    metrics.dark = ZavoTheme::isDark();
    m_delegate->setMetrics(metrics);

    const QMarginsF padding = m_options.padding.value_or(
        QMarginsF(k.sf(24), k.sf(24), k.sf(24), k.sf(24)));
    layout()->setContentsMargins(padding.toMargins());
    ZavoDecoration frame;
    frame.color = ZavoTheme::current().primaryContainer;
    frame.radius = k.sf(8);
    m_frame->setDecoration(frame);
    const int inner = qRound(k.sf(16));
    m_headerBlock->layout()->setContentsMargins(inner, inner, inner, inner / 2);
    m_footerLayout->setContentsMargins(inner, inner / 2, inner, inner / 2);
    m_view->updateColumnWidths();
    m_view->viewport()->update();
}

void ZavoDataListBase::updateChrome()
{
    m_stack->setCurrentIndex(m_hasItems ? 1 : 0);
    m_headerBlock->setVisible(m_options.showHeader);
    m_title->setText(m_options.title);
    m_title->setVisible(!m_options.title.isEmpty());
    if (m_searchBox)
        m_searchBox->setVisible(m_options.showSearch);
    // A list without a footer still says that it could not be read.
    m_footer->setVisible(m_options.showFooter || m_readFailed);
    m_footerLabel->setText(footerDisplayText());
    m_retryButton->setText(tx("Refresh", "Actualiser"));
    m_retryButton->setVisible(m_readFailed && !m_isLoading);
    m_paginator->setPages(m_currentPage, m_pageCount);
    m_paginator->setVisible(m_options.showPaginator && m_pageCount > 0 && !singlePage());
    m_overlay->setVisible(m_isLoading && m_hasItems);
    if (m_overlay->isVisible())
        m_overlay->raise();
    m_model->setAllSelected(m_allSelected);
    m_view->header()->viewport()->update();
    emit stateChanged();
}

// ---- request map and page state --------------------------------------------

void ZavoDataListBase::changeFilters(ZavoFilterMap filters)
{
    if (!filters)
        return;
    m_filters = std::move(filters);
    if (m_searchBox)
        m_searchBox->setFilterMap(m_filters);
    updateChrome();
}

std::optional<int> ZavoDataListBase::pageTake() const
{
    const QVariant value = m_filters->value(kTake);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || number != std::floor(number))
        return std::nullopt;
    return int(number);
}

bool ZavoDataListBase::singlePage() const
{
    const std::optional<int> take = pageTake();
    return !take || *take < 1;
}

QList<int> ZavoDataListBase::expandedRows() const
{
    QList<int> rows(m_expanded.begin(), m_expanded.end());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ZavoDataListBase::setExpandedRows(const QSet<int> &items)
{
    m_expanded = items;
    refreshRows();
}

int ZavoDataListBase::calculatePage(int count, bool removed) const
{
    const std::optional<int> take = pageTake();
    if (!take || *take < 1)
        return 1;
    const qint64 rows = removed ? m_totalItems - count : m_totalItems + count;
    const qint64 pages = rows <= 0 ? 0 : (rows + *take - 1) / *take;
    return int(std::max<qint64>(1, pages));
}

// ---- load cycle ---------------------------------------------------------------

void ZavoDataListBase::setLoading(bool loading)
{
    m_isLoading = loading;
    m_overlay->setVisible(loading && m_hasItems);
    if (m_overlay->isVisible())
        m_overlay->raise();
}

QFuture<bool> ZavoDataListBase::loadItems()
{
    // This load carries the typed search: a pause still running has nothing left to load.
    m_searchPause->stop();
    setLoading(true);
    updateChrome();
    m_filters->insert(kPage, m_currentPage);
    m_requestedSearch = m_filters->value(kSearch).toString();
    const int number = ++m_requestCounter;
    return fetchPage(number);
}

void ZavoDataListBase::reloadShownIn(QWidget *page)
{
    if (!page)
        return;
    for (ZavoDataListBase *list : page->findChildren<ZavoDataListBase *>())
        if (list->isVisible() && list->isInitialized())
            list->loadItems();
}

bool ZavoDataListBase::awaitRows()
{
    // The first answer, or the one after an empty page, is still to come.
    if (itemCount() == 0 && (m_isLoading || !m_hasItems))
        return true;
    if (!m_searchBox)
        return false;
    // The box says another search than the one last asked for (typed and
    // not run yet, or waiting for the typing pause): it is run now.
    if (m_searchPause->isActive() || typedSearch() != m_requestedSearch) {
        loadItems();
        return true;
    }
    return m_isLoading && m_requestedSearch != m_shownSearch;
}

QString ZavoDataListBase::typedSearch() const
{
    return m_filters->value(kSearch).toString();
}

int ZavoDataListBase::pageCountOf(qint64 total, int take)
{
    if (total <= 0)
        return 0;
    const qint64 pages = (total - 1) / std::max(1, take) + 1;
    return int(std::min<qint64>(pages, std::numeric_limits<int>::max()));
}

void ZavoDataListBase::finishLoad(std::optional<qint64> total)
{
    if (!m_hasItems) {
        // After the frame: the page the list belongs to is placed and shown by then.
        m_keysFromHolderPending = true;
        QTimer::singleShot(0, this, &ZavoDataListBase::takeKeysFromHolder);
    }
    m_hasItems = true;
    m_readFailed = !total;
    // A failed read keeps the count and pages of the last answer: as far as
    // the list knows the result is still that one, and paging on reads it again.
    if (total) {
        m_totalItems = *total;
        // "_Take" of -1 (or none): the answer is the one page of everything.
        m_pageCount = singlePage() ? (m_totalItems > 0 ? 1 : 0)
                                   : pageCountOf(m_totalItems, *pageTake());
    }
    m_isLoading = false;
    // The rows of another search: a row highlighted among the previous ones
    // is not one of them.
    if (m_shownSearch != m_requestedSearch && highlightedIndex())
        setHighlight(std::nullopt);
    m_shownSearch = m_requestedSearch;
    refreshRows();
    checkSelectedItems();
    applyPendingFocus();
    m_keys->rowsArrived();
    emit loaded();
}

void ZavoDataListBase::scheduleFirstLoad()
{
    if (m_firstLoadScheduled)
        return;
    m_firstLoadScheduled = true;
    m_firstLoad.queue(this, [this] { firstLoad(); });
}

void ZavoDataListBase::firstLoad()
{
    bool ok = false;
    const int page = m_filters->value(kPage).toInt(&ok);
    m_currentPage = ok && m_filters->contains(kPage) ? page : 1;
    QPointer<ZavoDataListBase> self(this);
    loadItems().then([self](bool) {
        if (!self)
            return;
        self->m_initialized = true;
        self->updateChrome();
    });
}

QFuture<bool> ZavoDataListBase::moveTo(int page)
{
    m_currentPage = page;
    updateChrome();
    return loadItems();
}

QFuture<bool> ZavoDataListBase::goToPage(int page)
{
    return moveTo(page);
}

QFuture<bool> ZavoDataListBase::goToFirstPage()
{
    return m_currentPage > 1 ? moveTo(1) : finishedFuture(false);
}

QFuture<bool> ZavoDataListBase::goToPreviousPage()
{
    return m_currentPage > 1 ? moveTo(m_currentPage - 1) : finishedFuture(false);
}

QFuture<bool> ZavoDataListBase::goToNextPage()
{
    return m_currentPage < m_pageCount ? moveTo(m_currentPage + 1) : finishedFuture(false);
}

QFuture<bool> ZavoDataListBase::goToLastPage()
{
    return m_currentPage < m_pageCount ? moveTo(m_pageCount) : finishedFuture(false);
}

} // namespace zavo
