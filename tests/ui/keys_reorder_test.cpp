// Row reordering by the handle and by Control+arrows, against a fake list.
#include "components/data_list/reorder/data_list_reorder_overlay.h"
#include "keys_fixture.h"
#include "wait_for.h"

#include <stdexcept>

namespace zavo::test {
namespace {

// Viewport coordinates: the heading row (40) sits above the viewport, rows are 30 high.
QPoint rowCentre(int index, int x = 20)
{
    // Row 2 is centred at y = 2 * 30 + 15 = 75. The default x of 20 falls on the drag handle, so a
    // press here can start a drag.
    return {x, index * FakeNavigation::kRow + FakeNavigation::kRow / 2};
}
// A slot is the gap above the row of the same index. Slot 7 is the line at y = 210 between rows 6
// and 7, and slot 10 lies under the last row of a full page of ten.
QPoint slotLine(int slot, int x = 20)
{
    return {x, slot * FakeNavigation::kRow};
}

class KeysReorderTest : public KeysTest
{
protected:
    // With autoAnswer the fake list answers loads and moves by itself. Tests that must look at the
    // state between a request and its answer call build() directly and answer by hand.
    void buildReorder(int total, std::optional<int> take = 10)
    {
        build(total, take, true);
        nav->autoAnswer = true;
    }

    void pressAt(QPoint point) { QTest::mousePress(nav->viewport, Qt::LeftButton, {}, point); }
    void moveTo(QPoint point) { QTest::mouseMove(nav->viewport, point); }
    void releaseAt(QPoint point) { QTest::mouseRelease(nav->viewport, Qt::LeftButton, {}, point); }

    // Press on the handle of `row`, start the drag, go to `to` and release.
    void dragRow(int row, QPoint to)
    {
        pressAt(rowCentre(row));
        // The 10-pixel step is past the distance at which a press becomes a drag, so the drag has
        // begun before the pointer goes to its target.
        moveTo(rowCentre(row) + QPoint(0, 10));
        moveTo(to);
        releaseAt(to);
    }

    // That nothing happens can't be waited for with a condition, so events run for a fixed 30 ms
    // to let an unwanted move show up before the test checks that there is none.
    void settle() { processEventsFor(30ms); }

    QWidget *drawing(const char *name) const
    {
        return nav->area->findChild<QWidget *>(QString::fromLatin1(name));
    }
    // Looked up on every call and not kept, because the overlay goes away together with the
    // reorder object. The result is then null.
    DataListReorderOverlay *overlay() const
    {
        return nav->area->findChild<DataListReorderOverlay *>();
    }
};

TEST_F(KeysReorderTest, DropOnASlotMovesTheRowToThePositionItTakesOnceItLeftItsPlace)
{
    // The slot is counted with the row still in its place, `to` with the row taken out. Going
    // down, row 2 dropped on slot 7 lands at 7 - 1 = 6; going up, row 7 dropped on slot 2 lands at
    // 2, since nothing above that slot is removed.
    struct Case
    {
        int row;
        int slot;
        int from;
        int to;
    };
    for (const Case c : {Case{2, 7, 2, 6}, Case{7, 2, 7, 2}, Case{0, 10, 0, 9}, Case{9, 0, 9, 0}}) {
        SCOPED_TRACE(c.row);
        // Building again for each case starts with empty logs, which the counts of exactly one
        // move and one load depend on.
        buildReorder(25);
        dragRow(c.row, slotLine(c.slot));
        ASSERT_EQ(nav->reorders.size(), 1u);
        // Record ids are 100 plus the starting position, so row 2 carries record 102.
        EXPECT_EQ(nav->reorders[0].record, 100 + c.row);
        EXPECT_EQ(nav->reorders[0].from, c.from);
        EXPECT_EQ(nav->reorders[0].to, c.to);
        // The move is answered and the page reloaded in the event loop, so the load is checked
        // after the busy state has ended.
        ASSERT_TRUE(waitUntil([&] { return !reorder->isBusy(); }));
        ASSERT_EQ(nav->loads.size(), 1u) << "the page of the final position is reloaded";
        EXPECT_EQ(nav->loads[0].page, 1);
        EXPECT_EQ(nav->recordAt(c.to % 10), 100 + c.row);
        EXPECT_EQ(nav->highlight, std::nullopt) << "the dragged row was not highlighted";
    }
}

TEST_F(KeysReorderTest, DropOnTheRowsOwnPlaceMovesNothing)
{
    buildReorder(25);
    dragRow(4, slotLine(5)); // slots 4 and 5 both leave row 4 at position 4
    dragRow(4, slotLine(4));
    settle();
    EXPECT_TRUE(nav->reorders.empty());
}

TEST_F(KeysReorderTest, AHighlightedRowKeepsTheHighlightOnItsNewPlace)
{
    buildReorder(25);
    keys->keyboardSelect(2);
    dragRow(2, slotLine(7));
    ASSERT_TRUE(waitUntil([&] { return !reorder->isBusy(); }));
    // Index and record are checked together: the index alone could be right while another record
    // sits at row 6.
    EXPECT_EQ(nav->highlight, 6);
    EXPECT_EQ(nav->highlightedRecord, 102);
}

TEST_F(KeysReorderTest, RefusedOrFailedMoveReloadsTheStartingPlace)
{
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail);
        // Answers are held back here, so the busy state can be seen before the move is refused or
        // fails.
        build(25, 10, true);
        keys->keyboardSelect(2);
        dragRow(2, slotLine(7));
        ASSERT_EQ(nav->reorders.size(), 1u);
        EXPECT_TRUE(reorder->isBusy());
        EXPECT_FALSE(reorder->allowedNow()) << "no second move while one is persisted";
        if (fail) {
            // The exception has to be set before finish(): a QPromise takes no result once it is
            // finished.
            nav->reorders[0].promise->setException(
                std::make_exception_ptr(std::runtime_error("offline")));
            nav->reorders[0].promise->finish();
        } else {
            nav->answerReorder(false);
        }
        ASSERT_TRUE(waitUntil([&] { return !nav->loads.empty(); }));
        EXPECT_EQ(nav->loads[0].page, 1);
        // The reload is also answered by hand. Until then the reordering stays busy, as the next
        // wait relies on.
        nav->answerLoad();
        ASSERT_TRUE(waitUntil([&] { return !reorder->isBusy(); }));
        EXPECT_EQ(nav->highlight, 2);
        EXPECT_EQ(nav->highlightedRecord, 102);
    }
}

TEST_F(KeysReorderTest, APressOnTheHandleBelongsToTheDragAndNeverToTheRow)
{
    buildReorder(25);
    // Record 103 is row 3, the row that the "fixed record" case presses.
    nav->fixedRecords = {103};
    struct Case
    {
        const char *name;
        QPoint point;
        bool search;
        bool takenByDrag;
    };
    // kHandle + 1 is just past the handle. The centre of row 11 is y = 345, below the ten rows,
    // which end at y = 300.
    for (const Case c :
         {Case{"handle", rowCentre(1), false, true},
          Case{"right of the handle", rowCentre(1, FakeNavigation::kHandle + 1), false, false},
          Case{"fixed record", rowCentre(3), false, false},
          Case{"below the rows", rowCentre(11), false, false},
          Case{"search active", rowCentre(1), true, false}}) {
        SCOPED_TRACE(c.name);
        nav->activeSearch = c.search;
        // The counter grows when a press reaches the viewport's own handling. A press the drag
        // takes must leave it unchanged, so the row underneath does not react to it.
        const int before = nav->viewport->presses;
        pressAt(c.point);
        EXPECT_EQ(reorder->hasDrag(), c.takenByDrag);
        EXPECT_EQ(nav->viewport->presses == before, c.takenByDrag);
        // Sixty pixels are two rows, far enough that any press the reordering has taken must turn
        // into a drag.
        moveTo(c.point + QPoint(0, 60));
        EXPECT_EQ(reorder->isDragging(), c.takenByDrag);
        moveTo(c.point); // back to its own place: a drop that moves nothing
        releaseAt(c.point);
        settle();
        EXPECT_TRUE(nav->reorders.empty());
        EXPECT_FALSE(reorder->hasDrag());
    }
}

TEST_F(KeysReorderTest, AClickOrASmallMoveOnTheHandleIsNoDrag)
{
    buildReorder(25);
    // The three distances are 0, 4 and 5 pixels in a straight line, and none of them starts a
    // drag. Together with the 5.66 below they place the limit between 5 and 5.66. Measured as dx +
    // dy, (3, 4) would already count as 7.
    for (const QPoint moved : {QPoint(0, 0), QPoint(0, 4), QPoint(3, 4)}) {
        pressAt(rowCentre(1));
        moveTo(rowCentre(1) + moved);
        EXPECT_FALSE(reorder->isDragging());
        EXPECT_FALSE(overlay()->isVisible());
        releaseAt(rowCentre(1) + moved);
        settle();
        EXPECT_TRUE(nav->reorders.empty());
        EXPECT_FALSE(reorder->hasDrag());
    }
    pressAt(rowCentre(1));
    moveTo(rowCentre(1) + QPoint(4, 4)); // 5.66 pixels
    EXPECT_TRUE(reorder->isDragging());
}

TEST_F(KeysReorderTest, EscapeEndsTheDragWhereverTheFocusIsAndStopsThere)
{
    buildReorder(25);
    // With the focus in the search box, Escape does not go to the table, so the drag has to catch
    // the key for the whole application.
    nav->search->setFocus();
    QApplication::processEvents();
    pressAt(rowCentre(2));
    moveTo(slotLine(7));
    ASSERT_TRUE(reorder->isDragging());
    EXPECT_EQ(reorder->draggedRowOnPage(), 2);
    EXPECT_EQ(nav->draggedRow, 2) << "the core is told which row to tint";

    // page->keys logs the keys that travel up to the page, so an unchanged size means the drag
    // consumed the Escape.
    const std::size_t pageKeys = page->keys.size();
    QTest::keyClick(nav->search, Qt::Key_Escape);
    EXPECT_FALSE(reorder->hasDrag());
    EXPECT_EQ(page->keys.size(), pageKeys) << "the Escape does not reach the page";
    EXPECT_FALSE(overlay()->isVisible());
    EXPECT_EQ(reorder->draggedRowOnPage(), std::nullopt);
    EXPECT_EQ(nav->draggedRow, std::nullopt);

    // The button is still down after the cancel. Letting it go over a valid slot must not count as
    // a drop.
    releaseAt(slotLine(7));
    settle();
    EXPECT_TRUE(nav->reorders.empty());

    QTest::keyClick(nav->search, Qt::Key_Escape);
    EXPECT_EQ(page->keys.size(), pageKeys + 1) << "after the drag Escape is the page's again";
}

TEST_F(KeysReorderTest, EscapeOnTheTableCancelsAPressedHandleBeforeTheHighlight)
{
    buildReorder(25);
    keys->keyboardSelect(4);
    pressAt(rowCentre(2));
    // hasDrag() is true from the press on, before the pointer has moved far enough for
    // isDragging().
    ASSERT_TRUE(reorder->hasDrag());
    EXPECT_TRUE(press(Qt::Key_Escape));
    EXPECT_FALSE(reorder->hasDrag());
    // One Escape undoes one thing: the pressed handle goes first, while the highlight stays and
    // nothing is passed on to the list's own Escape.
    EXPECT_EQ(nav->highlight, 4);
    EXPECT_EQ(nav->escapes, 0);
    releaseAt(rowCentre(2));
}

TEST_F(KeysReorderTest, OverlayShowsTheInsertionLineZonesAndTheMove)
{
    buildReorder(25);
    pressAt(rowCentre(2));
    moveTo(rowCentre(2) + QPoint(0, 10));
    // Three pixels off the line still give slot 7, because 213 / 30 = 7.1 is rounded to the
    // nearest slot.
    moveTo(slotLine(7) + QPoint(0, 3));
    ASSERT_TRUE(overlay()->isVisible());
    EXPECT_EQ(reorder->dropSlot(), 7);
    // The text counts from one and shows positions, not slots: row 2 reads as 3, and slot 7 means
    // position 6, which reads as 7.
    EXPECT_EQ(overlay()->ghostText(), QStringLiteral("3 → 7"));
    EXPECT_TRUE(drawing("reorder-ghost")->isVisible());
    QWidget *line = drawing("reorder-insertion-line");
    EXPECT_TRUE(line->isVisible());
    // The line is placed in the area, not in the viewport, so the heading is added: 40 + 7 * 30 -
    // 1 = 249.
    EXPECT_EQ(line->y(), FakeNavigation::kHeading + 7 * FakeNavigation::kRow - 1);
    EXPECT_EQ(line->width(), nav->area->width());
    EXPECT_FALSE(drawing("reorder-edge-left")->isVisible()) << "no previous page";
    EXPECT_TRUE(drawing("reorder-edge-right")->isVisible());
    // QRect::right() is x + width - 1, so this value means the zone ends flush with the area.
    EXPECT_EQ(drawing("reorder-edge-right")->geometry().right(), nav->area->width() - 1);
    // The drawings lie under the pointer during a drag. If they took mouse events, the moves and
    // the release would no longer reach the viewport.
    for (const char *name : {"reorder-ghost", "reorder-insertion-line", "reorder-edge-right"})
        EXPECT_TRUE(drawing(name)->testAttribute(Qt::WA_TransparentForMouseEvents)) << name;
    releaseAt(slotLine(7));
    EXPECT_FALSE(overlay()->isVisible());
}

TEST_F(KeysReorderTest, HoldingThePointerInTheRightZoneTurnsPagesAfter600ThenEvery800)
{
    buildReorder(25);
    const int zone = reorder->edgeZoneWidth();
    pressAt(rowCentre(0));
    moveTo(rowCentre(2));
    moveTo(rowCentre(2, nav->area->width() - zone / 2));
    EXPECT_EQ(reorder->edgeDirection(), 1);
    EXPECT_FALSE(drawing("reorder-insertion-line")->isVisible())
        << "no line while a page turn is armed";

    ASSERT_TRUE(waitUntil([&] { return nav->loads.size() == 2 && !nav->loading; }, 3s));
    EXPECT_EQ(nav->loads[0].page, 2);
    EXPECT_EQ(nav->loads[1].page, 3);
    // The times are checked as lower bounds, because a busy machine may fire a timer late but not
    // early.
    EXPECT_GE(nav->loads[0].atMs, 95);
    EXPECT_GE(nav->loads[1].atMs - nav->loads[0].atMs, 240) << "later turns wait the longer delay";
    // The pointer is still in the zone, so a third turn would have time to start if the last page
    // did not stop it.
    processEventsFor(400ms);
    EXPECT_EQ(nav->loads.size(), 2u) << "page 3 is the last";
    EXPECT_FALSE(drawing("reorder-edge-right")->isVisible());
    EXPECT_TRUE(drawing("reorder-edge-left")->isVisible());

    releaseAt(slotLine(1, nav->area->width() - zone / 2));
    ASSERT_EQ(nav->reorders.size(), 1u);
    EXPECT_EQ(nav->reorders[0].from, 0);
    // Page 3 starts at position 20, so its slot 1 is 21. Taking the row out at position 0 shifts
    // everything after it up by one, which gives 20.
    EXPECT_EQ(nav->reorders[0].to, 20) << "slot 1 of page 3, the row having left position 0";
}

TEST_F(KeysReorderTest, ADragStartedInAZoneTurnsNoPageUntilItLeftBothZones)
{
    buildReorder(25);
    // Page 2 has a page before it. On page 1 the left zone would turn nothing, and the test would
    // pass without proving anything.
    nav->goToPage(2);
    ASSERT_TRUE(waitUntil([&] { return !nav->loading; }));
    nav->loads.clear();
    const int zone = reorder->edgeZoneWidth();
    // The press below must hit the left zone and the handle at once, which works while the zone is
    // narrower than the handle.
    ASSERT_LT(zone, FakeNavigation::kHandle)
        << "the fixture's handle must reach into the left zone";

    pressAt(rowCentre(0, zone / 2));
    moveTo(rowCentre(2, zone / 2));
    ASSERT_TRUE(reorder->isDragging());
    processEventsFor(300ms);
    EXPECT_TRUE(nav->loads.empty());

    // At x = 300 the pointer is outside both zones. After that, entering the left zone counts like
    // any other entry.
    moveTo(rowCentre(2, 300));
    moveTo(rowCentre(2, zone / 2));
    ASSERT_TRUE(waitUntil([&] { return !nav->loads.empty(); }, 3s));
    EXPECT_EQ(nav->loads[0].page, 1);
    QTest::mouseRelease(nav->viewport, Qt::LeftButton, {}, rowCentre(2, zone / 2));
}

TEST_F(KeysReorderTest, LeavingTheZoneOrEndingTheDragStopsThePageTurn)
{
    buildReorder(25);
    const int right = nav->area->width() - reorder->edgeZoneWidth() / 2;
    pressAt(rowCentre(0));
    moveTo(rowCentre(2));
    moveTo(rowCentre(2, right));
    // The pointer leaves the zone before the delay is over, so the armed turn has to be dropped.
    moveTo(rowCentre(2, 300));
    processEventsFor(200ms);
    EXPECT_TRUE(nav->loads.empty());

    moveTo(rowCentre(2, right));
    releaseAt(rowCentre(2, right));
    processEventsFor(200ms);
    // The release moves row 0 down within page 1, which may reload that page. A turn that was
    // still armed would show up as a load of page 2.
    EXPECT_TRUE(nav->loads.size() <= 1u) << "only the reload after the drop";
    for (const PageLoad &load : nav->loads)
        EXPECT_EQ(load.page, 1);
}

TEST_F(KeysReorderTest, ADropWhileAPageTurnsLandsOnThePageBeingShown)
{
    // The load of page 2 must stay open until after the drop, so nothing is answered
    // automatically.
    build(25, 10, true);
    nav->range = 300;
    nav->scroll = 60;
    // Row 3 is on screen 60 pixels higher.
    const QPoint pressPoint(20, 3 * FakeNavigation::kRow + 15 - 60);
    pressAt(pressPoint);
    moveTo(pressPoint + QPoint(0, 15));
    // Two pixels from the right edge is inside the right zone, which starts the page turn.
    moveTo(QPoint(nav->area->width() - 2, 100));
    ASSERT_TRUE(waitUntil([&] { return !nav->loads.empty(); }, 3s));
    ASSERT_TRUE(nav->loading);
    EXPECT_EQ(reorder->autoScrollVelocity(), 0) << "no scrolling while a page loads";
    EXPECT_EQ(overlay()->ghostText(), QStringLiteral("4")) << "no target shown while loading";

    releaseAt(QPoint(nav->area->width() - 2, 100)); // 100/30 rounds to slot 3, offset left out
    ASSERT_EQ(nav->reorders.size(), 1u);
    // The record and its starting position are kept from the press, although the list has already
    // moved on to page 2.
    EXPECT_EQ(nav->reorders[0].record, 103);
    EXPECT_EQ(nav->reorders[0].from, 3);
    // Page 2 starts at position 10, so slot 3 is 13, less one for the row taken out at position 3.
    // Adding the 60 pixels of scroll would have given slot 5 instead.
    EXPECT_EQ(nav->reorders[0].to, 12);
}

TEST_F(KeysReorderTest, NearTheTopOrBottomTheTableScrollsEveryTick)
{
    buildReorder(25);
    nav->range = 90;
    const int bottom = nav->viewport->height() - 10;
    pressAt(rowCentre(1));
    moveTo(rowCentre(3));
    EXPECT_EQ(reorder->autoScrollVelocity(), 0);
    moveTo(QPoint(20, bottom));
    EXPECT_EQ(reorder->autoScrollVelocity(), 6);
    ASSERT_TRUE(waitUntil([&] { return nav->scroll == 90; }));
    // The pointer has not moved since the last check; the rows have gone up by 90 pixels under it.
    EXPECT_EQ(reorder->dropSlot(), 10) << "the slot follows the scrolled rows";

    moveTo(QPoint(20, 10));
    EXPECT_EQ(reorder->autoScrollVelocity(), -6);
    ASSERT_TRUE(waitUntil([&] { return nav->scroll == 0; }));

    moveTo(QPoint(20, bottom));
    processEventsFor(20ms);
    moveTo(rowCentre(4));
    EXPECT_EQ(reorder->autoScrollVelocity(), 0);
    // How far the table gets in 20 ms depends on the machine, so the test notes the place and
    // checks that it stays there.
    const int stopped = nav->scroll;
    processEventsFor(40ms);
    EXPECT_EQ(nav->scroll, stopped);
    // Scrolling starts at 0 and goes 6 pixels a tick, so wherever it stops, the end at 90
    // included, is a multiple of 6.
    EXPECT_EQ(stopped % 6, 0);

    nav->range = 0; // a table that cannot scroll
    moveTo(QPoint(20, bottom));
    EXPECT_EQ(reorder->autoScrollVelocity(), 0);
    releaseAt(QPoint(20, bottom));
}

// --- Control+arrows -------------------------------------------------------------

struct KeyMoveCase
{
    // Also used as the name of the test, so it must be unique and made of letters and digits.
    const char *name;
    // The page size: 10 gives pages of ten, -1 puts all records on one page, and no value falls
    // back to pages of ten.
    std::optional<int> take;
    int total;
    int page;
    // A row on the page, counted from 0, whereas from and to are positions in the whole list and
    // pages count from 1.
    int highlight;
    int key;
    std::optional<int> from; // no value: nothing moves
    int to;
    int pageShown;
    int highlightAfter;
};

class KeysKeyboardReorder
    : public KeysTest
    , public ::testing::WithParamInterface<KeyMoveCase>
{};

TEST_P(KeysKeyboardReorder, MovesTheHighlightedRowAndFollowsIt)
{
    const KeyMoveCase &c = GetParam();
    build(c.total, c.take, true);
    nav->autoAnswer = true;
    if (c.page != 1) {
        nav->goToPage(c.page);
        ASSERT_TRUE(waitUntil([&] { return !nav->loading; }));
        // Opening the page was a load too. It is removed from the log so that the load counted
        // below is the one after the move.
        nav->loads.clear();
    }
    ASSERT_TRUE(keys->keyboardSelect(c.highlight));
    // Read before the key press, because the reload can put another record on this row.
    const int record = nav->recordAt(c.highlight);

    // The key counts as handled even where the row can't move, so Control+arrow does not fall
    // through to a plain arrow.
    EXPECT_TRUE(press(c.key, Qt::ControlModifier));
    if (!c.from) {
        processEventsFor(30ms);
        EXPECT_TRUE(nav->reorders.empty());
        EXPECT_TRUE(nav->loads.empty());
        EXPECT_EQ(nav->highlight, c.highlight);
        return;
    }
    ASSERT_EQ(nav->reorders.size(), 1u);
    EXPECT_EQ(nav->reorders[0].record, record);
    EXPECT_EQ(nav->reorders[0].from, *c.from);
    EXPECT_EQ(nav->reorders[0].to, c.to);
    ASSERT_TRUE(waitUntil([&] { return !reorder->isBusy(); }));
    // One load is enough when the row changes page: the target page is loaded directly, without
    // reloading the old one first.
    ASSERT_EQ(nav->loads.size(), 1u);
    EXPECT_EQ(nav->loads[0].page, c.pageShown);
    EXPECT_EQ(nav->highlight, c.highlightAfter);
    EXPECT_EQ(nav->highlightedRecord, record);
    EXPECT_TRUE(nav->area->hasFocus());
}

// Up and Down move by one position: 9 becomes 10, which is row 0 of page 2. Left and Right go to
// the nearest end of the neighbouring page: from position 14 to 20, the first row of page 3, and
// from 15 to 9, the last row of page 1. Where from has no value, the remaining numbers are not
// read.
INSTANTIATE_TEST_SUITE_P(
    Keys,
    KeysKeyboardReorder,
    ::testing::Values(
        KeyMoveCase{"DownFromTheLastRowOpensTheNextPage", 10, 25, 1, 9, Qt::Key_Down, 9, 10, 2, 0},
        KeyMoveCase{"UpFromTheFirstRowOpensThePreviousPage", 10, 25, 2, 0, Qt::Key_Up, 10, 9, 1, 9},
        KeyMoveCase{"DownInsideThePage", 10, 25, 1, 3, Qt::Key_Down, 3, 4, 1, 4},
        KeyMoveCase{"RightToTheFirstRowOfTheNextPage", 10, 25, 2, 4, Qt::Key_Right, 14, 20, 3, 0},
        KeyMoveCase{"RightOntoAShortLastPage", 10, 21, 2, 4, Qt::Key_Right, 14, 20, 3, 0},
        KeyMoveCase{"LeftToTheLastRowOfThePreviousPage", 10, 25, 2, 5, Qt::Key_Left, 15, 9, 1, 9},
        KeyMoveCase{"UpOnPositionZero", 10, 25, 1, 0, Qt::Key_Up, std::nullopt, 0, 0, 0},
        KeyMoveCase{"DownOnTheLastRecord", 10, 25, 3, 4, Qt::Key_Down, std::nullopt, 0, 0, 0},
        KeyMoveCase{"RightOnTheLastPage", 10, 25, 3, 1, Qt::Key_Right, std::nullopt, 0, 0, 0},
        KeyMoveCase{"LeftOnTheFirstPage", 10, 25, 1, 1, Qt::Key_Left, std::nullopt, 0, 0, 0},
        KeyMoveCase{"SinglePageDown", -1, 7, 1, 3, Qt::Key_Down, 3, 4, 1, 4},
        KeyMoveCase{"SinglePageHasNoSideMoves", -1, 7, 1, 3, Qt::Key_Right, std::nullopt, 0, 0, 0},
        KeyMoveCase{"NoTakeCountsPagesOfTen", std::nullopt, 25, 1, 9, Qt::Key_Down, 9, 10, 2, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(KeysReorderTest, ControlArrowsMoveNothingWhileReorderingIsNotAllowed)
{
    struct Case
    {
        const char *name;
        void (*setUp)(FakeNavigation &);
    };
    for (const Case c :
         {Case{"search", [](FakeNavigation &n) { n.activeSearch = true; }},
          Case{"loading", [](FakeNavigation &n) { n.loading = true; }},
          Case{"fixed record", [](FakeNavigation &n) { n.fixedRecords = {103}; }},
          Case{"highlight off the page", [](FakeNavigation &n) { n.highlight = 12; }}}) {
        SCOPED_TRACE(c.name);
        buildReorder(25);
        keys->keyboardSelect(3);
        // Applied after the selection, which would otherwise overwrite the highlight of 12, a row
        // that a page of ten does not have.
        c.setUp(*nav);
        EXPECT_TRUE(press(Qt::Key_Down, Qt::ControlModifier)) << "handled all the same";
        settle();
        EXPECT_TRUE(nav->reorders.empty());
        // A plain Down would have moved the highlight from 3 to 4.
        EXPECT_EQ(nav->highlight, c.name == std::string("highlight off the page") ? 12 : 3)
            << "no plain Down either";
    }
}

TEST_F(KeysReorderTest, ControlArrowsWaitForTheMoveBeingPersisted)
{
    build(25, 10, true);
    keys->keyboardSelect(3);
    EXPECT_TRUE(press(Qt::Key_Down, Qt::ControlModifier));
    // The first move is still unanswered, so the second press is swallowed and not queued.
    EXPECT_TRUE(press(Qt::Key_Down, Qt::ControlModifier));
    EXPECT_EQ(nav->reorders.size(), 1u);
    pressAt(rowCentre(5));
    EXPECT_FALSE(reorder->hasDrag()) << "no drag either";
    releaseAt(rowCentre(5));
}

TEST_F(KeysReorderTest, ControlArrowsInTheSearchBoxAreTheBoxs)
{
    buildReorder(25);
    keys->keyboardSelect(3);
    nav->search->setFocus();
    QApplication::processEvents();
    // False means the key handler leaves the key to the search box, although a row is highlighted.
    EXPECT_FALSE(press(Qt::Key_Down, Qt::ControlModifier));
    EXPECT_TRUE(nav->reorders.empty());
}

TEST_F(KeysReorderTest, ListGoneDuringADragOrAMoveLeavesNothingBehind)
{
    build(25, 10, true);
    pressAt(rowCentre(2));
    moveTo(slotLine(6));
    ASSERT_TRUE(reorder->isDragging());
    // Destroyed in the middle of a drag: the overlay, the application-wide Escape filter and the
    // key handler's reference all have to go with it.
    delete reorder;
    reorder = nullptr;
    EXPECT_EQ(nav->area->findChild<DataListReorderOverlay *>(), nullptr);
    releaseAt(slotLine(6));
    const std::size_t pageKeys = page->keys.size();
    QTest::keyClick(nav->search, Qt::Key_Escape);
    EXPECT_EQ(page->keys.size(), pageKeys + 1) << "no Escape filter left on the application";
    EXPECT_TRUE(press(Qt::Key_Escape)) << "the key handler no longer refers to the reordering";
    ASSERT_TRUE(waitUntil([&] { return nav->escapes == 1; }));

    // A second object on the same list and key handler must work like the first, which shows that
    // the earlier one was fully detached.
    reorder = new DataListReorder(*nav, *keys, page.get());
    reorder->attach();
    keys->keyboardSelect(3);
    EXPECT_TRUE(press(Qt::Key_Down, Qt::ControlModifier));
    ASSERT_EQ(nav->reorders.size(), 1u);
    delete reorder;
    reorder = nullptr;
    // The answer arrives after its receiver is gone. It must neither touch the deleted object nor
    // cause a reload.
    nav->answerReorder(true);
    processEventsFor(20ms);
    EXPECT_TRUE(nav->loads.empty());
}

} // namespace
} // namespace zavo::test
