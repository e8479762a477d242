#pragma once

// Small readers and writers of stored JSON records that every document
// domain uses: tolerant value reads, dates, record look-ups by identifier and
// the id / code / name triples copied from value-list items.
#include "envelope.h"
#include "json_values.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zavo::server {

struct ServerState;

// An object with exactly `keys`, in that order, taken from `from` (missing: null).
json withKeys(const std::vector<std::string> &keys, const json &from);

double number(const json &value); // null or not a number: 0
std::string textOr(const json &value, const std::string &fallback = "");
long long integerOr(const json &value, long long fallback = 0);
// Half away from zero on the cent.
double round2(double value);
// Rounded to `decimals` places, half away from zero.
double roundTo(double value, int decimals);
// A sum of decimal quantities settled on the sixth decimal, beyond any
// quantity's own, so that 0.1 + 0.2 kg is 0.3 and a lot sold to its last box
// holds 0; never a negative zero.
double settledQuantity(double value);

// `step`, a computation on calendar days, applied to a stored date-time: a
// moment with a zone is taken as the local wall-clock reading, whose days
// last 23 or 25 hours when the clocks change, and the result stored back as
// a UTC moment; a date or local time is given to `step` as it is.
std::string onLocalCalendar(const std::string &text,
                            const std::function<std::string(const std::string &)> &step);
// The date of `text` (ISO 8601) moved by `days` on the local calendar,
// keeping its local time of day.
std::string addDays(const std::string &text, int days);
// Compares two ISO 8601 texts by instant; nullopt when one does not parse.
std::optional<int> compareDates(const json &left, const json &right);
// A 400 unless `value` is an ISO 8601 date-time text.
void requireDate(const json &value, const std::string &key);
// Whether the local day of `value` lies in the days of the bounds `from` to
// `to`, both whole and included, a null bound leaving its side open: a date
// of the last day's afternoon is in. A 400 when a bound is no date; false for
// a `value` that is none while a bound is set.
bool dayWithin(const json &value, const json &from, const json &to);
// Whether the moment `value` lies between `from`, included, and the upper
// bound `to` (see upperBoundOf: a day given as the last keeps all of it), a
// null bound leaving its side open. A 400 names a bound that is no date; a
// `value` that is none is out while a bound is set.
bool momentWithin(const json &value,
                  const json &from,
                  const json &to,
                  const std::string &fromKey,
                  const std::string &toKey);
// momentWithin of a record's "createDate" and a search's "_create_date_from"
// and "_create_date_to".
bool createdWithin(const json &record, const json &search);

// Case-insensitive (ASCII) search of `needle` in a text value; never true for a non-text.
bool containsText(const json &value, const std::string &needle);

// The record of a collection, nothing when the folder has no such collection.
std::optional<json> findRecord(ServerState &state, const std::string &collection, long long id);
// The same by a JSON identifier; null when it names nothing.
json item(ServerState &state, const std::string &collection, const json &id);
// A 404 naming `what` when the record does not exist.
json mustFind(ServerState &state,
              const std::string &collection,
              long long id,
              const std::string &what);

// How `takeItem` writes a triple: as stored, null when the item is missing;
// or never null (0 and "") for records whose keys are all required.
enum class ItemTriple { Nullable, Required };

// Sets `prefix`Id / Code / Name from the item `id` names.
void takeItem(ServerState &state,
              json &target,
              const std::string &prefix,
              const json &id,
              const std::string &collection = "ValueItem",
              ItemTriple triple = ItemTriple::Nullable);
// Sets `prefix`Id / Code / Name / Base from a unit ("U" base when none).
void takeUnit(ServerState &state, json &target, const std::string &prefix, const json &id);

// The product data a line's extension keeps: the origin, brand, category,
// family and sub-family items; the state ("1" when unset), durations,
// packaging and definition code; the default sell, buy and order units.
void takeProductClassification(ServerState &state, json &extension, const json &product);
void takeProductKeeping(json &extension, const json &product);
void takeDefaultUnits(ServerState &state, json &extension, const json &product);
// The decimals a line's quantities and price are entered with, the product's.
void takeProductDecimals(json &line, const json &product);

// Identifier lists in bodies ([1, 2]); a 400 naming `what` for anything else.
std::vector<long long> idList(const json &body, const std::string &what);

} // namespace zavo::server
