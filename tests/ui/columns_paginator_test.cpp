#include "components/data_list/paginator/data_table_paginator.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace zavo;

TEST(ColumnsPaginator, ShowsFirstCurrentAndLastPageBetweenTheMoves)
{
    QStringList moves;
    DataTablePaginator paginator(
        3, 7, [&] { moves << "first"; }, [&] { moves << "previous"; }, [&] { moves << "next"; },
        [&] { moves << "last"; });
    paginator.resize(900, 40);
    paginator.show();
    EXPECT_EQ(paginator.firstPageBox()->text(), "1");
    EXPECT_EQ(paginator.currentPageBox()->text(), "3");
    EXPECT_EQ(paginator.lastPageBox()->text(), "7");
    // Left to right: the two backward moves, the three boxes, the two forward moves.
    const QList<QWidget *> order{paginator.firstButton(),  paginator.previousButton(), paginator.firstPageBox(),
                                 paginator.currentPageBox(), paginator.lastPageBox(),  paginator.nextButton(),
                                 paginator.lastButton()};
    for (int i = 1; i < order.size(); ++i)
        EXPECT_LT(order[i - 1]->geometry().right(), order[i]->geometry().left()) << i;
    // The current page is highlighted: its box does not look like the other two.
    EXPECT_NE(paginator.currentPageBox()->styleSheet(), paginator.firstPageBox()->styleSheet());
    EXPECT_EQ(paginator.firstPageBox()->styleSheet(), paginator.lastPageBox()->styleSheet());

    for (QPushButton *b : {paginator.firstButton(), paginator.previousButton(), paginator.nextButton(),
                           paginator.lastButton()})
        QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(moves, (QStringList{"first", "previous", "next", "last"}));

    paginator.setPages(4, 9);
    EXPECT_EQ(paginator.currentPageBox()->text(), "4");
    EXPECT_EQ(paginator.lastPageBox()->text(), "9");
}

TEST(ColumnsPaginator, AButtonIsEnabledExactlyWhenItsCallbackIsGiven)
{
    int nexts = 0;
    // A single page still offers all four moves: the list decides whether a move does anything.
    DataTablePaginator single(1, 1, [] {}, [] {}, [&] { ++nexts; }, [] {});
    for (QPushButton *b : {single.firstButton(), single.previousButton(), single.nextButton(), single.lastButton()})
        EXPECT_TRUE(b->isEnabled());

    DataTablePaginator partial(2, 5, {}, [] {}, {}, [] {});
    EXPECT_FALSE(partial.firstButton()->isEnabled());
    EXPECT_TRUE(partial.previousButton()->isEnabled());
    EXPECT_FALSE(partial.nextButton()->isEnabled());
    EXPECT_TRUE(partial.lastButton()->isEnabled());

    // Callbacks given later enable the button and are the ones called; clearing disables again.
    partial.setOnNext([&] { ++nexts; });
    EXPECT_TRUE(partial.nextButton()->isEnabled());
    partial.nextButton()->click();
    EXPECT_EQ(nexts, 1);
    partial.setOnNext({});
    EXPECT_FALSE(partial.nextButton()->isEnabled());
    partial.nextButton()->click();
    EXPECT_EQ(nexts, 1);
}

TEST(ColumnsPaginator, ButtonsKeepTheFooterMinimumAtTheDesignSize)
{
    QWidget window;
    window.resize(1920, 1080);
    auto *paginator = new DataTablePaginator(1, 3, [] {}, [] {}, [] {}, [] {}, &window);
    window.show();
    QApplication::processEvents();
    for (QPushButton *b : {paginator->firstButton(), paginator->lastButton()}) {
        EXPECT_GE(b->width(), 88);
        EXPECT_GE(b->height(), 32);
    }
    EXPECT_EQ(paginator->currentPageBox()->height(), 32);
}

} // namespace
