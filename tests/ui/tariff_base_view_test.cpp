// The base-tariff dialog of the product sheet: its current price reads as
// its forecast field beside it does.
#include "models/tariff/tariff_base.h"
#include "components/zavo_number_form.h"
#include "pages/product/product_detail_view/sub_page/tariff_base_view.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using namespace zavo;

// The view is built straight from a record, without a server.
TEST(TariffBaseView, TheCurrentPriceIsWrittenWithTheCommaOfTheForecastBesideIt)
{
    struct Case
    {
        int decimals;
        double tariff, forecast;
        const char *actual, *forecastText;
    };
    // The price is padded to the product's count of decimals: 29.9 with two reads 29,90 and 12.5
    // with three reads 12,500. A tariff of 0 is a price and reads 0,00.
    const Case cases[] = {
        {2, 29.9, 31.5, "29,90", "31,50"},
        {3, 12.5, 12.5, "12,500", "12,500"},
        {2, 0, 4, "0,00", "4,00"},
    };
    for (const Case &c : cases) {
        TariffBase base;
        base.productId = 7;
        base.tariff = c.tariff;
        base.tariffForecast = c.forecast;
        const TariffBaseView view(7, c.decimals, base, {});
        EXPECT_EQ(view.actualLabel()->text().toStdString(), c.actual) << c.tariff;
        EXPECT_EQ(view.forecastField()->text().toStdString(), c.forecastText) << c.forecast;
    }
    // With no base tariff there is no price to write, so a dash stands where 0,00 would read as a
    // price of nothing.
    const TariffBaseView none(7, 2, std::nullopt, {});
    EXPECT_EQ(none.actualLabel()->text(), QStringLiteral("-"));
}

} // namespace
