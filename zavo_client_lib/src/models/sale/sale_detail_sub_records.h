#pragma once

// Sub-records a sales line carries: product snapshot, deposit items, weighed
// pieces, parcels and taxes.
#include "models/json/zavo_date_time.h"
#include "models/tax/vat_third_party_appliance.h"
#include "models/trade_document/document_deposits.h"
#include "models/trade_document/document_line_tax.h"

#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

// The product's classification, units, packaging and supplier kept with the line.
struct SaleDetailExtension
{
    qint64 id = 0; // 0 on a line built on the client
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    std::optional<qint64> detailId;
    std::optional<qint64> orderDetailId;
    std::optional<qint64> originId;
    std::optional<QString> originCode;
    std::optional<QString> originName;
    std::optional<qint64> brandId;
    std::optional<QString> brandCode;
    std::optional<QString> brandName;
    std::optional<qint64> categoryId;
    std::optional<QString> categoryCode;
    std::optional<QString> categoryName;
    std::optional<qint64> familyId;
    std::optional<QString> familyCode;
    std::optional<QString> familyName;
    std::optional<qint64> subFamilyId;
    std::optional<QString> subFamilyCode;
    std::optional<QString> subFamilyName;
    std::optional<qint64> workshopId;
    std::optional<QString> workshopCode;
    std::optional<QString> workshopName;
    std::optional<qint64> tariffSegmentId;
    std::optional<QString> tariffSegmentCode;
    std::optional<QString> tariffSegmentName;
    QString itemState;
    std::optional<QString> durationType;
    std::optional<QString> durationManagement;
    std::optional<QString> durationApplication;
    std::optional<qint64> durationComputation;
    std::optional<ZavoDateTime> durationDate;
    bool splitable = false;
    bool batchManagement = false;
    std::optional<double> tarePerBox;
    std::optional<double> unitPerBox;
    std::optional<double> weightPerUnit;
    std::optional<double> weightPerBox;
    qint64 defaultSellUnitId = 0;
    std::optional<QString> defaultSellUnitCode;
    std::optional<QString> defaultSellUnitName;
    QString defaultSellUnitBase; // "B", "U", "W" or "V"
    qint64 defaultBuyUnitId = 0;
    std::optional<QString> defaultBuyUnitCode;
    std::optional<QString> defaultBuyUnitName;
    QString defaultBuyUnitBase;
    qint64 defaultOrderUnitId = 0;
    std::optional<QString> defaultOrderUnitCode;
    std::optional<QString> defaultOrderUnitName;
    QString defaultOrderUnitBase;
    std::optional<qint64> supplierId;
    std::optional<QString> supplierCode;
    std::optional<QString> supplierName;
    std::optional<qint64> supplierVatApplianceId;
    std::optional<double> customerPrice;
    std::optional<QString> productDefinitionCode;
    std::optional<VatThirdPartyAppliance> defaultSupplierVatAppliance;

    auto props() const
    {
        return std::tie(detailId,
                        orderDetailId,
                        originId,
                        originCode,
                        originName,
                        brandId,
                        brandCode,
                        brandName,
                        categoryId,
                        categoryCode,
                        categoryName,
                        familyId,
                        familyCode,
                        familyName,
                        subFamilyId,
                        subFamilyCode,
                        subFamilyName,
                        workshopId,
                        workshopCode,
                        workshopName,
                        tariffSegmentId,
                        tariffSegmentCode,
                        tariffSegmentName,
                        itemState,
                        durationType,
                        durationManagement,
                        durationApplication,
                        durationComputation,
                        durationDate,
                        splitable,
                        batchManagement,
                        tarePerBox,
                        unitPerBox,
                        weightPerUnit,
                        weightPerBox,
                        defaultSellUnitId,
                        defaultSellUnitCode,
                        defaultSellUnitName,
                        defaultSellUnitBase,
                        defaultBuyUnitId,
                        defaultBuyUnitCode,
                        defaultBuyUnitName,
                        defaultBuyUnitBase,
                        defaultOrderUnitId,
                        defaultOrderUnitCode,
                        defaultOrderUnitName,
                        defaultOrderUnitBase,
                        supplierId,
                        supplierCode,
                        supplierName,
                        supplierVatApplianceId,
                        customerPrice);
    }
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
