#pragma once

// An issued sales invoice or credit note, as the invoice search returns it.
// The client only reads these records.
#include "models/json/zavo_date_time.h"
#include "models/trade_document/document_invoice_blocks.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// One sales document billed by the invoice.
struct SaleInvoiceHeader : InvoicedDocumentRow
{
    ZavoDateTime deliveryDate;
    double amount = 0;
    qint64 representativeId = 0;
    QString representativeCode;
    QString representativeName;
    double discount = 0;
    qint64 createdById = 0;
    QString createdByUsername;
    QString orderReference;
    qint64 customerFamilyId = 0;
    QString customerFamilyCode;
    QString customerFamilyName;
    std::optional<qint64> deliveryRoundId;
    std::optional<QString> deliveryRoundCode;
    std::optional<QString> deliveryRoundName;
    std::optional<QString> creditNoteType;
    // A delivery note has no credit-note reason: null reads as no reason
    // rather than failing the whole invoice.
    std::optional<qint64> creditNoteReasonId;
    QString creditNoteReasonCode; // "" when absent or null
    QString creditNoteReasonName; // "" when absent or null

    bool operator==(const SaleInvoiceHeader &) const = default;
};

// The unit, prices and fees of an invoiced sales line.
struct SaleInvoiceLinePrice
{
    QString sellUnit;
    QString sellUnitCode;
    QString sellUnitName;
    bool isFree = false; // false when absent or null
    double price = 0;
    double discount = 0;
    double totalLineFees = 0;
    double totalHeaderFees = 0;
    double priceExcludingTax = 0;
    double amountExcludingTax = 0;

    bool operator==(const SaleInvoiceLinePrice &) const = default;
};

// One invoice line.
struct SaleInvoiceDetail
    : DocumentInvoiceLineGoods
    , SaleInvoiceLinePrice
    , DocumentInvoiceLineAccounting
{
    bool operator==(const SaleInvoiceDetail &) const = default;
};

// The invoice's kind, terms and the customer it is made out to. Address
// texts a customer may lack read "" when null, so one such invoice does not
// fail a whole result page (bank texts too, see the codec).
struct SaleInvoiceCustomer
{
    QString type; // "CREDIT_NOTE" for a credit note, anything else an invoice
    qint64 paymentConditionId = 0;
    QString paymentConditionCode;
    QString paymentConditionName;
    ZavoDateTime dueDate;
    QString customerInvoice;
    QString journalCode;
    qint64 customerId = 0;
    QString customerCode;
    QString customerCompanyName;
    QString customerCommercialName;
    QString customerSiret;
    QString customerVatIntracom;
    qint64 customerTaxProfileId = 0;
    QString customerTaxProfileCode;
    QString customerTaxProfileName;
    qint64 customerVatApplianceId = 0;
    QString customerVatApplianceCode;
    QString customerVatApplianceName;
    qint64 customerAccountingChargeId = 0;
    QString customerAccountingChargeCode;
    QString customerAccountingChargeName;
    QString customerAddress1;
    QString customerAddress2;
    QString customerAddress3;
    QString customerZipCode;
    QString customerCity;
    qint64 customerCountryId = 0;
    QString customerCountryCode;
    QString customerCountryName;

    bool operator==(const SaleInvoiceCustomer &) const = default;
};

// Where the invoiced goods went.
struct SaleInvoiceDelivery
{
    std::optional<QString> deliveryName;
    std::optional<QString> deliveryAddress1;
    std::optional<QString> deliveryAddress2;
    std::optional<QString> deliveryAddress3;
    std::optional<QString> deliveryZipCode;
    std::optional<QString> deliveryCity;
    std::optional<qint64> deliveryCountryId;
    std::optional<QString> deliveryCountryCode;
    std::optional<QString> deliveryCountryName;

    bool operator==(const SaleInvoiceDelivery &) const = default;
};

struct SaleInvoice
    : InvoiceNumbering
    , SaleInvoiceCustomer
    , InvoiceBankDetails
    , SaleInvoiceDelivery
    , InvoiceTotals
{
    QList<SaleInvoiceHeader> headers;
    QList<SaleInvoiceDetail> details;

    bool isCreditNote() const { return type == QLatin1String("CREDIT_NOTE"); }

    bool operator==(const SaleInvoice &) const = default;
};

QString toString(const SaleInvoiceHeader &value);
QString toString(const SaleInvoiceDetail &value);
QString toString(const SaleInvoice &value);

} // namespace zavo
