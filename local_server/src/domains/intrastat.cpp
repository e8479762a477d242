// "/Intrastat/...": the folder's monthly EU goods-trade declarations. A
// declaration is made for one year, month and flow from that month's
// documents; while a draft, its codes, remarks and per-product quantities
// change and its lines can be rebuilt; it is validated, and exported as an
// INSTAT XML file, only once no data is missing.
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/intrastat_records.h"
#include "domains/paged_list.h"
#include "printing/printed_file.h"
#include "records.h"
#include "server_state.h"

#include <algorithm>

namespace zavo::server {

namespace {

using intrastat::kCollection;

// One right covers the whole domain: reads need it as such, and writing() asks for one of its
// flags besides.
constexpr const char *kIntrastatRight = "settings";

// Replies, creation, removal, the audit trail and the domain's registration all take their fields
// from this one list.
CollectionSchema intrastatSchema()
{
    CollectionSchema schema;
    schema.name = kCollection;
    schema.fields = {"id",
                     "createDate",
                     "createUser",
                     "periodYear",
                     "periodMonth",
                     "flow",
                     "status",
                     "includeConfirmed",
                     "includeInvoiced",
                     "declarationTypeCode",
                     "statisticalProcedureCode",
                     "transactionNatureCode",
                     "modeOfTransportCode",
                     "regionCode",
                     "psiId",
                     "envelopeId",
                     "totalInvoicedAmount",
                     "totalNetMass",
                     "excludedLinesCount",
                     "missingVatCount",
                     "missingCn8Products",
                     "missingVatPartners",
                     "missingSuProducts",
                     "validatedDate",
                     "validatedUser",
                     "validatedUserName",
                     "notes",
                     "lines"};
    return schema;
}

ApiError notFound()
{
    return ApiError(404,
                    "NOT_FOUND",
                    "This goods-trade declaration does not exist.",
                    "Cette déclaration INTRASTAT n'existe pas.");
}

// Case matters: "a" is refused. The check protects the rebuild, which takes receipts for "A" and
// sales for anything else, so a mistyped flow would silently be built as a dispatch. The value is
// returned so that the call can wrap the reading of the field.
std::string checkedFlow(const std::string &flow)
{
    if (flow != "A" && flow != "D")
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "The flow must be \"A\" or \"D\".",
                       "Le flux doit être \"A\" ou \"D\".",
                       "flow " + flow);
    return flow;
}

// Four-digit years are required because the rebuild compares the year's text with the first four
// characters of a delivery date. Month 13 or year 24 is refused. Only creation calls this; the
// other handlers look the period up and answer 404 when nothing matches.
void checkPeriod(long long year, long long month)
{
    if (month < 1 || month > 12 || year < 1900 || year > 9999)
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "The declared period is not a valid month.",
                       "La période déclarée n'est pas un mois valide.",
                       std::to_string(year) + "-" + std::to_string(month));
}

// Scans the whole collection and returns a copy of the first match. Period and flow act as a key:
// createIntrastat uses this search to refuse a second declaration with the same three values.
std::optional<json> byPeriod(ServerState &state, long long year, long long month, const std::string &flow)
{
    for (const json &row : state.store.all(kCollection))
        if (integerOr(memberOf(row, "periodYear")) == year
            && integerOr(memberOf(row, "periodMonth")) == month
            && textOr(memberOf(row, "flow")) == flow)
            return row;
    return std::nullopt;
}

json byId(ServerState &state, long long id)
{
    const auto found = state.store.find(kCollection, id);
    if (!found)
        throw notFound();
    return *found;
}

// Any status other than draft is refused, a missing one included. Handlers call this on the stored
// declaration, before changing or deleting it.
void requireDraft(const json &declaration)
{
    if (textOr(memberOf(declaration, "status")) != intrastat::kDraft)
        throw ApiError(409,
                       "INTRASTAT_VALIDATED",
                       "A validated declaration can no longer be changed.",
                       "Une déclaration validée ne peut plus être modifiée.");
}

// blockingReason gives an empty text when nothing blocks, and otherwise the first reason it meets:
// lines without an amount, then missing data, then codes not filled in. It is asked again for the
// French wording only once there is something to report.
void requireComplete(const json &declaration)
{
    const std::string english = intrastat::blockingReason(declaration, false);
    if (!english.empty())
        throw ApiError(409, "INTRASTAT_INCOMPLETE", english, intrastat::blockingReason(declaration, true));
}

// The caller passes the stored declaration as before and a changed copy as after; the audit trail
// needs both. The write and its audit entry share one transaction, so that a change is not kept
// without its trace. This function does not check the status: callers must have done so.
json store(ServerState &state, const json &before, const json &after, std::optional<long long> userId)
{
    state.database.transaction([&] {
        state.store.put(kCollection, after);
        audit::recordChange(state, intrastatSchema(), before, after, userId);
    });
    return records::shape(intrastatSchema(), after);
}

// ---- handlers ---------------------------------------------------------------------

json searchIntrastats(RequestContext &context)
{
    // A request without a body is a search without filters.
    const json body = context.body.is_null() ? json::object() : body::object(context.body);
    const auto year = body::optionalInteger(body, "period_year");
    const auto flow = body::optionalText(body, "flow");
    const auto status = body::optionalText(body, "status");
    // Checked ahead of the loop, so that the bounds are examined even when no row gets as far as
    // createdWithin.
    for (const char *key : {"_create_date_from", "_create_date_to"})
        if (!memberOf(body, key).is_null())
            requireDate(memberOf(body, key), key);
    std::vector<json> rows;
    for (const json &row : context.state.store.all(kCollection)) {
        // A filter that was not given lets every row through. The flow is not checked against "A"
        // and "D" here: another value simply finds nothing.
        if ((year && integerOr(memberOf(row, "periodYear")) != *year)
            || (flow && textOr(memberOf(row, "flow")) != *flow)
            || (status && textOr(memberOf(row, "status")) != *status))
            continue;
        if (createdWithin(row, body))
            rows.push_back(row);
    }
    // Latest period first: March 2024 counts as 202403 and comes before December 2023, 202312.
    // Within a month "D" comes before "A", and rows equal on both keep the store's order.
    std::stable_sort(rows.begin(), rows.end(), [](const json &a, const json &b) {
        const auto period = [](const json &r) {
            return integerOr(memberOf(r, "periodYear")) * 100
                   + integerOr(memberOf(r, "periodMonth"));
        };
        return period(a) != period(b) ? period(a) > period(b)
                                      : textOr(memberOf(a, "flow")) > textOr(memberOf(b, "flow"));
    });
    return pagedList(std::move(rows), body, {}, [](const json &row) {
        return records::shape(intrastatSchema(), row);
    });
}

json getByPeriod(RequestContext &context)
{
    const long long year = context.queryInteger("year");
    const long long month = context.queryInteger("month");
    // The flow is passed on unchecked: an unknown one matches no declaration and ends in the 404
    // below.
    const auto found = byPeriod(context.state, year, month, context.queryText("flow"));
    if (!found)
        throw notFound();
    return records::shape(intrastatSchema(), *found);
}

json createIntrastat(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long year = body::integer(body, "year");
    const long long month = body::integer(body, "month");
    checkPeriod(year, month);
    const std::string flow = checkedFlow(body::text(body, "flow"));
    json declaration = records::shape(intrastatSchema(), json::object());
    declaration["periodYear"] = year;
    declaration["periodMonth"] = month;
    declaration["flow"] = flow;
    declaration["status"] = intrastat::kDraft;
    // Both kinds of documents are taken unless the request says false. The rebuild reads these two
    // flags from the declaration, so they must be set before it runs.
    declaration["includeConfirmed"] = body::optionalBoolean(body, "includeConfirmed").value_or(true);
    declaration["includeInvoiced"] = body::optionalBoolean(body, "includeInvoiced").value_or(true);
    declaration["notes"] = body::optionalText(body, "notes").value_or("");
    // The codes start blank, and the zero procedure below counts as blank too: blockingReason
    // holds the declaration back until updateIntrastat has filled in all four.
    for (const char *key : {"declarationTypeCode", "transactionNatureCode", "modeOfTransportCode", "validatedUserName"})
        declaration[key] = "";
    declaration["statisticalProcedureCode"] = 0;
    json created;
    // The search for a duplicate and the creation run in the same transaction, so that the answer
    // still holds when the new record is written.
    state.database.transaction([&] {
        if (byPeriod(state, year, month, flow))
            throw ApiError(409,
                           "ALREADY_EXISTS",
                           "A declaration of this month and flow already exists.",
                           "Une déclaration de ce mois et de ce flux existe déjà.");
        // The lines are built in the callback, on the document being created, because the rebuild
        // numbers them from its id, which is not set above. Declaration 7 gets 7000001 for its
        // first line and 7000002 for that line's first product.
        created = records::create(state, intrastatSchema(), declaration, context.userId(), [&state](json &document) {
            intrastat::rebuild(state, document);
        });
    });
    return created;
}

// The entries form a flat list whose ids are those of product rows, not of lines. Rows that are
// not mentioned keep their quantity, and a value that is no array changes nothing. A bad entry
// throws midway, which leaves the stored record untouched because the caller passes a copy.
void applyQuantities(json &declaration, const json &entries)
{
    if (!entries.is_array())
        return;
    for (const json &entry : entries) {
        const long long id = body::integer(entry, "id");
        const json &quantity = memberOf(entry, "declarationQuantity");
        // Zero is accepted, but in a line with a supplementary unit refreshQuantities then lists
        // the product as missing, which blocks validation.
        if (!quantity.is_number() || quantity.get<double>() < 0)
            throw ApiError(400,
                           "INVALID_REQUEST",
                           "A declaration quantity must be a number of zero or more.",
                           "Une quantité de déclaration doit être un nombre positif ou nul.",
                           "id " + std::to_string(id));
        // An id matches at most one row, since the rebuild draws line and product ids from one
        // counter. That counter starts again at each rebuild, so an id read before a recalculation
        // may name another row after it.
        json *target = nullptr;
        for (json &line : declaration["lines"])
            for (json &product : line["products"])
                if (integerOr(product["id"]) == id)
                    target = &product;
        if (!target)
            throw ApiError(400,
                           "INVALID_REQUEST",
                           "This product is not part of the declaration.",
                           "Ce produit ne fait pas partie de la déclaration.",
                           "id " + std::to_string(id));
        (*target)["declarationQuantity"] = quantity.get<double>();
    }
}

// Absent and empty both become null, so these optional fields have a single way of being unset,
// while the mandatory codes use an empty text.
json nullWhenBlank(const json &body, const std::string &key)
{
    const auto text = body::optionalText(body, key);
    return text && !text->empty() ? json(*text) : json();
}

json updateIntrastat(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long year = body::integer(body, "year");
    const long long month = body::integer(body, "month");
    const auto found = byPeriod(state, year, month, checkedFlow(body::text(body, "flow")));
    if (!found)
        throw notFound();
    requireDraft(*found);
    // Changes go to a copy; *found stays as it was read, to serve as the audit trail's before
    // state.
    json declaration = *found;
    // The request replaces the header fields as a whole: a note or code left out is cleared, not
    // kept. Only the quantities are updated piecemeal.
    declaration["notes"] = body::optionalText(body, "notes").value_or("");
    for (const char *key : {"declarationTypeCode", "transactionNatureCode", "modeOfTransportCode"})
        declaration[key] = body::optionalText(body, key).value_or("");
    declaration["statisticalProcedureCode"] = body::optionalInteger(body, "statisticalProcedureCode").value_or(0);
    for (const char *key : {"regionCode", "psiId", "envelopeId"})
        declaration[key] = nullWhenBlank(body, key);
    applyQuantities(declaration, memberOf(body, "lines"));
    // Must follow applyQuantities: it sums the rows into each line's quantitySu, so 2.5 and 4 give
    // 6.5, and lists anew the products that still lack a quantity. Without it, validation would
    // judge the declaration by its former quantities.
    intrastat::refreshQuantities(declaration);
    return store(state, *found, declaration, context.userId());
}

json deleteIntrastat(RequestContext &context)
{
    const json declaration = byId(context.state, context.queryInteger("id"));
    // Only a draft can be deleted; a validated declaration answers 409 and stays.
    requireDraft(declaration);
    return records::remove(context.state,
                           intrastatSchema(),
                           integerOr(memberOf(declaration, "id")),
                           context.userId());
}

json validateIntrastat(RequestContext &context)
{
    ServerState &state = context.state;
    const json stored = byId(state, context.queryInteger("id"));
    // The status is tested first, so a declaration validated earlier is reported as such and not
    // as incomplete.
    requireDraft(stored);
    requireComplete(stored);
    json declaration = stored;
    const auto userId = context.userId();
    // Without a user id the declaration is still validated, with a null user and an empty name.
    const json user = userId ? item(state, "User", *userId) : json();
    declaration["status"] = intrastat::kValidated;
    declaration["validatedDate"] = state.clock.isoNow();
    declaration["validatedUser"] = userId ? json(*userId) : json();
    // The name is copied into the declaration, so it keeps reading as it did on the day of
    // validation even if the user's record changes.
    declaration["validatedUserName"] = user.is_object()
                                           ? textOr(memberOf(user, "firstname")) + " " + textOr(memberOf(user, "lastname"))
                                           : std::string();
    store(state, stored, declaration, userId);
    return true;
}

json recalculateIntrastat(RequestContext &context)
{
    ServerState &state = context.state;
    const long long year = context.queryInteger("year");
    const long long month = context.queryInteger("month");
    const auto found = byPeriod(state, year, month, checkedFlow(context.queryText("flow")));
    if (!found)
        throw notFound();
    requireDraft(*found);
    json declaration = *found;
    // Replaces the lines with those of the documents as they are now. Quantities typed earlier
    // survive where CN8 code, partner country, VAT number, origin and product code all still match
    // and the line has a supplementary unit; others return to zero. Notes and codes are not
    // touched.
    intrastat::rebuild(state, declaration);
    return store(state, *found, declaration, context.userId());
}

json exportXml(RequestContext &context)
{
    const json declaration = byId(context.state, context.queryInteger("id"));
    // Export repeats the check made at validation, then applies the export's own conditions. Both
    // answer with the same error code, so only the message tells them apart.
    requireComplete(declaration);
    if (const std::string english = intrastat::exportBlockingReason(declaration, false);
        !english.empty())
        throw ApiError(409,
                       "INTRASTAT_INCOMPLETE",
                       english,
                       intrastat::exportBlockingReason(declaration, true));
    return printing::base64Text(intrastat::xmlFile(context.state, declaration));
}

// The flag names what the user's right must allow: "canCreate", "canUpdate" or "canDelete".
Route writing(Route route, const char *flag)
{
    return requiringRight(std::move(route), kIntrastatRight, flag);
}

} // namespace

Domain intrastatDomain()
{
    // Search is a POST because its filters travel in the body; readOnly marks it as a read all the
    // same. Validating and recalculating change a stored declaration, hence "canUpdate".
    std::vector<Route> routes{
        readOnly(customRoute(Verb::Post, "/Intrastat/Search", searchIntrastats)),
        customRoute(Verb::Get, "/Intrastat/GetByPeriod", getByPeriod),
        writing(customRoute(Verb::Post, "/Intrastat/New", createIntrastat), "canCreate"),
        writing(customRoute(Verb::Put, "/Intrastat/Update", updateIntrastat), "canUpdate"),
        writing(customRoute(Verb::Delete, "/Intrastat/Delete", deleteIntrastat), "canDelete"),
        writing(customRoute(Verb::Put, "/Intrastat/Validate", validateIntrastat), "canUpdate"),
        writing(customRoute(Verb::Put, "/Intrastat/Recalculate", recalculateIntrastat), "canUpdate"),
        customRoute(Verb::Get, "/Intrastat/ExportXml", exportXml),
    };
    return Domain{"intrastat", {intrastatSchema()}, readsNeed(kIntrastatRight, std::move(routes))};
}

} // namespace zavo::server
