#pragma once

// The header of one purchase document (supplier quote, purchase order, goods
// receipt, supplier credit note) with its child rows. Its lines are
// ArrivalDetail and are always fetched apart.
// The arrival editor keeps a clone as its baseline and counts the document as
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

// One tax total of the document.
struct ArrivalTax
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 headerId = 0;
    qint64 taxEntryId = 0;
    std::optional<QString> code;
    std::optional<QString> name;
    QString unit;
    double taxEntryValue = 0;
    double taxEntryBase = 0;
    double taxEntryAmount = 0;
    std::optional<qint64> taxEntryApplianceId;
    QString taxEntryVatProductApplianceCode;
    QString taxEntryProductApplianceCode;
    QString taxType;

    bool operator==(const ArrivalTax &) const = default;
};

// Cost and deposit rows are the same on every kind of document.
using ArrivalDeposit = DocumentDeposit;
using ArrivalUnitCost = DocumentUnitCost;
using ArrivalTotalCost = DocumentTotalCost;

// The document's own fields between the shared identity and contact blocks:
// reception notes, discount and the supplier snapshot.
struct ArrivalHeaderSupplier
{
    std::optional<QString> receptionInfo;
    std::optional<QString> remark;
    std::optional<double> discount;
    qint64 supplierId = 0;
    std::optional<QString> supplierCode;
    std::optional<QString> supplierCompanyName;
    std::optional<QString> supplierCommercialName;
    std::optional<qint64> supplierTitleId;
    std::optional<QString> supplierTitleCode;
    std::optional<QString> supplierTitleName;
    std::optional<QString> supplierAddress1;
    std::optional<QString> supplierAddress2;
    std::optional<QString> supplierAddress3;
    std::optional<QString> supplierZipCode;
    std::optional<QString> supplierCity;
    std::optional<qint64> supplierCountryId;
    std::optional<QString> supplierCountryCode;
    std::optional<QString> supplierCountryName;
    qint64 supplierVatApplianceId = 0;
    std::optional<qint64> supplierTaxProfileId;
    std::optional<ZavoDateTime> desiredDeliveryDate;
};

// The supplier's reference of the delivery, after the reception address.
struct ArrivalHeaderReference
{
    std::optional<QString> orderReference;
};

// When each printed document was last issued; null: never. Not compared.
struct ArrivalHeaderPrintDates
{
    std::optional<ZavoDateTime> printQuoteDate;
    std::optional<ZavoDateTime> printOrderDate;
    std::optional<ZavoDateTime> printDeliveryNoteDate;
    std::optional<ZavoDateTime> printInvoiceDate;
};

// The header's status letters: "Q", "O", "P", "C", "V", "L"; its source
// "MANUAL", "AI" or "IMPORT". The reception address is in the delivery block.
struct ArrivalHeader
    : DocumentHeaderIdentity
    , ArrivalHeaderSupplier
    , DocumentHeaderContact
    , DocumentHeaderDelivery
    , ArrivalHeaderReference
    , DocumentHeaderTotals
    , ArrivalHeaderPrintDates
    , DocumentHeaderAiAnalysis
{
    // child lists: absent stays absent
    std::optional<QList<ArrivalTax>> taxes;
    std::optional<QList<ArrivalTax>> includedTaxes;
    std::optional<QList<ArrivalDeposit>> deposits;
    std::optional<QList<ArrivalTotalCost>> totalCosts;
    std::optional<QList<ArrivalUnitCost>> unitCosts;
    std::optional<InvoiceInformation> invoice;
    std::optional<Indirect<ArrivalHeader>> parentDocument; // on a credit note, the document it credits
    std::optional<QList<FeeWaiverWarning>> feeWaiverWarnings;

    // A placeholder shown until the real document is loaded.
    static ArrivalHeader create() { return ArrivalHeader{}; }

    // A deep copy read back from this header's own encoding.
    ArrivalHeader clone() const;

    // What an edit can change. Row fields, the source, type and origin status,
    // the deposit total, print dates, AI fields, taxes, the invoice and the
    // parent document do not count.
    bool operator==(const ArrivalHeader &other) const;
};

QString toString(const ArrivalTax &value);
QString toString(const ArrivalHeader &value);

} // namespace zavo
