// The page's handle on its data list: forwarding while attached, fixed
// answers while detached, and nothing at all once the list is gone.
#include "data_list_fixture.h"

namespace zavo::test {
namespace {

// Fixture whose list is built with `controller` in its config, so each test can drive the list
// through the handle and compare with the list itself. Checkboxes are on because the tests also
// read the selection.
class DataListControllerTest : public DataListTest
{
protected:
    void SetUp() override
    {
        DataListTest::SetUp();
        config.showCheckbox = true;
        config.controller = &controller;
    }
    ZavoDataListController<ListRecord> controller;
};

// Shared by the tests of a controller that never had a list and of one whose list was deleted:
// both must answer alike. The futures come back already finished, so a caller waiting on one is
// not left hanging, and a null selection has to be checked before it is read.
void expectDetachedAnswers(ZavoDataListController<ListRecord> &controller)
{
    EXPECT_FALSE(controller.isAttached());
    EXPECT_TRUE(controller.reload().isFinished());
    EXPECT_TRUE(controller.goToPage(2).isFinished());
    EXPECT_TRUE(controller.goToNextPage().isFinished());
    EXPECT_TRUE(controller.goToPreviousPage().isFinished());
    EXPECT_TRUE(controller.getFilters().isEmpty());
    EXPECT_EQ(controller.getSearchQuery(), "");
    EXPECT_EQ(controller.getCurrentPage(), 1);
    EXPECT_EQ(controller.getPageItems(), std::nullopt);
    EXPECT_EQ(controller.getSelectedItems(), nullptr);
    EXPECT_EQ(controller.getTotalItems(), std::nullopt);
    EXPECT_EQ(controller.hasFocusInSearch(), std::nullopt);
    EXPECT_EQ(controller.selectIndex(0), std::nullopt);
    EXPECT_EQ(controller.calculatePage(1, true), 1);
    // These calls return nothing to compare; it is enough that they come back without a list
    // behind them.
    controller.setSelectedItems({ListRecord{1}});
    controller.unselectAll();
    controller.focusSearch();
    controller.changeFilters(makeFilterMap(5));
    controller.addFilter(SearchFilterField{"status", "Status"}, "open");
}

TEST(DataListControllerDetached, EveryOperationIsSafeBeforeAnyListAttaches)
{
    ZavoDataListController<ListRecord> controller;
    expectDetachedAnswers(controller);
}

TEST_F(DataListControllerTest, OperationsForwardToTheAttachedList)
{
    createLoaded();
    ASSERT_TRUE(controller.isAttached());
    EXPECT_EQ(controller.getTotalItems(), 45);
    EXPECT_EQ(controller.getPageItems()->size(), 20);

    // Taken before the row is toggled, so the size of 1 can only come from sharing the list's own
    // selection.
    std::shared_ptr<QList<ListRecord>> selected = controller.getSelectedItems();
    list->toggleSelection(4, true);
    EXPECT_EQ(selected->size(), 1) << "the live selection, not a copy";

    QFuture<void> reload = controller.reload();
    EXPECT_FALSE(reload.isFinished()) << "a reload finishes with its answer";
    EXPECT_EQ(fake.page(1), 1);
    fake.answerLast();
    EXPECT_TRUE(reload.isFinished());
    EXPECT_EQ(selected->size(), 1);

    // The page holds 20 rows, so index 99 is refused and index 3 is highlighted.
    EXPECT_EQ(controller.selectIndex(99), false);
    EXPECT_EQ(controller.selectIndex(3), true);
    EXPECT_EQ(list->highlightedIndex(), 3);

    // changeFilters loads nothing by itself, so the reload is what makes the list learn of 23 rows
    // by 10. Removing 3 leaves 20, which is 2 pages, hence page 2; the 23 rows still there fill a
    // third page for goToNextPage.
    fake.data = listRecords(23);
    list->changeFilters(makeFilterMap(10));
    controller.reload();
    fake.answerLast();
    controller.goToPage(controller.calculatePage(3, true));
    fake.answerLast();
    EXPECT_EQ(controller.getCurrentPage(), 2);
    controller.goToNextPage();
    fake.answerLast();
    EXPECT_EQ(controller.getCurrentPage(), 3);
}

TEST_F(DataListControllerTest, ALoadInFlightWhenTheListGoesAwayIsDroppedAndTheControllerDetaches)
{
    createLoaded();
    QFuture<void> pending = controller.goToPage(2);
    // The fake keeps the promise of request 1, so it can still be answered after the list that
    // asked is deleted.
    delete list;
    list = nullptr;
    fake.answerLast(); // the answer of a list that is gone
    EXPECT_TRUE(pending.isFinished());
    expectDetachedAnswers(controller);
    // The two requests are the first load and goToPage(2); the reload and page calls in
    // expectDetachedAnswers added none.
    EXPECT_EQ(fake.count(), 2) << "a reload after the list is gone loads nothing";
}

TEST_F(DataListControllerTest, ASecondListTakesTheControllerOver)
{
    createLoaded();
    auto second = config;
    // The copied config keeps the same controller, but the filter map is shared by pointer, so the
    // second list needs its own. Its 5 rows against the first list's 20 show which list answers.
    second.filters = makeFilterMap(5);
    auto *other = new List(second, window.get());
    layout->addWidget(other);
    ASSERT_TRUE(waitUntil([this] { return fake.count() == 2; }));
    fake.answerLast();
    EXPECT_EQ(controller.getPageItems()->size(), 5);
    delete list; // the first list's end does not detach the second
    list = other;
    EXPECT_TRUE(controller.isAttached());
}

TEST_F(DataListControllerTest, AControllerThatGoesFirstLeavesTheListWorking)
{
    auto owned = std::make_unique<ZavoDataListController<ListRecord>>();
    config.controller = owned.get();
    createLoaded();
    owned.reset();
    list->goToNextPage();
    fake.answerLast();
    EXPECT_EQ(list->currentPage(), 2);
}

} // namespace
} // namespace zavo::test
