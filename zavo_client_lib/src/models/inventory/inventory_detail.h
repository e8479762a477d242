#pragma once

#include "models/json/zavo_date_time.h"
#include "models/stock/lot.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

// One count entry on an inventory line, in the unit it was entered in.
struct InventoryMovement
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    std::optional<QString> createUserName;
    ZavoDateTime entryDate;
    qint64 productId = 0;
    QString productCode;
    std::optional<qint64> lotId;
    QString label1;
    QString label2;
    double box = 0;
    double unit = 0;
    double weight = 0;
    double volume = 0;
    qint64 unitId = 0;
    QString unitCode;
    QString unitBase;
    bool isManual = false; // carried as the server sends it
    std::optional<Lot> lot;

    // Who created the entry, when, and its lot record do not make it another entry.
    auto props() const
    {
        return std::tie(id, createUserName, entryDate, productId, productCode, lotId, label1,
                        label2, box, unit, weight, volume, unitId, unitCode, unitBase, isManual);
    }
    bool operator==(const InventoryMovement &other) const { return props() == other.props(); }
};

// POST "/Inventory/Movement/Add": a new count entry, "lotId" written even when null.
struct InventoryMovementCreate
{
    qint64 inventoryId = 0;
    qint64 productId = 0;
    std::optional<qint64> lotId;
    double box = 0;
    double unit = 0;
    double weight = 0;
    double volume = 0;
    qint64 unitId = 0;

    bool operator==(const InventoryMovementCreate &) const = default;
};

// One line of an inventory: a product, or one lot of it, with its counted
// quantities beside the theoretical stock frozen when it was prepared.
struct InventoryDetail
{
    qint64 id = 0;
    qint64 productId = 0;
    QString productCode;
    std::optional<qint64> lotId;
    std::optional<QString> label1;
    std::optional<QString> label2;
    std::optional<qint64> warehouseId;
    std::optional<qint64> categoryId;
    std::optional<QString> categoryCode;
    std::optional<qint64> familyId;
    std::optional<QString> familyCode;
    std::optional<qint64> subFamilyId;
    std::optional<QString> subFamilyCode;
    qint64 buyUnitId = 0; // count entries are recorded in the buy unit
    QString buyUnitCode;
    QString buyUnitBase;
    double box = 0;
    double unit = 0;
    double weight = 0;
    double volume = 0;
    double theoreticalBox = 0;
    double theoreticalUnit = 0;
    double theoreticalWeight = 0;
    double theoreticalVolume = 0;
    QList<InventoryMovement> movements;
    std::optional<Lot> lot;

    bool operator==(const InventoryDetail &) const = default;
};

QString toString(const InventoryMovement &value);
QString toString(const InventoryMovementCreate &value);
QString toString(const InventoryDetail &value);

} // namespace zavo
