/*
 * Serves the customer records: reading by id or code, searching, creating, updating and deleting,
 * and the schemas of customers and their payments. Every customer sent back by a read, a search, a
 * creation or an update goes through readable, which works on a view of the stored record and adds
 * display records and freshly computed balances. A search first turns the criteria that customer
 * fields cannot answer into a set of ids, then leaves the rest to the shared partner search.
 * Creation and update both number the sub-records before the record is stored. customersDomain
 * ties it together and registers the "Customer" schema the handlers look up.
 */
#include "auto_code.h"
#include "document_store.h"
#include "domains/attribute_fields.h"
#include "domains/customer_balances.h"
#include "domains/delivery_records.h"
#include "domains/domains.h"
#include "domains/list_criteria.h"
#include "domains/partner_records.h"
#include "domains/picker_reads.h"
#include "domains/record_creation.h"
#include "domains/tax_profiles.h"
#include "iso_time.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <set>

namespace zavo::server {

namespace {

// One numbering for the whole server: createCustomerRecord assigns codes by it, and
// customerCodeNumbering hands it to code outside this unnamed namespace.
const CodeNumbering kCustomerCodes{"code", "C", 4, "customer"};

// The name must stay the one customersDomain gives its schema, since the lookup is by that text.
const CollectionSchema &customers(ServerState &state)
{
    return state.schema("Customer");
}

// Each row reads: the stored identifier, the key its display record is put under, and the
// collection it comes from. A new reference on the customer needs a row here to reach clients with
// its display.
const std::vector<partners::DisplayLink> kCustomerDisplays{
    {"tariffId", "tariff", "ValueItem"},
    {"legalFormId", "legalForm", "ValueItem"},
    {"titleId", "title", "ValueItem"},
    {"countryId", "country", "ValueItem"},
    {"familyId", "family", "ValueItem"},
    {"representativeId", "representative", "User"}, // the salesperson is a user of the folder
    {"subFamilyId", "subFamily", "ValueItem"},
    {"languageId", "language", "ValueItem"},
    {"groupId", "group", "ValueItem"},
    {"paymentConditionId", "paymentConditions", "PaymentCondition"},
    {"billingPeriodId", "billingPeriod", "ValueItem"},
    {"statementPeriodId", "statementPeriod", "ValueItem"},
    {"accountingChargeId", "accountingCharge", "ValueItem"},
    {"tariffSegmentId", "tariffSegment", "ValueItem"},
};

// The record as a client reads it: display records filled from their
// identifiers, the sub-lists marked as loaded.
json readable(ServerState &state, const json &stored)
{
    // Everything below changes this view, not the stored record, so displays and balances are not
    // written back by a read. The tax profile identifier is taken from the stored record rather
    // than from the view.
    json customer = records::publicView(customers(state), stored);
    partners::fillDisplays(state, customer, kCustomerDisplays);
    customer["taxProfile"] = taxes::profileReply(state, taxes::kCustomerProfiles, stored.value("taxProfileId", json()));
    // The key is set to null first so that clients find it even without a language. The customer
    // names its language by the language's "identifier" member, not by its record id, hence the
    // walk through the collection instead of a lookup by id.
    customer["orderLanguage"] = nullptr;
    if (const auto identifier = integerValue(customer.value("orderLanguageIdentifier", json())))
        for (const auto &language : state.store.all("Language"))
            if (integerValue(memberOf(language, "identifier")) == identifier)
                customer["orderLanguage"] = language;
    // The displays of the sub-lists are filled separately, because kCustomerDisplays covers only
    // identifiers held directly on the customer.
    partners::fillDisplaysInList(state,
                                 customer,
                                 "contacts",
                                 {{"serviceId", "service", "ValueItem"}});
    partners::fillDisplaysInList(state,
                                 customer,
                                 "addresses",
                                 {{"countryId", "country", "ValueItem"},
                                  {"deliveryRoundId", "deliveryRound", delivery::kRounds}});
    // Contacts and addresses are merged on update by each element's action, so items are read with
    // a blank one for the client to fill. The test for an array comes first because indexing a
    // missing key yields null.
    for (const char *list : {"contacts", "addresses"})
        if (customer[list].is_array())
            for (auto &item : customer[list])
                item["action"] = "";
    // Delivery days sit one level deeper, inside each address, so the filling runs once per
    // address with the address as the owner of the list.
    if (customer["addresses"].is_array())
        for (auto &address : customer["addresses"])
            partners::fillDisplaysInList(state,
                                         address,
                                         "deliveryDays",
                                         {{"deliveryRoundId", "deliveryRound", delivery::kRounds}});
    // The outstanding amounts are never taken as stored: they follow the
    // customer's invoices, payments and delivered documents.
    if (const auto id = integerValue(customer.value("id", json()))) {
        // Overdue is judged against the server's local day, so the figures can change from one day
        // to the next with no record touched. Example: invoices of 100 and 50, only the first past
        // due, and a payment of 80, which settles the older one first. Overdue is 20, invoiced is
        // 70, and outstanding is 70 plus what was delivered and not invoiced.
        const CustomerBalances balances = customerBalances(state,
                                                           *id,
                                                           localDay(state.clock.now()));
        customer["accountingBalance"] = balances.outstanding;
        // Falls below zero when the customer has paid more than it was invoiced: 130 received
        // against one invoice of 100 reads as -30.
        customer["invoiceAccountingBalance"] = balances.invoiced;
        customer["billedOverdueAccountingBalance"] = balances.overdue;
    }
    // Not a field of the schema; each read sets it to false.
    customer["isSelected"] = false;
    return customer;
}

// Sub-records and attribute values get their ids and owners.
void completeSubRecords(ServerState &state, json &customer)
{
    // Must run before the record is stored, which is why both creation and update call it from
    // inside their callback. The list names given here have to match the schema's fields.
    partners::numberItems(state, "Customer", customer, "contacts", "customerId");
    partners::numberItems(state, "Customer", customer, "addresses", "customerId");
    partners::numberDays(state, "Customer", customer);
    partners::numberAttributeValues(state,
                                    "Customer",
                                    customer,
                                    "customerAttributeModels",
                                    "customerAttributes",
                                    "customerAttributeValue",
                                    "customerId");
}

// Guards updates only; a new customer gets its code through assignCode. `ownId` lets a customer
// keep its code: if customer 7 holds "AB", saving 7 with "AB" finds itself and passes, while
// saving 8 with "AB" is refused with a 409.
void checkCodeFree(ServerState &state, const json &code, long long ownId)
{
    // An update may not clear the code: null, a number or an empty text is refused before the
    // lookup.
    if (!code.is_string() || code.get<std::string>().empty())
        throw invalidRequest("a customer needs a code");
    if (auto other = partners::findByCode(state, "Customer", code.get<std::string>()))
        if (integerValue((*other)["id"]) != ownId)
            throw ApiError(409,
                           "ALREADY_EXISTS",
                           "This code is already used.",
                           "Ce code est déjà utilisé.",
                           code.get<std::string>());
}

// The shared partner read does the lookup; passing readable gives the same shape of customer as
// the search, creation and update replies.
json getById(RequestContext &context)
{
    return partners::getById(context, "Customer", readable);
}

json getByCode(RequestContext &context)
{
    return partners::getByCode(context, "Customer", readable);
}

// Criteria the customer's own fields do not answer, worked out into the ids
// the search stays among; the keys are taken out of the body.
std::optional<criteria::IdSet> customersAnswering(ServerState &state, json &body)
{
    // Unset and empty differ: unset means no criterion was given and the search is not narrowed,
    // while an empty set means that no customer answers.
    std::optional<criteria::IdSet> ids;
    if (!body.is_object())
        return ids;
    // Takes a criterion out of the body, so that the partner search that follows does not meet a
    // key it has to interpret. A missing key and an explicit null both come back as null, and the
    // callers then skip the criterion.
    const auto take = [&body](const char *key) {
        json value = body.contains(key) ? body[key] : json();
        body.erase(key);
        return value;
    };
    // Tariffs are asked for by code but stored on the customer by id, so this goes in two steps:
    // codes to tariff ids, then ids to customers. An empty list of codes narrows nothing, whereas
    // codes matching no tariff leave no customer.
    if (const json tariffs = take("tariffs"); !tariffs.is_null()) {
        const auto codes = criteria::texts(tariffs, "tariffs");
        if (!codes.empty()) {
            const auto chosen = criteria::idsWhere(state, "Tariff", [&](const json &tariff) {
                for (const auto &code : codes)
                    if (criteria::sameText(tariff.value("code", json()), code))
                        return true;
                return false;
            });
            criteria::restrict(ids, criteria::idsWhere(state, "Customer", [&](const json &c) {
                                   const auto tariff = integerValue(c.value("tariffId", json()));
                                   // A customer without a tariff fails here and is left out.
                                   return tariff && chosen.count(*tariff) > 0;
                               }));
        }
    }
    // Both answers narrow the search: yes keeps the customers with a tariff, no keeps those
    // without one. Only a missing or null criterion is skipped.
    if (const json have = take("have_tariff"); !have.is_null()) {
        const bool wanted = criteria::yesNo(have, "have_tariff");
        criteria::restrict(ids, criteria::idsWhere(state, "Customer", [&](const json &c) {
                               return integerValue(c.value("tariffId", json())).has_value()
                                      == wanted;
                           }));
    }
    if (const json round = take("delivery_round");
        !round.is_null() && !criteria::text(round, "delivery_round").empty()) {
        const std::string text = criteria::text(round, "delivery_round");
        auto rounds = delivery::roundsNamed(state, text);
        // The text is looked up both among the delivery rounds and among the "DELIVERY_ROUND"
        // value items, and an address matches by an id from either. Dropping one source would lose
        // the customers whose addresses name a round from it.
        rounds.merge(criteria::valueItemsNamed(state, "DELIVERY_ROUND", text));
        criteria::restrict(ids, criteria::idsWhere(state, "Customer", [&](const json &c) {
                               return criteria::hasAddressRound(c, "deliveryRoundId", rounds);
                           }));
    }
    if (const json representative = take("representative");
        !representative.is_null() && !criteria::text(representative, "representative").empty()) {
        const std::string text = criteria::text(representative, "representative");
        // Users are matched on their display record, the one clients see, not on the stored user.
        // Either the code is the text asked for, or the name holds it; the text is lower-cased for
        // the second test only.
        const auto users = criteria::idsWhere(state, "User", [&](const json &user) {
            const json shown = partners::displayItem(state, "User", user.value("id", json()));
            return criteria::sameText(shown.value("code", json()), text)
                   || criteria::holds(shown.value("name", json()), lowerAscii(text));
        });
        // Second step: the users found become the customers they represent. A customer without a
        // representative is left out.
        criteria::restrict(ids, criteria::idsWhere(state, "Customer", [&](const json &c) {
                               const auto user = integerValue(c.value("representativeId", json()));
                               return user && users.count(*user) > 0;
                           }));
    }
    // Blank text counts as no criterion, as for the round and the representative above.
    if (const json contact = take("contact");
        !contact.is_null() && !criteria::text(contact, "contact").empty()) {
        const std::string text = criteria::text(contact, "contact");
        criteria::restrict(ids, criteria::idsWhere(state, "Customer", [&](const json &c) {
                               return criteria::hasContact(c, text);
                           }));
    }
    // Customers carry no tags on this server: a tag finds none of them.
    if (const json tag = take("tag"); !tag.is_null() && !criteria::text(tag, "tag").empty())
        criteria::restrict(ids, {});
    return ids;
}

json search(RequestContext &context)
{
    ServerState &state = context.state;
    // A copy, because customersAnswering removes the keys it handles. It has to run before the
    // partner search, which then receives only the remaining criteria along with the ids to stay
    // among.
    json body = context.body;
    const auto onlyIds = customersAnswering(state, body);
    // Each row gives a key of the body, the kind of value list its text belongs to, and the
    // customer field holding the chosen value. "groups" and "group" are two spellings of the same
    // criterion.
    return partners::searchReadable(state,
                                    customers(state),
                                    body,
                                    {{"families", "CUSTOMER_FAMILY", "familyId"},
                                     {"sub_families", "CUSTOMER_SUB_FAMILY", "subFamilyId"},
                                     {"groups", "CUSTOMER_GROUP", "groupId"},
                                     {"group", "CUSTOMER_GROUP", "groupId"},
                                     {"tariff_segments",
                                      "CUSTOMER_TARIFF_SEGMENT",
                                      "tariffSegmentId"},
                                     {"billing_periods", "BILLING_PERIOD", "billingPeriodId"},
                                     {"statement_periods", "STATEMENT_PERIOD", "statementPeriodId"},
                                     {"country", "COUNTRY", "countryId"}},
                                    readable,
                                    onlyIds);
}

// The stored record is turned into the readable form only here, so other callers of
// createCustomerRecord get the record as stored.
json create(RequestContext &context)
{
    return readable(context.state,
                    createCustomerRecord(context.state, context.body, context.userId()));
}

json update(RequestContext &context)
{
    ServerState &state = context.state;
    // The callback sees the record after the request has been merged into it, so the code check
    // also covers a request that does not mention the code. It comes before the numbering, so a
    // refused code stops the update before any sub-record is numbered.
    const json saved = partners::updateWith(
        context, customers(state), "customerId", [&](const json &, json &merged) {
            checkCodeFree(state, merged["code"], integerValue(merged["id"]).value_or(0));
            completeSubRecords(state, merged);
        });
    return readable(state, saved);
}

// The customers among those asked for that have no contact to mail a tariff
// to: none with an e-mail address that receives tariffs.
json withoutMailDestination(RequestContext &context)
{
    // Answers in the order asked and keeps repeats: for 4, 9, 4, where only 9 can be mailed, the
    // reply is 4, 4. One value that is not a whole number refuses the whole request.
    if (!context.body.is_array())
        throw invalidRequest("the body must be a list of customer identifiers");
    json without = json::array();
    for (const auto &value : context.body) {
        const auto id = integerValue(value);
        if (!id)
            throw invalidRequest("customer identifiers are whole numbers");
        // One contact must meet all the conditions itself; a flag on one contact and an address on
        // another do not add up. The flag has to be the boolean true, and an address made only of
        // spaces counts as none. The form of the address is not checked.
        bool mailable = false;
        if (const auto customer = context.state.store.find("Customer", *id))
            if (memberOf(*customer, "contacts").is_array())
                for (const auto &contact : memberOf(*customer, "contacts"))
                    mailable = mailable
                               || (contact.contains("emailTariff")
                                   && memberOf(contact, "emailTariff") == true
                                   && contact.contains("email")
                                   && memberOf(contact, "email").is_string()
                                   && memberAs<std::string>(contact, "email").find_first_not_of(' ')
                                          != std::string::npos);
        // An identifier with no customer behind it also ends up here, since nothing made it
        // mailable.
        if (!mailable)
            without.push_back(*id);
    }
    return without;
}

} // namespace

// Returns a reference to the constant above, which lives as long as the program.
const CodeNumbering &customerCodeNumbering()
{
    return kCustomerCodes;
}

// Checks the body, then fills in the code, accounts and defaults inside the creation callback, and
// returns the stored record. The object check must come first, because reading a member by name
// from a JSON value that is not an object throws an error of the JSON library instead of the
// request error.
json createCustomerRecord(ServerState &state, const json &body, std::optional<long long> userId)
{
    if (!body.is_object())
        throw invalidRequest("the body must be a JSON object");
    if (!integerValue(body.value("vatApplianceId", json())))
        throw invalidRequest("a customer needs its VAT regime (vatApplianceId)");
    json created;
    // Numbering and storing share one transaction, so the code taken and the record that uses it
    // stand or fall together.
    state.database.transaction([&] {
        created = records::create(state, customers(state), body, userId, [&](json &customer) {
            // Must come first: both default accounts below are built from the code, which may not
            // exist until this call.
            assignCode(state, "Customer", customer, kCustomerCodes);
            const std::string code = customer["code"].get<std::string>();
            const auto &prefixes = partners::kCustomerAccounts;
            // An account the client typed itself is kept; one is derived only when the value asks
            // for it. The deposit account follows the same rule with its own prefixes.
            if (asksForCode(customer["accountingAccount"]))
                customer["accountingAccount"] = partners::defaultPartnerAccount(
                    state, prefixes.account, prefixes.accountDefault, code);
            if (asksForCode(customer["depositAccountingAccount"]))
                customer["depositAccountingAccount"] = partners::defaultPartnerAccount(
                    state, prefixes.deposit, prefixes.depositDefault, code);
            // The customer dashboard counts as active every status other than "B", so a new
            // customer counts at once.
            if (customer["accountingStatus"].is_null())
                customer["accountingStatus"] = "A";
            // Anything but a boolean becomes false, including a missing flag, null, the number 1
            // or the text "true", so these flags are stored as booleans from the start. An update
            // does not apply these defaults.
            for (const char *flag : {"deliveryAddressEqual",
                                     "factorContractActiv",
                                     "isDnFigured",
                                     "exo262ter",
                                     "printTraceabilityLabel",
                                     "printAccompanyingDocument"})
                if (!customer[flag].is_boolean())
                    customer[flag] = false;
            completeSubRecords(state, customer);
        });
    });
    return created;
}

namespace {

// The customer's fields of its own beside its searched texts and the records
// it names, as the customer pages read them.
std::vector<TypedField> customerTypedFields()
{
    // Tells the kind of each field so that clients know what to expect. The names must match those
    // in the schema's field list; a field added there that is neither searched text nor a
    // reference belongs here too.
    std::vector<TypedField> typed;
    addTyped(typed,
             ValueKind::text,
             {"customerDefinitionCode",
              "phone",
              "preparationInstructions",
              "commercialNotes",
              "registryCode",
              "registry",
              "intraCommunityNumber",
              "accountingStatus",
              "factorCode",
              "factorOrganism",
              "factorContract"});
    addTyped(typed,
             ValueKind::flag,
             {"deliveryAddressEqual",
              "billingDirect",
              "regroupDeliveryNoteInInvoice",
              "factorContractActiv",
              "isDnFigured",
              "exo262ter",
              "printTraceabilityLabel",
              "printAccompanyingDocument"});
    addTyped(typed,
             ValueKind::number,
             {"accountingMaxBalance",
              "invoiceAccountingMaxBalance",
              "billedOverdueAccountingMaxBalance",
              "factorInsuredAmount"});
    addTyped(typed, ValueKind::wholeNumber, {"printCopiesDeliveryNote"});
    typed.push_back(
        partners::partnerContacts({"emailTariff", "deliveryContact", "accountingContact"}));
    // Built before the addresses because the description of the days is nested inside theirs, and
    // it is moved there below, so it must not be used afterwards.
    TypedField days{"deliveryDays", ValueKind::list};
    addTyped(days.items, ValueKind::text, {"createDate", "value"});
    addTyped(days.items, ValueKind::wholeNumber, {"day"});
    typed.push_back(attributeModelsOf("customer"));
    typed.push_back(partners::partnerAddresses({"deliveryInstructions"}, {std::move(days)}));
    return partners::typedFields(std::move(typed));
}

} // namespace

// Customers with their contacts and delivery addresses (merged by each
// element's action), server-numbered codes, and the representative the user
// administration and delegations rely on.
Domain customersDomain()
{
    CollectionSchema schema;
    schema.name = "Customer";
    // The three balances are listed as fields, yet readable replaces whatever is stored under them
    // with the computed amounts.
    schema.fields = {"id",
                     "createDate",
                     "createUser",
                     "code",
                     "siret",
                     "companyName",
                     "commercialName",
                     "legalFormId",
                     "customerDefinitionCode",
                     "titleId",
                     "address1",
                     "address2",
                     "address3",
                     "zipcode",
                     "city",
                     "phone",
                     "countryId",
                     "deliveryAddressEqual",
                     "preparationInstructions",
                     "internalNotes",
                     "commercialNotes",
                     "accountingAccount",
                     "depositAccountingAccount",
                     "accountingMaxBalance",
                     "invoiceAccountingMaxBalance",
                     "billedOverdueAccountingMaxBalance",
                     "billingDirect",
                     "regroupDeliveryNoteInInvoice",
                     "bank",
                     "bankCounter",
                     "bankAccount",
                     "bankKey",
                     "bankIban",
                     "bankDomiciliation1",
                     "bankDomiciliation2",
                     "bankBic",
                     "registryCode",
                     "registry",
                     "vatIntracom",
                     "familyId",
                     "subFamilyId",
                     "languageId",
                     "representativeId",
                     "tariffId",
                     "tariffSegmentId",
                     "groupId",
                     "paymentConditionId",
                     "billingPeriodId",
                     "statementPeriodId",
                     "accountingChargeId",
                     "vatApplianceId",
                     "taxProfileId",
                     "intraCommunityNumber",
                     "accountingStatus",
                     "factorInsuredAmount",
                     "factorCode",
                     "factorOrganism",
                     "factorContract",
                     "factorContractActiv",
                     "isDnFigured",
                     "exo262ter",
                     "orderLanguageIdentifier",
                     "printCopiesDeliveryNote",
                     "printCopiesOrder",
                     "printCopiesQuote",
                     "printCopiesInvoice",
                     "printTraceabilityLabel",
                     "printAccompanyingDocument",
                     "accountingBalance",
                     "invoiceAccountingBalance",
                     "billedOverdueAccountingBalance",
                     "contacts",
                     "addresses",
                     "customerAttributeModels"};
    schema.textFields = {"code", "companyName", "commercialName", "city", "zipcode"};
    schema.typedFields = customerTypedFields();
    // The lists whose elements are merged by action on update; completeSubRecords then gives ids
    // to the merged result.
    schema.subLists = {{"contacts"}, {"addresses"}};
    using Kind = FilterRule::Kind;
    // Criteria that a single customer field answers directly. Those needing another collection or
    // a look inside contacts and addresses are worked out in customersAnswering: "tariff_ids" here
    // compares ids, while "tariffs" there takes codes.
    schema.filters = {
        {"code", Kind::Contains, {"code"}},
        {"company_name", Kind::Contains, {"companyName"}},
        {"commercial_name", Kind::Contains, {"commercialName"}},
        {"city", Kind::Contains, {"city"}},
        {"family_ids", Kind::Equals, {"familyId"}},
        {"sub_family_ids", Kind::Equals, {"subFamilyId"}},
        {"tariff_ids", Kind::Equals, {"tariffId"}},
        {"accounting_account", Kind::Equals, {"accountingAccount"}},
        {"deposit_accounting_account", Kind::Equals, {"depositAccountingAccount"}},
        {"_create_date_from", Kind::MomentFrom, {"createDate"}},
        {"_create_date_to", Kind::MomentTo, {"createDate"}},
    };

    // The search and the mail check are sent as POST because they carry a body, but they change
    // nothing and are marked read-only. Creating, updating and deleting each ask for a right of
    // their own.
    std::vector<Route> routes{
        pickerRead(customRoute(Verb::Get, "/Customer/GetById", getById), "customer"),
        pickerRead(customRoute(Verb::Get, "/Customer/GetByCode", getByCode), "customer"),
        pickerRead(readOnly(customRoute(Verb::Post, "/Customer/Search", search)), "customer"),
        requiringRight(customRoute(Verb::Post, "/Customer/New", create), "customer", "canCreate"),
        requiringRight(customRoute(Verb::Put, "/Customer/Update", update), "customer", "canUpdate"),
        requiringRight(deleteRoute("/Customer/Delete", "Customer"), "customer", "canDelete"),
        // The sales' batch runs ask which customers they cannot mail.
        readableWith(readOnly(customRoute(Verb::Post,
                                          "/Customer/GetIdWithoutMailDestination",
                                          withoutMailDestination)),
                     "customer",
                     {"sale"}),
    };
    // Payments received from customers, which settle their invoices.
    CollectionSchema payments;
    // No route here serves payments; the collection is declared so that customerBalances can add
    // them up. Its name and "customerId" must stay as that function spells them.
    payments.name = "CustomerPayment";
    payments.fields
        = {"id", "createDate", "createUser", "customerId", "paymentDate", "amount", "reference"};
    // A customer's balance reads its own payments.
    payments.indexedFields = {"customerId"};
    // Balances are computed for each customer read, so a search result reads payments once per
    // customer; the index keeps that from scanning every payment.
    payments.indexes = {{"customerId"}};
    return Domain{"customers", {schema, payments}, readsNeed("customer", std::move(routes))};
}

} // namespace zavo::server
