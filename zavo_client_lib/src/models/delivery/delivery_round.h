#pragma once

#include <QString>

#include <optional>

namespace zavo {

// A recurring delivery route with its weekdays and its usual driver and vehicle.
struct DeliveryRound
{
    qint64 id = 0;
    QString code;
    QString name;
    QString complements;
    bool actif = true;
    std::optional<qint64> delivererId; // a user identifier
    std::optional<QString> delivererName;
    std::optional<qint64> vehicleId;
    std::optional<QString> vehicleName;
    bool monday = false;
    bool tuesday = false;
    bool wednesday = false;
    bool thursday = false;
    bool friday = false;
    bool saturday = false;
    bool sunday = false;

    // Whether the round runs on `isoWeekday` (Monday 1 to Sunday 7).
    bool runsOn(int isoWeekday) const;

    bool operator==(const DeliveryRound &) const = default;
};

// No identifier and no active flag: the server sets both.
struct DeliveryRoundCreate
{
    QString code;
    QString name;
    QString complements;
    std::optional<qint64> delivererId;
    std::optional<qint64> vehicleId;
    bool monday = false;
    bool tuesday = false;
    bool wednesday = false;
    bool thursday = false;
    bool friday = false;
    bool saturday = false;
    bool sunday = false;

    bool operator==(const DeliveryRoundCreate &) const = default;
};

// The code and the active flag never change through an update.
struct DeliveryRoundUpdate
{
    qint64 roundId = 0;
    std::optional<qint64> delivererId;
    std::optional<qint64> vehicleId;
    QString name;
    QString complements;
    bool monday = false;
    bool tuesday = false;
    bool wednesday = false;
    bool thursday = false;
    bool friday = false;
    bool saturday = false;
    bool sunday = false;

    bool operator==(const DeliveryRoundUpdate &) const = default;
};

QString toString(const DeliveryRound &value);
QString toString(const DeliveryRoundCreate &value);
QString toString(const DeliveryRoundUpdate &value);

} // namespace zavo
