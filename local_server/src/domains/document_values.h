#pragma once

// The price and VAT rules sales and purchase lines are valued by alike.
#include "domains/document_json.h"
#include "envelope.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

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

// The id of the normal product VAT regime; 0 when the folder has none.
long long normalApplianceId(ServerState &state);
// The product VAT regime a fee is billed under: its own, else the normal one.
json feeApplianceOf(ServerState &state, const json &cost);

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

// `amount` less `discountPercent` %, unrounded.
double lessDiscount(double amount, double discountPercent);
// An amount less its document's discount (`discount`, a percent), unrounded.
double lessDocumentDiscount(const json &header, double amount);
// What a document bills one unit of a line at: the line's net price less
// the document's discount, to `decimals`; a received line's lot costs this.
double billedUnitPrice(const json &header, double netPrice, int decimals);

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

// A line of a document as its document's discount is shared out: its id, its
// VAT rate and its amount before the discount.
template<class Rate>
struct DiscountedLine
{
    long long id = 0;
    Rate rate{};
    double amount = 0;
};

// What each line of a document billed, by its id: its amount less its share
// of the document's discount, in cents, as the document's totals share it:
// each VAT rate takes its part, the rate with the largest lines the cent the
// parts round away, and the lines of a rate share that part alike, so that
// the lines add up to the document's net and each rate's lines to its base.
template<class Rate>
std::map<long long, double> billedAmounts(const std::vector<DiscountedLine<Rate>> &lines,
                                          double discountRate)
{
    std::map<Rate, double> rates;
    std::map<Rate, std::map<long long, double>> linesOfRate;
    double gross = 0;
    for (const auto &line : lines) {
        rates[line.rate] += line.amount;
        linesOfRate[line.rate][line.id] = line.amount;
        gross += line.amount;
    }
    const auto rateShares = discountShares(rates,
                                           discountRate,
                                           round2(round2(gross) * discountRate));
    std::map<long long, double> billed;
    for (const auto &[rate, ofRate] : linesOfRate)
        for (const auto &[id, share] : discountShares(ofRate, discountRate, rateShares.at(rate)))
            billed[id] = round2(ofRate.at(id) - share);
    return billed;
}

// A cost of a document as its lines carry it: its amount and the measure it
// is counted in ("B", "U", "W", "V": boxes, pieces, kilograms, litres; the
// lines' amounts for any other).
struct CarriedCost
{
    double amount = 0;
    std::string measure;
};

// Each line's share of `costs`, each cost by the measure it is counted in
// over the lines' layers (null for a line that carries none), by their
// amounts (`amountKey`) when none of them holds that measure; to the cent,
// the last line carrying any taking what rounding left of `total`, so that
// the shares add up to it.
std::vector<double> costShares(const std::vector<const json *> &layers,
                               const char *amountKey,
                               const std::vector<CarriedCost> &costs,
                               double total);

// The price a credit note's line is entered at to credit `target` of a line
// whose price applies to `quantity`, after the line's own discount: to the
// line's price decimals when they come to the target to the cent, else to as
// many more as it takes, up to the six a price is kept to at most; never
// beyond the target.
struct CreditedPrice
{
    double price = 0;
    int decimals = 0;
};
CreditedPrice creditedPrice(const json &layer, double target, double quantity);
// Enters the price on a credit note's line and its snapshots, their price
// decimals raised to its own where it needs more.
void enterCreditedPrice(json &line, const CreditedPrice &price);

} // namespace zavo::server
