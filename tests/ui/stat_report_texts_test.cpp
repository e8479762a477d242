// What the fixed report pages compute from a report: the ranking pies' slices,
// the amount texts, the kind labels, the family slices, and the count the
// filter dialog reads from its field.
#include "components/zavo_number_form.h"
#include "l10n/tx.h"
#include "pages/stat/reports/product_palmares_page.h"
#include "pages/stat/reports/stat_report_filters.h"
#include "pages/stat/reports/stat_sells_pages.h"
#include "pages/stat/reports/third_party_comparative_page.h"
#include "pages/stat/reports/third_party_fidelity_state_page.h"
#include "pages/stat/reports/third_party_palmares_page.h"

#include <gtest/gtest.h>

namespace zavo {
namespace {

// Sets the three fields the slices are built from and leaves the others at their defaults.
StatProductPalmaresItem ranked(QString category, QString definition, double amount)
{
    StatProductPalmaresItem item;
    item.categoryName = std::move(category);
    item.productDefinitionCode = std::move(definition);
    item.totalAmount = amount;
    return item;
}

// The five amounts add up to 115, and so do the slices of each grouping: no product is dropped,
// whatever its category or type.
TEST(StatRankingSlices, BlankCategoriesJoinNASlicesKeepFirstAppearanceAndATrailingBlankCounts)
{
    const QList<StatProductPalmaresItem> products{ranked("Marée", "FISH", 50),
                                                  ranked("   ", "MEAT", 30),
                                                  ranked("N/A", "WINE", 20),
                                                  ranked("Marée ", "", 10),
                                                  ranked("Marée", "ALCOHOL", 5)};
    const QList<ZavoPieChartData> byCategory = ProductPalmaresPage::slicesByCategory(products);
    // 50 + 5 makes 55 for "Marée". The blank name's 30 joins the 20 of the literal "N/A", and that
    // slice comes second because the blank product did. "Marée " keeps its trailing space and its
    // own slice of 10: blank names are replaced, but other names are not trimmed.
    EXPECT_EQ(byCategory, (QList<ZavoPieChartData>{{"Marée", 55}, {"N/A", 50}, {"Marée ", 10}}));
    const QList<ZavoPieChartData> byType = ProductPalmaresPage::slicesByType(products);
    // WINE with 20 and the empty code with 10 share the N/A slice of 30, which stands where WINE
    // first appeared, before ALCOHOL.
    EXPECT_EQ(byType,
              (QList<ZavoPieChartData>{{tx("Fish", "Marée"), 50},
                                       {tx("Meat", "Produits Carnés"), 30},
                                       {"N/A", 30},
                                       {tx("Alcohol", "Alcool"), 5}}))
        << "an unknown or absent type counts as N/A";
    EXPECT_TRUE(ProductPalmaresPage::slicesByCategory({}).isEmpty());
}

// The two pages format differently: the product amount has two decimals and the euro sign, while
// the revenue keeps the decimals it needs, with at least one. 0.125 is exact in binary, so it is a
// true tie, and 0.13 shows that it rounds away from zero.
TEST(StatRankingTexts, AmountsRevenuesAndKinds)
{
    const struct
    {
        double value;
        const char *amount;  // product ranking
        const char *revenue; // customer and supplier ranking
    } cases[] = {
        {1234.5, "1234.50 €", "1234.5"},
        {-3, "-3.00 €", "-3.0"},
        {1500, "1500.00 €", "1500.0"},
        {1234.56, "1234.56 €", "1234.56"},
        {0.125, "0.13 €", "0.125"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ProductPalmaresPage::amountText(c.value), QString::fromUtf8(c.amount));
        EXPECT_EQ(ThirdPartyPalmaresPage::revenueText(c.value), c.revenue);
    }
    EXPECT_EQ(ThirdPartyPalmaresPage::kindLabel("C"), tx("Customer", "Client"));
    EXPECT_EQ(ThirdPartyPalmaresPage::kindLabel("S"), tx("Supplier", "Fournisseur"));
    // A kind other than C or S gets a label too, not an empty text.
    EXPECT_EQ(ThirdPartyPalmaresPage::kindLabel("X"), "N/A");
}

// A group's weight is the sum of its lines before tax: 120.5 + 79.5 = 200. A group without lines
// keeps its slice, at 0, instead of disappearing from the list.
TEST(StatSellsSlices, OneSlicePerGroupAndAGroupWithoutMembersWeighsNothing)
{
    StatCustomerSellsByFamily report;
    StatCustomerSellsByFamilyItem bakers{.customerFamilyName = "Boulangers"};
    bakers.details = {{.amountExcludingTax = 120.5}, {.amountExcludingTax = 79.5}};
    StatCustomerSellsByFamilyItem empty{.customerFamilyName = "Traiteurs"};
    report.sellsByFamilies = {bakers, empty};
    EXPECT_EQ(CustomerSellsByFamilyPage::familySlices(report),
              (QList<ZavoPieChartData>{{"Boulangers", 200}, {"Traiteurs", 0}}));

    StatProductSellsByCategory categories;
    StatProductSellsByCategoryItem fish{.productCategoryName = "Marée"};
    fish.lines = {{.amountExcludingTax = 10}, {.amountExcludingTax = 2.25}};
    categories.productCategories = {fish};
    // 10 + 2.25 has an exact binary form, so comparing the doubles for equality is sound here.
    EXPECT_EQ(ProductSellsByCategoryPage::categorySlices(categories),
              (QList<ZavoPieChartData>{{"Marée", 12.25}}));
}

TEST(StatCountFilter, TheTypedCountIsTruncatedAndAnEmptyFieldAsksForNone)
{
    ThirdPartyPalmaresFilter filter;
    // The view writes into the filter it is given, which is where the loop reads the result. The
    // filter is declared first and so outlives the view.
    ThirdPartyPalmaresFilterView view(filter);
    EXPECT_EQ(view.numberField()->text(), "15") << "the field starts with the filter's count";
    const struct
    {
        const char *typed;
        qint64 number;
    } cases[] = {{"40", 40}, {"", 0}, {"12,7", 12}, {"3.9", 3}};
    // The cases share one view, so the empty text after 40 shows that it resets the count to 0 and
    // does not keep the previous one. Comma and dot both work as decimal separators, and 3.9 gives
    // 3, not 4.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        view.submitNumber(QString::fromLatin1(c.typed));
        EXPECT_EQ(filter.number, c.number);
    }
}

// 0 stands for no month. The match is on the whole name and its case: "december" and the short
// "Sept" both give 0.
TEST(StatFidelity, MonthNamesInBothLanguagesAndNothingElse)
{
    const struct
    {
        const char *name;
        int month;
    } cases[] = {{"Janvier", 1},
                 {"January", 1},
                 {"Août", 8},
                 {"August", 8},
                 {"Décembre", 12},
                 {"December", 12},
                 {"december", 0},
                 {"Sept", 0},
                 {"", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(ThirdPartyFidelityStatePage::stringToMonth(QString::fromUtf8(c.name)), c.month)
            << c.name;
}

// A week above the average is green, one below it is red, and one equal to it gets no colour at
// all, so the caller must handle an empty result.
TEST(StatFidelity, WeeksAreColouredAgainstTheirAverage)
{
    EXPECT_EQ(ThirdPartyFidelityStatePage::weekColour(120, 100), QColor::fromRgba(0xFF16A34A));
    EXPECT_EQ(ThirdPartyFidelityStatePage::weekColour(80, 100), QColor::fromRgba(0xFFDC2626));
    EXPECT_FALSE(ThirdPartyFidelityStatePage::weekColour(100, 100).has_value());
}

// Week w starts at day 7 × (w − 1) + 1, so week 2 starts at 8 and week 4 at 22. The last day
// follows from the number of amounts passed in, not from a fixed seven.
TEST(StatFidelity, TheDaysOfAWeekAreNumberedFromItsFirstDay)
{
    const QList<double> seven(7, 1.5);
    const QStringList second = ThirdPartyFidelityStatePage::weekDayLines(seven, 2);
    // Stops the test here on a wrong size, since first() and last() need a list that is not empty.
    ASSERT_EQ(second.size(), 7);
    EXPECT_TRUE(second.first().startsWith(tx("Day 8:", "Jour 8 :")));
    EXPECT_TRUE(second.last().startsWith(tx("Day 14:", "Jour 14 :")));
    EXPECT_TRUE(second.first().contains(QStringLiteral("€"))) << "amounts in euros in any locale";
    // Ten amounts from day 22 end at 22 + 9 = 31.
    const QStringList fourth = ThirdPartyFidelityStatePage::weekDayLines(QList<double>(10, 0), 4);
    EXPECT_TRUE(fourth.first().startsWith(tx("Day 22:", "Jour 22 :")));
    EXPECT_TRUE(fourth.last().startsWith(tx("Day 31:", "Jour 31 :")))
        << "the fourth week runs to the month's end";
    EXPECT_TRUE(ThirdPartyFidelityStatePage::weekDayLines({}, 1).isEmpty());
}

// The percentage is relative to the previous year: 200 / 1000 gives 20, −400 / 400 gives −100. A
// previous year of 0 gives 0 percent, even against 500, where a plain division would give
// infinity; the amount still reports the full 500.
TEST(StatComparative, VariationsAndAPreviousYearOfNothing)
{
    const struct
    {
        double current, previous, amount, percent;
    } cases[] = {{1200, 1000, 200, 20}, {500, 0, 500, 0}, {0, 0, 0, 0}, {0, 400, -400, -100}};
    for (const auto &c : cases) {
        EXPECT_EQ(ThirdPartyComparativeNN1Page::amountVariation(c.current, c.previous), c.amount);
        EXPECT_EQ(ThirdPartyComparativeNN1Page::percentVariation(c.current, c.previous), c.percent);
    }
    EXPECT_EQ(ThirdPartyPalmaresPage::revenueText(200), "200.0");
}

// Amounts of a few decimals whose binary difference is not the decimal one.
TEST(StatComparative, AnAmountVariationReadsAsTheDifferenceOfItsDecimals)
{
    // revenueText shows the digits a double needs, so a raw difference would expose its binary
    // error: 0.3 − 0.1 is 0.19999999999999998 in doubles, where "0.2" is expected. The last case
    // needs three decimals, so rounding the variation to cents would break it.
    const struct
    {
        double current, previous;
        const char *shown;
    } cases[] = {{5000.1, 1711.5, "3288.6"},
                 {0.3, 0.1, "0.2"},
                 {1711.5, 5000.1, "-3288.6"},
                 {1200.25, 0.125, "1200.125"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " - " + std::to_string(c.previous));
        EXPECT_EQ(ThirdPartyPalmaresPage::revenueText(
                      ThirdPartyComparativeNN1Page::amountVariation(c.current, c.previous))
                      .toStdString(),
                  c.shown);
    }
}

// Month n holds 20n this year and 10n last year. The amounts differ from month to month, which
// reveals a shifted index, while the growth is 100 percent throughout.
TEST(StatComparative, MonthMReadsEntryMMinusOneAndAShortListGivesEmptyCells)
{
    StatThirdPartyComparativeNN1Item party;
    for (int month = 1; month <= 12; ++month) {
        party.currentYear.months.append(month * 20.0);
        party.previousYear.months.append(month * 10.0);
    }
    EXPECT_EQ(ThirdPartyComparativeNN1Page::monthAmount(party.currentYear, 1), 20.0)
        << "January is entry 0";
    EXPECT_EQ(ThirdPartyComparativeNN1Page::monthAmount(party.currentYear, 12), 240.0)
        << "December entry 11";
    // The cell shows the percentage, not the amount: (20 − 10) / 10 for January and (240 − 120) /
    // 120 for December both give 100.
    EXPECT_EQ(ThirdPartyComparativeNN1Page::monthCellText(party, 1), "100.0");
    EXPECT_EQ(ThirdPartyComparativeNN1Page::monthCellText(party, 12), "100.0");
    // January to March remain, so month 3 reads the last entry, 2, and month 4 finds none. The
    // current year still has its twelve months: one missing side is enough to empty the cell.
    party.previousYear.months.resize(3);
    EXPECT_EQ(ThirdPartyComparativeNN1Page::monthCellText(party, 3), "100.0");
    EXPECT_EQ(ThirdPartyComparativeNN1Page::monthCellText(party, 4), "")
        << "never read past the list";
    // Both ends are guarded: month 13 lies beyond even a full year, and month 0 would mean entry
    // −1. The result is an empty optional, distinct from a real amount of 0.
    EXPECT_FALSE(ThirdPartyComparativeNN1Page::monthAmount(party.previousYear, 13).has_value());
    EXPECT_FALSE(ThirdPartyComparativeNN1Page::monthAmount(party.previousYear, 0).has_value());
}

} // namespace
} // namespace zavo
