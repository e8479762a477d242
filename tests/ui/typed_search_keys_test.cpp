// Down from the search box while the rows the user waits for are still to
// come: the first page not answered yet, or a search typed into a list that
// searches as the user types. A list that searches only on Enter moves into
// the rows it shows.
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "data_list_fixture.h"

#include <QLineEdit>

namespace zavo::test {
namespace {

using namespace std::chrono_literals;

class AwaitedRowsTest : public DataListTest
{
protected:
    void SetUp() override
    {
        DataListTest::SetUp();
        config.onTap = [this](const ListRecord &record, int) { taps.push_back(record.id); };
    }

    QLineEdit *searchEdit() const { return list->searchBox()->lineEdit(); }
    // Keys typed into the search box, as the user does with the focus there.
    void type(const QString &text)
    {
        searchEdit()->setFocus();
        QTest::keyClicks(searchEdit(), text);
    }
    static void key(int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); }
    QString searchOf(int request) const
    {
        return fake.requests[request].filters.value(QStringLiteral("search")).toString();
    }
    // Answers the latest request with the one record of that id.
    void answerLastWithRecord(int id)
    {
        fake.data = {listRecords(45)[id - 1]};
        fake.answerLast();
    }

    std::vector<qint64> taps;
};

TEST_F(AwaitedRowsTest, DownBeforeTheFirstAnswerHighlightsItsFirstRowOnceItArrives)
{
    create();
    QTest::keyClick(searchEdit(), Qt::Key_Down);
    EXPECT_EQ(list->highlightedIndex(), std::nullopt);
    fake.answerLast();
    EXPECT_EQ(list->highlightedIndex(), 0);
    EXPECT_TRUE(list->table()->hasFocus());
    key(Qt::Key_Return);
    EXPECT_EQ(taps, std::vector<qint64>({1}));
}

// A list that searches on Enter: Down with a search typed and not run runs
// it and moves into its answer, never into the rows of the search before.
TEST_F(AwaitedRowsTest, AListSearchingOnEnterRunsTheTypedSearchOnDownAndEnterInTheBoxSearches)
{
    createLoaded();
    type("R4");
    EXPECT_EQ(fake.count(), 1) << "typing alone loads nothing";
    key(Qt::Key_Down);
    ASSERT_EQ(fake.count(), 2) << "Down runs the search the box holds";
    EXPECT_EQ(searchOf(1), "R4");
    EXPECT_EQ(list->highlightedIndex(), std::nullopt) << "not a row of the search before";
    answerLastWithRecord(4);
    ASSERT_TRUE(list->highlightedRecord());
    EXPECT_EQ(list->highlightedRecord()->id, 4);
    key(Qt::Key_Escape);
    ASSERT_TRUE(list->hasFocusInSearch());
    EXPECT_EQ(list->highlightedIndex(), std::nullopt);

    key(Qt::Key_Return);
    ASSERT_EQ(fake.count(), 3);
    EXPECT_EQ(searchOf(2), "R4");
    answerLastWithRecord(4);
    EXPECT_EQ(list->highlightedIndex(), std::nullopt) << "Enter in the box searched, chose nothing";
    EXPECT_TRUE(list->hasFocusInSearch());
    EXPECT_TRUE(taps.empty());
}

TEST_F(AwaitedRowsTest, TypingSearchesOnceTheUserPauses)
{
    config.searchPauseMs = 60;
    createLoaded();
    type("R4");
    EXPECT_EQ(fake.count(), 1);
    ASSERT_TRUE(waitUntil([this] { return fake.count() == 2; }));
    EXPECT_EQ(searchOf(1), "R4");
    answerLastWithRecord(4);
    EXPECT_EQ(list->highlightedIndex(), std::nullopt);
    EXPECT_TRUE(list->hasFocusInSearch());
    processEventsFor(150ms);
    EXPECT_EQ(fake.count(), 2);
}

TEST_F(AwaitedRowsTest, DownAfterTypingHighlightsTheFirstRowOfTheTypedSearch)
{
    // Down during the pause loads the search at once; Down once the paused
    // load is on its way waits for it.
    for (const bool pauseOver : {false, true}) {
        SCOPED_TRACE(pauseOver ? "pause over" : "during the pause");
        config.searchPauseMs = pauseOver ? 20 : 150;
        config.filters = makeFilterMap(20); // a fresh list, a fresh request map
        createLoaded();
        taps.clear();
        type("R4");
        if (pauseOver) {
            ASSERT_TRUE(waitUntil([this] { return fake.count() == 2; }));
        }
        key(Qt::Key_Down);
        ASSERT_EQ(fake.count(), 2);
        EXPECT_EQ(searchOf(1), "R4");
        EXPECT_EQ(list->highlightedIndex(), std::nullopt) << "not a row of the search before";
        answerLastWithRecord(4);
        EXPECT_EQ(list->highlightedRecord()->id, 4);
        EXPECT_TRUE(list->table()->hasFocus());
        key(Qt::Key_Return);
        EXPECT_EQ(taps, std::vector<qint64>({4}));
        processEventsFor(200ms);
        EXPECT_EQ(fake.count(), 2) << "the pause has nothing left to load";
        delete list;
        fake.requests.clear();
        fake.data = listRecords(45);
    }
}

// Down then Enter typed before the answer: Enter searches nothing more and
// opens the first row of the search typed once it is in.
TEST_F(AwaitedRowsTest, DownThenEnterBeforeTheAnswerOpenTheFirstRowOfTheSearchTyped)
{
    config.searchPauseMs = 150;
    createLoaded();
    type("R4");
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    ASSERT_EQ(fake.count(), 2) << "Enter waits for the search Down ran";
    EXPECT_TRUE(taps.empty()) << "nothing opened from the rows before";
    answerLastWithRecord(4);
    ASSERT_TRUE(list->highlightedRecord());
    EXPECT_EQ(list->highlightedRecord()->id, 4);
    EXPECT_EQ(taps, std::vector<qint64>({4}));
    processEventsFor(200ms);
    EXPECT_EQ(fake.count(), 2) << "the pause has nothing left to load";
}

TEST_F(AwaitedRowsTest, EscapeOrTypingWhileWaitingKeepsTheFocusInTheSearch)
{
    config.searchPauseMs = 150;
    for (const int next : {int(Qt::Key_Escape), int(Qt::Key_X)}) {
        SCOPED_TRACE(next);
        config.filters = makeFilterMap(20);
        createLoaded();
        type("R4");
        key(Qt::Key_Down);
        key(next);
        fake.answerLast();
        EXPECT_EQ(list->highlightedIndex(), std::nullopt);
        EXPECT_TRUE(list->hasFocusInSearch());
        delete list;
        fake.requests.clear();
    }
}

// A picker: Enter in the box takes the row when the typed search finds only
// one; with more it only searches, and the user goes down to the row meant.
TEST_F(AwaitedRowsTest, APickerTakesASingleHitOnEnterAndOnlySearchesOtherwise)
{
    config.searchPauseMs = 150;
    config.takeSingleHit = true;
    struct Case
    {
        const char *typed;
        QList<int> found;
        std::vector<qint64> taken;
    };
    const Case cases[] = {{"R4", {4}, {4}}, {"R1", {1, 10}, {}}, {"R99", {}, {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        config.filters = makeFilterMap(20);
        createLoaded();
        taps.clear();
        type(QString::fromLatin1(c.typed));
        key(Qt::Key_Return);
        ASSERT_EQ(fake.count(), 2) << "Enter loads the typed search at once";
        EXPECT_EQ(searchOf(1), QString::fromLatin1(c.typed));
        fake.data.clear();
        for (const int id : c.found)
            fake.data.append(listRecords(45)[id - 1]);
        fake.answerLast();
        processEventsFor(200ms);
        EXPECT_EQ(taps, c.taken);
        EXPECT_EQ(fake.count(), 2) << "the pause has nothing left to load";
        delete list;
        fake.requests.clear();
        fake.data = listRecords(45);
    }
}

} // namespace
} // namespace zavo::test
