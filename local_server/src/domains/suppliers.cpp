/*
 * Serves the supplier records and the models of extra attributes that can be attached to them.
 * Reads and writes of a supplier end in readable(), which turns a stored record into the reply
 * pages show. Creation goes through createSupplierRecord(), callable from other code too, while
 * changes go through the shared partner update; both run completeSubRecords() on the record being
 * built. A search first turns the criteria a supplier's own fields cannot answer into a set of
 * ids, then hands the rest of the body to the shared search. suppliersDomain() ties this together
 * by declaring both collections and their routes.
 */
#include "audit_trail.h"
#include "auto_code.h"
#include "document_store.h"
#include "domains/attribute_fields.h"
#include "domains/domains.h"
#include "domains/list_criteria.h"
#include "domains/partner_records.h"
#include "domains/picker_reads.h"
#include "domains/record_creation.h"
#include "domains/tax_profiles.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

namespace zavo::server {

namespace {

// One object serves both createSupplierRecord() and supplierCodeNumbering(), so code that asks for
// the numbering gets the very one new suppliers are numbered with.
const CodeNumbering kSupplierCodes{"code", "F", 4, "supplier"};

// The name looked up must stay equal to the schema name that suppliersDomain() declares; the same
// holds for attributeModels().
const CollectionSchema &suppliers(ServerState &state)
{
    return state.schema("Supplier");
}
const CollectionSchema &attributeModels(ServerState &state)
{
    return state.schema("SupplierAttributeModel");
}

// Each entry gives the id field, the reply field that shows the record it names, and the
// collection that record is in. The tax profile is left out because readable() fills it by its own
// call.
const std::vector<partners::DisplayLink> kSupplierDisplays{
    {"legalFormId", "legalForm", "ValueItem"},
    {"groupId", "group", "ValueItem"},
    {"countryId", "country", "ValueItem"},
    {"familyId", "family", "ValueItem"},
    {"subFamilyId", "subFamily", "ValueItem"},
    {"languageId", "language", "ValueItem"},
    {"paymentConditionId", "paymentConditions", "PaymentCondition"},
    {"accountingChargeId", "accountingCharge", "ValueItem"},
};

// Builds the reply on a copy, so the display records added here never reach the stored supplier.
// Every supplier reply goes through it: reads, search rows, creation and update.
json readable(ServerState &state, const json &stored)
{
    json supplier = records::publicView(suppliers(state), stored);
    partners::fillDisplays(state, supplier, kSupplierDisplays);
    // The profile id is read from the stored record, not from the public view; a supplier without
    // one passes null.
    supplier["taxProfile"] = taxes::profileReply(state, taxes::kSupplierProfiles, stored.value("taxProfileId", json()));
    partners::fillDisplaysInList(state,
                                 supplier,
                                 "contacts",
                                 {{"serviceId", "service", "ValueItem"}});
    partners::fillDisplaysInList(state,
                                 supplier,
                                 "addresses",
                                 {{"countryId", "country", "ValueItem"},
                                  {"pickUpRoundId", "pickUpRound", "ValueItem"}});
    // Elements of an update say through their action what to do with them, so a reply carries the
    // key with a blank value. Indexing a missing list adds it as null, which the array test then
    // skips.
    for (const char *list : {"contacts", "addresses"})
        if (supplier[list].is_array())
            for (auto &item : supplier[list])
                item["action"] = "";
    return supplier;
}

// Runs inside the callbacks of creation and update, while the record can still be altered.
// Contacts, addresses and attribute values are nested in the supplier rather than kept as rows of
// their own, so they are numbered here.
void completeSubRecords(ServerState &state, json &supplier)
{
    partners::numberItems(state, "Supplier", supplier, "contacts", "supplierId");
    partners::numberItems(state, "Supplier", supplier, "addresses", "supplierId");
    partners::numberAttributeValues(state,
                                    "Supplier",
                                    supplier,
                                    "supplierAttributeModels",
                                    "supplierAttributes",
                                    "supplierAttributeValue",
                                    "supplierId");
}

// Both single reads pass readable as the shaping function, so a supplier looks the same whether it
// is asked for by id or by code.
json getById(RequestContext &context)
{
    return partners::getById(context, "Supplier", readable);
}

json getByCode(RequestContext &context)
{
    return partners::getByCode(context, "Supplier", readable);
}

// The products a "product" chip names: its code, or part of its label.
criteria::IdSet productsTyped(ServerState &state, const std::vector<std::string> &typed)
{
    // One matching text is enough: the texts are alternatives, so typing two codes gives both
    // products. The code is compared as a whole, the label by a part of it. Empty texts are passed
    // over and name no product.
    return criteria::idsWhere(state, "Product", [&](const json &product) {
        for (const auto &text : typed)
            if (!text.empty()
                && (criteria::sameText(product.value("code", json()), text)
                    || criteria::holds(product.value("label1", json()), lowerAscii(text))))
                return true;
        return false;
    });
}

// The suppliers of the lots for which `keep` holds.
criteria::IdSet suppliersOfLots(ServerState &state, const std::function<bool(const json &lot)> &keep)
{
    criteria::IdSet suppliers;
    // A server set up without the lots collection answers with no suppliers instead of reading a
    // collection it does not have.
    if (!state.schemas.count("Lot"))
        return suppliers;
    // Lots without a whole-number supplierId add nothing, and several lots of one supplier give
    // its id once.
    for (const auto &lot : state.store.all("Lot"))
        if (keep(lot))
            if (const auto supplier = integerValue(lot.value("supplierId", json())))
                suppliers.insert(*supplier);
    return suppliers;
}

// The lots of products whose `field` (the product's category, family or
// sub-family) is `id`.
std::function<bool(const json &)> lotOfProductsWith(ServerState &state,
                                                    const char *field,
                                                    long long id)
{
    // The product ids are worked out once, here, and not again for each lot. They are held by a
    // shared pointer because the returned function outlives this call and may be copied; the
    // copies then share one set.
    auto products = std::make_shared<criteria::IdSet>(
        criteria::idsWhere(state, "Product", [field, id](const json &product) {
            // A product whose field is null or missing gives an empty optional, which equals no
            // id, so it is left out.
            return integerValue(product.value(field, json())) == id;
        }));
    return [products](const json &lot) {
        const auto product = integerValue(lot.value("productId", json()));
        return product && products->count(*product) > 0;
    };
}

// Criteria the supplier's own fields do not answer, worked out into the ids
// the search stays among; the keys are taken out of the body.
std::optional<criteria::IdSet> suppliersAnswering(ServerState &state, json &body)
{
    // No value means that no criterion was given and the search is not narrowed; an empty set
    // means that criteria were given and no supplier answers them. The two must not be confused.
    // Each criterion narrows what the earlier ones left, so their order does not change the
    // result.
    std::optional<criteria::IdSet> ids;
    if (!body.is_object())
        return ids;
    // Gives the value and removes the key in one step, even when the value is null, so the shared
    // search never meets a key it has no rule for. A key sent as null therefore acts like one left
    // out.
    const auto take = [&body](const char *key) {
        json value = body.contains(key) ? body[key] : json();
        body.erase(key);
        return value;
    };
    // Goes from the typed texts to products, then to the suppliers of those products. An empty
    // list of texts sets no criterion.
    if (const json product = take("product"); !product.is_null()) {
        const auto typed = criteria::texts(product, "product");
        if (!typed.empty())
            criteria::restrict(ids,
                               criteria::suppliersOfProducts(state, productsTyped(state, typed)));
    }
    if (const json round = take("pick_up_round");
        !round.is_null() && !criteria::text(round, "pick_up_round").empty()) {
        // The typed round is first resolved to the ids of the value items so named, because an
        // address stores only pickUpRoundId. A supplier answers when one of its addresses has such
        // a round.
        const auto rounds = criteria::valueItemsNamed(state,
                                                      "SUPPLIER_PICK_UP_ROUND",
                                                      criteria::text(round, "pick_up_round"));
        criteria::restrict(ids, criteria::idsWhere(state, "Supplier", [&](const json &s) {
                               return criteria::hasAddressRound(s, "pickUpRoundId", rounds);
                           }));
    }
    if (const json contact = take("contact");
        !contact.is_null() && !criteria::text(contact, "contact").empty()) {
        const std::string text = criteria::text(contact, "contact");
        criteria::restrict(ids, criteria::idsWhere(state, "Supplier", [&](const json &s) {
                               return criteria::hasContact(s, text);
                           }));
    }
    // Suppliers carry no tags on this server: a tag finds none of them.
    if (const json tag = take("tag"); !tag.is_null() && !criteria::text(tag, "tag").empty())
        criteria::restrict(ids, {});
    // Pairs each lot criterion with the product field it looks at. With has_lot_in_family_id 12,
    // the products whose familyId is 12 are found, then the lots of those products, then the
    // supplierId of each of those lots.
    const struct
    {
        const char *key;
        const char *productField;
    } lotScopes[] = {{"has_lot_in_category_id", "categoryId"},
                     {"has_lot_in_family_id", "familyId"},
                     {"has_lot_in_subfamily_id", "subFamilyId"}};
    for (const auto &scope : lotScopes)
        if (const json value = take(scope.key); !value.is_null())
            criteria::restrict(ids,
                               suppliersOfLots(state,
                                               lotOfProductsWith(state,
                                                                 scope.productField,
                                                                 criteria::wholeNumber(value,
                                                                                       scope.key))));
    // Needs no look at the products, since a lot holds its productId itself.
    if (const json value = take("has_lot_for_product_id"); !value.is_null()) {
        const long long product = criteria::wholeNumber(value, "has_lot_for_product_id");
        criteria::restrict(ids, suppliersOfLots(state, [product](const json &lot) {
                               return integerValue(lot.value("productId", json())) == product;
                           }));
    }
    // Present but false is a criterion too: it asks for the suppliers without an active lot. Only
    // null or a missing key leaves the search alone.
    if (const json value = take("has_active_lot"); !value.is_null()) {
        const bool wanted = criteria::yesNo(value, "has_active_lot");
        // A lot with no state key counts as active, through the default given here; a state stored
        // as null does not.
        const auto active = suppliersOfLots(state, [](const json &lot) {
            return lot.value("state", json("1")) == "1";
        });
        // Goes over the suppliers and not over the lots, because the answer to false must include
        // suppliers that have no lot at all. With suppliers 3 and 5 and one active lot, of
        // supplier 3, true keeps 3 and false keeps 5.
        criteria::restrict(ids, criteria::idsWhere(state, "Supplier", [&](const json &s) {
                               const auto id = integerValue(s.value("id", json()));
                               return id && (active.count(*id) > 0) == wanted;
                           }));
    }
    return ids;
}

// Criteria on products, lots, contacts and rounds become ids; the family and country texts and the
// schema's filters stay in the body for the shared search.
json search(RequestContext &context)
{
    ServerState &state = context.state;
    // A copy, because suppliersAnswering() takes keys out of it and the request's own body should
    // stay whole.
    json body = context.body;
    // Must come before the search call, which has to receive the body with those keys already
    // gone.
    const auto onlyIds = suppliersAnswering(state, body);
    return partners::searchReadable(state,
                                    suppliers(state),
                                    body,
                                    {{"family", "SUPPLIER_FAMILY", "familyId"},
                                     {"country", "COUNTRY", "countryId"}},
                                    readable,
                                    onlyIds);
}

// The creation rules are in createSupplierRecord(), so a supplier made by other server code obeys
// them as well; this only adds the acting user and shapes the reply.
json create(RequestContext &context)
{
    return readable(context.state,
                    createSupplierRecord(context.state, context.body, context.userId()));
}

// The update body never carries the code: it cannot change.
json update(RequestContext &context)
{
    ServerState &state = context.state;
    // Erasing a key from JSON that is not an object throws, hence the test; any other body goes on
    // unchanged to the shared update.
    if (context.body.is_object())
        context.body.erase("code");
    // The callback gets the record after the body has been merged into it, so contacts and
    // addresses just added are numbered along with those already there.
    const json saved = partners::updateWith(context,
                                            suppliers(state),
                                            "supplierId",
                                            [&](const json &, json &merged) {
                                                completeSubRecords(state, merged);
                                            });
    return readable(state, saved);
}

// ---- attribute models --------------------------------------------------

std::string attributeCode(const std::string &title, long long id)
{
    std::string code;
    for (const char c : title) {
        // The cast matters: isalnum and toupper are undefined for negative values, which a plain
        // char can hold for the bytes of accented letters.
        if (std::isalnum(static_cast<unsigned char>(c)))
            code += char(std::toupper(static_cast<unsigned char>(c)));
        else if (!code.empty() && code.back() != '_')
            code += '_';
    }
    while (!code.empty() && code.back() == '_')
        code.pop_back();
    return (code.empty() ? std::string("ATTR") : code) + "_" + std::to_string(id);
}

// The complete list of types updateModel() accepts; another type, or one that is not a text, is
// refused. The set is built on the first call and shared afterwards.
const std::set<std::string> &attributeTypes()
{
    static const std::set<std::string> types{"text", "number", "date", "checkbox", "value_list"};
    return types;
}

// Refuses a missing key, a value that is not a text, and a text that is empty or made of spaces
// alone. An accepted text is returned as sent, with its outer spaces.
std::string requiredText(const json &body, const char *key)
{
    if (!body.contains(key) || !memberOf(body, key).is_string()
        || memberOf(body, key).get<std::string>().find_first_not_of(' ') == std::string::npos)
        throw invalidRequest(std::string("an attribute model needs a ") + key);
    return memberOf(body, key).get<std::string>();
}

// The stored record is built anew from the code and name alone, so other keys of the request,
// attributes included, have no effect. Attributes are added afterwards through updateModel().
json createModel(RequestContext &context)
{
    ServerState &state = context.state;
    if (!context.body.is_object())
        throw invalidRequest("the body must be a JSON object");
    json body;
    body["code"] = requiredText(context.body, "code");
    body["name"] = requiredText(context.body, "name");
    body["internal"] = false;
    body["supplierAttributes"] = json::array(); // a model is created empty
    json created;
    // The check for a used code and the creation share one transaction, and the check comes first,
    // so a refused code leaves nothing written.
    state.database.transaction([&] {
        if (partners::findByCode(state, "SupplierAttributeModel", body["code"].get<std::string>()))
            throw ApiError(409,
                           "ALREADY_EXISTS",
                           "This code is already used.",
                           "Ce code est déjà utilisé.",
                           body["code"].get<std::string>());
        created = records::create(state, attributeModels(state), body, context.userId());
    });
    return created;
}

// A list of attributes is the model's complete new list: id 0 creates one,
// a stored id keeps and changes it, a left-out attribute is removed. Null
// leaves the attributes as they are.
json updateModel(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = context.body;
    if (!body.is_object())
        throw invalidRequest("the body must be a JSON object");
    // value() throws on JSON that is not an object, so the object test above has to stay ahead of
    // these reads.
    const auto id = integerValue(body.value("supplierAttributeModelId", json()));
    if (!id)
        throw invalidRequest("the body needs the whole number supplierAttributeModelId");
    const std::string name = requiredText(body, "name");
    // A missing key reads as null, so leaving attributes out means the same as sending null: only
    // the name changes.
    const json attributes = body.value("attributes", json());
    if (!attributes.is_null() && !attributes.is_array())
        throw invalidRequest("attributes needs a list or null");
    json saved;
    // Every attribute is checked while the new list is being built, and the model is stored only
    // after the loop. One bad attribute thus refuses the whole update.
    state.database.transaction([&] {
        const auto stored = state.store.find("SupplierAttributeModel", *id);
        if (!stored)
            throw recordNotFound("SupplierAttributeModel " + std::to_string(*id));
        // The change is made on a copy. Fields the request does not set, such as the code, carry
        // over, and the untouched original is needed further down for the audit entry.
        json model = *stored;
        model["name"] = name;
        if (attributes.is_array()) {
            const json before = model["supplierAttributes"].is_array() ? model["supplierAttributes"]
                                                                       : json::array();
            // New ids continue after the highest attribute id found in all the models, not just
            // this one, so attributes of different models do not share an id. If the highest is 7,
            // two new attributes get 8 and 9.
            long long next = 1;
            for (const auto &other : state.store.all("SupplierAttributeModel"))
                if (memberOf(other, "supplierAttributes").is_array())
                    for (const auto &attribute : memberOf(other, "supplierAttributes"))
                        next = std::max(next,
                                        integerValue(memberOf(attribute, "id")).value_or(0) + 1);
            // Filled in the order of the request, which becomes the stored order. A stored
            // attribute that the request does not mention is never copied over, and that is how it
            // gets removed.
            json after = json::array();
            for (const auto &item : attributes) {
                if (!item.is_object())
                    throw invalidRequest("attributes: every attribute must be an object");
                // A type that is missing or not a text becomes an empty text, which the check
                // below refuses like any unknown type.
                const std::string type = item.value("type", json()).is_string()
                                             ? memberAs<std::string>(item, "type")
                                             : "";
                if (!attributeTypes().count(type))
                    throw invalidRequest("attributes: unknown type " + type);
                const std::string title = requiredText(item, "title");
                // A missing id, or one that is not a whole number, counts as 0 and so creates an
                // attribute.
                const long long attributeId
                    = integerValue(item.value("supplierAttributeId", json())).value_or(0);
                json attribute;
                if (attributeId == 0) {
                    // Id, creation data and code are set only here. The code is made from the
                    // first title and stays when the title later changes.
                    attribute["id"] = next;
                    attribute["createDate"] = state.clock.isoNow();
                    attribute["createUser"] = context.userId() ? json(*context.userId()) : json();
                    attribute["code"] = attributeCode(title, next);
                    ++next;
                } else {
                    // Searched among this model's attributes alone: the id of an attribute
                    // belonging to another model is refused, not moved over.
                    const auto found = std::find_if(before.begin(), before.end(), [&](const json &a) {
                        return integerValue(memberOf(a, "id")) == attributeId;
                    });
                    if (found == before.end())
                        throw ApiError(400,
                                       "INVALID_REQUEST",
                                       "An attribute to change is not in the model.",
                                       "Un attribut à modifier n'existe pas dans le modèle.",
                                       "attribute " + std::to_string(attributeId));
                    // Starts from the stored attribute, so what the request does not carry is
                    // kept; the assignments below then replace the editable parts for new and kept
                    // attributes alike.
                    attribute = *found;
                }
                attribute["title"] = title;
                attribute["type"] = type;
                // Only the JSON value true makes it required; 1, the text "true" and a missing key
                // all give false.
                attribute["required"] = item.value("required", json()) == true;
                attribute["parameters"] = item.value("parameters", json()).is_string()
                                              ? memberOf(item, "parameters")
                                              : json("");
                attribute["supplierAttributeModelId"] = *id;
                after.push_back(attribute);
            }
            model["supplierAttributes"] = after;
        }
        state.store.put("SupplierAttributeModel", model);
        // Recorded in the same transaction as the change, from the model before and after it.
        audit::recordChange(state, attributeModels(state), *stored, model, context.userId());
        saved = model;
    });
    return records::publicView(attributeModels(state), saved);
}

} // namespace

// Gives code outside this unit access to the numbering, which is itself private to it.
const CodeNumbering &supplierCodeNumbering()
{
    return kSupplierCodes;
}

// Checks the body before opening the transaction, then numbers and completes the supplier inside
// the creation callback. userId may be empty when no user is behind the creation.
json createSupplierRecord(ServerState &state, const json &body, std::optional<long long> userId)
{
    if (!body.is_object())
        throw invalidRequest("the body must be a JSON object");
    if (!integerValue(body.value("vatApplianceId", json())))
        throw invalidRequest("a supplier needs its VAT regime (vatApplianceId)");
    json created;
    state.database.transaction([&] {
        created = records::create(state, suppliers(state), body, userId, [&](json &supplier) {
            // The code has to be settled first, because both default accounts below are derived
            // from it.
            assignCode(state, "Supplier", supplier, kSupplierCodes);
            const std::string code = supplier["code"].get<std::string>();
            const auto &prefixes = partners::kSupplierAccounts;
            // An account given by the caller is kept; a default is worked out only when the value
            // asks for one. The deposit account follows the same rule with its own prefix.
            if (asksForCode(supplier["accountingAccount"]))
                supplier["accountingAccount"] = partners::defaultPartnerAccount(
                    state, prefixes.account, prefixes.accountDefault, code);
            if (asksForCode(supplier["depositAccountingAccount"]))
                supplier["depositAccountingAccount"] = partners::defaultPartnerAccount(
                    state, prefixes.deposit, prefixes.depositDefault, code);
            completeSubRecords(state, supplier);
        });
    });
    return created;
}

namespace {

// The supplier's fields of its own beside its searched texts and the records
// it names, as the supplier pages read them.
std::vector<TypedField> supplierTypedFields()
{
    // Contacts take no field beyond the shared ones, whereas supplier addresses add their pick-up
    // instructions. The shared partner fields are joined to this list on return.
    std::vector<TypedField> typed;
    addTyped(typed, ValueKind::text, {"supplierDefinitionCode"});
    addTyped(typed, ValueKind::wholeNumber, {"printCopiesSupplyNote"});
    typed.push_back(partners::partnerContacts({}));
    typed.push_back(attributeModelsOf("supplier"));
    typed.push_back(partners::partnerAddresses({"pickUpInstructions"}));
    return partners::typedFields(std::move(typed));
}

} // namespace

// Suppliers with their contacts and addresses (merged by each element's
// action) and server-numbered codes; the supplier attribute models.
Domain suppliersDomain()
{
    CollectionSchema schema;
    schema.name = "Supplier";
    // Contacts, addresses and supplierAttributeModels are lists nested in the supplier record;
    // completeSubRecords() numbers what they hold.
    schema.fields = {"id",
                     "createDate",
                     "createUser",
                     "code",
                     "siret",
                     "companyName",
                     "commercialName",
                     "legalFormId",
                     "supplierDefinitionCode",
                     "groupId",
                     "address1",
                     "address2",
                     "address3",
                     "zipcode",
                     "city",
                     "countryId",
                     "internalNotes",
                     "accountingAccount",
                     "depositAccountingAccount",
                     "bank",
                     "bankCounter",
                     "bankAccount",
                     "bankKey",
                     "bankIban",
                     "bankBic",
                     "bankDomiciliation1",
                     "bankDomiciliation2",
                     "vatIntracom",
                     "familyId",
                     "subFamilyId",
                     "languageId",
                     "paymentConditionId",
                     "vatApplianceId",
                     "taxProfileId",
                     "accountingChargeId",
                     "orderLanguageIdentifier",
                     "printCopiesSupplyNote",
                     "printCopiesOrder",
                     "printCopiesQuote",
                     "printCopiesInvoice",
                     "contacts",
                     "addresses",
                     "supplierAttributeModels"};
    schema.textFields = {"code", "companyName", "commercialName", "city", "zipcode"};
    schema.typedFields = supplierTypedFields();
    schema.subLists = {{"contacts"}, {"addresses"}};
    using Kind = FilterRule::Kind;
    // Each rule gives the key of the search body, the way it compares and the stored field it
    // reads. Account numbers must match whole, while code, name and city match on a part. Criteria
    // that need other collections have no rule here: suppliersAnswering() takes them out
    // beforehand.
    schema.filters = {
        {"code", Kind::Contains, {"code"}},
        {"company_name", Kind::Contains, {"companyName"}},
        {"city", Kind::Contains, {"city"}},
        {"accounting_account", Kind::Equals, {"accountingAccount"}},
        {"deposit_accounting_account", Kind::Equals, {"depositAccountingAccount"}},
        {"_create_date_from", Kind::MomentFrom, {"createDate"}},
        {"_create_date_to", Kind::MomentTo, {"createDate"}},
    };

    // A model holds its attributes in its own record, so changing one attribute rewrites the
    // model.
    CollectionSchema models;
    models.name = "SupplierAttributeModel";
    models.fields
        = {"id", "createDate", "createUser", "code", "name", "internal", "supplierAttributes"};
    models.textFields = {"code", "name"};

    // Search is a POST because its criteria travel in the body, so it is marked as read-only
    // explicitly. Each writing route asks for its own right, and attribute models use the supplier
    // rights rather than separate ones.
    std::vector<Route> routes{
        // spelled so by the server
        pickerRead(customRoute(Verb::Get, "/Supplier/GetByid", getById), "supplier"),
        pickerRead(customRoute(Verb::Get, "/Supplier/GetByCode", getByCode), "supplier"),
        pickerRead(readOnly(customRoute(Verb::Post, "/Supplier/Search", search)), "supplier"),
        requiringRight(customRoute(Verb::Post, "/Supplier/New", create), "supplier", "canCreate"),
        requiringRight(customRoute(Verb::Put, "/Supplier/Update", update), "supplier", "canUpdate"),
        requiringRight(deleteRoute("/Supplier/Delete", "Supplier"), "supplier", "canDelete"),
        getByIdRoute("/Supplier/Attribute/GetById", "SupplierAttributeModel"),
        searchRoute("/Supplier/Attribute/Search", "SupplierAttributeModel"),
        requiringRight(customRoute(Verb::Post, "/Supplier/Attribute/New", createModel),
                       "supplier",
                       "canCreate"),
        requiringRight(customRoute(Verb::Put, "/Supplier/Attribute/Update", updateModel),
                       "supplier",
                       "canUpdate"),
        requiringRight(deleteRoute("/Supplier/Attribute/Delete", "SupplierAttributeModel"),
                       "supplier",
                       "canDelete"),
    };
    return Domain{"suppliers", {schema, models}, readsNeed("supplier", std::move(routes))};
}

} // namespace zavo::server
