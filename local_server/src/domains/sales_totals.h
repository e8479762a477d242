#pragma once

// The totals of one sales document and its VAT bases by regime and rate,
// as its values pass works them out.
#include "domains/credit_limits.h"
#include "domains/document_values.h"
#include "envelope.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zavo::server::sales::totals {

// A credit note over several documents keeps each rate's bases apart by the
// document they count with (see creditedDocuments).
struct VatGroup
{
    double rate = 0;
    std::string appliance;
    double base = 0;
    std::map<long long, double> byDocument;

    double vat() const { return vatByDocument(base, byDocument, rate); }
};

using VatGroups = std::map<std::pair<std::string, double>, VatGroup>;

inline void addToVat(VatGroups &groups, const Vat &vat, double base, std::optional<long long> document)
{
    VatGroup &group = groups[{vat.appliance, vat.rate}];
    group.rate = vat.rate;
    group.appliance = vat.appliance;
    group.base += base;
    if (document)
        group.byDocument[*document] += base;
}

// Everything the totals of one document are made of.
struct Totals
{
    long long products = 0;
    long long lines = 0;
    double box = 0, unit = 0, weight = 0;
    double gross = 0, discount = 0, net = 0;
    double fees = 0, charges = 0, taxes = 0, deposits = 0;
    double margin = 0;
    VatGroups vat;
    json feeWarnings = json::array();
    // The document each line's VAT counts with, and the document the rest
    // counts with, when the VAT rounds per document (see creditedDocuments).
    std::vector<long long> documents;
    long long own = 0;
    std::optional<long long> lineDocument(std::size_t i) const
    {
        return documents.empty() ? std::nullopt : std::optional(documents[i]);
    }
    std::optional<long long> ownDocument() const
    {
        return documents.empty() ? std::nullopt : std::optional(own);
    }

    // A charge is the firm's own cost: it is carried by the lines' cost, never
    // billed, so it is neither in the totals nor taxed.
    double excludingVat() const { return round2(net + fees + taxes + deposits); }
    double vatAmount() const
    {
        double sum = 0;
        for (const auto &[key, group] : vat)
            sum += group.vat();
        return round2(sum);
    }
    json vatRows() const
    {
        json rows = json::array();
        for (const auto &[key, group] : vat)
            rows.push_back(json{{"vatRate", group.rate},
                                {"vatBase", round2(group.base)},
                                {"vatAmount", group.vat()},
                                {"productVatAppliance", group.appliance}});
        return rows;
    }
};

// The lines' VAT bases, one per rate: each rate's lines less its share of
// the document's discount, in cents, the rate with the largest lines taking the
// cent the shares round away, so that the bases add up to the net.
inline void addDiscountedLines(Totals &totals,
                        const std::vector<Vat> &lineVat,
                        const std::vector<double> &amounts,
                        double discountRate)
{
    if (!totals.documents.empty()) { // no discount to share
        for (std::size_t i = 0; i < amounts.size(); ++i)
            addToVat(totals.vat, lineVat[i], amounts[i], totals.lineDocument(i));
        return;
    }
    std::map<std::pair<std::string, double>, Vat> vats;
    std::map<std::pair<std::string, double>, double> gross;
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        const std::pair key{lineVat[i].appliance, lineVat[i].rate};
        vats[key] = lineVat[i];
        gross[key] += amounts[i];
    }
    const auto shares = discountShares(gross, discountRate, totals.discount);
    for (const auto &[key, amount] : gross)
        addToVat(totals.vat, vats[key], round2(round2(amount) - shares.at(key)), std::nullopt);
}

} // namespace zavo::server::sales::totals
