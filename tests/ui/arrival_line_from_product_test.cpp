// A new purchase line made from a product: status, price from the supplier's
// reference or the base tariff, buy unit, snapshots and the lot's attributes.
#include "helpers/arrival_function_helper.h"
#include "models/product/product.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zavo;

namespace {

using Helper = ArrivalFunctionHelper;
// documentOf puts this id in the header, so a reference built with it counts for the document and
// one built with another id, such as 3, does not.
constexpr qint64 kDocumentSupplier = 11;

// The base letter decides which quantity the line is bought by: "W" for weight, "B" for boxes. The
// name is made from the code, so "KG" is named "KG name".
Unit unitOf(qint64 id, const char *code, const char *base)
{
    Unit unit;
    unit.id = id;
    unit.code = QString::fromLatin1(code);
    unit.name = unit.code + QStringLiteral(" name");
    unit.baseUnit = QString::fromLatin1(base);
    return unit;
}

// The minimum order quantity is fixed at 5, so a line showing 5 took it from a reference, and an
// empty one found no match. The buy unit is left unset, and a test that needs one adds it to the
// result.
ProductSupplierReference referenceOf(qint64 supplierId, double tariff, const char *text)
{
    ProductSupplierReference reference;
    reference.supplierId = supplierId;
    reference.buyTariff = tariff;
    reference.supplierReference = QString::fromLatin1(text);
    reference.minimumOrderQuantity = 5;
    return reference;
}

// The values follow from the attribute's name, so a test can tell which attribute a lot value came
// from: "FISHING_ZONE" has the title "fishing_zone" and the integer 12, its length. With every
// value distinct by name length, "A" and "BB" give 1 and 2.
ProductAttributeModel modelOf(const char *code, QStringList attributes)
{
    ProductAttributeModel model;
    model.code = QString::fromLatin1(code);
    model.internal = true;
    model.isProductDefinition = true;
    QList<ProductAttribute> list;
    for (const QString &name : attributes) {
        ProductAttribute attribute;
        attribute.code = name;
        attribute.title = name.toLower();
        attribute.type = QStringLiteral("value_list");
        ProductAttributeValue value;
        value.valueInt = name.size();
        value.openText = true;
        attribute.productAttributeValue = value;
        list.append(attribute);
    }
    model.productAttributes = list;
    return model;
}

// A complete product, with buy, order and sell units and a base tariff of 8.4, so a test changes
// just the part it is about. The weight, tare and volume decimals are 3, 2 and 1, so that a mix-up
// between them shows.
Product tuna()
{
    Product product;
    product.id = 7;
    product.code = QStringLiteral("THON01");
    product.label1 = QStringLiteral("Longe de thon");
    product.label2 = QStringLiteral("albacore");
    product.originId = 67;
    ValueItem origin;
    origin.code = QStringLiteral("SAUVAGE");
    origin.name = QStringLiteral("Pêche sauvage");
    product.origin = origin;
    product.state = QStringLiteral("1");
    product.weightDecimal = 3;
    product.tareDecimal = 2;
    product.volumeDecimal = 1;
    product.priceDecimal = 2;
    product.defaultWarehouseId = 2;
    product.defaultBuyUnitId = 1;
    product.defaultBuyUnit = unitOf(1, "KG", "W");
    product.defaultOrderUnitId = 4;
    product.defaultOrderUnit = unitOf(4, "COL", "B");
    product.defaultSellUnitId = 1;
    product.defaultSellUnit = unitOf(1, "KG", "W");
    product.productDefinitionCode = QStringLiteral("FISH");
    TariffBase base;
    base.tariff = 8.4;
    product.tariffBase = base;
    return product;
}

// Callers dereference the returned pointer inside the call to the helper, so the notifier is
// destroyed at the end of that statement. The line made from it must therefore not refer back to
// the document.
std::unique_ptr<ArrivalDetailChangeNotifier> documentOf(const char *status)
{
    auto notifier = std::make_unique<ArrivalDetailChangeNotifier>();
    ArrivalHeader header;
    header.status = QString::fromLatin1(status);
    header.supplierId = kDocumentSupplier;
    notifier->updateBaseObject(header);
    return notifier;
}

TEST(ArrivalLineFromProduct, takesTheStatusOfTheOpenDocument)
{
    // A quote "Q" passes its status on to the line; the other three document statuses give "N",
    // whatever their own letter. The line's status and its original status start out equal.
    for (const auto &[document, line] : {std::pair{"Q", "Q"}, std::pair{"O", "N"},
                                         std::pair{"P", "N"}, std::pair{"C", "N"}}) {
        const auto made = Helper::arrivalDetailFromProduct(*documentOf(document), tuna());
        ASSERT_TRUE(made);
        EXPECT_EQ(made->status, line) << document;
        EXPECT_EQ(made->statusOrigin, line) << document;
        ASSERT_TRUE(made->orderDetail) << "a quote line carries an order snapshot too";
    }
    // Without updateBaseObject the notifier has no header, hence no status or supplier to take.
    // The helper answers with an empty result instead of a line with defaults.
    ArrivalDetailChangeNotifier empty;
    EXPECT_FALSE(Helper::arrivalDetailFromProduct(empty, tuna())) << "no document loaded";
}

TEST(ArrivalLineFromProduct, isPricedByTheDocumentSuppliersFirstReference)
{
    // The price is a plain number because the line gets one even when nothing sets it, while the
    // base price and the minimum stay empty when their source is missing.
    struct Case
    {
        const char *name;
        QList<ProductSupplierReference> references;
        bool withBase;
        double price;
        std::optional<double> priceBase;
        QString reference;
        std::optional<double> minimum;
    };
    // List order decides, not the lowest price: supplier 3 is passed over, then 9.5 is taken
    // although 7.0 follows. The base tariff of 8.4 is kept beside it as priceBase. A reference at
    // 0 is a real price, so it must not be taken for a missing one and replaced by 8.4.
    const Case cases[] = {
        {"first matching wins",
         {referenceOf(3, 1.0, "OTHER"), referenceOf(kDocumentSupplier, 9.5, "R-1"),
          referenceOf(kDocumentSupplier, 7.0, "R-2")},
         true, 9.5, 8.4, "R-1", 5},
        {"another supplier's only", {referenceOf(3, 1.0, "OTHER")}, true, 8.4, 8.4, "", std::nullopt},
        {"a free reference stays at 0", {referenceOf(kDocumentSupplier, 0, "R-0")}, true, 0, 8.4, "R-0", 5},
        {"neither reference nor base", {}, false, 0, std::nullopt, "", std::nullopt},
    };
    for (const Case &c : cases) {
        // A new product for each case, since the reset of the base tariff would otherwise carry
        // over into the cases after it.
        Product product = tuna();
        product.productSupplierReferences = c.references;
        if (!c.withBase)
            product.tariffBase.reset();
        const auto line = Helper::arrivalDetailFromProduct(*documentOf("O"), product);
        ASSERT_TRUE(line) << c.name;
        EXPECT_EQ(line->priceEntry, c.price) << c.name;
        EXPECT_EQ(line->priceBase, c.priceBase) << c.name;
        EXPECT_EQ(line->supplierProductReference, c.reference) << c.name;
        EXPECT_EQ(line->minimumOrderQuantity, c.minimum) << c.name;
    }
}

TEST(ArrivalLineFromProduct, countsInTheReferencesBuyUnitWhenItNamesOne)
{
    Product product = tuna();
    ProductSupplierReference reference = referenceOf(kDocumentSupplier, 9, "R");
    // The list holds a copy of the reference, so a later change to the local one has no effect
    // until the list is assigned again, as is done below.
    product.productSupplierReferences = QList{reference};
    auto line = Helper::arrivalDetailFromProduct(*documentOf("O"), product);
    ASSERT_TRUE(line && line->detailExtension);
    EXPECT_EQ(line->detailExtension->defaultBuyUnitBase, "W") << "no unit on the reference";

    reference.buyUnitId = 4;
    reference.buyUnit = unitOf(4, "COL", "B");
    product.productSupplierReferences = QList{reference};
    line = Helper::arrivalDetailFromProduct(*documentOf("O"), product);
    ASSERT_TRUE(line && line->detailExtension);
    EXPECT_EQ(line->detailExtension->defaultBuyUnitId, 4);
    EXPECT_EQ(line->detailExtension->defaultBuyUnitCode, "COL");
    EXPECT_EQ(line->detailExtension->defaultBuyUnitBase, "B");
    // Document "O" gives a line of status "N", whose quantities are read from the order snapshot,
    // so the boxes are set there and not on the line. Base "B" then picks the box count, 3; with
    // "W" the getter would read the weight.
    line->orderDetail->box = 3;
    EXPECT_EQ(Helper::getArrivalDetailBuyQuantity(*line), 3.0) << "the quantity follows its base";
}

TEST(ArrivalLineFromProduct, isBlankWithTheProductsSnapshotAndALotOfItsAttributes)
{
    Product product = tuna();
    // Two models, to show that their attributes end up in a single list on the lot, in the order
    // of the models and then of the attributes within each.
    product.productAttributeModels
        = QList{modelOf("FISH", {"FISHING_ZONE", "FISHING_MODE"}), modelOf("QUALITY", {"A", "BB"})};
    const auto line = Helper::arrivalDetailFromProduct(*documentOf("O"), product);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->id, 0);
    EXPECT_EQ(line->lineType, "P");
    EXPECT_EQ(line->entryMode, "UNIT");
    EXPECT_EQ(line->fiscalStatus, "STANDARD");
    EXPECT_EQ(line->productCode, "THON01");
    EXPECT_EQ(line->weightDecimal, 3);
    // The product has 2 tare decimals and 1 volume decimal, so these empty values come from the
    // helper and not from missing data.
    EXPECT_EQ(line->tareDecimal, std::nullopt) << "the product's tare decimals are not copied";
    EXPECT_EQ(line->volumeDecimal, std::nullopt);
    EXPECT_EQ(line->tare, std::nullopt);
    // A blank line has two kinds of nothing: the weight is 0 but the tare is absent. The lot code
    // differs likewise, absent on the line but an empty text on its lot.
    EXPECT_EQ(line->weight, 0.0);
    EXPECT_EQ(line->lotCode, std::nullopt);
    EXPECT_FALSE(line->isFree);
    EXPECT_EQ(line->warehouseId, 2);
    ASSERT_TRUE(line->detailExtension);
    EXPECT_EQ(line->detailExtension->originCode, "SAUVAGE");
    EXPECT_EQ(line->detailExtension->productDefinitionCode, "FISH");
    EXPECT_EQ(line->detailExtension->defaultOrderUnitBase, "B");
    EXPECT_EQ(line->detailExtension->defaultSellUnitCode, "KG");

    ASSERT_TRUE(line->lot && line->lot->lotAttributes);
    EXPECT_EQ(line->lot->id, 0);
    EXPECT_EQ(line->lot->lotCode, "");
    EXPECT_EQ(line->lot->productDefinitionCode, "FISH");
    QStringList codes;
    for (const LotAttribute &attribute : *line->lot->lotAttributes)
        codes << attribute.modelCode + u'.' + attribute.code;
    // The model's code is kept with each attribute, which still tells the models apart once the
    // list is flat. The extra parentheses keep the commas of the braced list from splitting the
    // macro's arguments.
    EXPECT_EQ(codes, (QStringList{"FISH.FISHING_ZONE", "FISH.FISHING_MODE", "QUALITY.A", "QUALITY.BB"}));
    const LotAttribute &zone = line->lot->lotAttributes->first();
    EXPECT_EQ(zone.valueInt, 12) << "the product's value is the lot's first answer";
    EXPECT_TRUE(zone.openText);
    EXPECT_TRUE(zone.isProductDefinition);
    EXPECT_EQ(zone.title, "fishing_zone");
}

TEST(ArrivalLineFromProduct, refusesAProductWithoutItsUnits)
{
    Product product = tuna();
    // The unit's id, 4, is still set after this, so an id without its unit is not enough to make a
    // line.
    product.defaultOrderUnit.reset();
    EXPECT_FALSE(Helper::arrivalDetailFromProduct(*documentOf("O"), product));
    // Back to the complete product, so that the missing buy unit is the one cause of the second
    // refusal.
    product = tuna();
    product.defaultBuyUnit.reset();
    EXPECT_FALSE(Helper::arrivalDetailFromProduct(*documentOf("O"), product));
    // The reference's unit stands in for a missing default buy unit.
    ProductSupplierReference reference = referenceOf(kDocumentSupplier, 9, "R");
    reference.buyUnitId = 4;
    reference.buyUnit = unitOf(4, "COL", "B");
    // This is the product refused just above, still without a default buy unit, so the reference
    // alone turns the refusal into a line.
    product.productSupplierReferences = QList{reference};
    EXPECT_TRUE(Helper::arrivalDetailFromProduct(*documentOf("O"), product));
}

} // namespace
