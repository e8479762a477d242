// The row of the arrival fast entry without its widgets: which line field the
// quantity lands in, the prices it shows, the layer a listed line is taken
// from, and the bodies it sends, which keep the line's own tare, warehouse,
// fiscal status and free flag.
#include "models/product/product.h"
#include "pages/arrival/arrival_detail_view/fast_view/arrival_fast_entry.h"

#include <gtest/gtest.h>

namespace zavo {
namespace {

namespace fastKeys = arrival_fast_keys;

ArrivalDetail receivedLine(const QString &buyBase)
{
    ArrivalDetail line;
    line.id = 41;
    line.headerId = 3;
    line.productId = 18;
    line.productCode = QStringLiteral("SAUM01");
    line.label1 = QStringLiteral("Saumon");
    line.status = QStringLiteral("C");
    line.fiscalStatus = QStringLiteral("E1");
    line.warehouseId = 4;
    line.tare = 1.2;
    line.box = 2;
    line.unit = 24;
    line.weight = 12.5;
    line.volume = 0;
    line.priceEntry = 9.9;
    line.discount = 0;
    line.isFree = false;
    line.weightDecimal = 3;
    line.boxDecimal = 0;
    line.unitDecimal = 0;
    line.priceDecimal = 2;
    ArrivalDetailExtension extension;
    extension.defaultBuyUnitBase = buyBase;
    line.detailExtension = extension;
    return line;
}

struct QuantityCase
{
    const char *name;
    QString base;
    QString shown;    // the quantity text of the listed line
    QString typed;
    double box, unit, weight; // sent
};

class ArrivalFastQuantity : public ::testing::TestWithParam<QuantityCase>
{};

TEST_P(ArrivalFastQuantity, TheQuantityIsTheBuyUnitFieldAndTheRestTravelsUnchanged)
{
    const QuantityCase &c = GetParam();
    ArrivalFastEntry entry;
    entry.takeListed(receivedLine(c.base));
    EXPECT_EQ(entry.text(fastKeys::quantity), c.shown);
    EXPECT_EQ(entry.text(fastKeys::buyUnit), c.base);
    ASSERT_TRUE(entry.submit(fastKeys::quantity, c.typed));

    const UpdateArrivalDetail body = entry.updateBody();
    EXPECT_EQ(body.detailId, 41);
    EXPECT_EQ(body.status, "C");
    EXPECT_DOUBLE_EQ(body.box, c.box);
    EXPECT_DOUBLE_EQ(body.unit, c.unit);
    EXPECT_DOUBLE_EQ(body.weight, c.weight);
    // What the row does not show is the line's own.
    EXPECT_DOUBLE_EQ(body.tare, 1.2);
    EXPECT_EQ(body.warehouseId, 4);
    EXPECT_EQ(body.fiscalStatus, "E1");
    EXPECT_EQ(body.entryMode, "UNIT");
    EXPECT_FALSE(body.position);
    EXPECT_FALSE(body.attributes);
}

INSTANTIATE_TEST_SUITE_P(
    Bases,
    ArrivalFastQuantity,
    ::testing::Values(QuantityCase{"boxes", "B", "2", "5", 5, 24, 12.5},
                      QuantityCase{"pieces", "U", "24", "30", 2, 30, 12.5},
                      QuantityCase{"weight", "W", "12,500", "14,25", 2, 24, 14.25}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ArrivalFastEntry, AFreeLineStaysFreeAndKeepsItsUseByDate)
{
    ArrivalDetail line = receivedLine(QStringLiteral("B"));
    line.isFree = true;
    line.detailExtension->durationDate = ZavoDateTime::parse(QStringLiteral("2027-01-15T00:00:00"));
    ArrivalFastEntry entry;
    entry.takeListed(line);
    const UpdateArrivalDetail body = entry.updateBody();
    EXPECT_TRUE(body.isFree);
    ASSERT_TRUE(body.durationDate);
    EXPECT_EQ(*body.durationDate, *line.detailExtension->durationDate);
}

TEST(ArrivalFastEntry, AnOrderedLineShowsAndWritesBackItsOrderedValues)
{
    ArrivalDetail line = receivedLine(QStringLiteral("B"));
    line.status = QStringLiteral("N");
    line.lotCode = QStringLiteral("OWN");
    ArrivalOrderDetail ordered;
    ordered.box = 6;
    ordered.unit = 72;
    ordered.weight = 36;
    ordered.tare = 2.7;
    ordered.priceEntry = 8.4;
    ordered.discount = 5;
    ordered.lotId = 90;
    ordered.lotCode = QStringLiteral("L-ORD");
    line.orderDetail = ordered;

    ArrivalFastEntry entry;
    entry.takeListed(line);
    EXPECT_EQ(entry.text(fastKeys::quantity), "6");
    EXPECT_EQ(entry.text(fastKeys::unitPrice), "8,40");
    EXPECT_EQ(entry.text(fastKeys::discount), "5,00");
    EXPECT_EQ(entry.text(fastKeys::lot), "L-ORD");

    const UpdateArrivalDetail body = entry.updateBody();
    EXPECT_EQ(body.status, "N");
    EXPECT_DOUBLE_EQ(body.box, 6);
    EXPECT_DOUBLE_EQ(body.unit, 72);
    EXPECT_DOUBLE_EQ(body.weight, 36);
    EXPECT_DOUBLE_EQ(body.tare, 2.7);
    EXPECT_DOUBLE_EQ(body.priceEntry, 8.4);
    EXPECT_DOUBLE_EQ(body.discount, 5);
}

TEST(ArrivalFastEntry, AnOrderNamingNoLotLeavesTheLineItsOwnAndItsBuyUnitComesFromTheOrder)
{
    ArrivalDetail line = receivedLine(QStringLiteral("B"));
    line.status = QStringLiteral("N");
    line.lotId = 77;
    line.lotCode = QStringLiteral("OWN");
    ArrivalOrderDetail ordered;
    ordered.box = 3;
    ordered.unit = 36;
    ordered.weight = 18;
    ordered.detailExtension = line.detailExtension;
    ordered.detailExtension->defaultBuyUnitBase = QStringLiteral("U");
    line.orderDetail = ordered;

    ArrivalFastEntry entry;
    entry.takeListed(line);
    EXPECT_EQ(entry.text(fastKeys::lot), "OWN");
    EXPECT_EQ(entry.text(fastKeys::buyUnit), "U");
    EXPECT_EQ(entry.text(fastKeys::quantity), "36");
}

TEST(ArrivalFastEntry, NetPriceAndTotalFollowPriceDiscountAndQuantity)
{
    ArrivalFastEntry entry;
    entry.takeListed(receivedLine(QStringLiteral("B")));
    ASSERT_TRUE(entry.submit(fastKeys::unitPrice, QStringLiteral("12,50")));
    ASSERT_TRUE(entry.submit(fastKeys::discount, QStringLiteral("10")));
    ASSERT_TRUE(entry.submit(fastKeys::quantity, QStringLiteral("3")));
    EXPECT_EQ(entry.text(fastKeys::netPrice), "11,25");
    EXPECT_EQ(entry.text(fastKeys::totalPrice), "33,75");

    // An emptied quantity leaves the figures as they were.
    ASSERT_TRUE(entry.submit(fastKeys::quantity, QString()));
    EXPECT_FALSE(entry.quantity());
    EXPECT_EQ(entry.text(fastKeys::netPrice), "11,25");
    EXPECT_EQ(entry.text(fastKeys::totalPrice), "33,75");
}

TEST(ArrivalFastEntry, ANewLineIsSentWithItsOwnFreshValuesNotThoseOfThePreviousRow)
{
    ArrivalFastEntry entry;
    entry.takeListed(receivedLine(QStringLiteral("B")));
    ASSERT_TRUE(entry.submit(fastKeys::quantity, QStringLiteral("9")));

    Product product;
    product.id = 55;
    product.code = QStringLiteral("CREV02");
    product.boxDecimal = 0;
    ArrivalDetail fresh;
    fresh.productId = 55;
    fresh.productCode = QStringLiteral("CREV02");
    fresh.label1 = QStringLiteral("Crevettes");
    fresh.status = QStringLiteral("N");
    fresh.fiscalStatus = QStringLiteral("STANDARD");
    fresh.warehouseId = 6; // the product's own
    fresh.box = 0;
    fresh.unit = 0;
    fresh.weight = 0;
    fresh.volume = 0;
    fresh.priceEntry = 4;
    fresh.discount = 0;
    ArrivalDetailExtension extension;
    extension.defaultBuyUnitBase = QStringLiteral("B");
    fresh.detailExtension = extension;
    entry.startNew(fresh, product);
    EXPECT_TRUE(entry.isNew());

    const NewArrivalDetail body = entry.newBody(3);
    EXPECT_EQ(body.headerId, 3);
    EXPECT_EQ(body.productId, 55);
    EXPECT_EQ(body.status, "N");
    EXPECT_DOUBLE_EQ(body.box, 0);
    EXPECT_DOUBLE_EQ(body.tare, 0);
    EXPECT_EQ(body.warehouseId, 6);
    EXPECT_EQ(body.fiscalStatus, "STANDARD");
    EXPECT_EQ(body.label1, "Crevettes");
    EXPECT_EQ(body.entryMode, "UNIT");
    EXPECT_FALSE(body.commentCode);
}

TEST(ArrivalFastEntry, AListedLineKeepsItsOwnDecimalsWhateverProductWasLookedUpBefore)
{
    ArrivalFastEntry entry;
    Product whole;
    whole.weightDecimal = 0;
    entry.initFormatters(&whole);
    entry.takeListed(receivedLine(QStringLiteral("W")));
    EXPECT_EQ(entry.text(fastKeys::quantity), "12,500");
    EXPECT_DOUBLE_EQ(entry.updateBody().weight, 12.5);
}

TEST(ArrivalFastEntry, WithoutALineNothingIsTakenAndABaseWithoutFieldHasNoQuantity)
{
    ArrivalFastEntry entry;
    EXPECT_FALSE(entry.submit(fastKeys::unitPrice, QStringLiteral("3")));
    EXPECT_TRUE(entry.isNew());

    entry.takeListed(receivedLine(QStringLiteral("X")));
    EXPECT_FALSE(entry.quantityFormatter());
    ASSERT_TRUE(entry.submit(fastKeys::quantity, QStringLiteral("4")));
    EXPECT_FALSE(entry.quantity());
    // The stored quantities go back as they are.
    EXPECT_DOUBLE_EQ(entry.updateBody().box, 2);
}

} // namespace
} // namespace zavo
