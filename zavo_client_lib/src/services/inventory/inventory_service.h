#pragma once

#include "models/common/zavo_list.h"
#include "models/inventory/inventory.h"
#include "models/inventory/inventory_detail.h"
#include "models/inventory/inventory_filter.h"
#include "models/inventory/inventory_selection.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the server resource "/Inventory": stock-takes, the products
// chosen for counting, their lines and count entries. Preparation and
// termination send no body and may take up to ten minutes. Each operation
// sends one request and never throws.
class InventoryService
{
public:
    InventoryService() = delete;

    static QFuture<ZavoResponseDTO<ZavoList<Inventory>>> searchInventory(
        const InventoryFilter &filter);
    static QFuture<ZavoResponseDTO<Inventory>> getInventoryById(qint64 id);
    static QFuture<ZavoResponseDTO<Inventory>> createInventory(const InventoryCreate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteInventory(qint64 id);
    static QFuture<ZavoResponseDTO<bool>> prepareInventory(qint64 id);
    // onlyReprepare: rebuild the lines from the selection instead of finishing.
    static QFuture<ZavoResponseDTO<bool>> terminateInventory(qint64 id, bool onlyReprepare);

    static QFuture<ZavoResponseDTO<ZavoList<InventorySelectedProduct>>> getSelectedProducts(
        const InventoryProductFilter &filter);
    static QFuture<ZavoResponseDTO<bool>> selectProducts(const SelectionInventory &body);

    static QFuture<ZavoResponseDTO<ZavoList<InventoryDetail>>> getInventoryDetails(
        const InventoryDetailFilter &filter);
    static QFuture<ZavoResponseDTO<ZavoList<InventoryMovement>>> searchInventoryMovements(
        const InventoryMovementFilter &filter);
    static QFuture<ZavoResponseDTO<InventoryMovement>> addMovement(
        const InventoryMovementCreate &body);
    static QFuture<ZavoResponseDTO<bool>> removeMovement(qint64 movementId);
    // Gives every line still without a count entry a zero entry.
    static QFuture<ZavoResponseDTO<bool>> addMovementToDetailWithoutMovement(qint64 inventoryId);
};

} // namespace zavo
