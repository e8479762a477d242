// The values of a purchase line by status: the quote snapshot, the order
// snapshot or the line's own, and the two tests on the open document.
#include "helpers/arrival_function_helper.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"

#include <gtest/gtest.h>

using namespace zavo;

namespace {

using Helper = ArrivalFunctionHelper;

// Three layers with values of their own: quote 1.x, order 2.x, own 3.x.
ArrivalDetail threeLayerLine(const QString &status)
{
    // The fields set here and left out of a snapshot matter as much as the differing values: they
    // show whether a getter falls back to the line or answers with nothing. Setting one more field
    // in a snapshot can change the expected rows below.
    ArrivalDetail line;
    line.id = 7;
    line.status = status;
    line.productCode = QStringLiteral("THON01");
    line.label1 = QStringLiteral("Thon reçu");
    line.label2 = QStringLiteral("own label2");
    line.lotCode = QStringLiteral("L2612-THON01");
    line.fiscalStatus = QStringLiteral("E2");
    line.box = 3;
    line.weight = 30.5;
    line.tare = 2.4;
    line.priceEntry = 13;
    line.discount = 10;
    line.isFree = true;
    line.weightDecimal = 3;
    // The buy unit belongs to the line and is shared by the three layers. Base "W" makes the buy
    // quantity of a layer its weight: 10.5, 20.5 or 30.5.
    ArrivalDetailExtension product;
    product.defaultBuyUnitBase = QStringLiteral("W");
    product.defaultBuyUnitName = QStringLiteral("Kilogramme");
    line.detailExtension = product;

    // No discount and no free flag are set here, though the line has 10 and true. An order line
    // must thus show a net price of 12 and not be free, without borrowing either from the line.
    ArrivalOrderDetail ordered;
    ordered.productCode = QStringLiteral("THON02");
    ordered.label1 = QStringLiteral("Thon commandé");
    ordered.lotCode = QStringLiteral("L-ORDER");
    ordered.fiscalStatus = QStringLiteral("E1");
    ordered.box = 2;
    ordered.weight = 20.5;
    ordered.tare = 1.6;
    ordered.priceEntry = 12;
    ordered.weightDecimal = 2;
    line.orderDetail = ordered;

    // The product code is left out to exercise the fall-back to "THON01", and the tare to show
    // that it has none: a quote line's tare is empty, not the line's 2.4.
    ArrivalQuoteDetail quoted;
    quoted.label1 = QStringLiteral("Thon devisé");
    quoted.fiscalStatus = QStringLiteral("STANDARD");
    quoted.box = 1;
    quoted.weight = 10.5;
    quoted.priceEntry = 11;
    quoted.discount = 50;
    quoted.weightDecimal = 1;
    line.quoteDetail = quoted;
    return line;
}

// When adding a row, note which status rules which field. Product code, label, lot code, net price
// and buy quantity follow the asked status if it names a known layer; fiscal status, box, weight,
// tare, decimals and the free flag follow the line's status.
struct LayerCase
{
    const char *lineStatus;
    const char *asked; // the explicit status of the getters that take one
    const char *productCode;
    const char *label1;
    const char *lotCode;
    const char *fiscalStatus;
    double box;
    double weight;
    std::optional<double> tare;
    double netPrice; // of the layer the asked status names
    double buyQuantity;
    qint64 buyDecimals;
    bool isFree;
};

class ArrivalLineLayer : public ::testing::TestWithParam<LayerCase>
{};

TEST_P(ArrivalLineLayer, readsTheLayerOfTheStatus)
{
    const LayerCase &c = GetParam();
    const ArrivalDetail line = threeLayerLine(QString::fromLatin1(c.lineStatus));
    const QString asked = QString::fromLatin1(c.asked);
    EXPECT_EQ(Helper::getArrivalDetailProductCode(line, asked), c.productCode);
    EXPECT_EQ(Helper::getArrivalDetailLabel1(line, asked), c.label1);
    EXPECT_EQ(Helper::getArrivalDetailLotCode(line, asked), c.lotCode);
    // The result is dereferenced unchecked, so a row must name a layer that has a price and a
    // weight. Net prices are computed, for example 13 less 10 % is 11.7, so this comparison allows
    // for rounding.
    EXPECT_DOUBLE_EQ(*Helper::getArrivalDetailNetPrice(line, asked), c.netPrice);
    EXPECT_DOUBLE_EQ(*Helper::getArrivalDetailBuyQuantity(line, asked), c.buyQuantity);
    // The getters without a status follow the line's own.
    EXPECT_EQ(Helper::getArrivalDetailFiscalStatus(line), c.fiscalStatus);
    EXPECT_EQ(Helper::getArrivalDetailBox(line), c.box);
    EXPECT_EQ(Helper::getArrivalDetailWeight(line), c.weight) << "the stored weight, never less its tare";
    EXPECT_EQ(Helper::getArrivalDetailTare(line), c.tare);
    // The decimals getter takes no status, so they can come from another layer than the quantity:
    // line "N" asked for "C" gives 30.5 from the line, with the order's 2 decimals.
    EXPECT_EQ(Helper::getArrivalDetailBuyQuantityDecimal(line), c.buyDecimals);
    EXPECT_EQ(Helper::getArrivalDetailIsFree(line), c.isFree);
}

// The net prices work out as 11 less 50 % = 5.5 for the quote, 12 without discount for the order
// and 13 less 10 % = 11.7 for the line's own layer.
INSTANTIATE_TEST_SUITE_P(
    Statuses,
    ArrivalLineLayer,
    ::testing::Values(
        // A quote names no lot, and its empty product code falls back to the line's.
        LayerCase{"Q", "", "THON01", "Thon devisé", "", "STANDARD", 1, 10.5, std::nullopt, 5.5, 10.5, 1, false},
        LayerCase{"N", "", "THON02", "Thon commandé", "L-ORDER", "E1", 2, 20.5, 1.6, 12, 20.5, 2, false},
        LayerCase{"C", "", "THON01", "Thon reçu", "L2612-THON01", "E2", 3, 30.5, 2.4, 11.7, 30.5, 3, true},
        // Any other status reads the line's own values.
        LayerCase{"", "", "THON01", "Thon reçu", "L2612-THON01", "E2", 3, 30.5, 2.4, 11.7, 30.5, 3, true},
        LayerCase{"X", "", "THON01", "Thon reçu", "L2612-THON01", "E2", 3, 30.5, 2.4, 11.7, 30.5, 3, true},
        // An explicit status names the layer of the getters that take one.
        LayerCase{"N", "C", "THON01", "Thon reçu", "L2612-THON01", "E1", 2, 20.5, 1.6, 11.7, 30.5, 2, false},
        LayerCase{"C", "Q", "THON01", "Thon devisé", "", "E2", 3, 30.5, 2.4, 5.5, 10.5, 3, true},
        LayerCase{"C", "N", "THON02", "Thon commandé", "L-ORDER", "E2", 3, 30.5, 2.4, 12, 20.5, 3, true},
        // An unknown explicit status leaves the choice to the line's.
        LayerCase{"N", "Z", "THON02", "Thon commandé", "L-ORDER", "E1", 2, 20.5, 1.6, 12, 20.5, 2, false}));

TEST(ArrivalLineValues, anAbsentSnapshotGivesNothingButTheCodeAndTheFirstLabel)
{
    ArrivalDetail line = threeLayerLine(QStringLiteral("N"));
    // The line still has its own box count of 3, weight of 30.5 and price of 13. The empty results
    // show that an order line does not pass these off as ordered values when its snapshot is gone.
    line.orderDetail.reset();
    EXPECT_EQ(Helper::getArrivalDetailBox(line), std::nullopt);
    EXPECT_EQ(Helper::getArrivalDetailWeight(line), std::nullopt);
    EXPECT_EQ(Helper::getArrivalDetailPriceEntry(line), std::nullopt);
    EXPECT_EQ(Helper::getArrivalDetailNetPrice(line), std::nullopt);
    EXPECT_EQ(Helper::getArrivalDetailLabel2(line), std::nullopt) << "no fall-back for label2";
    EXPECT_EQ(Helper::getArrivalDetailLotCode(line), std::nullopt);
    EXPECT_EQ(Helper::getArrivalDetailBuyQuantity(line), std::nullopt);
    EXPECT_EQ(Helper::getArrivalDetailProductCode(line), "THON01");
    EXPECT_EQ(Helper::getArrivalDetailLabel1(line), "Thon reçu");
    // This getter answers false, not an empty value, when the snapshot is missing, even though the
    // line's own flag is true.
    EXPECT_FALSE(Helper::getArrivalDetailIsFree(line));

    line.status = QStringLiteral("Q");
    // The quote snapshot stays and just its label goes, so the fall-back works for a single
    // missing field as well as for a missing snapshot.
    line.quoteDetail->label1.reset();
    EXPECT_EQ(Helper::getArrivalDetailLabel1(line), "Thon reçu") << "a quote without label shows the line's";
}

TEST(ArrivalLineValues, netPriceTakesTheDiscountOffThePrice)
{
    struct Case
    {
        std::optional<double> price;
        std::optional<double> discount;
        std::optional<double> net;
    };
    // 12.5 less 10 % is 11.25. A missing discount leaves the price as it is, the same as a
    // discount of 0, but a missing price gives no net price even when there is a discount.
    for (const Case &c : {Case{12.5, 10, 11.25}, Case{12.5, std::nullopt, 12.5},
                          Case{std::nullopt, 10, std::nullopt}, Case{8, 0, 8}}) {
        ArrivalDetail line;
        // Status "C" reads the line's own price and discount, so no snapshot has to be built.
        line.status = QStringLiteral("C");
        line.priceEntry = c.price;
        line.discount = c.discount;
        // This comparison has no tolerance. It suits results that binary numbers hold exactly,
        // such as 11.25; a case like 13 less 10 % would be sensitive to rounding.
        EXPECT_EQ(Helper::getArrivalDetailNetPrice(line), c.net);
    }
}

TEST(ArrivalLineValues, theBuyUnitBaseNamesTheQuantityAndItsDecimals)
{
    struct Case
    {
        const char *base;
        std::optional<double> quantity;
        std::optional<qint64> decimals;
    };
    ArrivalDetail line;
    line.status = QStringLiteral("N");
    // Each quantity has a value and a decimal count of its own, so a base that reads the wrong
    // pair fails on both checks.
    ArrivalOrderDetail ordered;
    ordered.box = 4;
    ordered.boxDecimal = 0;
    ordered.unit = 24;
    ordered.unitDecimal = 1;
    ordered.weight = 21.6;
    ordered.weightDecimal = 3;
    ordered.volume = 9;
    ordered.volumeDecimal = 2;
    line.orderDetail = ordered;
    // The extension must exist before the loop, which writes the base through it.
    line.detailExtension = ArrivalDetailExtension{};
    // The letters pick the box, unit, weight and volume pairs in turn. A base such as "K", which
    // matches none of them, gives neither quantity nor decimals, rather than 0 or the weight.
    for (const Case &c : {Case{"B", 4, 0}, Case{"U", 24, 1}, Case{"W", 21.6, 3}, Case{"V", 9, 2},
                          Case{"K", std::nullopt, std::nullopt}, Case{"", std::nullopt, std::nullopt}}) {
        line.detailExtension->defaultBuyUnitBase = QString::fromLatin1(c.base);
        EXPECT_EQ(Helper::getArrivalDetailBuyQuantity(line), c.quantity) << c.base;
        EXPECT_EQ(Helper::getArrivalDetailBuyQuantityDecimal(line), c.decimals) << c.base;
    }
    // Without the extension there is no base to choose by, so the quantities in the snapshot stay
    // unread.
    line.detailExtension.reset();
    EXPECT_EQ(Helper::getArrivalDetailBuyQuantity(line), std::nullopt);
    EXPECT_EQ(Helper::getArrivalDetailBuyQuantityDecimal(line), std::nullopt);
}

TEST(ArrivalLineValues, theOpenDocumentIsAQuoteOrValidatedByItsStatus)
{
    ArrivalDetailChangeNotifier notifier;
    // With no header loaded both questions are answered with false, so a caller may ask before a
    // document is open.
    EXPECT_FALSE(Helper::isQuote(notifier));
    EXPECT_FALSE(Helper::isValidated(notifier));
    // "O" is neither a quote nor validated, so one answer cannot be had by negating the other. The
    // same notifier takes the three headers in turn, so the answers must follow the current
    // header.
    for (const auto &[status, quote, validated] :
         {std::tuple{"Q", true, false}, std::tuple{"V", false, true}, std::tuple{"O", false, false}}) {
        ArrivalHeader header;
        header.status = QString::fromLatin1(status);
        notifier.updateBaseObject(header);
        EXPECT_EQ(Helper::isQuote(notifier), quote) << status;
        EXPECT_EQ(Helper::isValidated(notifier), validated) << status;
    }
}

} // namespace
