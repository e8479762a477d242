#pragma once

#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// One run of a round on one date. `status` is "PLANNED", "IN_PROGRESS",
// "COMPLETED" or any other text as received.
struct DeliveryRoundInstance
{
    qint64 id = 0;
    qint64 deliveryRoundId = 0;
    std::optional<QString> deliveryRoundCode;
    std::optional<QString> deliveryRoundName;
    QString deliveryDate; // the server's text, never parsed
    std::optional<qint64> delivererId;
    std::optional<QString> delivererName;
    std::optional<qint64> vehicleId;
    std::optional<QString> vehicleName;
    QString status;
    std::optional<ZavoDateTime> startedAt;
    std::optional<ZavoDateTime> completedAt;
    qint64 ordersCount = 0;
    double totalWeight = 0;
    qint64 totalPackages = 0;

    bool operator==(const DeliveryRoundInstance &) const = default;
};

QString toString(const DeliveryRoundInstance &value);

} // namespace zavo
