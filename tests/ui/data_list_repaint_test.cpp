// A list painted again (a repaint after a load, a hover, a scroll back) does
// not work its cells' texts out again: each text is elided to its column once.
#include "components/data_list/zavo_data_list_delegate.h"
#include "core/shown_text.h"
#include "data_list_fixture.h"

namespace zavo::test {
namespace {

class DataListRepaintTest : public DataListTest
{
protected:
    const ZavoDataListDelegate *delegate() const
    {
        return qobject_cast<const ZavoDataListDelegate *>(list->table()->itemDelegate());
    }
};

TEST_F(DataListRepaintTest, APageRepaintedElidesNoTextAgain)
{
    window->resize(520, 600);
    fake.data = listRecords(200);
    config.filters = makeFilterMap(-1);
    config.rowBuilder = [](const SelectionItem<ListRecord> &item, int) {
        ZavoDataRow row;
        row.row.cells = {QStringLiteral("A label long enough to be cut in its column %1").arg(item.item.name),
                         QString::number(item.item.amount)};
        row.row.cells[1].chip = ZavoCellChip{QStringLiteral("ACTIVE")};
        return row;
    };
    createLoaded();
    ASSERT_EQ(list->model()->rowCount(), 200);
    QWidget *viewport = list->table()->viewport();
    viewport->repaint();
    const int firstPaint = delegate()->elisions();
    EXPECT_GT(firstPaint, 0);
    for (int i = 0; i < 3; ++i)
        viewport->repaint();
    EXPECT_EQ(delegate()->elisions(), firstPaint)
        << "the same " << firstPaint << " texts elided again at every repaint";
}

// A label a server sends megabytes long (a product's, a customer's) is
// shaped as the first characters a line of a cell can show, in its width
// guess, its measure and its elision alike: shaping it whole held the
// window for a third of a second a cell.
TEST_F(DataListRepaintTest, ALabelOfMegabytesIsShapedAsTheCharactersACellCanShow)
{
    window->resize(900, 600);
    fake.data = listRecords(20);
    config.filters = makeFilterMap(-1);
    config.rowBuilder = [](const SelectionItem<ListRecord> &item, int) {
        const QString megabyte(1'000'000, QLatin1Char(item.item.id % 2 ? 'a' : 'W'));
        ZavoDataRow row;
        row.row.cells = {megabyte, item.item.name};
        row.row.cells[1].chip = ZavoCellChip{megabyte};
        return row;
    };
    createLoaded();
    ASSERT_EQ(list->model()->rowCount(), 20);
    window->resize(700, 600);
    QApplication::processEvents();
    list->table()->viewport()->repaint();
    const qint64 shaped = delegate()->textMeasurements() + delegate()->elisions();
    ASSERT_GT(shaped, 0);
    EXPECT_LE(delegate()->measuredCharacters(), shaped * (kLongestShownText + 1))
        << shaped << " texts shaped";
}

} // namespace
} // namespace zavo::test
