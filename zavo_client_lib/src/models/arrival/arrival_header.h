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

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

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

struct ArrivalHeader
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    std::optional<QString> createUserName;
    std::optional<QString> source; // "MANUAL", "AI", "IMPORT"
    std::optional<qint64> originId;
    std::optional<qint64> parentId;
    QString header; // the document number
    std::optional<qint64> headerChrono;
    std::optional<qint64> invoiceId; // null while not invoiced
    std::optional<ZavoDateTime> deliveryDate;
    QString type; // "ORDER" or "CREDIT_NOTE"
    std::optional<QString> creditNoteType;
    std::optional<QString> creditNoteReasonCode;
    std::optional<QString> creditNoteReasonName;
    QString statusOrigin;
    QString status; // "Q", "O", "P", "C", "V", "L"
    std::optional<qint64> docLanguageIdentifier;
    std::optional<QString> receptionInfo;
    std::optional<QString> remark;
    std::optional<double> discount;
    // supplier snapshot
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
    // supplier contact ("" when absent or null)
    std::optional<qint64> contactTitleId;
    std::optional<QString> contactTitleCode;
    std::optional<QString> contactTitleName;
    QString contactLastname;
    QString contactFirstname;
    QString contactPhone;
    QString contactMobilePhone;
    QString contactEmail;
    std::optional<qint64> deliveryRoundId;
    std::optional<QString> deliveryRoundCode;
    std::optional<QString> deliveryRoundName;
    // reception address ("" when absent or null)
    QString deliveryName;
    QString deliveryAddress1;
    QString deliveryAddress2;
    QString deliveryAddress3;
    QString deliveryZipCode;
    QString deliveryCity;
    std::optional<qint64> deliveryCountryId;
    std::optional<QString> deliveryCountryCode;
    std::optional<QString> deliveryCountryName;
    std::optional<QString> deliveryInstructions;
    std::optional<QString> orderReference;
    // computed by the server
    std::optional<double> totalAmountLines;
    std::optional<double> totalAmountTaxes;
    std::optional<double> totalAmountFees;
    std::optional<double> totalAmountCharges;
    std::optional<double> totalAmountDeposit;
    std::optional<double> totalAmountVat;
    std::optional<double> totalAmount;
    // when each printed document was last issued; null: never
    std::optional<ZavoDateTime> printQuoteDate;
    std::optional<ZavoDateTime> printOrderDate;
    std::optional<ZavoDateTime> printDeliveryNoteDate;
    std::optional<ZavoDateTime> printInvoiceDate;
    // AI analysis of the order
    std::optional<double> aiScore;
    std::optional<QString> aiShortComment;
    std::optional<QString> aiLongComment;
    std::optional<QString> aiStatus; // "TAGGED", "ANALYZED", "IN_RANGE", ...
    std::optional<ZavoDateTime> aiAnalysisDate;
    bool aiEmbeddingOutdated = false;
    bool aiCommentOutdated = false;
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
    auto props() const
    {
        return std::tie(originId,
                        parentId,
                        creditNoteType,
                        creditNoteReasonCode,
                        creditNoteReasonName,
                        header,
                        headerChrono,
                        invoiceId,
                        deliveryDate,
                        status,
                        docLanguageIdentifier,
                        receptionInfo,
                        remark,
                        discount,
                        supplierId,
                        supplierCode,
                        supplierCompanyName,
                        supplierCommercialName,
                        supplierTitleId,
                        supplierTitleCode,
                        supplierTitleName,
                        supplierAddress1,
                        supplierAddress2,
                        supplierAddress3,
                        supplierZipCode,
                        supplierCity,
                        supplierCountryId,
                        supplierCountryCode,
                        supplierCountryName,
                        supplierVatApplianceId,
                        supplierTaxProfileId,
                        desiredDeliveryDate,
                        contactTitleId,
                        contactTitleCode,
                        contactTitleName,
                        contactLastname,
                        contactFirstname,
                        contactPhone,
                        contactMobilePhone,
                        contactEmail,
                        deliveryRoundId,
                        deliveryRoundCode,
                        deliveryRoundName,
                        deliveryName,
                        deliveryAddress1,
                        deliveryAddress2,
                        deliveryAddress3,
                        deliveryZipCode,
                        deliveryCity,
                        deliveryCountryId,
                        deliveryCountryCode,
                        deliveryCountryName,
                        deliveryInstructions,
                        orderReference,
                        deposits,
                        totalCosts,
                        unitCosts,
                        totalAmountLines,
                        totalAmountTaxes,
                        totalAmountFees,
                        totalAmountCharges,
                        totalAmountVat,
                        totalAmount,
                        feeWaiverWarnings);
    }
    bool operator==(const ArrivalHeader &other) const;
};

QString toString(const ArrivalTax &value);
QString toString(const ArrivalHeader &value);

} // namespace zavo
