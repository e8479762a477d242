// The portal catalogue: sections grouping product categories, divided into
// sub-levels grouping product families, with their labels per language.
#include "domains/b2b_admin.h"

#include "audit_trail.h"
#include "body_fields.h"
#include "document_store.h"
#include "domains/document_json.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <set>

namespace zavo::server::b2b {

namespace {

// Leading fields of the section view, and of each schema built by catalogueSchema, the carts'
// included.
const std::vector<std::string> kCatalogueHead{"id", "createDate", "createUser"};

// The sort is stable, so rows sharing a position keep the order the store gave them: A at 2, B at
// 1 and C at 1 come out as B, C, A.
std::vector<json> byPosition(std::vector<json> rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const json &a, const json &b) {
        return integerOr(memberOf(a, "position")) < integerOr(memberOf(b, "position"));
    });
    return rows;
}

// Keeps the order of the ids and skips those with no ValueItem, so a view can show fewer items
// than the record has ids.
json mappedItems(ServerState &state, const json &ids)
{
    json items = json::array();
    for (const json &id : ids)
        if (const auto found = findRecord(state, "ValueItem", integerOr(id)))
            items.push_back(mappedItem(*found));
    return items;
}

// The part common to sections and sub-levels; `head` names the fields copied as they are, which
// differ between the two.
json labelledView(const json &stored, const std::vector<std::string> &head)
{
    json view = json::object();
    for (const auto &key : head)
        view[key] = memberOf(stored, key);
    view["code"] = textOr(memberOf(stored, "code"));
    view["name"] = memberOf(stored, "name");
    view["complements"] = memberOf(stored, "complements");
    // Only a stored false makes the entry inactive; a record without the field counts as active.
    view["actif"] = memberOf(stored, "actif") != false;
    view["position"] = integerOr(memberOf(stored, "position"));
    return view;
}

json subLevelView(ServerState &state, const json &stored)
{
    json view = labelledView(stored, {"id", "createDate", "createUser", "b2bCategoryId"});
    view["productFamilies"] = mappedItems(state, memberOf(stored, "productFamilyIds"));
    // The answer holds a list even when the record has none, so readers need not handle null.
    view["valueItemTrads"] = memberOf(stored, "valueItemTrads").is_array()
                                 ? memberOf(stored, "valueItemTrads")
                                 : json::array();
    return view;
}

// Looks up through b2bCategoryId, which cartAndCatalogueSchemas declares as an indexed field. The
// rows are copies, so deleteSection can remove records while looping over them.
std::vector<json> subLevelsOf(ServerState &state, long long sectionId)
{
    return byPosition(state.store.findBy(kSubLevels, "b2bCategoryId", sectionId));
}

// Reads the sub-levels from the store at each call, so a view built after a write shows the new
// state even if `stored` was read earlier.
json sectionView(ServerState &state, const json &stored)
{
    json view = labelledView(stored, kCatalogueHead);
    view["productCategories"] = mappedItems(state, memberOf(stored, "productCategoryIds"));
    json families = json::array();
    for (const auto &subLevel : subLevelsOf(state, integerOr(memberOf(stored, "id"))))
        families.push_back(subLevelView(state, subLevel));
    view["families"] = families;
    view["valueItemTrads"] = memberOf(stored, "valueItemTrads").is_array()
                                 ? memberOf(stored, "valueItemTrads")
                                 : json::array();
    return view;
}

// Returns the whole tree in one answer: sections by position, each with its sub-levels by
// position.
json listSections(RequestContext &context)
{
    json rows = json::array();
    for (const auto &section : byPosition(context.state.store.all(kSections)))
        rows.push_back(sectionView(context.state, section));
    return rows;
}

std::string upperAscii(std::string text)
{
    // The parameter is an unsigned char because std::toupper is undefined for negative values,
    // which the bytes of accented letters can be. In the C locale those bytes stay unchanged.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(std::toupper(c));
    });
    return text;
}

// A filled code, upper-cased, not used by another record of `rows`.
std::string checkedCode(const json &body, const std::vector<json> &rows, long long selfId)
{
    // Upper-casing comes before the comparison, so "fr1" clashes with a stored "FR1". The caller
    // sets the scope through `rows`: all sections for a section, but only the siblings for a
    // sub-level, so two sections may each have a sub-level with the same code.
    const std::string code = upperAscii(body::filledText(body, "code"));
    for (const auto &row : rows)
        if (textOr(memberOf(row, "code")) == code && integerOr(memberOf(row, "id")) != selfId)
            refuse(409, "CODE_IN_USE", "This code is already used.", "Ce code est déjà utilisé.");
    return code;
}

// The translation changes applied language by language onto the stored ones.
json appliedTranslations(RequestContext &context, const json &stored, const json &body)
{
    // Starts from the stored list, so languages the body does not mention are kept. There is no
    // removal: an empty list of changes leaves everything as it was.
    json trads = stored.is_array() ? stored : json::array();
    for (const json &change : memberOf(body, "valueItemTrads")) {
        const long long language = body::integer(change, "langIdentifier");
        const std::string action = body::text(change, "action");
        // Both actions are accepted but then handled alike: whether the language is already there
        // decides between replacing and adding, so a CREATE for a stored language updates it.
        if (action != "CREATE" && action != "UPDATE")
            throw invalidRequest("valueItemTrads action must be CREATE or UPDATE");
        // Searched again for each change, because push_back may invalidate iterators. It also lets
        // a second change for the same language update the entry that the first one added.
        auto existing = std::find_if(trads.begin(), trads.end(), [&](const json &trad) {
            return integerOr(memberOf(trad, "langIdentifier")) == language;
        });
        // A known language starts from its stored entry and so keeps its id and creation data; a
        // new one starts with a null id.
        json trad = existing != trads.end() ? *existing
                                            : json{{"id", nullptr},
                                                   {"createDate", context.state.clock.isoNow()},
                                                   {"createUser", nullptr},
                                                   {"itemId", nullptr},
                                                   {"langIdentifier", language},
                                                   {"langName", nullptr}};
        // Both texts are overwritten, so a change that leaves one out does not keep its stored
        // value.
        trad["name"] = textOr(memberOf(change, "name"));
        trad["complements"] = textOr(memberOf(change, "complements"));
        if (existing != trads.end())
            *existing = trad;
        else
            trads.push_back(trad);
    }
    return trads;
}

// Replaces the labels as a whole: a name or complements left out becomes null instead of keeping
// the stored value. Only the translations are merged.
void fillLabelled(RequestContext &context, json &record, const json &body, const std::string &code)
{
    record["code"] = code;
    record["name"] = body::optionalText(body, "name") ? memberOf(body, "name") : json();
    record["complements"] = body::optionalText(body, "complements") ? memberOf(body, "complements")
                                                                     : json();
    record["actif"] = body::boolean(body, "actif");
    record["position"] = body::integer(body, "position");
    if (!memberOf(body, "valueItemTrads").is_array())
        throw invalidRequest("valueItemTrads must be a list");
    // The record still holds its stored translations at this point, and they are the base for the
    // merge. Setting the field earlier would lose them.
    record["valueItemTrads"] = appliedTranslations(context, memberOf(record, "valueItemTrads"), body);
}

// The product categories of a section, each in no other section.
json checkedCategories(ServerState &state, const json &body, long long selfId)
{
    const std::vector<long long> ids = idList(memberOf(body, "productCategoryIds"),
                                              "productCategoryIds");
    for (const long long id : ids) {
        // Called for its refusal only: an id that is not an active product category stops the
        // save.
        valueItemOf(state, id, "PRODUCT_CATEGORY", "product category");
        for (const auto &section : state.store.all(kSections)) {
            // The section being saved is skipped, so it can keep its own categories. If section 1
            // holds 5 and 6, saving it with 5, 6 and 7 passes this test as long as no other
            // section has 7, while saving section 2 with 6 is refused.
            if (integerOr(memberOf(section, "id")) == selfId)
                continue;
            for (const json &taken : memberOf(section, "productCategoryIds"))
                if (integerOr(taken) == id)
                    refuse(409, "CATEGORY_IN_OTHER_SECTION",
                           "A product category is already in the section "
                               + textOr(memberOf(section, "code")) + ".",
                           "Une catégorie d'articles est déjà dans la section "
                               + textOr(memberOf(section, "code")) + ".");
        }
    }
    return json(ids);
}

// The common path for creating (no id) and updating. `fill` runs inside the transaction, so its
// uniqueness checks and the write see the same data. It may throw: the put comes after it, so a
// refused record is not stored.
json storeRecord(RequestContext &context, const char *collection, const std::optional<long long> &id,
                 const std::function<void(json &)> &fill)
{
    ServerState &state = context.state;
    json record;
    state.database.transaction([&] {
        // Null for a new record; the same value then tells the audit that this is a creation.
        const json before = id ? mustFind(state, collection, *id, collection) : json();
        record = before.is_null() ? json::object() : before;
        // Only a new record is stamped, before `fill`, so an update keeps its id, creation date
        // and user.
        if (before.is_null())
            stampNew(context, collection, record);
        fill(record);
        state.store.put(collection, record);
        audit::recordChange(state, state.schema(collection), before, record, context.userId());
    });
    return record;
}

json setSection(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const auto id = body::optionalInteger(body, "id");
    const json section = storeRecord(context, kSections, id, [&](json &record) {
        // The -1 stands for a record not yet stored. It matches no section, so a new one is
        // checked against all of them.
        fillLabelled(context, record,
                     body, checkedCode(body, state.store.all(kSections), id.value_or(-1)));
        record["productCategoryIds"] = checkedCategories(state, body, id.value_or(-1));
    });
    return sectionView(state, section);
}

json deleteSection(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    state.database.transaction([&] {
        const json section = mustFind(state, kSections, id, "Section");
        // The sub-levels go with their section, each with its own audit entry. One left behind
        // would still count its families as taken in availableFamilies.
        for (const auto &subLevel : subLevelsOf(state, id)) {
            state.store.remove(kSubLevels, integerOr(memberOf(subLevel, "id")));
            audit::recordChange(state, state.schema(kSubLevels), subLevel, nullptr, context.userId());
        }
        state.store.remove(kSections, id);
        audit::recordChange(state, state.schema(kSections), section, nullptr, context.userId());
    });
    return true;
}

// The families of the products of the section's categories, less those that
// another sub-level than `subLevelId` groups.
json availableFamilies(ServerState &state, long long sectionId, long long subLevelId)
{
    const json section = mustFind(state, kSections, sectionId, "Section");
    std::set<long long> categories;
    for (const json &id : memberOf(section, "productCategoryIds"))
        categories.insert(integerOr(id));
    // Gathered from the sub-levels of all sections, not just this one, so a family belongs to one
    // sub-level in the whole catalogue.
    std::set<long long> taken;
    for (const auto &subLevel : state.store.all(kSubLevels))
        if (integerOr(memberOf(subLevel, "id")) != subLevelId)
            for (const json &id : memberOf(subLevel, "productFamilyIds"))
                taken.insert(integerOr(id));
    std::set<long long> families;
    // Families are reached through products: one that no product of these categories carries is
    // not offered. With products in families 1, 2, 2 and 3, and 2 taken elsewhere, the result is 1
    // and 3. The set removes duplicates and orders by id.
    for (const auto &product : state.store.all("Product"))
        if (categories.count(integerOr(memberOf(product, "categoryId"), -1)))
            if (const auto family = integerValue(memberOf(product, "familyId")); family && !taken.count(*family))
                families.insert(*family);
    return mappedItems(state, json(std::vector<long long>(families.begin(), families.end())));
}

json listAvailableFamilies(RequestContext &context)
{
    const long long sectionId = context.queryInteger("b2b_category_id");
    // Without b2b_family_id the -1 matches no sub-level, so every grouped family counts as taken,
    // as suits a new sub-level. With it, that sub-level's own families stay in the list.
    const long long subLevelId = context.request.query.count("b2b_family_id")
                                     ? context.queryInteger("b2b_family_id")
                                     : -1;
    return availableFamilies(context.state, sectionId, subLevelId);
}

json checkedFamilies(ServerState &state, const json &body, long long sectionId, long long selfId)
{
    const std::vector<long long> ids = idList(memberOf(body, "productFamilyIds"), "productFamilyIds");
    std::set<long long> available;
    // Uses the same list that listAvailableFamilies offers, so the choice shown and the check
    // agree. A family already in this sub-level is tested again at each save, and is refused once
    // no product links it to the section's categories.
    for (const json &item : availableFamilies(state, sectionId, selfId))
        available.insert(integerOr(memberOf(item, "id")));
    for (const long long id : ids)
        if (!available.count(id))
            refuse(409, "FAMILY_NOT_AVAILABLE",
                   "A product family is not in the section's categories or is in another sub-level.",
                   "Une famille d'articles n'est pas dans les catégories de la section ou est dans "
                   "un autre sous-niveau.");
    return json(ids);
}

json setSubLevel(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const auto id = body::optionalInteger(body, "id");
    const long long sectionId = body::integer(body, "b2bCategoryId");
    // Read first so that a missing section stops the request before anything is written. The copy
    // stays valid for the final view, since only the sub-level changes.
    const json section = mustFind(state, kSections, sectionId, "Section");
    storeRecord(context, kSubLevels, id, [&](json &record) {
        // Must come before the next assignment, which would overwrite the stored section id and
        // make the test always pass.
        if (id && integerOr(memberOf(record, "b2bCategoryId")) != sectionId)
            throw invalidRequest("a sub-level stays in its section");
        record["b2bCategoryId"] = sectionId;
        fillLabelled(context, record, body, checkedCode(body, subLevelsOf(state, sectionId), id.value_or(-1)));
        record["productFamilyIds"] = checkedFamilies(state, body, sectionId, id.value_or(-1));
    });
    // Answers with the whole section, not just the sub-level, so the caller sees it among its
    // siblings.
    return sectionView(state, section);
}

json deleteSubLevel(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    state.database.transaction([&] {
        const json subLevel = mustFind(state, kSubLevels, id, "Sub-level");
        // Once the record is gone, its families become available to other sub-levels, as nothing
        // else marks them as taken.
        state.store.remove(kSubLevels, id);
        audit::recordChange(state, state.schema(kSubLevels), subLevel, nullptr, context.userId());
    });
    return true;
}

// Used for the carts as well as the catalogue. The common head fields come first, then `own`, and
// all are audited under the portal region.
CollectionSchema catalogueSchema(const char *name, std::string_view table, std::vector<std::string> own)
{
    CollectionSchema schema;
    schema.name = name;
    schema.fields = kCatalogueHead;
    schema.fields.insert(schema.fields.end(), own.begin(), own.end());
    schema.auditRegion = std::string(kAuditRegion);
    schema.auditTable = std::string(table);
    return schema;
}

} // namespace

// The two reads are left without adminOnly, while each route that writes is wrapped in it.
std::vector<Route> catalogueRoutes()
{
    return {customRoute(Verb::Get, "/B2BAdmin/Category/List", listSections),
            adminOnly(customRoute(Verb::Put, "/B2BAdmin/Category/Set", setSection)),
            adminOnly(customRoute(Verb::Delete, "/B2BAdmin/Category/Delete", deleteSection)),
            adminOnly(customRoute(Verb::Put, "/B2BAdmin/Category/Family/Set", setSubLevel)),
            adminOnly(customRoute(Verb::Delete, "/B2BAdmin/Category/Family/Delete", deleteSubLevel)),
            customRoute(Verb::Get, "/B2BAdmin/Category/AvailableFamilies", listAvailableFamilies)};
}

std::vector<CollectionSchema> cartAndCatalogueSchemas()
{
    // The same five fields that fillLabelled writes and labelledView reads; a label added in one
    // place is needed in all three.
    const std::vector<std::string> labelled{"code", "name", "complements", "actif", "position"};
    namespace table = zavo::shared::audit::table;
    CollectionSchema sections = catalogueSchema(kSections, table::portalSection, labelled);
    sections.fields.insert(sections.fields.end(), {"productCategoryIds", "valueItemTrads"});
    CollectionSchema subLevels
        = catalogueSchema(kSubLevels, table::portalSubLevel, {"b2bCategoryId"});
    subLevels.fields.insert(subLevels.fields.end(), labelled.begin(), labelled.end());
    subLevels.fields.insert(subLevels.fields.end(), {"productFamilyIds", "valueItemTrads"});
    // Serves the findBy in subLevelsOf, which runs for each section of a listing.
    subLevels.indexedFields = {"b2bCategoryId"};
    // The lines are one field of the cart and have no collection of their own, so a line change is
    // stored and audited as a change of its cart.
    CollectionSchema carts = catalogueSchema(
        kCarts, table::portalCart,
        {"customerAccessId", "customerId", "customerCode", "accountId", "accountEmail", "reference",
         "isQuote", "status", "segmentId", "segmentCode", "segmentName", "desiredDeliveryDate",
         "deliveryPlace", "deliveryInstructions", "preparationInfo", "billingReference",
         "saleHeaderId", "saleHeaderNumber", "submittedDate", "lastActivityDate", "lines"});
    carts.textFields = {"reference"};
    return {sections, subLevels, carts};
}

} // namespace zavo::server::b2b
