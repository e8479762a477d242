/*
 * Drives an expansion list of small records with real clicks, scrolling and repaints, and checks
 * what it shows and reports back. The fixture gives the list two builders, one for a row's cells
 * and one for the body under an open row. The cell builder logs into built and the change signal
 * into changes, so a test can tell which rows were built and what the page was told. A test that
 * reads built clears it just before the step it checks, because setting the items may already have
 * filled it. Events are processed before sizes or visibility are read, so that layout has settled.
 */
#include "components/data_list/paginator/zavo_expansion_data_list.h"
#include "components/data_list/paginator/zavo_expansion_row.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace zavo;

struct Count
{
    QString article;
    int lines = 0;
};

// The flexes add up to 6; the expected shares in the tests below are worked out from 3, 2 and 1.
const QList<ZavoExpansionColumn> kColumns{{"Article", 3}, {"Label", 2}, {"Qty", 1, Qt::AlignRight}};

TEST(ColumnsExpansionGrid, SpansTakeTheFlexOfTheColumnsTheyCover)
{
    const auto cell = [](int span) { return ZavoExpansionCell{ZavoDataCell("x"), span}; };
    struct Case
    {
        const char *name;
        QList<ZavoExpansionCell> cells;
        QList<int> flexes;
    };
    // The result has one entry per cell, even for a cell without a column. For spans 1 and 3, the
    // first cell takes Article (3) and the second starts at Label and takes 2 + 1 = 3, its third
    // column not existing. After a span of 3 no column is left, so the next cell gets 0.
    const QList<Case> cases{
        {"one per column", {cell(1), cell(1), cell(1)}, {3, 2, 1}},
        {"span 3 at the start takes all three", {cell(3)}, {6}},
        {"a span past the last column stops there", {cell(1), cell(3)}, {3, 3}},
        {"cells beyond the columns get nothing", {cell(3), cell(1)}, {6, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZavoExpansionDataListBase::cellFlexes(kColumns, c.cells), c.flexes) << c.name;
}

// The list is a child of window, which deletes it; tests must not.
struct ExpansionFixture : ::testing::Test
{
    void SetUp() override
    {
        // The flag prints as 1 or 0, so "2:1" means that row 2 was built while open.
        list = new ZavoExpansionDataList<Count>(
            kColumns,
            [this](QWidget *, const Count &c, int index, bool expanded) {
                built << QString("%1:%2").arg(index).arg(expanded);
                // Two cells cover three columns: the article takes the first, and the count spans
                // the other two.
                return QList<ZavoExpansionCell>{{ZavoDataCell(c.article)},
                                                {ZavoDataCell(QString::number(c.lines)), 2}};
            },
            [](QWidget *parent, const Count &c, int) {
                return new QLabel(QString("%1 lines of %2").arg(c.lines).arg(c.article), parent);
            },
            &window);
        QObject::connect(list,
                         &ZavoExpansionDataListBase::expansionChanged,
                         [this](int index, bool open) {
                             // The record is looked up by the index in the signal, so "A2@2:1"
                             // also proves that the index still matched the items when the signal
                             // came.
                             const Count &c = list->items().at(index);
                             changes << QString("%1@%2:%3").arg(c.article).arg(index).arg(open);
                         });
        // A child counts as visible only inside a shown window, hence the show here. The height of
        // 300 also limits how many rows are in sight, which the long list test depends on.
        window.resize(800, 300);
        list->resize(800, 300);
        window.show();
        QApplication::processEvents();
    }

    // The article and the line count both carry the index: counts(3, "B") ends with {"B2", 2}. A
    // text found in a body therefore tells which record it was built from.
    QList<Count> counts(int n, const QString &prefix = "A")
    {
        QList<Count> out;
        for (int i = 0; i < n; ++i)
            out.append({prefix + QString::number(i), i});
        return out;
    }

    QWidget window;
    ZavoExpansionDataList<Count> *list = nullptr;
    QStringList built, changes;
};

TEST_F(ExpansionFixture, EmptyListShowsTheHeaderOrThePlaceholderAlone)
{
    // Without a placeholder, an empty list keeps its header and scroll area on screen.
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_TRUE(list->headerWidget()->isVisible());
    EXPECT_TRUE(list->scrollArea()->isVisible());

    auto *empty = new QLabel("Nothing counted");
    list->setEmptyPlaceholder(empty);
    QApplication::processEvents();
    EXPECT_TRUE(empty->isVisible());
    EXPECT_FALSE(list->headerWidget()->isVisible());

    // The first records bring the header back without any call to remove the placeholder.
    list->setItems(counts(2));
    QApplication::processEvents();
    EXPECT_FALSE(empty->isVisible());
    EXPECT_TRUE(list->headerWidget()->isVisible());
    EXPECT_EQ(list->rowCount(), 2);
}

TEST_F(ExpansionFixture, ClickingARowOpensItsBodyAndTellsThePage)
{
    list->setItems(counts(4));
    QApplication::processEvents();
    ZavoExpansionRow *row = list->rowWidget(2);
    ASSERT_NE(row, nullptr);
    built.clear();
    // A closed row has no body at all; it is made when the row opens.
    EXPECT_EQ(row->body(), nullptr);
    QTest::mouseClick(row->titleWidget(), Qt::LeftButton);
    EXPECT_TRUE(list->isExpanded(2));
    ASSERT_NE(row->body(), nullptr);
    EXPECT_NE(row->body()->findChild<QLabel *>()->text().indexOf("2 lines of A2"), -1);
    EXPECT_EQ(built, QStringList{"2:1"}); // the row's cells are rebuilt told it is open
    EXPECT_EQ(changes, QStringList{"A2@2:1"});

    QTest::mouseClick(list->rowWidget(2)->titleWidget(), Qt::LeftButton);
    EXPECT_FALSE(list->isExpanded(2));
    EXPECT_EQ(changes, (QStringList{"A2@2:1", "A2@2:0"}));
}

TEST_F(ExpansionFixture, OpenRowsSurviveScrollingAndNewRecordsByIndex)
{
    // Forty rows are more than the window can show, so scrolling to the end takes row 2 out of
    // sight.
    list->setItems(counts(40));
    QApplication::processEvents();
    list->setExpanded(2, true);
    QScrollBar *bar = list->scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    bar->setValue(0);
    QApplication::processEvents();
    EXPECT_TRUE(list->rowWidget(2)->isOpen());

    // The page passes new records: index 2 stays open for whatever now sits there.
    built.clear();
    // The shorter list still reaches index 2. Its body must be built from the new record, B2, and
    // not kept from A2.
    list->setItems(counts(5, "B"));
    QApplication::processEvents();
    EXPECT_EQ(list->expandedIndexes(), QSet<int>{2});
    EXPECT_TRUE(list->rowWidget(2)->isOpen());
    ASSERT_NE(list->rowWidget(2)->body(), nullptr);
    EXPECT_NE(list->rowWidget(2)->body()->findChild<QLabel *>()->text().indexOf("B2"), -1);
    // Other rows in sight are built as well, so the log is searched and not compared whole.
    EXPECT_TRUE(built.contains("2:1"));
    EXPECT_FALSE(list->rowWidget(1)->isOpen());
}

// Ten thousand rows are painted, not made: only the rows in sight build their
// cells, a click on a painted row opens it, and the rows under an open row
// make room for its body and take it back when it closes.
TEST_F(ExpansionFixture, ALongListPaintsTheRowsInSightAndOpensThePaintedRowClicked)
{
    constexpr int kRows = 10000;
    list->setItems(counts(kRows));
    QApplication::processEvents();
    QWidget *area = list->scrollArea()->widget();
    // Closed rows share one height and the first starts at 0, so the top of row 1 is the height of
    // a row. rowTop(kRows), one past the last row, gives the height of the whole content.
    const int rowHeight = list->rowTop(1);
    ASSERT_GT(rowHeight, 0);
    EXPECT_EQ(list->rowTop(kRows), kRows * rowHeight);
    EXPECT_EQ(area->height(), list->rowTop(kRows));
    EXPECT_EQ(list->rowWidgetCount(), 0);
    EXPECT_LT(list->findChildren<QWidget *>().size(), 20) << "no widget per row";

    built.clear();
    // repaint() paints before it returns, so the log can be read at once.
    area->repaint();
    EXPECT_FALSE(built.isEmpty());
    EXPECT_LT(built.size(), 20) << "only the rows in sight build their cells";

    // The click goes to the content widget, since row 3 has no widget yet. Half a row below its
    // top lands in the middle of it, away from the borders with its neighbours.
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(100, list->rowTop(3) + rowHeight / 2));
    EXPECT_TRUE(list->isExpanded(3));
    EXPECT_EQ(changes, QStringList{"A3@3:1"});
    ZavoExpansionRow *open = list->rowWidget(3);
    ASSERT_NE(open->body(), nullptr);
    EXPECT_NE(open->body()->findChild<QLabel *>()->text().indexOf("3 lines of A3"), -1);
    QApplication::processEvents();
    EXPECT_GT(open->height(), rowHeight);
    EXPECT_EQ(open->geometry().top(), list->rowTop(3));
    // With rows of 40 and an open row of 100, row 4 would start at 3 * 40 + 100 = 220. rowAt must
    // agree with that shifted position, and the content height must include the body.
    EXPECT_EQ(list->rowTop(4), list->rowTop(3) + open->height());
    EXPECT_EQ(list->rowAt(list->rowTop(4) + 1), 4);
    EXPECT_EQ(area->height(), list->rowTop(kRows));

    QTest::mouseClick(open->titleWidget(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(list->isExpanded(3));
    EXPECT_EQ(list->rowTop(4) - list->rowTop(3), rowHeight);
    EXPECT_EQ(list->rowTop(kRows), kRows * rowHeight);
}

TEST_F(ExpansionFixture, RowColoursFollowTheOpenState)
{
    ZavoExpansionStyle style;
    style.rowColor = QColor(Qt::white);
    style.expandedRowColor = QColor(0xFFE3F2FD);
    list->setStyle(style);
    list->setItems(counts(3));
    EXPECT_EQ(list->rowWidget(0)->targetBackground(), QColor(Qt::white));
    list->setExpanded(0, true);
    EXPECT_EQ(list->rowWidget(0)->targetBackground(), QColor(0xFFE3F2FD));

    // No open colour: the row colour; no row colour either: transparent.
    style.expandedRowColor.reset();
    // Row 0 stays open through both style changes, so these checks see the fallback for an open
    // row.
    list->setStyle(style);
    EXPECT_EQ(list->rowWidget(0)->targetBackground(), QColor(Qt::white));
    list->setStyle(ZavoExpansionStyle{});
    EXPECT_EQ(list->rowWidget(0)->targetBackground().alpha(), 0);
}

TEST_F(ExpansionFixture, CellsLieOnTheHeaderGridAndTheHeaderCanBeHidden)
{
    // With one record in the list, the header hidden below is hidden by the style and not by the
    // empty state.
    list->setItems(counts(1));
    QApplication::processEvents();
    const auto rects = list->rowWidget(0)->cellRects();
    ASSERT_EQ(rects.size(), 2);
    // Article has flex 3 of 6; the second cell spans Label and Qty (3 of 6).
    EXPECT_NEAR(rects[0].width(), rects[1].width(), 1);
    EXPECT_LE(rects[0].right(), rects[1].left());

    ZavoExpansionStyle style;
    style.showHeader = false;
    list->setStyle(style);
    QApplication::processEvents();
    EXPECT_FALSE(list->headerWidget()->isVisible());
    EXPECT_EQ(list->rowCount(), 1);
}

} // namespace
