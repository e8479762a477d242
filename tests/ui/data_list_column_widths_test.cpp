// A list's columns take the room their widest texts need, found without
// shaping the text of every row: what a load measures does not grow with
// its rows, the columns come out as wide as when every text was measured,
// and each heading is measured once for its font.
#include "components/data_list/zavo_data_list_delegate.h"
#include "data_list_fixture.h"
#include "heap_blocks_asked.h"
#include "sanitizer_build.h"
#include "text_fit.h"

namespace zavo::test {
namespace {

class DataListColumnWidthsTest : public DataListTest
{
protected:
    void SetUp() override
    {
        DataListTest::SetUp();
        // Narrow, so that the columns lend each other their spare width.
        window->resize(460, 600);
        config.filters = makeFilterMap(-1);
        config.columns = {{QStringLiteral("Code")},
                          {QStringLiteral("Label")},
                          {QStringLiteral("Amount")}};
        config.rowBuilder = [](const SelectionItem<ListRecord> &item, int) {
            ZavoDataRow row;
            const bool sentence = item.item.id % 2 == 0;
            row.row.cells = {item.item.name,
                             sentence ? QStringLiteral("a label of several words")
                                      : QStringLiteral("Short"),
                             QStringLiteral("12.50")};
            return row;
        };
    }

    const ZavoDataListDelegate *delegate() const
    {
        return qobject_cast<const ZavoDataListDelegate *>(list->table()->itemDelegate());
    }

    QList<int> columnWidths() const
    {
        QList<int> widths;
        const QHeaderView *header = list->table()->header();
        for (int c = 0; c < header->count(); ++c)
            widths.append(header->sectionSize(c));
        return widths;
    }

    // A fresh list of `records`, loaded in one page.
    void loadAgain(QList<ListRecord> records)
    {
        if (list) {
            delete list;
            list = nullptr;
            fake.requests.clear();
        }
        fake.data = std::move(records);
        create();
        // The same room for the columns however many rows there are.
        list->table()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        fake.answerLast();
    }
};

// `count` records whose codes are `narrow` (many thin characters), but for
// one `wide` code (fewer, broader characters) placed near the end.
QList<ListRecord> codes(int count, const QString &narrow, const QString &wide)
{
    QList<ListRecord> records;
    for (int i = 1; i <= count; ++i)
        records.append({i, i == count - 3 ? wide : narrow, 0});
    return records;
}

TEST_F(DataListColumnWidthsTest, TheTextsALoadMeasuresDoNotGrowWithItsRows)
{
    QList<int> measured;
    for (const int rows : {200, 5000}) {
        loadAgain(listRecords(rows));
        ASSERT_EQ(list->model()->rowCount(), rows);
        measured.append(delegate()->textMeasurements());
    }
    EXPECT_GT(measured[0], 0);
    EXPECT_LE(measured[1], measured[0]) << "200 rows: " << measured[0] << " texts measured, 5,000 rows: "
                                        << measured[1];
}

TEST_F(DataListColumnWidthsTest, ColumnsAreAsWideAsWhenEveryTextIsMeasured)
{
    const struct
    {
        const char *what;
        QString narrow, wide;
    } cases[] = {
        {"a code of broad letters among longer thin ones",
         QStringLiteral("i1l1i1l1i1l1i1l1i1l1i1l1"),
         QStringLiteral("WMWMWMWMWMWM")},
        {"a code of accented capitals", QStringLiteral("abcdefghij"), QStringLiteral("ÉÀÇÉÀÇÉÀÇÉ")},
        {"a code beyond Latin-1", QStringLiteral("abcdef"), QStringLiteral("ΩΨΩΨΩΨΩΨ")},
    };
    for (const auto &c : cases) {
        // The same texts once each: every one of them is among those measured.
        loadAgain({{1, c.narrow, 0}, {2, c.narrow, 0}, {3, c.wide, 0}});
        const QList<int> fromEveryText = columnWidths();
        loadAgain(codes(3000, c.narrow, c.wide));
        EXPECT_EQ(columnWidths(), fromEveryText) << c.what;

        ZavoDataCell wide(c.wide);
        const double needed = *delegate()->naturalContentWidth(wide)
                              + 2.0 * delegate()->metrics().cellPadding
                              + delegate()->metrics().margin;
        EXPECT_GE(columnWidths().first(), needed) << c.what << ": the wide code shows whole";
    }
}

// A figure and its unit ("97 %", "342.69 €") is one value, not a sentence
// that may end in an ellipsis: a column set narrower than it takes the room
// the other columns leave, as a code does.
TEST_F(DataListColumnWidthsTest, AFigureWithItsUnitShowsWholeInANarrowColumn)
{
    const QString figures[] = {QStringLiteral("97 %"), QStringLiteral("342.69 €"), QStringLiteral("1 250 kg")};
    for (const QString &figure : figures) {
        config.columns = {{QStringLiteral("Code")}, {QStringLiteral("Label")}, {QStringLiteral("Score")}};
        config.columns[2].size = ZavoColumnSize::small;
        config.columns[2].fixedWidth = 30;
        config.rowBuilder = [figure](const SelectionItem<ListRecord> &item, int) {
            ZavoDataRow row;
            row.row.cells = {item.item.name, QStringLiteral("Short"), figure};
            return row;
        };
        loadAgain(listRecords(3));
        for (const zavo::testing::CutText &cut : zavo::testing::cutTexts(window.get()))
            ADD_FAILURE() << zavo::testing::describe(cut).toStdString();
        ZavoDataCell cell(figure);
        const double needed = *delegate()->naturalContentWidth(cell)
                              + 2.0 * delegate()->metrics().cellPadding + delegate()->metrics().margin;
        EXPECT_GE(columnWidths().last(), needed - 1) << figure.toStdString();
    }
}

// The widths are spread again several times while a list is built, and at
// every load: the headings were measured again each time.
TEST_F(DataListColumnWidthsTest, EachHeadingIsMeasuredOnceForItsFont)
{
    loadAgain(listRecords(20));
    ZavoDataListView *table = list->table();
    const int headings = 3;
    EXPECT_EQ(table->headingMeasurements(), headings) << "while built and loaded";
    for (int i = 0; i < 2; ++i) {
        list->loadItems();
        fake.answerLast();
    }
    EXPECT_EQ(table->headingMeasurements(), headings) << "loaded again";

    QFont larger = table->horizontalHeader()->font();
    larger.setPixelSize(2 * QFontInfo(larger).pixelSize() + 2);
    table->horizontalHeader()->setFont(larger);
    table->updateColumnWidths();
    EXPECT_EQ(table->headingMeasurements(), 2 * headings) << "measured again in the new font";
}

// Every cell's width is guessed at each load: a text with nothing hidden is
// read where it is, without a copy, whatever its length; one holding a
// control character is measured as it is shown.
TEST_F(DataListColumnWidthsTest, GuessingAWidthCopiesNoTextWithNothingHidden)
{
    ZAVO_SKIP_IN_SANITIZER_BUILD("the blocks asked of glibc's allocator");
    loadAgain(listRecords(20));
    const ZavoDataListDelegate *measuring = delegate();
    const QList<ZavoDataCell> cells = {
        ZavoDataCell(QStringLiteral("Article de démonstration numéro 12345, carton de six")),
        ZavoDataCell(QString(200, QLatin1Char('w'))),
        ZavoDataCell(QStringLiteral("Ωμέγα ψ")),
    };
    double total = 0;
    for (const ZavoDataCell &cell : cells)
        total += measuring->estimatedContentWidth(cell); // the font's advances, once
    const std::uint64_t before = heapBlocksAskedOnThisThread();
    for (int pass = 0; pass < 100; ++pass)
        for (const ZavoDataCell &cell : cells)
            total += measuring->estimatedContentWidth(cell);
    EXPECT_EQ(heapBlocksAskedOnThisThread() - before, 0u) << "for 300 widths guessed";
    EXPECT_GT(total, 0);

    const ZavoDataCell plain(QStringLiteral("fdpgnp.exe"));
    const ZavoDataCell hiding(QStringLiteral("fdp\u202Egnp.exe"));
    EXPECT_GT(measuring->estimatedContentWidth(hiding), measuring->estimatedContentWidth(plain))
        << "the override is shown as its code";
}

} // namespace
} // namespace zavo::test
