// Sales documents: creation with numbering and the customer snapshot, header
// saves, costs and packagings, change of customer, quote to order,
// confirmation and deletion, and the resource's route list. The search and
// the duplicates and credit notes have their own files (see
// sales_document_handlers.h).
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/costs.h"
#include "domains/delivery_records.h"
#include "domains/document_keys.h"
#include "domains/document_kit.h"
#include "domains/sales_document_handlers.h"
#include "domains/sales_records.h"
#include "json_values.h"
#include "reply_texts.h"
#include "server_state.h"
#include "setting_rows.h"

#include <set>

namespace zavo::server::sales {

namespace {

// Creates and changes sales-document headers, turns them into replies and binds the handlers to
// their routes. The handlers that change one document read its identifier from the body and pass
// editOpenHeader a function that alters the header. createHeader and changeCustomer both copy the
// customer through takeCustomer, which calls takeDelivery for the address; that step picks the
// round for the header's deliveryDate, so the date has to be set first. Replies come from
// headerReply, or from headerReplyText where a ready text will do, and namedByHeader must name the
// same documents that headerReply reads.
std::string userName(const json &user)
{
    if (!user.is_object())
        return "";
    std::string name = textOr(memberOf(user, "firstname"));
    const std::string last = textOr(memberOf(user, "lastname"));
    // The space is added only between two names: "A" and "B" give "A B", while "B" alone stays "B"
    // with no leading space.
    if (!last.empty())
        name += (name.empty() ? "" : " ") + last;
    return name;
}

// Copies an address onto the header, so the document keeps it when the customer's record changes
// later. Anything but an object empties the delivery: identifier 0, empty texts and null
// instructions, so nothing of an earlier address is left. The round depends on deliveryDate, which
// the caller must have set.
void takeDelivery(ServerState &state, json &header, const json &address)
{
    header["deliveryId"] = address.is_object() ? integerOr(memberOf(address, "id")) : 0;
    header["deliveryName"] = address.is_object() ? textOr(memberOf(address, "name")) : "";
    for (const char *line : {"address1", "address2", "address3"}) {
        // "delivery" has eight letters, so index 8 is the first letter of the appended name:
        // "deliveryaddress1" becomes "deliveryAddress1", the key the header uses.
        std::string key = std::string("delivery") + line;
        key[8] = 'A';
        header[key] = address.is_object() ? textOr(memberOf(address, line)) : "";
    }
    header["deliveryZipCode"] = address.is_object() ? textOr(memberOf(address, "zipcode")) : "";
    header["deliveryCity"] = address.is_object() ? textOr(memberOf(address, "city")) : "";
    takeItem(state,
             header,
             "deliveryCountry",
             address.is_object() ? memberOf(address, "countryId") : json());
    header["deliveryInstructions"] = address.is_object() ? memberOf(address, "deliveryInstructions")
                                                         : json();
    // The round of the address's rule for the delivery day.
    takeItem(state,
             header,
             "deliveryRound",
             delivery::roundOfAddressOn(address, memberOf(header, "deliveryDate")),
             delivery::kRounds);
}

// Returns a copy. The handlers bind it to a const reference, which keeps it alive to the end of
// the handler, and so through the functions they pass on that capture it by reference.
json headerBody(const RequestContext &context)
{
    return body::object(context.body);
}

// ---- handlers ----
json getByInvoice(RequestContext &context)
{
    const long long invoiceId = context.queryInteger("invoice_id");
    json list = json::array();
    // The value of each header found is compared again as a whole number, so only headers that
    // really hold this invoice identifier are listed. An invoice without documents gives an empty
    // list, not an error.
    for (const auto &header : context.state.store.findBy(kHeaders, "invoiceId", invoiceId))
        if (integerValue(memberOf(header, "invoiceId")) == invoiceId)
            list.push_back(headerReply(context.state, header));
    return list;
}

// The editable header fields; the body spells three keys its own way.
json updateSale(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = headerBody(context);
    const long long id = body::integer(body, "headerId");
    requireDate(body.value("deliveryDate", json()), "deliveryDate");
    // This call and the next are made for their check alone; the loop below copies the values
    // along with the other keys.
    body::integer(body, "deliveryId");
    body::integer(body, "customerVatApplianceId");
    body::refuseDiscountOutOfRange(body);
    if (!body.contains("header") || !memberOf(body, "header").is_string())
        throw invalidRequest("the body needs the document code header");
    // From the body's spelling to the stored one. The renaming has to come before the kEditable
    // test, which knows docLanguageIdentifier and not documentLanguageIdentifier.
    static const std::vector<std::pair<std::string, std::string>>
        renamed{{"documentLanguageIdentifier", "docLanguageIdentifier"},
                {"customerZipcode", "customerZipCode"}};
    // Only what the update body carries; identity, statuses and totals stay the server's.
    static const std::set<std::string> kEditable = keySet(
        {editableContactKeys(),
         {"deliveryRoundId", "deliveryId"},
         editableDeliveryAddressKeys(),
         {"customerCompanyName", "customerCommercialName"},
         editableAddressKeys("customer"),
         {"docLanguageIdentifier",
          "deliveryDate",
          "discount",
          "representativeId",
          "deliveryInstructions",
          "orderReference",
          "preparationInfo",
          "remark",
          "isFigured",
          "segmentId",
          "billingSegmentId",
          "customerVatApplianceId",
          "customerTaxProfileId",
          "header"}});
    return editOpenHeader(context, saleKind(), id, [&](json &header) {
        // The loop runs over what was sent, so a field the body leaves out keeps its stored value.
        for (const auto &[key, value] : body.items()) {
            std::string field = key;
            for (const auto &[from, to] : renamed)
                if (key == from)
                    field = to;
            // A key outside the set is passed over without an error, so a body may carry more of
            // the document than can be edited.
            if (!kEditable.count(field))
                continue;
            // Null is refused here too, so the stored flag remains a boolean.
            if (field == "isFigured" && !value.is_boolean())
                throw invalidRequest("isFigured needs a boolean");
            // Texts the document always has stay texts.
            header[field] = isDocumentText(field) && value.is_null() ? json("") : value;
        }
        // Codes and names follow the identifiers the body changed.
        for (const char *prefix : {"segment", "billingSegment", "deliveryCountry", "contactTitle"})
            takeItem(state, header, prefix, header[std::string(prefix) + "Id"]);
        // Rounds have a collection of their own, which is why this stands outside the loop above.
        // A changed deliveryDate does not pick another round here: the round is the one
        // deliveryRoundId names.
        takeItem(state, header, "deliveryRound", header["deliveryRoundId"], delivery::kRounds);
        // A list that is missing or null leaves the stored one alone, while an empty list clears
        // it.
        for (const char *list : {"extras", "deposits"})
            if (body.contains(list) && !memberOf(body, list).is_null()) {
                if (!memberOf(body, list).is_array())
                    throw invalidRequest(std::string(list) + " needs a list");
                json items = json::array();
                // Asked once per list and then counted up: if it gives 8, entries sent with the
                // identifiers 0, 5 and 0 end up as 8, 5 and 9. An entry with a missing or null
                // identifier counts as new, like one with 0.
                long long next = nextEntryId(state, saleKind(), {list});
                for (json entry : memberOf(body, list)) {
                    if (!entry.is_object())
                        throw invalidRequest(std::string(list) + " holds objects");
                    if (integerOr(entry.value("id", json()), 0) == 0)
                        entry["id"] = next++;
                    // Set from the document being saved, whatever headerId the entry came with.
                    entry["headerId"] = id;
                    items.push_back(entry);
                }
                // The list is replaced as a whole, so a stored entry the body does not repeat is
                // gone.
                header[list] = items;
            }
    });
}

// Prepares the entries of one list for storing: numbers the new ones as updateSale does, then
// completes each by its kind. Packagings are checked against their referential, other lists are
// treated as costs. The first bad entry throws, so the caller gets a whole list or none.
json numbered(ServerState &state, const json &items, const char *list, long long headerId)
{
    long long next = nextEntryId(state, saleKind(), {list});
    json out = json::array();
    for (json entry : items) {
        if (!entry.is_object())
            throw invalidRequest(std::string(list) + " holds objects");
        if (integerOr(entry.value("id", json()), 0) == 0)
            entry["id"] = next++;
        if (std::string(list) == "packagings") {
            entry["headerId"] = headerId;
            // The identifier must name an entry of the SALE_PACKAGING list; other ValueItem
            // records, such as tariff segments, are refused. Code and name are then taken from
            // that record and overwrite what the body sent.
            const json kind = item(state, "ValueItem", entry.value("packagingId", json()));
            if (!kind.is_object() || memberOf(kind, "listIdentifier") != "SALE_PACKAGING")
                throw invalidRequest("packagingId names no packaging kind");
            entry["packagingCode"] = memberOf(kind, "code");
            entry["packagingName"] = memberOf(kind, "name");
            // This tests whether the quantity is a whole number, not its size: 0 passes, while 1.5
            // or a missing quantity is refused.
            if (!integerValue(entry.value("quantity", json())))
                throw invalidRequest("a packaging count needs a whole quantity");
        } else {
            // The entry is checked as it was sent, before the referential adds to it.
            checkCostEntry(entry, list);
            completeCostFromReferential(state, entry);
        }
        out.push_back(entry);
    }
    return out;
}

// Replaces each named list with the one in the body. The lists are required together and checked
// before the header is opened, so a body lacking one of them changes nothing.
json replaceLists(RequestContext &context, const std::vector<const char *> &lists)
{
    ServerState &state = context.state;
    const json &body = headerBody(context);
    const long long id = body::integer(body, "headerId");
    for (const char *list : lists)
        if (!body.contains(list) || !memberOf(body, list).is_array())
            throw invalidRequest(std::string(list) + " needs a list");
    return editOpenHeader(context, saleKind(), id, [&](json &header) {
        // Each list gets its own numbering, and its entries replace the stored ones entirely.
        for (const char *list : lists)
            header[list] = numbered(state, memberOf(body, list), list, id);
    });
}

json updateCosts(RequestContext &context)
{
    // Both lists must be sent, even when only one changed; an empty list clears the costs of its
    // kind.
    return replaceLists(context, {"totalCosts", "unitCosts"});
}
json updatePackagings(RequestContext &context)
{
    return replaceLists(context, {"packagings"});
}

// Copies another customer onto the document. With keepDeliveryAddress the address, the
// instructions and the round stay as they are, even when a new date is given.
json changeCustomer(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = headerBody(context);
    const long long id = body::integer(body, "headerId");
    const long long customerId = body::integer(body, "newCustomerId");
    const bool keep = body::boolean(body, "keepDeliveryAddress");
    // Optional: null or missing leaves both delivery dates of the document unchanged.
    const json date = body.value("desiredDeliveryDate", json());
    if (!date.is_null())
        requireDate(date, "desiredDeliveryDate");
    return editOpenHeader(context, saleKind(), id, [&](json &header) {
        // The dates are set before the customer is taken, because takeDelivery looks up the round
        // for deliveryDate; in the other order the document would get the round of the old day.
        if (!date.is_null()) {
            header["desiredDeliveryDate"] = date;
            header["deliveryDate"] = date;
        }
        takeCustomer(state, header, customerId, keep);
    });
}

// The folder's default round ("delivery.default_round_id") goes to every
// open order that has no round; without a default round nothing is changed.
json assignDefaultRounds(RequestContext &context)
{
    ServerState &state = context.state;
    const std::optional<long long> roundId = settingWholeNumber(state, "delivery.default_round_id");
    // The setting may be missing or name a round that no longer exists; both are refused before a
    // header is touched.
    if (!roundId || !item(state, delivery::kRounds, json(*roundId)).is_object())
        throw ApiError(400,
                       "NO_DEFAULT_ROUND",
                       "No default delivery round is set.",
                       "Aucune tournée de livraison par défaut n'est définie.");
    long long updated = 0;
    // One transaction spans all the headers, so the orders get the round together and not one by
    // one.
    state.database.transaction([&] {
        for (json header : state.store.all(kHeaders)) {
            const std::string status = textOr(header["status"]);
            // Only the statuses O and P are taken, and a round already chosen is never replaced.
            // Invoiced documents are left out, in line with requireOpen. A second run finds
            // nothing to do among the orders that got the round.
            if ((status != "O" && status != "P") || !header["deliveryRoundId"].is_null()
                || !header["invoiceId"].is_null())
                continue;
            // Copied before takeItem changes the header, since the audit record needs both states.
            const json before = header;
            takeItem(state, header, "deliveryRound", json(*roundId), delivery::kRounds);
            state.store.put(kHeaders, header);
            audit::recordChange(state, state.schema(kHeaders), before, header, context.userId());
            ++updated;
        }
    });
    // The number of headers changed; 0 when no order lacked a round.
    return updated;
}

} // namespace

// The invoice alone decides whether a document is closed: the status is not looked at. A header
// with any invoiceId other than null is refused with 409.
void requireOpen(const json &header)
{
    if (!memberOf(header, "invoiceId").is_null())
        throw ApiError(409,
                       "SALE_INVOICED",
                       "This document is invoiced and can no longer be changed.",
                       "Ce document est facturé et ne peut plus être modifié.");
}

// Copies the customer's data onto the header, so later changes to the customer's record do not
// alter the document. It overwrites these fields without regard to edits made on the document.
// With keepDelivery false, the header must already hold its deliveryDate.
void takeCustomer(ServerState &state, json &header, long long customerId, bool keepDelivery)
{
    const json customer = item(state, "Customer", customerId);
    // Thrown before the first field is written, so a missing customer leaves the header as it was.
    if (!customer.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The customer does not exist.",
                       "Le client n'existe pas.",
                       "Customer " + std::to_string(customerId));
    header["customerId"] = customerId;
    header["customerCode"] = memberOf(customer, "code");
    header["customerCompanyName"] = memberOf(customer, "companyName");
    header["customerCommercialName"] = memberOf(customer, "commercialName");
    takeItem(state, header, "customerTitle", memberOf(customer, "titleId"));
    header["customerAddress1"] = memberOf(customer, "address1");
    header["customerAddress2"] = memberOf(customer, "address2");
    header["customerAddress3"] = memberOf(customer, "address3");
    header["customerZipCode"] = memberOf(customer, "zipcode");
    header["customerCity"] = memberOf(customer, "city");
    takeItem(state, header, "customerCountry", memberOf(customer, "countryId"));
    takeItem(state, header, "customerGroup", memberOf(customer, "groupId"));
    takeItem(state, header, "customerFamily", memberOf(customer, "familyId"));
    takeItem(state, header, "customerSubFamily", memberOf(customer, "subFamilyId"));
    // A missing VAT appliance is stored as a number through integerOr, whereas a missing tax
    // profile or tariff stays null.
    header["customerVatApplianceId"] = integerOr(memberOf(customer, "vatApplianceId"));
    header["customerTaxProfileId"] = memberOf(customer, "taxProfileId");
    header["customerTariffId"] = memberOf(customer, "tariffId");
    // The identifier is taken from the user found, not from the customer: when that user is gone,
    // identifier, code and name are all null and the document names nobody.
    const json representative = item(state, "User", memberOf(customer, "representativeId"));
    header["representativeId"] = representative.is_object() ? memberOf(representative, "id")
                                                            : json();
    header["representativeCode"] = representative.is_object() ? memberOf(representative, "username")
                                                              : json();
    header["representativeName"] = representative.is_object() ? json(userName(representative))
                                                              : json();
    takeContact(header, mainEntry(memberOf(customer, "contacts"), "mainContact"));
    // The null identifier means no title is looked up for the new contact.
    takeItem(state, header, "contactTitle", json());
    header["docLanguageIdentifier"] = memberOf(customer, "orderLanguageIdentifier");
    header["isFigured"] = customer.value("isDnFigured", false);
    if (!keepDelivery) {
        // mainEntry gives a null pointer when there is no address to use; takeDelivery then gets a
        // null value and empties the delivery fields.
        const json *address = mainEntry(memberOf(customer, "addresses"), "mainAddress");
        takeDelivery(state, header, address ? *address : json());
    }
}

// Builds a complete header and stores it. The order matters: dates before the customer, the
// customer before the caller's fields, and number, identifier and creation data last.
json createHeader(ServerState &state,
                  long long customerId,
                  const std::string &status,
                  const std::string &type,
                  const json &deliveryDate,
                  std::optional<long long> userId,
                  const json &fields)
{
    // Starts from the full set of header keys, so that a field nobody fills is still present in
    // the stored document.
    json header = withKeys(headerKeys(), json::object());
    header["source"] = "MANUAL";
    header["type"] = type;
    header["status"] = status;
    header["statusOrigin"] = status;
    // The date asked for and the planned one start out equal; updateSale later edits deliveryDate
    // only.
    header["deliveryDate"] = deliveryDate;
    header["desiredDeliveryDate"] = deliveryDate;
    header["aiEmbeddingOutdated"] = false;
    header["aiCommentOutdated"] = false;
    for (const char *list : {"extras",
                             "deposits",
                             "packagings",
                             "totalCosts",
                             "unitCosts",
                             "taxes",
                             "includedTaxes",
                             "feeWaiverWarnings"})
        header[list] = json::array();
    // Comes before a number is drawn, so a customer that does not exist uses none up.
    takeCustomer(state, header, customerId, false);
    // The caller's fields win over the values copied from the customer, but not over what is set
    // below: a "header" or "id" among them is overwritten.
    for (const auto &[key, value] : fields.items())
        header[key] = value;
    long long chrono = 0;
    // chrono is passed by reference and filled by this call, so it can be read only afterwards.
    // The number follows the type argument, not a type among the caller's fields.
    header["header"] = nextDocumentNumber(state, saleKind(), type, chrono);
    header["headerChrono"] = chrono;
    header["id"] = state.store.nextId(kHeaders);
    header["createDate"] = state.clock.isoNow();
    header["createUser"] = userId ? json(*userId) : json();
    // Without a user, or with one whose record is gone, the creator's name is null; the identifier
    // is kept in the second case.
    const json user = userId ? item(state, "User", *userId) : json();
    header["createUserName"] = user.is_object() ? json(userName(user)) : json();
    return storeNewHeader(state, saleKind(), header, userId);
}

// The part of an invoice shown inside a document's reply. A field added here is a field of the
// stored invoice, so namedByHeader already covers it.
json invoiceInformation(const json &invoice)
{
    return json{{"id", memberOf(invoice, "id")},
                {"createDate", memberOf(invoice, "createDate")},
                {"createUser", memberOf(invoice, "createUser")},
                {"invoice", memberOf(invoice, "invoice")},
                {"invoiceReference", memberOf(invoice, "invoiceReference")},
                {"invoiceDate", memberOf(invoice, "invoiceDate")},
                {"dueDate", memberOf(invoice, "dueDate")},
                {"amount", memberOf(invoice, "amount")}};
}

// Shows the stored header with its invoice and its parent. The parent is built with withParent
// false, so the chain ends after one level: if C comes from B and B from A, the reply for C shows
// B, and B's parentDocument is null. Headers that name each other therefore cause no endless
// recursion.
json headerReply(ServerState &state, const json &stored, bool withParent)
{
    json reply = withKeys(headerKeys(), stored);
    // An invoice that is not found shows as null, the same as a document that has none.
    const json invoice = item(state, kInvoices, memberOf(stored, "invoiceId"));
    reply["invoice"] = invoice.is_object() ? invoiceInformation(invoice) : json();
    reply["parentDocument"] = nullptr;
    if (withParent)
        if (const json parent = item(state, kHeaders, memberOf(stored, "parentId"));
            parent.is_object())
            reply["parentDocument"] = headerReply(state, parent, false);
    return reply;
}

namespace {

// The documents a header's reply reads besides the header, as the store
// shares them: its invoice, and its parent with the parent's invoice. False
// when one it names is not found: that reply is made afresh each time.
bool namedByHeader(ServerState &state,
                   const json &header,
                   bool withParent,
                   std::vector<DocumentCache::Document> &named)
{
    // Adds one document to the list. A null identifier is no failure, since there is nothing to
    // read; one that is not a whole number or finds no document is.
    const auto take = [&](const char *collection, const json &id) {
        if (id.is_null())
            return true;
        const auto number = integerValue(id);
        auto found = number ? state.store.findShared(collection, *number) : nullptr;
        if (!found)
            return false;
        named.push_back(std::move(found));
        return true;
    };
    if (!take(kInvoices, memberOf(header, "invoiceId")))
        return false;
    const json &parentId = memberOf(header, "parentId");
    if (!withParent || parentId.is_null())
        return true;
    // take has to run first, because named.back() is the parent it just added. The recursion may
    // make the vector move its pointers, but the parent document itself stays where it is, so the
    // reference to it holds. For a document with an invoice and an invoiced parent, the list ends
    // as invoice, parent, parent's invoice.
    return take(kHeaders, parentId) && namedByHeader(state, *named.back(), false, named);
}

} // namespace

std::string headerReplyText(ServerState &state, const std::shared_ptr<const json> &stored)
{
    std::vector<DocumentCache::Document> named;
    if (!namedByHeader(state, *stored, true, named))
        return replyText(headerReply(state, *stored));
    // Only the address is used, as a key that tells this kind of reply from others; the value is
    // not read. It has to be static so that the address is the same in each call.
    static const char kHeaderReply = 0;
    // The text depends on the header and on the documents in named. If headerReply comes to read a
    // further document, namedByHeader must list it as well, or a change to that document could go
    // unnoticed here.
    return state.replyTexts.textOf(&kHeaderReply, stored, named, [&](const json &document) {
        return headerReply(state, document);
    });
}

json headerReplyById(ServerState &state, long long id)
{
    return headerReply(state, mustFind(state, kHeaders, id, "document"));
}

std::vector<Route> documentRoutes()
{
    using document_handlers::duplicateList;
    using document_handlers::duplicateSale;
    using document_handlers::newCreditNote;
    using document_handlers::newCreditNoteFromInvoice;
    using document_handlers::newCreditNoteFromSale;
    using document_handlers::searchSales;
    // Access is settled in this list: the handlers above contain no test of rights, so a new route
    // needs its wrapper here. Duplicates and credit notes make new documents and ask for
    // canCreate, while turning a quote into an order counts as canUpdate. The search is a Post
    // because its criteria come in a body, yet it is marked readOnly. Giving out the default round
    // touches many documents at once and is left to administrators.
    return {
        readOnly(customRoute(Verb::Post, "/Sale/Search", searchSales)),
        documentByIdRoute(saleKind(), "/Sale"),
        synthesisRoute(saleKind(), "/Sale"),
        customRoute(Verb::Get, "/Sale/GetByInvoiceId", getByInvoice),
        requiringRight(newDocumentRoute(saleKind(), "/Sale"), "sale", "canCreate"),
        requiringRight(customRoute(Verb::Put, "/Sale/Update", updateSale), "sale", "canUpdate"),
        requiringRight(customRoute(Verb::Put, "/Sale/UpdateCosts", updateCosts),
                       "sale",
                       "canUpdate"),
        requiringRight(customRoute(Verb::Put, "/Sale/UpdatePackagings", updatePackagings),
                       "sale",
                       "canUpdate"),
        requiringRight(customRoute(Verb::Put, "/Sale/Update/Customer", changeCustomer),
                       "sale",
                       "canUpdate"),
        requiringRight(quoteToOrderRoute(saleKind(), "/Sale/QuoteToSaleOrder"), "sale", "canUpdate"),
        requiringRight(confirmRoute(saleKind(), "/Sale"), "sale", "canExecute"),
        requiringRight(deleteDocumentRoute(saleKind(), "/Sale"), "sale", "canDelete"),
        adminOnly(customRoute(Verb::Post,
                              "/Sale/DeliveryRound/AssignDefaultToOpenOrders",
                              assignDefaultRounds)),
        readOnly(withoutMailDestinationRoute(saleKind(), "/Sale")),
        requiringRight(customRoute(Verb::Post, "/Sale/NewCreditNote", newCreditNote),
                       "sale",
                       "canCreate"),
        requiringRight(customRoute(Verb::Post, "/Sale/NewCreditNoteFromSale", newCreditNoteFromSale),
                       "sale",
                       "canCreate"),
        requiringRight(customRoute(Verb::Post,
                                   "/Sale/NewCreditNoteFromInvoice",
                                   newCreditNoteFromInvoice),
                       "sale",
                       "canCreate"),
        requiringRight(customRoute(Verb::Post, "/Sale/Duplicate", duplicateSale),
                       "sale",
                       "canCreate"),
        requiringRight(customRoute(Verb::Post, "/Sale/DuplicateList", duplicateList),
                       "sale",
                       "canCreate"),
    };
}

} // namespace zavo::server::sales
