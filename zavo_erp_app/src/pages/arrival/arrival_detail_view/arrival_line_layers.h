#pragma once
#include "models/arrival/arrival_detail.h"

namespace zavo::arrival_line_layers {

// An ordered or quoted line is entered with the quantities and prices of its
// order or quote.
template<class Layer>
void takeLayerQuantities(ArrivalDetail &line, const Layer &layer)
{
    line.tare = layer.tare;
    line.box = layer.box;
    line.unit = layer.unit;
    line.weight = layer.weight;
    line.volume = layer.volume;
    line.priceEntry = layer.priceEntry;
    line.discount = layer.discount;
}

} // namespace zavo::arrival_line_layers
