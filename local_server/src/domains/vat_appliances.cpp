// "/Vat/Appliance/...": the VAT regimes of third parties and of products. They
// are the items of the value lists "VAT_THIRD_PARTY_APPLIANCE" and
// "VAT_PRODUCT_APPLIANCE" that customers, suppliers, products and deposit items
// name, so both roads read and write the same records; a third-party regime
// also carries its reverse-charge flag.
#include "body_fields.h"
#include "domains/document_json.h"
#include "domains/document_values.h"
#include "domains/sales_records.h"
#include "domains/vat_rates.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <zavo_shared/audit_vocabulary.h>

#include <algorithm>
#include <regex>

namespace zavo::server::vatAppliances {

namespace {

// The flag picks the list here, and it also picks the audit table, the shape of the answer and the
// collections searched for uses. The functions below pass it on unchanged from the route.
const char *listOf(bool thirdParty)
{
    return thirdParty ? kThirdPartyList : kProductList;
}

// The value-list items, with the history of the taxes area.
CollectionSchema regimeSchema(ServerState &state, bool thirdParty)
{
    // This is a copy of the value-item schema. Records still go to "ValueItem"; only the audit
    // region and table differ, so a change made through these routes is filed under taxes.
    CollectionSchema schema = state.schema("ValueItem");
    schema.auditRegion = std::string(zavo::shared::audit::region::tax);
    schema.auditTable = std::string(thirdParty ? zavo::shared::audit::table::vatThirdPartyAppliance
                                           : zavo::shared::audit::table::vatProductAppliance);
    return schema;
}

json regimeView(const json &document, bool thirdParty)
{
    // Only a stored true gives true for the reverse-charge flag; any other value gives false. A
    // product regime's answer has no such member at all, rather than one set to false.
    json view{{"id", memberOf(document, "id")},
              {"createDate", memberOf(document, "createDate")},
              {"createUser", memberOf(document, "createUser")},
              {"code", textOr(memberOf(document, "code"))},
              {"name", textOr(memberOf(document, "name"))}};
    if (thirdParty)
        view["vatSelfLiquidation"] = memberOf(document, "vatSelfLiquidation") == true;
    return view;
}

std::vector<json> regimesOf(ServerState &state, bool thirdParty)
{
    std::vector<json> items = state.store.findBy("ValueItem",
                                                 "listIdentifier",
                                                 std::string(listOf(thirdParty)));
    // The list identifier is compared again on the rows found, so the result holds exact matches
    // whatever rule findBy matches by. The duplicate check in createRegime and the GetAll answer
    // both rest on this.
    std::erase_if(items, [&](const json &item) {
        return memberOf(item, "listIdentifier") != listOf(thirdParty);
    });
    return items;
}

json regimeOrNotFound(ServerState &state, long long id, bool thirdParty)
{
    // An item that exists but belongs to another list is reported as not found. Ids are shared by
    // all value items, so without the list test the third-party routes could rename or delete a
    // product regime, or any other value item.
    const json found = item(state, "ValueItem", json(id));
    if (!found.is_object() || memberOf(found, "listIdentifier") != listOf(thirdParty))
        throw recordNotFound(std::string(listOf(thirdParty)) + " " + std::to_string(id));
    return found;
}

std::string checkedCode(const json &body)
{
    // The pattern is compiled once, on the first call. "FR/EU-20" passes with 8 characters, while
    // "TVA 20" is refused for its space.
    static const std::regex pattern("^[a-zA-Z0-9_/-]{1,15}$");
    const std::string code = body::filledText(body, "code");
    if (!std::regex_match(code, pattern))
        throw invalidRequest("code needs 1 to 15 letters, digits, '-', '_' or '/'");
    return code;
}

std::string checkedName(const json &body)
{
    const std::string name = body::filledText(body, "name");
    // Characters, not bytes: a UTF-8 continuation byte starts none.
    const auto characters = std::count_if(name.begin(), name.end(), [](char c) {
        // "é" is the bytes C3 A9: C3 masked with C0 gives C0 and counts, A9 gives 80 and does not,
        // so the letter counts once.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    // The limit is on the count above, so 50 accented letters of two bytes each are accepted
    // although they fill 100 bytes.
    if (characters > 50)
        throw invalidRequest("name needs at most 50 characters");
    return name;
}

json createRegime(RequestContext &context, bool thirdParty)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    // The code and name are checked while the document is built, before the transaction opens, so
    // a refused body never reaches the store. The other members complete the value item, which
    // starts active and without a parent.
    json document{{"listIdentifier", listOf(thirdParty)},
                  {"code", checkedCode(body)},
                  {"name", checkedName(body)},
                  {"complements", ""},
                  {"actif", true},
                  {"dependanceId", nullptr}};
    // A third-party regime always gets the flag, false when the body leaves it out; a product
    // regime is stored without it, even if the body sends one.
    if (thirdParty)
        document["vatSelfLiquidation"]
            = body::optionalBoolean(body, "vatSelfLiquidation").value_or(false);
    json created;
    // The search for a duplicate and the write share one transaction, so that no other write can
    // take the code between them.
    state.database.transaction([&] {
        // Codes are unique within one list only: "STD" may be both a third-party and a product
        // regime. The comparison is exact, so "std" and "STD" are two codes.
        for (const auto &other : regimesOf(state, thirdParty))
            if (memberOf(other, "code") == document["code"])
                throw ApiError(409,
                               "ALREADY_EXISTS",
                               "This code is already used.",
                               "Ce code est déjà utilisé.",
                               document["code"].get<std::string>());
        created
            = records::create(state, regimeSchema(state, thirdParty), document, context.userId());
    });
    return regimeView(created, thirdParty);
}

// The code never changes.
json updateRegime(RequestContext &context, bool thirdParty)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "applianceId");
    // Only the members listed here are passed on, so a code sent in the body is ignored.
    json changes{{"id", id}, {"name", checkedName(body)}};
    // Leaving the flag out writes false, it does not keep the stored value: renaming a
    // reverse-charge regime means sending the flag again.
    if (thirdParty)
        changes["vatSelfLiquidation"]
            = body::optionalBoolean(body, "vatSelfLiquidation").value_or(false);
    json updated;
    state.database.transaction([&] {
        // Called for its exception alone. The update below works on value items of any list, so
        // the id must first be shown to belong to this one.
        regimeOrNotFound(state, id, thirdParty);
        updated = records::update(state,
                                  regimeSchema(state, thirdParty),
                                  changes,
                                  "id",
                                  context.userId());
    });
    return regimeView(updated, thirdParty);
}

// What names a regime: rates, partners, products and deposit items.
std::optional<std::string> userOf(ServerState &state, long long id, bool thirdParty)
{
    // One place where a regime's id may be stored: the collection, the field that holds the id,
    // and the word for the record in the error.
    struct Use
    {
        const char *collection;
        const char *field;
        const char *what;
    };
    // VAT rates stand in both lists because a rate names one regime of each kind, in two different
    // fields. A new kind of record that stores a regime id needs a row here, or deleteRegime would
    // leave it naming a regime that is gone.
    const std::vector<Use> uses
        = thirdParty
              ? std::vector<Use>{{kVatRateCollection, "thirdPartyVatApplianceId", "VAT rate"},
                                 {"Customer", "vatApplianceId", "customer"},
                                 {"Supplier", "vatApplianceId", "supplier"}}
              : std::vector<Use>{{kVatRateCollection, "productVatApplianceId", "VAT rate"},
                                 {"Product", "vatApplianceId", "product"},
                                 {sales::kDepositPrices, "vatApplianceId", "deposit item"}};
    for (const Use &use : uses) {
        // A collection this server has no schema for is skipped instead of being searched.
        if (!state.schemas.count(use.collection))
            continue;
        // The first match ends the search, since one use is enough to block the deletion. Its
        // text, such as "customer 42", becomes the detail of the 409.
        for (const auto &row : state.store.all(use.collection))
            if (integerValue(memberOf(row, use.field)) == id)
                return std::string(use.what) + " " + std::to_string(integerOr(memberOf(row, "id")));
    }
    return std::nullopt;
}

json deleteRegime(RequestContext &context, bool thirdParty)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    bool removed = false;
    // Existence, use and removal are settled in one transaction, so a record cannot start naming
    // the regime between the check and the removal. An unknown id gives not found before any use
    // is looked for.
    state.database.transaction([&] {
        regimeOrNotFound(state, id, thirdParty);
        if (const auto user = userOf(state, id, thirdParty))
            throw ApiError(409,
                           "IN_USE",
                           "This VAT regime is still in use.",
                           "Ce régime de TVA est encore utilisé.",
                           *user);
        removed = records::remove(state, regimeSchema(state, thirdParty), id, context.userId());
    });
    return removed;
}

json allRegimes(RequestContext &context, bool thirdParty)
{
    json list = json::array();
    for (const auto &document : regimesOf(context.state, thirdParty))
        list.push_back(regimeView(document, thirdParty));
    // The count is that of the list sent: this route neither filters nor pages.
    return json{{"totalListCount", static_cast<long long>(list.size())}, {"dataList", list}};
}

Route writeRoute(Verb verb, const std::string &path, Handler handler, const char *flag)
{
    return requiringRight(customRoute(verb, path, std::move(handler)), "settings", flag);
}

} // namespace

json reply(ServerState &state, const json &id, bool thirdParty)
{
    // Unlike regimeOrNotFound, a wrong id gives null instead of an exception. The VAT rates rely
    // on this both to show a regime and to test an id received in a body.
    const json found = item(state, "ValueItem", id);
    if (!found.is_object() || memberOf(found, "listIdentifier") != listOf(thirdParty))
        return nullptr;
    return regimeView(found, thirdParty);
}

std::vector<Route> routes()
{
    std::vector<Route> out;
    // Each pass adds the same four routes for one list, so both kinds of regime keep the same
    // behaviour under their own path.
    for (const bool thirdParty : {true, false}) {
        const std::string base = thirdParty ? "/Vat/Appliance/ThirdParty/"
                                            : "/Vat/Appliance/Product/";
        // Both lambdas capture by value. The handlers run long after the loop has ended, when
        // references to its flag or to the bound function would dangle.
        auto bind = [thirdParty](json (*handler)(RequestContext &, bool)) {
            return [thirdParty, handler](RequestContext &context) {
                return handler(context, thirdParty);
            };
        };
        out.push_back(customRoute(Verb::Get, base + "GetAll", bind(allRegimes)));
        out.push_back(writeRoute(Verb::Post, base + "New", bind(createRegime), "canCreate"));
        out.push_back(writeRoute(Verb::Put, base + "Update", bind(updateRegime), "canUpdate"));
        out.push_back(writeRoute(Verb::Delete, base + "Delete", bind(deleteRegime), "canDelete"));
    }
    return out;
}

} // namespace zavo::server::vatAppliances
