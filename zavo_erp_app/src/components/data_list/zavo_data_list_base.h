#pragma once

// The untyped core of a data list: request map, page state and load cycle
// with its request counter, paging, the framed block (header, table with its
// loading overlay, footer), the model and its one delegate. ZavoDataList<T>
// adds the records; this class never sees their type.
#include "components/data_list/keyboard/data_list_navigation.h"
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list_options.h"
#include "components/data_list/zavo_data_row.h"
#include "helpers/queued_read.h"

#include <QFuture>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedLayout;
class QTimer;
class QVBoxLayout;

namespace zavo {

class ZavoDataListDelegate;
class ZavoDataListModel;
class ZavoDataListView;
class ZavoLoader;
class ZavoShadowContainer;
class DataTablePaginator;
class DataListKeyHandler;
class DataListReorder;

class ZavoDataListBase
    : public QWidget
    , public DataListNavigation
{
    Q_OBJECT
public:
    explicit ZavoDataListBase(ZavoFilterMap filters, QWidget *parent = nullptr);
    ~ZavoDataListBase() override;

    // --- configuration -----------------------------------------------------
    void setOptions(ZavoDataListOptions options);
    const ZavoDataListOptions &options() const { return m_options; }
    void setColumns(QList<ZavoDataColumn> columns);
    const QList<ZavoDataColumn> &columns() const { return m_columns; }
    // Creates the search box of the toolbar row (shown when showHeader and
    // showSearch) with the offered fields, and applies a non-empty initial search.
    void createSearchBox(QList<SearchFilterField> fields, const QString &initialSearch);
    ZavoDataListSearchBox *searchBox() const { return m_searchBox; }
    // The active filter chips (empty without a search box).
    QList<SearchFilter> activeFilters() const;
    // Adds a chip as choosing a value in the box does; the list reloads after the frame.
    void addFilter(const SearchFilterField &field, const QString &query);

    // --- request map and page state ------------------------------------------
    ZavoFilterMap filters() const { return m_filters; }
    // Adopts the given map object; repaints, loads nothing.
    void changeFilters(ZavoFilterMap filters);
    int currentPage() const override { return m_currentPage; }
    int pageCount() const override { return m_pageCount; }
    int totalItems() const override
    {
        return int(std::min<qint64>(m_totalItems, std::numeric_limits<int>::max()));
    }
    qint64 totalCount() const { return m_totalItems; }
    std::optional<int> pageTake() const override;
    // "_Take" is missing or below 1: the answer is one page of everything.
    bool singlePage() const;
    // A page is being read, or the first one is asked on the next turn.
    bool isLoading() const override { return m_isLoading || m_firstLoad.pending(); }
    bool awaitRows() override;
    bool isInitialized() const { return m_initialized; }
    bool hasItems() const { return m_hasItems; }
    int requestCounter() const { return m_requestCounter; }
    bool allSelected() const { return m_allSelected; }
    QList<int> expandedRows() const;
    // Opens exactly these rows (items of the page) and rebuilds the rows.
    void setExpandedRows(const QSet<int> &items);
    // Opens exactly these rows at the next build, as before a reload: nothing is rebuilt now.
    void presetExpandedRows(const QSet<int> &items) { m_expanded = items; }

    // --- load cycle and paging (futures finish with true when this very answer applied) --
    QFuture<bool> loadItems();
    QFuture<bool> goToPage(int page) override;
    QFuture<bool> goToFirstPage();
    QFuture<bool> goToPreviousPage();
    QFuture<bool> goToNextPage();
    QFuture<bool> goToLastPage();
    // Page count once `count` rows are removed or added; never below 1.
    int calculatePage(int count, bool removed) const;
    // Reads again the current page of every list shown in `page` that has
    // loaded once: what a page opened over it may have changed.
    static void reloadShownIn(QWidget *page);

    // --- selection (records are handled by the typed list) -------------------
    virtual void toggleSelection(int index, std::optional<bool> value) = 0;
    virtual void selectAllRows(bool value) = 0;
    virtual void unselectAll() = 0;
    void checkSelectedItems();

    // --- highlight, focus, search box ------------------------------------------
    // Moves the highlight (and the focus into the table) or clears it; false,
    // changing nothing, when the index is not on the page.
    bool keyboardSelect(std::optional<int> index);
    std::optional<int> highlightedIndex() const override;
    void setHighlight(std::optional<int> index) override;
    // Scrolls the rows of `index` into view (a page that marks its current row itself).
    void showItem(int index);
    void focusTable() override;
    void focusSearch() override;
    bool hasFocusInSearch() const override;
    QString searchQuery() const;
    // The search the rows shown answer ("" before the first answer).
    QString shownSearch() const { return m_shownSearch; }

    // --- the footer ------------------------------------------------------------
    QString footerDisplayText() const;
    // The count text: "Showing first to last of total entries" / "Affichage de …";
    // an empty page counts from 0 to 0.
    static QString countText(
        int currentPage, std::optional<int> take, int rowsOnPage, qint64 total, bool french);
    static QString footerText(const std::optional<QString> &pageText, const QString &countText);
    // The pages `total` rows fill at `take` (at least 1) a page, none for no
    // row; a broken server's count past the largest page number ends there.
    static int pageCountOf(qint64 total, int take);

    // A click on a row, or Enter on the highlighted one, runs the page's action for it.
    bool takesRowTaps() const { return hasTap() || hasDoubleTap(); }

    // --- parts, for the key handler, tests and the gallery ---------------------
    ZavoDataListView *table() const { return m_view; }
    ZavoDataListModel *model() const { return m_model; }
    QWidget *loadingOverlay() const { return m_overlay; }
    QLabel *footerLabel() const { return m_footerLabel; }
    DataTablePaginator *paginator() const { return m_paginator; }
    QWidget *headerBlock() const { return m_headerBlock; }
    DataListKeyHandler *keyHandler() const { return m_keys; }
    DataListReorder *reorderHandler() const { return m_reorder; }
    // Replaces the table's key handler (answers whether it handled the key).
    void setKeyHandler(std::function<bool(QKeyEvent *)> handler);
    // Rebuilds every row from the records (after a configuration change).
    void refreshRows();
    void applySpans();

    // --- DataListNavigation ------------------------------------------------------
    int pageRowCount() const override { return itemCount(); }
    bool tapHighlighted() override;
    bool openHighlightedActions() override;
    bool moveButtonRing(int step) override;
    bool pressRingedButton() override;
    bool isSearchFieldEntryActive() const override;
    void leaveSearchFieldEntry() override;
    bool hasActiveSearch() const override;
    bool typeIntoSearch(QKeyEvent *event) override;
    bool runFunctionKey(int number) override;
    bool hasEscapeAction() const override { return bool(m_options.onEscape); }
    void runEscapeAction() override;
    QFuture<bool> confirmLeave() override;
    bool reorderEnabled() const override;
    QWidget *tableArea() const override;
    QWidget *pointerSurface() const override;
    int headingHeight() const override;
    int rowHeight() const override;
    int handleZoneRight() const override;
    int scrollOffset() const override;
    int scrollRange() const override;
    void setScrollOffset(int offset) override;
    void requestRepaint() override;

signals:
    // After every applied answer (and after each repaint of the state).
    void loaded();
    void stateChanged();

protected:
    // A table that had the keys when a page over it (a record it opened)
    // hid it has them again when it shows.
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // The typed side: records of the loaded page and what the page makes of them.
    virtual int itemCount() const = 0;
    virtual ZavoDataRow buildRow(int index) const = 0;
    virtual bool itemSelected(int index) const = 0;
    virtual bool itemSelectable(int index) const = 0;
    virtual bool itemReorderable(int index) const
    {
        Q_UNUSED(index);
        return true;
    }
    virtual bool hasReorder() const { return false; }
    // Sends the request map to the loader. The answer is applied only when
    // `number` is still the latest request (isLatestRequest), through finishLoad.
    virtual QFuture<bool> fetchPage(int number) = 0;
    virtual void tapItem(int index) = 0;
    virtual void doubleTapItem(int index) = 0;
    virtual bool hasTap() const = 0;
    virtual bool hasDoubleTap() const = 0;
    // The actions-menu entries of a row, bound to its record; empty when absent.
    virtual std::function<void()> editAction(int index) const = 0;
    virtual std::function<void()> deleteAction(int index) const = 0;
    virtual void highlightMoved(std::optional<int> index) = 0;

    bool isLatestRequest(int number) const { return number == m_requestCounter; }
    // Applies an answer: total count of the result (nothing: a failed read,
    // which shows no row and keeps the count and pages of the last answer).
    void finishLoad(std::optional<qint64> total);
    // Repaints the main row of one item (its checkbox or cells changed).
    void refreshRow(int index);
    // Builds one item's main row and shown sub-rows again and repaints only
    // them; every row is built again when the new ones do not fit the shown.
    void refreshItemRows(int index);
    // Rows built again in place: their cells carry the colours of the theme
    // they were built in (icons, chips).
    void restyleRows();
    void setAllSelectedFlag(bool value);
    // A tap on a row as Algorithms of the list say (expand, tap, tick).
    void rowTapped(int index);
    void scheduleFirstLoad();

    bool event(QEvent *event) override;

private:
    void buildLayout();
    // The main row of an item with its flags; `reorder`: the list reorders.
    // Row is the model's row: a template only to keep the model's header out.
    template<class Row>
    Row mainRow(int index, ZavoDataTableRow data, bool reorder) const;
    void rebuildColumns();
    void orderTabChain();
    void applySizes();
    void updateChrome();
    void setLoading(bool loading);
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);
    void openActionsMenu(int row, int column);
    void firstLoad();
    void applyPendingFocus();
    // The first rows are in: a page or dialog that holds the keys itself
    // (or nothing has them) hands them to the list.
    void takeKeysFromHolder();
    void leaveByEscape();
    // Enter in the search box: loads the typed search, and a picker takes a single hit.
    void searchFromEnter();
    QFuture<bool> moveTo(int page);
    // The request map's "search": what the box holds (its field entry aside).
    QString typedSearch() const;

    ZavoDataListOptions m_options;
    QList<ZavoDataColumn> m_columns;
    ZavoFilterMap m_filters;
    int m_currentPage = 1;
    bool m_isLoading = false;
    int m_requestCounter = 0;
    bool m_hasItems = false;
    // The latest answer was a failed read: no row shown is part of the
    // result, and the footer says so and offers to read the page again.
    bool m_readFailed = false;
    int m_pageCount = 0;
    qint64 m_totalItems = 0;
    bool m_allSelected = false;
    QSet<int> m_expanded;
    bool m_initialized = false;
    bool m_firstLoadScheduled = false;
    QueuedRead m_firstLoad;
    bool m_hasSpans = false; // some shown cell covers several columns
    bool m_focusSearchPending = false;
    bool m_tableFocusedWhenHidden = false;
    bool m_keysFromHolderPending = false;

    ZavoDataListModel *m_model = nullptr;
    ZavoDataListDelegate *m_delegate = nullptr;
    ZavoDataListView *m_view = nullptr;
    QStackedLayout *m_stack = nullptr;
    ZavoLoader *m_initialLoader = nullptr;
    ZavoShadowContainer *m_frame = nullptr;
    QWidget *m_headerBlock = nullptr;
    QLabel *m_title = nullptr;
    QHBoxLayout *m_toolbar = nullptr;
    QPointer<ZavoDataListSearchBox> m_searchBox;
    QPointer<QWidget> m_leading, m_trailing;
    QWidget *m_tableArea = nullptr;
    QWidget *m_overlay = nullptr;
    QWidget *m_footer = nullptr;
    QLabel *m_footerLabel = nullptr;
    QPushButton *m_retryButton = nullptr;
    QHBoxLayout *m_footerLayout = nullptr;
    DataTablePaginator *m_paginator = nullptr;
    QWidget *m_menuAnchor = nullptr;
    QTimer *m_tapTimer = nullptr;
    QTimer *m_searchPause = nullptr;
    // The "search" of the latest request, and of the rows shown.
    QString m_requestedSearch;
    QString m_shownSearch;
    DataListKeyHandler *m_keys = nullptr;
    DataListReorder *m_reorder = nullptr;
    std::function<bool(QKeyEvent *)> m_keyFunction;
    int m_pendingTap = -1;
    // The keys typed behind the click wait for what its tap, once it runs, opens.
    std::shared_ptr<void> m_pendingTapKeys;

public:
    // How long a single tap waits for a second one when the page handles double taps.
    static void setDoubleTapInterval(int milliseconds);
    static int doubleTapInterval();
};

} // namespace zavo
