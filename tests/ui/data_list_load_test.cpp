// Load cycle, paging and footer of the data list, against a loader whose
// answers the tests release in any order.
#include "components/data_list/paginator/data_table_paginator.h"
#include "components/data_list/zavo_data_list_view.h"
#include "data_list_fixture.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <limits>

namespace zavo::test {
namespace {

// Finds the retry button by its object name at each call, since a list may have none yet. The
// tests name requests by their index in the fake: 0 is the first load, and each later load adds
// one.
class DataListLoadTest : public DataListTest
{
protected:
    QPushButton *retryButton() const
    {
        return list->findChild<QPushButton *>(QStringLiteral("dataListRetry"));
    }
    bool retryShown() const { return retryButton() && retryButton()->isVisible(); }
};

TEST_F(DataListLoadTest, FirstLoadWaitsForTheFirstFrameAndShowsOnlyTheLoaderUntilItsAnswer)
{
    // Built by hand, as create() shows the window and waits for the first request, which would
    // hide the state before the first frame.
    list = new List(config, window.get());
    layout->addWidget(list);
    EXPECT_EQ(fake.count(), 0) << "nothing is loaded before the first frame";
    window->show();
    ASSERT_TRUE(waitUntil([this] { return fake.count() == 1; }));
    EXPECT_EQ(fake.page(0), 1);
    EXPECT_FALSE(list->hasItems());
    EXPECT_FALSE(list->headerBlock()->isVisible());
    EXPECT_FALSE(list->table()->isVisible());

    fake.answerLast();
    EXPECT_TRUE(list->isInitialized());
    EXPECT_TRUE(list->table()->isVisible());
    EXPECT_EQ(list->model()->rowCount(), 20);
    EXPECT_EQ(pageNames().first(), "R1");
}

TEST_F(DataListLoadTest, TheListCountsAsLoadingFromItsCreationUntilItsFirstAnswer)
{
    list = new List(config, window.get());
    layout->addWidget(list);
    window->show();
    // No request may have gone out yet, so the loading state cannot depend on one being open.
    EXPECT_TRUE(list->isLoading()) << "its first page is asked on the next turn";
    ASSERT_TRUE(waitUntil([this] { return fake.count() == 1; }));
    EXPECT_TRUE(list->isLoading());
    fake.answerLast();
    EXPECT_FALSE(list->isLoading());
}

TEST_F(DataListLoadTest, FirstLoadStartsFromThePageAlreadyInTheRequestMap)
{
    // The map must hold the page before the list is built, as the first load reads it. Page 3 by
    // 20 skips 40 of the 45 records and leaves R41 to R45.
    config.filters->insert(QStringLiteral("_Page"), 3);
    createLoaded();
    EXPECT_EQ(list->currentPage(), 3);
    EXPECT_EQ(pageNames(), (QStringList{"R41", "R42", "R43", "R44", "R45"}));
}

TEST_F(DataListLoadTest, OnlyTheLatestRequestAppliesWhateverTheOrderOfTheAnswers)
{
    createLoaded();
    // Neither load is answered before the next is asked, so two are open at once: request 1 for
    // page 2 and request 2 for page 3.
    QFuture<bool> second = list->goToPage(2);
    QFuture<bool> third = list->goToPage(3);
    ASSERT_EQ(fake.count(), 3);
    EXPECT_TRUE(list->isLoading());
    EXPECT_TRUE(list->loadingOverlay()->isVisible());

    // The argument is the index of the request, not a page number, so this releases page 3.
    fake.answerPage(2); // the newest answers first
    EXPECT_TRUE(third.isFinished() && third.result());
    EXPECT_FALSE(list->isLoading());
    EXPECT_EQ(pageNames().first(), "R41");

    fake.answerPage(1); // the older answer arrives late and is dropped
    // A superseded load still finishes, with false, so that whoever waits on it is released and
    // can tell that its page was not applied.
    EXPECT_TRUE(second.isFinished());
    EXPECT_FALSE(second.result());
    EXPECT_EQ(pageNames().first(), "R41");
    EXPECT_EQ(list->currentPage(), 3);
    EXPECT_FALSE(list->isLoading());
}

// The reverse order of the test above: the old answer comes first, and must neither show its rows
// nor end the loading state that belongs to request 2.
TEST_F(DataListLoadTest, AStaleAnswerLeavesTheNewerLoadInFlight)
{
    createLoaded();
    list->goToPage(2);
    list->goToPage(3);
    fake.answerPage(1);
    EXPECT_TRUE(list->isLoading());
    EXPECT_TRUE(list->loadingOverlay()->isVisible());
    EXPECT_EQ(pageNames().first(), "R1");
}

TEST_F(DataListLoadTest, TheTableKeepsTheFocusWhileAPageLoads)
{
    createLoaded();
    list->table()->setFocus();
    // Stops here if the table could not take the focus, since the later checks would then say
    // nothing about the overlay.
    ASSERT_TRUE(list->table()->hasFocus());
    list->goToPage(2);
    EXPECT_TRUE(list->loadingOverlay()->isVisible());
    EXPECT_TRUE(list->table()->hasFocus());
    EXPECT_EQ(list->loadingOverlay()->focusPolicy(), Qt::NoFocus);
    fake.answerLast();
    EXPECT_TRUE(list->table()->hasFocus());
    EXPECT_FALSE(list->loadingOverlay()->isVisible());
}

TEST_F(DataListLoadTest, AFailedReadShowsNoRowSaysSoAndReadsThePageAgainOnRefresh)
{
    config.showCheckbox = true;
    config.footerText = QStringLiteral("Total : 450,00 €");
    createLoaded();
    list->toggleSelection(0, true);
    list->goToPage(2);
    // An answer without a value stands for a failed read, unlike a list with no rows, which is a
    // valid result.
    fake.answer(1, std::nullopt);
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_EQ(list->footerLabel()->text().toStdString(), "The list could not be read.");
    ASSERT_TRUE(retryShown());
    EXPECT_EQ(retryButton()->text(), "Refresh");
    // The pages of the last answer stay, so the clerk can still move on.
    EXPECT_TRUE(list->paginator()->isVisible());
    EXPECT_EQ(list->pageCount(), 3);
    EXPECT_EQ(list->totalItems(), 45);
    // Row 0 of page 1 was selected before the failure; clearing the rows must not clear the
    // selection.
    EXPECT_EQ(selectedIds(), (QList<qint64>{1}));

    QTest::mouseClick(retryButton(), Qt::LeftButton);
    ASSERT_EQ(fake.count(), 3);
    // Request 2 asks for page 2 again: the retry repeats the page that failed, not the page last
    // shown.
    EXPECT_EQ(fake.page(2), 2);
    EXPECT_FALSE(retryShown()); // while the page is read again
    fake.answerLast();
    EXPECT_FALSE(retryShown());
    EXPECT_EQ(pageNames().first(), "R21");
    EXPECT_EQ(list->footerLabel()->text().toStdString(),
              "Total : 450,00 € | Showing 21 to 40 of 45 entries");
}

TEST_F(DataListLoadTest, AFirstReadThatFailsIsNotShownAsAnEmptyResultEvenWithoutAFooter)
{
    config.showFooter = false;
    // Nothing was ever answered here, so there are no earlier pages to keep and the paginator
    // stays hidden. The message and its button must appear although the footer is switched off.
    create();
    fake.answer(0, std::nullopt);
    EXPECT_FALSE(list->isLoading());
    EXPECT_EQ(list->footerLabel()->text().toStdString(), "The list could not be read.");
    EXPECT_TRUE(list->footerLabel()->isVisible());
    EXPECT_TRUE(retryShown());
    EXPECT_FALSE(list->paginator()->isVisible());
}

TEST_F(DataListLoadTest, ALoaderThatGivesUpCountsAsAnAnswerOfNothing)
{
    config.loadItems = [](ZavoFilterMap) {
        QPromise<std::optional<ZavoList<ListRecord>>> abandoned;
        abandoned.start();
        return abandoned.future(); // the promise dies unfinished: the future is cancelled
    };
    // create() cannot be used, because it waits for a request to reach the fake and this loader
    // bypasses it. The wait is on isInitialized() instead, which a cancelled future must also
    // bring about.
    list = new List(config, window.get());
    layout->addWidget(list);
    window->show();
    ASSERT_TRUE(waitUntil([this] { return list->isInitialized(); }));
    EXPECT_FALSE(list->isLoading());
    EXPECT_EQ(list->model()->rowCount(), 0);
}

TEST_F(DataListLoadTest, PagingMovesOnlyWhenThePageExists)
{
    createLoaded();
    // 45 rows by 20 round up to 3 pages, which the expected pages below rely on.
    ASSERT_EQ(list->pageCount(), 3);
    struct Move
    {
        const char *name;
        void (*move)(List &);
        int expectedPage; // 0: no load
    };
    const auto previous = [](List &l) { l.goToPreviousPage(); };
    const auto first = [](List &l) { l.goToFirstPage(); };
    const auto next = [](List &l) { l.goToNextPage(); };
    const auto last = [](List &l) { l.goToLastPage(); };
    // The order matters, as each move starts from the page the one before it left: 1, 1, 2, 3, 3,
    // 3, 2, 1. A refused move must therefore leave the page unchanged for the next entry.
    const Move moves[] = {
        {"previous on page 1", previous, 0},
        {"first on page 1", first, 0},
        {"next", next, 2},
        {"last", last, 3},
        {"next on the last page", next, 0},
        {"last on the last page", last, 0},
        {"previous", previous, 2},
        {"first", first, 1},
    };
    for (const Move &move : moves) {
        // The count before the move is also the index of the request the move adds.
        const int before = fake.count();
        move.move(*list);
        if (move.expectedPage == 0) {
            EXPECT_EQ(fake.count(), before) << move.name;
            continue;
        }
        ASSERT_EQ(fake.count(), before + 1) << move.name;
        EXPECT_EQ(fake.page(before), move.expectedPage) << move.name;
        // Checked before the answer is released: the page is written to the map when it is asked
        // for, while currentPage() is checked once the answer is in.
        EXPECT_EQ(list->filters()->value("_Page").toInt(), move.expectedPage) << move.name;
        fake.answerLast();
        EXPECT_EQ(list->currentPage(), move.expectedPage) << move.name;
    }
}

TEST_F(DataListLoadTest, GoToPageBeyondTheEndLoadsThatPageAsAsked)
{
    createLoaded();
    // Page 7 by 20 starts after 120 records, past the 45 there are, so the answer has no rows but
    // still carries the total. That is why 3 pages remain while the current page is 7.
    list->goToPage(7);
    EXPECT_EQ(fake.page(1), 7);
    fake.answerLast();
    EXPECT_EQ(list->currentPage(), 7);
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_EQ(list->pageCount(), 3);
}

TEST_F(DataListLoadTest, TheListWritesIntoThePagesOwnRequestMap)
{
    // Copies the pointer, not the map, so the entry added through it reaches the list and the
    // list's page numbers can be read back here.
    ZavoFilterMap map = config.filters;
    map->insert(QStringLiteral("status"), QStringLiteral("open"));
    createLoaded();
    EXPECT_EQ(map.get(), list->filters().get());
    list->goToPage(2);
    EXPECT_EQ(map->value("_Page").toInt(), 2);
    // The fake stores a copy of the map for each request, so this reads what was sent, whatever
    // the list wrote later.
    EXPECT_EQ(fake.requests[1].filters.value("status").toString(), "open");

    ZavoFilterMap replaced = makeFilterMap(10);
    list->changeFilters(replaced);
    EXPECT_EQ(fake.count(), 2) << "changing the map loads nothing";
    list->goToPage(1);
    EXPECT_EQ(fake.requests[2].filters.value("_Take").toInt(), 10);
    // After the change the list writes its page into the new map, so the page must follow the map
    // it was last given.
    EXPECT_EQ(replaced->value("_Page").toInt(), 1);
}

TEST_F(DataListLoadTest, TakeOfMinusOneIsOnePageOfEverything)
{
    fake.data = listRecords(37);
    config.filters = makeFilterMap(-1);
    createLoaded();
    EXPECT_EQ(list->model()->rowCount(), 37);
    EXPECT_EQ(list->pageCount(), 1);
    EXPECT_TRUE(list->singlePage());
    EXPECT_FALSE(list->paginator()->isVisible());
    // With a single page neither move has anywhere to go, so the request count stays at the one
    // first load.
    list->goToNextPage();
    list->goToLastPage();
    EXPECT_EQ(fake.count(), 1);
    EXPECT_EQ(list->footerDisplayText(), "Showing 1 to 37 of 37 entries");
}

TEST_F(DataListLoadTest, TakeOfZeroOrMissingNeverDividesByZero)
{
    // The invalid QVariant stands for a missing entry and is never inserted; the text "x" converts
    // to 0. Every case must act as one page of all 45 rows.
    for (const QVariant &take :
         {QVariant(0), QVariant(-5), QVariant(), QVariant(QStringLiteral("x"))}) {
        SCOPED_TRACE(take.toString().toStdString());
        // create() waits until the fake has a request, so one left from the previous pass would
        // end the wait before the new list has asked.
        fake.requests.clear();
        config.filters = std::make_shared<QVariantMap>();
        if (take.isValid())
            config.filters->insert(QStringLiteral("_Take"), take);
        createLoaded();
        EXPECT_EQ(list->model()->rowCount(), 45);
        EXPECT_EQ(list->pageCount(), 1);
        EXPECT_EQ(list->calculatePage(3, true), 1);
        EXPECT_EQ(list->footerDisplayText(), "Showing 1 to 45 of 45 entries");
        // Each pass adds its own list to the same window, so the old one goes before the next is
        // built.
        delete list;
    }
    list = nullptr;
}

// A broken server's count past any page number: the list ends at the largest
// page number and its last page is a page that can be asked for.
TEST_F(DataListLoadTest, ACountPastAnyPageNumberEndsAtTheLargestPage)
{
    constexpr int kLargest = std::numeric_limits<int>::max();
    // Both counts give more pages than an int can hold: even 100,000,000,000 rows by 20 are
    // 5,000,000,000 pages, against a largest int of 2,147,483,647.
    for (const qint64 count : {std::numeric_limits<qint64>::max(), qint64(100'000'000'000)}) {
        SCOPED_TRACE(count);
        fake.requests.clear();
        config.filters = makeFilterMap(20);
        create();
        // Takes an ordinary page of 20 rows and changes only its total, so that the count alone is
        // out of range.
        ZavoList<ListRecord> page = fake.pageFor(fake.requests.last().filters);
        page.totalListCount = count;
        fake.answer(0, page);
        EXPECT_EQ(list->pageCount(), kLargest);
        EXPECT_EQ(list->totalItems(), kLargest);
        list->goToLastPage();
        ASSERT_EQ(fake.count(), 2);
        EXPECT_EQ(fake.page(1), kLargest);
        delete list;
    }
    list = nullptr;
}

// The result is the last page once the rows are gone or added, whatever page is shown. 21 rows
// less 1 leave 20, so 2 pages by 10; 20 plus 1 make 21, so page 3. With no row left, or more
// removed than there are, it stays at 1.
TEST_F(DataListLoadTest, CalculatePageAfterRemovingOrAddingRows)
{
    struct Case
    {
        int total, take, count;
        bool removed;
        int expected;
    };
    const Case cases[] = {
        {21, 10, 1, true, 2},
        {1, 10, 1, true, 1},
        {23, 10, 3, true, 2},
        {20, 10, 1, false, 3},
        {0, 10, 1, false, 1},
        {0, 10, 5, true, 1},
        {45, 20, 5, true, 2},
    };
    createLoaded();
    for (const Case &c : cases) {
        fake.data = listRecords(c.total);
        list->changeFilters(makeFilterMap(c.take));
        // The new map loads nothing, so a page has to be read and answered before the list knows
        // this case's total.
        list->goToPage(1);
        fake.answerLast();
        EXPECT_EQ(list->calculatePage(c.count, c.removed), c.expected)
            << c.total << " rows by " << c.take << ", " << (c.removed ? "removing " : "adding ")
            << c.count;
    }
}

// Needs no window, as both functions are static. The first row is (page - 1) * take + 1, so page 3
// by 20 with 5 rows reads 41 to 45. A page without rows reads 0 to 0 even when the total is 45,
// and without a positive take the page number is ignored: page 2 with 3 rows reads 1 to 3.
TEST(DataListFooterText, CountsTheRowsOfThePageInBothLanguages)
{
    struct Case
    {
        int page;
        std::optional<int> take;
        int rows;
        qint64 total;
        const char *english, *french;
    };
    const Case cases[] = {
        {3, 20, 5, 45, "Showing 41 to 45 of 45 entries", "Affichage de 41 à 45 sur 45 résultats"},
        {1, 20, 20, 45, "Showing 1 to 20 of 45 entries", "Affichage de 1 à 20 sur 45 résultats"},
        {1, 20, 0, 0, "Showing 0 to 0 of 0 entries", "Affichage de 0 à 0 sur 0 résultats"},
        {5, 20, 0, 45, "Showing 0 to 0 of 45 entries", "Affichage de 0 à 0 sur 45 résultats"},
        {1, -1, 37, 37, "Showing 1 to 37 of 37 entries", "Affichage de 1 à 37 sur 37 résultats"},
        {2, std::nullopt, 3, 3, "Showing 1 to 3 of 3 entries", "Affichage de 1 à 3 sur 3 résultats"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ZavoDataListBase::countText(c.page, c.take, c.rows, c.total, false),
                  QString::fromUtf8(c.english));
        EXPECT_EQ(ZavoDataListBase::countText(c.page, c.take, c.rows, c.total, true),
                  QString::fromUtf8(c.french));
    }
    const QString count = QStringLiteral("Showing 1 to 2 of 2 entries");
    EXPECT_EQ(ZavoDataListBase::footerText(QStringLiteral("Total 12,00"), count),
              "Total 12,00 | " + count);
    // A text of spaces counts as no text, so no separator is left in front of the count.
    EXPECT_EQ(ZavoDataListBase::footerText(QStringLiteral("   "), count), count);
    EXPECT_EQ(ZavoDataListBase::footerText(std::nullopt, count), count);
}

TEST_F(DataListLoadTest, FooterShowsPageThreeOfFortyFiveInFrench)
{
    // Keeps the default locale, which holds for the whole process: left in French, it would change
    // the texts that later tests expect. The checks are EXPECT and not ASSERT, so a failed one
    // still reaches the line that restores it.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    config.footerText = QStringLiteral("Sélection");
    createLoaded();
    list->goToLastPage();
    fake.answerLast();
    EXPECT_EQ(list->footerLabel()->text(), "Sélection | Affichage de 41 à 45 sur 45 résultats");
    EXPECT_EQ(list->pageCount(), 3);
    QLocale::setDefault(previous);
}

} // namespace
} // namespace zavo::test
