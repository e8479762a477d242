/*
 * Serves the single company record of a folder through a read, a create and an update, and gives
 * other server code the company's name. The handlers and folderCompanyName start from
 * storedCompany, so whether a record exists decides each outcome: the read and the update report
 * not found without one, and the create refuses when there is one. companyDomain ties the
 * collection's schema to the routes; reading is open to every session, while the two writes are
 * for administrators.
 */
#include "audit_trail.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "records.h"
#include "server_state.h"

namespace zavo::server {

namespace {

const char *kCompany = "CompanyInfo";

// Takes the first record of the collection, which is the only one as long as records come in
// through createCompany. An empty collection gives nullopt, and each caller decides what that
// means.
std::optional<json> storedCompany(ServerState &state)
{
    auto all = state.store.all(kCompany);
    if (all.empty())
        return std::nullopt;
    return all.front();
}

// "checkNull=false" asks for a success with a null payload while the folder
// has no record; otherwise that is a not-found error.
json getCompany(RequestContext &context)
{
    if (auto company = storedCompany(context.state))
        return *company;
    // The text is compared exactly: "checkNull=false" gives null, while "checkNull=False",
    // "checkNull=0" or no parameter at all end in the not-found error.
    const std::string *checkNull = context.request.queryValue("checkNull");
    if (checkNull && *checkNull == "false")
        return nullptr;
    throw recordNotFound("no company record yet");
}

json createCompany(RequestContext &context)
{
    ServerState &state = context.state;
    // This check is what holds the folder to one record, since the collection itself is an
    // ordinary one that could hold more.
    if (storedCompany(state))
        throw ApiError(409,
                       "COMPANY_EXISTS",
                       "The company information already exists.",
                       "Les informations société existent déjà.");
    const CollectionSchema &schema = state.schema(kCompany);
    return records::create(state, schema, context.body, context.userId());
}

// One record per folder: the update body names no identifier.
json updateCompany(RequestContext &context)
{
    ServerState &state = context.state;
    if (!context.body.is_object())
        throw invalidRequest("the body must be a JSON object");
    const auto stored = storedCompany(state);
    if (!stored)
        throw recordNotFound("no company record yet");
    const CollectionSchema &schema = state.schema(kCompany);
    // The merge goes into a new value and leaves the stored record as it was, because the audit
    // call below needs the state before and after the change.
    json merged = records::merge(schema, *stored, context.body);
    state.store.put(kCompany, merged);
    audit::recordChange(state, schema, *stored, merged, context.userId());
    return merged;
}

} // namespace

// Prefers companyName and falls back to commercialName when the first is empty. With companyName
// "" and commercialName "Verger" the result is "Verger"; without a company record it is an empty
// string, not an error.
std::string folderCompanyName(ServerState &state)
{
    const auto company = storedCompany(state);
    if (!company)
        return {};
    const std::string legal = textOr(memberOf(*company, "companyName"));
    return legal.empty() ? textOr(memberOf(*company, "commercialName")) : legal;
}

// The folder's own company record, one per folder.
Domain companyDomain()
{
    CollectionSchema company;
    company.name = kCompany;
    company.fields = {"id",
                      "createDate",
                      "createUser",
                      "name",
                      "companyIdentifier",
                      "companyIdentifierType",
                      "companyName",
                      "commercialName",
                      "address1",
                      "address2",
                      "address3",
                      "zipcode",
                      "city",
                      "countryId",
                      "phone",
                      "email",
                      "site",
                      "vatApplianceId",
                      "vatIntracom",
                      "ape",
                      "capital",
                      "bank",
                      "bankCounter",
                      "bankAccount",
                      "bankKey",
                      "bankIban",
                      "bankDomiciliation1",
                      "bankDomiciliation2",
                      "bankBic",
                      "legalNotice1",
                      "legalNotice2"};
    company.textFields = {"companyName", "commercialName", "city"};
    // The capital is an amount; every other field the company pages read is
    // a text, or names a record.
    addTyped(company.typedFields, ValueKind::number, {"capital"});
    // Must run after capital is typed as a number: typedField then finds capital and the loop
    // passes over it. A field added to the list above becomes a text here unless it is typed
    // before this loop.
    for (const std::string &field : company.fields)
        if (field != "id" && field != "createDate" && field != "createUser"
            && !company.typedField(field))
            company.typedFields.push_back({field, ValueKind::text});
    return Domain{"company",
                  {company},
                  {forEverySession(customRoute(Verb::Get, "/Company/Get", getCompany)),
                   adminOnly(customRoute(Verb::Post, "/Company/New", createCompany)),
                   adminOnly(customRoute(Verb::Put, "/Company/Update", updateCompany))}};
}

} // namespace zavo::server
