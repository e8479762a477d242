/*
 * Describes products, their supplier references, the product request bodies and the search filter
 * to the JSON layer, and turns an edited product into the body that saves it. The member lists
 * come first, the codecs with their rules per member follow, and the functions at the end rely on
 * both. clone() copies a record by encoding it and reading it back, so the codecs decide what a
 * copy contains. ProductUpdate::fromProduct copies field by field and uses
 * ProductSupplierReference::clone() to trim the references without touching the product.
 */
#include "models/json/codec.h"
#include "models/product/product.h"
#include "models/product/product_bodies.h"
#include "models/product/product_sub_records.h"

namespace zavo {
// buyUnit and supplier are nested records that stand beside buyUnitId and supplierId. They are
// described here like the plain fields, since the product holds them, and fromProduct clears them
// again on the copies it puts in an update body.
BOOST_DESCRIBE_STRUCT(ProductSupplierReference,
                      (),
                      (id,
                       createDate,
                       createUser,
                       productId,
                       supplierId,
                       supplierReference,
                       label1,
                       label2,
                       buyUnitId,
                       buyTariff,
                       minimumOrderQuantity,
                       deliveryTime,
                       buyUnit,
                       supplier))
ZAVO_DESCRIBE_STRUCT(Product,
                     (),
                     (id,
                      createDate,
                      createUser,
                      code,
                      label1,
                      label2,
                      preparationInstructions1,
                      preparationInstructions2,
                      description,
                      internalNotes,
                      categoryId,
                      familyId,
                      subFamilyId,
                      originId,
                      brandId,
                      accountingChargeId,
                      vatApplianceId,
                      taxProfileId,
                      tariffSegmentId,
                      euNomenclatureId,
                      appAvailability,
                      crmAvailability,
                      b2bAvailability,
                      state,
                      sellable,
                      buyable,
                      batchManagement,
                      shortcut,
                      priceDecimal,
                      tareDecimal,
                      boxDecimal,
                      unitDecimal,
                      weightDecimal,
                      volumeDecimal,
                      workshopId,
                      durationType,
                      durationManagement,
                      durationApplication,
                      durationComputation,
                      splitable,
                      cuttable,
                      unitPerBox,
                      tarePerBox,
                      weightPerBox),
                     (weightPerUnit,
                      defaultWarehouseId,
                      defaultAisleId,
                      defaultLocationId,
                      defaultSellUnitId,
                      defaultOrderUnitId,
                      defaultBuyUnitId,
                      defaultSupplierId,
                      printBuyLabel,
                      printSellLabel,
                      printTraceabilityLabel,
                      productDefinitionCode,
                      euNomenclatureCode,
                      euNomenclatureLabel,
                      weightedAveragePurchasePrice,
                      weightedAverageStockPrice,
                      weightedAverageCostPrice,
                      weightedAveragePricesCorrect,
                      stockReal,
                      stockAvailable,
                      stockInOrder,
                      stockForward,
                      lotOpened,
                      brand,
                      origin,
                      category,
                      family,
                      subFamily,
                      tariffSegment,
                      defaultBuyUnit,
                      defaultOrderUnit,
                      defaultSellUnit,
                      defaultSupplier,
                      defaultWarehouse,
                      customerPrices,
                      productSupplierReferences,
                      productTags,
                      productTrads,
                      productAttributeModels,
                      tariffBase,
                      depositProductLinks,
                      productBarcodes,
                      stocks))
BOOST_DESCRIBE_STRUCT(ProductCreate,
                      (),
                      (code,
                       label1,
                       label2,
                       categoryId,
                       familyId,
                       subFamilyId,
                       originId,
                       brandId,
                       batchManagement,
                       sellable,
                       crmAvailability,
                       b2bAvailability,
                       defaultSellUnitId,
                       defaultOrderUnitId,
                       defaultBuyUnitId,
                       vatApplianceId,
                       taxProfileId,
                       accountingChargeId,
                       euNomenclatureId,
                       module,
                       unitPerBox,
                       tarePerBox,
                       weightPerBox,
                       weightPerUnit))
ZAVO_DESCRIBE_STRUCT(ProductUpdate,
                     (),
                     (productId,
                      code,
                      label1,
                      label2,
                      preparationInstructions1,
                      preparationInstructions2,
                      categoryId,
                      familyId,
                      subFamilyId,
                      originId,
                      brandId,
                      workshopId,
                      batchManagement,
                      defaultSellUnitId,
                      defaultOrderUnitId,
                      defaultBuyUnitId,
                      defaultWarehouseId,
                      defaultAisleId,
                      defaultLocationId,
                      defaultSupplierId,
                      vatApplianceId,
                      taxProfileId,
                      tariffSegmentId,
                      unitPerBox,
                      tarePerBox,
                      weightPerBox,
                      weightPerUnit),
                     (priceDecimal,
                      tareDecimal,
                      boxDecimal,
                      unitDecimal,
                      weightDecimal,
                      volumeDecimal,
                      durationType,
                      durationManagement,
                      durationApplication,
                      durationComputation,
                      printTraceabilityLabel,
                      splitable,
                      cuttable,
                      crmAvailability,
                      b2bAvailability,
                      shortcut,
                      description,
                      internalNotes,
                      accountingChargeId,
                      euNomenclatureId,
                      productTrads,
                      productTags,
                      productAttributeModels,
                      productSupplierReferences,
                      depositProductLinks,
                      productBarcodes,
                      updateOrders))
BOOST_DESCRIBE_STRUCT(ProductSupplierReferenceSet,
                      (),
                      (productId, supplierId, supplierReference, buyTariff))
BOOST_DESCRIBE_STRUCT(ProductClone, (), (sourceProductId, newCode, newLabel1))
BOOST_DESCRIBE_STRUCT(ProductFilter,
                      (SearchPaging),
                      (search,
                       code,
                       sellable,
                       brand,
                       origin,
                       category,
                       family,
                       supplier,
                       tariffId,
                       supplierId,
                       orderedBySupplierId,
                       orderedByCustomerId,
                       createDateFrom,
                       createDateTo))
} // namespace zavo

// The rules name members by pointer, so renaming a field breaks the build here instead of passing
// unnoticed. The texts given to key(...) in the filter codec have no such check: a typing error
// there compiles. AutoCode is attached to the two optional codes, ProductCreate::code and
// ProductClone::newCode, while ProductUpdate::code is a plain text without that rule.
ZAVO_JSON_CODEC(zavo::ProductSupplierReference,
                all(Truncate),
                on(Default,
                   &ProductSupplierReference::supplierReference,
                   &ProductSupplierReference::label2))
ZAVO_JSON_CODEC(zavo::Product,
                all(Truncate),
                on(DecimalCount,
                   &Product::priceDecimal,
                   &Product::tareDecimal,
                   &Product::boxDecimal,
                   &Product::unitDecimal,
                   &Product::weightDecimal,
                   &Product::volumeDecimal),
                on(Default,
                   &Product::label2,
                   &Product::preparationInstructions1,
                   &Product::preparationInstructions2,
                   &Product::description,
                   &Product::internalNotes,
                   &Product::shortcut,
                   &Product::appAvailability,
                   &Product::crmAvailability,
                   &Product::b2bAvailability,
                   &Product::cuttable))
ZAVO_JSON_CODEC(zavo::ProductCreate, all(Truncate), on(AutoCode, &ProductCreate::code))
ZAVO_JSON_CODEC(zavo::ProductUpdate, all(Truncate))
ZAVO_JSON_CODEC(zavo::ProductSupplierReferenceSet, all(Truncate))
ZAVO_JSON_CODEC(zavo::ProductClone, all(Truncate), on(AutoCode, &ProductClone::newCode))
ZAVO_JSON_FILTER_CODEC(zavo::ProductFilter,
                       all(Truncate),
                       on(key("tariff_id"), &ProductFilter::tariffId),
                       on(key("supplier_id"), &ProductFilter::supplierId),
                       on(key("ordered_by_supplier_id"), &ProductFilter::orderedBySupplierId),
                       on(key("ordered_by_customer_id"), &ProductFilter::orderedByCustomerId),
                       on(key("_create_date_from"), &ProductFilter::createDateFrom),
                       on(key("_create_date_to"), &ProductFilter::createDateTo))

namespace zavo {

namespace {
// Deep copies decode the record's own encoding, in memory, with no text in between.
template<class T>
T decodeOwnEncoding(const T &record)
{
    // The copy holds what the codec lets through, not a bitwise image of the record: whatever a
    // rule changes while encoding or reading shows in the copy too. A field added to a struct
    // therefore has to be added to its member list as well. The unnamed namespace keeps the helper
    // local, so the one of the same name beside the attribute codecs does not clash with it.
    return json::detail::readModel<T>(json::encode(record));
}
} // namespace

ProductSupplierReference ProductSupplierReference::clone() const
{
    return decodeOwnEncoding(*this);
}

Product Product::clone() const
{
    // Nested records and lists go through the encoding along with the plain fields, so this costs
    // far more than the ordinary copy constructor.
    return decodeOwnEncoding(*this);
}

// Callers have to test the result before using it. The fields are assigned one by one, so a new
// field of ProductUpdate needs its own line here; without one the body would silently carry the
// default of the struct.
std::optional<ProductUpdate> ProductUpdate::fromProduct(const Product &product, bool updateOrders)
{
    // Tested before anything is copied, because the body's vatApplianceId is a plain integer that
    // cannot express "none": it would go out as 0. The test is for presence, not for a value other
    // than zero.
    if (!product.vatApplianceId)
        return std::nullopt;
    // Starts from the struct's defaults, some of which are true: a product with cuttable false
    // would be sent as cuttable if its assignment below were dropped.
    ProductUpdate body;
    // The product's own id goes under another name in the body. createDate and createUser have no
    // field there and stay behind.
    body.productId = product.id;
    body.code = product.code;
    body.label1 = product.label1;
    body.label2 = product.label2;
    body.preparationInstructions1 = product.preparationInstructions1;
    body.preparationInstructions2 = product.preparationInstructions2;
    body.categoryId = product.categoryId;
    body.familyId = product.familyId;
    body.subFamilyId = product.subFamilyId;
    body.originId = product.originId;
    body.brandId = product.brandId;
    body.workshopId = product.workshopId;
    body.batchManagement = product.batchManagement;
    // Units, and likewise the warehouse and supplier below, go as ids. The full records the
    // product holds beside them, such as defaultSellUnit or defaultWarehouse, have no field in the
    // body.
    body.defaultSellUnitId = product.defaultSellUnitId;
    body.defaultOrderUnitId = product.defaultOrderUnitId;
    body.defaultBuyUnitId = product.defaultBuyUnitId;
    body.defaultWarehouseId = product.defaultWarehouseId;
    body.defaultAisleId = product.defaultAisleId;
    body.defaultLocationId = product.defaultLocationId;
    body.defaultSupplierId = product.defaultSupplierId;
    // The dereference relies on the early return above; moved before that test, it would read an
    // absent value.
    body.vatApplianceId = *product.vatApplianceId;
    body.taxProfileId = product.taxProfileId;
    body.tariffSegmentId = product.tariffSegmentId;
    // These figures are optional in the body, so an absent one stays distinct from 0. props() of
    // ProductUpdate leaves them out, as it does the decimal counts and the duration fields.
    body.unitPerBox = product.unitPerBox;
    body.tarePerBox = product.tarePerBox;
    body.weightPerBox = product.weightPerBox;
    body.weightPerUnit = product.weightPerUnit;
    body.priceDecimal = product.priceDecimal;
    body.tareDecimal = product.tareDecimal;
    body.boxDecimal = product.boxDecimal;
    body.unitDecimal = product.unitDecimal;
    body.weightDecimal = product.weightDecimal;
    body.volumeDecimal = product.volumeDecimal;
    body.durationType = product.durationType;
    body.durationManagement = product.durationManagement;
    body.durationApplication = product.durationApplication;
    body.durationComputation = product.durationComputation;
    body.printTraceabilityLabel = product.printTraceabilityLabel;
    body.splitable = product.splitable;
    body.cuttable = product.cuttable;
    body.crmAvailability = product.crmAvailability;
    body.b2bAvailability = product.b2bAvailability;
    body.shortcut = product.shortcut;
    body.description = product.description;
    body.internalNotes = product.internalNotes;
    body.accountingChargeId = product.accountingChargeId;
    body.euNomenclatureId = product.euNomenclatureId;
    // Lists that need no trimming are assigned whole. QList shares its data until one side writes,
    // so later changes to the body's lists do not reach the product.
    body.productTrads = product.productTrads;
    body.productTags = product.productTags;
    body.productAttributeModels = product.productAttributeModels;
    // References travel by their identifiers; the product keeps its own, whole.
    if (product.productSupplierReferences) {
        // The body's list is not optional, unlike its other lists: a product with null references
        // and one with an empty list both end up with an empty list. Otherwise the order is kept,
        // so references with ids 7 and 0 give two entries in that order.
        for (const ProductSupplierReference &reference : *product.productSupplierReferences) {
            // The references are reached through a const product, so the nested records are
            // cleared on a copy and the caller's object keeps them.
            ProductSupplierReference copy = reference.clone();
            // supplierId and buyUnitId remain set on the copy and still identify the two records
            // removed here.
            copy.supplier.reset();
            copy.buyUnit.reset();
            // The copy is not read again in this pass, so it can be moved into the list.
            body.productSupplierReferences.append(std::move(copy));
        }
    }
    body.depositProductLinks = product.depositProductLinks;
    body.productBarcodes = product.productBarcodes;
    // Comes from the caller, since the product has no such field. props() leaves it out too.
    body.updateOrders = updateOrders;
    // Converts to a filled optional, which is how callers tell this result from the early return.
    return body;
}

} // namespace zavo
