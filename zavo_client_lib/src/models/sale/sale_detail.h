#pragma once

// One line of a sales document. A line keeps three layers of values for the
// same goods: its own (confirmed) fields, the order snapshot and the quote
// snapshot; readers pick the layer by the line's status ("Q" quote, "N"
// order, otherwise the line's own).
#include "models/json/zavo_date_time.h"
#include "models/product/product.h"
#include "models/sale/sale_detail_sub_records.h"
#include "models/sale/sale_remainder.h"
#include "models/stock/lot.h"
#include "models/stock/warehouse.h"
#include "models/trade_document/document_line_blocks.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// The quote snapshot's own fields before its measures: row, line, product,
// designations and preparation notes.
struct SaleQuoteHead
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 detailId = 0;
    std::optional<qint64> productId;
    QString productCode;
    std::optional<QString> label1;
    std::optional<QString> label2;
    std::optional<QString> preparationInstructions1;
    std::optional<QString> preparationInstructions2;
};

// The values of a line as quoted.
struct SaleQuoteDetail
    : SaleQuoteHead
    , DocumentLineMeasures
{
    std::optional<double> waste;
    std::optional<double> volume;
    std::optional<double> purchasePrice;
    std::optional<double> priceBase;
    std::optional<qint64> priceDecimal;
    std::optional<double> costPrice;
    std::optional<double> costExtendedPrice;
    std::optional<double> priceEntry;
    bool isNetWeightPrice = false;
    bool isFree = false;
    std::optional<double> discount;
    std::optional<double> priceExcludingTax;
    std::optional<double> amountExcludingTax;
    std::optional<qint64> vatRateId;
    std::optional<double> vatRate;
    std::optional<double> totalLineCost;
    std::optional<double> totalHeaderCost;
    std::optional<double> totalCost;
    QString entryMode;
    std::optional<qint64> productVatApplianceId;
    std::optional<qint64> productTaxProfileId;
    std::optional<SaleDetailExtension> detailExtension;

    // Row fields do not count.
    bool operator==(const SaleQuoteDetail &other) const;
};

// The order snapshot's own fields before its measures: row, line, product,
// lot, designations, warehouse and preparation notes.
struct SaleOrderHead
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 detailId = 0;
    std::optional<qint64> productId;
    QString productCode;
    std::optional<qint64> lotId;
    std::optional<QString> lotCode;
    std::optional<QString> label1;
    std::optional<QString> label2;
    std::optional<qint64> warehouseId;
    std::optional<QString> preparationInstructions1;
    std::optional<QString> preparationInstructions2;
};

// The values of a line as ordered.
struct SaleOrderDetail
    : SaleOrderHead
    , DocumentLineMeasures
{
    std::optional<double> waste;
    std::optional<double> volume;
    std::optional<double> purchasePrice;
    std::optional<double> priceBase;
    std::optional<qint64> priceDecimal;
    std::optional<double> costPrice;
    std::optional<double> costExtendedPrice;
    std::optional<double> priceEntry;
    bool isNetWeightPrice = false;
    bool isFree = false;
    std::optional<double> discount;
    std::optional<double> priceExcludingTax;
    std::optional<double> amountExcludingTax;
    std::optional<qint64> vatRateId;
    std::optional<double> vatRate;
    std::optional<double> totalLineCost;
    std::optional<double> totalHeaderCost;
    std::optional<double> totalCost;
    QString entryMode;
    std::optional<qint64> productVatApplianceId;
    std::optional<qint64> productTaxProfileId;
    std::optional<Lot> lot;
    std::optional<Product> product;
    std::optional<SaleDetailExtension> detailExtension;
    std::optional<Warehouse> warehouse;

    // Row fields, the warehouse, lot and product do not count.
    bool operator==(const SaleOrderDetail &other) const;
};

// The line's row, then its own fields before its measures: status, product,
// lot, designations, warehouse and preparation notes.
struct SaleDetailHead : DocumentLineRow
{
    QString statusOrigin;
    QString status; // "Q", "N", "C", "R"
    std::optional<qint64> productId;
    QString productCode; // the comment code on a comment line
    std::optional<qint64> lotId;
    std::optional<QString> lotCode;
    std::optional<QString> label1;
    std::optional<QString> label2;
    std::optional<qint64> warehouseId;
    std::optional<QString> preparationInstructions1;
    std::optional<QString> preparationInstructions2;
};

struct SaleDetail
    : SaleDetailHead
    , DocumentLineMeasures
{
    std::optional<double> waste;
    std::optional<double> volume;
    std::optional<qint64> priceDecimal;
    std::optional<double> purchasePrice;
    std::optional<double> costPrice;
    std::optional<double> salesCharges;
    std::optional<double> costExtendedPrice;
    std::optional<double> priceBase;
    std::optional<double> priceEntry;
    bool isNetWeightPrice = false;
    bool isFree = false;
    std::optional<double> discount;
    std::optional<double> priceExcludingTax;
    std::optional<double> amountExcludingTax;
    std::optional<qint64> vatRateId;
    std::optional<double> vatRate;
    std::optional<double> totalLineFee;
    std::optional<double> totalHeaderFee;
    std::optional<double> totalFee;
    QString entryMode; // "UNIT" for lines made on the client
    std::optional<ZavoDateTime> confirmationDate;
    std::optional<qint64> productVatApplianceId;
    std::optional<qint64> productTaxProfileId;
    std::optional<bool> haveRemainder; // absent stays null
    std::optional<QList<SaleDetailTax>> taxes;
    std::optional<Lot> lot;
    std::optional<Product> product;
    std::optional<SaleDetailExtension> detailExtension;
    std::optional<SaleOrderDetail> orderDetail;
    std::optional<SaleQuoteDetail> quoteDetail;
    std::optional<QList<SaleDetailParcel>> parcels;
    std::optional<QList<SaleDetailPart>> parts;
    std::optional<QList<SaleDetailDeposit>> deposits;
    std::optional<Warehouse> warehouse;
    std::optional<SaleRemainderDetail> remainderDetail;

    // A deep copy read back from this line's own encoding.
    SaleDetail clone() const;

    // Row fields, taxes, nested lot, product, warehouse, quote snapshot,
    // deposits and back-order record do not count.
    bool operator==(const SaleDetail &other) const;
};

QString toString(const SaleQuoteDetail &value);
QString toString(const SaleOrderDetail &value);
QString toString(const SaleDetail &value);

} // namespace zavo
