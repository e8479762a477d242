#pragma once

// The lines of a production order: what it consumes (products from their
// lots, and resources) and what it makes. The order page edits them in place.
#include "models/json/zavo_date_time.h"
#include "models/product/product.h"
#include "models/stock/lot.h"
#include "models/stock/warehouse.h"
#include "models/unit/unit.h"
#include "models/value_list/value_item.h"

#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

// Line-type codes of input lines.
namespace ManufacturingLineType {
inline const QString consumable = QStringLiteral("CONSUMABLE");
inline const QString component = QStringLiteral("COMPONENT");
inline const QString resource = QStringLiteral("RESOURCE");
} // namespace ManufacturingLineType

struct ManufacturingProductionInput
{
    qint64 id = 0; // 0 for a line not yet stored
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 manufacturingProductionId = 0;
    QString lineType;
    std::optional<qint64> productId; // null on a resource line
    std::optional<qint64> lotId;
    std::optional<qint64> warehouseId;
    std::optional<qint64> resourceId;
    std::optional<double> boxPlanned;
    double boxActual = 0;
    std::optional<double> unitPlanned;
    double unitActual = 0;
    std::optional<double> weightPlanned;
    double weightActual = 0;
    std::optional<qint64> unitId;
    std::optional<double> unitCost;
    std::optional<double> totalAmount;
    std::optional<Unit> unit;
    std::optional<Product> product;
    std::optional<ValueItem> resource;
    std::optional<Lot> lot;
    std::optional<Warehouse> warehouse;

    // A line not yet typed: no identifiers, every quantity and cost at 0.
    static ManufacturingProductionInput create();

    // Own values only; the nested records do not count.
    auto props() const
    {
        return std::tie(id,
                        manufacturingProductionId,
                        lineType,
                        productId,
                        lotId,
                        warehouseId,
                        resourceId,
                        boxPlanned,
                        boxActual,
                        unitPlanned,
                        unitActual,
                        weightPlanned,
                        weightActual,
                        unitId,
                        unitCost,
                        totalAmount);
    }
    bool operator==(const ManufacturingProductionInput &other) const;
};

struct ManufacturingProductionOutput
{
    qint64 id = 0; // 0 for a line not yet stored
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 manufacturingProductionId = 0;
    qint64 productId = 0;
    std::optional<qint64> lotId; // the lot made, once the order is finished
    std::optional<double> boxPlanned;
    double boxActual = 0;
    std::optional<double> unitPlanned;
    double unitActual = 0;
    std::optional<double> weightPlanned;
    double weightActual = 0;
    double costAllocationPercent = 0;
    qint64 unitId = 0;
    std::optional<double> unitCost;
    std::optional<double> totalAmount;
    qint64 warehouseId = 0;
    std::optional<Unit> unit;
    std::optional<Product> product;
    std::optional<Lot> lot;
    std::optional<Warehouse> warehouse;

    static ManufacturingProductionOutput create();

    auto props() const
    {
        return std::tie(id,
                        manufacturingProductionId,
                        productId,
                        lotId,
                        boxPlanned,
                        boxActual,
                        unitPlanned,
                        unitActual,
                        weightPlanned,
                        weightActual,
                        costAllocationPercent,
                        unitId,
                        unitCost,
                        totalAmount,
                        warehouseId);
    }
    bool operator==(const ManufacturingProductionOutput &other) const;
};

QString toString(const ManufacturingProductionInput &value);
QString toString(const ManufacturingProductionOutput &value);

} // namespace zavo
