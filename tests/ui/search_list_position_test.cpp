/*
 * Runs the search box inside a real list, with requests answered by hand through `fake`. One group
 * of tests follows a list position on its round trip: openOnPage, some edits, leaveForDetail, then
 * reopen, after which page, text, chips and request are compared. The order inside those helpers
 * matters, because the controller can only report chips while a list is attached. The second group
 * sends keys to the box and checks which of them the list takes over.
 */
#include "data_list_fixture.h"
#include "notifier/providers/zavo_data_list_state_provider.h"
#include "search_fixture.h"

namespace zavo::test {
namespace {

// The search box inside a real list: what its edits load, and a main list's
// position saved around the visit of a record and given back through the
// list's controller.
class SearchInListTest : public DataListTest
{
protected:
    void SetUp() override
    {
        DataListTest::SetUp();
        // Only two fields here, one with listed values and one with dates. The list is created
        // later, from this config, so each test can still adjust it.
        config.searchFields = {statusField(), dateField()};
        config.onSearch = [this](const QString &text) { searched.append(text); };
        config.onFilterChanged = [this](const SearchFilter &chip, bool added) {
            changes.append({chip, added});
        };
    }

    // Asks the list each time, since reopen() builds a new list with a new box and a kept pointer
    // would dangle.
    ZavoDataListSearchBox *box() const { return list->searchBox(); }
    void typeInBox(const QString &text) { QTest::keyClicks(box()->lineEdit(), text); }
    void keyInBox(Qt::Key key) { QTest::keyClick(box()->lineEdit(), key); }
    // Needs at least one request to have been sent, as last() is not allowed on an empty list.
    QVariantMap lastRequest() const { return fake.requests.last().filters; }

    // Opens the list on `page`, answered.
    void openOnPage(int page)
    {
        config.controller = controller.get();
        createLoaded();
        controller->goToPage(page);
        // The move to another page sends a request, which has to be answered before the list
        // counts as being on that page.
        fake.answerLast();
        ASSERT_EQ(list->currentPage(), page);
    }

    // Leaves for a record: saves the position, the list page goes away.
    void leaveForDetail()
    {
        // Save before deleting the list: a controller without a list reports no chips, and they
        // would be lost from the position.
        provider.saveState(QStringLiteral("product_list"),
                           {controller->getCurrentPage(),
                            controller->getSearchQuery(),
                            controller->getFilters()});
        delete list;
        list = nullptr;
        // The next list gets a fresh controller, so nothing can survive the visit except what the
        // provider saved.
        controller = std::make_unique<ZavoDataListController<ListRecord>>();
    }

    // Builds the list page again from the saved position, as the route does.
    void reopen()
    {
        const std::optional<ListState> saved = provider.getState(QStringLiteral("product_list"));
        ASSERT_TRUE(saved);
        config.filters = makeFilterMap(20, {{QStringLiteral("_Page"), saved->page}});
        config.initialSearch = saved->query;
        config.controller = controller.get();
        // Taken before create(), so that the first load is part of the count.
        const int before = fake.count();
        create();
        // Once its fields are built, the page gives each chip back through its field.
        for (const SearchFilter &chip : saved->filters)
            for (const SearchFilterField &field : list->searchFields())
                if (field.fieldName == chip.fieldName)
                    controller->addFilter(field, chip.query);
        // The first load and one reload per chip; the latest answer applies.
        const int expected = before + 1 + int(saved->filters.size());
        // Chip reloads are sent a little later, so the test waits for them. With 4 requests before
        // and two saved chips, it waits for 4 + 1 + 2 = 7. Answering sooner could answer a request
        // that a later one replaces.
        ASSERT_TRUE(waitUntil([&] { return fake.count() == expected; }));
        fake.answerLast();
        ASSERT_FALSE(list->isLoading());
    }

    std::unique_ptr<ZavoDataListController<ListRecord>> controller
        = std::make_unique<ZavoDataListController<ListRecord>>();
    ZavoDataListStateProvider provider;
    QStringList searched;
    QList<std::pair<SearchFilter, bool>> changes;
};

TEST_F(SearchInListTest, AChipAddedOnPageThreeLoadsPageThreeAndEnterSearchesFromPageOne)
{
    openOnPage(3);
    const int before = fake.count();
    box()->focusSearch();
    typeInBox(QStringLiteral("/"));
    typeInBox(QStringLiteral("Stat"));
    // Return picks "Statut", Down highlights its first value, "Q", and the second Return makes the
    // chip.
    keyInBox(Qt::Key_Return);
    keyInBox(Qt::Key_Down);
    keyInBox(Qt::Key_Return);
    // The reload follows the announcement, which comes after the key press, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return fake.count() == before + 1; }));
    EXPECT_EQ(lastRequest().value(QStringLiteral("_Page")).toInt(), 3);
    EXPECT_EQ(lastRequest().value(QStringLiteral("status")).toString(), QStringLiteral("Q"));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_TRUE(changes[0].second);
    fake.answerLast();

    typeInBox(QStringLiteral("R4"));
    EXPECT_EQ(fake.count(), before + 1) << "typing never loads";
    keyInBox(Qt::Key_Return);
    EXPECT_EQ(searched, QStringList{QStringLiteral("R4")});
    // Checked without waiting: unlike a chip, Enter sends its request at once. The page is 1
    // because search text starts over, although the chip had just loaded page 3.
    ASSERT_EQ(fake.count(), before + 2);
    EXPECT_EQ(lastRequest().value(QStringLiteral("_Page")).toInt(), 1);
    EXPECT_EQ(lastRequest().value(QStringLiteral("search")).toString(), QStringLiteral("R4"));
    EXPECT_EQ(controller->getSearchQuery(), QStringLiteral("R4"));
}

TEST_F(SearchInListTest, AListLeftOnPageThreeWithAChipComesBackOnPageThreeWithTheChip)
{
    openOnPage(3);
    controller->addFilter(statusField(), QStringLiteral("C"));
    // The date is given in the form written to the map, yet the chip ends up as "05/03/2026"
    // below. addFilter reads both forms, and the saved position holds the shown one.
    controller->addFilter(dateField(), QStringLiteral("2026-03-05T00:00:00.000"));
    // Both announcements must be in before the last request is taken as the one to compare.
    ASSERT_TRUE(waitUntil([this] { return changes.size() == 2; }));
    fake.answerLast();
    const QVariantMap sent = lastRequest();
    ASSERT_EQ(sent.value(QStringLiteral("_Page")).toInt(), 3);

    leaveForDetail();
    reopen();

    EXPECT_EQ(list->currentPage(), 3);
    // Compares the whole map, so a key added, lost or converted differently on the way back would
    // fail here.
    EXPECT_EQ(lastRequest(), sent) << "the same request, the date chip's value included";
    EXPECT_EQ(controller->getFilters(),
              (QList<SearchFilter>{{QStringLiteral("status"),
                                    QStringLiteral("Statut"),
                                    QStringLiteral("C")},
                                   {QStringLiteral("invoice_date_from"),
                                    QStringLiteral("Date de facture"),
                                    QStringLiteral("05/03/2026")}}));
    // The first row of page three at 20 rows a page: 2 × 20 + 1 = 41.
    EXPECT_EQ(pageNames().first(), QStringLiteral("R41"));
}

TEST_F(SearchInListTest, APositionWithSearchTextComesBackOnPageOneWithTextAndChip)
{
    openOnPage(3);
    box()->focusSearch();
    // The text is typed but never submitted with Enter. It is part of the saved position all the
    // same.
    typeInBox(QStringLiteral("R"));
    controller->addFilter(statusField(), QStringLiteral("Q"));
    ASSERT_TRUE(waitUntil([this] { return changes.size() == 1; }));
    fake.answerLast();

    leaveForDetail();
    reopen();

    // The list was opened on page 3, but a position with search text comes back on page one, the
    // start of its results.
    EXPECT_EQ(list->currentPage(), 1);
    EXPECT_EQ(box()->lineEdit()->text(), QStringLiteral("R"));
    EXPECT_EQ(lastRequest().value(QStringLiteral("search")).toString(), QStringLiteral("R"));
    EXPECT_EQ(lastRequest().value(QStringLiteral("status")).toString(), QStringLiteral("Q"));
    EXPECT_EQ(controller->getFilters().size(), 1);
}

TEST_F(SearchInListTest, ADetachedControllerHasNoChipsAndAddsNone)
{
    // Never handed to a list, so there is no box to ask for chips and none to add them to.
    ZavoDataListController<ListRecord> detached;
    EXPECT_TRUE(detached.getFilters().isEmpty());
    detached.addFilter(statusField(), QStringLiteral("Q")); // no list: nothing happens
    EXPECT_TRUE(detached.getFilters().isEmpty());
}

} // namespace
} // namespace zavo::test

#include "components/data_list/zavo_data_list_view.h"

namespace zavo::test {
namespace {

// The box's keys in a list: the ones it hands on reach the list's key handler.
class SearchKeysInListTest : public SearchInListTest
{
protected:
    void SetUp() override
    {
        SearchInListTest::SetUp();
        // Set after the base SetUp, which fills the rest of the config, and before a test creates
        // the list.
        config.onEscape = [this] { ++escapes; };
    }

    void openWithKeys()
    {
        createLoaded(); // the list's own key handler serves its table and its box
        box()->focusSearch();
        // Lets pending events run, so the focus is in the box before a test sends its first key.
        QApplication::processEvents();
        ASSERT_TRUE(box()->lineEdit()->hasFocus());
    }

    int escapes = 0;
};

TEST_F(SearchKeysInListTest, DownFromTheBoxHighlightsTheFirstRowAndTakesTheFocusIntoTheTable)
{
    openWithKeys();
    keyInBox(Qt::Key_Down);
    // Down in plain mode is handed to the list, which highlights row 0 and moves the focus along,
    // so that further keys act on the table.
    EXPECT_EQ(list->highlightedIndex(), 0);
    EXPECT_TRUE(list->table()->hasFocus());
    EXPECT_FALSE(box()->hasFocusInSearch());
}

TEST_F(SearchKeysInListTest, EscapeClearsTheHighlightThenLeavesFieldEntryThenCallsOnEscape)
{
    openWithKeys();
    // The highlight is set first and the focus then returned to the box, so that both a
    // highlighted row and an open field entry are there for Escape to undo.
    list->setHighlight(2);
    box()->focusSearch();
    typeInBox(QStringLiteral("/"));
    ASSERT_TRUE(box()->isFieldEntryActive());

    // One Escape undoes one thing. The first clears the row highlight and must leave field entry
    // open, the second closes field entry, and only the third calls onEscape.
    keyInBox(Qt::Key_Escape);
    EXPECT_EQ(list->highlightedIndex(), std::nullopt);
    EXPECT_TRUE(box()->isFieldEntryActive());
    keyInBox(Qt::Key_Escape);
    EXPECT_FALSE(box()->isFieldEntryActive());
    EXPECT_EQ(box()->dropdown(), nullptr);
    EXPECT_TRUE(box()->lineEdit()->hasFocus());
    EXPECT_EQ(escapes, 0);
    keyInBox(Qt::Key_Escape);
    // The callback may come after the key press has returned, so the test waits for it.
    ASSERT_TRUE(waitUntil([this] { return escapes == 1; }));
}

TEST_F(SearchKeysInListTest, WithoutKeyboardNavigationEscapeInTheBoxCallsOnEscapeAndGoesOnToThePage)
{
    config.keyboardNavigation = false;
    // Stands between the window and the list, as an ignored key climbs from child to parent. The
    // window becomes its parent and so deletes it.
    auto *page = new KeyRecordingWindow;
    page->setParent(window.get());
    layout->addWidget(page);
    createLoaded();
    // Changing the parent hides the list, so the box gets the focus only after the list is in the
    // page's layout and the page is shown.
    list->setParent(page);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(list);
    page->show();
    box()->focusSearch();
    QApplication::processEvents();
    keyInBox(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return escapes == 1; }));
    // Escape does both here: it calls onEscape and still reaches the page, because without
    // keyboard navigation the box does not consume it.
    EXPECT_EQ(page->unhandledKeys, QList<int>{Qt::Key_Escape});
}

} // namespace
} // namespace zavo::test
