#pragma once

#include <QString>

#include <optional>

namespace zavo {

// Moves one sales document to another round or date.
struct DeliveryRoundInstanceOrderTransfer
{
    qint64 headerId = 0;
    qint64 targetRoundId = 0;
    QString targetDate; // "yyyy-MM-dd"
    std::optional<QString> transferReason;

    bool operator==(const DeliveryRoundInstanceOrderTransfer &) const = default;
};

QString toString(const DeliveryRoundInstanceOrderTransfer &value);

} // namespace zavo
