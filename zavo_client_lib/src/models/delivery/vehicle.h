#pragma once

#include <QString>

#include <optional>

namespace zavo {

// A delivery vehicle; rounds and runs name it by `id`.
struct Vehicle
{
    qint64 id = 0;
    QString code; // required
    QString name;
    QString complements;
    bool actif = true; // required
    std::optional<QString> registration;

    bool operator==(const Vehicle &) const = default;
};

// No active flag: a new vehicle is active.
struct VehicleCreate
{
    QString code;
    QString name;
    QString complements;
    std::optional<QString> registration;

    bool operator==(const VehicleCreate &) const = default;
};

// The code never changes; the active flag does, unlike a round's.
struct VehicleUpdate
{
    qint64 vehicleId = 0;
    QString name;
    QString complements;
    bool actif = true;
    std::optional<QString> registration;

    bool operator==(const VehicleUpdate &) const = default;
};

QString toString(const Vehicle &value);
QString toString(const VehicleCreate &value);
QString toString(const VehicleUpdate &value);

} // namespace zavo
