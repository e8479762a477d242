#pragma once

// The blocks sales and purchase invoices share. Every invoiced line carries
// two: the goods (which product, lot and quantities) and where the line is
// booked (VAT and accounting charge, classification, warehouse); between them
// each kind of line has its own unit and price fields (SaleInvoiceLinePrice,
// ArrivalInvoiceLinePrice). Every billed document starts with its row and
// number.
#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

struct InvoicedDocumentRow
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 headerId = 0;
    QString header;
    qint64 headerChrono = 0;

    bool operator==(const InvoicedDocumentRow &) const = default;
};

struct DocumentInvoiceLineGoods
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 headerId = 0;
    QString productCode;
    qint64 lotId = 0;
    QString lotCode;
    QString lotFiscalStatus;
    QString label1;
    QString label2;
    double tare = 0;
    double box = 0;
    double unit = 0;
    double weight = 0;
    double volume = 0;

    bool operator==(const DocumentInvoiceLineGoods &) const = default;
};

struct DocumentInvoiceLineAccounting
{
    qint64 productVatApplianceId = 0;
    QString productVatApplianceCode;
    QString productVatApplianceName;
    qint64 productAccountingChargeId = 0;
    QString productAccountingChargeCode;
    QString productAccountingChargeName;
    qint64 categoryId = 0;
    QString categoryCode;
    QString categoryName;
    qint64 familyId = 0;
    QString familyCode;
    QString familyName;
    qint64 subFamilyId = 0;
    QString subFamilyCode;
    QString subFamilyName;
    qint64 brandId = 0;
    QString brandCode;
    QString brandName;
    QString supplierLot;
    QString productDefinitionCode;
    qint64 warehouseId = 0;
    QString warehouseCode;
    QString warehouseName;

    bool operator==(const DocumentInvoiceLineAccounting &) const = default;
};

} // namespace zavo
