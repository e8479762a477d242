/*
 * Turns one set of line values into the body of a create or an update request. Both start with
 * their own id, go through fillShared for the common values, then add what only they carry.
 * Nothing is computed or checked on the way, so the payload must already hold its final figures,
 * with the weight net of tare.
 */
#include "pages/sale/sale_detail_view/line_editing/sale_line_payload.h"

#include "helpers/document_line_fields.h"

namespace zavo {

namespace {

// What both request bodies carry the same way.
template<class Body>
void fillShared(const SaleLinePayload &payload, qint64 productId, Body &body)
{
    // A template because the two bodies are separate types; each must have members with these
    // names.
    body.productId = productId;
    body.lotId = payload.lotId;
    body.status = payload.status;
    body.label1 = payload.label1;
    body.label2 = payload.label2;
    body.warehouseId = payload.warehouseId;
    document_line::takeQuantitiesAndPrice(body, payload);
    body.tare = payload.tare;
    body.waste = payload.waste;
    body.isNetWeightPrice = payload.isNetWeightPrice;
    body.isFree = payload.isFree;
    body.purchasePrice = payload.purchasePrice;
    body.entryMode = QStringLiteral("UNIT");
    body.supplierId = payload.supplierId;
    body.originId = payload.originId;
    body.remainder = payload.remainder;
}

} // namespace

NewSaleDetail SaleLinePayload::toNew(qint64 headerId, qint64 productId) const
{
    NewSaleDetail body;
    body.headerId = headerId;
    fillShared(*this, productId, body);
    body.commentCode = commentCode;
    body.preparationInstructions1 = preparationInstructions1;
    body.preparationInstructions2 = preparationInstructions2;
    return body;
}

UpdateSaleDetail SaleLinePayload::toUpdate(qint64 detailId, qint64 productId) const
{
    UpdateSaleDetail body;
    body.detailId = detailId;
    fillShared(*this, productId, body);
    // Unset instructions are sent as empty text here, whereas a new line passes them on unset.
    body.preparationInstructions1 = preparationInstructions1.value_or(QString());
    body.preparationInstructions2 = preparationInstructions2.value_or(QString());
    body.parts = parts;
    return body;
}

} // namespace zavo
