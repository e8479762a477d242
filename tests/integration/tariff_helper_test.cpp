// The tariff helper: business records mapped onto the price engine, and the
// labels of tariff and conditional-price codes.
#include "helpers/tariff_helper.h"

#include "core/client_clock.h"
#include "helpers/tariff/zavo_tariff_helper.h"

#include "helpers/tariff/tariff_calc_mapping.h"
#include "models/customer/customer.h"
#include "models/product/product.h"
#include "models/stock/lot.h"
#include "models/tariff/tariff.h"
#include "models/tariff/tariff_conditional_price.h"

#include <gtest/gtest.h>

using namespace zavo;

namespace {

// The prices all differ, so a computed price shows which one was used. With dynamicTariff's
// coefficient 2 and transport 0.5, the base 14.9 gives 30.3, the purchase price 10.728 gives
// 21.956, the stock price 10.877 would give 22.254 and the cost price 11.622 gives 23.744.
// Changing a value here shifts the expected figures of most pricing tests.
Product salmon()
{
    Product p;
    p.id = 1;
    p.code = QStringLiteral("SAUM01");
    p.categoryId = 65;
    p.familyId = 56;
    p.subFamilyId = 60;
    p.tariffSegmentId = 76;
    p.priceDecimal = 2;
    p.weightedAveragePurchasePrice = 10.728;
    p.weightedAverageStockPrice = 10.877;
    p.weightedAverageCostPrice = 11.622;
    p.tariffBase = TariffBase{1, std::nullopt, std::nullopt, 1, 14.9, 15.35};
    // The unit base equals the one of dynamicTariff, and that match is what lets the transport
    // value into the price. A test that wants no transport changes the tariff's unit instead.
    Unit kilo;
    kilo.baseUnit = QStringLiteral("W");
    p.defaultSellUnit = kilo;
    return p;
}

// The value goes into both the fixed tariff and the coefficient, so one helper serves each line
// type and the type alone decides how it is read: 9 as FIX is a price of 9, 3 as COEF multiplies
// the base price.
TariffProduct line(qint64 productId, const char *type, double value)
{
    TariffProduct l;
    l.tariffId = 88;
    l.productId = productId;
    l.specificType = QString::fromLatin1(type);
    l.fixedTariff = value;
    l.specificCoefficient = value;
    return l;
}

// Prices made with this tariff follow basis x 2 + 0.5, the 0.5 being added only when the priced
// item's unit base is W too. Lines and brokerage are left unset, which the mapping test relies on.
Tariff dynamicTariff()
{
    Tariff t;
    t.id = 88;
    t.code = QStringLiteral("T");
    t.type = QStringLiteral("COEF");
    t.reference = QStringLiteral("DYNAMIC");
    t.coefficient = 2;
    t.transportValue = 0.5;
    t.unitBase = QStringLiteral("W");
    return t;
}

// Family 57 differs from the 56 of salmon() on purpose of the checks: a condition on 57 can match
// only through the lot. Category 65 is the same on both, so it matches from either side until the
// extension is left out.
Lot lot(bool withExtension)
{
    Lot l;
    l.productId = 1;
    l.priceExcludingVat = 100; // never the basis
    l.priceExcludingVatAndTax = 4;
    l.priceExcludingVatIncludingTax = 4.25;
    if (withExtension) {
        LotExtension e;
        e.defaultSellUnitBase = QStringLiteral("W");
        e.categoryId = 65;
        e.familyId = 57;
        l.lotExtension = e;
    }
    return l;
}

// Amount and percent get the same value, and the price type picks the one that counts. Both sides
// start as ALL, so a condition applies to everything until a test narrows it. The fixed price is
// not filled in.
TariffConditionalPrice condition(qint64 id, const char *priceType, double value)
{
    TariffConditionalPrice c = TariffConditionalPrice::create();
    c.id = id;
    c.code = QStringLiteral("PC%1").arg(id);
    c.type = QStringLiteral("ADDITIONAL");
    c.customerApplicationType = QStringLiteral("ALL");
    c.productApplicationType = QStringLiteral("ALL");
    c.priceType = QString::fromLatin1(priceType);
    c.discountAmount = value;
    c.discountPercent = value;
    return c;
}

// Two customers made here differ by id alone, so only a condition on the customer's id can tell
// them apart.
Customer customer(qint64 id)
{
    Customer c;
    c.id = id;
    c.groupId = 15;
    c.familyId = 17;
    c.tariffSegmentId = 26;
    return c;
}

} // namespace

TEST(TariffCalcMapping, CopiesTheFieldsTheEngineReads)
{
    const TariffCalcProduct p = toTariffCalc(salmon());
    EXPECT_EQ(p.basePrice, 14.9);
    EXPECT_EQ(p.forecastPrice, 15.35);
    EXPECT_EQ(p.sellUnitBase, QStringLiteral("W"));
    EXPECT_EQ(p.familyId, 56);
    // Without a tariff base or a default sell unit the mapped fields must stay empty; a 0 or an
    // empty text would look like a real price or unit.
    Product bare = salmon();
    bare.tariffBase.reset();
    bare.defaultSellUnit.reset();
    EXPECT_FALSE(toTariffCalc(bare).basePrice);
    EXPECT_FALSE(toTariffCalc(bare).sellUnitBase);

    Tariff t = dynamicTariff();
    EXPECT_TRUE(toTariffCalc(t).tariffProducts.isEmpty()); // no lines sent
    EXPECT_EQ(toTariffCalc(t).brokerageValue, 0.0);
    // With no line passed, the tariff's own lines are mapped, both of them here. A line passed by
    // pointer replaces the whole list, so one is left, even though its product 3 is in none of the
    // tariff's lines.
    t.productTariffs = QList<TariffProduct>{line(1, "FIX", 9), line(2, "COEF", 3)};
    EXPECT_EQ(toTariffCalc(t).tariffProducts.size(), 2);
    const TariffProduct given = line(3, "AMOUNT", 1);
    const TariffCalcTariff withLine = toTariffCalc(t, &given);
    ASSERT_EQ(withLine.tariffProducts.size(), 1);
    EXPECT_EQ(withLine.tariffProducts[0].productId, 3);

    // The flag picks the price: false takes the one without VAT and tax, 4, and true the one
    // including tax, 4.25. The 100 set in lot() would show up here if the wrong field were read.
    EXPECT_EQ(toTariffCalc(lot(true), false).price, 4.0);
    EXPECT_EQ(toTariffCalc(lot(true), true).price, 4.25);
    EXPECT_EQ(toTariffCalc(lot(true), true).familyId, 57);
    // The sell unit and the classification come from the extension only, so without it each of
    // these fields has to be empty.
    const TariffCalcLot bareLot = toTariffCalc(lot(false), false);
    EXPECT_FALSE(bareLot.sellUnitBase || bareLot.categoryId || bareLot.familyId
                 || bareLot.subFamilyId || bareLot.tariffSegmentId);
}

TEST(TariffHelperPricing, AGivenLineStandsForAllTheTariffsLines)
{
    Tariff t = dynamicTariff();
    t.reference = QStringLiteral("BASE");
    t.productTariffs = QList<TariffProduct>{line(1, "FIX", 9)};
    const Product p = salmon();
    // The tariff's own FIX line sets the price and the transport comes on top: 9 + 0.5 = 9.5. The
    // base price 14.9 takes no part.
    EXPECT_EQ(TariffHelper::computeTariff({}, p, nullptr, &t).grossPrice, 9.5);
    const TariffProduct coefficient = line(1, "COEF", 3);
    // The passed line wins over the stored FIX line: 14.9 x 3 + 0.5 = 45.2, not 9.5.
    EXPECT_EQ(TariffHelper::computeTariff({}, p, &coefficient, &t).grossPrice, 45.2);
    // A line of another product: the product is priced as without line.
    const TariffProduct other = line(2, "FIX", 1);
    EXPECT_EQ(TariffHelper::computeTariff({}, p, &other, &t).grossPrice, 30.3);
    // With no tariff there is nothing to price from, and the result equals a default-made
    // ComputedTariff.
    EXPECT_EQ(TariffHelper::computeTariff({}, p, nullptr, nullptr), ComputedTariff{});
}

// Only the product's first line reaches the engine: the price is the one the
// engine gives when it picks that line among all of them.
TEST(TariffHelperPricing, TheProductsFirstLineAmongManyPricesAsAllTheLines)
{
    Tariff t = dynamicTariff();
    t.reference = QStringLiteral("BASE");
    // Product 1 has two lines and neither comes first in the list, so taking the head of the list
    // or the product's last line would both be caught. COEF 3 gives 45.2 before conditions, while
    // FIX 7 would give 7.5.
    t.productTariffs = QList<TariffProduct>{line(2, "FIX", 1), line(1, "COEF", 3),
                                            line(1, "FIX", 7), line(3, "AMOUNT", 2)};
    const TariffCalcTariff mapped = toTariffCalcFor(t, 1);
    ASSERT_EQ(mapped.tariffProducts.size(), 1);
    EXPECT_EQ(mapped.tariffProducts[0].specificType, QStringLiteral("COEF"));
    // A product without a line gets an empty list, but the tariff's own coefficient must still
    // come through, as its price is then built from that.
    EXPECT_TRUE(toTariffCalcFor(t, 4).tariffProducts.isEmpty());
    EXPECT_EQ(toTariffCalcFor(t, 4).coefficient, toTariffCalc(t).coefficient);

    const ZavoDateTime day = ZavoDateTime::local(2026, 12, 23, 10);
    const QList<TariffConditionalPrice> conditions{condition(1, "DISCOUNT_PERCENT", 12.5),
                                                   condition(2, "DISCOUNT_AMOUNT", 0.35)};
    QList<TariffCalcCondition> calcConditions;
    for (const TariffConditionalPrice &c : conditions)
        calcConditions << toTariffCalc(c);
    // Products 1 to 3 cover COEF, FIX and AMOUNT lines, and 4 has no line and falls back on the
    // tariff's coefficient.
    for (qint64 productId : {1, 2, 3, 4}) {
        SCOPED_TRACE(productId);
        Product p = salmon();
        p.id = productId;
        // The reference result: the engine is called directly with all four lines and an explicit
        // day.
        const ComputedTariff overAll = ZavoTariffHelper::computeTariff(
            calcConditions, std::nullopt, std::nullopt, std::nullopt, toTariffCalc(p),
            toTariffCalc(t), day);
        // TariffHelper takes no date, so the client clock is set to the same day the engine was
        // given. Otherwise the two results could be computed for different days.
        const ScopedClientClock clock(day.toQDateTime());
        EXPECT_EQ(TariffHelper::computeTariff(conditions, p, nullptr, &t), overAll);
    }
}

TEST(TariffHelperPricing, LotsMarginCostBasisAndTaxes)
{
    const Tariff t = dynamicTariff();
    const Product p = salmon();
    // withExtension and customerIncluded matter only in the rows with a lot. Those rows use the
    // pmps basis, where the product's own 10.877 would give 22.254; the expected 8.5 (4 x 2 + 0.5)
    // and 9.0 (4.25 x 2 + 0.5) show that the lot's price is taken instead.
    struct Case
    {
        const char *name;
        std::optional<SaleMarginCostBase> basis;
        bool withLot;
        bool withExtension;
        bool customerIncluded;
        double gross;
    };
    const Case cases[] = {
        {"no basis: base price", std::nullopt, false, false, false, 30.3},
        {"pmpa", SaleMarginCostBase::pmpa, false, false, false, 21.956},
        {"prix_revient", SaleMarginCostBase::prixRevient, false, false, false, 23.744},
        {"tarif_base", SaleMarginCostBase::tarifBase, false, false, false, 30.3},
        {"lot without taxes", SaleMarginCostBase::pmps, true, true, false, 8.5},
        {"lot with the taxes other than VAT", SaleMarginCostBase::pmps, true, true, true, 9.0},
        // Without its product's data the lot has no unit base: fees only when the tariff has none either.
        {"lot without extension", SaleMarginCostBase::pmps, true, false, false, 8.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The options keep only a pointer, so the lot has to live until computeTariff has
        // returned.
        const Lot l = lot(c.withExtension);
        TariffPricingOptions options;
        options.marginCostBase = c.basis;
        options.lot = c.withLot ? &l : nullptr;
        options.customerIncluded = c.customerIncluded;
        EXPECT_EQ(TariffHelper::computeTariff({}, p, nullptr, &t, options).grossPrice, c.gross);
    }

    // In lot mode a family condition is matched on the lot's own family.
    TariffConditionalPrice onLotFamily = condition(1, "DISCOUNT_AMOUNT", 1);
    onLotFamily.productApplicationType = QStringLiteral("PRODUCT_FAMILY");
    onLotFamily.productFamilyId = 57;
    TariffConditionalPrice onCategory = condition(2, "DISCOUNT_AMOUNT", 2);
    onCategory.productApplicationType = QStringLiteral("PRODUCT_CATEGORY");
    onCategory.productCategoryId = 65;
    const Lot withData = lot(true);
    const Lot withoutData = lot(false);
    TariffPricingOptions options;
    options.lot = &withData;
    // No cost basis is set, and the lot's price is still the one used: 4 x 2 + 0.5 = 8.5, less 1
    // for the lot's family and 2 for its category, gives 5.5.
    EXPECT_EQ(TariffHelper::computeTariff({onLotFamily, onCategory}, p, nullptr, &t, options)
                  .finalPrice,
              5.5);
    options.lot = &withoutData;
    // Neither condition matches now, although the product itself is in category 65: its data does
    // not fill in for the lot's. The transport drops out as well, leaving 4 x 2 = 8.
    EXPECT_EQ(TariffHelper::computeTariff({onLotFamily, onCategory}, p, nullptr, &t, options)
                  .finalPrice,
              8.0);
}

TEST(TariffHelperPricing, ExcludedCustomersAreSkippedAndQuantitiesTakeNoPart)
{
    Tariff t = dynamicTariff();
    t.reference = QStringLiteral("BASE");
    t.coefficient = 1;
    // The product is sold by W, so a tariff in U adds no transport and the gross price is the
    // plain 14.9 x 1.
    t.unitBase = QStringLiteral("U");
    const Product p = salmon();
    TariffConditionalPrice allButFive = condition(1, "DISCOUNT_AMOUNT", 1);
    allButFive.customerApplicationType = QStringLiteral("CUSTOMER");
    allButFive.customerId = 5;
    // Excluding turns the customer match around: the condition holds for customers other than 5.
    allButFive.customerApplicationExcluding = true;
    TariffConditionalPrice byTen = condition(2, "DISCOUNT_PERCENT", 10);
    byTen.minQuantity = 10;
    byTen.maxQuantity = 20;

    const Customer five = customer(5);
    const Customer six = customer(6);
    TariffPricingOptions options;
    options.customer = &five;
    // Customer 5 gets only the percentage: 14.9 x 0.9 = 13.41. It applies although no quantity was
    // given and its range is 10 to 20.
    EXPECT_EQ(TariffHelper::computeTariff({allButFive, byTen}, p, nullptr, &t, options).finalPrice,
              13.41);
    options.customer = &six;
    // Both apply in list order, amount first: (14.9 - 1) x 0.9 = 12.51. The other order would give
    // 12.41.
    EXPECT_EQ(TariffHelper::computeTariff({allButFive, byTen}, p, nullptr, &t, options).finalPrice,
              12.51);

    EXPECT_FALSE(TariffHelper::hasApplicableCondition({allButFive}, &five, p));
    EXPECT_TRUE(TariffHelper::hasApplicableCondition({allButFive}, &six, p));
    // With no customer given, an excluding condition does not count as applicable, even though no
    // customer 5 is involved.
    EXPECT_FALSE(TariffHelper::hasApplicableCondition({allButFive}, nullptr, p));
    EXPECT_FALSE(TariffHelper::hasApplicableCondition({}, &six, p));
}

TEST(TariffHelperLabels, FrenchTextsForEveryCodeAndEmptyForOthers)
{
    struct Case
    {
        // A plain function pointer lets one table drive all the label functions, which share this
        // signature.
        QString (*label)(const std::optional<QString> &);
        std::optional<QString> code;
        const char *text;
    };
    const Case cases[] = {
        {TariffHelper::getTariffTypeLabel, QStringLiteral("FIX"), "Fixe"},
        {TariffHelper::getTariffTypeLabel, QStringLiteral("COEF"), "Coefficient"},
        {TariffHelper::getTariffTypeLabel, QStringLiteral("fix"), ""},
        {TariffHelper::getTariffReferenceLabel, QStringLiteral("BASE"), "Base"},
        {TariffHelper::getTariffReferenceLabel, QStringLiteral("DYNAMIC"), "Dynamique"},
        {TariffHelper::getTariffReferenceLabel, std::nullopt, ""},
        {TariffHelper::getTariffSpecificTypeLabel, QStringLiteral("AMOUNT"), "Montant"},
        {TariffHelper::getTariffSpecificTypeLabel, QStringLiteral("COEF"), "Coefficient"},
        {TariffHelper::getTariffOffCatalogModeLabel, QStringLiteral("ALLOWED"), "Autorisé"},
        {TariffHelper::getTariffOffCatalogModeLabel, QStringLiteral("PERMISSIVE"), "Permissif"},
        {TariffHelper::getTariffOffCatalogModeLabel, QStringLiteral("STRICT"), "Strict"},
        {TariffHelper::getTariffOffCatalogModeLabel, std::nullopt, ""},
    };
    // The expected texts hold accents and are read as UTF-8. Codes are matched by exact case, so
    // "fix" gives an empty text just as a missing code does.
    for (const Case &c : cases)
        EXPECT_EQ(c.label(c.code), QString::fromUtf8(c.text))
            << c.code.value_or("(none)").toStdString();

    TariffConditionalPrice c = condition(1, "DISCOUNT_PERCENT", 0);
    // An unset value is reported as 0.0, while the label still follows the price type.
    c.discountPercent.reset();
    EXPECT_EQ(TariffHelper::getConditionalPriceValueAndLabel(c),
              std::make_pair(QStringLiteral("Pourcentage de remise"), 0.0));
    c.priceType = QStringLiteral("FIX");
    c.fixedPrice = 9.9;
    EXPECT_EQ(TariffHelper::getConditionalPriceValueAndLabel(c),
              std::make_pair(QStringLiteral("Prix fixe"), 9.9));
    // An unknown price type yields no label and 0.0; the fixed price 9.9 still held by the record
    // must not leak out.
    c.priceType = QStringLiteral("MARKUP");
    EXPECT_EQ(TariffHelper::getConditionalPriceValueAndLabel(c), std::make_pair(QString(), 0.0));

    // The application type alone gives the kind; code and name stay empty as long as the record
    // itself is not attached.
    c.productApplicationType = QStringLiteral("PRODUCT");
    EXPECT_EQ(TariffHelper::getConditionalPriceProductLabels(c),
              (TariffSideLabels{QStringLiteral("Article"), {}, {}}));
    c.product = salmon();
    c.product->label1 = QStringLiteral("Saumon");
    EXPECT_EQ(TariffHelper::getConditionalPriceProductLabels(c),
              (TariffSideLabels{QStringLiteral("Article"),
                                QStringLiteral("SAUM01"),
                                QStringLiteral("Saumon")}));
    // The product stays attached, so the result also shows that the application type, not
    // whichever record is present, decides where code and name come from.
    c.productApplicationType = QStringLiteral("PRODUCT_FAMILY");
    ValueItem fish;
    fish.code = QStringLiteral("FISH");
    fish.name = QStringLiteral("Poisson");
    c.productFamily = fish;
    EXPECT_EQ(TariffHelper::getConditionalPriceProductLabels(c),
              (TariffSideLabels{QStringLiteral("Famille Article"),
                                QStringLiteral("FISH"),
                                QStringLiteral("Poisson")}));
    c.customerApplicationType = QStringLiteral("CUSTOMER_TARIFF_SEGMENT");
    EXPECT_EQ(TariffHelper::getConditionalPriceCustomerLabels(c),
              (TariffSideLabels{QStringLiteral("Segment Tarifaire Client"), {}, {}}));
    c.customerApplicationType = QStringLiteral("ALL");
    EXPECT_EQ(TariffHelper::getConditionalPriceCustomerLabels(c).kind,
              QStringLiteral("Tous les clients"));
    // An unknown application type gives empty labels throughout, the kind included.
    c.customerApplicationType = QStringLiteral("NOBODY");
    EXPECT_EQ(TariffHelper::getConditionalPriceCustomerLabels(c), TariffSideLabels{});
}
