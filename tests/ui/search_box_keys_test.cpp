/*
 * Sends key presses and clicks to a ZavoDataListSearchBox and checks that its mode, its drop-down
 * and the filter map it shares with the list stay in step. A typical test calls makeBox, enters
 * field entry with "/" or pickField, types, then reads the map through value() or the signals the
 * fixture recorded. Writes to the map show right after the key, but filter announcements and the
 * effects of a mouse press come later, so settle() runs before those are read. Two tests look at
 * other things: where the drop-down sits and scrolls, and a language change in the middle of an
 * entry.
 */
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "search_fixture.h"

#include <QScrollBar>

#include <cmath>

namespace zavo::test {
namespace {

using Mode = ZavoDataListSearchBox::Mode;

TEST_F(SearchBoxTest, TypingWritesTheSearchTextAndGoesBackToPageOneWithoutLoading)
{
    // Starting on page 3 makes the reset to 1 visible.
    filters->insert(QStringLiteral("_Page"), 3);
    // Without fields there is no field entry: "/" stays ordinary text and the filters button is
    // hidden.
    makeBox({});
    type(QStringLiteral("/ab"));
    EXPECT_EQ(value(QStringLiteral("search")).toString(),
              QStringLiteral("/ab")); // no fields: "/" is text
    EXPECT_EQ(value(QStringLiteral("_Page")).toInt(), 1);
    // Only the latest query is compared, so the test does not fix how many signals the three key
    // clicks send.
    EXPECT_EQ(queries.last(), QStringLiteral("/ab"));
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_EQ(box->mode(), Mode::plain);
    EXPECT_FALSE(box->filtersButton()->isVisibleTo(box));

    key(Qt::Key_Return);
    EXPECT_EQ(applied, QStringList{QStringLiteral("/ab")});
}

TEST_F(SearchBoxTest, SlashOpensTheFieldDropdownWhichNarrowsAsTheUserTypes)
{
    makeBox();
    EXPECT_TRUE(box->filtersButton()->isVisibleTo(box));
    type(QStringLiteral("/"));
    EXPECT_EQ(box->mode(), Mode::pickingField);
    // The slash is taken as a command: it neither stays in the line edit nor creates a "search"
    // entry in the map.
    EXPECT_EQ(box->lineEdit()->text(), QString());
    ASSERT_TRUE(box->dropdown());
    EXPECT_EQ(box->dropdown()->entries().size(), 5);
    EXPECT_FALSE(filters->contains(QStringLiteral("search")));

    key(Qt::Key_Down);
    EXPECT_EQ(box->highlightedFieldIndex(), 1);
    // Matching ignores case and looks at the display name, so "TOT" leaves one entry of the five.
    // The highlight stood on 1, which that shorter list no longer has, and must come back to 0.
    type(QStringLiteral("TOT"));
    EXPECT_EQ(box->dropdown()->entries(), QStringList{QStringLiteral("Total HT min")});
    EXPECT_EQ(box->highlightedFieldIndex(), 0);
    EXPECT_TRUE(box->lineEdit()->hasFocus()) << "the drop-down never takes the focus";
}

TEST_F(SearchBoxTest, ArrowsMoveAndWrapTheHighlightOfBothDropdowns)
{
    makeBox();
    type(QStringLiteral("/"));
    struct Step
    {
        Qt::Key key;
        int field;
    };
    // The field highlight starts at 0 of five entries. Up wraps to 4, Down wraps back to 0, Down
    // goes to 1 and Up returns to 0. The box and the drop-down each report the highlight, and the
    // two must agree after every key.
    for (const Step step :
         {Step{Qt::Key_Up, 4}, Step{Qt::Key_Down, 0}, Step{Qt::Key_Down, 1}, Step{Qt::Key_Up, 0}}) {
        key(step.key);
        EXPECT_EQ(box->highlightedFieldIndex(), step.field);
        EXPECT_EQ(box->dropdown()->highlighted(), step.field);
    }
    // Five steps over five entries make a full circle: 1, 2, 3, 4, 0.
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_Down);
    EXPECT_EQ(box->highlightedFieldIndex(), 0)
        << "down past the last field comes back to the first";

    key(Qt::Key_Return); // Statut, three values
    ASSERT_EQ(box->mode(), Mode::enteringValue);
    // Unlike the field list, the value list opens with no highlight, so that Enter without an
    // arrow key can mean something other than "take the first value".
    EXPECT_EQ(box->highlightedValueIndex(), std::nullopt);
    struct ValueStep
    {
        Qt::Key key;
        int value;
    };
    // From no highlight, Up lands on 0 and not on the last value. The next Up wraps to 2, then
    // Down gives 0, 1, 2 and wraps to 0 again.
    for (const ValueStep step : {ValueStep{Qt::Key_Up, 0},
                                 ValueStep{Qt::Key_Up, 2},
                                 ValueStep{Qt::Key_Down, 0},
                                 ValueStep{Qt::Key_Down, 1},
                                 ValueStep{Qt::Key_Down, 2},
                                 ValueStep{Qt::Key_Down, 0}}) {
        key(step.key);
        EXPECT_EQ(box->highlightedValueIndex(), step.value);
    }
    // From nothing highlighted, Down also starts at the first value.
    box->leaveFieldEntry();
    // The highlight was on 0 when field entry was left. Picking the field again must forget it,
    // otherwise this Down would give 1.
    pickField(QStringLiteral("Statut"));
    key(Qt::Key_Down);
    EXPECT_EQ(box->highlightedValueIndex(), 0);
}

TEST_F(SearchBoxTest, ChoosingAFieldThenAValueMakesAChipAndLeavesFieldEntry)
{
    makeBox();
    // "stat" is enough, because of the five display names only "Statut" holds it, and Return takes
    // the highlighted first match.
    pickField(QStringLiteral("stat"));
    ASSERT_EQ(box->mode(), Mode::enteringValue);
    EXPECT_EQ(box->selectedField()->fieldName, QStringLiteral("status"));
    ASSERT_TRUE(box->selectedFieldChip());
    // The chip of a field still waiting for its value ends in " :", while a finished chip reads
    // "Statut: C".
    EXPECT_EQ(box->selectedFieldChip()->label(), QStringLiteral("Statut :"));
    EXPECT_EQ(box->selectedFieldChip()->color(), QColor(0xFFEF4444));
    EXPECT_EQ(box->lineEdit()->placeholderText(),
              tx("Search", "Recherche") + QStringLiteral(" Statut"));
    EXPECT_EQ(box->dropdown()->entries(),
              (QStringList{QStringLiteral("Q : Devis"),
                           QStringLiteral("C : Commande"),
                           QStringLiteral("F : Facture")}));

    type(QStringLiteral("com"));
    // Typed text puts a "Contient" entry in front of the values that match it. "com" is found in
    // the label "Commande", not in the code "C".
    EXPECT_EQ(box->dropdown()->entries(),
              (QStringList{QStringLiteral("Contient : com"), QStringLiteral("C : Commande")}));
    // The first Down reaches "Contient : com" at 0, the second "C : Commande" at 1. With a single
    // Down the filter would be the text "com" instead of the code "C".
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);

    EXPECT_EQ(value(QStringLiteral("status")).toString(), QStringLiteral("C"));
    EXPECT_EQ(chipLabels(), QStringList{QStringLiteral("Statut: C")});
    EXPECT_EQ(box->mode(), Mode::plain);
    EXPECT_EQ(box->lineEdit()->text(), QString());
    EXPECT_EQ(box->dropdown(), nullptr);
    EXPECT_EQ(box->selectedFieldChip(), nullptr);
    EXPECT_EQ(box->lineEdit()->placeholderText(), tx("Search", "Recherche"));
    EXPECT_TRUE(box->lineEdit()->hasFocus());
    // The map, the chip and the mode change during the key press, whereas filterChanged is sent
    // later. A check of the announcement before settle() would find nothing.
    EXPECT_TRUE(announced.isEmpty()) << "announced after the frame";
    settle();
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced[0].first,
              (SearchFilter{QStringLiteral("status"),
                            QStringLiteral("Statut"),
                            QStringLiteral("C")}));
    EXPECT_TRUE(announced[0].second);
}

TEST_F(SearchBoxTest, TypedTextThatNoValueHoldsIsOfferedAsContientAndFiltersOnTheText)
{
    makeBox();
    pickField(QStringLiteral("Statut"));
    type(QStringLiteral("zz"));
    // In a listed value the first member is what gets filtered on, such as "C". In this typed
    // entry, flagged true, the first member is only the caption and the second, "zz", goes into
    // the filter.
    EXPECT_EQ(box->visibleValues(),
              (QList<SearchFilterValue>{{QStringLiteral("Contient"), QStringLiteral("zz"), true}}));
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(value(QStringLiteral("status")).toString(), QStringLiteral("zz"));
    EXPECT_EQ(chipLabels(), QStringList{QStringLiteral("Statut: zz")});

    // Enter without a highlight adds the typed text itself.
    pickField(QStringLiteral("Fourn"));
    type(QStringLiteral("ACME"));
    key(Qt::Key_Return);
    // The supplier field is a multi field, so even one text is written as a string list and not as
    // a plain string.
    EXPECT_EQ(value(QStringLiteral("supplier_code")).toStringList(),
              QStringList{QStringLiteral("ACME")});
}

TEST_F(SearchBoxTest, APressOnAnEntryAppliesToThatEntryEvenWhenThePressTookTheFocusAway)
{
    makeBox();
    // A window that takes the focus on a click: the press on the drop-down first
    // moves the focus out of the box, which leaves field entry and closes it.
    window->setFocusPolicy(Qt::ClickFocus);
    type(QStringLiteral("/"));
    SearchDropdown *fields = box->dropdown();
    ASSERT_TRUE(fields);
    // The entry's rectangle is worked out before the click. After it, `fields` is not used again,
    // since losing the focus closes the drop-down it points to.
    QTest::mouseClick(fields->viewport(), Qt::LeftButton, {}, fields->entryRect(1).center());
    settle();
    // Without this count the test could pass on a press that never moved the focus, and the case
    // it is meant for would go unnoticed.
    EXPECT_EQ(focusLosses, 1) << "the press did take the focus away first";
    ASSERT_EQ(box->mode(), Mode::enteringValue);
    EXPECT_EQ(box->selectedField()->fieldName, QStringLiteral("supplier_code"));
    EXPECT_TRUE(box->lineEdit()->hasFocus());

    pickField(QStringLiteral("Statut"));
    SearchDropdown *values = box->dropdown();
    // Entry 2 is "F : Facture". The same press that takes the focus away must still apply to the
    // value list.
    QTest::mouseClick(values->viewport(), Qt::LeftButton, {}, values->entryRect(2).center());
    settle();
    EXPECT_EQ(value(QStringLiteral("status")).toString(), QStringLiteral("F"));
    EXPECT_EQ(box->mode(), Mode::plain);
}

TEST_F(SearchBoxTest, SearchTextThatLeavesTheBoxStopsFiltering)
{
    filters->insert(QStringLiteral("_Page"), 4);
    makeBox();
    type(QStringLiteral("abc"));
    ASSERT_EQ(value(QStringLiteral("search")).toString(), QStringLiteral("abc"));
    // Opening field entry empties the line edit, so the search text has to leave the map as well.
    // Otherwise the list would stay narrowed by "abc" with nothing on screen to explain it.
    box->filtersButton()->click();
    EXPECT_EQ(box->mode(), Mode::pickingField);
    EXPECT_EQ(box->lineEdit()->text(), QString());
    // toString() gives an empty string both for a missing key and for an empty value, so either
    // way of clearing the search passes.
    EXPECT_EQ(value(QStringLiteral("search")).toString(), QString())
        << "no search the user cannot see";
    EXPECT_EQ(queries.last(), QString());
    EXPECT_TRUE(box->lineEdit()->hasFocus());

    box->leaveFieldEntry();
    type(QStringLiteral("def"));
    // With the whole text selected, "/" replaces "def" and ends up alone in the box, which opens
    // field entry just as it does in an empty box.
    box->lineEdit()->selectAll();
    type(QStringLiteral("/")); // replaces the text by "/"
    EXPECT_EQ(box->mode(), Mode::pickingField);
    EXPECT_EQ(value(QStringLiteral("search")).toString(), QString());
}

TEST_F(SearchBoxTest, EnterSubmitsByMode)
{
    makeBox();
    type(QStringLiteral("x"));
    // Key_Enter is the keypad's key and Key_Return the main one. Both must submit, so this test
    // uses the two of them.
    key(Qt::Key_Enter);
    EXPECT_EQ(applied, QStringList{QStringLiteral("x")});

    // A selected field without text nor highlight: the list's first row.
    pickField(QStringLiteral("Fournisseur"));
    // The supplier field has no listed values, so there is nothing to highlight. Enter then asks
    // for the first row and does not submit a search: `applied` keeps its one earlier text.
    key(Qt::Key_Return);
    EXPECT_EQ(firstRowRequests, 1);
    EXPECT_EQ(applied.size(), 1);

    // Picking with an empty list of fields: nothing is chosen.
    box->leaveFieldEntry();
    box->startFieldPicking();
    // No display name holds "nothing", so Return has no field to take and the box stays in picking
    // mode.
    type(QStringLiteral("nothing"));
    key(Qt::Key_Return);
    EXPECT_EQ(box->mode(), Mode::pickingField);
}

TEST_F(SearchBoxTest, EscapeLeavesFieldEntryFirstThenReachesTheList)
{
    makeBox();
    pickField(QStringLiteral("Statut"));
    key(Qt::Key_Escape);
    EXPECT_EQ(box->mode(), Mode::plain);
    EXPECT_EQ(box->dropdown(), nullptr);
    EXPECT_TRUE(box->lineEdit()->hasFocus());
    // The Escape that leaves field entry is used up there and is not reported. Only the next one,
    // pressed in plain mode, counts.
    EXPECT_EQ(escapes, 0);
    key(Qt::Key_Escape);
    EXPECT_EQ(escapes, 1);
    EXPECT_TRUE(window->unhandledKeys.isEmpty()) << "consumed with keyboard navigation";

    // Without keyboard navigation Escape is reported and goes on to the page.
    box->setKeyboardNavigation(false);
    key(Qt::Key_Escape);
    EXPECT_EQ(escapes, 2);
    EXPECT_EQ(window->unhandledKeys, QList<int>{Qt::Key_Escape});
}

TEST_F(SearchBoxTest, TheListKeyHandlerGetsEscapeDownTabAndFunctionKeys)
{
    makeBox();
    QList<int> forwarded;
    bool handles = true;
    // `handles` is captured by reference, so changing it later changes the handler's answer. True
    // means the key was consumed, false lets it go on to the parent widgets.
    box->setListKeyHandler([&](QKeyEvent *event) {
        forwarded.append(event->key());
        return handles;
    });
    pickField(QStringLiteral("Statut"));
    // Once a handler is set, Escape goes to it first. It answers true here, so the box must not
    // leave field entry on its own.
    key(Qt::Key_Escape); // the list runs the whole cascade (highlight first)
    EXPECT_EQ(box->mode(), Mode::enteringValue);
    key(Qt::Key_Down); // drop-down open: moves the value highlight
    EXPECT_EQ(box->highlightedValueIndex(), 0);
    box->leaveFieldEntry();
    key(Qt::Key_Down);
    key(Qt::Key_Tab);
    key(Qt::Key_F2);
    key(Qt::Key_Up);
    // Two Down keys were sent but only one is listed: the one pressed while the value drop-down
    // was open stayed in the box.
    EXPECT_EQ(forwarded, (QList<int>{Qt::Key_Escape, Qt::Key_Down, Qt::Key_Tab, Qt::Key_F2}));
    EXPECT_EQ(window->unhandledKeys, QList<int>{Qt::Key_Up})
        << "Up without a drop-down is left to others";

    // A function key the list does not handle reaches the page.
    handles = false;
    key(Qt::Key_F3);
    EXPECT_EQ(window->unhandledKeys.last(), Qt::Key_F3);

    // Without keyboard navigation Tab moves the focus on, Down goes nowhere.
    box->setKeyboardNavigation(false);
    forwarded.clear();
    key(Qt::Key_Down);
    key(Qt::Key_Tab);
    // The handler is still set, yet without keyboard navigation neither key is offered to it. Tab
    // falls back to Qt's usual focus move, which ends on the other line edit.
    EXPECT_TRUE(forwarded.isEmpty());
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(SearchBoxTest, LosingTheFocusLeavesFieldEntryAndKeepsTheChips)
{
    makeBox();
    box->addFilter(statusField(), QStringLiteral("Q"));
    pickField(QStringLiteral("Fournisseur"));
    type(QStringLiteral("AC"));
    // "AC" is an unfinished value. Moving the focus away drops it without making a chip and
    // without turning it into search text, while the finished "Statut: Q" stays.
    other->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(box->mode(), Mode::plain);
    EXPECT_EQ(box->lineEdit()->text(), QString());
    EXPECT_EQ(box->dropdown(), nullptr);
    EXPECT_EQ(focusLosses, 1);
    EXPECT_EQ(chipLabels(), QStringList{QStringLiteral("Statut: Q")});
    EXPECT_EQ(box->searchQuery(), QString());
}

TEST_F(SearchBoxTest, InitialSearchIsShownAndAppliedOnPageOne)
{
    filters->insert(QStringLiteral("_Page"), 3);
    makeBox();
    // A search given by code resets the page just as typing does: 3 becomes 1.
    box->applyInitialSearch(QStringLiteral("vis"));
    EXPECT_EQ(box->lineEdit()->text(), QStringLiteral("vis"));
    EXPECT_EQ(box->searchQuery(), QStringLiteral("vis"));
    EXPECT_EQ(value(QStringLiteral("search")).toString(), QStringLiteral("vis"));
    EXPECT_EQ(value(QStringLiteral("_Page")).toInt(), 1);
}

} // namespace
} // namespace zavo::test

namespace zavo::test {
namespace {

TEST_F(SearchBoxTest, TheValueDropdownHangsUnderTheBoxAndScrollsTheHighlightToItsMiddle)
{
    SearchFilterField many{QStringLiteral("code"), QStringLiteral("Code")};
    // Twenty entries are twice what the drop-down may show (800 against 400), so it has to scroll.
    for (int i = 0; i < 20; ++i)
        many.values.append({QString::number(i), QStringLiteral("Valeur %1").arg(i)});
    makeBox({many});
    pickField(QStringLiteral("Code"));
    SearchDropdown *values = box->dropdown();
    ASSERT_TRUE(values);
    EXPECT_EQ(values->parentWidget(), window.get()) << "a child of the window, not a popup";
    EXPECT_FALSE(values->isWindow());
    EXPECT_EQ(values->focusPolicy(), Qt::NoFocus);

    // Expected sizes go through the same scale as the box, so the test does not depend on raw
    // pixels. Positions are rounded to the nearest pixel and sizes are rounded up.
    const Scale scale = Scale::of(box);
    const QWidget *field = box->lineEdit()->parentWidget();
    const QPoint fieldTop = field->mapTo(window.get(), QPoint(0, 0));
    EXPECT_EQ(values->pos(), fieldTop + QPoint(0, int(std::round(scale.sh(40)))));
    EXPECT_EQ(values->width(), int(std::ceil(scale.sw(300))));
    EXPECT_EQ(values->height(), int(std::ceil(scale.sh(400))))
        << "20 entries of 40 exceed the 400 limit";

    // The first Down lands on 0, so eleven are needed to reach index 10.
    for (int i = 0; i < 11; ++i)
        key(Qt::Key_Down);
    ASSERT_EQ(box->highlightedValueIndex(), 10);
    const double entry = scale.sh(40);
    // The entry's top, less half the room left around it in the viewport, puts it in the middle.
    // With entries of 40 and a viewport of 400 that is 400 - 180 = 220.
    const int expected = int(std::round(10 * entry - (values->viewport()->height() - entry) / 2));
    EXPECT_EQ(values->scrollTarget(), expected);
    // Eleven Ups in all: ten go from 10 to 0 and the last wraps to 19. Centring that entry would
    // ask for 760 - 180 = 580 in the same example, beyond the end of the scroll range.
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    for (int i = 0; i < 9; ++i)
        key(Qt::Key_Up);
    EXPECT_EQ(box->highlightedValueIndex(), 19);
    EXPECT_EQ(values->scrollTarget(), values->verticalScrollBar()->maximum())
        << "clamped at the end";
}

} // namespace
} // namespace zavo::test

namespace zavo::test {
namespace {

TEST_F(SearchBoxTest, TextsFollowALanguageChangeWithoutLosingTheEntry)
{
    // The default locale belongs to the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    makeBox();
    EXPECT_EQ(box->filtersButton()->text(), QStringLiteral("Filters"));
    pickField(QStringLiteral("Statut"));
    type(QStringLiteral("De"));
    EXPECT_EQ(box->lineEdit()->placeholderText(), QStringLiteral("Search Statut"));

    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers the event before it returns, so the new texts can be read without
    // settle(). Only captions change: the typed "De" and the mode must survive.
    QApplication::sendEvent(box, &change);
    EXPECT_EQ(box->filtersButton()->text(), QStringLiteral("Filtres"));
    EXPECT_EQ(box->lineEdit()->placeholderText(), QStringLiteral("Recherche Statut"));
    EXPECT_EQ(box->lineEdit()->text(), QStringLiteral("De"));
    EXPECT_EQ(box->mode(), ZavoDataListSearchBox::Mode::enteringValue);
    QLocale::setDefault(saved);
}

} // namespace
} // namespace zavo::test
