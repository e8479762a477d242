// Checkbox selection of the data list: kept across pages by record, refreshed
// by each load, header select-all per page, single selection, refused rows.
#include "data_list_fixture.h"

namespace zavo::test {
namespace {

// Ticks records by click, by call and through the header, then turns or reloads pages to see which
// ticks remain. Two states are compared: the rows of the shown page, read by rowTicked(), and the
// kept selection, read by selectedIds() and selectedItems(), which also holds records of other
// pages. A load has to bring the two together again, by record and not by position.
class DataListSelectionTest : public DataListTest
{
protected:
    // The base set-up runs first, so the checkbox column is added to the configuration it leaves
    // behind.
    void SetUp() override
    {
        DataListTest::SetUp();
        config.showCheckbox = true;
    }
    // Asked of the model each time, because other technical columns can shift the position.
    int checkboxColumn() const
    {
        return list->model()->columnOf(ZavoDataListModel::ColumnKind::checkbox);
    }
    bool rowTicked(int row) const { return list->model()->row(row).selected; }
    // Requests the page and answers at once, so the new rows can be read on return. Asking for the
    // page already shown loads it again.
    void showPage(int page)
    {
        list->goToPage(page);
        fake.answerLast();
    }
};

TEST_F(DataListSelectionTest, ATickedRecordIsTickedAgainWhenItsPageComesBack)
{
    createLoaded();
    clickCell(2, checkboxColumn());
    EXPECT_TRUE(rowTicked(2));
    EXPECT_EQ(selectedIds(), (QList<qint64>{3}));
    showPage(2);
    // Position 2 now holds record 23; a tick kept by position would wrongly show here.
    EXPECT_FALSE(rowTicked(2));
    EXPECT_FALSE(list->allSelected());
    showPage(1);
    EXPECT_TRUE(rowTicked(2));
    EXPECT_EQ(selectedIds(), (QList<qint64>{3}));
}

TEST_F(DataListSelectionTest, TheKeptSelectionTakesTheEditedCopyOfARecordOnReload)
{
    createLoaded();
    list->toggleSelection(0, true);
    // Changes the source of the fake, not the list's copy, so the new values can only come in with
    // the next load.
    fake.data[0].name = QStringLiteral("R1 edited");
    fake.data[0].amount = 999;
    list->goToPage(1);
    fake.answerLast();
    EXPECT_TRUE(rowTicked(0)) << "the same id is the same record";
    // The edited copy takes the place of the old one; adding it beside the old one would make 2.
    ASSERT_EQ(list->selectedItems()->size(), 1);
    EXPECT_EQ(list->selectedItems()->first().name, "R1 edited");
    EXPECT_EQ(list->selectedItems()->first().amount, 999);
}

struct PlainRecord // no identifier: compared by value only
{
    QString code;
    bool operator==(const PlainRecord &) const = default;
};

// An id of 0 counts as not set. Two set ids decide alone, whatever the other fields say; with none
// set, all values must match; a set and an unset id never match here, even with equal names and
// amounts.
TEST(DataListRecordIdentity, IdentifiersDecideWhenSetAndValuesOtherwise)
{
    EXPECT_TRUE(sameRecord(ListRecord{7, "a", 1}, ListRecord{7, "b", 2}));
    EXPECT_FALSE(sameRecord(ListRecord{7, "a", 1}, ListRecord{8, "a", 1}));
    EXPECT_TRUE(sameRecord(ListRecord{0, "new", 1}, ListRecord{0, "new", 1}));
    EXPECT_FALSE(sameRecord(ListRecord{0, "new", 1}, ListRecord{0, "other", 1}))
        << "unsaved records by value";
    EXPECT_FALSE(sameRecord(ListRecord{0, "a", 1}, ListRecord{3, "a", 1}));
    EXPECT_TRUE(sameRecord(PlainRecord{"X"}, PlainRecord{"X"}));
    EXPECT_FALSE(sameRecord(PlainRecord{"X"}, PlainRecord{"Y"}));
}

TEST_F(DataListSelectionTest, HeaderCheckboxTicksAndUnticksOnlyTheShownPage)
{
    createLoaded();
    // Record 1 on page 1 is the witness: neither ticking nor unticking page 2 may touch it.
    list->toggleSelection(0, true);
    showPage(2);
    bool reported = false;
    std::optional<bool> told;
    ZavoDataListConfig<ListRecord> withCallback = list->config();
    withCallback.onSelectAll = [&](bool value) {
        reported = true;
        told = value;
    };
    list->setConfig(withCallback);

    // A real click on the header, 20 pixels into the checkbox section, so the path from the mouse
    // to onSelectAll is covered too.
    QTest::mouseClick(list->table()->horizontalHeader()->viewport(),
                      Qt::LeftButton,
                      {},
                      QPoint(list->table()->horizontalHeader()->sectionViewportPosition(
                                 checkboxColumn())
                                 + 20,
                             10));
    EXPECT_TRUE(reported);
    EXPECT_EQ(told, true);
    EXPECT_TRUE(list->allSelected());
    EXPECT_EQ(list->selectedItems()->size(), 21) << "page 1's record plus the 20 of page 2";

    // Removes the 20 records of page 2 from the 21 kept. The call reports through onSelectAll just
    // as the click did.
    list->selectAllRows(false);
    EXPECT_EQ(selectedIds(), (QList<qint64>{1}));
    EXPECT_EQ(told, false);
    showPage(1);
    EXPECT_TRUE(rowTicked(0));
    // One ticked row of 20 does not tick the header.
    EXPECT_FALSE(list->allSelected());
}

TEST_F(DataListSelectionTest, HeaderShowsTickedOnlyWhenEveryRowOfThePageIsTicked)
{
    fake.data = listRecords(3);
    createLoaded();
    list->toggleSelection(0, true);
    list->toggleSelection(1, true);
    EXPECT_FALSE(list->allSelected());
    list->toggleSelection(2, true);
    EXPECT_TRUE(list->allSelected());
    // The header view reads its tick from this role, so it has to agree with allSelected().
    EXPECT_EQ(list->model()->headerData(checkboxColumn(), Qt::Horizontal, Qt::CheckStateRole).toInt(),
              Qt::Checked);
    list->toggleSelection(1, false);
    EXPECT_FALSE(list->allSelected());

    // With no rows, "every row is ticked" would hold trivially; the list has to answer false all
    // the same.
    fake.data.clear();
    showPage(1);
    EXPECT_FALSE(list->allSelected()) << "an empty page is not all selected";
}

TEST_F(DataListSelectionTest, SingleSelectionKeepsAtMostOneRecord)
{
    config.singleSelection = true;
    QList<std::pair<qint64, std::optional<bool>>> changes;
    config.onSelectionChanged = [&](const ListRecord &record, int, std::optional<bool> value) {
        changes.append({record.id, value});
    };
    createLoaded();
    list->toggleSelection(0, true);
    showPage(2);
    // Record 24, at position 3 of page 2, replaces record 1, although that one is on a page not
    // shown.
    list->toggleSelection(3, true);
    EXPECT_EQ(selectedIds(), (QList<qint64>{24}));
    list->toggleSelection(3, false);
    EXPECT_TRUE(selectedIds().isEmpty());
    // Ticking 1, ticking 24 and unticking 24 make three reports; record 1 being pushed out is not
    // reported by itself.
    EXPECT_EQ(changes.size(), 3);
    EXPECT_EQ(changes.last(), (std::pair<qint64, std::optional<bool>>{24, false}));
}

TEST_F(DataListSelectionTest, OnlyAMultipleSelectionOffersTheSelectAllBox)
{
    for (const bool single : {false, true}) {
        SCOPED_TRACE(single ? "single selection" : "multiple selection");
        config.singleSelection = single;
        createLoaded();
        // One tick beforehand gives the single selection something that the header click could
        // wrongly change.
        list->toggleSelection(1, true);
        QHeaderView *header = list->table()->horizontalHeader();
        const QRect section(header->sectionViewportPosition(checkboxColumn()),
                            0,
                            header->sectionSize(checkboxColumn()),
                            header->height() - 2); // above the bottom rule
        const QImage face = header->viewport()->grab().toImage().copy(section);
        // The pixel near the corner is taken as the background; any pixel of another colour counts
        // as drawn, so an empty section gives 0.
        const QRgb fill = face.pixel(1, 1);
        int inked = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                inked += face.pixel(x, y) != fill;
        EXPECT_EQ(inked > 0, !single) << "the box is drawn only where it works";

        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, section.center());
        QApplication::processEvents();
        if (single) {
            EXPECT_EQ(selectedIds(), (QList<qint64>{2})) << "the header ticks nothing more";
            // A direct call is ignored as well, so hiding the box is not the only barrier.
            list->selectAllRows(true);
            EXPECT_EQ(selectedIds(), (QList<qint64>{2}));
            EXPECT_FALSE(list->allSelected());
        } else {
            EXPECT_EQ(selectedIds().size(), 20);
        }
        // Both rounds share the fixture, so the list and its requests are cleared before the next
        // one is built.
        delete list;
        list = nullptr;
        fake.requests.clear();
    }
}

TEST_F(DataListSelectionTest, ARefusedRecordCannotBeTickedByTapNorByTheHeader)
{
    config.canSelect = [](const ListRecord &record) { return record.id != 2; };
    createLoaded();
    EXPECT_FALSE(list->model()->row(1).selectable);
    clickCell(1, 1); // a tap on the row, no onTap: ticks only selectable rows
    // Neither the row nor its checkbox may tick record 2, while the same tap on row 0 below does
    // tick.
    clickCell(1, checkboxColumn());
    EXPECT_TRUE(selectedIds().isEmpty());
    clickCell(0, 1);
    EXPECT_EQ(selectedIds(), (QList<qint64>{1}));

    list->selectAllRows(true);
    EXPECT_FALSE(selectedIds().contains(2));
    // The page's 20 rows less the refused one. That row is left out of allSelected() too, or the
    // header could never show as ticked.
    EXPECT_EQ(selectedIds().size(), 19);
    EXPECT_TRUE(list->allSelected()) << "every row the page allows is ticked";
}

TEST_F(DataListSelectionTest, SetSelectedItemsAndUnselectAllReplaceTheKeptSelection)
{
    createLoaded();
    // Whoever holds this pointer sees later changes, because the list alters the contents and
    // never swaps the object here.
    std::shared_ptr<QList<ListRecord>> kept = list->selectedItems();
    // Record 2 is on the shown page, record 31 on the next; both are kept, but only row 1 can show
    // a tick.
    list->setSelectedItems({fake.data[1], fake.data[30]});
    EXPECT_EQ(kept.get(), list->selectedItems().get()) << "the same list object";
    EXPECT_TRUE(rowTicked(1));
    EXPECT_FALSE(rowTicked(0));
    list->toggleSelection(0, true);
    EXPECT_EQ(kept->size(), 3);
    // Empties the whole selection, record 31 off the page included, unlike selectAllRows(false),
    // which stays within the page.
    list->unselectAll();
    EXPECT_TRUE(kept->isEmpty());
    EXPECT_FALSE(rowTicked(1));
    EXPECT_FALSE(list->allSelected());
}

} // namespace
} // namespace zavo::test
