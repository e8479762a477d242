#pragma once

#include "models/common/search_paging.h"
#include "models/delivery/delivery_round_instance_order_detail.h"
#include "models/sale/sale_header.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// What happened to one sales document of a run, as the deliverers' mobile
// application records it; `id` 0 is a document without a log yet.
struct DeliveryRoundInstanceOrder
{
    qint64 id = 0;
    qint64 instanceId = 0;
    qint64 headerId = 0;
    QString status; // "DELIVERED", "NOT_DELIVERED", "TRANSFERRED"; "" without a log
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<QString> comment;
    std::optional<QString> reason; // "UNABLE_TO_ACCESS", "REFUSED"
    bool signatureRefused = false;
    std::optional<QString> signerName;
    std::optional<SaleHeader> header;
    std::optional<QString> instanceDeliveryDate;
    std::optional<QString> roundCode;
    std::optional<QString> roundName;
    std::optional<QString> delivererName;
    qint64 totalPackages = 0;
    double totalWeight = 0;
    QList<DeliveryRoundInstanceOrderDetail> refusedDetails;

    bool operator==(const DeliveryRoundInstanceOrder &) const = default;
};

// POST "/Delivery/Instance/Order/Search": one run, or every run of a date.
struct DeliveryRoundInstanceOrderFilter : SearchPaging
{
    std::optional<qint64> instanceId;
    std::optional<QString> deliveryDate; // "yyyy-MM-dd"
    bool includeAllInstanceOrders = false;
    bool onlyLastPerHeader = true;
    bool showTransferred = true;

    bool operator==(const DeliveryRoundInstanceOrderFilter &) const = default;
};

QString toString(const DeliveryRoundInstanceOrder &value);
QString toString(const DeliveryRoundInstanceOrderFilter &value);

} // namespace zavo
