// The table's key table, page turns and the Escape cascade, against a fake list.
#include "keys_fixture.h"
#include "wait_for.h"

namespace zavo::test {
namespace {

enum class Focus { table, search };

// The cases are filled in by position, so the order of the fields matters.
struct KeyCase
{
    // Becomes the name of the test, so it must be unique and made of letters, digits and
    // underscores.
    const char *name;
    std::optional<int> highlightBefore;
    Focus focusBefore;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool handled;
    std::optional<int> highlightAfter;
    Focus focusAfter;
};

class KeysTableKeys
    : public KeysTest
    , public ::testing::WithParamInterface<KeyCase>
{};

// Runs once per case: sets highlight and focus, sends one key, then compares the result, the
// highlight and the focus.
TEST_P(KeysTableKeys, FollowsTheKeyTable)
{
    const KeyCase &c = GetParam();
    build(25); // page 1 of 3, 10 rows
    // F1 and F3 have actions; the gap at F2 serves the case of an absent key.
    nav->functionKeys = {1, 3};
    // Set directly and not through setHighlight(), so the record that belongs to it has to be set
    // as well.
    nav->highlight = c.highlightBefore;
    if (c.highlightBefore)
        nav->highlightedRecord = nav->recordAt(*c.highlightBefore);
    (c.focusBefore == Focus::search ? static_cast<QWidget *>(nav->search) : nav->area)->setFocus();
    QApplication::processEvents();

    EXPECT_EQ(press(c.key, c.modifiers, c.text), c.handled);
    EXPECT_EQ(nav->highlight, c.highlightAfter);
    EXPECT_EQ(nav->search->hasFocus(), c.focusAfter == Focus::search);
    // Holds for the whole table: none of its keys turns a page or moves a row.
    EXPECT_TRUE(nav->loads.empty());
    EXPECT_TRUE(nav->reorders.empty());
}

const auto none = std::nullopt;
const auto noMods = Qt::NoModifier;

// Ten rows are shown, so 9 is the last index and Down stays there. build() attaches no reordering
// by default, which is why Control+Down acts as a plain Down and goes from 2 to 3. The cases with
// the focus in the search box show which keys are left to the box: Up and the slash are, Down is
// not.
INSTANTIATE_TEST_SUITE_P(
    Keys,
    KeysTableKeys,
    ::testing::Values(
        KeyCase{"DownWithoutHighlightTakesFirstRow",
                none,
                Focus::search,
                Qt::Key_Down,
                noMods,
                {},
                true,
                0,
                Focus::table},
        KeyCase{"DownMovesOn", 4, Focus::table, Qt::Key_Down, noMods, {}, true, 5, Focus::table},
        KeyCase{
            "DownOnLastRowStays", 9, Focus::table, Qt::Key_Down, noMods, {}, true, 9, Focus::table},
        KeyCase{"UpMovesBack", 4, Focus::table, Qt::Key_Up, noMods, {}, true, 3, Focus::table},
        KeyCase{"UpOnFirstRowGoesToSearch",
                0,
                Focus::table,
                Qt::Key_Up,
                noMods,
                {},
                true,
                none,
                Focus::search},
        KeyCase{"UpWithoutHighlightTakesFirstRow",
                none,
                Focus::table,
                Qt::Key_Up,
                noMods,
                {},
                true,
                0,
                Focus::table},
        KeyCase{"UpIgnoredInSearch",
                none,
                Focus::search,
                Qt::Key_Up,
                noMods,
                {},
                false,
                none,
                Focus::search},
        KeyCase{"TabKeepsHighlight", 6, Focus::table, Qt::Key_Tab, noMods, {}, true, 6, Focus::table},
        KeyCase{"TabWithoutHighlightTakesFirstRow",
                none,
                Focus::table,
                Qt::Key_Tab,
                noMods,
                {},
                true,
                0,
                Focus::table},
        KeyCase{"SlashGoesToSearch",
                3,
                Focus::table,
                Qt::Key_Slash,
                noMods,
                "/",
                true,
                none,
                Focus::search},
        KeyCase{"SlashIgnoredInSearch",
                none,
                Focus::search,
                Qt::Key_Slash,
                noMods,
                "/",
                false,
                none,
                Focus::search},
        KeyCase{"SlashTypedWithShiftGoesToSearch",
                3,
                Focus::table,
                Qt::Key_Slash,
                Qt::ShiftModifier,
                "/",
                true,
                none,
                Focus::search},
        KeyCase{"FunctionKeyGiven", 2, Focus::table, Qt::Key_F1, noMods, {}, true, 2, Focus::table},
        KeyCase{"FunctionKeyAbsentReachesPage",
                2,
                Focus::table,
                Qt::Key_F2,
                noMods,
                {},
                false,
                2,
                Focus::table},
        KeyCase{"EnterWithoutHighlightReachesPage",
                none,
                Focus::table,
                Qt::Key_Return,
                noMods,
                {},
                false,
                none,
                Focus::table},
        KeyCase{
            "OtherKeyReachesPage", 2, Focus::table, Qt::Key_Home, noMods, {}, false, 2, Focus::table},
        KeyCase{"LetterReachesPage", 2, Focus::table, Qt::Key_A, noMods, "a", false, 2, Focus::table},
        KeyCase{"ControlDownWithoutReorderIsDown",
                2,
                Focus::table,
                Qt::Key_Down,
                Qt::ControlModifier,
                {},
                true,
                3,
                Focus::table}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(KeysTest, EnterOpensTheHighlightedRecordAndFunctionKeysRunTheirAction)
{
    build(25);
    nav->functionKeys = {1, 2, 3};
    ASSERT_TRUE(press(Qt::Key_Down));
    ASSERT_TRUE(press(Qt::Key_Down));
    EXPECT_TRUE(press(Qt::Key_Return));
    EXPECT_TRUE(press(Qt::Key_Enter));
    // Two Downs lead to row 0 and then row 1, which is record 101; Return and the keypad's Enter
    // each open it once.
    EXPECT_EQ(nav->taps, (std::vector<std::pair<int, int>>{{101, 1}, {101, 1}}));

    nav->hasTap = false;
    EXPECT_FALSE(press(Qt::Key_Return)) << "without onTap Enter goes on to the page";

    EXPECT_TRUE(press(Qt::Key_F3));
    EXPECT_TRUE(press(Qt::Key_F2));
    EXPECT_TRUE(press(Qt::Key_F1));
    // Logged in the order pressed, so each key ran its own action.
    EXPECT_EQ(nav->functionLog, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(nav->highlight, 1) << "function keys leave the highlight";
}

// The row's "⋮" menu, from the keyboard: the menu key or Shift+F10, as in
// any desktop program; a row without actions lets the key go on.
TEST_F(KeysTest, TheMenuKeyAndShiftF10OpenTheHighlightedRowsActions)
{
    build(25);
    nav->hasActions = true;
    EXPECT_FALSE(press(Qt::Key_Menu)) << "no row highlighted";
    ASSERT_TRUE(press(Qt::Key_Down));
    ASSERT_TRUE(press(Qt::Key_Down));
    EXPECT_TRUE(press(Qt::Key_Menu));
    EXPECT_TRUE(press(Qt::Key_F10, Qt::ShiftModifier));
    // No function keys are set up here, so without Shift the key finds no action.
    EXPECT_FALSE(press(Qt::Key_F10)) << "F10 alone is the page's";
    EXPECT_EQ(nav->actionMenus, (std::vector<int>{1, 1}));

    nav->hasActions = false;
    EXPECT_FALSE(press(Qt::Key_Menu));
    EXPECT_EQ(nav->actionMenus.size(), 2u);
}

TEST_F(KeysTest, KeyboardSelectChecksThePageAndTakesTheFocus)
{
    build(5);
    nav->search->setFocus();
    // Five rows have the indices 0 to 4, so 5 is the first one off the page.
    EXPECT_FALSE(keys->keyboardSelect(5));
    EXPECT_FALSE(keys->keyboardSelect(-1));
    EXPECT_TRUE(nav->highlightLog.empty()) << "an index off the page changes nothing";
    EXPECT_TRUE(nav->search->hasFocus());

    EXPECT_TRUE(keys->keyboardSelect(4));
    EXPECT_EQ(nav->highlightedRecord, 104);
    EXPECT_TRUE(nav->area->hasFocus());

    // Clearing the highlight counts as success, unlike an index off the page.
    EXPECT_TRUE(keys->keyboardSelect(std::nullopt));
    EXPECT_EQ(nav->highlight, std::nullopt);
    EXPECT_EQ(nav->highlightLog.back(), std::nullopt);
}

TEST_F(KeysTest, EmptyPageKeepsNoHighlight)
{
    // With no records there are zero pages and zero rows. The keys are still handled, but there is
    // no row to take and no page to load.
    build(0);
    EXPECT_TRUE(press(Qt::Key_Down));
    EXPECT_TRUE(press(Qt::Key_Tab));
    EXPECT_TRUE(press(Qt::Key_Right));
    EXPECT_EQ(nav->highlight, std::nullopt);
    EXPECT_TRUE(nav->loads.empty());
}

// --- page turns ---------------------------------------------------------------

TEST_F(KeysTest, RightHighlightsTheFirstRowOnlyOnceTheNextPageHasArrived)
{
    build(25);
    ASSERT_TRUE(press(Qt::Key_Down));
    ASSERT_TRUE(press(Qt::Key_Down));
    // Drops the entries from the two Downs, so whatever is logged from here on comes from the page
    // turn.
    nav->highlightLog.clear();

    EXPECT_TRUE(press(Qt::Key_Right));
    ASSERT_EQ(nav->loads.size(), 1u);
    EXPECT_EQ(nav->loads[0].page, 2);
    // Time for a highlight that does not wait for the load to show up.
    processEventsFor(20ms);
    EXPECT_TRUE(nav->highlightLog.empty()) << "no highlight before the page's answer";

    nav->answerLoad();
    ASSERT_TRUE(waitUntil([&] { return !nav->highlightLog.empty(); }));
    EXPECT_EQ(nav->highlight, 0);
    EXPECT_TRUE(press(Qt::Key_Return));
    ASSERT_EQ(nav->taps.size(), 1u);
    // Page 2 starts at position 10, which holds record 110.
    EXPECT_EQ(nav->taps[0], std::make_pair(110, 0)) << "Enter opens the first record of page 2";
}

TEST_F(KeysTest, PageTurnsAtTheEndsHighlightTheFirstRowOfThePageShown)
{
    struct Case
    {
        int startPage;
        int key;
    };
    for (const Case c : {Case{3, Qt::Key_Right}, Case{1, Qt::Key_Left}}) {
        SCOPED_TRACE(c.key);
        // Each round builds a new page and fake, so nothing carries over from the case before.
        build(25);
        if (c.startPage != 1) {
            // Turned on the fake directly and answered, so the row count fits the page; the log is
            // then cleared to leave room for requests made by the key alone.
            nav->goToPage(c.startPage);
            nav->answerLoad();
            nav->loads.clear();
        }
        // Away from row 0, so the check below shows that the key moved the highlight.
        nav->highlight = 3;
        EXPECT_TRUE(press(c.key));
        EXPECT_TRUE(nav->loads.empty());
        EXPECT_EQ(nav->highlight, 0);
        EXPECT_EQ(nav->currentPage(), c.startPage);
    }
}

TEST_F(KeysTest, LeftAndRightAreIgnoredInTheSearchBox)
{
    build(25);
    nav->search->setFocus();
    QApplication::processEvents();
    // False means the key went on unhandled. In a text box these keys move the cursor, so the list
    // must leave them alone there.
    EXPECT_FALSE(press(Qt::Key_Right));
    EXPECT_FALSE(press(Qt::Key_Left));
    EXPECT_TRUE(nav->loads.empty());
}

TEST_F(KeysTest, PageDownAndUpActAfterTheFrame)
{
    build(25);
    EXPECT_TRUE(press(Qt::Key_PageDown));
    // Checked before any event is processed; the request appears once the event loop runs.
    EXPECT_TRUE(nav->loads.empty()) << "the move waits for the current frame";
    ASSERT_TRUE(waitUntil([&] { return !nav->loads.empty(); }));
    EXPECT_EQ(nav->loads.back().page, 2);
    nav->answerLoad();
    ASSERT_TRUE(waitUntil([&] { return nav->highlight == 0; }));

    // Moves off row 0, so the wait below cannot be met by the highlight left from the first turn.
    nav->highlight = 5;
    EXPECT_TRUE(press(Qt::Key_PageUp));
    ASSERT_TRUE(waitUntil([&] { return nav->loads.size() == 2; }));
    EXPECT_EQ(nav->loads.back().page, 1);
    nav->answerLoad();
    ASSERT_TRUE(waitUntil([&] { return nav->highlight == 0; }));
}

TEST_F(KeysTest, ASupersededPageLeavesTheHighlightToTheLatestAnswer)
{
    build(35);
    EXPECT_TRUE(press(Qt::Key_Right));
    // The fake's page number moves with each request, so the second Right asks for page 3 although
    // page 2 has not been answered.
    EXPECT_TRUE(press(Qt::Key_Right));
    ASSERT_EQ(nav->loads.size(), 2u);
    EXPECT_EQ(nav->loads[1].page, 3);

    // Its number is 1 while the counter stands at 2, so its future resolves to false and must not
    // set a highlight.
    nav->answerLoad(0); // dropped: a newer request is out
    processEventsFor(20ms);
    EXPECT_TRUE(nav->highlightLog.empty());

    nav->answerLoad(1);
    ASSERT_TRUE(waitUntil([&] { return nav->highlight == 0; }));
    // Page 3 starts at position 20, record 120; the single log entry shows that the first answer
    // added none.
    EXPECT_EQ(nav->highlightedRecord, 120);
    EXPECT_EQ(nav->highlightLog.size(), 1u);
}

// --- Escape ---------------------------------------------------------------------

TEST_F(KeysTest, EscapeCancelsHighlightThenFieldEntryThenRunsTheEscapeAction)
{
    build(25);
    ASSERT_TRUE(press(Qt::Key_Down));
    // Highlight and field entry are both there to cancel, so the order of the cascade shows.
    nav->fieldEntry = true;

    EXPECT_TRUE(press(Qt::Key_Escape));
    EXPECT_EQ(nav->highlight, std::nullopt);
    EXPECT_TRUE(nav->search->hasFocus());
    EXPECT_TRUE(nav->fieldEntry) << "one thing per Escape";
    EXPECT_EQ(nav->escapes, 0);

    nav->area->setFocus(); // the box forwards its Escape the same way
    // The highlight is gone, so this Escape leaves the field entry and still does not run the
    // escape action.
    EXPECT_TRUE(press(Qt::Key_Escape));
    EXPECT_FALSE(nav->fieldEntry);
    EXPECT_EQ(nav->fieldEntryLeft, 1);
    EXPECT_TRUE(nav->search->hasFocus());
    EXPECT_EQ(nav->escapes, 0);

    EXPECT_TRUE(press(Qt::Key_Escape));
    // Even without a guard the action follows the future from confirmLeave(), so it is waited for.
    ASSERT_TRUE(waitUntil([&] { return nav->escapes == 1; }));

    // With nothing of its own to cancel and no action, Escape goes on to the
    // page, which goes back.
    nav->hasEscape = false;
    EXPECT_FALSE(press(Qt::Key_Escape));
    processEventsFor(10ms);
    EXPECT_EQ(nav->escapes, 1);
}

TEST_F(KeysTest, EscapeLeavesOnlyThroughThePageLeaveGuard)
{
    build(5);
    nav->hasGuard = true;

    EXPECT_TRUE(press(Qt::Key_Escape));
    ASSERT_EQ(nav->guards.size(), 1u);
    // Handled though nothing new happens; passed on, it could make the page go back while the
    // guard is still asking.
    EXPECT_TRUE(press(Qt::Key_Escape)) << "a second Escape while the guard asks";
    EXPECT_EQ(nav->guards.size(), 1u) << "the guard is asked once at a time";
    processEventsFor(10ms);
    EXPECT_EQ(nav->escapes, 0) << "the page is never left before the guard answers";

    nav->guards[0]->addResult(false);
    nav->guards[0]->finish();
    processEventsFor(20ms);
    EXPECT_EQ(nav->escapes, 0) << "the user kept the page";

    EXPECT_TRUE(press(Qt::Key_Escape));
    ASSERT_EQ(nav->guards.size(), 2u);
    // A cancelled future finishes without a result, so the handler has to check for one before
    // reading it.
    nav->guards[1]->future().cancel();
    nav->guards[1]->finish();
    processEventsFor(20ms);
    EXPECT_EQ(nav->escapes, 0) << "a guard that gives no answer keeps the page";

    EXPECT_TRUE(press(Qt::Key_Escape));
    // The waiting state must end on a cancel too, or Escape would stay blocked from then on.
    ASSERT_EQ(nav->guards.size(), 3u) << "a cancelled guard does not block the next Escape";
    nav->guards[2]->addResult(true);
    nav->guards[2]->finish();
    ASSERT_TRUE(waitUntil([&] { return nav->escapes == 1; }));
}

TEST_F(KeysTest, EscapeActionGoneWhileTheGuardAskedDoesNothing)
{
    build(5);
    nav->hasGuard = true;
    EXPECT_TRUE(press(Qt::Key_Escape));
    ASSERT_EQ(nav->guards.size(), 1u);
    // The action is gone between the question and the answer, so the handler has to ask
    // hasEscapeAction() again once the guard says yes.
    nav->hasEscape = false; // the page rebuilt the list without onEscape
    nav->guards[0]->addResult(true);
    nav->guards[0]->finish();
    processEventsFor(20ms);
    EXPECT_EQ(nav->escapes, 0);
}

TEST_F(KeysTest, KeysArrivingAfterTheListIsGoneAreHarmless)
{
    build(25);
    // Leaves two things pending when the handler is deleted: an unanswered load from Right and the
    // delayed move from Page Down.
    EXPECT_TRUE(press(Qt::Key_Right));
    EXPECT_TRUE(press(Qt::Key_PageDown));
    delete keys;
    keys = nullptr;
    // The promise lives in the fake, so it can still be answered; what was waiting for it must not
    // touch the deleted handler.
    nav->answerLoad();
    processEventsFor(20ms);
    EXPECT_TRUE(nav->highlightLog.empty());
    EXPECT_EQ(nav->loads.size(), 1u) << "the delayed Page Down died with its handler";
}

} // namespace
} // namespace zavo::test
