#pragma once

#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// POST "/Inventory/Search"; the list starts from page 1, 13 rows, date descending.
struct InventoryFilter : SearchPaging
{
    std::optional<QString> search;
    std::optional<QList<QString>> status; // "S", "P", "F"
    std::optional<ZavoDateTime> dateFrom; // "date_from"
    std::optional<ZavoDateTime> dateTo;   // "date_to"
};

// POST "/Inventory/Detail/Search". Encoded only.
struct InventoryDetailFilter : SearchPaging
{
    qint64 inventoryId = 0;
    std::optional<qint64> productId;
    std::optional<qint64> lotId;
};

// POST "/Inventory/Movement/Search".
struct InventoryMovementFilter : SearchPaging
{
    qint64 inventoryId = 0;
};

// POST "/Inventory/Product/GetSelected".
struct InventoryProductFilter : SearchPaging
{
    qint64 inventoryId = 0;
};

QString toString(const InventoryFilter &value);
QString toString(const InventoryDetailFilter &value);
QString toString(const InventoryMovementFilter &value);
QString toString(const InventoryProductFilter &value);

} // namespace zavo
