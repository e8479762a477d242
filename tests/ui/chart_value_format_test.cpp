// The value texts of the charts and tables: the full form in the interface
// locale and the compact form of the axes, halves always away from zero.
#include "home_fixture.h"
#include "widgets/charts/chart_value_formatter.h"

#include <gtest/gtest.h>

namespace {

using namespace zavo;
using zavo::test::InterfaceLanguage;

// One value with its two flags and the text expected in each language. In the French text '#'
// stands for the group separator and '-' for the minus sign of the locale; both are replaced
// before the comparison.
struct FullCase
{
    double value;
    bool isMoney, isPercent;
    const char *english, *french;
};

TEST(ChartValueFormat, FullFormFollowsTheLocaleWithItsSuffix)
{
    // Asked from QLocale, not typed here: the French separator is a special space that is hard to
    // see in the source and follows Qt's own locale data.
    const QString frGroup = QLocale(QLocale::French, QLocale::France).groupSeparator();
    const FullCase cases[] = {
        {1234567.4, true, false, "1,234,567 €", "1#234#567 €"},
        {12.5, false, true, "12.50 %", "12,50 %"},
        {980.6, false, false, "981", "981"},
        {50, true, true, "50.00 %", "50,00 %"}, // the percent rule wins
        {0.5, false, false, "1", "1"},
        {-0.5, false, false, "-1", "-1"},
        {2.5, false, false, "3", "3"},          // not to the even 2
        {-1234.5, true, false, "-1,235 €", "-1#235 €"},
        {0.125, false, true, "0.13 %", "0,13 %"}, // an exact binary half
        {1.005, false, true, "1.01 %", "1,01 %"}, // a written half
        {0, true, false, "0 €", "0 €"},
    };
    for (const FullCase &c : cases) {
        SCOPED_TRACE(c.english);
        {
            // The inner block ends the English setting before the French one below is made, so the
            // two never overlap.
            InterfaceLanguage english(InterfaceLanguage::english());
            EXPECT_EQ(formatChartValueFull(c.isMoney, c.value, c.isPercent), QString::fromUtf8(c.english));
        }
        InterfaceLanguage french(InterfaceLanguage::french());
        EXPECT_EQ(formatChartValueFull(c.isMoney, c.value, c.isPercent),
                  QString::fromUtf8(c.french)
                      .replace(QLatin1Char('#'), frGroup)
                      .replace(QLatin1Char('-'), QLocale().negativeSign()));
        // Still under the French setting: the locale passed as the first argument must decide the
        // separators alone.
        EXPECT_EQ(formatChartValueFull(InterfaceLanguage::english(), c.isMoney, c.value, c.isPercent),
                  QString::fromUtf8(c.english))
            << "a given locale wins over the interface's";
    }
}

TEST(ChartValueFormat, CompactFormShortensThousandsAndMillionsButNeverNegatives)
{
    // The unit is chosen from the value before rounding: 999'999 is below a million, so it becomes
    // 999.999 thousands and rounds to "1000k", not "1.0M"; 999.6 gives "1000", not "1k". The
    // percent rule comes before any shortening, as the row of 12'000 shows.
    const struct
    {
        double value;
        bool isMoney, isPercent;
        const char *text;
    } cases[] = {
        {7.5, false, true, "7.50 %"},
        {2'400'000, true, false, "2.4M€"},
        {15'400, true, false, "15k€"},
        {950.4, true, false, "950€"},
        {-2'500, true, false, "-2500€"},
        {1'000, false, false, "1k"},
        {999'999, false, false, "1000k"},
        {1'000'000, false, false, "1.0M"},
        {999.6, false, false, "1000"},
        {0, false, false, "0"},
        {12'000, true, true, "12000.00 %"},
        {1'500, false, false, "2k"},      // 1.5 rounds up
        {2'500, false, false, "3k"},      // 2.5 too, not to the even 2
        {-0.5, false, false, "-1"},
        {1'250'000, false, false, "1.3M"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(formatChartValueCompact(c.isMoney, c.isPercent, c.value), QString::fromUtf8(c.text)) << c.value;
        InterfaceLanguage french(InterfaceLanguage::french());
        EXPECT_EQ(formatChartValueCompact(c.isMoney, c.isPercent, c.value), QString::fromUtf8(c.text))
            << "no locale in the compact form";
    }
}

TEST(ChartValueFormat, HalvesRoundAwayFromZero)
{
    // 1.005 has no exact double, and the nearest one lies just below it. Rounding the stored value
    // would give 1.00, so the 1.01 expected here holds the function to the decimal number as
    // written.
    const struct
    {
        double value;
        int decimals;
        double rounded;
    } cases[] = {{0.5, 0, 1}, {-0.5, 0, -1}, {1.5, 0, 2}, {2.5, 0, 3}, {-2.5, 0, -3},
                 {0.125, 2, 0.13}, {-0.125, 2, -0.13}, {1.005, 2, 1.01}, {0.05, 1, 0.1},
                 {0.25, 1, 0.3}, {2.4999, 0, 2}, {-0.4, 0, 0}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(c.value, c.decimals), c.rounded) << c.value;
    // Checked on the text because EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal: the row of -0.4
    // above would pass with either sign.
    EXPECT_EQ(fixedPointText(-0.4, 0), QStringLiteral("0")) << "no minus zero";
    EXPECT_EQ(fixedPointText(12.45, 1), QStringLiteral("12.5"));
}

} // namespace
