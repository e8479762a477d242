// Days the screens show of a moment the server keeps in UTC: half past
// midnight on the first of June in Paris is the 31st of May in UTC, and the
// screens show the first of June, the user's day.
#include "l10n/tx.h"
#include "models/stock/lot.h"
#include "pages/lot/lot_history_line.h"
#include "pages/product/product_stock_detail_page.h"
#include "pages/stat/reports/product_history_rules.h"
#include "time_zone_guard.h"

#include <gtest/gtest.h>

namespace zavo {
namespace {

ZavoDateTime justAfterMidnightOfTheFirstOfJune()
{
    return *ZavoDateTime::parse(QStringLiteral("2027-05-31T22:30:00.000Z"));
}

TEST(StampedLocalDays, ScreensShowTheLocalDayOfAUtcMoment)
{
    const zavo::test::TimeZoneGuard paris("Europe/Paris");

    LotHistoryEntry event;
    event.date = justAfterMidnightOfTheFirstOfJune();
    EXPECT_EQ(lothistory::dateText(event).toStdString(), uiIsFrench() ? "01/06/2027" : "06/01/2027")
        << "the lot's history";

    Product product;
    product.batchManagement = true;
    Lot lot;
    lot.lotCode = QStringLiteral("L1");
    lot.durationDate = justAfterMidnightOfTheFirstOfJune();
    Stock stock;
    stock.totalBox = 1;
    lot.stocks = QList<Stock>{stock};
    const ProductStockDetail detail = ProductStockDetail::from(product, {lot});
    ASSERT_EQ(detail.rows.size(), 1);
    ASSERT_TRUE(detail.rows[0].expiry.has_value());
    EXPECT_EQ(detail.rows[0].expiry->toString(Qt::ISODate).toStdString(), "2027-06-01")
        << "the lot's use-by day in the stock detail";

    StatProductArrivalHistoryLine arrival;
    arrival.productCode = QStringLiteral("P1");
    arrival.entryDate = justAfterMidnightOfTheFirstOfJune();
    StatProductArrivalHistory history;
    StatProductArrivalHistoryGroup group;
    group.code = QStringLiteral("F1");
    group.lines = {arrival};
    history.historyGroups = {group};
    const QList<HistoryGroup> groups = historyGroupsOf(history);
    ASSERT_EQ(groups.size(), 1);
    ASSERT_EQ(groups[0].lines.size(), 1);
    EXPECT_EQ(groups[0].lines[0].date.toString(Qt::ISODate).toStdString(), "2027-06-01")
        << "the product's purchase history";
}

} // namespace
} // namespace zavo
