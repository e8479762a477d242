// What the product history pages compute from a history: the search that
// keeps whole groups, the key figures, the default period and the crossing
// dates, the pie slices, and the texts of the table.
#include "helpers/file_helper.h"
#include "pages/stat/reports/product_history_rules.h"
#include "pages/stat/reports/product_history_table.h"

#include <gtest/gtest.h>

namespace zavo {
namespace {

// The family code, lot and document number hold texts that occur nowhere else in the line, so a
// search that wrongly looked at them would find a group and fail. The delivery date is fixed
// because the table test checks its text.
StatProductSaleHistoryLine saleLine(QString product, QString customerCode, QString customerName, double amount,
                                    QString family = QStringLiteral("Poissons"))
{
    StatProductSaleHistoryLine line;
    line.productCode = std::move(product);
    // The label is built from the line's own code because the parameter has already been moved
    // from.
    line.productLabel1 = line.productCode + QStringLiteral(" label");
    line.productFamilyCode = QStringLiteral("FAM-SECRET");
    line.productFamilyName = std::move(family);
    line.customerCode = std::move(customerCode);
    line.customerName = std::move(customerName);
    line.lot = QStringLiteral("LOT-XYZ");
    line.header = QStringLiteral("BL-0042");
    line.amountExcludingTax = amount;
    line.deliveryDate = ZavoDateTime::local(2026, 3, 8);
    return line;
}

// Two customer groups; P1 is sold to both.
QList<HistoryGroup> byCustomer()
{
    StatProductSaleHistory history;
    history.historyGroups = {
        {QStringLiteral("C001"), QStringLiteral("Saumonerie du Port"), QString(),
         {saleLine("P1", "C001", "Saumonerie du Port", 100), saleLine("P2", "C001", "Saumonerie du Port", 50.5)}},
        {QStringLiteral("C002"), QStringLiteral("Halles Lyon"), QStringLiteral("Lyon"),
         {saleLine("P1", "C002", "Halles Lyon", 20), saleLine("P3", "C002", "Halles Lyon", 10, "Viandes"),
          saleLine("P9", "C002", "Halles Lyon", 5, "Saumons fumés")}},
    };
    return historyGroupsOf(history);
}

// Reduces groups to their codes in list order, so that a comparison checks both which groups were
// kept and their sequence.
QStringList codesOf(const QList<HistoryGroup> &groups)
{
    QStringList codes;
    for (const HistoryGroup &group : groups)
        codes << group.code;
    return codes;
}

// The query is trimmed and compared without regard to case, and a blank one keeps everything. "
// SaU " finds C001 through "Saumonerie" and C002 only through the family "Saumons fumés" of its
// last line.
TEST(ProductHistorySearch, KeepsWholeGroupsOnTheSearchedTextsOnly)
{
    const QList<HistoryGroup> groups = byCustomer();
    const struct
    {
        const char *search;
        QStringList kept;
    } cases[] = {
        {"", {"C001", "C002"}},
        {"   ", {"C001", "C002"}},
        {"  SaU ", {"C001", "C002"}}, // a customer name, and a line's family name
        {"halles", {"C002"}},         // group label
        {"lyon", {"C002"}},           // complement
        {"p3", {"C002"}},             // a line's product code
        {"p3 LABEL", {"C002"}},       // a line's first label
        {"viandes", {"C002"}},        // a line's family name
        {"fam-secret", {}},           // family codes are not searched
        {"lot-xyz", {}},              // nor lots
        {"bl-0042", {}},              // nor document numbers
        {"nothing", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.search);
        const QList<HistoryGroup> kept = filteredGroups(groups, QString::fromUtf8(c.search));
        EXPECT_EQ(codesOf(kept), c.kept);
        // The filter chooses groups and never cuts lines out of them: C001 has two lines and C002
        // three, whatever was searched.
        for (const HistoryGroup &group : kept)
            EXPECT_EQ(group.lines.size(), group.code == "C001" ? 2 : 3) << "a kept group keeps all its lines";
    }
}

TEST(ProductHistoryKeyFigures, CountDistinctProductsAndPartnersAndEveryLine)
{
    const QList<HistoryGroup> groups = byCustomer();
    // The figures are distinct products, lines, distinct partners and amount. The five lines hold
    // P1, P2, P3 and P9, and 100 + 50.5 + 20 + 10 + 5 makes 185.5.
    EXPECT_EQ(keyFiguresOf(groups), (HistoryKeyFigures{4, 5, 2, 185.5})) << "P1 sold twice counts once";
    // "p3" matches a single line of C002, but the whole group is counted: three products on three
    // lines for one partner, and 20 + 10 + 5 = 35.
    EXPECT_EQ(keyFiguresOf(filteredGroups(groups, "p3")), (HistoryKeyFigures{3, 3, 1, 35}))
        << "a group found by one line counts all of its lines";
    EXPECT_EQ(keyFiguresOf(filteredGroups(groups, "nothing")), (HistoryKeyFigures{}));
}

TEST(ProductHistoryPeriod, DefaultsToTheCurrentMonthAndCrossingDatesFollow)
{
    // The edges of the month calculation: today on the last day of a month, December, which must
    // not run into the next year, and February of a leap year. The end is midnight at the start of
    // the last day, not its end.
    const struct
    {
        QDate today;
        QDate first;
        QDate last;
    } months[] = {
        {{2026, 1, 31}, {2026, 1, 1}, {2026, 1, 31}},
        {{2026, 12, 5}, {2026, 12, 1}, {2026, 12, 31}},
        {{2028, 2, 10}, {2028, 2, 1}, {2028, 2, 29}},
    };
    for (const auto &m : months) {
        SCOPED_TRACE(m.today.toString(Qt::ISODate).toStdString());
        const HistoryFilter filter = HistoryFilter::defaultPeriod(m.today);
        EXPECT_EQ(filter.startDate, QDateTime(m.first, QTime(0, 0)));
        EXPECT_EQ(filter.endDate, QDateTime(m.last, QTime(0, 0)));
        EXPECT_EQ(filter.groupingMode, StatHistoryGroupingModeEnum::product);
    }

    // The steps below share one filter that starts as 1 to 31 March, and each continues from the
    // dates the previous one left.
    HistoryFilter filter = HistoryFilter::defaultPeriod({2026, 3, 15});
    const QDateTime april(QDate(2026, 4, 10), QTime(0, 0));
    filter.setStart(april);
    EXPECT_EQ(filter.endDate, april) << "a start after the end moves the end";
    const QDateTime february(QDate(2026, 2, 2), QTime(0, 0));
    // The end was moved to 10 April just before, and so was the start, so 2 February lies before
    // the start and pulls it back.
    filter.setEnd(february);
    EXPECT_EQ(filter.startDate, february) << "an end before the start moves the start";
    // One second past the end is enough to move it; a comparison of days alone would leave the end
    // at midnight.
    filter.setStart(QDateTime(QDate(2026, 2, 2), QTime(0, 0, 1)));
    EXPECT_EQ(filter.endDate, filter.startDate) << "compared on the full date-time";
    filter.setEnd(std::nullopt);
    EXPECT_FALSE(filter.isComplete());
    EXPECT_TRUE(filter.startDate.has_value()) << "a cleared bound leaves the other one";
    // The request body carries the missing end as missing instead of filling in a date, and the
    // grouping mode becomes its text form.
    const StatHistory body = filter.parameters();
    EXPECT_FALSE(body.dateTo.has_value());
    EXPECT_EQ(body.groupingMode, "PRODUCT");
}

// Both functions go through all groups and add up amounts by name. Slices keep the order in which
// names first appear and are not sorted by size, so the empty family with 5 comes before "Viandes"
// with 7.
TEST(ProductHistorySlices, AccumulateByNameInOrderOfFirstAppearance)
{
    StatProductSaleHistory history;
    history.historyGroups = {
        {"P1", "Bar", "", {saleLine("P1", "C1", "Dupont", 10, "Poissons"), saleLine("P1", "C9", "Dupont", 5, "")}},
        {"P2", "Veau", "", {saleLine("P2", "C2", "Martin", 7, "Viandes"), saleLine("P2", "C3", "dupont", 1, "Poissons")}},
    };
    const QList<HistoryGroup> groups = historyGroupsOf(history);
    // "Dupont" adds 10 and 5 although the codes C1 and C9 differ, while "dupont" stays apart
    // because case counts.
    EXPECT_EQ(partnerSlices(groups), (QList<ZavoPieChartData>{{"Dupont", 15}, {"Martin", 7}, {"dupont", 1}}))
        << "one slice per exact name, whatever the codes";
    EXPECT_EQ(familySlices(groups), (QList<ZavoPieChartData>{{"Poissons", 11}, {"", 5}, {"Viandes", 7}}))
        << "an empty family name is a slice of its own";
    EXPECT_TRUE(familySlices({}).isEmpty());
}

TEST(ProductHistoryTexts, UnitLettersCountNounsAndLineColumns)
{
    // Only the exact capital letters are known. An empty or lower-case unit gives X in both
    // languages, and French changes W, B and V but leaves U alone.
    const struct
    {
        const char *base, *french, *english;
    } units[] = {{"W", "K", "W"}, {"B", "C", "B"}, {"U", "U", "U"}, {"V", "L", "V"}, {"", "X", "X"}, {"w", "X", "X"}};
    for (const auto &u : units) {
        EXPECT_EQ(unitLetter(u.base, true), u.french) << u.base;
        EXPECT_EQ(unitLetter(u.base, false), u.english) << u.base;
    }
    // Zero takes the singular in French and the plural in English, so the language matters for the
    // noun's form and not just its wording.
    EXPECT_EQ(lineCountText(0, true, " sortie", " sorties"), "0 sortie");
    EXPECT_EQ(lineCountText(1, true, " sortie", " sorties"), "1 sortie");
    EXPECT_EQ(lineCountText(2, true, " sortie", " sorties"), "2 sorties");
    EXPECT_EQ(lineCountText(0, false, " outflow", " outflows"), "0 outflows");
    EXPECT_EQ(lineCountText(1, false, " outflow", " outflows"), "1 outflow");

    // The default locale is changed twice below and put back on the last line. Nothing in between
    // may leave the test early, so only EXPECT checks are used there.
    const QLocale saved;
    StatProductSaleHistoryLine line = saleLine("P1", "C7", "Marée Fine", 1234.5);
    line.saleUnit.baseUnit = QStringLiteral("W");
    line.box = 3;
    line.unit = 12.4;
    line.weight = 1234.5;
    line.priceExcludingTax = 1;
    StatProductSaleHistory history;
    history.historyGroups = {{"P1", "Bar", "", {line}}};
    const HistoryLine common = historyGroupsOf(history).first().lines.first();
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QStringList french = historyLineTexts(common, false, true);
    // Column 0, the date, is checked separately below. The 12.4 units appear as "12", the weight
    // with three decimals and the price with two. The expected amount is made by QLocale itself,
    // so the test does not fix which spaces or separators the locale uses.
    EXPECT_EQ(french.mid(1, 9),
              (QStringList{"BL-0042", "LOT-XYZ", "C7 Marée Fine", "K", "3", "12", "1234.500", "1.00",
                           QLocale().toCurrencyString(1234.5, "€", 2)}))
        << "quantities with a point and no grouping; only the amount in the locale's form";
    EXPECT_TRUE(french[9].endsWith("€")) << french[9].toStdString();
    EXPECT_TRUE(french[0].contains("2026") && french[0].startsWith("8 ")) << french[0].toStdString();
    // Column 3 names the other side of the sale: the customer when grouped by product, the product
    // when grouped by partner. "P1" appears twice because the label starts with the code.
    EXPECT_EQ(historyLineTexts(common, true, true)[3], "P1 P1 label") << "partner mode names the product";
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(formatEuro(1234.5), "€1,234.50");
    EXPECT_TRUE(historyLineTexts(common, false, false)[0].startsWith("Mar 8")) ;
    QLocale::setDefault(saved);
}

// Both kinds of slash separate components. If nothing follows the last one, or what remains is
// "..", the fallback name is used; a name that merely starts with a dot is kept.
TEST(ProductHistoryTexts, TheSpreadsheetIsProposedUnderItsLastPathComponentOnly)
{
    const struct
    {
        const char *served, *proposed;
    } cases[] = {
        {"Historique_2026-03.xlsx", "Historique_2026-03.xlsx"},
        {"../../home/user/.bashrc", ".bashrc"},
        {"C:\\Users\\Public\\h.xlsx", "h.xlsx"},
        {"reports/", "historique.xlsx"},
        {"..", "historique.xlsx"},
        {"", "historique.xlsx"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileHelper::lastPathComponent(c.served, "historique.xlsx"), c.proposed) << c.served;
}

} // namespace
} // namespace zavo
