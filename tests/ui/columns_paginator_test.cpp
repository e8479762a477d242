#include "components/data_list/paginator/data_table_paginator.h"
#include "components/zavo_box_label.h"
#include "extensions/scale.h"
#include "text_fit.h"
#include "theme/zavo_theme.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace zavo;

TEST(ColumnsPaginator, ShowsFirstCurrentAndLastPageBetweenTheMoves)
{
    QStringList moves;
    DataTablePaginator paginator(3, 7);
    QObject::connect(&paginator, &DataTablePaginator::firstPageRequested, [&] { moves << "first"; });
    QObject::connect(&paginator, &DataTablePaginator::previousPageRequested, [&] {
        moves << "previous";
    });
    QObject::connect(&paginator, &DataTablePaginator::nextPageRequested, [&] { moves << "next"; });
    QObject::connect(&paginator, &DataTablePaginator::lastPageRequested, [&] { moves << "last"; });
    paginator.resize(900, 40);
    paginator.show();
    EXPECT_EQ(paginator.firstPageBox()->text(), "1");
    EXPECT_EQ(paginator.currentPageBox()->text(), "3");
    EXPECT_EQ(paginator.lastPageBox()->text(), "7");
    // Left to right: the two backward moves, the three boxes, the two forward moves.
    const QList<QWidget *> order{paginator.firstButton(),
                                 paginator.previousButton(),
                                 paginator.firstPageBox(),
                                 paginator.currentPageBox(),
                                 paginator.lastPageBox(),
                                 paginator.nextButton(),
                                 paginator.lastButton()};
    for (int i = 1; i < order.size(); ++i)
        EXPECT_LT(order[i - 1]->geometry().right(), order[i]->geometry().left()) << i;
    // The current page is highlighted: its box does not look like the other two.
    EXPECT_NE(paginator.currentPageBox()->box(), paginator.firstPageBox()->box());
    EXPECT_EQ(paginator.firstPageBox()->box(), paginator.lastPageBox()->box());

    for (QPushButton *b : {paginator.firstButton(),
                           paginator.previousButton(),
                           paginator.nextButton(),
                           paginator.lastButton()})
        QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(moves, (QStringList{"first", "previous", "next", "last"}));

    paginator.setPages(4, 9);
    EXPECT_EQ(paginator.currentPageBox()->text(), "4");
    EXPECT_EQ(paginator.lastPageBox()->text(), "9");
}

TEST(ColumnsPaginator, ASinglePageStillOffersEveryMove)
{
    // The list decides whether a move does anything.
    int nexts = 0;
    DataTablePaginator single(1, 1);
    QObject::connect(&single, &DataTablePaginator::nextPageRequested, [&] { ++nexts; });
    for (QPushButton *b :
         {single.firstButton(), single.previousButton(), single.nextButton(), single.lastButton()})
        EXPECT_TRUE(b->isEnabled());
    single.nextButton()->click();
    EXPECT_EQ(nexts, 1);
}

// The bounds show beside the current page only when they are other pages:
// a single page reads "1", not "1 1 1".
TEST(ColumnsPaginator, ShowsABoundOnlyWhenItIsNotTheCurrentPage)
{
    struct Case
    {
        int current, count;
        bool first, last;
    };
    const Case cases[]
        = {{1, 1, false, false}, {1, 3, false, true}, {2, 3, true, true}, {3, 3, true, false}};
    QWidget window;
    auto *paginator = new DataTablePaginator(&window);
    window.show();
    for (const Case &c : cases) {
        paginator->setPages(c.current, c.count);
        QApplication::processEvents();
        EXPECT_EQ(paginator->firstPageBox()->isVisible(), c.first)
            << c.current << " of " << c.count;
        EXPECT_TRUE(paginator->currentPageBox()->isVisible()) << c.current << " of " << c.count;
        EXPECT_EQ(paginator->lastPageBox()->isVisible(), c.last) << c.current << " of " << c.count;
    }
}

// A pager of page 1 of 3 in a shown window of the design size.
DataTablePaginator *shownAtTheDesignSize(QWidget &window)
{
    window.resize(1920, 1080);
    auto *paginator = new DataTablePaginator(1, 3, &window);
    window.show();
    QApplication::processEvents();
    return paginator;
}

TEST(ColumnsPaginator, ButtonsKeepTheFooterMinimumAtTheDesignSize)
{
    QWidget window;
    DataTablePaginator *paginator = shownAtTheDesignSize(window);
    for (QPushButton *b : {paginator->firstButton(), paginator->lastButton()}) {
        EXPECT_GE(b->width(), 88);
        EXPECT_GE(b->height(), 32);
    }
    EXPECT_EQ(paginator->currentPageBox()->height(), 32);
}

// A list hides its footer's pager while it has no page and shows it again
// with every answer: a sheet set again, even the same, polished its four
// buttons again each time.
TEST(ColumnsPaginator, ShownAgainItsButtonsKeepTheirStyle)
{
    QWidget window;
    DataTablePaginator *paginator = shownAtTheDesignSize(window);
    const QString sheet = paginator->firstButton()->styleSheet();
    ASSERT_FALSE(sheet.isEmpty());
    struct StyleChanges : QObject
    {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::StyleChange)
                ++count;
            return false;
        }
    } changes;
    for (QPushButton *b : {paginator->firstButton(),
                           paginator->previousButton(),
                           paginator->nextButton(),
                           paginator->lastButton()})
        b->installEventFilter(&changes);
    for (int i = 0; i < 3; ++i) {
        paginator->hide();
        paginator->show();
    }
    QApplication::processEvents();
    EXPECT_EQ(changes.count, 0) << "the buttons were styled again as the pager showed";
    EXPECT_EQ(paginator->firstButton()->styleSheet(), sheet);
    EXPECT_GE(paginator->firstButton()->width(), 88);
}

// The application sheet gives push buttons the large body size; the footer's
// are in the small one, and stay so when something above them is styled
// anew (a dialog's sheet, set as it opens, polishes its children again):
// "Précédent" and "Previous" fit the 88 pixels fitted for the small size.
TEST(ColumnsPaginator, ButtonsKeepTheSmallSizeWhenTheirParentIsStyledAgain)
{
    ZavoTheme::apply(ThemeMode::light);
    QWidget window;
    DataTablePaginator *paginator = shownAtTheDesignSize(window);
    const int small = qRound(ZavoTheme::fontPixelSize(TextStyle::bodySmall, Scale::of(paginator)));
    for (const bool styledAgain : {false, true}) {
        if (styledAgain) {
            window.setStyleSheet(QStringLiteral("QWidget { color: palette(window-text); }"));
            QApplication::processEvents();
        }
        for (QPushButton *b : {paginator->firstButton(),
                               paginator->previousButton(),
                               paginator->nextButton(),
                               paginator->lastButton()})
            EXPECT_EQ(QFontInfo(b->font()).pixelSize(), small)
                << b->text().toStdString() << (styledAgain ? ", styled again" : "");
        for (const zavo::testing::CutText &cut : zavo::testing::cutTexts(&window))
            ADD_FAILURE() << zavo::testing::describe(cut).toStdString();
    }
}

} // namespace
