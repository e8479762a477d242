#pragma once

// Sorting the document lists (sales and purchases) by what their columns
// show: the sort keys the lists send name a header field in snake case, or a
// value the list computes (the total less VAT and deposits, and the number,
// date and amount of the document's invoice). Those values are added to each
// header under reserved names before sorting; replies are written from the
// header's own keys and never carry them.
#include "envelope.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zavo::server {

// "code" is the document number, "delivery_zipcode" the zip code field, and
// the shown values map to their reserved names.
const std::map<std::string, std::string> &documentSortAliases();

// Values the lists of one kind sort by that neither its headers nor the
// shown values hold (the sales' customer tariff and tariff segment): the
// sort key -> its reserved name, and what writes them into a header.
struct DerivedSortValues
{
    std::map<std::string, std::string> names;
    std::function<void(json &header)> add;
};

// True when "_SortBy" names one of the shown values, or of `derived`.
bool sortsByShownValue(const json &body, const DerivedSortValues *derived = nullptr);

// The header keys and the reserved names together: what a sort may name.
std::vector<std::string> documentSortFields(const std::vector<std::string> &headerKeys);

// `header` with the shown values added; `invoice` is its invoice record or null.
json withShownSortValues(json header, const json &invoice);

struct ServerState;
struct DocumentKind;

// The page of `body` of the documents of `kind` that `matches` keeps, each
// with its shown values (and the `derived` ones when the body sorts by one),
// sorted as the body asks (the newest first by default) and written by `reply`.
json documentSearchPage(ServerState &state,
                        const DocumentKind &kind,
                        const json &body,
                        const std::vector<std::string> &headerKeys,
                        const std::function<bool(const json &header)> &matches,
                        const std::function<json(const json &header)> &reply,
                        const DerivedSortValues *derived = nullptr);

} // namespace zavo::server
