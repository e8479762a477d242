#pragma once

// What the sales-line search and the label and picking-note prints share for
// the warehouse's preparation: the lines whose preparation label was made,
// the order of labels by header and product keys, the picking notes printed.
#include "domains/paged_list.h"
#include "envelope.h"

#include <vector>

namespace zavo::server {
struct ServerState;
}

namespace zavo::server::sales {

// "preparationPinsExported" of a line search: true keeps the lines whose label
// was made, false the others; absent or null keeps every line.
bool preparationPinsMatch(const json &body, const json &line);

// The "_SortBy" of a line search, where the label keys of the header
// ("delivery_date", "customer_id", "delivery_round_code"), of the product's
// workshop ("workshop_code") and of the line ("product_code",
// "product_label") sort too. Adds the sort values they need to `lines`; the
// line replies leave them out.
std::vector<SortKey> preparationLineOrder(ServerState &state,
                                          const json &body,
                                          std::vector<json> &lines);

void markPreparationPinsExported(ServerState &state, long long lineId);
void markPickingNotePrinted(ServerState &state, long long headerId);

} // namespace zavo::server::sales
