// The layered values of a sales line: which of the quote snapshot, the order
// snapshot and the line's own values a getter reads, the fall-backs and the
// two-decimal rounding.
#include "helpers/sale_function_helper.h"

#include <gtest/gtest.h>

#include <optional>

using namespace zavo;

namespace {

using Helper = SaleFunctionHelper;

// Checks which layer of a sales line the static getters of SaleFunctionHelper read, on lines built
// in memory without server or widget. layeredLine gives its three layers different numbers, so a
// returned value tells where it came from; the layer cases and the SaleLineValues tests start from
// it. The later suites build bare lines of status "C" with only the fields under test, which keeps
// the choice of sell unit, the discount and the rounding apart from the choice of layer. Every
// test builds its own line, so the tests share no state.
SaleDetailExtension valuesExtension(const char *base, const char *unitName)
{
    SaleDetailExtension extension;
    extension.defaultSellUnitBase = QString::fromLatin1(base);
    extension.defaultSellUnitName = QString::fromUtf8(unitName);
    return extension;
}

// A weighed line (sell unit "W") with different values in each layer:
// own 10 kg / 2 boxes, ordered 8 kg / 3 boxes, quoted 6 kg / 4 boxes.
SaleDetail layeredLine(const char *status, bool withOrder = true, bool withQuote = true)
{
    SaleDetail line;
    line.id = 7;
    line.headerId = 3;
    line.lineType = "P";
    line.status = QString::fromLatin1(status);
    line.statusOrigin = "Q";
    line.entryMode = "UNIT";
    line.productCode = "OWN";
    line.label1 = "Own label";
    line.label2 = "Own label 2";
    line.preparationInstructions1 = "own prep 1";
    line.preparationInstructions2 = "own prep 2";
    line.box = 2;
    line.weight = 10;
    line.tare = 0.5;
    line.boxDecimal = 0;
    line.weightDecimal = 3;
    line.priceEntry = 12.5;
    line.discount = 10;
    line.purchasePrice = 7;
    line.vatRate = 5.5;
    // Set on the line alone, just as isNetWeightPrice is set on the order alone: a getter that
    // read the wrong layer would return the opposite flag.
    line.isFree = true;
    Lot lot;
    lot.id = 40;
    lot.lotCode = "L-OWN";
    line.lot = lot;
    line.detailExtension = valuesExtension("W", "Kilo");
    if (withOrder) {
        // Tare, discount, labels, preparation texts, lot and product extension stay unset here.
        // The ordered-line test needs these gaps to tell a getter that falls back to the line from
        // one that returns nothing.
        SaleOrderDetail order;
        order.productCode = "ORD";
        order.box = 3;
        order.weight = 8;
        order.weightDecimal = 2;
        order.priceEntry = 20;
        order.purchasePrice = 6;
        order.vatRate = 20;
        order.isNetWeightPrice = true;
        line.orderDetail = order;
    }
    if (withQuote) {
        // No VAT rate and no second label: the first must come back empty for a quote, the second
        // must come from the line.
        SaleQuoteDetail quote;
        quote.productCode = "QUO";
        quote.label1 = "Quoted label";
        quote.box = 4;
        quote.weight = 6;
        quote.priceEntry = 30;
        quote.discount = 50;
        quote.purchasePrice = 5;
        // The base differs from the line's "W", so the sell quantity shows which base was used: 6
        // by weight, 4 if the quote's boxes were taken.
        quote.detailExtension = valuesExtension("B", "Colis");
        line.quoteDetail = quote;
    }
    return line;
}

// One row of the layer table. The sell quantity alone names the layer read: 10 is the line's own,
// 8 the order's, 6 the quote's. An empty optional means that the getter must return nothing, which
// is not the same as zero.
struct LayerCase
{
    const char *status;
    const char *argument; // "" for none
    std::optional<double> sellQuantity;
    std::optional<double> netPrice;
    std::optional<double> purchasePrice;
    std::optional<double> vatRate;
};

class SaleLineLayerChoice : public ::testing::TestWithParam<LayerCase>
{};

// A known status passed as argument wins over that of the line: {"Q", "C"} reads the own 10 kg of
// a quote line. An unknown one is ignored: {"N", "X"} still gives the ordered 8 kg. The quote rows
// expect no VAT rate, because the own 5.5 does not stand in for the one the quote lacks.
TEST_P(SaleLineLayerChoice, readsTheLayerOfTheStatusOrOfTheArgument)
{
    const LayerCase c = GetParam();
    const SaleDetail line = layeredLine(c.status);
    const QString status = QString::fromLatin1(c.argument);
    // The optionals are compared with ==, so doubles must match exactly. A new row needs expected
    // values that the getters return to the last bit.
    EXPECT_EQ(Helper::getSaleDetailSellQuantity(line, status), c.sellQuantity);
    EXPECT_EQ(Helper::getSaleDetailNetPrice(line, status), c.netPrice);
    EXPECT_EQ(Helper::getSaleDetailPurchasePrice(line, status), c.purchasePrice);
    EXPECT_EQ(Helper::getSaleDetailVatRate(line, status), c.vatRate);
}

// Own: 12.5 less 10 % = 11.25; ordered: 20 without discount; quoted 30 less 50 %.
INSTANTIATE_TEST_SUITE_P(
    Layers,
    SaleLineLayerChoice,
    ::testing::Values(LayerCase{"C", "", 10.0, 11.25, 7.0, 5.5},
                      LayerCase{"R", "", 10.0, 11.25, 7.0, 5.5},
                      LayerCase{"N", "", 8.0, 20.0, 6.0, 20.0},
                      LayerCase{"Q", "", 6.0, 15.0, 5.0, std::nullopt},
                      LayerCase{"C", "N", 8.0, 20.0, 6.0, 20.0},
                      LayerCase{"Q", "C", 10.0, 11.25, 7.0, 5.5},
                      LayerCase{"N", "Q", 6.0, 15.0, 5.0, std::nullopt},
                      LayerCase{"N", "X", 8.0, 20.0, 6.0, 20.0}));

// Both snapshots are present and hold other values. The decimals show it too: base "W" selects the
// own weightDecimal 3, where the order holds 2.
TEST(SaleLineValues, aConfirmedLineReadsItsOwnValuesWhateverItsSnapshotsHold)
{
    const SaleDetail line = layeredLine("C");
    EXPECT_EQ(Helper::getSaleDetailProductCode(line), "OWN");
    EXPECT_EQ(Helper::getSaleDetailBox(line), 2.0);
    EXPECT_EQ(Helper::getSaleDetailWeight(line), 10.0);
    EXPECT_EQ(Helper::getSaleDetailTare(line), 0.5);
    EXPECT_TRUE(Helper::getSaleDetailIsFree(line));
    EXPECT_FALSE(Helper::getSaleDetailIsNetWeightPrice(line));
    EXPECT_EQ(Helper::getSaleDetailLot(line)->lotCode, "L-OWN");
    EXPECT_EQ(Helper::getSaleDetailSellUnitName(line), "Kilo");
    EXPECT_EQ(Helper::getSaleDetailSellQuantityDecimal(line), 3);
}

// Three outcomes meet here: a value the snapshot holds is taken (box 3), a missing text, lot or
// product extension comes from the line, and a missing quantity, discount or unit name stays
// empty. The decimals mix two layers: the line's base "W" picks the member, the order's
// weightDecimal gives 2.
TEST(SaleLineValues, anOrderedLineReadsItsSnapshotAndFallsBackForTextsAndLot)
{
    const SaleDetail line = layeredLine("N");
    EXPECT_EQ(Helper::getSaleDetailProductCode(line), "ORD");
    EXPECT_EQ(Helper::getSaleDetailLabel1(line), "Own label"); // the snapshot has none
    EXPECT_EQ(Helper::getSaleDetailPreparationInstructions2(line), "own prep 2");
    EXPECT_EQ(Helper::getSaleDetailBox(line), 3.0);
    EXPECT_EQ(Helper::getSaleDetailTare(line), std::nullopt); // no fall-back for quantities
    EXPECT_EQ(Helper::getSaleDetailDiscount(line), std::nullopt);
    EXPECT_TRUE(Helper::getSaleDetailIsNetWeightPrice(line));
    // The line itself is free, but the order sets no such flag. The own flag does not stand in for
    // it.
    EXPECT_FALSE(Helper::getSaleDetailIsFree(line));
    // An ordered snapshot without lot gives the line's own lot.
    ASSERT_TRUE(Helper::getSaleDetailLot(line));
    EXPECT_EQ(Helper::getSaleDetailLot(line)->lotCode, "L-OWN");
    // The product snapshot falls back to the line's; the sell unit name does not.
    EXPECT_EQ(Helper::getSaleDetailExtension(line)->defaultSellUnitName, "Kilo");
    EXPECT_EQ(Helper::getSaleDetailSellUnitName(line), std::nullopt);
    // The sell quantity's decimals follow the own unit base in the ordered layer.
    EXPECT_EQ(Helper::getSaleDetailSellQuantityDecimal(line), 2);
}

// The product extension comes whole from the quote, base "B" included, yet the sell quantity is
// chosen by the line's own base. Code that takes the base from getSaleDetailExtension would
// therefore pick another member than getSaleDetailSellQuantity does.
TEST(SaleLineValues, aQuoteLineReadsItsSnapshotButItsSellUnitBaseStaysTheLineOwn)
{
    const SaleDetail line = layeredLine("Q");
    EXPECT_EQ(Helper::getSaleDetailProductCode(line), "QUO");
    EXPECT_EQ(Helper::getSaleDetailLabel1(line), "Quoted label");
    EXPECT_EQ(Helper::getSaleDetailLabel2(line), "Own label 2");
    EXPECT_EQ(Helper::getSaleDetailSellUnitName(line), "Colis");
    EXPECT_EQ(Helper::getSaleDetailExtension(line)->defaultSellUnitBase, "B");
    // The quote's own snapshot says boxes, the line's says weight: weight wins.
    EXPECT_EQ(Helper::getSaleDetailSellQuantity(line), 6.0);
    EXPECT_EQ(Helper::getSaleDetailLot(line), std::nullopt); // a quote names no lot
}

TEST(SaleLineValues, aQuoteLineWithoutSnapshotHasOnlyTheFallBacks)
{
    // The order snapshot stays in place, so the results also show that a quote line does not drop
    // to the order layer: the code is "OWN", not "ORD".
    const SaleDetail line = layeredLine("Q", true, false);
    EXPECT_EQ(Helper::getSaleDetailProductCode(line), "OWN");
    EXPECT_EQ(Helper::getSaleDetailLabel1(line), "Own label");
    EXPECT_EQ(Helper::getSaleDetailLabel2(line), "Own label 2");
    EXPECT_EQ(Helper::getSaleDetailPreparationInstructions1(line), "own prep 1");
    EXPECT_EQ(Helper::getSaleDetailPreparationInstructions2(line), "own prep 2");
    EXPECT_EQ(Helper::getSaleDetailExtension(line)->defaultSellUnitName, "Kilo");
    EXPECT_EQ(Helper::getSaleDetailLot(line), std::nullopt);
    EXPECT_FALSE(Helper::getSaleDetailIsFree(line));
    EXPECT_FALSE(Helper::getSaleDetailIsNetWeightPrice(line));
    EXPECT_EQ(Helper::getSaleDetailSellUnitName(line), std::nullopt);
    EXPECT_EQ(Helper::getSaleDetailSellQuantity(line), std::nullopt);
    // The line's own base "W" is still known, but there is no quote to take the decimals from, and
    // the own 3 is not used.
    EXPECT_EQ(Helper::getSaleDetailSellQuantityDecimal(line), std::nullopt);
    EXPECT_EQ(Helper::getSaleDetailBox(line), std::nullopt);
    EXPECT_EQ(Helper::getSaleDetailPriceEntry(line), std::nullopt);
    EXPECT_EQ(Helper::getSaleDetailNetPrice(line), std::nullopt);
    EXPECT_EQ(Helper::getSaleDetailAmountExcludingTax(line), std::nullopt);
    EXPECT_EQ(Helper::getSaleDetailPurchasePrice(line), std::nullopt);
    // "C" still reads the line's own values.
    EXPECT_EQ(Helper::getSaleDetailPurchasePrice(line, "C"), 7.0);
}

// Neither the own 10 kg nor the quoted 6 kg replaces the weight of the missing order; only the lot
// comes from the line.
TEST(SaleLineValues, anOrderedLineWithoutSnapshotKeepsItsOwnLot)
{
    const SaleDetail line = layeredLine("N", false, true);
    // Stops the test on an empty lot, since the next line dereferences it.
    ASSERT_TRUE(Helper::getSaleDetailLot(line));
    EXPECT_EQ(Helper::getSaleDetailLot(line)->lotCode, "L-OWN");
    EXPECT_EQ(Helper::getSaleDetailWeight(line), std::nullopt);
}

// A null base stands for a line without any product extension, which differs from an extension
// whose base matches no measure, such as "K". Both must give neither quantity nor decimals.
struct SellBaseCase
{
    const char *base;
    std::optional<double> quantity;
    std::optional<qint64> decimals;
};

class SaleLineSellBase : public ::testing::TestWithParam<SellBaseCase>
{};

// The four measures differ in quantity and in decimals, so taking either one from the wrong member
// shows. For base "V" the pair must be 3.0 with 2 decimals.
TEST_P(SaleLineSellBase, choosesTheMemberOfTheSellUnit)
{
    const SellBaseCase c = GetParam();
    SaleDetail decoded;
    // This status makes the getters read the line's own values, so no snapshot is needed.
    decoded.status = "C";
    decoded.box = 2;
    decoded.unit = 24;
    decoded.weight = 12.5;
    decoded.volume = 3;
    decoded.boxDecimal = 0;
    decoded.unitDecimal = 1;
    decoded.weightDecimal = 3;
    decoded.volumeDecimal = 2;
    // Without this test a null base would still create an extension, and the case of a line that
    // has none would not be covered.
    if (c.base)
        decoded.detailExtension = valuesExtension(c.base, "");
    EXPECT_EQ(Helper::getSaleDetailSellQuantity(decoded), c.quantity);
    EXPECT_EQ(Helper::getSaleDetailSellQuantityDecimal(decoded), c.decimals);
}

// An unknown base has no default measure: "K" gives nothing rather than the 2 boxes.
INSTANTIATE_TEST_SUITE_P(Bases,
                         SaleLineSellBase,
                         ::testing::Values(SellBaseCase{"B", 2.0, 0},
                                           SellBaseCase{"U", 24.0, 1},
                                           SellBaseCase{"W", 12.5, 3},
                                           SellBaseCase{"V", 3.0, 2},
                                           SellBaseCase{"K", std::nullopt, std::nullopt},
                                           SellBaseCase{nullptr, std::nullopt, std::nullopt}));

struct NetPriceCase
{
    std::optional<double> price;
    std::optional<double> discount;
    std::optional<double> net;
};

class SaleLineNetPrice : public ::testing::TestWithParam<NetPriceCase>
{};

// The discount is a percentage: 12.5 less 10 % is 12.5 × 0.90 = 11.25.
TEST_P(SaleLineNetPrice, isThePriceLessItsDiscount)
{
    const NetPriceCase c = GetParam();
    SaleDetail line;
    line.status = "C";
    line.priceEntry = c.price;
    line.discount = c.discount;
    EXPECT_EQ(Helper::getSaleDetailNetPrice(line), c.net);
}

// A missing discount counts as none, while a missing price leaves no net price even if a discount
// is set. A full discount gives 0.0, a real price and not an empty one.
INSTANTIATE_TEST_SUITE_P(Prices,
                         SaleLineNetPrice,
                         ::testing::Values(NetPriceCase{12.5, 10.0, 11.25},
                                           NetPriceCase{12.5, 0.0, 12.5},
                                           NetPriceCase{12.5, std::nullopt, 12.5},
                                           NetPriceCase{std::nullopt, 10.0, std::nullopt},
                                           NetPriceCase{10.0, 100.0, 0.0}));

struct CentsCase
{
    double stored;
    double shown;
};

class SaleLineCents : public ::testing::TestWithParam<CentsCase>
{};

// The rounding works on the binary value: 1.005 and 2.675 are held just below
// their halves and go down, 10.125 is exact and goes away from zero.
TEST_P(SaleLineCents, amountAndDiscountRoundOnTheBinaryValue)
{
    const CentsCase c = GetParam();
    SaleDetail line;
    line.status = "C";
    line.amountExcludingTax = c.stored;
    // The same number goes into both fields, so the two getters are held to the same rounding.
    line.discount = c.stored;
    EXPECT_EQ(Helper::getSaleDetailAmountExcludingTax(line), c.shown);
    EXPECT_EQ(Helper::getSaleDetailDiscount(line), c.shown);
}

// The negative row fixes the direction of halves: -10.125 becomes -10.13, where rounding upwards
// would give -10.12.
INSTANTIATE_TEST_SUITE_P(Roundings,
                         SaleLineCents,
                         ::testing::Values(CentsCase{1.005, 1.0},
                                           CentsCase{10.125, 10.13},
                                           CentsCase{2.675, 2.67},
                                           CentsCase{-10.125, -10.13},
                                           CentsCase{3.0, 3.0}));

} // namespace
