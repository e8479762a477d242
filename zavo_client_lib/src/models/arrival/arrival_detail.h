#pragma once

// One line of a purchase document. A line keeps three layers of values for
// the same goods: its own (received) fields, the order snapshot and the quote
// snapshot; readers pick the layer by the line's status ("Q" quote, "N"
// ordered, otherwise the line's own).
#include "models/json/zavo_date_time.h"
#include "models/product/product.h"
#include "models/stock/lot.h"
#include "models/stock/warehouse.h"
#include "models/trade_document/document_deposits.h"
#include "models/trade_document/document_line_blocks.h"
#include "models/trade_document/document_line_product.h"
#include "models/trade_document/document_line_tax.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// The product's classification, shelf life, packaging and default units as
// fixed on the line when it was made, then its default supplier.
struct ArrivalDetailExtension
    : DocumentLineClassification
    , DocumentLineProductRules
{
    std::optional<qint64> defaultSupplierId;
    std::optional<QString> defaultSupplierCode;
    std::optional<QString> defaultSupplierName;
    std::optional<QString> productDefinitionCode; // "FISH", "MEAT", "ALCOHOL"
    std::optional<qint64> workshopId;

    // The product definition does not count.
    bool operator==(const ArrivalDetailExtension &other) const;
};

// Deposit items and taxes of a line are the same on sales lines.
using ArrivalDetailDeposit = DocumentLineDeposit;
using ArrivalDetailTax = DocumentLineTax;

// The values of a line as quoted (no lot, no product record).
struct ArrivalQuoteDetail
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    std::optional<qint64> detailId;
    QString fiscalStatus;
    std::optional<qint64> productId;
    QString productCode;
    std::optional<QString> supplierLot;
    std::optional<QString> supplierProductReference;
    std::optional<QString> label1;
    std::optional<QString> label2;
    std::optional<qint64> warehouseId;
    std::optional<qint64> productVatApplianceId;
    std::optional<qint64> productTaxProfileId;
    std::optional<qint64> boxDecimal;
    std::optional<qint64> unitDecimal;
    std::optional<qint64> weightDecimal;
    std::optional<qint64> volumeDecimal;
    std::optional<double> tare;
    std::optional<double> box;
    std::optional<double> unit;
    std::optional<double> weight;
    std::optional<double> volume;
    std::optional<double> priceEntry;
    bool isFree = false;
    std::optional<double> priceBase;
    std::optional<qint64> priceDecimal;
    std::optional<double> discount;
    std::optional<double> priceExcludingVat;
    std::optional<double> priceExcludingVatAndTax;
    std::optional<double> priceExcludingVatIncludingTax;
    std::optional<double> amountExcludingVat;
    std::optional<qint64> vatRateId;
    std::optional<double> vatRate;
    std::optional<double> totalLineFees;
    std::optional<double> totalLineCharges;
    std::optional<double> totalHeaderFee;
    std::optional<double> totalHeaderCharges;
    std::optional<double> totalCosts;
    std::optional<double> costPrice;
    QString entryMode;
    std::optional<Warehouse> warehouse;
    std::optional<ArrivalDetailExtension> detailExtension;

    // Row fields and the warehouse do not count.
    bool operator==(const ArrivalQuoteDetail &other) const;
};

// The values of a line as ordered.
struct ArrivalOrderDetail
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    std::optional<qint64> detailId;
    std::optional<qint64> lotId;
    std::optional<QString> lotCode;
    QString fiscalStatus;
    std::optional<qint64> productId;
    QString productCode;
    std::optional<QString> supplierLot;
    std::optional<QString> supplierProductReference;
    std::optional<QString> label1;
    std::optional<QString> label2;
    std::optional<qint64> warehouseId;
    std::optional<qint64> productVatApplianceId;
    std::optional<qint64> productTaxProfileId;
    std::optional<qint64> boxDecimal;
    std::optional<qint64> unitDecimal;
    std::optional<qint64> weightDecimal;
    std::optional<qint64> volumeDecimal;
    std::optional<double> tare;
    std::optional<double> box;
    std::optional<double> unit;
    std::optional<double> weight;
    std::optional<double> volume;
    std::optional<double> priceEntry;
    bool isFree = false;
    std::optional<double> priceBase;
    std::optional<qint64> priceDecimal;
    std::optional<double> discount;
    std::optional<double> priceExcludingVat;
    std::optional<double> priceExcludingVatAndTax;
    std::optional<double> priceExcludingVatIncludingTax;
    std::optional<double> amountExcludingVat;
    std::optional<qint64> vatRateId;
    std::optional<double> vatRate;
    std::optional<double> totalLineFees;
    std::optional<double> totalLineCharges;
    std::optional<double> totalHeaderFee;
    std::optional<double> totalHeaderCharges;
    std::optional<double> totalCosts;
    std::optional<double> costPrice;
    QString entryMode;
    std::optional<Lot> lot;
    std::optional<Product> product;
    std::optional<ArrivalDetailExtension> detailExtension;
    std::optional<Warehouse> warehouse;

    // Row fields, lot, product and warehouse do not count.
    bool operator==(const ArrivalOrderDetail &other) const;
};

// The values a screen shows for a line, taken from the layer its status
// selects (see ArrivalDetail::shown).
struct ArrivalDetailValues
{
    std::optional<double> tare;
    std::optional<double> box;
    std::optional<double> unit;
    std::optional<double> weight;
    std::optional<double> volume;
    std::optional<QString> productCode;
    std::optional<QString> label1;
    std::optional<QString> label2;
    std::optional<QString> lotCode;
    std::optional<QString> supplierLot;
    std::optional<QString> fiscalStatus;
    std::optional<double> priceEntry;
    std::optional<double> discount;
    std::optional<double> priceExcludingVat;
    std::optional<double> priceExcludingVatAndTax;
    std::optional<double> priceExcludingVatIncludingTax;
    std::optional<double> amountExcludingVat;
    std::optional<double> vatRate;
    int priceDecimal = 2;
    bool isFree = false;
    // The quantity in the measure of the default buy unit.
    std::optional<double> buyQuantity;
};

// The line's row, then its own fields before its measures: product, lot,
// designations and status.
struct ArrivalDetailHead : DocumentLineRow
{
    std::optional<qint64> productId;
    QString productCode; // a code starting with "*" marks a comment line
    std::optional<qint64> lotId;
    std::optional<QString> lotCode;
    QString fiscalStatus; // "STANDARD", "E1", "E2"
    std::optional<QString> supplierLot;
    std::optional<QString> supplierProductReference;
    std::optional<QString> label1;
    std::optional<QString> label2;
    QString statusOrigin;
    QString status; // "Q", "N", "C"
    std::optional<QString> remainderType;
    std::optional<ZavoDateTime> confirmationDate;
    std::optional<qint64> productVatApplianceId;
    std::optional<qint64> productTaxProfileId;
};

struct ArrivalDetail
    : ArrivalDetailHead
    , DocumentLineMeasures
{
    std::optional<double> volume;
    std::optional<double> priceEntry;
    bool isFree = false;
    std::optional<double> priceBase;
    std::optional<qint64> priceDecimal; // readers show 2 when null
    std::optional<double> discount;
    std::optional<double> priceExcludingVat;
    std::optional<double> priceExcludingVatAndTax;
    std::optional<double> priceExcludingVatIncludingTax;
    std::optional<double> amountExcludingVat;
    std::optional<qint64> vatRateId;
    std::optional<double> vatRate;
    std::optional<double> totalLineCost;
    std::optional<double> totalHeaderCost;
    std::optional<double> totalCost;
    std::optional<double> costPrice;
    QString entryMode; // "UNIT"
    std::optional<qint64> warehouseId;
    std::optional<QList<ArrivalDetailTax>> taxes; // absent stays absent
    std::optional<QList<ArrivalDetailTax>> includedTaxes;
    std::optional<Lot> lot;
    std::optional<Product> product;
    std::optional<ArrivalDetailExtension> detailExtension;
    std::optional<ArrivalOrderDetail> orderDetail;
    std::optional<ArrivalQuoteDetail> quoteDetail;
    std::optional<QList<ArrivalDetailDeposit>> deposits;
    std::optional<Warehouse> warehouse;
    // Filled by the client from the supplier reference; travels as
    // "minimumOrderQuantity_" so that it survives clone.
    std::optional<double> minimumOrderQuantity;

    // A deep copy read back from this line's own encoding.
    ArrivalDetail clone() const;

    // The values of the layer that `statusLetter` selects ("Q" quote snapshot,
    // "N" order snapshot, else the line's own); by default the line's status.
    ArrivalDetailValues shown() const { return shown(status); }
    ArrivalDetailValues shown(const QString &statusLetter) const;

    // Quote snapshot, lot, product, warehouse, taxes, deposits and the
    // minimum order quantity do not count.
    bool operator==(const ArrivalDetail &other) const;
};

QString toString(const ArrivalDetailExtension &value);
QString toString(const ArrivalQuoteDetail &value);
QString toString(const ArrivalOrderDetail &value);
QString toString(const ArrivalDetail &value);

} // namespace zavo
