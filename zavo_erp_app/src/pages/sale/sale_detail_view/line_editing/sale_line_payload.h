#pragma once

// The values one save of a sale line sends, and the two request bodies made
// from them. The weight is always net of the tare sent beside it.
#include "models/sale/sale_detail_bodies.h"
#include "models/sale/sale_detail_sub_records.h"
#include "models/sale/sale_remainder.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

struct SaleLinePayload
{
    QString status;
    double tare = 0;
    double box = 0;
    double unit = 0;
    double weight = 0; // net of `tare`
    double volume = 0;
    std::optional<double> waste; // only for fish net-weight billing
    std::optional<qint64> lotId;
    std::optional<qint64> warehouseId;
    std::optional<qint64> supplierId;
    std::optional<qint64> originId;
    double priceEntry = 0;
    double discount = 0;
    bool isNetWeightPrice = false;
    bool isFree = false;
    QString label1;
    QString label2;
    std::optional<QString> preparationInstructions1;
    std::optional<QString> preparationInstructions2;
    std::optional<QString> commentCode; // the text of a comment line
    std::optional<double> purchasePrice;
    std::optional<SaleRemainder> remainder;
    std::optional<QList<SaleDetailPart>> parts;

    // A new line never carries its weighed parts.
    NewSaleDetail toNew(qint64 headerId, qint64 productId) const;
    // An update never carries the comment text.
    UpdateSaleDetail toUpdate(qint64 detailId, qint64 productId) const;
};

} // namespace zavo
