/*
 * Reads stored JSON leniently, computes on its dates and copies fields from one record into
 * another. The value readers turn a wrong type into a default, while the checks on date bounds and
 * id lists throw. Look-ups go through findRecord, whose empty result item turns into null and
 * mustFind into an error; the take functions that need a further record build on item and write
 * into an object the caller owns. Nothing is kept between calls.
 */
#include "domains/document_json.h"

#include "clock.h"
#include "iso_time.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace zavo::server {

json withKeys(const std::vector<std::string> &keys, const json &from)
{
    json out = json::object();
    if (!from.is_object()) {
        for (const auto &key : keys)
            out[key] = nullptr;
        return out;
    }
    // Stored records hold their keys in the order of the list: walk both
    // together, and look a key up only where the orders part.
    auto next = from.items().begin();
    const auto end = from.items().end();
    for (const auto &key : keys) {
        // The cursor moves only on a match. With keys a, b, c and a record holding a, x, c, it
        // stops at x: b is looked up and becomes null, and c is found by look-up too.
        if (next != end && next.key() == key) {
            out[key] = next.value();
            ++next;
            continue;
        }
        const auto found = from.find(key);
        out[key] = found != from.end() ? *found : json();
    }
    return out;
}

double number(const json &value)
{
    return value.is_number() ? value.get<double>() : 0.0;
}

std::string textOr(const json &value, const std::string &fallback)
{
    // An empty text is still a text and is returned as it is; the fallback serves other types
    // only.
    return value.is_string() ? value.get<std::string>() : fallback;
}

long long integerOr(const json &value, long long fallback)
{
    return integerValue(value).value_or(fallback);
}

double round2(double value)
{
    // Half away from zero on the cent, after removing binary noise.
    const double cents = std::round(value * 100.0 * 1e6) / 1e6;
    // 1.005 * 100 is 100.49999999999999 in binary, which would round down to 1.00. Settling it on
    // six decimals first gives 100.5, so the result is 1.01; -1.005 gives -1.01.
    return std::round(cents) / 100.0;
}

double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(std::round(value * scale * 1e6) / 1e6) / scale;
}

double settledQuantity(double value)
{
    // A tiny negative remainder such as -1e-9 rounds to -0.0; adding 0.0 turns that into plain
    // zero.
    return std::round(value * 1e6) / 1e6 + 0.0;
}

namespace {

// Whether a date-time text names its zone ("…Z", "…+01:00", "…-0500").
bool namesZone(const std::string &text)
{
    // The search starts after the ten characters of the date, whose own hyphens would otherwise
    // pass for an offset.
    return text.size() > 10 && text.find_first_of("Z+-", 10) != std::string::npos;
}

std::string calendarDaysAdded(const std::string &text, int days)
{
    using namespace std::chrono;
    // Text of ten characters or more must begin with YYYY-MM-DD, since std::stoi throws where it
    // finds no number.
    if (text.size() < 10)
        return text;
    const int y = std::stoi(text.substr(0, 4));
    const unsigned m = static_cast<unsigned>(std::stoi(text.substr(5, 2)));
    const unsigned d = static_cast<unsigned>(std::stoi(text.substr(8, 2)));
    // Counting in sys_days carries over month ends and leap days: "2024-02-28T09:30" plus 2 days
    // becomes "2024-03-01T09:30", the time part being appended unchanged.
    const sys_days moved = sys_days(year_month_day(year(y), month(m), day(d)))
                           + std::chrono::days(days);
    const year_month_day out(moved);
    char prefix[16];
    std::snprintf(prefix,
                  sizeof prefix,
                  "%04d-%02u-%02u",
                  static_cast<int>(out.year()),
                  static_cast<unsigned>(out.month()),
                  static_cast<unsigned>(out.day()));
    return prefix + text.substr(10);
}

} // namespace

std::string onLocalCalendar(const std::string &text,
                            const std::function<std::string(const std::string &)> &step)
{
    const auto instant = namesZone(text) ? parseIsoTime(text) : std::nullopt;
    if (!instant)
        return step(text);
    // Where clocks go from UTC+1 to UTC+2 on 31 March 2024, 2024-03-30T23:30Z reads 00:30 on the
    // 31st; one day later is 00:30 on 1 April, or 2024-03-31T22:30Z, 23 hours on. If the result of
    // the step does not parse, the original text is returned.
    const auto moved = parseIsoTime(step(Clock::localIso(*instant)));
    return moved ? Clock::iso(*moved) : text;
}

std::string addDays(const std::string &text, int days)
{
    return onLocalCalendar(text, [days](const std::string &local) {
        return calendarDaysAdded(local, days);
    });
}

std::optional<int> compareDates(const json &left, const json &right)
{
    if (!left.is_string() || !right.is_string())
        return std::nullopt;
    const auto a = parseIsoTime(left.get<std::string>());
    const auto b = parseIsoTime(right.get<std::string>());
    if (!a || !b)
        return std::nullopt;
    // Instants are compared, not spellings: 10:00Z and 11:00+01:00 on the same day give 0.
    return *a < *b ? -1 : (*b < *a ? 1 : 0);
}

void requireDate(const json &value, const std::string &key)
{
    if (!value.is_string() || !parseIsoTime(value.get<std::string>()))
        throw invalidRequest(key + " needs an ISO 8601 date-time text");
}

bool dayWithin(const json &value, const json &from, const json &to)
{
    // Bounds are checked before the value, so a bad one is refused even when the value is no date.
    for (const json *bound : {&from, &to})
        if (!bound->is_null())
            requireDate(*bound, "date");
    const std::string day = value.is_string() ? localDayOf(value.get<std::string>()) : "";
    if (day.empty())
        return from.is_null() && to.is_null();
    // Days are compared as text, which relies on localDayOf writing year, month and day in that
    // order. A from later than to matches nothing.
    return (from.is_null() || day >= localDayOf(from.get<std::string>()))
           && (to.is_null() || day <= localDayOf(to.get<std::string>()));
}

bool momentWithin(const json &value,
                  const json &from,
                  const json &to,
                  const std::string &fromKey,
                  const std::string &toKey)
{
    if (!from.is_null())
        requireDate(from, fromKey);
    if (!to.is_null())
        requireDate(to, toKey);
    // Without bounds even a value that is missing or no date passes, so this must precede the
    // parse below.
    if (from.is_null() && to.is_null())
        return true;
    const auto moment = value.is_string() ? parseIsoTime(value.get<std::string>()) : std::nullopt;
    if (!moment)
        return false;
    // Dereferencing the parsed bounds relies on the requireDate calls above having accepted them.
    return (from.is_null() || *moment >= *parseIsoTime(from.get<std::string>()))
           && (to.is_null() || upperBoundOf(to.get<std::string>())->keeps(*moment));
}

bool createdWithin(const json &record, const json &search)
{
    return momentWithin(memberOf(record, "createDate"),
                        memberOf(search, "_create_date_from"),
                        memberOf(search, "_create_date_to"),
                        "_create_date_from",
                        "_create_date_to");
}

bool containsText(const json &value, const std::string &needle)
{
    if (!value.is_string())
        return false;
    const auto lower = [](std::string text) {
        // The unsigned char parameter matters: std::tolower is undefined for the negative values
        // that bytes beyond ASCII can have as plain char. An empty needle is found in every text.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
            return std::tolower(c);
        });
        return text;
    };
    return lower(value.get<std::string>()).find(lower(needle)) != std::string::npos;
}

std::optional<json> findRecord(ServerState &state, const std::string &collection, long long id)
{
    if (!state.schemas.count(collection))
        return std::nullopt;
    return state.store.find(collection, id);
}

json item(ServerState &state, const std::string &collection, const json &id)
{
    // An id that is no whole number skips the look-up and ends in the same null as an unknown
    // record, so callers test the result with is_object.
    if (const auto value = integerValue(id))
        if (auto found = findRecord(state, collection, *value))
            return std::move(*found);
    return json();
}

json mustFind(ServerState &state,
              const std::string &collection,
              long long id,
              const std::string &what)
{
    if (auto found = findRecord(state, collection, id))
        return std::move(*found);
    throw ApiError(404,
                   "NOT_FOUND",
                   "The " + what + " does not exist.",
                   "L'élément demandé n'existe pas.",
                   collection + " " + std::to_string(id));
}

void takeItem(ServerState &state,
              json &target,
              const std::string &prefix,
              const json &id,
              const std::string &collection,
              ItemTriple triple)
{
    const json found = item(state, collection, id);
    const bool known = found.is_object();
    if (triple == ItemTriple::Required) {
        // Testing known alone would not do here: a record that exists but has a null or mistyped
        // field must still yield 0 or "".
        target[prefix + "Id"] = known ? integerOr(memberOf(found, "id")) : 0;
        target[prefix + "Code"] = known ? textOr(memberOf(found, "code")) : "";
        target[prefix + "Name"] = known ? textOr(memberOf(found, "name")) : "";
        return;
    }
    // All three keys are written even when the item is missing, so a triple left from an earlier
    // item never survives in part.
    target[prefix + "Id"] = known ? memberOf(found, "id") : json();
    target[prefix + "Code"] = known ? memberOf(found, "code") : json();
    target[prefix + "Name"] = known ? memberOf(found, "name") : json();
}

void takeUnit(ServerState &state, json &target, const std::string &prefix, const json &id)
{
    const json unit = item(state, "Unit", id);
    // Unlike takeItem, an unknown unit keeps the id it was given: id 7 without a record gives Id
    // 7, null Code and Name, and Base "U".
    target[prefix + "Id"] = unit.is_object() ? integerOr(memberOf(unit, "id")) : integerOr(id);
    target[prefix + "Code"] = unit.is_object() ? memberOf(unit, "code") : json();
    target[prefix + "Name"] = unit.is_object() ? memberOf(unit, "name") : json();
    target[prefix + "Base"] = unit.is_object() ? textOr(memberOf(unit, "baseUnit"), "U") : "U";
}

void takeProductClassification(ServerState &state, json &extension, const json &product)
{
    // The product must be a JSON object, as value() throws on other types. The prefix "brand"
    // reads brandId and writes brandId, brandCode and brandName.
    for (const char *prefix : {"origin", "brand", "category", "family", "subFamily"})
        takeItem(state, extension, prefix, product.value(std::string(prefix) + "Id", json()));
}

void takeProductKeeping(json &extension, const json &product)
{
    // Renamed on the way, from state to itemState; a state stored as a number rather than text
    // also becomes "1".
    extension["itemState"] = textOr(product.value("state", json()), "1");
    for (const char *key : {"durationType",
                            "durationManagement",
                            "durationApplication",
                            "durationComputation",
                            "tarePerBox",
                            "unitPerBox",
                            "weightPerUnit",
                            "weightPerBox",
                            "productDefinitionCode"})
        extension[key] = product.value(key, json());
}

void takeDefaultUnits(ServerState &state, json &extension, const json &product)
{
    for (const char *use : {"Sell", "Buy", "Order"}) {
        // The same name serves both sides: "Sell" reads defaultSellUnitId from the product and
        // writes defaultSellUnitId, Code, Name and Base to the extension.
        const std::string unit = std::string("default") + use + "Unit";
        takeUnit(state, extension, unit, product.value(unit + "Id", json()));
    }
}

void takeProductDecimals(json &line, const json &product)
{
    for (const char *key : {"tareDecimal",
                            "boxDecimal",
                            "unitDecimal",
                            "weightDecimal",
                            "volumeDecimal",
                            "priceDecimal"})
        line[key] = product.value(key, json());
}

std::vector<long long> idList(const json &body, const std::string &what)
{
    if (!body.is_array())
        throw invalidRequest(what + " needs a list of whole numbers");
    std::vector<long long> ids;
    for (const auto &value : body) {
        const auto id = integerValue(value);
        // One bad element refuses the whole list. Order and duplicates are kept, and an empty
        // array gives an empty list.
        if (!id)
            throw invalidRequest(what + " needs a list of whole numbers");
        ids.push_back(*id);
    }
    return ids;
}

} // namespace zavo::server
