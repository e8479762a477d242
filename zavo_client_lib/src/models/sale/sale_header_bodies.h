#pragma once

// Bodies that change a sales document at header level; encoded only.
#include "models/json/zavo_date_time.h"
#include "models/sale/sale_enums.h"
#include "models/sale/sale_header.h"
#include "models/trade_document/document_costs.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// POST "/Sale/New".
struct SaleHeaderCreate
{
    qint64 customerId = 0; // 0 until one is chosen
    ZavoDateTime desiredDeliveryDate;
    QString state; // an OrderStatusEnum code
    std::optional<qint64> documentLanguageIdentifier;

    // A body for a new document in `state`, asked for today at local midnight.
    static SaleHeaderCreate create(OrderStatusEnum state);
    static SaleHeaderCreate create(const QString &stateCode);

    bool operator==(const SaleHeaderCreate &other) const;
};

// PUT "/Sale/Update": the editable header fields.
struct SaleHeaderUpdate
{
    qint64 headerId = 0;
    std::optional<qint64> documentLanguageIdentifier;
    ZavoDateTime deliveryDate;
    std::optional<double> discount;
    std::optional<qint64> contactTitleId;
    std::optional<qint64> representativeId;
    std::optional<QString> contactLastname;
    std::optional<QString> contactFirstname;
    std::optional<QString> contactPhone;
    std::optional<QString> contactMobilePhone;
    std::optional<QString> contactEmail;
    std::optional<qint64> deliveryRoundId;
    qint64 deliveryId = 0;
    std::optional<QString> deliveryName;
    std::optional<QString> deliveryAddress1;
    std::optional<QString> deliveryAddress2;
    std::optional<QString> deliveryAddress3;
    std::optional<QString> deliveryZipCode;
    std::optional<QString> deliveryCity;
    std::optional<qint64> deliveryCountryId;
    std::optional<QString> deliveryInstructions;
    std::optional<QString> orderReference;
    std::optional<QString> preparationInfo;
    std::optional<QString> remark;
    bool isFigured = false;
    std::optional<QString> customerCompanyName;
    std::optional<QString> customerCommercialName;
    std::optional<QString> customerAddress1;
    std::optional<QString> customerAddress2;
    std::optional<QString> customerAddress3;
    std::optional<QString> customerZipcode; // sent with a lower-case "c"
    std::optional<QString> customerCity;
    std::optional<qint64> customerCountryId;
    std::optional<qint64> segmentId;
    std::optional<qint64> billingSegmentId;
    qint64 customerVatApplianceId = 0;
    std::optional<qint64> customerTaxProfileId;
    QString header;
    std::optional<QList<SaleHeaderExtra>> extras;
    std::optional<QList<SaleDeposit>> deposits;

    // The body of `header`; a header without delivery date takes the current
    // local date and time.
    static SaleHeaderUpdate fromDocument(const SaleHeader &header);

    bool operator==(const SaleHeaderUpdate &other) const;
};

// PUT "/Sale/UpdateCosts": the document's complete cost lists after an edit.
using UpdateSaleHeaderCosts = DocumentCostsUpdate;

// PUT "/Sale/UpdatePackagings": the complete packaging counts after an edit.
struct UpdateSaleHeaderPackagings
{
    qint64 headerId = 0;
    QList<SaleHeaderPackaging> packagings;
};

QString toString(const SaleHeaderCreate &value);
QString toString(const SaleHeaderUpdate &value);
QString toString(const UpdateSaleHeaderPackagings &value);

} // namespace zavo
