#pragma once

#include <QString>

#include <optional>

namespace zavo {

// A stop of a round: a customer delivery address that names the round.
struct DeliveryRoundAddress
{
    qint64 addressId = 0;
    qint64 customerId = 0;
    std::optional<QString> customerCode;
    std::optional<QString> customerName;
    std::optional<QString> addressName;
    std::optional<QString> address1;
    std::optional<QString> zipcode;
    std::optional<QString> city;
    std::optional<QString> deliveryInstructions;
    std::optional<qint64> position; // as the server numbers it

    bool operator==(const DeliveryRoundAddress &) const = default;
};

QString toString(const DeliveryRoundAddress &value);

} // namespace zavo
