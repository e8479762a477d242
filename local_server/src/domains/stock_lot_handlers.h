#pragma once

// What the files of the lots resource share beyond stock_records.h: the
// extension a lot takes from its product (stock.cpp) and the handlers of
// stock_lots.cpp that the domain lists.
#include "domain.h"

namespace zavo::server::stock {

// The lot's extension: the product's classification, durations, packing and
// units, as the lot keeps them.
json lotExtensionFor(ServerState &state, const json &product, long long lotId);

json getLotByCode(RequestContext &context);
json getLotById(RequestContext &context);
json searchLots(RequestContext &context);
json updateLot(RequestContext &context);
json updateAttributes(RequestContext &context);
json settleLots(RequestContext &context);
json recalculate(RequestContext &context);
json recalculateAll(RequestContext &context);

} // namespace zavo::server::stock
