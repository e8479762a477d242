#pragma once

// Request bodies of the product operations and the product search filter.
// None carries the row fields; a code the server is to assign ("<AUTO>" in
// the form) is sent as null.
#include "models/common/search_paging.h"
#include "models/deposit/deposit_product_link.h"
#include "models/json/zavo_date_time.h"
#include "models/product/product_attribute_model.h"
#include "models/product/product_sub_records.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

struct Product;

struct ProductCreate
{
    std::optional<QString> code; // none (or "<AUTO>", written as null): the server numbers the product
    QString label1;
    QString label2;
    qint64 categoryId = 0;
    std::optional<qint64> familyId;
    std::optional<qint64> subFamilyId;
    std::optional<qint64> originId;
    std::optional<qint64> brandId;
    bool batchManagement = false;
    bool sellable = true;
    bool crmAvailability = true;
    bool b2bAvailability = true;
    qint64 defaultSellUnitId = 0;
    qint64 defaultOrderUnitId = 0;
    qint64 defaultBuyUnitId = 0;
    qint64 vatApplianceId = 0;
    std::optional<qint64> taxProfileId;
    std::optional<qint64> accountingChargeId;
    std::optional<qint64> euNomenclatureId;
    std::optional<ProductAttributeModel> module; // the module model with the new product's values
    std::optional<double> unitPerBox;
    std::optional<double> tarePerBox;
    std::optional<double> weightPerBox;
    std::optional<double> weightPerUnit;

    static ProductCreate create() { return {}; }

    // The packaging figures do not count.
    auto props() const
    {
        return std::tie(code,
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
                        module);
    }
    bool operator==(const ProductCreate &other) const;
};

// The save of an edited product: its editable fields and whole lists
// (new elements with id 0, removed ones absent).
struct ProductUpdate
{
    qint64 productId = 0;
    QString code;
    QString label1;
    QString label2;
    QString preparationInstructions1;
    QString preparationInstructions2;
    qint64 categoryId = 0;
    std::optional<qint64> familyId;
    std::optional<qint64> subFamilyId;
    std::optional<qint64> originId;
    std::optional<qint64> brandId;
    std::optional<qint64> workshopId;
    bool batchManagement = false;
    qint64 defaultSellUnitId = 0;
    qint64 defaultOrderUnitId = 0;
    qint64 defaultBuyUnitId = 0;
    qint64 defaultWarehouseId = 0;
    std::optional<qint64> defaultAisleId;
    std::optional<qint64> defaultLocationId;
    std::optional<qint64> defaultSupplierId;
    qint64 vatApplianceId = 0;
    std::optional<qint64> taxProfileId;
    std::optional<qint64> tariffSegmentId;
    std::optional<double> unitPerBox;
    std::optional<double> tarePerBox;
    std::optional<double> weightPerBox;
    std::optional<double> weightPerUnit;
    std::optional<int> priceDecimal;
    std::optional<int> tareDecimal;
    std::optional<int> boxDecimal;
    std::optional<int> unitDecimal;
    std::optional<int> weightDecimal;
    std::optional<int> volumeDecimal;
    std::optional<QString> durationType;
    QString durationManagement;
    std::optional<QString> durationApplication;
    std::optional<int> durationComputation;
    QString printTraceabilityLabel;
    bool splitable = false;
    bool cuttable = true;
    bool crmAvailability = true;
    bool b2bAvailability = true;
    QString shortcut;
    QString description;
    QString internalNotes;
    std::optional<qint64> accountingChargeId;
    std::optional<qint64> euNomenclatureId;
    std::optional<QList<ProductTrad>> productTrads;
    std::optional<QList<ProductTag>> productTags;
    std::optional<QList<ProductAttributeModel>> productAttributeModels;
    QList<ProductSupplierReference> productSupplierReferences; // always sent, by identifiers only
    std::optional<QList<DepositProductLink>> depositProductLinks;
    std::optional<QList<ProductBarcode>> productBarcodes;
    bool updateOrders = false; // apply the accounting charge and tax profile to unbilled orders too

    // The body of `product`; none when the product has no VAT appliance, which
    // the body requires.
    static std::optional<ProductUpdate> fromProduct(const Product &product, bool updateOrders);

    auto props() const
    {
        return std::tie(productId,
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
                        batchManagement,
                        printTraceabilityLabel,
                        splitable,
                        cuttable,
                        crmAvailability,
                        b2bAvailability,
                        defaultSellUnitId,
                        defaultOrderUnitId,
                        defaultBuyUnitId,
                        defaultSupplierId,
                        vatApplianceId,
                        taxProfileId,
                        tariffSegmentId,
                        accountingChargeId,
                        euNomenclatureId,
                        productAttributeModels,
                        productSupplierReferences,
                        depositProductLinks,
                        productBarcodes);
    }
    bool operator==(const ProductUpdate &other) const;
};

// Records the reference and buy price of one product at one supplier.
struct ProductSupplierReferenceSet
{
    qint64 productId = 0;
    qint64 supplierId = 0;
    QString supplierReference; // "" for none
    double buyTariff = 0;

    bool operator==(const ProductSupplierReferenceSet &) const = default;
};

// Copies a product under a new code.
struct ProductClone
{
    qint64 sourceProductId = 0;
    std::optional<QString> newCode; // none (or "<AUTO>", written as null): the server numbers the copy
    QString newLabel1;

    bool operator==(const ProductClone &) const = default;
};

// The product search; list pages keep it as JSON and rebuild it.
struct ProductFilter : SearchPaging
{
    std::optional<QString> search;
    std::optional<QString> code;
    std::optional<bool> sellable;
    std::optional<QList<QString>> brand; // item codes
    std::optional<QList<QString>> origin;
    std::optional<QList<QString>> category;
    std::optional<QList<QString>> family;
    std::optional<QList<QString>> supplier;
    std::optional<qint64> tariffId;
    std::optional<qint64> supplierId;
    std::optional<qint64> orderedBySupplierId;
    std::optional<qint64> orderedByCustomerId;
    std::optional<ZavoDateTime> createDateFrom;
    std::optional<ZavoDateTime> createDateTo;

    // A search, not a value: never compared (the paging alone would compare).
    bool operator==(const ProductFilter &) const = delete;
};

QString toString(const ProductCreate &value);
QString toString(const ProductUpdate &value);
QString toString(const ProductSupplierReferenceSet &value);
QString toString(const ProductClone &value);
QString toString(const ProductFilter &value);

} // namespace zavo
