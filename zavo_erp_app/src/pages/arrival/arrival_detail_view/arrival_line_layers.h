#pragma once
#include "helpers/document_line_fields.h"
#include "models/arrival/arrival_detail.h"

namespace zavo::arrival_line_layers {

// An ordered or quoted line is entered with the quantities and prices of its
// order or quote.
template<class Layer>
void takeLayerQuantities(ArrivalDetail &line, const Layer &layer)
{
    line.tare = layer.tare;
    document_line::takeQuantitiesAndPrice(line, layer);
}

// A listed line as it is entered: an ordered one ("N") with its order's
// quantities, prices and packaging (buy unit), and its order's lot when the
// order names one (else its own, which carries the traceability attributes to
// answer on receipt); a quoted one ("Q") with its quote's values and no lot.
inline void takeOrderedOrQuoted(ArrivalDetail &line)
{
    if (line.status == u"N" && line.orderDetail) {
        const ArrivalOrderDetail &order = *line.orderDetail;
        takeLayerQuantities(line, order);
        if (order.lot || order.lotId || order.lotCode) {
            line.lotId = order.lotId;
            line.lotCode = order.lotCode;
            line.lot = order.lot;
        }
        if (order.detailExtension)
            line.detailExtension = order.detailExtension;
    } else if (line.status == u"Q") {
        if (line.quoteDetail) {
            takeLayerQuantities(line, *line.quoteDetail);
            if (line.quoteDetail->detailExtension)
                line.detailExtension = line.quoteDetail->detailExtension;
        }
        line.lotId.reset();
        line.lotCode.reset();
    }
}

} // namespace zavo::arrival_line_layers
