#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace zavo {

// Changes the driver and vehicle of one run; none clears them.
struct DeliveryRoundInstanceUpdate
{
    qint64 instanceId = 0;
    std::optional<qint64> delivererId;
    std::optional<qint64> vehicleId;

    bool operator==(const DeliveryRoundInstanceUpdate &) const = default;
};

inline size_t qHash(const DeliveryRoundInstanceUpdate &value, size_t seed = 0)
{
    // The type takes part so that an update never hashes like its bare fields.
    return qHashMulti(seed,
                      QByteArrayView("DeliveryRoundInstanceUpdate"),
                      value.instanceId,
                      value.delivererId.has_value(),
                      value.delivererId.value_or(0),
                      value.vehicleId.has_value(),
                      value.vehicleId.value_or(0));
}

QString toString(const DeliveryRoundInstanceUpdate &value);

} // namespace zavo
