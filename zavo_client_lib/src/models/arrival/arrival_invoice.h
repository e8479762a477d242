#pragma once

// Posted supplier invoices as the invoice search returns them, the search
// body, and the purchase documents still to invoice. The client only reads
// posted invoices; posting goes through ArrivalInvoiceControlParameters.
#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"
#include "models/trade_document/document_filters.h"
#include "models/trade_document/document_invoice_blocks.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// One purchase document covered by an invoice.
struct ArrivalInvoiceHeader : InvoicedDocumentRow
{
    QString type; // "ORDER" or "CREDIT_NOTE"
    ZavoDateTime arrivalDate;
    ZavoDateTime deliveryDate;
    double amount = 0;
    qint64 supplierFamilyId = 0;
    QString supplierFamilyCode;
    QString supplierFamilyName;
    std::optional<qint64> deliveryRoundId;
    std::optional<QString> deliveryRoundCode;
    std::optional<QString> deliveryRoundName;
    std::optional<QString> creditNoteType; // "PRICE" or "RETURN"
    qint64 creditNoteReasonId = 0;
    QString creditNoteReasonCode;
    QString creditNoteReasonName;

    bool operator==(const ArrivalInvoiceHeader &) const = default;
};

// The unit and prices of an invoiced purchase line.
struct ArrivalInvoiceLinePrice
{
    QString buyUnit;
    QString buyUnitCode;
    QString buyUnitName;
    bool isFree = false; // false when absent or null
    double price = 0;
    double discount = 0;
    double priceExcludingVatAndTax = 0;
    double priceExcludingVatIncludingTax = 0; // 0 when absent or null
    double amountExcludingVat = 0;

    bool operator==(const ArrivalInvoiceLinePrice &) const = default;
};

// One invoiced line.
struct ArrivalInvoiceDetail
    : DocumentInvoiceLineGoods
    , ArrivalInvoiceLinePrice
    , DocumentInvoiceLineAccounting
{
    bool operator==(const ArrivalInvoiceDetail &) const = default;
};

// The invoice's terms and the supplier it comes from.
struct ArrivalInvoiceSupplier
{
    qint64 paymentConditionId = 0;
    QString paymentConditionCode;
    QString paymentConditionName;
    ZavoDateTime dueDate;
    QString supplierInvoice; // the supplier's own number
    QString journalCode;
    qint64 supplierId = 0;
    QString supplierCode;
    QString supplierCompanyName;
    QString supplierCommercialName;
    QString supplierSiret;
    QString supplierVatIntracom;
    qint64 supplierTaxProfileId = 0;
    QString supplierTaxProfileCode;
    QString supplierTaxProfileName;
    qint64 supplierVatApplianceId = 0;
    QString supplierVatApplianceCode;
    QString supplierVatApplianceName;
    qint64 supplierAccountingChargeId = 0;
    QString supplierAccountingChargeCode;
    QString supplierAccountingChargeName;
    QString supplierAddress1;
    QString supplierAddress2;
    QString supplierAddress3;
    QString supplierZipCode;
    QString supplierCity;
    qint64 supplierCountryId = 0;
    QString supplierCountryCode;
    QString supplierCountryName;

    bool operator==(const ArrivalInvoiceSupplier &) const = default;
};

// A posted supplier invoice with the documents and lines it covers.
struct ArrivalInvoice
    : InvoiceNumbering
    , ArrivalInvoiceSupplier
    , InvoiceBankDetails
    , InvoiceTotals
{
    QList<ArrivalInvoiceHeader> headers;
    QList<ArrivalInvoiceDetail> details;

    bool operator==(const ArrivalInvoice &) const = default;
};

// The invoice search's text, kind and supplier.
struct ArrivalInvoiceSearchCriteria
{
    std::optional<QString> search;
    std::optional<QString> type;
    std::optional<QString> supplierCode;

    bool operator==(const ArrivalInvoiceSearchCriteria &) const = default;
};

// POST "/Arrival/Invoice/Search"; snake_case keys.
struct ArrivalInvoiceFilter
    : SearchPagingWithSortMap
    , ArrivalInvoiceSearchCriteria
    , InvoiceSearchRanges
{
    std::optional<bool> exported;

    bool operator==(const ArrivalInvoiceFilter &) const = default;
};

// POST "/Arrival/Invoice/DeliveryNotesToInvoice": one supplier's documents not invoiced yet.
struct ArrivalToInvoiceFilter
{
    qint64 supplierId = 0;
    std::optional<ZavoDateTime> deliveryDateFrom;
    std::optional<ZavoDateTime> deliveryDateTo;

    bool operator==(const ArrivalToInvoiceFilter &) const = default;
};

// A goods receipt or supplier credit note that can still be invoiced.
struct ArrivalDeliveryNoteToInvoice
{
    qint64 id = 0; // the purchase document
    QString header;
    qint64 headerChrono = 0;
    QString type; // "ORDER" or "CREDIT_NOTE"
    QString status;
    ZavoDateTime deliveryDate;
    QString orderReference; // the supplier's delivery-note reference; "" when absent or null
    QString receptionInfo;  // "" when absent or null
    ZavoDateTime dueDate;
    double amountExcludingTax = 0;

    bool operator==(const ArrivalDeliveryNoteToInvoice &) const = default;
};

QString toString(const ArrivalInvoiceHeader &value);
QString toString(const ArrivalInvoiceDetail &value);
QString toString(const ArrivalInvoice &value);
QString toString(const ArrivalInvoiceFilter &value);
QString toString(const ArrivalToInvoiceFilter &value);
QString toString(const ArrivalDeliveryNoteToInvoice &value);

} // namespace zavo
