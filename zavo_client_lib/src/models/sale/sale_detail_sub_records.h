#pragma once

// Sub-records a sales line carries: product snapshot, deposit items, weighed
// pieces, parcels and taxes.
#include "models/json/zavo_date_time.h"
#include "models/tax/vat_third_party_appliance.h"
#include "models/trade_document/document_deposits.h"
#include "models/trade_document/document_line_product.h"
#include "models/trade_document/document_line_tax.h"

#include <QString>

#include <optional>

namespace zavo {

// The workshop that makes the line's product.
struct SaleLineWorkshop
{
    std::optional<qint64> workshopId;
    std::optional<QString> workshopCode;
    std::optional<QString> workshopName;
};

// The product's classification, workshop, units, packaging and supplier kept
// with the line.
struct SaleDetailExtension
    : DocumentLineClassification
    , SaleLineWorkshop
    , DocumentLineProductRules
{
    std::optional<qint64> supplierId;
    std::optional<QString> supplierCode;
    std::optional<QString> supplierName;
    std::optional<qint64> supplierVatApplianceId;
    std::optional<double> customerPrice;
    std::optional<QString> productDefinitionCode;
    std::optional<VatThirdPartyAppliance> defaultSupplierVatAppliance;

    // The product definition and the supplier's VAT appliance do not count.
    bool operator==(const SaleDetailExtension &other) const;
};

// One returnable-packaging item charged with the line.
using SaleDetailDeposit = DocumentLineDeposit;

// One weighed piece of the line. Pieces and parcels compare by value, so a
// line read back from its own encoding equals the line it came from.
struct SaleDetailPart
{
    qint64 id = 0;
    qint64 detailId = 0;
    double unit = 0;
    double weight = 0;
    qint64 partNumber = 0;
    std::optional<QString> legalScaleSerialNumber;
    std::optional<qint64> legalScaleWeighingId;

    bool operator==(const SaleDetailPart &) const = default;
};

// One shipped parcel of the line.
struct SaleDetailParcel
{
    qint64 id = 0;
    qint64 detailId = 0;
    QString trackingNumber;

    bool operator==(const SaleDetailParcel &) const = default;
};

// One tax applied to the line.
using SaleDetailTax = DocumentLineTax;

QString toString(const SaleDetailExtension &value);
QString toString(const SaleDetailPart &value);
QString toString(const SaleDetailParcel &value);

} // namespace zavo
