// The multi-select: chips in the trigger, the overlay's filter, counter and
// buttons, and the lists it hands to its owner.
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "dialog_fixture.h"
#include "theme/components/zavo_multi_select.h"

#include <QTest>
#include <QToolButton>

namespace zavo::test {
namespace {

using Item = ZavoMultiSelectItem<int, QString>;
using Select = ZavoMultiSelect<int, QString>;

// Plays the owner of one select placed in the window of the base fixture. Changes come back
// through onChanged into handed, where the tests read them.
class MultiSelectTest : public DialogWindowTest
{
protected:
    // Without an emptyText the widget falls back to its own text, which the first test expects to
    // be "All". A test that calls this twice deletes the first select itself, since the member
    // holds one pointer.
    Select *make(QList<Item> chosen, std::optional<QString> emptyText = std::nullopt)
    {
        Select::Params params;
        params.items = items;
        params.selectedItems = std::move(chosen);
        params.itemLabel = [](const Item &item) { return item.data; };
        params.emptyText = std::move(emptyText);
        // Reads the member select when it runs, not when it is built, so it may be written before
        // the widget exists but must not be called before the assignment below.
        params.onChanged = [this](const QList<Item> &next) {
            handed.append(next);
            select->setSelectedItems(next); // the owner rebuilds with the new list
        };
        // The window is the Qt parent and destroys the select with itself; a test may also delete
        // it earlier, as Qt then takes it off its parent.
        select = new Select(params, window.get());
        window->layout()->addWidget(select);
        select->show();
        // Lets the pending show and layout events through, so that clicks and focus meet a widget
        // in its place.
        QApplication::processEvents();
        return select;
    }
    static QList<int> values(const QList<Item> &list)
    {
        QList<int> out;
        for (const Item &item : list)
            out << item.value;
        return out;
    }

    // The entry at index i has the value i + 1, which the tests use to go from rows to expected
    // values. The accents and the shared "ab" of Abats and Crabe serve the filter test.
    QList<Item> items
        = {{1, "Fruit"}, {2, "Légume"}, {3, "Élevage"}, {4, "Abats"}, {5, "Crabe"}, {6, "Lait"}};
    // One list for each change, oldest first, so both the number of changes and the order within
    // each list can be checked.
    QList<QList<Item>> handed;
    Select *select = nullptr;
};

TEST_F(MultiSelectTest, TriggerShowsEmptyTextOrThreeChipsAndTheRest)
{
    make({});
    EXPECT_EQ(select->emptyText(), "All");
    EXPECT_TRUE(select->chipLabels().isEmpty());
    EXPECT_EQ(select->clearButton(), nullptr);
    delete select;

    // Chips follow the order of choice, not that of the items: values 5, 1 and 3 get a chip each,
    // and the two left, Légume and Lait, are counted as "+2".
    make({items[4], items[0], items[2], items[1], items[5]});
    EXPECT_EQ(select->chipLabels(), (QList<QString>{"Crabe", "Fruit", "Élevage", "+2"}));
    EXPECT_NE(select->clearButton(), nullptr);
    delete select;

    make({}, QStringLiteral("Select one or many representative..."));
    EXPECT_EQ(select->emptyText(), "Select one or many representative...");
}

TEST_F(MultiSelectTest, ChosenEntriesMadeOfOtherObjectsTickByValue)
{
    // The label differs from that of the entry of value 2 on purpose: a comparison of labels would
    // leave the row at index 1 without its tick.
    make({Item{2, "another label object"}});
    select->openOverlay();
    const auto rows = select->shownRows();
    // Stops here on a wrong count, as the loop below would otherwise compare rows that do not
    // match the items.
    ASSERT_EQ(rows.size(), items.size());
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].second, i == 1) << i;
}

TEST_F(MultiSelectTest, ToggleRemovesThenAppendsAtTheEnd)
{
    make({items[0], items[1], items[2]});
    select->openOverlay();
    // Row 0 is Fruit both times, since a toggle does not reorder the rows: the first call takes 1
    // out and leaves 2, 3, the second puts it back last as 2, 3, 1.
    select->toggleShownRow(0);
    select->toggleShownRow(0);
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(values(handed[0]), (QList<int>{2, 3}));
    EXPECT_EQ(values(handed[1]), (QList<int>{2, 3, 1}));
    EXPECT_TRUE(select->isOverlayShown());
}

TEST_F(MultiSelectTest, FilterIgnoresCaseNotAccentsAndAllChoosesEverything)
{
    make({});
    select->openOverlay();
    // "ab" is found inside Crabe as well as at the start of Abats, so the filter looks anywhere in
    // the label. "ele" finds nothing because the É of Élevage is not taken for an e.
    const struct
    {
        const char *search;
        QStringList shown;
    } cases[] = {
        {"fru", {"Fruit"}},
        {"ele", {}},
        {"ab", {"Abats", "Crabe"}},
        {"", {"Fruit", "Légume", "Élevage", "Abats", "Crabe", "Lait"}},
    };
    for (const auto &c : cases) {
        // Each search replaces the one before, as the field is kept from one row to the next.
        select->searchField()->lineEdit()->selectAll();
        QTest::keyClicks(select->searchField()->lineEdit(), c.search);
        // An empty search has no key to type over the selection, so Backspace deletes it.
        if (!*c.search)
            QTest::keyClick(select->searchField()->lineEdit(), Qt::Key_Backspace);
        QStringList shown;
        for (const auto &row : select->shownRows())
            shown << row.first;
        EXPECT_EQ(shown, c.shown) << c.search;
        EXPECT_EQ(select->showsNoResult(), c.shown.isEmpty()) << c.search;
    }
    // The filter leaves two rows, yet the button must choose the six items, hidden ones included.
    select->searchField()->lineEdit()->selectAll();
    QTest::keyClicks(select->searchField()->lineEdit(), "ab");
    select->pressSelectAll();
    EXPECT_EQ(values(handed.last()), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(select->counterText(), "6 selected");
    select->pressClearAll();
    EXPECT_TRUE(handed.last().isEmpty());
}

TEST_F(MultiSelectTest, ClickOutsideClosesAndForgetsTheSearch)
{
    make({});
    QTest::mouseClick(select->trigger(), Qt::LeftButton);
    ASSERT_TRUE(select->isOverlayShown());
    EXPECT_EQ(select->overlay()->parentWidget(), window.get()); // a child of the window, not a popup
    EXPECT_EQ(QApplication::focusWidget(), select->searchField()->lineEdit());
    QTest::keyClicks(select->searchField()->lineEdit(), "fru");
    EXPECT_EQ(select->shownRows().size(), 1);

    // The two ways of closing differ: the trigger keeps "fru", while the click on another widget
    // further down empties the search, so the next opening lists the six items again.
    QTest::mouseClick(select->trigger(),
                      Qt::LeftButton); // a second click closes and keeps the search
    EXPECT_FALSE(select->isOverlayShown());
    EXPECT_EQ(select->searchText(), "fru");

    QTest::mouseClick(select->trigger(), Qt::LeftButton);
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_FALSE(select->isOverlayShown());
    EXPECT_EQ(select->searchText(), "");
    select->openOverlay();
    EXPECT_EQ(select->shownRows().size(), items.size());
}

// Worked by the keys alone: Tab stops on the trigger, Enter opens the list
// with the keys in its search, Down walks the rows, Space ticks the focused
// one (the keys stay on it as the list is made again), Tab goes round the
// open list, Escape closes it and gives the keys back to the trigger.
TEST_F(MultiSelectTest, TheKeysOpenWalkTickAndCloseTheList)
{
    make({});
    first->setFocus(Qt::TabFocusReason);
    // The bound makes a trigger that Tab cannot reach fail on the next line instead of looping for
    // ever.
    for (int i = 0; i < 5 && QApplication::focusWidget() != select->trigger(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), select->trigger()) << "a stop of Tab";
    QTest::keyClick(select->trigger(), Qt::Key_Return);
    ASSERT_TRUE(select->isOverlayShown());
    QWidget *search = select->searchField()->lineEdit();
    EXPECT_EQ(QApplication::focusWidget(), search);
    // Four labels hold an "a": Élevage, Abats, Crabe and Lait, in this order.
    QTest::keyClicks(search, "a");
    const int shown = int(select->shownRows().size());
    ASSERT_GE(shown, 3) << "Abats, Crabe, Lait...";
    // The first Down leaves the search for the first row, the next goes to the second, Abats. The
    // later keys are sent to whatever has the focus, since it moves with each step.
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_FALSE(handed.isEmpty());
    EXPECT_EQ(handed.last().size(), 1);
    EXPECT_EQ(handed.last().first().data, select->shownRows().value(1).first) << "the second row shown";
    EXPECT_TRUE(select->shownRows().value(1).second);
    // Read again after Space, because the row that had the focus before may have been replaced
    // when the list was made again.
    QWidget *row = QApplication::focusWidget();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(select->overlay()->isAncestorOf(row)) << "the keys stay in the list";
    QTest::keyClick(row, Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), search) << "Up from the first row goes back to the search";

    // Tab goes round the open list, never out of it.
    for (int i = 0; i < shown + 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(select->overlay()->isAncestorOf(QApplication::focusWidget()));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(select->isOverlayShown());
    EXPECT_EQ(QApplication::focusWidget(), select->trigger());
    QTest::keyClick(select->trigger(), Qt::Key_Down);
    EXPECT_TRUE(select->isOverlayShown()) << "Down opens it too";
}

TEST_F(MultiSelectTest, ChipCloseAndClearButtonsChangeWithoutOpening)
{
    // The overlay is not opened first: clearing hands over an empty list straight from the closed
    // trigger.
    make({items[0], items[1]});
    select->clearButton()->click();
    EXPECT_TRUE(handed.last().isEmpty());
    EXPECT_FALSE(select->isOverlayShown());
}

} // namespace
} // namespace zavo::test
