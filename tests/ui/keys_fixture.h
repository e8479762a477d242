/*
 * Drives DataListKeyHandler and DataListReorder against a fake list instead of a real one.
 * FakeNavigation implements the navigation interface over a vector of integers, and logs what it
 * is asked to do in public members that a test can read or preset. Page loads, reorders and leave
 * guards return futures whose promises are kept, so the test decides when and how they finish.
 * KeysTest wires page, fake and handler together in build(), sends keys to the table area through
 * press(), and takes everything down in an order that the references between them depend on.
 */
#pragma once

// A stand-in for the data list core: a paged result of integer records, a
// focusable table area with a viewport, a search box and a page that logs
// the keys reaching it. Loads, reorder answers and the leave guard answer
// when the test says so (or at once with autoAnswer).
#include "components/data_list/keyboard/data_list_key_handler.h"
#include "components/data_list/keyboard/data_list_navigation.h"
#include "components/data_list/reorder/data_list_reorder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPromise>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <set>
#include <vector>

namespace zavo::test {

// A widget that logs the keys and presses that reach it.
class LoggingWidget : public QWidget
{
public:
    using QWidget::QWidget;
    std::vector<int> keys;
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        keys.push_back(event->key());
        // Accepting keeps Qt from offering the key to the parent widget, so a key logged by the
        // area is not logged by the page too.
        event->accept();
    }
    // The base handler, which would ignore the event, is not called: a press on the viewport stays
    // there and does not count for the area below it.
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

struct PageLoad
{
    int page;
    // The request counter's value when this load was asked, 1 for the first; answerLoad() compares
    // it with the counter to tell whether a newer request has followed.
    int number;
    qint64 atMs; // since the fake was made
    // QPromise cannot be copied, hence the shared pointer. A promise destroyed unanswered cancels
    // its future, so waiting code gets no result from it.
    std::shared_ptr<QPromise<bool>> promise;
};

struct ReorderCall
{
    int record;
    // Both positions index the whole result, not the page: move() applies them directly to
    // `order`.
    int from;
    int to;
    std::shared_ptr<QPromise<bool>> promise;
};

class FakeNavigation : public DataListNavigation
{
public:
    // Layout of the table area: heading 40, rows 30, handle zone 48 wide.
    static constexpr int kHeading = 40;
    static constexpr int kRow = 30;
    static constexpr int kHandle = 48;

    // The widgets are children of `page` and die with it; the fake keeps plain pointers. `area` is
    // declared before `viewport`, so it exists when it is passed on as the viewport's parent.
    FakeNavigation(QWidget *page, int total, std::optional<int> take)
        : search(new QLineEdit(page))
        , area(new LoggingWidget(page))
        , viewport(new LoggingWidget(area))
    {
        m_take = take;
        order.resize(std::size_t(total));
        // Records start at 100 so that a record cannot pass for its position: with 25 of them they
        // run from 100 to 124, and row 1 of page 1 is record 101.
        std::iota(order.begin(), order.end(), 100);
        search->setGeometry(0, 0, 600, 30);
        area->setGeometry(0, 40, 600, 400);
        area->setFocusPolicy(Qt::StrongFocus);
        // This leaves 360 pixels below the heading, room for twelve rows of 30, so a page of ten
        // fits unscrolled.
        viewport->setGeometry(0, kHeading, 600, 400 - kHeading);
        applyCounts();
        m_clock.start();
    }

    // --- the test's controls ---
    std::vector<int> order; // the whole result, records by position
    bool loading = false;
    std::optional<int> highlight;
    // Filled in by setHighlight(). A test that writes `highlight` directly must set this as well
    // before Enter is pressed, because tapHighlighted() dereferences it.
    std::optional<int> highlightedRecord;
    // One entry per setHighlight() call, including cleared and repeated highlights.
    std::vector<std::optional<int>> highlightLog;
    bool hasTap = true;
    std::vector<std::pair<int, int>> taps; // record, index
    std::set<int> functionKeys;            // F-keys the page gives
    std::vector<int> functionLog;
    bool hasEscape = true;
    int escapes = 0;
    bool hasGuard = false;
    // One promise per confirmLeave() call, including those answered at once because hasGuard is
    // false.
    std::vector<std::shared_ptr<QPromise<bool>>> guards;
    bool fieldEntry = false;
    int fieldEntryLeft = 0;
    bool activeSearch = false;
    bool reorderOn = true;
    std::set<int> fixedRecords; // records canReorder refuses
    std::vector<PageLoad> loads;
    std::vector<ReorderCall> reorders;
    bool autoAnswer = false; // loads and reorders answer at the next turn
    bool reorderAnswer = true;
    int scroll = 0;
    int range = 0;
    int repaints = 0;
    std::optional<int> draggedRow; // as last told to the core
    QLineEdit *search;
    LoggingWidget *area;
    LoggingWidget *viewport;

    int rows() const { return m_rows; }
    // Takes effect without a load. The page number stays, so a page now past the end shows zero
    // rows.
    void setTake(std::optional<int> take)
    {
        m_take = take;
        applyCounts();
    }

    // Answers load `index` (the latest by default): applied only when it is the
    // latest request, as the core's request counter does.
    void answerLoad(int index = -1)
    {
        // With no loads, size() - 1 wraps to the largest value and at() throws instead of reading
        // outside the vector.
        PageLoad &load = loads.at(index < 0 ? loads.size() - 1 : std::size_t(index));
        // After two requests the counter is 2: answering the first, number 1, resolves its future
        // to false and leaves `loading` and the counts alone.
        const bool latest = load.number == m_requestCounter;
        if (latest) {
            loading = false;
            applyCounts();
        }
        // The state above is settled before the promise finishes, because a continuation may run
        // inside finish() and read the new counts.
        load.promise->addResult(latest);
        load.promise->finish();
    }

    // A refused move leaves `order` untouched but still resolves the future, with false. As with
    // loads, the order changes before the promise finishes.
    void answerReorder(bool moved, int index = -1)
    {
        ReorderCall &call = reorders.at(index < 0 ? reorders.size() - 1 : std::size_t(index));
        if (moved)
            move(call.from, call.to);
        call.promise->addResult(moved);
        call.promise->finish();
    }

    // --- DataListNavigation ---
    int pageRowCount() const override { return m_rows; }
    int currentPage() const override { return m_page; }
    int pageCount() const override { return m_pageCount; }
    int totalItems() const override { return int(order.size()); }
    std::optional<int> pageTake() const override { return m_take; }
    bool isLoading() const override { return loading; }

    QFuture<bool> goToPage(int page) override
    {
        // The page number moves when the page is requested, while the row count waits for the
        // answer. A second Right before any answer therefore goes from page 2 to page 3.
        m_page = page;
        loading = true;
        auto promise = std::make_shared<QPromise<bool>>();
        promise->start();
        loads.push_back({page, ++m_requestCounter, m_clock.elapsed(), promise});
        if (autoAnswer) {
            // The index is fixed now, so the timer answers this load even if others are added
            // before it fires.
            const int index = int(loads.size()) - 1;
            // With `area` as context the timer is dropped when the widget dies, which in TearDown
            // happens before the fake that the lambda uses.
            QTimer::singleShot(0, area, [this, index] { answerLoad(index); });
        }
        return promise->future();
    }

    std::optional<int> highlightedIndex() const override { return highlight; }
    void setHighlight(std::optional<int> index) override
    {
        highlight = index;
        // The record is looked up once, on the page current at this moment; a later page turn or
        // reorder does not change what a tap reports.
        highlightedRecord = index ? std::optional<int>(recordAt(*index)) : std::nullopt;
        highlightLog.push_back(index);
    }
    bool tapHighlighted() override
    {
        if (!highlight || !hasTap)
            return false;
        taps.emplace_back(*highlightedRecord, *highlight);
        return true;
    }
    bool openHighlightedActions() override
    {
        if (!highlight || !hasActions)
            return false;
        actionMenus.push_back(*highlight);
        return true;
    }

    bool hasActions = false;
    std::vector<int> actionMenus; // rows whose actions menu opened

    void focusTable() override { area->setFocus(); }
    void focusSearch() override { search->setFocus(); }
    bool hasFocusInSearch() const override { return search->hasFocus(); }
    bool isSearchFieldEntryActive() const override { return fieldEntry; }
    void leaveSearchFieldEntry() override
    {
        fieldEntry = false;
        ++fieldEntryLeft;
    }
    bool hasActiveSearch() const override { return activeSearch; }

    bool runFunctionKey(int number) override
    {
        if (!functionKeys.count(number))
            return false;
        functionLog.push_back(number);
        return true;
    }
    bool hasEscapeAction() const override { return hasEscape; }
    void runEscapeAction() override { ++escapes; }
    QFuture<bool> confirmLeave() override
    {
        auto promise = std::make_shared<QPromise<bool>>();
        promise->start();
        // Without a guard the answer is already there when the future is returned.
        if (!hasGuard) {
            promise->addResult(true);
            promise->finish();
        }
        guards.push_back(promise);
        return promise->future();
    }

    bool reorderEnabled() const override { return reorderOn; }
    bool canReorderRow(int index) const override { return !fixedRecords.count(recordAt(index)); }
    std::any rowRecord(int index) const override { return recordAt(index); }
    QFuture<bool> reorder(const std::any &record, int from, int to) override
    {
        auto promise = std::make_shared<QPromise<bool>>();
        promise->start();
        // The record must hold an int, as rowRecord() gives it; any other type makes any_cast
        // throw.
        reorders.push_back({std::any_cast<int>(record), from, to, promise});
        if (autoAnswer) {
            const int index = int(reorders.size()) - 1;
            QTimer::singleShot(0, area, [this, index] { answerReorder(reorderAnswer, index); });
        }
        return promise->future();
    }

    QWidget *tableArea() const override { return area; }
    QWidget *pointerSurface() const override { return viewport; }
    int headingHeight() const override { return kHeading; }
    int rowHeight() const override { return kRow; }
    int handleZoneRight() const override { return kHandle; }
    int scrollOffset() const override { return scroll; }
    int scrollRange() const override { return range; }
    void setScrollOffset(int offset) override { scroll = offset; }
    void requestRepaint() override { ++repaints; }
    void dragStateChanged(std::optional<int> row) override { draggedRow = row; }

    int recordAt(int index) const
    {
        // A missing take counts as 10, and one below 1 means a single page starting at 0. Page 2
        // with take 10 has base 10, so its row 0 is record 110.
        const int base = (m_take.value_or(10) < 1) ? 0 : (m_page - 1) * m_take.value_or(10);
        return order.at(std::size_t(base + index));
    }

private:
    void applyCounts()
    {
        const int total = int(order.size());
        const int take = m_take.value_or(10);
        // Everything sits on one page, or on no page at all when the result is empty.
        if (take < 1) {
            m_pageCount = total > 0 ? 1 : 0;
            m_rows = total;
            return;
        }
        // Rounds up: 25 records at 10 a page give 34 / 10 = 3 pages, and page 3 keeps 25 - 20 = 5
        // rows. The clamp turns a page past the end into zero rows.
        m_pageCount = (total + take - 1) / take;
        m_rows = std::clamp(total - (m_page - 1) * take, 0, take);
    }

    // `to` is the position after the record has been taken out: moving 0 to 2 turns 100, 101, 102,
    // 103 into 101, 102, 100, 103.
    void move(int from, int to)
    {
        const int record = order.at(std::size_t(from));
        order.erase(order.begin() + from);
        order.insert(order.begin() + to, record);
    }

    QElapsedTimer m_clock;
    std::optional<int> m_take;
    int m_page = 1;
    int m_pageCount = 0;
    int m_rows = 0;
    int m_requestCounter = 0;
};

// A shown, active page with the fake list, its key handler and reordering.
class KeysTest : public ::testing::Test
{
protected:
    // May be called again within one test. It returns void because the ASSERT macros need that.
    void build(int total, std::optional<int> take = 10, bool withReorder = false)
    {
        page = std::make_unique<LoggingWidget>();
        page->resize(640, 480);
        nav = std::make_unique<FakeNavigation>(page.get(), total, take);
        keys = new DataListKeyHandler(*nav, page.get());
        keys->attach(nav->area);
        if (withReorder) {
            reorder = new DataListReorder(*nav, *keys, page.get());
            reorder->setTimings({5, 100, 250});
            reorder->attach();
        }
        page->show();
        QApplication::setActiveWindow(page.get());
        // Focus reaches a widget once its window is active, so the tests' focus checks depend on
        // this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
        nav->area->setFocus();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        reorder = nullptr;
        keys = nullptr;
        // The page goes first, taking the widgets and the handlers made with it as parent, while
        // the fake they refer to still exists. Plain member destruction would run the other way
        // round.
        page.reset();
        nav.reset();
    }

    // A key press on the table area; true when it did not reach the page
    // (handled). The area's own key handling never sees it.
    bool press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
    {
        const std::size_t before = page->keys.size();
        const std::size_t ownBefore = nav->area->keys.size();
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        // The event goes to the area whichever widget has the focus. Cases for the search box set
        // the focus there and rely on the handler asking hasFocusInSearch().
        QApplication::sendEvent(nav->area, &event);
        // Even an unhandled key must reach the page without passing through the area's own
        // keyPressEvent.
        EXPECT_EQ(nav->area->keys.size(), ownBefore)
            << "the table's own key handling saw key " << key;
        return page->keys.size() == before;
    }

    std::unique_ptr<LoggingWidget> page;
    std::unique_ptr<FakeNavigation> nav;
    DataListKeyHandler *keys = nullptr;
    DataListReorder *reorder = nullptr;
};

} // namespace zavo::test
