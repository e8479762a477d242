#include "domains/product_collections.h"
#include "server_state.h"

namespace zavo::server {

std::vector<CollectionSchema> productSideCollections()
{
    CollectionSchema warehouses;
    warehouses.name = "Warehouse";
    warehouses.fields
        = {"id", "createDate", "createUser", "code", "name", "warehouseType", "aisles"};
    warehouses.textFields = {"code", "name"};

    CollectionSchema tariffs;
    tariffs.name = "TariffBase";
    tariffs.fields = {"id", "createDate", "createUser", "productId", "tariff", "tariffForecast"};
    // A new line takes its product's base price from its row.
    tariffs.indexedFields = {"productId"};
    tariffs.indexes = {{"productId"}};

    CollectionSchema stocks;
    stocks.name = "Stock";
    stocks.fields = {"id",
                     "createDate",
                     "createUser",
                     "productId",
                     "productCode",
                     "lotId",
                     "lotCode",
                     "warehouseId",
                     "state",
                     "lastInventoryDate",
                     "arrivalBox",
                     "arrivalUnit",
                     "arrivalWeight",
                     "arrivalVolume",
                     "salesBox",
                     "salesUnit",
                     "salesWeight",
                     "salesVolume",
                     "invCorrectionBox",
                     "invCorrectionUnit",
                     "invCorrectionWeight",
                     "invCorrectionVolume",
                     "totalBox",
                     "totalUnit",
                     "totalWeight",
                     "totalVolume",
                     "warehouse"};
    // What a row counts of movements and productions stays for the statistics:
    // the rows clients read carry the four causes above and the total only.
    for (const char *cause : {"movementIn", "movementOut", "productionInput", "productionOutput"})
        for (const char *measure : {"Box", "Unit", "Weight", "Volume"})
            stocks.hiddenFields.push_back(std::string(cause) + measure);
    // A lot's rows are read at every receipt, delivery and lot code given,
    // a product's with every product reply.
    stocks.indexedFields = {"lotId", "lotCode", "warehouseId", "productId"};
    stocks.indexes = {{"lotId"}, {"lotCode"}, {"warehouseId"}, {"productId"}};

    // The moves besides document lines, read product by product when its
    // prices are recalculated.
    CollectionSchema adjustments;
    adjustments.name = "StockAdjustment";
    adjustments.fields = {"id",
                          "createDate",
                          "createUser",
                          "productId",
                          "lotId",
                          "warehouseId",
                          "cause",
                          "box",
                          "unit",
                          "weight",
                          "volume"};
    adjustments.indexedFields = {"productId"};
    adjustments.indexes = {{"productId"}};

    CollectionSchema nomenclature;
    nomenclature.name = "EuNomenclature";
    nomenclature.fields = {"id", "code", "label", "supplementaryUnit", "children"};

    return {warehouses, tariffs, stocks, adjustments, nomenclature};
}

json nomenclatureTree(RequestContext &context)
{
    json roots = json::array();
    for (auto &root : context.state.store.all("EuNomenclature"))
        roots.push_back(std::move(root));
    return roots;
}

} // namespace zavo::server
