#pragma once

// The master record of one product, as the server sends it and as every
// record that nests a product carries it. The product sheet edits it in
// place; `clone` gives an independent copy.
#include "models/deposit/deposit_product_link.h"
#include "models/json/raw_json.h"
#include "models/json/zavo_date_time.h"
#include "models/product/product_attribute_model.h"
#include "models/product/product_sub_records.h"
#include "models/stock/stock.h"
#include "models/stock/warehouse.h"
#include "models/tariff/tariff_base.h"
#include "models/unit/unit.h"
#include "models/value_list/value_item.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

struct Product
{
    // identity and labels
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString label1;
    QString label2; // "" when absent or null, as the other texts below
    QString preparationInstructions1;
    QString preparationInstructions2;
    QString description;
    QString internalNotes;
    // classification, taxes and accounting (identifiers; the items are below)
    qint64 categoryId = 0;
    std::optional<qint64> familyId;
    std::optional<qint64> subFamilyId;
    std::optional<qint64> originId;
    std::optional<qint64> brandId;
    std::optional<qint64> accountingChargeId;
    std::optional<qint64> vatApplianceId;
    std::optional<qint64> taxProfileId;
    std::optional<qint64> tariffSegmentId;
    std::optional<qint64> euNomenclatureId;
    // channels and status
    bool appAvailability = true;
    bool crmAvailability = true;
    bool b2bAvailability = true;
    QString state; // "1" active, "2" disabled, "0" deleted
    bool sellable = false;
    bool buyable = false;
    bool batchManagement = false;
    QString shortcut;
    // decimals shown for the product's figures
    std::optional<int> priceDecimal;
    std::optional<int> tareDecimal;
    std::optional<int> boxDecimal;
    std::optional<int> unitDecimal;
    std::optional<int> weightDecimal;
    std::optional<int> volumeDecimal;
    std::optional<qint64> workshopId;
    // shelf life
    std::optional<QString> durationType;        // "DLC", "DDM"
    QString durationManagement;                 // "DISABLED", "OPTIONAL", "REQUIRED"
    std::optional<QString> durationApplication; // "ARRIVAL", "SALE"
    std::optional<int> durationComputation;     // days, for dates computed on sale
    // packaging
    bool splitable = false;
    bool cuttable = true;
    std::optional<double> unitPerBox;
    std::optional<double> tarePerBox;
    std::optional<double> weightPerBox;
    std::optional<double> weightPerUnit;
    // logistics and purchasing
    qint64 defaultWarehouseId = 0;
    std::optional<qint64> defaultAisleId;
    std::optional<qint64> defaultLocationId;
    qint64 defaultSellUnitId = 0;
    qint64 defaultOrderUnitId = 0;
    qint64 defaultBuyUnitId = 0;
    std::optional<qint64> defaultSupplierId;
    bool printBuyLabel = false;
    bool printSellLabel = false;
    QString printTraceabilityLabel;               // "NO", "WITHOUT_DETAIL", "YES"
    std::optional<QString> productDefinitionCode; // "FISH", "ALCOHOL", "MEAT"
    std::optional<QString> euNomenclatureCode;    // filled by the server
    std::optional<QString> euNomenclatureLabel;   // levels separated by line feeds
    // prices and stock, computed by the server
    double weightedAveragePurchasePrice = 0;
    double weightedAverageStockPrice = 0;
    double weightedAverageCostPrice = 0;
    bool weightedAveragePricesCorrect = false;
    std::optional<double> stockReal;
    std::optional<double> stockAvailable;
    std::optional<double> stockInOrder;
    std::optional<double> stockForward;
    std::optional<int> lotOpened;
    // nested display records of the identifiers above
    std::optional<ValueItem> brand;
    std::optional<ValueItem> origin;
    std::optional<ValueItem> category;
    std::optional<ValueItem> family;
    std::optional<ValueItem> subFamily;
    std::optional<ValueItem> tariffSegment;
    std::optional<Unit> defaultBuyUnit;
    std::optional<Unit> defaultOrderUnit;
    std::optional<Unit> defaultSellUnit;
    std::optional<RawJson> defaultSupplier; // the supplier record, kept as sent
    std::optional<Warehouse> defaultWarehouse;
    // lists: absent stays absent, never an empty list
    std::optional<QList<ProductCustomerPrice>> customerPrices;
    std::optional<QList<ProductSupplierReference>> productSupplierReferences;
    std::optional<QList<ProductTag>> productTags;
    std::optional<QList<ProductTrad>> productTrads;
    std::optional<QList<ProductAttributeModel>> productAttributeModels;
    std::optional<TariffBase> tariffBase;
    std::optional<QList<DepositProductLink>> depositProductLinks;
    std::optional<QList<ProductBarcode>> productBarcodes;
    std::optional<QList<Stock>> stocks;

    // A deep copy read back from this product's own encoding.
    Product clone() const;

    // What a user edits. Row fields, server-computed figures, stock and the
    // nested display records do not count, so a product read again after a
    // save is not "modified".
    auto props() const
    {
        return std::tie(code,
                        label1,
                        label2,
                        preparationInstructions1,
                        preparationInstructions2,
                        description,
                        internalNotes,
                        familyId,
                        subFamilyId,
                        originId,
                        brandId,
                        categoryId,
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
                        weightPerBox,
                        weightPerUnit,
                        defaultWarehouseId,
                        defaultSellUnitId,
                        defaultOrderUnitId,
                        defaultBuyUnitId,
                        defaultSupplierId,
                        printBuyLabel,
                        printSellLabel,
                        printTraceabilityLabel,
                        productSupplierReferences,
                        productTags,
                        productTrads,
                        productAttributeModels,
                        tariffBase,
                        depositProductLinks,
                        productBarcodes);
    }
    bool operator==(const Product &other) const;
};

QString toString(const Product &value);

} // namespace zavo
