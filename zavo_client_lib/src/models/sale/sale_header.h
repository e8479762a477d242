#pragma once

// The one record of every sales document (quote, order, delivery note,
// credit note) with its child rows. The document's lines are SaleDetail.
// The sale editor keeps a clone as its baseline and counts the document as
// modified when the working copy no longer equals it, so the equality lists
// below decide which edits count.
#include "models/accounting/fee_waiver_warning.h"
#include "models/common/invoice_information.h"
#include "models/json/indirect.h"
#include "models/json/zavo_date_time.h"
#include "models/trade_document/document_costs.h"
#include "models/trade_document/document_deposits.h"
#include "models/trade_document/document_header_blocks.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// One tax total of the document: "%" in `unit` makes `value` a rate.
struct SaleTax
{
    qint64 taxEntryId = 0;
    QString code;
    QString name;
    QString unit;
    double base = 0;
    double value = 0;
    double amount = 0;
    std::optional<qint64> productApplianceId;
    QString taxEntryVatProductApplianceCode;
    QString taxEntryProductApplianceCode;
    QString taxType;

    bool operator==(const SaleTax &) const = default;
};

// Cost and deposit rows are the same on every kind of document.
using SaleUnitCost = DocumentUnitCost;
using SaleTotalCost = DocumentTotalCost;

// How many packagings of one kind ("SALE_PACKAGING" item) go with the document.
struct SaleHeaderPackaging
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 headerId = 0;
    qint64 packagingId = 0;
    QString packagingCode;
    std::optional<QString> packagingName;
    qint64 quantity = 0;

    bool operator==(const SaleHeaderPackaging &other) const;
};

using SaleDeposit = DocumentDeposit;

// The value of one extra field a module defines on documents.
struct SaleHeaderExtra
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 headerId = 0;
    qint64 moduleId = 0;
    QString type;
    std::optional<QString> valueListCode;
    std::optional<qint64> valueItemId;
    std::optional<QString> valueItemCode;
    std::optional<QString> valueItemName;
    std::optional<QString> valueText;
    std::optional<double> valueDecimal;
    std::optional<ZavoDateTime> valueDate;
    std::optional<bool> valueBool;

    bool operator==(const SaleHeaderExtra &other) const;
};

// The document's own fields between the shared identity and contact blocks:
// preparation notes and the customer snapshot with its representative.
struct SaleHeaderCustomer
{
    std::optional<QString> preparationInfo;
    std::optional<QString> remark;
    bool isFigured = false;
    qint64 customerId = 0;
    std::optional<QString> customerCode;
    std::optional<QString> customerCompanyName;
    std::optional<QString> customerCommercialName;
    std::optional<qint64> customerTitleId;
    std::optional<QString> customerTitleCode;
    std::optional<QString> customerTitleName;
    std::optional<QString> customerAddress1;
    std::optional<QString> customerAddress2;
    std::optional<QString> customerAddress3;
    std::optional<QString> customerZipCode;
    std::optional<QString> customerCity;
    std::optional<qint64> customerCountryId;
    std::optional<QString> customerCountryCode;
    std::optional<QString> customerCountryName;
    std::optional<qint64> customerGroupId;
    std::optional<QString> customerGroupCode;
    std::optional<QString> customerGroupName;
    std::optional<qint64> customerFamilyId;
    std::optional<QString> customerFamilyCode;
    std::optional<QString> customerFamilyName;
    std::optional<qint64> customerSubFamilyId;
    std::optional<QString> customerSubFamilyCode;
    std::optional<QString> customerSubFamilyName;
    qint64 customerVatApplianceId = 0;
    std::optional<qint64> customerTaxProfileId;
    std::optional<qint64> customerTariffId;
    std::optional<qint64> representativeId;
    std::optional<QString> representativeCode;
    std::optional<QString> representativeName;
    std::optional<ZavoDateTime> desiredDeliveryDate;
};

// The round instance the delivery goes with and the customer's delivery
// address record, between the contact and the delivery address snapshot.
struct SaleHeaderRound
{
    std::optional<qint64> deliveryRoundInstanceId;
    std::optional<qint64> deliveryRoundInstancePosition;
    qint64 deliveryId = 0;
};

// Segments, references and discount, then the margins the server computes.
struct SaleHeaderBilling
{
    std::optional<qint64> segmentId;
    std::optional<QString> segmentCode;
    std::optional<QString> segmentName;
    std::optional<qint64> billingSegmentId;
    std::optional<QString> billingSegmentCode;
    std::optional<QString> billingSegmentName;
    std::optional<QString> orderReference;
    std::optional<double> discount;
    std::optional<double> marginGrossAmount;
    std::optional<double> marginGrossPercent;
};

// When each printed document was last issued; null: never. Not compared.
struct SaleHeaderPrintDates
{
    std::optional<ZavoDateTime> printQuoteDate;
    std::optional<ZavoDateTime> printOrderDate;
    std::optional<ZavoDateTime> printPickingNoteDate;
    std::optional<ZavoDateTime> printDeliveryNoteDate;
    std::optional<ZavoDateTime> printProformaDate;
    std::optional<ZavoDateTime> printDSADate;
    std::optional<ZavoDateTime> printInvoiceDate;
};

// The header's status letters: "Q", "O", "P", "C", "F"; its source "MANUAL",
// "B2B", "EDI", "AI", "CRM" or "IMPORT".
struct SaleHeader
    : DocumentHeaderIdentity
    , SaleHeaderCustomer
    , DocumentHeaderContact
    , SaleHeaderRound
    , DocumentHeaderDelivery
    , SaleHeaderBilling
    , DocumentHeaderTotals
    , SaleHeaderPrintDates
    , DocumentHeaderAiAnalysis
{
    // child lists: absent stays absent
    std::optional<QList<SaleHeaderExtra>> extras;
    std::optional<QList<SaleDeposit>> deposits;
    std::optional<QList<SaleHeaderPackaging>> packagings;
    std::optional<QList<SaleTotalCost>> totalCosts;
    std::optional<QList<SaleUnitCost>> unitCosts;
    std::optional<QList<SaleTax>> taxes;
    std::optional<QList<SaleTax>> includedTaxes;
    std::optional<InvoiceInformation> invoice;
    std::optional<Indirect<SaleHeader>> parentDocument;
    std::optional<QList<FeeWaiverWarning>> feeWaiverWarnings;

    // A deep copy read back from this header's own encoding.
    SaleHeader clone() const;

    // What an edit can change. Row fields, the source and origin status,
    // margins, the deposit total, print dates, AI fields, taxes, the invoice and
    // the parent document do not count.
    bool operator==(const SaleHeader &other) const;
};

QString toString(const SaleTax &value);
QString toString(const SaleHeaderPackaging &value);
QString toString(const SaleHeaderExtra &value);
QString toString(const SaleHeader &value);

} // namespace zavo
