#pragma once

// The price and VAT rules sales and purchase lines are valued by alike.
#include "envelope.h"

#include <string>

namespace zavo::server {

struct ServerState;

inline constexpr const char *kVatRateCollection = "VatRate";

struct Vat
{
    json id; // the rate row, or null
    double rate = 0;
    std::string appliance; // product VAT regime's label, as a summary shows it
};

// The VAT rate of a product regime for a partner's regime: the row naming
// both, else the product regime's general row, else none (rate 0).
Vat vatFor(ServerState &state, const json &productAppliance, const json &partnerAppliance);

// The code of a value-list item; "" when there is none.
std::string itemCode(ServerState &state, const json &id);
// The name a user reads of a value-list item (its code when it has no
// name); "" when there is none.
std::string itemLabel(ServerState &state, const json &id);

// The unit price of a layer after its discount, rounded to the layer's
// price decimals (2 when unset); 0 for a free line.
// The decimals a line's prices are kept to: its own, else the three its
// price field takes when the product names none.
int priceDecimals(const json &layer);
double netPrice(const json &layer);

} // namespace zavo::server
