// The order portal's back office: customer access and sign-in accounts,
// themes, and the domain that gathers them with the carts and the catalogue.
#include "domains/b2b_admin.h"

#include "audit_trail.h"
#include "body_fields.h"
#include "credential.h"
#include "domains/document_json.h"
#include "document_store.h"
#include "domains/domains.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <regex>

namespace zavo::server::b2b {

// Overwrites the id and the two creation fields of a record the caller has yet to store. Without a
// signed-in user, createUser is an explicit null rather than a missing key.
void stampNew(RequestContext &context, const std::string &collection, json &record)
{
    record["id"] = context.state.store.nextId(collection);
    record["createDate"] = context.state.clock.isoNow();
    record["createUser"] = context.userId() ? json(*context.userId()) : json();
}

// Gives the first access found. Callers count on one access per customer, which storedAccessOrNew
// keeps by looking here before it creates one.
std::optional<json> accessOfCustomer(ServerState &state, long long customerId)
{
    for (const auto &access : state.store.findBy(kAccesses, "customerId", customerId))
        return access;
    return std::nullopt;
}

// An id that exists but belongs to another list is refused just like an unknown id, so a caller
// cannot attach, say, an item of some other list as a sale segment.
json valueItemOf(ServerState &state, long long id, const std::string &list, const std::string &what)
{
    const auto found = state.store.find("ValueItem", id);
    if (!found || textOr(memberOf(*found, "listIdentifier")) != list)
        throw invalidRequest(what + " " + std::to_string(id) + " is not a " + list + " item");
    return *found;
}

// The code goes through textOr while the name is passed on as stored, so the two can differ in how
// they show a missing value.
json mappedItem(const json &valueItem)
{
    return json{{"id", memberOf(valueItem, "id")},
                {"code", textOr(memberOf(valueItem, "code"))},
                {"name", memberOf(valueItem, "name")}};
}

// Does not return: it throws. Callers rely on that and carry on without an else, as checkedEmail
// does before returning the address it has just checked.
void refuse(int status, const std::string &code, const std::string &english, const std::string &french)
{
    throw ApiError(status, code, english, french);
}

namespace {

// One list drives four places: accessView copies these keys out, storedAccessOrNew sets them to
// null, setAccess overwrites them from the body and accessSchemas declares them as fields. A key
// added here therefore becomes writable at once, and needs its own test in checkAccessSettings if
// its type or range matters.
const std::vector<std::string> kAccessSettings{"enabled",
                                               "showPrices",
                                               "allowQuote",
                                               "tariffId",
                                               "themeId",
                                               "minDeliveryLeadDays",
                                               "defaultAddressId",
                                               "hideOutOfStock",
                                               "welcomeText"};

std::string b2bTrimmed(const std::string &text)
{
    // "  a b " has its first kept character at 2 and its last at 4, so 3 characters are taken: "a
    // b". A text of blanks alone has no first character and must leave early, before npos enters
    // the arithmetic.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

json customerOr404(ServerState &state, long long customerId)
{
    return mustFind(state, "Customer", customerId, "Customer");
}

// Built key by key rather than copied from the stored account, so the password digest is not part
// of the answer. A field added to the account stays unseen by clients until it is listed here. A
// missing or null actif counts as active.
json accountView(ServerState &state, const json &account)
{
    json view{{"id", memberOf(account, "id")},
              {"createDate", memberOf(account, "createDate")},
              {"createUser", memberOf(account, "createUser")},
              {"customerAccessId", memberOf(account, "customerAccessId")},
              {"email", memberOf(account, "email")},
              {"firstname", memberOf(account, "firstname")},
              {"lastname", memberOf(account, "lastname")},
              {"phone", memberOf(account, "phone")},
              {"actif", memberOf(account, "actif") != false}};
    takeItem(state, view, "defaultSegment", memberOf(account, "defaultSegmentId"));
    // Erasing an absent key does nothing, so the view ends up without this member whatever
    // takeItem has put in.
    view.erase("defaultSegmentBase");
    view["languageIdentifier"] = memberOf(account, "languageIdentifier");
    json segments = json::array();
    // A segment whose value item no longer exists is left out without an error, so the view can
    // show fewer segments than the account has ids.
    for (const json &id : memberOf(account, "segmentIds"))
        if (const auto segment = findRecord(state, "ValueItem", integerOr(id)))
            segments.push_back(mappedItem(*segment));
    view["segments"] = segments;
    return view;
}

// Gives the same shape with or without a stored access. A customer who has none gets id 0, null
// settings, both flags false and an empty account list, so a reader can tell "not created yet" by
// the id.
json accessView(ServerState &state, const json &customer, const std::optional<json> &stored)
{
    json view{{"id", stored ? memberOf(*stored, "id") : json(0)},
              {"createDate", stored ? memberOf(*stored, "createDate") : json()},
              {"createUser", stored ? memberOf(*stored, "createUser") : json()},
              {"customerId", memberOf(customer, "id")},
              {"customerCode", textOr(memberOf(customer, "code"))},
              {"customerName", memberOf(customer, "companyName")}};
    for (const auto &key : kAccessSettings)
        view[key] = stored ? memberOf(*stored, key) : json();
    // These two must follow the loop, which has just copied the raw values: they turn a null or
    // missing flag into a plain false.
    view["enabled"] = stored && memberOf(*stored, "enabled") == true;
    view["hideOutOfStock"] = stored && memberOf(*stored, "hideOutOfStock") == true;
    json accounts = json::array();
    if (stored)
        for (const auto &account :
             state.store.findBy(kAccounts, "customerAccessId", integerOr(memberOf(*stored, "id"))))
            accounts.push_back(accountView(state, account));
    view["accounts"] = accounts;
    return view;
}

// A pure read: it does not create the missing access, unlike setAccess and createAccount, which go
// through storedAccessOrNew.
json accessByCustomer(RequestContext &context)
{
    const long long customerId = context.queryInteger("customer_id");
    const json customer = customerOr404(context.state, customerId);
    return accessView(context.state, customer, accessOfCustomer(context.state, customerId));
}

bool customerHasAddress(const json &customer, long long addressId)
{
    // An address without a usable id reads as -1, so it cannot match an id of 0 or more.
    for (const auto &address : memberOf(customer, "addresses"))
        if (integerOr(memberOf(address, "id"), -1) == addressId)
            return true;
    return false;
}

// Throws at the first setting that does not hold and returns nothing otherwise. setAccess calls it
// before its transaction, so a refused body leaves no access behind, not even the disabled one
// storedAccessOrNew would create.
void checkAccessSettings(ServerState &state, const json &customer, const json &body)
{
    if (const auto tariffId = body::optionalInteger(body, "tariffId"))
        mustFind(state, "Tariff", *tariffId, "Tariff");
    if (const auto themeId = body::optionalInteger(body, "themeId"))
        mustFind(state, kThemes, *themeId, "Theme");
    // Zero days is accepted, and so is no value at all; -1 is refused.
    if (const auto lead = body::optionalInteger(body, "minDeliveryLeadDays"); lead && *lead < 0)
        throw invalidRequest("minDeliveryLeadDays must be 0 or more");
    const auto addressId = body::optionalInteger(body, "defaultAddressId");
    if (addressId && !customerHasAddress(customer, *addressId))
        refuse(400,
               "INVALID_ADDRESS",
               "The default address is not one of the customer's addresses.",
               "L'adresse par défaut n'est pas une adresse du client.");
    // The results are dropped on purpose: these calls are made for their check of the body, since
    // setAccess later copies the raw members without looking at them again.
    body::optionalBoolean(body, "showPrices");
    body::optionalBoolean(body, "allowQuote");
    body::optionalText(body, "welcomeText");
}

// Creates the customer's access, disabled, when none is stored yet.
json storedAccessOrNew(RequestContext &context, long long customerId)
{
    if (auto stored = accessOfCustomer(context.state, customerId))
        return *stored;
    json access{{"customerId", customerId}};
    stampNew(context, kAccesses, access);
    // All settings become explicit nulls first, then the two flags are set to false; in the other
    // order the loop would wipe the flags. With the keys present, setAccess can compare the new
    // record with one it has just changed.
    for (const auto &key : kAccessSettings)
        access[key] = nullptr;
    access["enabled"] = false;
    access["hideOutOfStock"] = false;
    context.state.store.put(kAccesses, access);
    // Creation gets its own history event, with null as the state before, even when setAccess
    // changes the record right afterwards.
    audit::recordChange(context.state, context.state.schema(kAccesses), nullptr, access,
                        context.userId());
    return access;
}

// Replaces the whole set of settings rather than merging: a setting the body leaves out is stored
// as null. A body with just customerId, enabled and hideOutOfStock thus clears the tariff, the
// theme and the welcome text.
json setAccess(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long customerId = body::integer(body, "customerId");
    const json customer = customerOr404(state, customerId);
    // Both flags are required, and read here for that check alone; their values are copied with
    // the other settings below.
    body::boolean(body, "enabled");
    body::boolean(body, "hideOutOfStock");
    checkAccessSettings(state, customer, body);
    state.database.transaction([&] {
        const json before = storedAccessOrNew(context, customerId);
        json access = before;
        for (const auto &key : kAccessSettings)
            access[key] = memberOf(body, key);
        // Saving the same settings again writes nothing and adds no event. For a customer without
        // access, sending both flags false and nothing else leaves just the creation event, as the
        // new record already holds those values.
        if (access != before) {
            state.store.put(kAccesses, access);
            audit::recordChange(state, state.schema(kAccesses), before, access, context.userId());
        }
    });
    return accessView(state, customer, accessOfCustomer(state, customerId));
}

std::string checkedEmail(ServerState &state, const json &body, std::optional<long long> selfId)
{
    static const std::regex wellFormed(R"(^[^@\s]+@[^@\s]+\.[^@\s.]+$)");
    const std::string email = b2bTrimmed(body::text(body, "email"));
    // No address is longer (RFC 5321), and std::regex recurses once per
    // character matched: a text of some 50,000 overflowed the stack.
    if (email.size() > 254 || !std::regex_match(email, wellFormed))
        refuse(400, "INVALID_EMAIL", "The e-mail address is not valid.",
               "L'adresse e-mail n'est pas valide.");
    for (const auto &account : state.store.all(kAccounts))
        if (lowerAscii(textOr(memberOf(account, "email"))) == lowerAscii(email)
            && integerOr(memberOf(account, "id")) != selfId.value_or(-1))
            refuse(409, "EMAIL_IN_USE", "This e-mail address already signs in on the portal.",
                   "Cette adresse e-mail est déjà utilisée sur le portail.");
    return email;
}

// Checks the segments and the default together because the default must be in the list: with
// segments 3 and 5, a default of 7 is refused, while no default at all is accepted.
json checkedSegments(ServerState &state, const json &body)
{
    const std::vector<long long> ids = idList(memberOf(body, "segmentIds"), "segmentIds");
    if (ids.empty())
        refuse(400, "SEGMENT_REQUIRED", "The account needs at least one sale segment.",
               "Le compte doit avoir au moins un segment de vente.");
    for (const long long id : ids)
        valueItemOf(state, id, "SALE_SEGMENT", "segment");
    const auto defaultId = body::optionalInteger(body, "defaultSegmentId");
    if (defaultId && std::find(ids.begin(), ids.end(), *defaultId) == ids.end())
        refuse(400, "INVALID_SEGMENT", "The default segment must be one of the account's segments.",
               "Le segment par défaut doit faire partie des segments du compte.");
    return json(ids);
}

// A digest is 64 lower-case hexadecimal digits; it is kept only re-hashed.
std::string checkedDigest(const json &body)
{
    static const std::regex digest("^[0-9a-f]{64}$");
    const std::string text = body::text(body, "password");
    if (!std::regex_match(text, digest))
        throw invalidRequest("password must be a SHA-256 hex digest");
    return hashCredential(text);
}

// Sets the fields that creation and update share. The id, creation stamps, customerAccessId and
// password are left as the caller has them. Optional fields missing from the body become null, so
// an update must send the names and phone it wants to keep. A throw midway leaves the account half
// filled, which is harmless because callers store it only after this returns.
void fillAccount(ServerState &state, json &account, const json &body, std::optional<long long> selfId)
{
    account["email"] = checkedEmail(state, body, selfId);
    account["firstname"] = body::optionalText(body, "firstname") ? memberOf(body, "firstname") : json();
    account["lastname"] = body::optionalText(body, "lastname") ? memberOf(body, "lastname") : json();
    account["phone"] = body::optionalText(body, "phone") ? memberOf(body, "phone") : json();
    account["actif"] = body::boolean(body, "actif");
    account["segmentIds"] = checkedSegments(state, body);
    // Copied raw, which relies on checkedSegments having tested it on the line above.
    account["defaultSegmentId"] = memberOf(body, "defaultSegmentId");
    account["languageIdentifier"] = body::optionalInteger(body, "languageIdentifier")
                                        ? memberOf(body, "languageIdentifier")
                                        : json();
}

json accountOr404(ServerState &state, long long id)
{
    return mustFind(state, kAccounts, id, "Account");
}

// The first account of a customer also creates the access, disabled, within the same transaction.
// The account hangs on the access id, not on the customer id, so the access must come first.
json createAccount(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long customerId = body::integer(body, "customerId");
    customerOr404(state, customerId);
    // Declared outside the transaction so the view can be built from it afterwards.
    json account;
    state.database.transaction([&] {
        const json access = storedAccessOrNew(context, customerId);
        stampNew(context, kAccounts, account);
        account["customerAccessId"] = memberOf(access, "id");
        fillAccount(state, account, body, std::nullopt);
        account["password"] = checkedDigest(body);
        state.store.put(kAccounts, account);
        audit::recordChange(state, state.schema(kAccounts), nullptr, account, context.userId());
    });
    return accountView(state, account);
}

// Starts from the stored record, so the password and the customer access survive; a password in
// the body is ignored, as setAccountPassword is the way to change it.
json updateAccount(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "id");
    json account;
    state.database.transaction([&] {
        const json before = accountOr404(state, id);
        account = before;
        fillAccount(state, account, body, id);
        state.store.put(kAccounts, account);
        audit::recordChange(state, state.schema(kAccounts), before, account, context.userId());
    });
    return accountView(state, account);
}

// Loads the account before removing it, both to refuse an unknown id and to give the history its
// last state. The customer's access stays, even without accounts.
json deleteAccount(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    state.database.transaction([&] {
        const json account = accountOr404(state, id);
        state.store.remove(kAccounts, id);
        audit::recordChange(state, state.schema(kAccounts), account, nullptr, context.userId());
    });
    return true;
}

json setAccountPassword(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "id");
    state.database.transaction([&] {
        json account = accountOr404(state, id);
        // A malformed digest throws here, before the put, so the old password stays in force. The
        // other fields go back as they were read.
        account["password"] = checkedDigest(body);
        state.store.put(kAccounts, account);
    });
    return true;
}

// The two flags have opposite defaults: a theme without isPreset counts as not preset, one without
// actif as active.
json themeView(const json &theme)
{
    return json{{"id", memberOf(theme, "id")},
                {"createDate", memberOf(theme, "createDate")},
                {"createUser", memberOf(theme, "createUser")},
                {"code", textOr(memberOf(theme, "code"))},
                {"name", memberOf(theme, "name")},
                {"isPreset", memberOf(theme, "isPreset") == true},
                {"tokens", memberOf(theme, "tokens")},
                {"actif", memberOf(theme, "actif") != false}};
}

// Inactive themes are listed too, with their flag, so choosing among them is left to the reader.
json listThemes(RequestContext &context)
{
    json rows = json::array();
    for (const auto &theme : context.state.store.all(kThemes))
        rows.push_back(themeView(theme));
    return rows;
}

// Shared by updateTheme and deleteTheme, which call it inside their transactions, so the preset
// test is made on the same record they go on to change.
json editableThemeOr404(ServerState &state, long long id)
{
    const json theme = mustFind(state, kThemes, id, "Theme");
    if (memberOf(theme, "isPreset") == true)
        refuse(409, "PRESET_THEME", "A preset theme cannot be changed or deleted.",
               "Un thème prédéfini ne peut être ni modifié ni supprimé.");
    return theme;
}

// The tokens become the portal's CSS: only custom-property names, and values
// that cannot close the declaration, open a block or tag, or load a resource.
void checkTokens(const std::optional<std::string> &tokens)
{
    // No tokens at all is valid and is stored as null by updateTheme; an empty object passes too.
    if (!tokens)
        return;
    // "--" and lower-case letters, digits or "-", checked character by
    // character (std::regex recurses once per character matched).
    const auto isName = [](const std::string &key) {
        // The size test refuses a bare "--" and, coming first, guarantees that begin() + 2 stays
        // within the key. "--bg-1" passes; "--Bg" and "bg" do not.
        return key.size() > 2 && key.rfind("--", 0) == 0
               && std::all_of(key.begin() + 2, key.end(), [](char c) {
                      return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
                  });
    };
    // With exceptions turned off, malformed text gives a discarded value. It is not an object, so
    // it ends in the same refusal as an array or a number.
    const json parsed = json::parse(*tokens, nullptr, false);
    bool valid = parsed.is_object();
    // The test of valid comes first, so the body is not entered for anything but an object, where
    // key() would throw. The first bad entry ends the loop.
    for (auto it = parsed.begin(); valid && it != parsed.end(); ++it) {
        // A value that is not a string is read as empty because get would throw on it; the
        // is_string test below then refuses it.
        const std::string value = it->is_string() ? it->get<std::string>() : std::string();
        valid = it->is_string() && isName(it.key())
                && value.find_first_of(";{}<>") == std::string::npos
                && lowerAscii(value).find("url(") == std::string::npos;
    }
    if (!valid)
        refuse(400, "INVALID_TOKENS",
               "The theme's variables must be names like --name with plain values.",
               "Les variables du thème doivent être des noms --nom aux valeurs simples.");
}

// The code and isPreset come from the stored theme and cannot be changed here. A body without a
// name or tokens sets them to null.
json updateTheme(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long id = body::integer(body, "id");
    const auto tokens = body::optionalText(body, "tokens");
    checkTokens(tokens);
    json theme;
    state.database.transaction([&] {
        const json before = editableThemeOr404(state, id);
        theme = before;
        theme["name"] = body::optionalText(body, "name") ? memberOf(body, "name") : json();
        theme["tokens"] = tokens ? json(*tokens) : json();
        theme["actif"] = body::boolean(body, "actif");
        state.store.put(kThemes, theme);
        audit::recordChange(state, state.schema(kThemes), before, theme, context.userId());
    });
    return themeView(theme);
}

// A theme can be referred to from two places: the portal parameters and a customer's access.
bool themeInUse(ServerState &state, long long id)
{
    // The parameter collection is read only when its schema is registered with the server.
    if (state.schemas.count("B2bParameter"))
        for (const auto &parameter : state.store.all("B2bParameter"))
            if (integerValue(memberOf(parameter, "themeId")) == id)
                return true;
    return !state.store.findBy(kAccesses, "themeId", id).empty();
}

// A theme in use is refused instead of being detached from what refers to it. The preset refusal
// comes first, and the use check runs in the same transaction as the removal.
json deleteTheme(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    state.database.transaction([&] {
        const json theme = editableThemeOr404(state, id);
        if (themeInUse(state, id))
            refuse(409, "IN_USE", "The portal module or a customer uses this theme.",
                   "Le module portail ou un client utilise ce thème.");
        state.store.remove(kThemes, id);
        audit::recordChange(state, state.schema(kThemes), theme, nullptr, context.userId());
    });
    return true;
}

// Fills in what the three collections share, the audit region above all; index and credential
// fields are left for the caller to add.
CollectionSchema b2bSchema(const char *name, std::vector<std::string> fields, std::string_view table)
{
    CollectionSchema schema;
    schema.name = name;
    schema.fields = std::move(fields);
    schema.auditRegion = std::string(kAuditRegion);
    schema.auditTable = std::string(table);
    return schema;
}

std::vector<CollectionSchema> accessSchemas()
{
    CollectionSchema accesses = b2bSchema(kAccesses,
                                          {"id", "createDate", "createUser", "customerId"},
                                          zavo::shared::audit::table::portalAccess);
    // Appended from the list instead of repeated, so the stored fields cannot drift from the
    // settings the handlers copy.
    accesses.fields.insert(accesses.fields.end(), kAccessSettings.begin(), kAccessSettings.end());
    // These are the keys findBy is called with, in accessOfCustomer and themeInUse; accounts are
    // likewise looked up by customerAccessId in accessView.
    accesses.indexedFields = {"customerId", "themeId"};
    CollectionSchema accounts = b2bSchema(kAccounts,
                                          {"id", "createDate", "createUser", "customerAccessId",
                                           "email", "password", "firstname", "lastname", "phone",
                                           "actif", "defaultSegmentId", "languageIdentifier",
                                           "segmentIds"},
                                          zavo::shared::audit::table::portalAccount);
    // Handlers give recordChange the whole account, password included, together with this schema,
    // so the schema has to name the field as a credential.
    accounts.credentialFields = {"password"};
    accounts.indexedFields = {"customerAccessId"};
    CollectionSchema themes = b2bSchema(kThemes,
                                        {"id", "createDate", "createUser", "code", "name",
                                         "isPreset", "tokens", "actif"},
                                        zavo::shared::audit::table::portalTheme);
    return {accesses, accounts, themes};
}

} // namespace

} // namespace zavo::server::b2b

namespace zavo::server {

// Joins the schemas and routes of this file with those of the carts and the catalogue into one
// domain. The cart and catalogue routes are added as they come, without the admin wrapper below,
// so their own definitions must set who may write.
Domain b2bAdminDomain()
{
    using namespace b2b;
    std::vector<CollectionSchema> schemas = accessSchemas();
    for (auto &schema : cartAndCatalogueSchemas())
        schemas.push_back(std::move(schema));
    // Puts adminOnly around each changing route in the list below. The two plain reads are left
    // bare and get their right from readsNeed at the end; a new changing route belongs in this
    // wrapper.
    const auto write = [](Verb verb, const char *path, Handler handler) {
        return adminOnly(customRoute(verb, path, std::move(handler)));
    };
    std::vector<Route> routes{
        customRoute(Verb::Get, "/B2BAdmin/Access/GetByCustomer", accessByCustomer),
        write(Verb::Put, "/B2BAdmin/Access/Set", setAccess),
        write(Verb::Post, "/B2BAdmin/Account/New", createAccount),
        write(Verb::Put, "/B2BAdmin/Account/Update", updateAccount),
        write(Verb::Delete, "/B2BAdmin/Account/Delete", deleteAccount),
        write(Verb::Put, "/B2BAdmin/Account/SetPassword", setAccountPassword),
        customRoute(Verb::Get, "/B2BAdmin/Theme/List", listThemes),
        write(Verb::Put, "/B2BAdmin/Theme/Update", updateTheme),
        write(Verb::Delete, "/B2BAdmin/Theme/Delete", deleteTheme),
    };
    for (auto &route : cartRoutes())
        routes.push_back(std::move(route));
    for (auto &route : catalogueRoutes())
        routes.push_back(std::move(route));
    // The portal is administered from the customer sheet's portal tab.
    return Domain{"b2bAdmin", std::move(schemas), readsNeed("customer", std::move(routes))};
}

} // namespace zavo::server
