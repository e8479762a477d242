// Sales lines built from a product, lots put on lines, last inventory dates,
// the off-catalogue rule and the settings of the open document.
#include "helpers/sale_function_helper.h"
#include "models/sale/sale_detail_bodies.h"
#include "sale_line_fixture.h"

#include <gtest/gtest.h>

using namespace zavo;
using namespace zavo::test::sale_lines;

namespace {

using Helper = SaleFunctionHelper;

// Pairs the status of a document with the status a line built for it must start with. Q and C pass
// through unchanged, while O and P both become N.
struct StatusLetterCase
{
    const char *documentStatus;
    const char *lineStatus;
};

class SaleLineFromProductStatus : public ::testing::TestWithParam<StatusLetterCase>
{};

// The current status and statusOrigin are compared with the same letter, so a line just built
// shows no change of status yet.
TEST_P(SaleLineFromProductStatus, followsTheDocumentStatus)
{
    const auto notifier = notifierFor(GetParam().documentStatus);
    const auto line = Helper::saleDetailFromProduct(*notifier, fishProduct(), std::nullopt);
    // Stops the case here when no line was built, since the checks below dereference the optional.
    ASSERT_TRUE(line);
    EXPECT_EQ(line->status, GetParam().lineStatus);
    EXPECT_EQ(line->statusOrigin, GetParam().lineStatus);
}

INSTANTIATE_TEST_SUITE_P(Documents,
                         SaleLineFromProductStatus,
                         ::testing::Values(StatusLetterCase{"Q", "Q"},
                                           StatusLetterCase{"O", "N"},
                                           StatusLetterCase{"P", "N"},
                                           StatusLetterCase{"C", "C"}));

// Checks three layers of one new line: its own fields, the orderDetail that repeats product and
// warehouse, and the detailExtension that holds units, packaging and supplier. The nullopt passed
// to the builder means the product is not in a tariff.
TEST(SaleLineFromProduct, carriesTheProductSnapshotOrderLayerAndDefaults)
{
    const auto notifier = notifierFor("O");
    const auto line = Helper::saleDetailFromProduct(*notifier, fishProduct(), std::nullopt);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->id, 0);
    EXPECT_EQ(line->headerId, 0); // the caller sets it
    EXPECT_EQ(line->lineType, "P");
    EXPECT_EQ(line->entryMode, "UNIT");
    EXPECT_EQ(line->productId, 101);
    EXPECT_EQ(line->productCode, "SAUMON");
    EXPECT_EQ(line->label1, "Saumon entier");
    EXPECT_EQ(line->priceDecimal, 2);
    EXPECT_EQ(line->box, 0.0);
    EXPECT_EQ(line->weight, 0.0);
    // The tare starts absent, not at zero as box and weight do, so code reading it must allow for
    // an empty value.
    EXPECT_EQ(line->tare, std::nullopt);
    EXPECT_EQ(line->priceEntry, 0.0); // no tariff: the engine gives nothing
    EXPECT_EQ(line->purchasePrice, 6.2); // pmps by default
    EXPECT_EQ(line->warehouseId, 1);
    EXPECT_EQ(line->warehouse->name, "Central");
    // The order layer is expected because the document has status O. It is asserted first, as the
    // next checks read through it.
    ASSERT_TRUE(line->orderDetail);
    EXPECT_EQ(line->orderDetail->productCode, "SAUMON");
    EXPECT_EQ(line->orderDetail->warehouseId, 1);
    EXPECT_EQ(line->orderDetail->box, 0.0);
    ASSERT_TRUE(line->detailExtension);
    const SaleDetailExtension &s = *line->detailExtension;
    EXPECT_EQ(s.defaultSellUnitBase, "W");
    EXPECT_EQ(s.defaultOrderUnitBase, "B");
    EXPECT_EQ(s.defaultBuyUnitBase, "W");
    EXPECT_EQ(s.defaultSellUnitCode, "KG");
    EXPECT_EQ(s.unitPerBox, 4.0);
    EXPECT_EQ(s.tarePerBox, 0.5);
    EXPECT_TRUE(s.batchManagement);
    EXPECT_EQ(s.supplierId, 30);
    EXPECT_EQ(s.supplierCode, "F030");
    EXPECT_EQ(s.supplierName, "Marée SA");
    EXPECT_EQ(s.supplierVatApplianceId, 2);
    EXPECT_EQ(s.productDefinitionCode, "FISH");
    EXPECT_EQ(s.originId, 5);
    EXPECT_EQ(s.originCode, std::nullopt); // no origin record on the product
}

// An empty optional is the only sign of failure here, so callers have to test the result before
// using it.
TEST(SaleLineFromProduct, givesNothingWithoutDocumentOrWithoutADefaultUnit)
{
    SaleDetailChangeNotifier empty;
    EXPECT_FALSE(Helper::saleDetailFromProduct(empty, fishProduct(), std::nullopt));
    const auto notifier = notifierFor("O");
    // Pointers to members let one loop empty the three default units in turn. The product is built
    // again in each round, so a single unit is missing each time and any one of them is enough to
    // refuse the line.
    for (auto drop : {&Product::defaultSellUnit, &Product::defaultOrderUnit, &Product::defaultBuyUnit}) {
        Product product = lemonProduct();
        (product.*drop).reset();
        EXPECT_FALSE(Helper::saleDetailFromProduct(*notifier, product, std::nullopt));
    }
}

// One choice of cost base and the purchase price it must give on the fish. The averages of the
// fish are 6.1, 6.2 and 6.3, all different, so reading the wrong one fails the case.
struct CostBaseCase
{
    SaleMarginCostBase base;
    // Matters to the tarifBase cases: with a base tariff the cost is 9.9, and without one it is
    // 0.0 instead of falling back to an average price.
    bool withBaseTariff;
    double purchasePrice;
};

class SaleLineCostBase : public ::testing::TestWithParam<CostBaseCase>
{};

TEST_P(SaleLineCostBase, choosesThePurchasePrice)
{
    const auto notifier = notifierFor("O");
    // The base is set before the line is built, because the builder reads it from the notifier to
    // fill purchasePrice.
    notifier->marginCostBase = GetParam().base;
    Product product = fishProduct();
    if (GetParam().withBaseTariff) {
        TariffBase base;
        base.tariff = 9.9;
        product.tariffBase = base;
    }
    EXPECT_EQ(Helper::saleDetailFromProduct(*notifier, product, std::nullopt)->purchasePrice,
              GetParam().purchasePrice);
}

INSTANTIATE_TEST_SUITE_P(Bases,
                         SaleLineCostBase,
                         ::testing::Values(CostBaseCase{SaleMarginCostBase::pmpa, false, 6.1},
                                           CostBaseCase{SaleMarginCostBase::pmps, false, 6.2},
                                           CostBaseCase{SaleMarginCostBase::prixRevient, false, 6.3},
                                           CostBaseCase{SaleMarginCostBase::tarifBase, true, 9.9},
                                           CostBaseCase{SaleMarginCostBase::tarifBase, false, 0.0}));

// A tariff of 1.5 times the cost.
Tariff onTheCost()
{
    Tariff tariff;
    tariff.id = 8;
    // With this type and reference the price follows the cost of the line and not a stored amount:
    // a cost of 6.1 gives 6.1 x 1.5 = 9.15.
    tariff.type = "COEF";
    tariff.reference = "DYNAMIC";
    tariff.coefficient = 1.5;
    return tariff;
}

// Bought by the carton of 4, sold by the piece: the average prices are per
// carton, the line's purchase price per piece, as its sale price is.
Product oilBoughtByTheCarton()
{
    Product product = fishProduct();
    product.unitPerBox = 4;
    // The weights agree with the packaging: 4 pieces of 4.6 kg make a carton of 18.4 kg.
    product.weightPerBox = 18.4;
    product.weightPerUnit = 4.6;
    product.defaultBuyUnit = unitOf(5, "CT", "B");
    product.defaultSellUnit = unitOf(2, "P", "U");
    // Divided by the 4 pieces of a carton, the three averages give 5.22, 5.25 and 5.5, the costs
    // per piece the carton test expects.
    product.weightedAveragePurchasePrice = 20.88;
    product.weightedAverageStockPrice = 21.0;
    product.weightedAverageCostPrice = 22.0;
    return product;
}

// Follows the conversion from carton to piece through three sources of a price: the averages of
// the product, a tariff on the cost, and the price of a lot.
TEST(SaleLineCarton, costsPerPieceFromTheProductTheLotAndTheTariff)
{
    const auto notifier = notifierFor("O");
    for (const auto &[base, perPiece] : {std::pair{SaleMarginCostBase::pmpa, 5.22},
                                         std::pair{SaleMarginCostBase::pmps, 5.25},
                                         std::pair{SaleMarginCostBase::prixRevient, 5.5}}) {
        notifier->marginCostBase = base;
        // The cost per piece comes from a division such as 20.88 / 4, so it is compared with a
        // tolerance of a few binary steps and not for exact equality.
        EXPECT_DOUBLE_EQ(*Helper::saleDetailFromProduct(*notifier,
                                                        oilBoughtByTheCarton(),
                                                        std::nullopt)
                              ->purchasePrice,
                         perPiece);
    }

    // A tariff on the cost prices the piece from the cost of a piece.
    notifier->marginCostBase = SaleMarginCostBase::pmpa;
    notifier->tariff = onTheCost();
    SaleDetail line = *Helper::saleDetailFromProduct(*notifier,
                                                     oilBoughtByTheCarton(),
                                                     std::nullopt);
    // 5.22 x 1.5 = 7.83. Applying the coefficient to the carton price would give 31.32, so the
    // cost has to be brought down to the piece before the tariff uses it.
    EXPECT_DOUBLE_EQ(*line.priceEntry, 7.83);

    // A lot received at 20,80 the carton costs 5,20 the piece.
    Lot lot = fishLot();
    lot.priceExcludingVatAndTax = 20.8;
    // A lot carries its own packaging and unit bases in its extension. They are set to the carton
    // and the piece here, so the cost of the lot is divided by 4 in the same way as that of the
    // product.
    lot.lotExtension->unitPerBox = 4;
    lot.lotExtension->weightPerBox = 18.4;
    lot.lotExtension->defaultBuyUnitBase = "B";
    lot.lotExtension->defaultSellUnitBase = "U";
    line.product = oilBoughtByTheCarton();
    Helper::updateCurrentOrderDetailFromLot(*notifier, lot, line, std::nullopt);
    EXPECT_DOUBLE_EQ(*line.purchasePrice, 5.2);
}

// Bought by the kilo, sold by the box of 5 kg: the line is billed by its
// weight, so its cost and the price a tariff makes from it stay per kilo.
TEST(SaleLineCarton, aProductBoughtByTheKiloCostsPerKiloWhateverItIsSoldBy)
{
    const auto notifier = notifierFor("O");
    notifier->marginCostBase = SaleMarginCostBase::pmpa;
    notifier->tariff = onTheCost();
    Product byTheBox = fishProduct();
    // Only the sale unit moves to the box. The fish is still bought by weight, and that is what
    // keeps the cost per kilo.
    byTheBox.defaultSellUnit = unitOf(2, "COL", "B");
    SaleDetail line = *Helper::saleDetailFromProduct(*notifier, byTheBox, std::nullopt);
    // A cost per box of 5 kg would be 30.5; the average of 6.1 has to come through unconverted.
    EXPECT_DOUBLE_EQ(*line.purchasePrice, 6.1);
    EXPECT_DOUBLE_EQ(*line.priceEntry, 9.15);

    Lot lot = fishLot();
    // Repeats the change of sale unit on the lot, whose extension holds a sell base of its own.
    lot.lotExtension->defaultSellUnitBase = "B";
    line.product = byTheBox;
    Helper::updateCurrentOrderDetailFromLot(*notifier, lot, line, std::nullopt);
    EXPECT_DOUBLE_EQ(*line.purchasePrice, 7.5);
    // Putting the lot on the line also prices it again, because this tariff depends on the cost:
    // 7.5 x 1.5 = 11.25 replaces the 9.15 found from the product.
    EXPECT_DOUBLE_EQ(*line.priceEntry, 11.25);
}

TEST(SaleLineFromProduct, takesTheLastSoldPriceOnlyForAProductOutsideTheTariff)
{
    const auto notifier = notifierFor("O");
    // The fourth argument is the last price sold. With no tariff product in the third, it becomes
    // the entry price as it is.
    EXPECT_EQ(Helper::saleDetailFromProduct(*notifier, lemonProduct(), std::nullopt, 8.40)->priceEntry,
              8.40);
    TariffProduct inTariff;
    inTariff.productId = 102;
    // In the tariff, the engine prices it (here: nothing, no tariff loaded) and the last price is ignored.
    EXPECT_EQ(Helper::saleDetailFromProduct(*notifier, lemonProduct(), inTariff, 8.40)->priceEntry,
              0.0);
}

TEST(SaleLineFromProduct, takesTheDesignationsOfTheDocumentLanguage)
{
    auto notifier = notifierFor("O");
    // The header is copied, changed and handed back through updateBaseObject, so the document held
    // by the notifier has its language before the line is built.
    SaleHeader header = *notifier->object();
    header.docLanguageIdentifier = 2;
    notifier->updateBaseObject(header);
    Product product = fishProduct();
    // The wanted translation comes second in the list, so taking the first one, or keeping the
    // label of the product, would fail.
    ProductTrad english;
    english.langIdentifier = 1;
    english.label1 = "Salmon";
    ProductTrad spanish;
    spanish.langIdentifier = 2;
    spanish.label1 = "Salmón";
    product.productTrads = QList<ProductTrad>{english, spanish};
    const auto line = Helper::saleDetailFromProduct(*notifier, product, std::nullopt);
    EXPECT_EQ(line->label1, "Salmón");
    // Null and empty text are both accepted. What must not appear is the second label of the
    // product itself, "Atlantique", which would mix two languages on one line.
    EXPECT_EQ(line->label2.value_or(QString()), ""); // the translation has none
}

// The result is dereferenced without a test, so the notifier passed in must hold a document.
SaleDetail fishLineOf(const SaleDetailChangeNotifier &notifier)
{
    return *Helper::saleDetailFromProduct(notifier, fishProduct(), std::nullopt);
}

TEST(SaleLineLot, takesTheLotIdentityWarehouseSnapshotAndCost)
{
    const auto notifier = notifierFor("C");
    SaleDetail line = fishLineOf(*notifier);
    // Stands for a price already on the line. The fixed tariff is set after the line was built, so
    // any change to the 14 could only come from the lot call.
    line.priceEntry = 14;
    Tariff fixed;
    fixed.id = 9;
    fixed.type = "FIX";
    notifier->tariff = fixed;
    Helper::updateCurrentOrderDetailFromLot(*notifier, fishLot(), line, std::nullopt);
    EXPECT_EQ(line.lotId, 900);
    EXPECT_EQ(line.lotCode, "L-SAU-01");
    // The product put the line in warehouse 1. The lot moves it to 2, the warehouse of its stock
    // rows.
    EXPECT_EQ(line.warehouseId, 2);
    EXPECT_EQ(line.warehouse->name, "Froid");
    EXPECT_EQ(line.priceEntry, 14.0); // a fixed tariff does not depend on the lot
    // The cost is now the price of the lot, 7.5, in place of the 6.2 average taken from the
    // product.
    EXPECT_EQ(line.purchasePrice, 7.5);
    const SaleDetailExtension &s = *line.detailExtension;
    EXPECT_EQ(s.supplierId, 31);
    EXPECT_EQ(s.supplierName, "Pêcheries");
    EXPECT_EQ(s.originId, 8);
    // The packaging follows the lot too: 3 pieces a box against 4 for the product. Later
    // conversions on this line therefore use the figures of the lot.
    EXPECT_EQ(s.unitPerBox, 3.0);
    EXPECT_EQ(s.tarePerBox, 0.6);
    EXPECT_EQ(s.productDefinitionCode, "FISH"); // kept from the product
    EXPECT_TRUE(s.batchManagement);
    EXPECT_EQ(line.productCode, "SAUMON");
}

TEST(SaleLineLot, withoutStockRowsOrSnapshotClearsWarehouseAndUnits)
{
    const auto notifier = notifierFor("C");
    TaxCustomerProfile included;
    // With this flag the cost comes from the other price of the lot, 7.9, and not from the 7.5
    // used when it is unset.
    included.included = true;
    notifier->taxProfile = included;
    SaleDetail line = fishLineOf(*notifier);
    Lot lot = fishLot();
    lot.stocks.reset();
    lot.lotExtension.reset();
    Helper::updateCurrentOrderDetailFromLot(*notifier, lot, line, std::nullopt);
    EXPECT_EQ(line.warehouseId, std::nullopt);
    EXPECT_EQ(line.warehouse, std::nullopt);
    const SaleDetailExtension &s = *line.detailExtension;
    // The units of the product are not kept as a fallback. Unit ids and bases are cleared to 0 and
    // empty text, while packaging and origin become absent, so the two kinds of "nothing" need
    // different tests.
    EXPECT_EQ(s.defaultSellUnitId, 0);
    EXPECT_EQ(s.defaultSellUnitBase, "");
    EXPECT_EQ(s.defaultBuyUnitBase, "");
    EXPECT_EQ(s.unitPerBox, std::nullopt);
    EXPECT_EQ(s.originId, std::nullopt);
    EXPECT_EQ(line.purchasePrice, 7.9); // prices include the taxes other than VAT
}

// A fish lot is put on a lemon line twice. The first call leaves the product of the line alone,
// and the second, with the last argument true, brings in the id, code and labels of the fish.
TEST(SaleLineLot, replacesTheProductOnlyWhenAsked)
{
    const auto notifier = notifierFor("C");
    SaleDetail line = *Helper::saleDetailFromProduct(*notifier, lemonProduct(), std::nullopt);
    Helper::updateCurrentOrderDetailFromLot(*notifier, fishLot(), line, std::nullopt);
    EXPECT_EQ(line.productCode, "CITRON");
    Helper::updateCurrentOrderDetailFromLot(*notifier, fishLot(), line, std::nullopt, true);
    EXPECT_EQ(line.productId, 101);
    EXPECT_EQ(line.productCode, "SAUMON");
    EXPECT_EQ(line.label2, "Atlantique");
}

// The line is built with a valid notifier and the lot is then applied through an empty one, so the
// missing document is the sole reason for the line to stay without a lot.
TEST(SaleLineLot, doesNothingWithoutDocument)
{
    const auto notifier = notifierFor("C");
    SaleDetail line = fishLineOf(*notifier);
    SaleDetailChangeNotifier empty;
    Helper::updateCurrentOrderDetailFromLot(empty, fishLot(), line, std::nullopt);
    EXPECT_EQ(line.lotId, std::nullopt);
}

// Gives local midnight of day d in one fixed month, so the expected values below differ by their
// day number alone. Qt makes an invalid date if d is not between 1 and 31.
ZavoDateTime day(int d)
{
    return ZavoDateTime::fromQDateTime(QDateTime(QDate(2026, 3, d), QTime(0, 0), Qt::LocalTime));
}

TEST(SaleLineInventoryDate, readsTheProductStockForABatchProductAndTheLotOtherwise)
{
    const auto notifier = notifierFor("C");
    SaleDetail line = fishLineOf(*notifier); // batch-managed
    line.status = "C";
    line.warehouseId = 2;
    Stock productStock = zavo::test::sale_lines::stockIn(2);
    productStock.lastInventoryDate = day(4);
    // Another warehouse comes first in the list with a date of its own. Reading the first row
    // instead of the row for warehouse 2 would give day 1.
    Stock otherWarehouse = zavo::test::sale_lines::stockIn(1);
    otherWarehouse.lastInventoryDate = day(1);
    line.product->stocks = QList<Stock>{otherWarehouse, productStock};
    Lot lot = fishLot();
    lot.stocks->first().lastInventoryDate = day(6);
    line.lot = lot;
    EXPECT_EQ(Helper::getLastInventoryDate(line, "C"), day(4));
    // Asked for status Q, the same line gives no date although its stock row has one.
    EXPECT_EQ(Helper::getLastInventoryDate(line, "Q"), std::nullopt);
    EXPECT_EQ(Helper::getLastInventoryDate(line, "N"), day(4)); // no ordered date: the own one
    // The flag of the snapshot picks the source: with it the stock of the product is read (day 4),
    // without it the stock of the lot (day 6).
    line.detailExtension->batchManagement = false;
    EXPECT_EQ(Helper::getLastInventoryDate(line, "C"), day(6));
    // Neither the product nor the lot has a row for warehouse 5. The answer is then empty and not
    // the date of some other warehouse.
    line.warehouseId = 5;
    EXPECT_EQ(Helper::getLastInventoryDate(line, "C"), std::nullopt);
}

// One combination of tariff mode, product in the tariff or not, and matching conditional price or
// not, with the expected refusal.
struct OffCatalogCase
{
    const char *mode; // nullptr: no tariff on the document
    bool inTariff;
    bool conditionApplies;
    bool blocked;
};

class SaleOffCatalog : public ::testing::TestWithParam<OffCatalogCase>
{};

TEST_P(SaleOffCatalog, refusesWhatTheTariffForbids)
{
    const OffCatalogCase c = GetParam();
    const auto notifier = notifierFor("O");
    if (c.mode) {
        Tariff tariff;
        tariff.id = 9;
        tariff.type = "FIX";
        tariff.offCatalogMode = QString::fromLatin1(c.mode);
        notifier->tariff = tariff;
    }
    if (c.conditionApplies) {
        TariffConditionalPrice condition; // every customer, every product, no dates
        condition.id = 1;
        condition.type = "BASE";
        condition.customerApplicationType = "ALL";
        condition.productApplicationType = "ALL";
        notifier->conditionalPrices = QList<TariffConditionalPrice>{condition};
    }
    // An empty TariffProduct is enough: what counts for the rule is that the optional has a value.
    std::optional<TariffProduct> line;
    if (c.inTariff)
        line = TariffProduct{};
    EXPECT_EQ(Helper::offCatalogBlocks(*notifier, lemonProduct(), line), c.blocked);
}

// Without a tariff, or in ALLOWED mode, the lemon is accepted. STRICT accepts it only when it is
// in the tariff, even if a conditional price matches; PERMISSIVE is satisfied by either of the
// two.
INSTANTIATE_TEST_SUITE_P(Modes,
                         SaleOffCatalog,
                         ::testing::Values(OffCatalogCase{nullptr, false, false, false},
                                           OffCatalogCase{"ALLOWED", false, false, false},
                                           OffCatalogCase{"STRICT", true, false, false},
                                           OffCatalogCase{"STRICT", false, true, true},
                                           OffCatalogCase{"STRICT", false, false, true},
                                           OffCatalogCase{"PERMISSIVE", false, true, false},
                                           OffCatalogCase{"PERMISSIVE", false, false, true},
                                           OffCatalogCase{"PERMISSIVE", true, false, false}));

TEST(SaleDocumentSettings, startWithTheDefaultsAndTurnOffOnlyOnFalse)
{
    SaleDetailChangeNotifier notifier;
    EXPECT_EQ(notifier.marginCostBase, SaleMarginCostBase::pmps);
    EXPECT_TRUE(notifier.useLastEnteredPrice);
    EXPECT_TRUE(notifier.canSetIsFreeInLine);
    EXPECT_EQ(notifier.saleLotSubstitution, SaleLotSubstitutionEnum::none);
    // None of these texts may turn a setting off, not even "False" or "0". Only the exact
    // lower-case word "false" does.
    for (const char *text : {"False", "0", "", "true"}) {
        notifier.setUseLastEnteredPrice(QString::fromLatin1(text));
        notifier.setCanSetIsFreeInLine(QString::fromLatin1(text));
        EXPECT_TRUE(notifier.useLastEnteredPrice) << text;
        EXPECT_TRUE(notifier.canSetIsFreeInLine) << text;
    }
    notifier.setUseLastEnteredPrice(QStringLiteral("false"));
    notifier.setCanSetIsFreeInLine(QStringLiteral("false"));
    EXPECT_FALSE(notifier.useLastEnteredPrice);
    EXPECT_FALSE(notifier.canSetIsFreeInLine);
    // A missing value is not ignored: it puts the setting back to its default of true after it had
    // been turned off.
    notifier.setCanSetIsFreeInLine(std::nullopt);
    EXPECT_TRUE(notifier.canSetIsFreeInLine);
    notifier.setSaleLotSubstitution(QStringLiteral("per_product"));
    EXPECT_EQ(notifier.saleLotSubstitution, SaleLotSubstitutionEnum::perProduct);
    // An unknown text resets the choice to none, so the per_product set just before does not
    // survive a bad setting.
    notifier.setSaleLotSubstitution(QStringLiteral("anything"));
    EXPECT_EQ(notifier.saleLotSubstitution, SaleLotSubstitutionEnum::none);
    notifier.setSaleLotSubstitution(std::nullopt);
    EXPECT_EQ(notifier.saleLotSubstitution, SaleLotSubstitutionEnum::none);
}

TEST(SaleDocumentSettings, newLineBodiesDifferingOnlyInTheirParentAreEqual)
{
    NewSaleDetail a;
    a.productId = 4;
    NewSaleDetail b = a;
    // The parent is left out of the comparison, so two bodies that differ by it alone cannot be
    // told apart with ==.
    b.detailParentId = 77;
    EXPECT_EQ(a, b);
    // An empty remainder still differs from no remainder, because the presence of the value is
    // compared too.
    b.remainder = SaleRemainder{};
    EXPECT_FALSE(a == b);
}

} // namespace
