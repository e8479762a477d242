#pragma once

#include "models/product/product.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// One product chosen for counting in an inventory.
struct InventorySelectedProduct
{
    qint64 id = 0;
    qint64 headerId = 0; // the inventory
    qint64 productId = 0;
    std::optional<Product> product;

    bool operator==(const InventorySelectedProduct &) const = default;
};

// PUT "/Inventory/Product/Select": adds products to the selection or takes
// them out, by criteria, by listed products or all at once. Every key is
// written, null ones as null.
struct SelectionInventory
{
    qint64 inventoryId = 0;
    bool isSelection = true; // false: remove from the selection
    bool all = false;        // every product; criteria and productIds stay null
    std::optional<qint64> categoryId;
    std::optional<qint64> familyId;
    std::optional<qint64> subFamilyId;
    std::optional<qint64> supplierId;
    std::optional<qint64> brandId;
    std::optional<QList<qint64>> productIds; // null rather than empty

    bool operator==(const SelectionInventory &) const = default;
};

QString toString(const InventorySelectedProduct &value);
QString toString(const SelectionInventory &value);

} // namespace zavo
