#pragma once

// The price and VAT rules sales and purchase lines are valued by alike.
#include "domains/document_json.h"
#include "envelope.h"

#include <cmath>
#include <map>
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

// A document's discount (`discount`, `discountRate` of its lines) shared
// between its VAT rates in cents, each rate taking its lines' share and the
// rate with the largest lines the cent the shares round away, so that the
// rates' bases, their lines less their shares, add up to the net.
template<class Rate>
std::map<Rate, double> discountShares(const std::map<Rate, double> &lines,
                                      double discountRate,
                                      double discount)
{
    std::map<Rate, double> shares;
    double shared = 0;
    const Rate *largest = nullptr;
    for (const auto &[rate, amount] : lines) {
        shares[rate] = round2(amount * discountRate);
        shared += shares[rate];
        if (!largest || std::abs(amount) > std::abs(lines.at(*largest)))
            largest = &rate;
    }
    if (largest)
        shares[*largest] += discount - shared;
    return shares;
}

} // namespace zavo::server
