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

// True when "_SortBy" names one of the shown values.
bool sortsByShownValue(const json &body);

// The header keys and the reserved names together: what a sort may name.
std::vector<std::string> documentSortFields(const std::vector<std::string> &headerKeys);

// `header` with the shown values added; `invoice` is its invoice record or null.
json withShownSortValues(json header, const json &invoice);

struct ServerState;
struct DocumentKind;

// The page of `body` of the documents of `kind` that `matches` keeps, each
// with its shown values, sorted as the body asks (the newest first by
// default) and written by `reply`.
json documentSearchPage(ServerState &state,
                        const DocumentKind &kind,
                        const json &body,
                        const std::vector<std::string> &headerKeys,
                        const std::function<bool(const json &header)> &matches,
                        const std::function<json(const json &header)> &reply);

} // namespace zavo::server
