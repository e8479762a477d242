#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// Moves several sales documents, in the order given, to one round and date.
struct DeliveryRoundInstanceOrderTransferBatch
{
    QList<qint64> headerIds;
    qint64 targetRoundId = 0;
    QString targetDate; // "yyyy-MM-dd"
    std::optional<QString> transferReason;

    bool operator==(const DeliveryRoundInstanceOrderTransferBatch &) const = default;
};

QString toString(const DeliveryRoundInstanceOrderTransferBatch &value);

} // namespace zavo
