/*
 * Supplies the warehouse, aisle and location lists by reading the warehouses with their nested
 * aisles and locations, then flattening the level asked for into value items. Each item carries
 * the id of the record above it, which lets a field follow its parent. One backend is built on
 * first use and shared by later callers.
 */
#include "pages/product/product_detail_view/product_storage_backend.h"

#include "models/stock/warehouse.h"
#include "models/value_list/e_type_list.h"
#include "services/stock/stock_service.h"

namespace zavo {

namespace {

ValueItem storageItem(qint64 id,
                      const QString &code,
                      const QString &name,
                      std::optional<qint64> parent)
{
    ValueItem item;
    item.id = id;
    item.code = code;
    item.name = name;
    item.dependanceId = parent;
    return item;
}

// The warehouses, the aisles of one warehouse or the locations of one aisle.
QList<ValueItem> storageItems(const QList<Warehouse> &warehouses,
                              const QString &listCode,
                              std::optional<qint64> parentId)
{
    // Any list code other than the warehouse and aisle ones falls through to the locations.
    QList<ValueItem> items;
    for (const Warehouse &warehouse : warehouses) {
        if (listCode == code(ETypeList::warehouse)) {
            items.append(storageItem(warehouse.id, warehouse.code, warehouse.name, std::nullopt));
            continue;
        }
        for (const WarehouseAisle &aisle : warehouse.aisles) {
            if (listCode == code(ETypeList::stockAisle)) {
                // Without a parent the aisles of every warehouse are listed; with parent 3, only
                // those of warehouse 3.
                if (!parentId || *parentId == warehouse.id)
                    items.append(storageItem(aisle.id, aisle.code, aisle.name, warehouse.id));
                continue;
            }
            // For locations the parent is an aisle id, not a warehouse id.
            if (parentId && *parentId != aisle.id)
                continue;
            for (const WarehouseLocation &location : aisle.locations)
                items.append(storageItem(location.id, location.code, location.name, aisle.id));
        }
    }
    return items;
}

} // namespace

ValueListBackendPtr productStorageBackend()
{
    static const ValueListBackendPtr backend = [] {
        // The standard backend is copied, so that only this copy reads its lists from the
        // warehouses and the other fields keep their standard behaviour.
        auto made = std::make_shared<ValueListBackend>(*ValueListBackend::standard());
        made->getValueList = [](const QString &listCode, std::optional<qint64> parentId) {
            WarehouseFilter filter;
            filter.page = 1;
            filter.take = -1;
            return StockService::getWarehouses(filter).then(
                [listCode, parentId](const ZavoResponseDTO<ZavoList<Warehouse>> &answer) {
                    ZavoResponseDTO<QList<ValueItem>> items;
                    // The error is passed on and the response left unset on failure, so a failed
                    // read stays distinct from an empty list.
                    items.error = answer.error;
                    if (answer.response)
                        items.response = storageItems(answer.response->dataList, listCode, parentId);
                    return items;
                });
        };
        return ValueListBackendPtr(made);
    }();
    return backend;
}

} // namespace zavo
