#pragma once

// Bodies that create or change a purchase document at header level; encoded only.
#include "models/arrival/arrival_header.h"
#include "models/json/zavo_date_time.h"
#include "models/sale/sale_enums.h"
#include "models/trade_document/document_costs.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

// POST "/Arrival/New".
struct ArrivalHeaderCreate
{
    qint64 supplierId = 0; // 0 until the caller sets the chosen supplier
    ZavoDateTime desiredDeliveryDate;
    QString state; // "Q" quote, "O" order, "C" received arrival
    std::optional<qint64> documentLanguageIdentifier;

    // A body for a new document in `state`, asked for today at local midnight.
    static ArrivalHeaderCreate create(OrderStatusEnum state);
    static ArrivalHeaderCreate create(const QString &stateCode);

    bool operator==(const ArrivalHeaderCreate &) const = default;
};

// PUT "/Arrival/Update": the editable header fields.
struct ArrivalHeaderUpdate
{
    qint64 headerId = 0;
    std::optional<qint64> documentLanguageIdentifier;
    ZavoDateTime deliveryDate;
    std::optional<double> discount;
    std::optional<qint64> contactTitleId;
    QString contactLastname;
    QString contactFirstname;
    QString contactPhone;
    QString contactMobilePhone;
    QString contactEmail;
    std::optional<qint64> deliveryRoundId;
    QString deliveryName;
    QString deliveryAddress1;
    QString deliveryAddress2;
    QString deliveryAddress3;
    QString deliveryZipCode;
    QString deliveryCity;
    std::optional<qint64> deliveryCountryId;
    qint64 supplierVatApplianceId = 0;
    std::optional<qint64> supplierTaxProfileId;
    std::optional<QString> orderReference;
    std::optional<QString> receptionInfo;
    std::optional<QString> remark;
    QString header;
    std::optional<QList<ArrivalDeposit>> deposits; // the full list, replacing the stored one

    // The body that saves `document`. It carries the document's language, so
    // saving the header never drops it; a missing delivery date becomes now.
    static ArrivalHeaderUpdate fromDocument(const ArrivalHeader &document);

    bool operator==(const ArrivalHeaderUpdate &) const = default;
};

// PUT "/Arrival/UpdateCosts": replaces every cost of a document.
using UpdateArrivalHeaderCosts = DocumentCostsUpdate;

QString toString(const ArrivalHeaderCreate &value);
QString toString(const ArrivalHeaderUpdate &value);

} // namespace zavo
