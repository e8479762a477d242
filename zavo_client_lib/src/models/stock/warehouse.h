#pragma once

#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

// The tax status of a warehouse, by its type code.
enum class WarehouseTypeEnum { standard, fiscal, customs };

// "STANDARD", "E1", "E2".
QString warehouseTypeCode(WarehouseTypeEnum type);
// The type of a code, compared exactly; nothing for another code.
std::optional<WarehouseTypeEnum> warehouseTypeFromCode(const QString &code);
// "Standard", "Fiscal", "Douanier"; an unknown code is shown as itself.
QString warehouseTypeLabel(const QString &code);

// A location of an aisle: an item of the value list "STOCK_LOCATION".
struct WarehouseLocation
{
    qint64 id = 0;
    QString code;
    QString name;        // "" when absent or null
    QString complements; // "" when absent or null
    bool actif = true;
    std::optional<qint64> position;

    auto props() const { return std::tie(id, code, name, complements, position); }
    bool operator==(const WarehouseLocation &other) const;
};

// An aisle of a warehouse: an item of the value list "STOCK_AISLE"; its
// locations in preparation-route order.
struct WarehouseAisle
{
    qint64 id = 0;
    QString code;
    QString name;
    QString complements;
    bool actif = true;
    std::optional<qint64> position;
    QList<WarehouseLocation> locations; // empty when absent or null

    auto props() const { return std::tie(id, code, name, complements, position, locations); }
    bool operator==(const WarehouseAisle &other) const;
};

// A warehouse, as nested in products, stock rows and document lines; its
// aisles in preparation-route order.
struct Warehouse
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name;                 // "" when absent or null
    QString warehouseType;        // "STANDARD", "E1", "E2"; another code is kept as sent
    QList<WarehouseAisle> aisles; // empty when absent or null

    bool operator==(const Warehouse &) const = default;
};

struct WarehouseFilter : SearchPaging
{
    std::optional<QString> search;
    std::optional<QList<QString>> warehouseTypes;
    std::optional<QList<QString>> lots;

    bool operator==(const WarehouseFilter &) const = default;
};

struct WarehouseCreate
{
    QString code;
    QString name;
    QString warehouseType;
};

// Saves the name and the route: aisles and locations in their new order,
// each position as it was received.
struct WarehouseUpdate
{
    qint64 warehouseId = 0;
    QString name;
    QList<WarehouseAisle> aisles;
};

QString toString(WarehouseTypeEnum value);
QString toString(const WarehouseLocation &value);
QString toString(const WarehouseAisle &value);
QString toString(const Warehouse &value);
QString toString(const WarehouseFilter &value);
QString toString(const WarehouseCreate &value);
QString toString(const WarehouseUpdate &value);

} // namespace zavo
