#pragma once

// What the files of the tariffs resource share: the reading and checks of
// request bodies, the paging of their lists and the product as the price
// engine needs it (tariffs.cpp, with the tariffs, their lines, the base
// tariffs and the domain), and the handlers of the conditional prices
// (tariff_conditions.cpp).
#include "domain.h"

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace zavo::server::tariff_records {

const CollectionSchema &conditions(ServerState &state);

std::string textOf(const json &value);
std::string lower(std::string text);
void requireObject(const json &body);
// The value is one of the codes (or null, when nullable).
void requireCode(const json &value,
                 const std::set<std::string> &codes,
                 const std::string &key,
                 bool nullable);
// The values at the keys are numbers or null.
void requireNumbers(const json &body, std::initializer_list<const char *> keys);
// One page of `rows` after the search body's sort ("_SortBy" on the
// collection's own fields) and paging ("_Page" from 1, "_Take" -1 for all).
json pageOf(const CollectionSchema &schema, std::vector<json> rows, const json &body);
// A product as the price engine needs it beside a line: its base tariff and
// its sale unit, whose base decides whether the tariff's fees apply.
json pricedProduct(ServerState &state, json product);

json searchConditions(RequestContext &context);
json createCondition(RequestContext &context);
json updateCondition(RequestContext &context);
json deleteCondition(RequestContext &context);

} // namespace zavo::server::tariff_records
