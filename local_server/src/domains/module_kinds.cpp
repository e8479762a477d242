/*
 * Holds the fixed table of optional modules and turns it into schemas, default settings rows and
 * checked updates. One table entry drives all three, so a field added there appears in the
 * collection, in the defaults and in the check together. An update body goes through
 * checkedParameters, which hands each value to checkedValue and stops with a 400 at the first
 * refusal. The lists are built once, on first use, and only read afterwards, so callers may keep
 * references into them.
 */
#include "domains/module_kinds.h"

#include "iso_time.h"
#include "json_values.h"

#include <zavo_shared/audit_vocabulary.h>

#include <stdexcept>

namespace zavo::server::modules {

namespace {

using Kind = ParameterField::Kind;

// The length test comes first, so the indexes 0 to 4 exist when the other tests read them. Hours
// and minutes both need two digits: "9:30" is refused, "09:30" passes.
bool isTimeOfDay(const std::string &text)
{
    const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    if (text.size() != 5 || text[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4))
        return false;
    // Both parts are known to be digits here, so stoi cannot throw; "23:59" passes, "24:00" and
    // "12:60" do not.
    return std::stoi(text.substr(0, 2)) < 24 && std::stoi(text.substr(3, 2)) < 60;
}

// "http://host..." or "https://host...", any case in the scheme, with a host
// and no blank or control character: the address order links are opened on.
bool isWebAddress(const std::string &text)
{
    std::string lower;
    for (char c : text.substr(0, 8))
        lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    std::size_t start = 0;
    if (lower.rfind("https://", 0) == 0)
        start = 8;
    else if (lower.rfind("http://", 0) == 0)
        start = 7;
    else
        return false;
    // Read as unsigned so that bytes of UTF-8 letters, negative where char is signed, do not fall
    // under 0x20 and get refused.
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7F)
            return false;
    // The host runs from the end of the scheme to the first "/", "?" or "#", or to the end of the
    // text. One of these right after the scheme leaves it empty, which is refused.
    const std::size_t hostEnd = text.find_first_of("/?#", start);
    const std::string host = text.substr(start,
                                         hostEnd == std::string::npos ? std::string::npos
                                                                      : hostEnd - start);
    return !host.empty() && host[0] != ':' && host[0] != '@';
}

ApiError refused(const ParameterField &field, const std::string &expected)
{
    return ApiError(400,
                    "INVALID_REQUEST",
                    "A module setting is not valid.",
                    "Un paramètre du module n'est pas valide.",
                    std::string(field.name) + " needs " + expected);
}

json checkedValue(const ParameterField &field, const json &value)
{
    // Null is settled before the kind is looked at, so every setting accepts it: historyMonths
    // goes back to 6, a setting declared without a default becomes null.
    if (value.is_null())
        return field.fallback;
    switch (field.kind) {
    case Kind::WholeNumber:
    case Kind::Count: {
        // Count shares the whole-number reading and adds only the sign test: -1 is refused for
        // historyMonths but accepted for themeId. The number read is what is returned, not the
        // body's own value.
        const auto number = integerValue(value);
        if (!number)
            throw refused(field, "a whole number");
        if (field.kind == Kind::Count && *number < 0)
            throw refused(field, "zero or more");
        return *number;
    }
    case Kind::Flag:
        if (!value.is_boolean())
            throw refused(field, "true or false");
        return value;
    case Kind::Real:
        if (!value.is_number())
            throw refused(field, "a number");
        return value;
    case Kind::Text:
        if (!value.is_string())
            throw refused(field, "a text");
        return value;
    case Kind::DateTime:
        if (!value.is_string() || !parseIsoTime(value.get<std::string>()))
            throw refused(field, "an ISO 8601 date-time");
        return value;
    case Kind::DateLimit:
        if (value != "NO" && value != "WARNING" && value != "ERROR")
            throw refused(field, "\"NO\", \"WARNING\" or \"ERROR\"");
        return value;
    case Kind::WebAddress: {
        if (!value.is_string())
            throw refused(field, "an http or https address");
        const std::string text = value.get<std::string>();
        // Empty text is caught before the address check, which would refuse it, and becomes null.
        if (text.empty())
            return nullptr;
        if (!isWebAddress(text))
            throw refused(field, "an http or https address");
        return value;
    }
    case Kind::TimeOfDay:
        if (!value.is_string())
            throw refused(field, "a time of day HH:MM");
        if (value.get<std::string>().empty())
            return nullptr;
        if (!isTimeOfDay(value.get<std::string>()))
            throw refused(field, "a time of day HH:MM");
        return value;
    }
    return value;
}

// A capital starts a new word, except the first: "SupplyInputParameter" gives
// "mod_supply_input_parameter" and "B2bParameter" gives "mod_b2b_parameter". Renaming a collection
// therefore also changes its audit table.
std::string auditTableOf(const char *collection)
{
    std::string name = "mod_";
    for (const char *c = collection; *c; ++c) {
        if (*c >= 'A' && *c <= 'Z') {
            if (c != collection)
                name += '_';
            name += char(*c - 'A' + 'a');
        } else {
            name += *c;
        }
    }
    return name;
}

} // namespace

const std::vector<ModuleKind> &kinds()
{
    // Static because the route handlers capture references to these entries and use them on later
    // requests. A field without a third value has a null default.
    static const std::vector<ModuleKind> list{
        {"FISH", "fish", "Fish", "PRODUCT", "FishParameter", {}},
        {"ALCOHOL",
         "alcohol",
         "Alcohol",
         "PRODUCT",
         "AlcoholParameter",
         {{"drmStartDate", Kind::DateTime},
          {"exciseTaxId", Kind::WholeNumber},
          {"socialSecurityTaxId", Kind::WholeNumber},
          {"taxProfile", Kind::WholeNumber},
          {"baseTariffTaxIncluded", Kind::Flag, false}}},
        {"MEAT", "meat", "Meat", "PRODUCT", "MeatParameter", {}},
        {"CUSTOMS",
         "customs",
         "Customs",
         "SALE",
         "CustomsParameter",
         {{"competentAuthority", Kind::Text},
          {"carrier", Kind::Text},
          {"signatoryName", Kind::Text},
          {"signatoryCompanyName", Kind::Text},
          {"signatoryPhone", Kind::Text},
          {"signatoryPlace", Kind::Text},
          {"exciseNumber", Kind::Text},
          {"exciseGuarantee", Kind::Text}}},
        {"SUPPLY_INPUT",
         "supplyInput",
         "SupplyInput",
         "SALE",
         "SupplyInputParameter",
         {{"baseMargin", Kind::Real},
          {"defaultStatusId", Kind::Count, 0},
          {"orderedStatusId", Kind::Count, 0},
          {"appUrl", Kind::WebAddress}}},
        {"B2B",
         "b2b",
         "B2b",
         "SALE",
         "B2bParameter",
         {{"themeId", Kind::WholeNumber},
          {"showPrices", Kind::Flag, true},
          {"allowQuote", Kind::Flag, true},
          {"defaultTariffId", Kind::WholeNumber},
          {"minDeliveryLeadDays", Kind::Count, 0},
          {"limitDeliveryDate", Kind::DateLimit, "NO"},
          {"orderPenaltyTime", Kind::TimeOfDay},
          {"maxDeliveryLeadDays", Kind::Count, 180},
          {"lineCommentEnabled", Kind::Flag, true},
          {"historyMonths", Kind::Count, 6},
          {"sessionTimeoutMinutes", Kind::Count},
          {"logoFileId", Kind::WholeNumber},
          {"loginVisualFileId", Kind::WholeNumber},
          {"heroFileId", Kind::WholeNumber},
          {"welcomeTitle", Kind::Text},
          {"welcomeText", Kind::Text},
          {"contactEmail", Kind::Text},
          {"contactPhone", Kind::Text}}},
        {"QUADRA",
         "quadra",
         "Quadra",
         "ACCOUNTING",
         "QuadraParameter",
         {{"analyticCenter", Kind::Text}}},
    };
    return list;
}

const std::vector<const char *> &catalogueOrder()
{
    // Each key must be the member of an entry in kinds(), since the catalogue answer looks it up
    // through kindOfMember, which throws otherwise.
    static const std::vector<const char *>
        order{"fish", "alcohol", "customs", "supplyInput", "meat", "b2b", "quadra"};
    return order;
}

const ModuleKind &kindOfMember(const std::string &member)
{
    for (const ModuleKind &kind : kinds())
        if (member == kind.member)
            return kind;
    throw std::logic_error("no module under " + member);
}

CollectionSchema moduleSchema()
{
    CollectionSchema schema;
    schema.name = kModules;
    schema.fields = {"id", "createDate", "createUser", "code", "enabled", "type"};
    return schema;
}

CollectionSchema parameterSchema(const ModuleKind &kind)
{
    CollectionSchema schema;
    schema.name = kind.parameters;
    schema.fields = {"id", "createDate", "createUser"};
    for (const ParameterField &field : kind.fields)
        schema.fields.push_back(field.name);
    // One table per module kind: the vocabulary names the region only.
    schema.auditRegion = zavo::shared::audit::region::module;
    schema.auditTable = auditTableOf(kind.parameters);
    return schema;
}

// This row is both the reply for an installed module with no stored settings and the starting
// point of its first stored row.
json defaultParameters(const ModuleKind &kind)
{
    json row{{"id", 0}, {"createDate", nullptr}, {"createUser", nullptr}};
    for (const ParameterField &field : kind.fields)
        row[field.name] = field.fallback;
    return row;
}

json checkedParameters(const ModuleKind &kind, const json &body)
{
    if (!body.is_object())
        throw invalidRequest("the body must be the module's parameter record");
    json change = json::object();
    // The loop goes over the module's fields, not the body's keys, which is how unknown keys drop
    // out. Presence is tested apart from null: {"historyMonths": null} gives 6, while {} gives an
    // empty change.
    for (const ParameterField &field : kind.fields)
        if (body.contains(field.name))
            change[field.name] = checkedValue(field, memberOf(body, field.name));
    return change;
}

} // namespace zavo::server::modules
