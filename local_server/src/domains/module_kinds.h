#pragma once

// The seven optional modules the server knows: their codes, addresses,
// settings collections and the rules each setting is checked by.
#include "collection.h"
#include "envelope.h"

#include <string>
#include <vector>

namespace zavo::server::modules {

// The collection of module rows: code, enabled flag and kind.
inline constexpr const char *kModules = "Module";

// How one setting of a parameter record is checked before it is stored.
struct ParameterField
{
    enum class Kind {
        WholeNumber, // a whole number or null
        Count,       // a whole number, zero or more; null gives the default
        Flag,        // true or false; null gives the default
        Real,        // any number or null
        Text,        // a text or null
        DateTime,    // an ISO 8601 date-time or null
        DateLimit,   // "NO", "WARNING" or "ERROR"; null gives the default
        TimeOfDay,   // "HH:MM" or null; an empty text is null
        WebAddress,  // an http or https address or null; an empty text is null
    };
    const char *name;
    Kind kind;
    json fallback = nullptr; // the value of an absent or null setting
};

struct ModuleKind
{
    const char *code;       // "FISH"
    const char *member;     // key in the catalogue answer, "fish"
    const char *segment;    // address part, "/Module/Fish/..."
    const char *type;       // the server's kind of module, a marketplace category
    const char *parameters; // collection of its settings row
    std::vector<ParameterField> fields;
};

// In the module codes' order: FISH, ALCOHOL, MEAT, CUSTOMS, SUPPLY_INPUT, B2B, QUADRA.
const std::vector<ModuleKind> &kinds();
// The catalogue's keys in answer order.
const std::vector<const char *> &catalogueOrder();
const ModuleKind &kindOfMember(const std::string &member);

CollectionSchema moduleSchema();
CollectionSchema parameterSchema(const ModuleKind &kind);

// A settings row holding every default, without identity.
json defaultParameters(const ModuleKind &kind);
// The settings of an update body, each checked and null ones replaced by
// their default; absent ones are left out (kept as stored). Keys the module
// has no setting for, the row identity included, are ignored. Throws a 400
// naming the first setting refused.
json checkedParameters(const ModuleKind &kind, const json &body);

} // namespace zavo::server::modules
