#pragma once

// The blocks a sales and a purchase document header share. A header is its
// blocks in the order its keys travel (the shared ones here, its own between
// them: the party snapshot, print dates...) followed by its child lists; the
// JSON keys are the members' names. Each block says which of its fields count
// when the editor compares a working copy with its baseline (the rules in
// document_header_blocks_codec.h; the headers' equality is generated from
// their description).
#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// Which document this is, where it comes from and where it stands.
struct DocumentHeaderIdentity
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    std::optional<QString> createUserName;
    std::optional<QString> source; // "MANUAL", "AI", "IMPORT", ...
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
    QString status; // the status letter of the document's kind
    std::optional<qint64> docLanguageIdentifier;
};

// The contact snapshot ("" when absent or null) and the delivery round.
struct DocumentHeaderContact
{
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
};

// The delivery (or reception) address snapshot; texts are "" when absent or null.
struct DocumentHeaderDelivery
{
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
};

// The totals the server computes.
struct DocumentHeaderTotals
{
    std::optional<double> totalAmountLines;
    std::optional<double> totalAmountTaxes;
    std::optional<double> totalAmountFees;
    std::optional<double> totalAmountCharges;
    std::optional<double> totalAmountDeposit;
    std::optional<double> totalAmountVat;
    std::optional<double> totalAmount;
};

// The AI analysis of the document.
struct DocumentHeaderAiAnalysis
{
    std::optional<double> aiScore;
    std::optional<QString> aiShortComment;
    std::optional<QString> aiLongComment;
    std::optional<QString> aiStatus; // "TAGGED", "ANALYZED", "IN_RANGE", ...
    std::optional<ZavoDateTime> aiAnalysisDate;
    bool aiEmbeddingOutdated = false;
    bool aiCommentOutdated = false;
};

} // namespace zavo
