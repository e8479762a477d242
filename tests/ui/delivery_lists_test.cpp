// The delivery lists search and page the rounds and vehicles they loaded;
// the stop lines of the round editor.
#include "pages/delivery/delivery_page_parts.h"
#include "pages/delivery/delivery_round_detail_page.h"
#include "pages/delivery/delivery_round_list_page.h"
#include "pages/delivery/vehicle_list_page.h"

#include <gtest/gtest.h>

namespace zavo {
namespace {

// Vehicles numbered from 1 to count, made so that each search has a known result: odd ids are
// "Porteur", even ones "Fourgon", and only id 4 has a registration.
QList<Vehicle> deliveryFleet(int count)
{
    QList<Vehicle> fleet;
    for (int i = 1; i <= count; ++i) {
        Vehicle vehicle;
        vehicle.id = i;
        vehicle.code = QStringLiteral("V%1").arg(i);
        vehicle.name = i % 2 ? QStringLiteral("Porteur") : QStringLiteral("Fourgon");
        vehicle.registration = i == 4 ? std::optional<QString>("AB-404-CD") : std::nullopt;
        fleet.append(vehicle);
    }
    return fleet;
}

TEST(DeliveryLists, SearchAndPagesApplyToTheLoadedRows)
{
    const QList<Vehicle> fleet = deliveryFleet(250);
    // total counts the rows that match before paging, size those on the asked page, and firstIds
    // only how that page starts. With 250 rows, page 3 of 100 skips 200 and holds 201 to 250, so
    // 50 rows. A missing page counts as the first, and a _Take of -1 gives all rows whatever the
    // page.
    const struct
    {
        const char *name;
        QVariantMap filters;
        qint64 total;
        QList<qint64> firstIds;
        int size;
    } cases[] = {
        {"first page", {{"_Take", 100}, {"_Page", 1}}, 250, {1, 2}, 100},
        {"last page", {{"_Take", 100}, {"_Page", 3}}, 250, {201, 202}, 50},
        {"beyond the end", {{"_Take", 100}, {"_Page", 4}}, 250, {}, 0},
        {"no page yet", {{"_Take", 100}}, 250, {1}, 100},
        {"one page of all", {{"_Take", -1}, {"_Page", 2}}, 250, {1}, 250},
        {"by name, any case", {{"_Take", 100}, {"_Page", 1}, {"search", "FOURGON"}}, 125, {2, 4}, 100},
        {"by registration", {{"_Take", 100}, {"_Page", 1}, {"search", " ab-404 "}}, 1, {4}, 1},
        {"by code", {{"_Take", 100}, {"_Page", 1}, {"search", "v25"}}, 2, {25, 250}, 2},
        {"nothing", {{"_Take", 100}, {"_Page", 1}, {"search", "zz"}}, 0, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The search ignores case and the spaces around it, and finds its text inside a value:
        // "v25" finds V25 and V250 but not V125, where a 1 stands between the letter and the 25.
        const auto page = searchedPage<Vehicle>(fleet,
                                                std::make_shared<QVariantMap>(c.filters),
                                                &VehicleListPage::matches);
        EXPECT_EQ(page.totalListCount, c.total);
        // An ASSERT, because the loop below indexes into the page and must not run past a shorter
        // one.
        ASSERT_EQ(page.dataList.size(), c.size);
        for (int i = 0; i < c.firstIds.size(); ++i)
            EXPECT_EQ(page.dataList[i].id, c.firstIds[i]);
    }
}

TEST(DeliveryLists, RoundsAreFoundByCodeNameOrDriver)
{
    DeliveryRound round;
    round.code = QStringLiteral("R1");
    round.name = QStringLiteral("Tournée du matin");
    EXPECT_TRUE(DeliveryRoundListPage::matches(round, QStringLiteral("r1")));
    EXPECT_TRUE(DeliveryRoundListPage::matches(round, QStringLiteral("matin")));
    // No driver is set yet, so the same search that fails here succeeds once the name is filled in
    // below.
    EXPECT_FALSE(DeliveryRoundListPage::matches(round, QStringLiteral("marc")));
    round.delivererName = QStringLiteral("Marc Lefevre");
    EXPECT_TRUE(DeliveryRoundListPage::matches(round, QStringLiteral("marc")));
}

TEST(DeliveryLists, StopLinesJoinTheirNonEmptyParts)
{
    DeliveryRoundAddress stop;
    EXPECT_EQ(DeliveryRoundDetailPage::stopTitle(stop), "");
    EXPECT_EQ(DeliveryRoundDetailPage::stopSubtitle(stop), "");
    stop.customerCode = QStringLiteral("C0001");
    // A name that is set but empty counts as missing, so the title falls back to the code; a real
    // name then takes its place.
    stop.customerName = QStringLiteral("");
    EXPECT_EQ(DeliveryRoundDetailPage::stopTitle(stop), "C0001");
    stop.customerName = QStringLiteral("Boulangerie Lemoine");
    EXPECT_EQ(DeliveryRoundDetailPage::stopTitle(stop), "Boulangerie Lemoine");
    stop.city = QStringLiteral("Rouen");
    EXPECT_EQ(DeliveryRoundDetailPage::stopSubtitle(stop), "Rouen");
    stop.addressName = QStringLiteral("Boutique");
    // The empty street must leave no second dash behind. The postcode and the city are joined by a
    // space, and that pair follows the address name after a dash.
    stop.address1 = QStringLiteral("");
    stop.zipcode = QStringLiteral("76000");
    EXPECT_EQ(DeliveryRoundDetailPage::stopSubtitle(stop), "Boutique — 76000 Rouen");
}

} // namespace
} // namespace zavo
