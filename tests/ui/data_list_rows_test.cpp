// Rows of the data list: technical columns, expandable sub-rows, tap versus
// double tap, the actions menu, row colours and the highlight.
#include "data_list_fixture.h"
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "theme/components/action_menu.h"

#include <QLineEdit>

#include <QSignalSpy>

namespace zavo::test {
namespace {

using Kind = ZavoDataListModel::ColumnKind;

// Drives a loaded list through clicks, keys and configuration changes, then reads the result back
// from the model and the callbacks. Settings go into config before createLoaded() builds the list;
// later changes go through setConfig() on a copy of the live configuration. Where a test turns the
// page, fake.answerLast() has to follow before the new rows can be read. Display rows and item
// indexes differ as soon as sub-rows are shown, so the tests keep the two apart.
class DataListRowsTest : public DataListTest
{
protected:
    // Gives the kinds from left to right, so one comparison checks presence, order and number of
    // columns together.
    QList<Kind> columnKinds() const
    {
        QList<Kind> kinds;
        for (const auto &column : list->model()->columns())
            kinds.append(column.kind);
        return kinds;
    }
    // Takes a display row, which counts shown sub-rows, not an item index. A cell without a value
    // reads as an empty string.
    QString shown(int row, int column) const
    {
        return list->model()->data(list->model()->index(row, column)).toString();
    }
};

TEST_F(DataListRowsTest, TechnicalColumnsComeInTheirOrderAroundThePagesColumns)
{
    config.showCheckbox = true;
    config.showActions = true;
    // No row is dragged here: the callback being set is enough to bring the handle column.
    config.onReorder = [](const ListRecord &, int, int) { return QtFuture::makeReadyFuture(true); };
    createLoaded();
    EXPECT_EQ(columnKinds(),
              (QList<Kind>{Kind::handle, Kind::checkbox, Kind::page, Kind::page, Kind::actions}));
    // Handle is 0, checkbox 1, the page's own columns 2 and 3, so the actions are at 4 and R1's
    // name is at 2.
    EXPECT_EQ(list->model()->headerData(4, Qt::Horizontal).toString(), "Actions");
    EXPECT_EQ(shown(0, 2), "R1");

    // The same list is reconfigured, so its columns have to follow setConfig() and not just the
    // creation.
    auto plain = list->config();
    plain.showCheckbox = false;
    plain.showActions = false;
    plain.onReorder = nullptr;
    plain.expandable = true;
    list->setConfig(plain);
    EXPECT_EQ(columnKinds(), (QList<Kind>{Kind::expand, Kind::page, Kind::page}));
}

// Expansion is kept by position on the page, not by record: position 1 is R2 on the first page and
// R22 on the second.
TEST_F(DataListRowsTest, ATapOpensAnExpandableRowAndThePositionStaysOpenOnTheNextPage)
{
    config.expandable = true;
    QList<qint64> tapped;
    config.onTap = [&](const ListRecord &record, int) { tapped.append(record.id); };
    createLoaded();
    // Column 0 is the expand column: "+" marks a closed row, "-" an open one.
    EXPECT_EQ(shown(1, 0), "+");
    clickCell(1, 1);
    EXPECT_EQ(tapped, (QList<qint64>{2})) << "the tap still reaches the page";
    EXPECT_EQ(list->expandedRows(), (QList<int>{1}));
    // The 20 records of the page plus one sub-row, which sits at display row 2, right below its
    // main row.
    ASSERT_EQ(list->model()->rowCount(), 21);
    EXPECT_EQ(shown(1, 0), "-");
    EXPECT_EQ(shown(2, 1), "sub of R2") << "the sub-row gets one empty cell in front";
    EXPECT_EQ(shown(2, 0), "");

    clickCell(2, 1); // sub-rows have no tap of the list
    EXPECT_EQ(tapped.size(), 1);

    // The sub-row shown after the turn is built from the new record, though nobody tapped it.
    list->goToNextPage();
    fake.answerLast();
    EXPECT_EQ(shown(1, 0), "-");
    EXPECT_EQ(shown(2, 1), "sub of R22");

    // A second tap on the open row closes it, and the model is back to one row per record.
    clickCell(1, 1);
    EXPECT_TRUE(list->expandedRows().isEmpty());
    EXPECT_EQ(list->model()->rowCount(), 20);
}

// With one sub-row each, item i is at display row 2i and its sub-row at 2i + 1: three records make
// 6 rows, and R3's sub-row is row 5.
TEST_F(DataListRowsTest, ExpandAllShowsEverySubRowWithoutATap)
{
    config.expandAll = true;
    fake.data = listRecords(3);
    createLoaded();
    ASSERT_EQ(list->model()->rowCount(), 6);
    EXPECT_EQ(shown(1, 0), "sub of R1")
        << "no expand column: the sub-row starts in the first column";
    EXPECT_EQ(shown(5, 0), "sub of R3");
}

// updateItem() reports dataChanged for the item's rows while their number stays the same, and
// resets the model when it changes, because every row below then moves.
TEST_F(DataListRowsTest, AnUpdatedRecordRepaintsItsOwnRowsOnlyUnlessTheyNoLongerFit)
{
    config.expandAll = true;
    fake.data = listRecords(3);
    auto builder = config.rowBuilder;
    // The earlier builder is captured by value and still does the normal work; the wrapper only
    // appends to the sub-rows it returned, so that builder must have set subRows.
    config.rowBuilder = [builder](const SelectionItem<ListRecord> &item, int index) {
        ZavoDataRow row = builder(item, index);
        // A record named "twin" shows two sub-rows.
        if (item.item.name == QStringLiteral("twin"))
            row.subRows->append(ZavoDataTableRow{{QStringLiteral("second")}});
        return row;
    };
    createLoaded();
    ASSERT_EQ(list->model()->rowCount(), 6);
    // The spies are attached after the load, so the reset and changes of the load itself are not
    // counted.
    QSignalSpy resets(list->model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(list->model(), &QAbstractItemModel::dataChanged);

    // A copy is edited and handed back; the list's own item changes only through updateItem().
    ListRecord renamed = list->items()[1].item;
    renamed.name = QStringLiteral("R2 again");
    list->updateItem(1, renamed);
    EXPECT_EQ(resets.size(), 0);
    ASSERT_EQ(changes.size(), 1);
    // Item 1 covers display rows 2 and 3, so the reported range has to start and end exactly
    // there.
    EXPECT_EQ(changes[0][0].toModelIndex().row(), 2) << "its main row";
    EXPECT_EQ(changes[0][1].toModelIndex().row(), 3) << "and its sub-row, no other";
    EXPECT_EQ(shown(2, 0), "R2 again");
    EXPECT_EQ(shown(3, 0), "sub of R2 again");
    EXPECT_EQ(list->items()[1].item.name, "R2 again");
    EXPECT_EQ(shown(4, 0), "R3");

    renamed.name = QStringLiteral("twin");
    list->updateItem(1, renamed);
    // Now R1 takes rows 0 and 1, the twin 2 to 4, R3 5 and 6: seven rows, with the second sub-row
    // at 4.
    EXPECT_EQ(resets.size(), 1) << "another number of sub-rows builds every row";
    ASSERT_EQ(list->model()->rowCount(), 7);
    EXPECT_EQ(shown(4, 0), "second");
    EXPECT_EQ(shown(5, 0), "R3");
    // R3 was at display row 4 before the extra sub-row; the mapping from item to row has to move
    // with it.
    EXPECT_EQ(list->model()->displayRowOfItem(2), 5);
}

// Waiting delays every tap, so the list does it only when a double tap handler is set; otherwise
// the callback has run by the time the click returns.
TEST_F(DataListRowsTest, ASingleTapWaitsForADoubleTapOnlyWhenThePageHandlesOne)
{
    QList<QString> events;
    config.onTap = [&](const ListRecord &record, int index) {
        events.append(QStringLiteral("tap %1 at %2").arg(record.name).arg(index));
    };
    createLoaded();
    clickCell(3, 0);
    EXPECT_EQ(events, (QStringList{"tap R4 at 3"})) << "without a double tap the tap is at once";

    events.clear();
    auto withDouble = list->config();
    withDouble.onDoubleTap = [&](const ListRecord &record, int) {
        events.append("double " + record.name);
    };
    list->setConfig(withDouble);
    clickCell(5, 1);
    // Right after the click the tap is still held back; it has to arrive within the next 120 ms.
    EXPECT_TRUE(events.isEmpty());
    processEventsFor(std::chrono::milliseconds(120));
    EXPECT_EQ(events, (QStringList{"tap R6 at 5"}));

    events.clear();
    // Lets the platform's double click interval run out, so the earlier click cannot be taken as
    // the first half of the next one.
    processEventsFor(std::chrono::milliseconds(QApplication::doubleClickInterval() + 50));
    clickCell(3, 0, true);
    // Waits as long as a held tap was given above; a single tap wrongly left pending would show up
    // in events by then.
    processEventsFor(std::chrono::milliseconds(120));
    EXPECT_EQ(events, (QStringList{"double R4"})) << "a double tap is not also a tap";
}

// The menu keeps the record and index it was opened with, so a page arriving meanwhile cannot
// redirect an edit or a delete to another record.
TEST_F(DataListRowsTest, TheActionsMenuRunsTheEntryWithTheRecordOfTheRowWhenItOpened)
{
    config.showActions = true;
    QList<QString> events;
    config.onEdit = [&](const ListRecord &record, int index) {
        events.append(QStringLiteral("edit %1 %2").arg(record.name).arg(index));
    };
    config.onDelete = [&](const ListRecord &record, int) { events.append("delete " + record.name); };
    createLoaded();
    const int actions = list->model()->columnOf(Kind::actions);
    clickCell(2, actions);
    auto menus = window->findChildren<ZavoActionMenu *>();
    ASSERT_EQ(menus.size(), 1);
    ASSERT_EQ(menus[0]->count(), 2);
    // Position 2 becomes R23 on the new page, yet the entry still has to act on R3 at index 2.
    list->goToNextPage(); // another page arrives while the menu is open
    fake.answerLast();
    menus[0]->choose(0);
    QApplication::processEvents();
    EXPECT_EQ(events, (QStringList{"edit R3 2"}));
    EXPECT_TRUE(events.size() == 1);
}

TEST_F(DataListRowsTest, RowColoursFollowTheirPriority)
{
    const QColor own(0xFF00AA00), decorated(0xFF112233);
    // Row 0 gets a plain colour, row 1 a decoration with its own background, and later rows
    // neither, so each source of colour can be checked alone.
    config.rowBuilder = [&](const SelectionItem<ListRecord> &item, int index) {
        ZavoDataRow row;
        row.row.cells = {item.item.name, QString()};
        if (index == 0)
            row.row.color = own;
        if (index == 1)
            row.row.decoration = ZavoRowDecoration{decorated, QColor(0xFF5E81A2), 2};
        return row;
    };
    createLoaded();
    ZavoDataListModel *model = list->model();
    EXPECT_EQ(model->rowBackground(0), own);
    EXPECT_EQ(model->rowBackground(1), decorated);
    // An invalid colour means that nothing sets a background for this row.
    EXPECT_FALSE(model->rowBackground(2).isValid());

    model->setHoveredRow(2);
    EXPECT_EQ(model->rowBackground(2), ZavoDataListModel::hoverColor());
    list->setHighlight(2);
    EXPECT_EQ(model->rowBackground(2), ZavoDataListModel::highlightColor())
        << "the highlight wins over hovering";
    list->setHighlight(0);
    EXPECT_EQ(model->rowBackground(0), own) << "the page's own colour wins";
    // On a decorated row the highlight replaces the background only; the border of the decoration
    // stays.
    list->setHighlight(1);
    EXPECT_EQ(model->rowDecoration(1)->background, ZavoDataListModel::highlightColor());
    EXPECT_EQ(model->rowDecoration(1)->borderColor, QColor(0xFF5E81A2));
    // The highlight has moved to row 1, so row 2 was left with hovering at most; being dragged
    // decides its colour now.
    model->setDraggedItem(2);
    EXPECT_EQ(model->rowBackground(2), ZavoDataListModel::draggedColor());
}

TEST_F(DataListRowsTest, KeyboardSelectMovesTheHighlightIntoTheTableAndRefusesRowsOffThePage)
{
    // Starts at an id no record has, so the empty value expected at the end can only come from the
    // callback.
    std::optional<qint64> highlighted = -1;
    std::optional<int> at;
    config.onHighlightChanged = [&](const std::optional<ListRecord> &record,
                                    std::optional<int> index) {
        highlighted = record ? std::optional<qint64>(record->id) : std::nullopt;
        at = index;
    };
    createLoaded();
    EXPECT_TRUE(list->keyboardSelect(4));
    EXPECT_EQ(highlighted, 5);
    EXPECT_EQ(at, 4);
    EXPECT_TRUE(list->table()->hasFocus());
    // The page holds positions 0 to 19, so 20 is the first one off it. A refused call returns
    // false and leaves the highlight at 4.
    EXPECT_FALSE(list->keyboardSelect(20));
    EXPECT_FALSE(list->keyboardSelect(-1));
    EXPECT_EQ(list->highlightedIndex(), 4);
    // An empty position is a valid request: it clears the highlight, returns true and reports
    // neither record nor index.
    EXPECT_TRUE(list->keyboardSelect(std::nullopt));
    EXPECT_EQ(highlighted, std::nullopt);
    EXPECT_EQ(at, std::nullopt);
    EXPECT_EQ(list->highlightedIndex(), std::nullopt);
}

TEST_F(DataListRowsTest, TheTableCarriesTheListKeysOutOfTheBox)
{
    QList<qint64> opened;
    config.onTap = [&](const ListRecord &record, int) { opened.append(record.id); };
    createLoaded();
    list->table()->setFocus();
    // The first Down enters the rows at position 0, the second moves on to 1.
    QTest::keyClick(list->table(), Qt::Key_Down);
    QTest::keyClick(list->table(), Qt::Key_Down);
    EXPECT_EQ(list->highlightedIndex(), 1);
    QTest::keyClick(list->table(), Qt::Key_Right);
    // The first load is request 0, so the Right key has made request 1, which asks for page 2.
    ASSERT_EQ(fake.count(), 2);
    EXPECT_EQ(fake.page(1), 2);
    fake.answerLast();
    EXPECT_EQ(list->highlightedIndex(), 0) << "the first row of the page that arrived";
    // Enter opens the highlighted row through onTap: position 0 of page 2 is record 21.
    QTest::keyClick(list->table(), Qt::Key_Return);
    EXPECT_EQ(opened, (QList<qint64>{21}));
}

// The row the mouse chose is the row of the keys: Enter opens it, the Menu
// key and Shift+F10 open its actions, its first entry current; a row of a
// list that only has actions opens them on Enter.
TEST_F(DataListRowsTest, AClickedRowIsTheRowTheKeysActOn)
{
    struct Case
    {
        const char *name;
        bool tap;
    };
    // The list is built anew for each case, while config lives on; that is why onTap is set or
    // cleared explicitly in both.
    for (const Case &c : {Case{"row actions only", false}, Case{"rows that open", true}}) {
        SCOPED_TRACE(c.name);
        QStringList events;
        config.showActions = true;
        config.onEdit = [&](const ListRecord &record, int) { events.append("edit " + record.name); };
        config.onDelete = [&](const ListRecord &record, int) { events.append("delete " + record.name); };
        if (c.tap)
            config.onTap = [&](const ListRecord &record, int) { events.append("open " + record.name); };
        else
            config.onTap = nullptr;
        createLoaded();
        clickCell(list->model()->displayRowOfItem(3), 0);
        EXPECT_EQ(list->highlightedIndex(), 3);
        EXPECT_TRUE(list->table()->hasFocus());
        // In the second case the click itself has already logged "open R4"; only what the keys do
        // should count from here.
        events.clear();
        for (const auto &[key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier},
                                             std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
            QTest::keyClick(list->table(), key, modifiers);
            QList<ZavoActionMenu *> menus = window->findChildren<ZavoActionMenu *>();
            ASSERT_EQ(menus.size(), 1);
            EXPECT_EQ(menus[0]->hoveredIndex(), 0) << "its first entry is current";
            QTest::keyClick(menus[0], Qt::Key_Return);
            // Delivers pending deferred deletes, which processEvents() alone does not do here, so
            // a closed menu is not found again by the next findChildren().
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
        EXPECT_EQ(events, (QStringList{"edit R4", "edit R4"})) << "Enter runs it on the clicked row";
        events.clear();
        // The keys before went to the menu; Enter must reach the table this time.
        list->table()->setFocus();
        QTest::keyClick(list->table(), Qt::Key_Return);
        if (c.tap) {
            EXPECT_EQ(events, (QStringList{"open R4"}));
        } else {
            QList<ZavoActionMenu *> menus = window->findChildren<ZavoActionMenu *>();
            ASSERT_EQ(menus.size(), 1) << "Enter opens the actions of the clicked row";
            QTest::keyClick(menus[0], Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(events, (QStringList{"edit R4"}));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The next round needs a fresh list and an empty request log, and the pointer must not
        // keep the deleted one.
        delete list;
        list = nullptr;
        fake.requests.clear();
    }
}

// Back on the rows (from a record, a dialog, a click), a character typed is
// a search: the box takes the focus and the key, the old search replaced;
// Ctrl+A selects the box's text.
TEST_F(DataListRowsTest, WhatIsTypedOnTheRowsGoesToTheSearch)
{
    createLoaded();
    QLineEdit *box = list->searchBox()->lineEdit();
    // The keys of the rows stay theirs.
    list->keyboardSelect(1);
    // These keys have a meaning on the rows, so they must neither move the focus nor leave text in
    // the box.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Down, Qt::Key_F5}) {
        QTest::keyClick(list->table(), key);
        EXPECT_TRUE(list->table()->hasFocus()) << key;
    }
    EXPECT_TRUE(box->text().isEmpty());

    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("R12"));
    // Takes the focus back to the table while the box still holds "R12".
    list->keyboardSelect(0);
    ASSERT_TRUE(list->table()->hasFocus());
    // "R" goes to the table, which hands it to the box together with the focus; "4" then goes
    // straight to the box.
    for (const QChar c : QStringLiteral("R4")) // each key to what has the focus then
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->text(), QStringLiteral("R4")) << "a new search, not R12 followed by R4";
    EXPECT_EQ(list->filters()->value(QStringLiteral("search")).toString(), QStringLiteral("R4"));
    // Searching from the rows also drops the highlight set by keyboardSelect(0).
    EXPECT_EQ(list->highlightedIndex(), std::nullopt);

    list->keyboardSelect(1);
    QTest::keyClick(list->table(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->selectedText(), QStringLiteral("R4"));
    // The text is selected, so typing replaces it; without the selection the box would read
    // "R4R7".
    QTest::keyClicks(box, QStringLiteral("R7"));
    EXPECT_EQ(box->text(), QStringLiteral("R7"));
}

TEST_F(DataListRowsTest, AClickOnASortableHeaderAsksThePageToSortByItsKey)
{
    QStringList sorted;
    // Only column 1 gets a sort key and handler; column 0 stays plain for comparison.
    config.columns[1].sortKey = QStringLiteral("amount");
    config.columns[1].onSort = [&](const QString &key) { sorted.append(key); };
    createLoaded();
    QHeaderView *header = list->table()->horizontalHeader();
    // Clicks the middle of a section, in viewport coordinates.
    auto clickHeader = [&](int section) {
        QTest::mouseClick(header->viewport(),
                          Qt::LeftButton,
                          {},
                          QPoint(header->sectionViewportPosition(section)
                                     + header->sectionSize(section) / 2,
                                 10));
    };
    clickHeader(0);
    EXPECT_TRUE(sorted.isEmpty()) << "a plain header does nothing";
    clickHeader(1);
    EXPECT_EQ(sorted, (QStringList{"amount"}));
}

TEST_F(DataListRowsTest, WithoutKeyboardNavigationTheTableNeverTakesTheFocus)
{
    config.keyboardNavigation = false;
    createLoaded();
    // A table view normally takes the focus on a click; this policy is what stops it.
    EXPECT_EQ(list->table()->focusPolicy(), Qt::NoFocus);
    clickCell(0, 0);
    EXPECT_FALSE(list->table()->hasFocus());
}

} // namespace
} // namespace zavo::test
