#pragma once

// Request bodies of the document operations that are not plain create or
// update calls: duplication, change of customer, credit notes, invoicing,
// accounting re-allocation and two server-made prints. Encoded only.
#include "models/json/zavo_date_time.h"
#include "models/trade_document/document_requests.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// POST "/Sale/Duplicate".
struct SaleDuplicateParameters
{
    qint64 headerId = 0;
    qint64 customerId = 0;
    ZavoDateTime deliveryDate;
    std::optional<QString> targetStatus; // every caller leaves it null
};

// POST "/Sale/DuplicateList".
using SaleDuplicateListParameters = DocumentDuplicateListParameters;

// PUT "/Sale/Update/Customer".
struct SaleChangeCustomerParameters
{
    qint64 headerId = 0;
    qint64 newCustomerId = 0;
    std::optional<ZavoDateTime> desiredDeliveryDate;
    bool keepDeliveryAddress = false;
};

// POST "/Sale/NewCreditNote": a blank credit note.
struct SaleCreditNoteCreate
{
    qint64 customerId = 0;
    ZavoDateTime deliveryDate;
    std::optional<qint64> documentLanguageIdentifier;
    QString creditNoteType = QStringLiteral("PRICE");
    qint64 creditNoteReasonId = 0;
    QString state = QStringLiteral("O");
};

// A sales credit-note request starts as a price credit note.
struct SaleCreditNoteDefaults
{
    static QString creditNoteType() { return QStringLiteral("PRICE"); }
};

// POST "/Sale/NewCreditNoteFromSale".
using SaleNewCreditNoteFromSale = DocumentNewCreditNoteFromDocument<SaleCreditNoteDefaults>;

// POST "/Sale/NewCreditNoteFromInvoice".
using SaleNewCreditNoteFromInvoice = DocumentNewCreditNoteFromInvoice<SaleCreditNoteDefaults>;

// POST "/Sale/Invoice/Generate". Built empty, then filled by the caller.
struct SaleInvoiceParameters
{
    QList<qint64> deliveryNotesIds;
    std::optional<ZavoDateTime> invoiceDate; // null: each invoice takes its notes' date
    QString customerCode;

    static SaleInvoiceParameters create() { return {}; }
};

// POST "/Sale/Invoice/Reventilate/ByPeriod".
using SaleReventilateByPeriodRequest = DocumentReventilateByPeriodRequest;

// POST "/Print/Sale/Journal".
struct SaleJournalParameters
{
    ZavoDateTime dateFrom;
    ZavoDateTime dateTo;
    QString customerCodeFrom;
    QString customerCodeTo;
    std::optional<bool> exported; // null: all
};

// The grouping of the mass-preparation sheet.
enum class PrintSaleDetailGroupingModeEnum { category, family, workshop };

// POST "/Print/Sale/MassPreparation".
struct SaleMassPreparationParameters
{
    ZavoDateTime date;
    QString groupingMode = QStringLiteral("WORKSHOP"); // "CATEGORY", "FAMILY" or "WORKSHOP"
};

QString printSaleDetailGroupingModeCode(PrintSaleDetailGroupingModeEnum value);

QString toString(const SaleDuplicateParameters &value);
QString toString(const SaleChangeCustomerParameters &value);
QString toString(const SaleCreditNoteCreate &value);
QString toString(const SaleNewCreditNoteFromSale &value);
QString toString(const SaleNewCreditNoteFromInvoice &value);
QString toString(const SaleInvoiceParameters &value);
QString toString(const SaleJournalParameters &value);
QString toString(const SaleMassPreparationParameters &value);

} // namespace zavo
