#pragma once

// The blocks sales and purchase invoices share. Every invoiced line carries
// two: the goods (which product, lot and quantities) and where the line is
// booked (VAT and accounting charge, classification, warehouse); between them
// each kind of line has its own unit and price fields (SaleInvoiceLinePrice,
// ArrivalInvoiceLinePrice). Every billed document starts with its row and
// number. An invoice is its number, its own party block, the bank details, its
// own further blocks and the totals, then its documents and lines.
#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// The invoice's row and numbers.
struct InvoiceNumbering
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    std::optional<ZavoDateTime> lastUpdatedDate;
    std::optional<qint64> lastUpdatedById;
    qint64 invoice = 0;       // internal number: lists sort on it
    QString invoiceReference; // the number as shown
    ZavoDateTime invoiceDate;

    bool operator==(const InvoiceNumbering &) const = default;
};

// The bank details printed on the invoice.
struct InvoiceBankDetails
{
    QString bank;
    QString bankCounter;
    QString bankAccount;
    QString bankKey;
    QString bankIban;
    QString bankBic;
    QString bankDomiciliation1;
    QString bankDomiciliation2;

    bool operator==(const InvoiceBankDetails &) const = default;
};

struct InvoiceTotals
{
    double amountDeposit = 0;
    double amountExcludingTax = 0;
    double vatAmount = 0;
    double amount = 0;

    bool operator==(const InvoiceTotals &) const = default;
};

// One document billed by an invoice: its row and number.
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
