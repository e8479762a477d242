// The rules the lot screens compute on: quantities in the lot's measure, the
// colours and stock-impact icons of history lines, the sales search, the
// targets of the balance page's two buttons, what counts as a change of the
// lot sheet and the period rules of the two date dialogs.
#include "notifier/lot/lot_detail_change_notifier.h"
#include "pages/lot/lot_balance_filter.h"
#include "pages/lot/lot_balance_page.h"
#include "pages/lot/lot_history_line.h"
#include "pages/lot/lot_quantities.h"
#include "pages/lot/lot_traceability_page.h"
#include "time_zone_guard.h"

#include <QApplication>
#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using namespace zavo;

// Checks what the lot screens compute, mostly by calling free or static functions on hand-built
// stocks, lots and history lines. Several tests run a table of cases through one loop, where a
// name or the searched text identifies the failing case. The change notifier and the period view
// keep state instead, so the steps of their tests build on each other and cannot be reordered. The
// last test also depends on the local time zone, which it sets before it makes any date.
Stock stockRow(double box, double unit, double weight, std::optional<qint64> warehouse = 1)
{
    Stock stock;
    stock.totalBox = box;
    stock.totalUnit = unit;
    stock.totalWeight = weight;
    // The three sales figures differ, so a delivered card that read the wrong measure would show a
    // wrong number.
    stock.salesBox = 1;
    stock.salesUnit = 2;
    stock.salesWeight = 0.25;
    stock.warehouseId = warehouse;
    return stock;
}

Lot lotIn(const QString &letter, std::optional<QList<Stock>> stocks)
{
    Lot lot;
    lot.id = 7;
    lot.lotCode = QStringLiteral("L2612-SAU");
    lot.stocks = std::move(stocks);
    // Only a null string leaves the lot without its extension, and so without measure and unit
    // code. An empty but non-null letter would still create one.
    if (!letter.isNull()) {
        lot.lotExtension = LotExtension{};
        lot.lotExtension->defaultBuyUnitBase = letter;
        lot.lotExtension->defaultBuyUnitCode = QStringLiteral("KG");
    }
    return lot;
}

// Status and stock impact are given separately because two credit notes of the same status can
// differ in whether they move stock. The quantity is 4 unless a test changes it.
LotHistoryEntry entry(const QString &type, const QString &status, bool impacts)
{
    LotHistoryEntry line;
    line.documentType = type;
    line.status = status;
    line.impactsStock = impacts;
    line.quantity = 4;
    line.quantityUnit.baseUnit = QStringLiteral("B");
    return line;
}

TEST(LotQuantities, CardsAndStockLinesWriteTheLotsMeasure)
{
    struct Case
    {
        const char *name;
        Lot lot;
        QString actual, delivered, line;
    };
    // Cards write two decimals with a point, the stock line a comma and as many decimals as the
    // measure has: a weight of 12.5 gives "12.50" and "12,50000 KG". Rows are summed, so 3 and 4
    // units give "7.00" and 2 sold in each gives "4.00". An empty stock list counts as zero, while
    // an absent one blanks the cards but still gives "0 KG" on the line. Without a known measure
    // all three texts are empty.
    const Case cases[] = {
        {"weight", lotIn("W", QList<Stock>{stockRow(2, 0, 12.5)}), "12.50", "0.25", "12,50000 KG"},
        {"units over two warehouses",
         lotIn("U", QList<Stock>{stockRow(0, 3, 0), stockRow(0, 4, 0)}),
         "7.00",
         "4.00",
         "7 KG"},
        {"empty stock list", lotIn("B", QList<Stock>{}), "0.00", "0.00", "0 KG"},
        {"absent stock list", lotIn("B", std::nullopt), "", "", "0 KG"},
        {"no measure", lotIn(QString(), QList<Stock>{stockRow(5, 5, 5)}), "", "", ""},
        {"unknown letter", lotIn("X", QList<Stock>{stockRow(5, 5, 5)}), "", "", ""},
    };
    for (const Case &c : cases) {
        const auto figures = lotquantities::cardFigures(c.lot);
        EXPECT_EQ(lotquantities::cardText(figures.actual), c.actual) << c.name;
        EXPECT_EQ(lotquantities::cardText(figures.delivered), c.delivered) << c.name;
        EXPECT_EQ(lotquantities::withUnit(c.lot, lotquantities::total(c.lot)), c.line) << c.name;
    }
    EXPECT_EQ(lotquantities::measureText("W", -5), "-5,00000") << "a negative stock shows";
}

TEST(LotQuantities, OrderedIsTheFirstOrderAndOnOrderSumsTheOpenSales)
{
    Lot lot = lotIn("B", QList<Stock>{stockRow(10, 0, 0)});
    // Without a history the ordered card reads zero while the on-order card stays blank.
    EXPECT_EQ(lotquantities::cardText(lotquantities::cardFigures(lot).ordered), "0.00");
    EXPECT_EQ(lotquantities::cardText(lotquantities::cardFigures(lot).onOrder), "")
        << "no history: no value";
    LotHistory history;
    LotHistoryEntry quote = entry("QUOTE", "Q", false);
    quote.quantity = 99;
    LotHistoryEntry first = entry("ORDER", "C", true);
    first.quantity = 12;
    LotHistoryEntry second = entry("ORDER", "C", true);
    second.quantity = 30;
    // The quote comes first, so taking simply the first arrival would give 99. The first ORDER
    // gives 12, and the 30 of the second is not added.
    history.arrivalsEntries = {quote, first, second};
    LotHistoryEntry open = entry("ORDER", "N", false);
    open.quantity = 3;
    LotHistoryEntry openToo = open;
    openToo.quantity = 2.5;
    // The open lines give 3 + 2.5 = 5.5; the delivered sale between them would bring its default 4
    // and make 9.5. It differs from them in both status and stock impact.
    history.salesEntries = {open, entry("ORDER", "C", true), openToo};
    lot.lotHistory = history;
    const auto figures = lotquantities::cardFigures(lot);
    EXPECT_EQ(lotquantities::cardText(figures.ordered), "12.00");
    EXPECT_EQ(lotquantities::cardText(figures.onOrder), "5.50");
}

TEST(LotHistoryLines, ColoursAndStockImpactFollowTheDocument)
{
    using Icon = lothistory::StockImpact::Icon;
    struct Case
    {
        const char *name;
        LotHistoryEntry line;
        LotHistorySide side;
        // A QRgb carries its alpha in the top byte and rgba() returns it, so the expected values
        // need the leading FF to match an opaque colour.
        QRgb background, border;
        Icon icon;
        QRgb iconColour;
    };
    // The colours are computed from the line alone, the icon from the line and its side. A credit
    // note that moves stock goes in on the exit side and out on the entry side; an order does the
    // reverse. A line without stock impact has no icon on the exit side.
    const Case cases[] = {
        {"price credit note",
         entry("CREDIT_NOTE", "C", false),
         LotHistorySide::exit,
         0xFFF5F5F5,
         0xFFD4D4D4,
         Icon::none,
         0xFF737373},
        {"customer return",
         entry("CREDIT_NOTE", "C", true),
         LotHistorySide::exit,
         0xFFFEF2F2,
         0xFFFECACA,
         Icon::intoStock,
         0xFF14532D},
        {"return to the supplier",
         entry("CREDIT_NOTE", "C", true),
         LotHistorySide::entry,
         0xFFFEF2F2,
         0xFFFECACA,
         Icon::outOfStock,
         0xFF7F1D1D},
        {"receipt",
         entry("ORDER", "C", true),
         LotHistorySide::entry,
         0xFFEFF6FF,
         0xFFBFDBFE,
         Icon::intoStock,
         0xFF14532D},
        {"delivered sale",
         entry("ORDER", "C", true),
         LotHistorySide::exit,
         0xFFEFF6FF,
         0xFFBFDBFE,
         Icon::outOfStock,
         0xFF7F1D1D},
        {"ordered sale",
         entry("ORDER", "N", false),
         LotHistorySide::exit,
         0xFFFFF7ED,
         0xFFFED7AA,
         Icon::none,
         0xFF737373},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lothistory::background(c.line).rgba(), c.background) << c.name;
        EXPECT_EQ(lothistory::border(c.line).rgba(), c.border) << c.name;
        const auto impact = lothistory::stockImpact(c.line, c.side);
        EXPECT_EQ(impact.icon, c.icon) << c.name;
        EXPECT_EQ(impact.colour.rgba(), c.iconColour) << c.name;
    }
    LotHistoryEntry price = entry("CREDIT_NOTE", "C", false);
    price.header = QStringLiteral("AV-0004");
    // The quantity of a credit note that moves no stock is put in brackets.
    EXPECT_EQ(lothistory::quantityText(price), "(4)");
    EXPECT_EQ(lothistory::reference(price).endsWith(": AV-0004"), true);
    price.header = QStringLiteral("  ");
    EXPECT_EQ(lothistory::reference(price), "") << "a blank reference shows nothing";
}

TEST(LotHistoryLines, TheSalesSearchMatchesCodeStartsNamesReferencesAndTheFullDate)
{
    LotHistoryEntry line = entry("ORDER", "C", true);
    line.thirdPartyCode = QStringLiteral("ABCLI");
    line.thirdPartyName = QStringLiteral("Poissonnerie du port");
    line.header = QStringLiteral("VE-0012");
    line.date = ZavoDateTime::local(2026, 12, 14);
    LotHistoryEntry endsWith = line;
    endsWith.thirdPartyCode = QStringLiteral("CLIAB");
    const struct
    {
        // The cases refer to the lines above instead of copying them, so both must outlive the
        // table.
        const LotHistoryEntry &line;
        const char *text;
        bool kept;
    } cases[] = {
        {line, "AB", true},
        {endsWith, "AB", false},
        {line, "ab", false},
        {line, "du port", true},
        {line, "0012", true},
        {line, "2026-12", true},
        {line, "14/12/2026", false},
        {line, "", true},
    };
    // The code matches only at its start: "AB" keeps ABCLI and drops CLIAB. The name and the
    // reference also match further in, as "du port" and "0012" show. Case counts, so "ab" finds
    // nothing, and the date is searched in its year-month-day form. An empty search keeps the
    // line.
    for (const auto &c : cases)
        EXPECT_EQ(lothistory::matchesSearch(c.line, c.text), c.kept) << c.text;
}

TEST(LotPagesStart, TheBalanceAndTraceabilityListsStartFromTheirOwnSearch)
{
    const LotFilter balance = LotBalancePage::initialFilter();
    EXPECT_EQ(balance.page, 1);
    EXPECT_EQ(balance.take, 10);
    EXPECT_EQ(balance.state, QStringLiteral("1"));
    EXPECT_TRUE(balance.distinctWarehouse) << "one row per lot and warehouse";
    EXPECT_TRUE(balance.sortBy.isEmpty());
    const LotFilter traceability = LotTraceabilityPage::initialFilter();
    EXPECT_EQ(traceability.page, 1);
    EXPECT_EQ(traceability.take, 15);
    EXPECT_FALSE(traceability.state) << "lots in every state";
    EXPECT_FALSE(traceability.distinctWarehouse);
    EXPECT_EQ(traceability.sortBy, (SortBy{{QStringLiteral("lot_code"), QStringLiteral("ASC")}}));
}

TEST(LotBalanceTargets, EachButtonCountsTheRowsItWouldChangeWithTheirWarehouse)
{
    const auto row = [](qint64 id, const char *state, std::optional<QList<Stock>> stocks) {
        Lot lot;
        lot.id = id;
        lot.state = QString::fromLatin1(state);
        lot.stocks = std::move(stocks);
        return lot;
    };
    // Rows 5, 6 and 7 have no warehouse to send: an empty stock list, a stock row without one, and
    // no list at all. Neither button counts them, though their state is "1".
    const QList<Lot> ticked{row(1, "1", QList<Stock>{stockRow(1, 0, 0, 4)}),
                            row(2, "1", QList<Stock>{stockRow(1, 0, 0, 5)}),
                            row(3, "1", QList<Stock>{stockRow(1, 0, 0, 4)}),
                            row(4, "0", QList<Stock>{stockRow(1, 0, 0, 6)}),
                            row(5, "1", QList<Stock>{}),
                            row(6, "1", QList<Stock>{stockRow(1, 0, 0, std::nullopt)}),
                            row(7, "1", std::nullopt)};
    // True takes the rows in state "1", false those in state "0". Targets keep the order of the
    // ticked rows, and lots 1 and 3 stay separate although they share warehouse 4.
    EXPECT_EQ(LotBalancePage::settleTargets(ticked, true),
              (QList<LotSettleTarget>{{1, 4}, {2, 5}, {3, 4}}));
    EXPECT_EQ(LotBalancePage::settleTargets(ticked, false), (QList<LotSettleTarget>{{4, 6}}));
    EXPECT_TRUE(LotBalancePage::settleTargets({}, true).isEmpty());
}

TEST(LotSheetChanges, AttributeValuesCountAsChangesBesideTheLotsOwnFields)
{
    LotDetailChangeNotifier notifier;
    Lot lot = lotIn("B", QList<Stock>{stockRow(1, 0, 0)});
    LotAttribute caliber;
    caliber.modelCode = QStringLiteral("RECEPTION");
    caliber.code = QStringLiteral("CAL");
    caliber.type = QStringLiteral("text");
    caliber.valueText = QStringLiteral("Gros");
    lot.lotAttributes = QList<LotAttribute>{caliber};
    // This sets the state that later edits are compared with, and the edit object starts equal to
    // it.
    notifier.updateBaseObject(lot);
    EXPECT_FALSE(notifier.isModified());

    (*notifier.editObject()->lotAttributes)[0].valueText = QStringLiteral("Moyen");
    // The edit above writes straight into the object, so the flags are read only after this call
    // has compared it with the base again.
    notifier.checkState();
    EXPECT_TRUE(notifier.isModified());
    EXPECT_TRUE(notifier.attributesChanged());
    EXPECT_FALSE(notifier.lotChanged()) << "only the attribute update is due";

    (*notifier.editObject()->lotAttributes)[0].valueText = QStringLiteral("Gros");
    // With the text back to "Gros" the attributes equal the base again: values are compared, not
    // the fact that an edit took place. The box count stays at 99 for the rest of the test.
    notifier.editObject()->stocks->first().totalBox = 99;
    notifier.checkState();
    EXPECT_FALSE(notifier.isModified()) << "stock rows are not edited on the sheet";

    notifier.editObject()->label1 = QStringLiteral("Sardines");
    notifier.checkState();
    EXPECT_TRUE(notifier.lotChanged());
    EXPECT_FALSE(notifier.attributesChanged());
}

TEST(LotBalancePeriod, TheStartIsNeverAfterTheEnd)
{
    LotBalanceFilter filter;
    // The view writes into the filter it is given, which must therefore outlive it; the checks
    // read that filter directly.
    LotBalanceFilterView view(filter);
    // With a valid date, a null QTime gives midnight.
    const QDateTime tenth(QDate(2026, 12, 10), QTime());
    const QDateTime twentieth(QDate(2026, 12, 20), QTime());
    // The date picked last wins and pulls the other along: start 20 then end 10 leaves 10 and 10,
    // and start 20 again leaves 20 and 20.
    view.onStartDateSelected(twentieth);
    view.onEndDateSelected(tenth);
    EXPECT_EQ(filter.start, tenth) << "an end before the start moves the start";
    EXPECT_EQ(filter.end, tenth);
    view.onStartDateSelected(twentieth);
    EXPECT_EQ(filter.end, twentieth) << "a start after the end moves the end";
    view.onEndDateSelected(std::nullopt);
    EXPECT_EQ(filter.start, twentieth) << "removing one date keeps the other";
    EXPECT_FALSE(filter.end);
}

// The period's days are whole: a lot created in the afternoon of the end day
// (stamped in UTC by the server) is in, one of the next day's midnight is not.
TEST(LotBalancePeriod, TheLotsCreatedOnTheEndDayAreIn)
{
    // The guard must come before the dates, since a QDateTime built without a zone is read in
    // local time. Paris is two hours ahead of UTC in June, so the first day starts at 22:00Z on 31
    // May.
    const zavo::test::TimeZoneGuard paris("Europe/Paris");
    LotBalanceFilter period;
    period.start = QDateTime(QDate(2031, 6, 1), QTime(0, 0));
    period.end = QDateTime(QDate(2031, 6, 2), QTime(0, 0));
    LotFilter filter;
    LotBalancePage::limitToPeriod(filter, period);
    ASSERT_TRUE(filter.createDateFrom && filter.createDateTo);
    const auto created = [&](const char *stamp) {
        const ZavoDateTime at = *ZavoDateTime::parse(std::string_view(stamp));
        // Both bounds are inclusive, so the upper one has to lie before the next midnight, 22:00Z
        // on 2 June, or a lot stamped exactly then would be let in.
        return *filter.createDateFrom <= at && at <= *filter.createDateTo;
    };
    // 22:30Z on 31 May is 00:30 on 1 June in Paris; comparing the UTC dates alone would leave this
    // lot out.
    EXPECT_TRUE(created("2031-05-31T22:30:00.000Z")) << "half past midnight on the first day";
    EXPECT_TRUE(created("2031-06-02T13:20:00.000Z")) << "the end day's afternoon";
    EXPECT_FALSE(created("2031-06-02T22:00:00.000Z")) << "the next day's midnight";
    EXPECT_FALSE(created("2031-05-31T21:59:59.000Z")) << "the evening before";

    // The filter still holds the bounds set above, so this shows that an empty period clears them
    // instead of leaving them in place.
    LotBalancePage::limitToPeriod(filter, {});
    EXPECT_FALSE(filter.createDateFrom);
    EXPECT_FALSE(filter.createDateTo);
}

} // namespace
