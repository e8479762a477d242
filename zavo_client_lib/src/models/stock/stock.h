#pragma once

#include "models/json/zavo_date_time.h"
#include "models/stock/warehouse.h"

#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

// One stock row of a product: by lot and warehouse, the quantities received,
// sold, corrected by inventories and held, in boxes, units, weight and volume.
struct Stock
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 productId = 0;
    QString productCode;
    std::optional<qint64> lotId;
    std::optional<QString> lotCode;
    std::optional<qint64> warehouseId;
    QString state = QStringLiteral("1"); // when absent or null
    std::optional<ZavoDateTime> lastInventoryDate;
    double arrivalBox = 0;
    double arrivalUnit = 0;
    double arrivalWeight = 0;
    double arrivalVolume = 0;
    double salesBox = 0;
    double salesUnit = 0;
    double salesWeight = 0;
    double salesVolume = 0;
    double invCorrectionBox = 0;
    double invCorrectionUnit = 0;
    double invCorrectionWeight = 0;
    double invCorrectionVolume = 0;
    double totalBox = 0;
    double totalUnit = 0;
    double totalWeight = 0;
    double totalVolume = 0;
    std::optional<Warehouse> warehouse;

    // The row fields and the nested warehouse do not count.
    auto props() const
    {
        return std::tie(productId,
                        productCode,
                        lotId,
                        lotCode,
                        warehouseId,
                        state,
                        lastInventoryDate,
                        arrivalBox,
                        arrivalUnit,
                        arrivalWeight,
                        arrivalVolume,
                        salesBox,
                        salesUnit,
                        salesWeight,
                        salesVolume,
                        invCorrectionBox,
                        invCorrectionUnit,
                        invCorrectionWeight,
                        invCorrectionVolume,
                        totalBox,
                        totalUnit,
                        totalWeight,
                        totalVolume);
    }
    bool operator==(const Stock &other) const;
};

QString toString(const Stock &value);

} // namespace zavo
