#pragma once

#include "models/json/zavo_date_time.h"
#include "models/stock/warehouse.h"

#include <QString>

#include <optional>

namespace zavo {

// One stock-take of one warehouse. Its status is a single letter: "S" while
// the products to count are chosen, "P" once prepared and counted, "F" when
// finished. Only the server moves it from one status to the next.
struct Inventory
{
    qint64 id = 0;
    QString header;          // the inventory's number
    qint64 headerChrono = 0; // sequence behind the number; sent back, never shown
    ZavoDateTime date;
    QString status;
    qint64 warehouseId = 0;
    std::optional<Warehouse> warehouse;

    bool operator==(const Inventory &) const = default;
};

// POST "/Inventory/New".
struct InventoryCreate
{
    ZavoDateTime date; // the chosen day at the chosen time, local
    qint64 warehouseId = 0;

    bool operator==(const InventoryCreate &) const = default;
};

QString toString(const Inventory &value);
QString toString(const InventoryCreate &value);

} // namespace zavo
