// The key handler and reordering working through the real data list: its
// table, search box, loader and model.
#include "components/data_list/keyboard/data_list_key_handler.h"
#include "components/data_list/reorder/data_list_reorder.h"
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "data_list_fixture.h"

#include <QKeyEvent>

namespace zavo::test {
namespace {

// The window's own key handling: logs what the list lets through.
class KeyLog : public QObject
{
public:
    std::vector<int> keys;

protected:
    // Installed on the window, so it sees a key press once the widgets inside have let it through.
    // Releases are skipped, since type() sends one after each press and judges by the press alone.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys.push_back(static_cast<QKeyEvent *>(event)->key());
        // False lets the event continue, so logging changes nothing for the window.
        return false;
    }
};

class KeysListTest : public DataListTest
{
protected:
    // The list with its key handler and, when it has onReorder, reordering.
    // A list that already made them itself keeps its own.
    void createKeyed()
    {
        // The list exists from here on, so tests fill in `config` before calling createKeyed().
        createLoaded();
        keys = list->findChild<DataListKeyHandler *>();
        if (!keys) {
            keys = new DataListKeyHandler(*list, list);
            // The lambda copies the handler pointer rather than capturing the fixture.
            list->setKeyHandler([k = keys](QKeyEvent *event) { return k->handleTableKey(event); });
            // The search box gets the same handler as the table, which is how Down, Escape and the
            // F-keys work while the focus is in the box.
            list->searchBox()->setListKeyHandler(
                [k = keys](QKeyEvent *event) { return k->handleTableKey(event); });
        }
        reorder = list->findChild<DataListReorder *>();
        // Without onReorder in the config `reorder` may stay null, so the tests that drag assert
        // it first.
        if (!reorder && list->reorderEnabled()) {
            reorder = new DataListReorder(*list, *keys, list);
            reorder->setTimings({5, 60, 80});
            reorder->attach();
        }
        window->installEventFilter(&windowKeys);
        QApplication::processEvents();
    }

    // A key typed where the focus is; true when it did not reach the window.
    bool type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // EXPECT does not stop the function, so a missing focus widget is reported and the key
        // then goes to the window itself.
        QWidget *focus = QApplication::focusWidget();
        EXPECT_NE(focus, nullptr);
        const std::size_t before = windowKeys.keys.size();
        // The slash carries its text as a real key press would; the other keys are sent with empty
        // text.
        const QString text = key == Qt::Key_Slash ? QStringLiteral("/") : QString();
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(focus ? focus : window.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        // The release goes to the widget that got the press, even when the press has moved the
        // focus elsewhere.
        QApplication::sendEvent(focus ? focus : window.get(), &release);
        return windowKeys.keys.size() == before;
    }

    bool tableHasFocus() const { return list->table()->hasFocus(); }

    // The middle of the row's cell in column 0, in viewport coordinates. With reordering on, that
    // column is the handle, and the name follows in column 1.
    QPoint handleOf(int row) const
    {
        return list->table()->visualRect(list->model()->index(row, 0)).center();
    }
    // Slot n is the line above row n, so slot 7 lies seven row heights below the top of row 0. It
    // is computed from row 0 alone and so needs rows of equal height.
    QPoint slotLine(int slot) const
    {
        const QRect first = list->table()->visualRect(list->model()->index(0, 0));
        return {first.center().x(), first.top() + slot * first.height()};
    }

    KeyLog windowKeys;
    DataListKeyHandler *keys = nullptr;
    DataListReorder *reorder = nullptr;
};

TEST_F(KeysListTest, DownFromTheSearchBoxWalksTheRowsAndUpGoesBack)
{
    std::vector<std::optional<qint64>> highlighted;
    // The callback gets an empty record when the highlight is cleared; that is logged as nullopt.
    config.onHighlightChanged = [&](const std::optional<ListRecord> &record, std::optional<int>) {
        highlighted.push_back(record ? std::optional<qint64>(record->id) : std::nullopt);
    };
    createKeyed();
    list->focusSearch();
    QApplication::processEvents();
    ASSERT_TRUE(list->hasFocusInSearch());

    // The first Down enters the list on row 0 and takes the focus along; it does not skip to row
    // 1.
    EXPECT_TRUE(type(Qt::Key_Down));
    EXPECT_EQ(list->highlightedIndex(), 0);
    EXPECT_TRUE(tableHasFocus());
    EXPECT_TRUE(type(Qt::Key_Down));
    EXPECT_TRUE(type(Qt::Key_Down));
    EXPECT_EQ(list->highlightedIndex(), 2);
    EXPECT_TRUE(type(Qt::Key_Up));
    EXPECT_TRUE(type(Qt::Key_Up));
    // The third Up starts on row 0, so it clears the highlight and returns to the box.
    EXPECT_TRUE(type(Qt::Key_Up));
    EXPECT_EQ(list->highlightedIndex(), std::nullopt);
    EXPECT_TRUE(list->hasFocusInSearch());
    // Rows 0, 1, 2, 1, 0 hold ids 1, 2, 3, 2, 1, and leaving adds the empty entry. Six keys give
    // exactly six notifications, so a duplicate would fail here.
    EXPECT_EQ(highlighted, (std::vector<std::optional<qint64>>{1, 2, 3, 2, 1, std::nullopt}));
    EXPECT_TRUE(list->selectedItems()->isEmpty()) << "highlighting never ticks a row";
}

TEST_F(KeysListTest, RightLoadsTheNextPageAndEnterOpensItsFirstRecord)
{
    std::vector<std::pair<qint64, int>> taps;
    config.onTap = [&](const ListRecord &record, int index) { taps.emplace_back(record.id, index); };
    createKeyed();
    ASSERT_TRUE(keys->keyboardSelect(4));

    EXPECT_TRUE(type(Qt::Key_Right));
    // The first request is the one that filled the list, so Right makes the second, found at index
    // 1.
    ASSERT_EQ(fake.count(), 2);
    EXPECT_EQ(fake.page(1), 2);
    EXPECT_EQ(list->highlightedIndex(), 4) << "the highlight waits for the new page";
    fake.answerLast();
    ASSERT_TRUE(waitUntil([&] { return list->highlightedIndex() == 0; }));
    // Pages hold 20 records, so page 2 starts with id 21 and page 3 with id 41.
    EXPECT_EQ(list->highlightedRecord()->id, 21);

    EXPECT_TRUE(type(Qt::Key_Return));
    EXPECT_EQ(taps, (std::vector<std::pair<qint64, int>>{{21, 0}}));

    EXPECT_TRUE(type(Qt::Key_PageDown));
    // Page Down acts after the key event has returned, so its request is waited for, unlike the
    // one from Right.
    ASSERT_TRUE(waitUntil([&] { return fake.count() == 3; }));
    EXPECT_EQ(fake.page(2), 3);
    fake.answerLast();
    // Waits for the record and not for row 0: the highlight is already on row 0 of page 2, so a
    // check of the index would pass before the new page is in.
    ASSERT_TRUE(waitUntil(
        [&] { return list->highlightedRecord() && list->highlightedRecord()->id == 41; }));

    // The key still counts as handled, although it sends no request and leaves the highlight on
    // row 0.
    EXPECT_TRUE(type(Qt::Key_Right)) << "no page after the last";
    EXPECT_EQ(fake.count(), 3);
    EXPECT_EQ(list->highlightedIndex(), 0);
}

TEST_F(KeysListTest, EscapeCascadeEndsWithTheLeaveGuardBeforeTheEscapeAction)
{
    int escapes = 0;
    // Stays null until the guard is asked, which lets the test tell "not asked" from "asked and
    // waiting".
    std::shared_ptr<QPromise<bool>> guard;
    config.onEscape = [&] { ++escapes; };
    config.confirmLeave = [&] {
        guard = std::make_shared<QPromise<bool>>();
        guard->start();
        return guard->future();
    };
    createKeyed();
    ASSERT_TRUE(keys->keyboardSelect(3));

    // One Escape does one thing: this one drops the highlight and goes to the search box without
    // asking the guard.
    EXPECT_TRUE(type(Qt::Key_Escape));
    EXPECT_EQ(list->highlightedIndex(), std::nullopt);
    EXPECT_TRUE(list->hasFocusInSearch());
    EXPECT_EQ(guard, nullptr);

    EXPECT_TRUE(type(Qt::Key_Escape)) << "from the search box the same cascade goes on";
    ASSERT_NE(guard, nullptr);
    // Gives an escape action that did not wait for the guard time to run and be counted.
    processEventsFor(20ms);
    EXPECT_EQ(escapes, 0) << "the page is not left behind its guard's back";
    guard->addResult(true);
    guard->finish();
    ASSERT_TRUE(waitUntil([&] { return escapes == 1; }));
}

TEST_F(KeysListTest, FunctionKeysAreThePagesAndAbsentOnesReachIt)
{
    int f1 = 0;
    config.onF1 = [&] { ++f1; };
    createKeyed();
    list->focusTable();
    QApplication::processEvents();
    EXPECT_TRUE(type(Qt::Key_F1));
    EXPECT_EQ(f1, 1);
    // No action is configured for F2, so the key goes on to the window.
    EXPECT_FALSE(type(Qt::Key_F2));
    list->focusSearch();
    QApplication::processEvents();
    EXPECT_TRUE(type(Qt::Key_F1)) << "the box passes F-keys to the list";
    EXPECT_EQ(f1, 2);
}

TEST_F(KeysListTest, SlashFromTheTableGoesToTheSearchBox)
{
    createKeyed();
    // keyboardSelect() also moves the focus to the table, so no focusTable() call is needed.
    ASSERT_TRUE(keys->keyboardSelect(2));
    ASSERT_TRUE(tableHasFocus());
    EXPECT_TRUE(type(Qt::Key_Slash));
    EXPECT_TRUE(list->hasFocusInSearch());
    EXPECT_EQ(list->highlightedIndex(), std::nullopt);
}

// A row's button cells (an edit pencil, a bin): R3 has none.
class KeysListButtonsTest : public KeysListTest
{
protected:
    void SetUp() override
    {
        KeysListTest::SetUp();
        // Column 0 holds the name; the two without a heading hold the buttons, so button presses
        // report page columns 1 and 2.
        config.columns = {{QStringLiteral("Name")}, {QString()}, {QString()}};
        config.rowBuilder = [](const SelectionItem<ListRecord> &item, int) {
            ZavoDataRow row;
            ZavoDataCell edit(QStringLiteral("✎")), drop(QStringLiteral("🗑"));
            // Both flags are set by one condition. For id 3 the cells keep their glyphs but are no
            // buttons, so Tab must go by the flag and not by the content.
            edit.button = drop.button = item.item.id != 3;
            row.row.cells = {item.item.name, edit, drop};
            return row;
        };
        config.onTap = [this](const ListRecord &record, int) { taps.push_back(record.id); };
        config.onCellTap = [this](int item, int pageColumn) {
            presses.emplace_back(item, pageColumn);
            // True for the two button columns, false for the name. The tests expect onTap to stay
            // silent after a button press.
            return pageColumn > 0;
        };
    }
    // The page's column number of the ringed cell, or -1 without a ring. The model's own number is
    // translated because the two can differ. It does not tell which row has the ring.
    int ring() const
    {
        const int column = list->model()->ringColumn();
        return column < 0 ? -1 : list->model()->column(column).pageColumn;
    }

    std::vector<qint64> taps;
    std::vector<std::pair<int, int>> presses; // item, page column
};

TEST_F(KeysListButtonsTest, TabRingsTheRowsButtonsInTurnAndSpaceOrEnterPressesTheRungOne)
{
    createKeyed();
    std::vector<int> viewClicks; // a page listening to the table's clicks hears the keys too
    QObject::connect(list->table(), &ZavoDataListView::cellClicked, list,
                     [&](int, int column) { viewClicks.push_back(column); });
    ASSERT_TRUE(keys->keyboardSelect(1));

    EXPECT_TRUE(type(Qt::Key_Tab));
    EXPECT_EQ(ring(), 1);
    // Space presses button 1 and leaves the ring there, so the next Tab goes on to button 2.
    EXPECT_TRUE(type(Qt::Key_Space));
    EXPECT_TRUE(type(Qt::Key_Tab));
    EXPECT_EQ(ring(), 2);
    EXPECT_TRUE(type(Qt::Key_Return));
    // Both entries name item 1, the highlighted row, first with column 1 (Space) and then with
    // column 2 (Return).
    EXPECT_EQ(presses, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}}));
    EXPECT_EQ(viewClicks.size(), 2u);
    EXPECT_TRUE(taps.empty()) << "a pressed button is no opening of the row";

    EXPECT_TRUE(type(Qt::Key_Backtab));
    EXPECT_EQ(ring(), 1);
    EXPECT_TRUE(type(Qt::Key_Backtab)) << "from the first button back on the row";
    EXPECT_EQ(ring(), -1);
    EXPECT_TRUE(tableHasFocus());
    // With the ring gone, Return opens the row itself: row 1 is id 2.
    EXPECT_TRUE(type(Qt::Key_Return));
    EXPECT_EQ(taps, (std::vector<qint64>{2}));
    EXPECT_EQ(list->highlightedIndex(), 1);
    // The result is ignored; what counts is that the focus has left the table.
    type(Qt::Key_Backtab);
    EXPECT_FALSE(tableHasFocus()) << "from the row Shift+Tab leaves the table as it did";
}

TEST_F(KeysListButtonsTest, TabPastTheLastButtonLeavesTheTableAndANewRowStartsOnItself)
{
    createKeyed();
    ASSERT_TRUE(keys->keyboardSelect(0));
    type(Qt::Key_Tab);
    type(Qt::Key_Tab);
    // The first two Tabs ring columns 1 and 2; the third finds no further button.
    type(Qt::Key_Tab);
    EXPECT_EQ(ring(), -1);
    EXPECT_FALSE(tableHasFocus()) << "Tab goes on from the last button";

    // Also brings the focus back to the table after Tab has left it.
    ASSERT_TRUE(keys->keyboardSelect(0));
    type(Qt::Key_Tab);
    ASSERT_EQ(ring(), 1);
    EXPECT_TRUE(type(Qt::Key_Down));
    EXPECT_EQ(ring(), -1) << "another row is entered on itself";
    EXPECT_FALSE(type(Qt::Key_Space)) << "Space on a row presses nothing";
    EXPECT_TRUE(type(Qt::Key_Down));
    // Row 2 is R3, whose cells are no buttons, so a single Tab leaves the table.
    ASSERT_EQ(list->highlightedIndex(), 2);
    type(Qt::Key_Tab);
    EXPECT_FALSE(tableHasFocus()) << "a row without buttons lets Tab go on";
    EXPECT_TRUE(presses.empty());
    EXPECT_TRUE(taps.empty());
}

TEST_F(KeysListButtonsTest, ARowRebuiltAfterThePressKeepsTheRingOnTheSameButton)
{
    createKeyed();
    ASSERT_TRUE(keys->keyboardSelect(0));
    EXPECT_TRUE(type(Qt::Key_Tab));
    EXPECT_TRUE(type(Qt::Key_Tab));
    // Loading again rebuilds the rows. The ring is checked right after the answer, without a wait,
    // so it has to be restored as part of applying the page.
    list->loadItems();
    fake.answerLast();
    EXPECT_EQ(ring(), 2);
    fake.data.removeFirst(); // the first record went: R2 is now on the row
    list->loadItems();
    fake.answerLast();
    EXPECT_EQ(ring(), 2);
    fake.data.removeFirst(); // R3, without buttons, now there
    list->loadItems();
    fake.answerLast();
    // The ring is dropped, not moved, when the row now under the highlight has no button in that
    // place.
    EXPECT_EQ(ring(), -1);
}

// A line of two rows whose bin sits on the second (an order's line grid):
// the ring goes on from the main row's buttons to the sub-row's.
TEST_F(KeysListButtonsTest, TabRingsTheButtonOfASubRowAfterThoseOfItsRow)
{
    // Sub-rows must be shown for their buttons to be reachable.
    config.expandAll = true;
    config.rowBuilder = [](const SelectionItem<ListRecord> &item, int) {
        ZavoDataRow row;
        ZavoDataCell edit(QStringLiteral("✎"));
        edit.button = true;
        // The third cell of the main row is empty, so the row has one button and the next Tab has
        // to go down to the sub-row.
        row.row.cells = {item.item.name, edit, ZavoDataCell()};
        ZavoDataTableRow below;
        ZavoDataCell bin(QStringLiteral("🗑"));
        bin.button = item.item.id != 3;
        below.cells = {ZavoDataCell(QStringLiteral("kg")), ZavoDataCell(), bin};
        row.subRows = QList<ZavoDataTableRow>{below};
        return row;
    };
    createKeyed();
    std::vector<std::pair<int, int>> clicks; // sub-row of the clicked row, column
    QObject::connect(list->table(), &ZavoDataListView::cellClicked, list, [&](int row, int column) {
        // The signal gives a display row, which counts sub-rows as well; the model turns it into
        // the sub-row number, 0 for the first.
        clicks.emplace_back(list->model()->row(row).subRow, column);
    });
    ASSERT_TRUE(keys->keyboardSelect(1));
    // The edit button's column as the model counts it; value() gives -1 if the row has no button,
    // which the next check catches.
    const int edit = list->model()->buttonColumns(list->model()->displayRowOfItem(1)).value(0, -1);
    ASSERT_GE(edit, 0);

    EXPECT_TRUE(type(Qt::Key_Tab));
    // Sub-row -1 stands for the main row.
    EXPECT_EQ(list->model()->ring(), (ZavoDataListModel::RingCell{-1, edit}));
    EXPECT_TRUE(type(Qt::Key_Tab));
    // Sub-row 0 is the first below the item; 2 is the place of the bin among that sub-row's own
    // cells.
    EXPECT_EQ(list->model()->ring(), (ZavoDataListModel::RingCell{0, 2}));
    EXPECT_EQ(list->model()->ringRow(), list->model()->displayRowOfSubRow(1, 0));
    EXPECT_TRUE(type(Qt::Key_Space));
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{0, 2}})) << "the bin is pressed";
    EXPECT_TRUE(type(Qt::Key_Backtab));
    EXPECT_EQ(list->model()->ring().column, edit) << "back on the main row's button";
    EXPECT_TRUE(type(Qt::Key_Tab));
    type(Qt::Key_Tab);
    EXPECT_FALSE(tableHasFocus()) << "Tab goes on from the sub-row's bin";

    ASSERT_TRUE(keys->keyboardSelect(2));
    // The one cell left is the edit button on the main row, which this builder gives to R3 too.
    EXPECT_EQ(list->model()->buttonCells(2).size(), 1) << "R3's bin is no button";
}

struct ListReorderCall
{
    qint64 id;
    int from;
    int to;
};

class KeysListReorderTest : public KeysListTest
{
protected:
    void SetUp() override
    {
        KeysListTest::SetUp();
        // Carries out the move on the fake's data, so the load that follows a reorder serves the
        // new order. `to` counts after the removal, just as takeAt() followed by insert() does.
        config.onReorder = [this](const ListRecord &record, int from, int to) {
            calls.push_back({record.id, from, to});
            const ListRecord moved = fake.data.takeAt(from);
            fake.data.insert(to, moved);
            // The answer is ready at once, so these tests wait for the reload and not for the
            // reorder itself.
            return QtFuture::makeReadyFuture(true);
        };
    }
    std::vector<ListReorderCall> calls;
};

TEST_F(KeysListReorderTest, DraggingTheHandleCallsOnReorderWithPositionsOverTheResult)
{
    createKeyed();
    ASSERT_NE(reorder, nullptr);
    QWidget *viewport = list->table()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, handleOf(2));
    QTest::mouseMove(viewport, handleOf(2) + QPoint(0, 12));
    QTest::mouseMove(viewport, slotLine(7));
    ASSERT_TRUE(reorder->isDragging());
    // The slot still counts the dragged row: slot 7 is the line between R7 and R8.
    EXPECT_EQ(reorder->dropSlot(), 7);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, slotLine(7));

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, 3);
    EXPECT_EQ(calls[0].from, 2);
    // Taking row 2 out moves the later rows up by one, so slot 7 becomes position 7 - 1 = 6.
    EXPECT_EQ(calls[0].to, 6);
    ASSERT_TRUE(waitUntil([&] { return fake.count() == 2; }));
    EXPECT_EQ(fake.page(1), 1);
    fake.answerLast();
    ASSERT_TRUE(waitUntil([&] { return !reorder->isBusy(); }));
    // The new order is R1, R2, R4, R5, R6, R7, R3, R8, and the four names from index 4 on show R3
    // in its new place.
    EXPECT_EQ(pageNames().mid(4, 4), (QStringList{"R6", "R7", "R3", "R8"}));
}

TEST_F(KeysListReorderTest, EscapeCancelsTheDragAndStaysWithTheList)
{
    int escapes = 0;
    config.onEscape = [&] { ++escapes; };
    createKeyed();
    ASSERT_NE(reorder, nullptr);
    // With the focus in the box, Escape has to reach the drag through the search box's key
    // handler.
    list->focusSearch();
    QApplication::processEvents();
    QWidget *viewport = list->table()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, handleOf(2));
    QTest::mouseMove(viewport, slotLine(7));
    ASSERT_TRUE(reorder->isDragging());

    EXPECT_TRUE(type(Qt::Key_Escape));
    EXPECT_FALSE(reorder->hasDrag());
    // The button is still down after the cancel; letting go over a slot must not drop the row
    // after all.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, slotLine(7));
    processEventsFor(20ms);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(escapes, 0);
    // One request in all, the initial one: a cancelled drag does not reload the list.
    EXPECT_EQ(fake.count(), 1);
}

TEST_F(KeysListReorderTest, ControlDownOnTheLastRowMovesItOntoTheNextPage)
{
    createKeyed();
    // Row 19 is the last on a page of 20, so position 20 is the first on page 2.
    ASSERT_TRUE(keys->keyboardSelect(19));
    EXPECT_TRUE(type(Qt::Key_Down, Qt::ControlModifier));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, 20);
    EXPECT_EQ(calls[0].from, 19);
    EXPECT_EQ(calls[0].to, 20);
    ASSERT_TRUE(waitUntil([&] { return fake.count() == 2; }));
    EXPECT_EQ(fake.page(1), 2);
    fake.answerLast();
    ASSERT_TRUE(waitUntil([&] { return !reorder->isBusy(); }));
    EXPECT_EQ(list->highlightedIndex(), 0);
    // R20 has changed places with R21 and now opens page 2; the highlight followed the record
    // across the page turn.
    EXPECT_EQ(list->highlightedRecord()->id, 20);
}

TEST_F(KeysListReorderTest, ASearchTextStopsReordering)
{
    createKeyed();
    list->focusSearch();
    QApplication::processEvents();
    // Typed into the focused box, so the search becomes active the way it does for a user.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("r1"));
    ASSERT_TRUE(list->hasActiveSearch());
    QWidget *viewport = list->table()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, handleOf(2));
    QTest::mouseMove(viewport, slotLine(7));
    EXPECT_FALSE(reorder->hasDrag());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, slotLine(7));
    ASSERT_TRUE(keys->keyboardSelect(2));
    // The key is still handled, yet onReorder is not called: the search stops the keyboard way of
    // moving rows as well as the drag.
    EXPECT_TRUE(type(Qt::Key_Down, Qt::ControlModifier));
    EXPECT_TRUE(calls.empty());
}

} // namespace
} // namespace zavo::test

namespace zavo::test {
namespace {

TEST_F(KeysListReorderTest, ScrolledTableDropsOnTheSlotUnderThePointer)
{
    // The window is made low before the list is created, so that the 20 rows do not fit and the
    // table can scroll.
    window->resize(1280, 500);
    createKeyed();
    ASSERT_GT(list->scrollRange(), 60) << "the page must scroll for this test";
    list->setScrollOffset(60);
    QApplication::processEvents();
    QWidget *viewport = list->table()->viewport();
    // Taken after scrolling, because visualRect() gives viewport coordinates that move with the
    // offset.
    const QRect row5 = list->table()->visualRect(list->model()->index(5, 0));
    const QRect row10 = list->table()->visualRect(list->model()->index(10, 0));
    // A press outside the viewport would not land on the row, so the row must be visible.
    ASSERT_TRUE(viewport->rect().contains(row5.center()));
    QTest::mousePress(viewport, Qt::LeftButton, {}, row5.center());
    QTest::mouseMove(viewport, row5.center() + QPoint(0, 12));
    // Two pixels below the top of row 10 is nearest to the line above that row, hence slot 10.
    QTest::mouseMove(viewport, QPoint(row5.center().x(), row10.top() + 2));
    EXPECT_EQ(reorder->dropSlot(), 10);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(row5.center().x(), row10.top() + 2));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, 6);
    EXPECT_EQ(calls[0].from, 5);
    // Row 5 lies before the slot, so its removal moves the target up by one: 10 - 1 = 9.
    EXPECT_EQ(calls[0].to, 9);
}

TEST_F(KeysListReorderTest, AClickOnTheHandleIsNoTapOfTheRow)
{
    std::vector<qint64> taps;
    config.onTap = [&](const ListRecord &record, int) { taps.push_back(record.id); };
    createKeyed();
    QWidget *viewport = list->table()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, handleOf(1));
    // A tap may be reported with a delay, so the test waits before it concludes that none came.
    processEventsFor(80ms);
    EXPECT_TRUE(taps.empty());
    EXPECT_TRUE(calls.empty());

    // The same row in column 1, past the handle: this click does open the record, which shows that
    // the handle made the difference above.
    const QPoint name = list->table()->visualRect(list->model()->index(1, 1)).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, name);
    ASSERT_TRUE(waitUntil([&] { return !taps.empty(); }));
    EXPECT_EQ(taps, (std::vector<qint64>{2}));
}

} // namespace
} // namespace zavo::test
