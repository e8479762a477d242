#include "pages/sale/sale_detail_view/line_editing/sale_line_payload.h"

namespace zavo {

NewSaleDetail SaleLinePayload::toNew(qint64 headerId, qint64 productId) const
{
    NewSaleDetail body;
    body.headerId = headerId;
    body.productId = productId;
    body.commentCode = commentCode;
    body.lotId = lotId;
    body.status = status;
    body.label1 = label1;
    body.label2 = label2;
    body.warehouseId = warehouseId;
    body.preparationInstructions1 = preparationInstructions1;
    body.preparationInstructions2 = preparationInstructions2;
    body.tare = tare;
    body.box = box;
    body.unit = unit;
    body.weight = weight;
    body.waste = waste;
    body.volume = volume;
    body.priceEntry = priceEntry;
    body.isNetWeightPrice = isNetWeightPrice;
    body.isFree = isFree;
    body.purchasePrice = purchasePrice;
    body.discount = discount;
    body.entryMode = QStringLiteral("UNIT");
    body.supplierId = supplierId;
    body.originId = originId;
    body.remainder = remainder;
    return body;
}

UpdateSaleDetail SaleLinePayload::toUpdate(qint64 detailId, qint64 productId) const
{
    UpdateSaleDetail body;
    body.detailId = detailId;
    body.productId = productId;
    body.lotId = lotId;
    body.status = status;
    body.label1 = label1;
    body.label2 = label2;
    body.preparationInstructions1 = preparationInstructions1.value_or(QString());
    body.preparationInstructions2 = preparationInstructions2.value_or(QString());
    body.tare = tare;
    body.box = box;
    body.unit = unit;
    body.weight = weight;
    body.waste = waste;
    body.volume = volume;
    body.priceEntry = priceEntry;
    body.isNetWeightPrice = isNetWeightPrice;
    body.isFree = isFree;
    body.purchasePrice = purchasePrice;
    body.discount = discount;
    body.entryMode = QStringLiteral("UNIT");
    body.supplierId = supplierId;
    body.originId = originId;
    body.warehouseId = warehouseId;
    body.parts = parts;
    body.remainder = remainder;
    return body;
}

} // namespace zavo
