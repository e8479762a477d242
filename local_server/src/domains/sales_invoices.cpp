// Sales invoices: issued from confirmed delivery notes and credit notes,
// numbered, with the billed customer's snapshot, their billed documents and
// lines; searched, summed into statements, and re-allocated.
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/accounting_breakdowns.h"
#include "domains/credit_notes.h"
#include "domains/document_invoicing.h"
#include "domains/document_keys.h"
#include "domains/paged_list.h"
#include "domains/sales_records.h"
#include "iso_time.h"
#include "json_values.h"
#include "server_state.h"
#include "setting_rows.h"

#include <algorithm>
#include <map>

namespace zavo::server::sales {

namespace {

// Turns one delivery note or credit note into its entry in the invoice's "headers" list. The entry
// gets a fresh id and creation time, while "headerId" keeps the link to the note. Names and codes
// are copied in as values, so the entry can be read without the note. The caller supplies the id
// because several entries are built before any of them is stored.
json billedDocument(ServerState &state, const json &header, long long entryId)
{
    json entry{{"id", entryId},
               {"createDate", state.clock.isoNow()},
               {"createUser", memberOf(header, "createUser")},
               {"headerId", memberOf(header, "id")},
               {"header", memberOf(header, "header")},
               {"headerChrono", integerOr(memberOf(header, "headerChrono"))},
               {"deliveryDate", memberOf(header, "deliveryDate")},
               {"amount", number(memberOf(header, "totalAmount"))}};
    entry["representativeId"] = integerOr(memberOf(header, "representativeId"));
    entry["representativeCode"] = textOr(memberOf(header, "representativeCode"));
    entry["representativeName"] = textOr(memberOf(header, "representativeName"));
    entry["discount"] = number(memberOf(header, "discount"));
    // The user is looked up only for the name. When the record is not found, the id stays in
    // "createdById" and the name is left empty, so billing goes on.
    const json user = item(state, "User", memberOf(header, "createUser"));
    entry["createdById"] = integerOr(memberOf(header, "createUser"));
    entry["createdByUsername"] = user.is_object() ? textOr(memberOf(user, "username")) : "";
    entry["orderReference"] = textOr(memberOf(header, "orderReference"));
    entry["customerFamilyId"] = integerOr(memberOf(header, "customerFamilyId"));
    entry["customerFamilyCode"] = textOr(memberOf(header, "customerFamilyCode"));
    entry["customerFamilyName"] = textOr(memberOf(header, "customerFamilyName"));
    entry["deliveryRoundId"] = memberOf(header, "deliveryRoundId");
    entry["deliveryRoundCode"] = memberOf(header, "deliveryRoundCode");
    entry["deliveryRoundName"] = memberOf(header, "deliveryRoundName");
    entry["creditNoteType"] = memberOf(header, "creditNoteType");
    // The note carries the reason's code and name but not its id, so the id is searched by code
    // within the CREDIT_NOTE_REASON list. The loop does not stop at a match, so the last one wins.
    // With no match the id becomes 0, while the code and name below still come from the note.
    json reason;
    for (const auto &value :
         state.store.findBy("ValueItem", "listIdentifier", std::string("CREDIT_NOTE_REASON")))
        if (memberOf(value, "listIdentifier") == "CREDIT_NOTE_REASON"
            && memberOf(value, "code") == memberOf(header, "creditNoteReasonCode"))
            reason = value;
    entry["creditNoteReasonId"] = reason.is_object() ? integerOr(reason["id"]) : 0;
    entry["creditNoteReasonCode"] = textOr(memberOf(header, "creditNoteReasonCode"));
    entry["creditNoteReasonName"] = textOr(memberOf(header, "creditNoteReasonName"));
    return entry;
}

// Copies one note line into the shape of the invoice's "details". Unlike a billed document, the
// line keeps its own id, creation date and header id. Quantities, prices and fees are taken from
// the line as stored and are not recalculated here.
json invoiceLine(ServerState &state, const json &line)
{
    // One branch is a temporary, so the whole conditional yields a temporary, and binding it to a
    // const reference keeps it alive to the end of the function. The empty object lets the value()
    // calls below run on a line without an extension, since value() throws on anything that is not
    // an object.
    const json &extension = memberOf(line, "detailExtension").is_object()
                                ? memberOf(line, "detailExtension")
                                : json::object();
    json entry{{"id", memberOf(line, "id")},
               {"createDate", memberOf(line, "createDate")},
               {"createUser", memberOf(line, "createUser")},
               {"headerId", memberOf(line, "headerId")},
               {"productCode", textOr(memberOf(line, "productCode"))},
               {"lotId", integerOr(memberOf(line, "lotId"))},
               {"lotCode", textOr(memberOf(line, "lotCode"))}};
    const json warehouse = item(state, "Warehouse", memberOf(line, "warehouseId"));
    // The lot's fiscal status is the type of the warehouse the line refers to. Both a warehouse
    // that is not found and one without a type give STANDARD.
    entry["lotFiscalStatus"] = warehouse.is_object()
                                   ? textOr(memberOf(warehouse, "warehouseType"), "STANDARD")
                                   : "STANDARD";
    entry["label1"] = textOr(memberOf(line, "label1"));
    entry["label2"] = textOr(memberOf(line, "label2"));
    for (const char *key : {"tare", "box", "unit", "weight", "volume"})
        entry[key] = number(memberOf(line, key));
    entry["sellUnit"] = textOr(extension.value("defaultSellUnitBase", json()));
    entry["sellUnitCode"] = textOr(extension.value("defaultSellUnitCode", json()));
    entry["sellUnitName"] = textOr(extension.value("defaultSellUnitName", json()));
    // Comparing with true gives a plain boolean: a missing flag, a null or the number 1 all count
    // as not free.
    entry["isFree"] = memberOf(line, "isFree") == true;
    entry["price"] = number(memberOf(line, "priceEntry"));
    entry["discount"] = number(memberOf(line, "discount"));
    entry["totalLineFees"] = number(memberOf(line, "totalLineFee"));
    entry["totalHeaderFees"] = number(memberOf(line, "totalHeaderFee"));
    entry["priceExcludingTax"] = number(memberOf(line, "priceExcludingTax"));
    entry["amountExcludingTax"] = number(memberOf(line, "amountExcludingTax"));
    takeItem(state,
             entry,
             "productVatAppliance",
             memberOf(line, "productVatApplianceId"),
             "ValueItem",
             ItemTriple::Required);
    // The accounting charge comes from the product record as it is at invoicing time, whereas the
    // VAT appliance above comes from the line itself. Changing a product's charge therefore
    // affects lines invoiced afterwards, not the copy held by an existing invoice.
    const json product = item(state, "Product", memberOf(line, "productId"));
    takeItem(state,
             entry,
             "productAccountingCharge",
             product.is_object() ? memberOf(product, "accountingChargeId") : json(),
             "ValueItem",
             ItemTriple::Required);
    // Each group name gives three keys, so "family" fills familyId, familyCode and familyName from
    // the extension. An absent id is passed on as null to integerOr, and an absent code or name as
    // null to textOr.
    for (const char *group : {"category", "family", "subFamily", "brand"}) {
        const std::string prefix = group;
        entry[prefix + "Id"] = integerOr(extension.value(prefix + "Id", json()));
        entry[prefix + "Code"] = textOr(extension.value(prefix + "Code", json()));
        entry[prefix + "Name"] = textOr(extension.value(prefix + "Name", json()));
    }
    entry["supplierLot"] = "";
    entry["productDefinitionCode"] = textOr(extension.value("productDefinitionCode", json()));
    entry["warehouseId"] = warehouse.is_object() ? integerOr(memberOf(warehouse, "id")) : 0;
    entry["warehouseCode"] = warehouse.is_object() ? textOr(memberOf(warehouse, "code")) : "";
    entry["warehouseName"] = warehouse.is_object() ? textOr(memberOf(warehouse, "name")) : "";
    return withKeys(invoiceLineKeys(), entry);
}

long long nextEntryId(ServerState &state, const char *list)
{
    return state.store.nextEntryId(kInvoices, list);
}

// The reference of an invoice's number: the folder's invoice prefix ("FA"
// when none is stored; credit notes keep "AF") and the number padded to the
// stored length (6 when none is stored).
std::string invoiceReferenceOf(ServerState &state, long long number, bool credit)
{
    const std::optional<std::string> stored = settingText(state, "sale_invoice.prefix");
    // A stored but empty prefix counts as none, so an invoice reference still starts with letters.
    // The stored prefix does not affect credit notes.
    const std::string prefix = credit ? "AF" : (stored && !stored->empty() ? *stored : "FA");
    const long long length = settingWholeNumber(state, "sale_invoice.length").value_or(6);
    std::string digits = std::to_string(number);
    // Pads but never cuts: with length 6, number 42 gives FA000042 and 1234567 gives FA1234567.
    // The test for a positive length must come first, because a negative length cast to size_t
    // would be a huge value and ask for an impossible padding.
    if (length > 0 && digits.size() < std::size_t(length))
        digits.insert(0, std::size_t(length) - digits.size(), '0');
    return prefix + digits;
}

// Builds, stores and audits one invoice from a group of notes, then marks those notes as invoiced.
// The group must not be empty and must share one customer and one type, since the first note
// decides both for the whole invoice. Nothing is checked here: generateInvoices verifies the notes
// and forms the groups beforehand. The writes belong together, so the caller should hold a
// transaction.
json makeInvoice(ServerState &state,
                 const std::vector<json> &notes,
                 const json &date,
                 std::optional<long long> userId)
{
    const json &first = notes.front();
    const json customer = item(state, "Customer", memberOf(first, "customerId"));
    const bool credit = memberOf(first, "type") == "CREDIT_NOTE";
    // Invoices and credit notes live in the same table and so share one number sequence: if
    // FA000042 is the highest, a credit note made next is AF000043. The number is read from the
    // store, so each invoice must be stored before the next one is numbered.
    const long long invoiceNumber = state.store.highest(kInvoices, "invoice") + 1;
    // Without a given date, the invoice takes the delivery date of the first note in the group,
    // even if later notes in it have other dates.
    const std::string invoiceDate = date.is_string() ? date.get<std::string>()
                                                     : textOr(memberOf(first, "deliveryDate"));
    json invoice = withKeys(invoiceKeys(), json::object());
    invoice["id"] = state.store.nextId(kInvoices);
    invoice["createDate"] = state.clock.isoNow();
    invoice["createUser"] = userId ? json(*userId) : json();
    invoice["invoice"] = invoiceNumber;
    invoice["invoiceReference"] = invoiceReferenceOf(state, invoiceNumber, credit);
    invoice["invoiceDate"] = invoiceDate;
    invoice["type"] = credit ? "CREDIT_NOTE" : "INVOICE";
    // The id handed on below is that of the condition actually found, not the customer's raw
    // reference, so a reference to a vanished condition is treated like having none.
    const json condition = item(state,
                                "PaymentCondition",
                                customer.is_object() ? memberOf(customer, "paymentConditionId")
                                                     : json());
    takeItem(state,
             invoice,
             "paymentCondition",
             condition.is_object() ? memberOf(condition, "id") : json(),
             "PaymentCondition",
             ItemTriple::Required);
    invoice["dueDate"] = dueDateOf(condition, invoiceDate);
    invoice["customerInvoice"] = customer.is_object() ? textOr(memberOf(customer, "code")) : "";
    // An invoice goes to the folder's sales journal, a credit note to its own.
    invoice["journalCode"] = credit ? std::string("AV")
                                    : settingTextOr(state, "accounting.sales.journal.code", "VE");
    invoice["customerId"] = integerOr(memberOf(first, "customerId"));
    // Reads a text of the customer, or an empty one when the customer record is not found; the
    // invoice is then issued with blank customer fields rather than refused. The values are
    // copied, so later edits to the customer leave the invoice as it was.
    const auto text = [&](const char *key) {
        return customer.is_object() ? textOr(memberOf(customer, key)) : std::string();
    };
    invoice["customerCode"] = text("code");
    invoice["customerCompanyName"] = text("companyName");
    invoice["customerCommercialName"] = text("commercialName");
    invoice["customerSiret"] = text("siret");
    invoice["customerVatIntracom"] = text("vatIntracom");
    takeItem(state,
             invoice,
             "customerTaxProfile",
             customer.is_object() ? memberOf(customer, "taxProfileId") : json(),
             "ValueItem",
             ItemTriple::Required);
    // The VAT appliance comes from the first note, not from the customer record, so a customer
    // changed between delivery and invoicing does not alter the one already used on the note. The
    // tax profile and accounting charge around it do come from the customer.
    takeItem(state,
             invoice,
             "customerVatAppliance",
             memberOf(first, "customerVatApplianceId"),
             "ValueItem",
             ItemTriple::Required);
    takeItem(state,
             invoice,
             "customerAccountingCharge",
             customer.is_object() ? memberOf(customer, "accountingChargeId") : json(),
             "ValueItem",
             ItemTriple::Required);
    invoice["customerAddress1"] = text("address1");
    invoice["customerAddress2"] = text("address2");
    invoice["customerAddress3"] = text("address3");
    invoice["customerZipCode"] = text("zipcode");
    invoice["customerCity"] = text("city");
    takeItem(state,
             invoice,
             "customerCountry",
             customer.is_object() ? memberOf(customer, "countryId") : json(),
             "ValueItem",
             ItemTriple::Required);
    for (const auto &key : bankKeys())
        invoice[key] = text(key.c_str());
    // The delivery address is also that of the first note. When several notes are grouped, the
    // addresses of the others do not appear in these fields.
    for (const auto &key : deliveryAddressKeys())
        invoice[key] = memberOf(first, key);
    double deposit = 0, excluding = 0, vat = 0, amount = 0;
    json headers = json::array();
    json details = json::array();
    // The first free entry id is read once and then counted up locally, because the entries built
    // in the loop are not in the store until the invoice is put. Asking the store again for each
    // note would give the same id: with 11 free, two notes must get 11 and 12.
    long long entryId = nextEntryId(state, "headers");
    for (const auto &note : notes) {
        headers.push_back(withKeys(invoiceHeaderKeys(), billedDocument(state, note, entryId++)));
        for (const auto &line : linesOf(state, integerOr(memberOf(note, "id"))))
            details.push_back(invoiceLine(state, line));
        deposit += number(memberOf(note, "totalAmountDeposit"));
        // A note's total includes VAT, so the amount before tax is the difference: a total of
        // 120.00 with 20.00 of VAT adds 100.00 here, 20.00 to the VAT and 120.00 to the amount.
        // The sums stay unrounded in the loop and are rounded once at the end, so rounding errors
        // do not pile up with the number of notes.
        excluding += number(memberOf(note, "totalAmount"))
                     - number(memberOf(note, "totalAmountVat"));
        vat += number(memberOf(note, "totalAmountVat"));
        amount += number(memberOf(note, "totalAmount"));
    }
    invoice["amountDeposit"] = round2(deposit);
    invoice["amountExcludingTax"] = round2(excluding);
    invoice["vatAmount"] = round2(vat);
    invoice["amount"] = round2(amount);
    invoice["headers"] = headers;
    invoice["details"] = details;
    // The postings are worked out from the invoice itself, so this call has to follow the totals,
    // headers and details, and has to precede the put for the postings to be saved with the
    // invoice.
    invoice["accountingPostings"] = accountingBreakdowns::salePostings(state, invoice);
    state.store.put(kInvoices, invoice);
    audit::recordChange(state, state.schema(kInvoices), nullptr, invoice, userId);
    // The notes are updated last, once the invoice they point to exists. Each is copied so that
    // the audit can compare it with its earlier state. Setting invoiceId is what makes
    // generateInvoices refuse the same note later.
    for (json note : notes) {
        const json before = note;
        note["invoiceId"] = invoice["id"];
        note["status"] = "F";
        state.store.put(kHeaders, note);
        audit::recordChange(state, state.schema(kHeaders), before, note, userId);
    }
    return invoice;
}

// Checks the request and then issues the invoices. A missing or null invoiceDate is accepted and
// means that each invoice is dated by its notes.
json generate(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const auto ids = idList(body.value("deliveryNotesIds", json()), "deliveryNotesIds");
    const json date = body.value("invoiceDate", json());
    if (!date.is_null())
        requireDate(date, "invoiceDate");
    if (!body.contains("customerCode") || !memberOf(body, "customerCode").is_string())
        throw invalidRequest("the body needs the text customerCode");
    json issued;
    // One transaction spans the whole request, because numbering, storing invoices and marking
    // notes depend on each other, and a later invoice can still be refused for its date after
    // earlier ones were written.
    state.database.transaction([&] {
        issued = generateInvoices(state, ids, date, context.userId(), true);
    });
    return issued;
}

// Returns the latest invoice date over invoices and credit notes alike, or null when there are
// none. A date that cannot be compared counts as equal and so does not replace the one already
// held.
json lastDate(RequestContext &context)
{
    json last;
    for (const auto &invoice : context.state.store.all(kInvoices))
        if (last.is_null() || compareDates(memberOf(invoice, "invoiceDate"), last).value_or(0) > 0)
            last = memberOf(invoice, "invoiceDate");
    return last;
}

// Returns the ids of the invoices that cannot be mailed: no contact of the customer both accepts
// invoices by mail and has an address with something other than spaces. An unknown invoice id is
// passed over silently, while an invoice whose customer is not found is listed.
json withoutDestination(RequestContext &context)
{
    json without = json::array();
    for (long long id : idList(context.body, "invoice identifiers")) {
        const auto invoice = findRecord(context.state, kInvoices, id);
        if (!invoice)
            continue;
        const json customer = item(context.state, "Customer", memberOf(*invoice, "customerId"));
        bool mailable = false;
        if (customer.is_object() && memberOf(customer, "contacts").is_array())
            for (const auto &contact : memberOf(customer, "contacts"))
                mailable = mailable
                           || (contact.value("emailInvoice", false)
                               && memberOf(contact, "email").is_string()
                               && memberAs<std::string>(contact, "email").find_first_not_of(' ')
                                      != std::string::npos);
        if (!mailable)
            without.push_back(id);
    }
    return without;
}

// Each criterion narrows the result and a null one is ignored. Type and customer code must match
// exactly, whereas the search text need only occur in one of the reference, the customer code or
// the company name.
json searchInvoices(RequestContext &context)
{
    const json body = context.body.is_object() ? context.body : json::object();
    std::vector<json> rows;
    for (auto &invoice : context.state.store.all(kInvoices)) {
        const json &type = memberOf(body, "type");
        const json &customer = memberOf(body, "customer_code");
        if ((!type.is_null() && type != invoice["type"])
            || (!customer.is_null() && customer != invoice["customerCode"]))
            continue;
        if (!dayWithin(invoice["invoiceDate"],
                       memberOf(body, "invoice_date_from"),
                       memberOf(body, "invoice_date_to"))
            || !dayWithin(invoice["dueDate"],
                          memberOf(body, "due_date_from"),
                          memberOf(body, "due_date_to"))
            || !createdWithin(invoice, body))
            continue;
        const json &low = memberOf(body, "minimum_amount");
        const json &high = memberOf(body, "maximum_amount");
        // Both bounds are inclusive: a minimum of 100 keeps an invoice of exactly 100. A bound
        // that is not a number is ignored rather than refused.
        if ((low.is_number() && number(invoice["amount"]) < number(low))
            || (high.is_number() && number(invoice["amount"]) > number(high)))
            continue;
        const json &search = memberOf(body, "search");
        if (search.is_string() && !search.get<std::string>().empty()) {
            const std::string needle = search.get<std::string>();
            if (!containsText(invoice["invoiceReference"], needle)
                && !containsText(invoice["customerCode"], needle)
                && !containsText(invoice["customerCompanyName"], needle))
                continue;
        }
        rows.push_back(std::move(invoice));
    }
    const auto order = sortKeys(body, invoiceKeys(), {}, SortKey{"invoice", true});
    return pagedList(std::move(rows), body, order, [](const json &row) { return row; });
}

// One row per customer with invoices in the period: credit notes count
// against the invoices.
json searchStatements(RequestContext &context)
{
    ServerState &state = context.state;
    const json body = context.body.is_object() ? context.body : json::object();
    // Refuses a filter that is neither null nor a list before any invoice is read, so the search
    // in inPeriod below can rely on having a list.
    const auto periodCodes = [&](const char *key) {
        const json &value = memberOf(body, key);
        if (!value.is_null() && !value.is_array())
            throw invalidRequest(std::string(key) + " needs a list of texts");
        return value;
    };
    const json billing = periodCodes("billing_periods");
    const json statement = periodCodes("statement_periods");
    std::map<long long, json> rows;
    for (const auto &invoice : state.store.all(kInvoices)) {
        if (!dayWithin(memberOf(invoice, "invoiceDate"),
                       memberOf(body, "invoice_date_from"),
                       memberOf(body, "invoice_date_to")))
            continue;
        const long long customerId = integerOr(memberOf(invoice, "customerId"));
        // Rows are built from the customer as it is now, not from the copy in the invoice. An
        // invoice whose customer is not found is left out of the rows and therefore of the totals
        // too.
        const json customer = item(state, "Customer", customerId);
        if (!customer.is_object())
            continue;
        // A null or empty list lets every customer through. Otherwise the customer's period must
        // exist and its code be listed, so a customer without a period drops out as soon as a list
        // is given.
        const auto inPeriod = [&](const json &codes, const char *field) {
            if (codes.is_null() || codes.empty())
                return true;
            const json period = item(state, "ValueItem", memberOf(customer, field));
            return period.is_object()
                   && std::find(codes.begin(), codes.end(), memberOf(period, "code"))
                          != codes.end();
        };
        if (!inPeriod(billing, "billingPeriodId") || !inPeriod(statement, "statementPeriodId"))
            continue;
        const json &search = memberOf(body, "search");
        if (search.is_string() && !search.get<std::string>().empty()
            && textOr(memberOf(customer, "code")).find(search.get<std::string>())
                   == std::string::npos
            && textOr(memberOf(customer, "companyName")).find(search.get<std::string>())
                   == std::string::npos)
            continue;
        // Indexing the map creates a null row for a new customer, so this must stay after all the
        // filters; otherwise customers without a matching invoice would get a row. The null also
        // marks the customer's first invoice, when the fixed fields are filled in.
        json &row = rows[customerId];
        if (row.is_null()) {
            // The first contact that takes statements and has a text address wins, and the address
            // stays null if there is none.
            json email;
            if (memberOf(customer, "contacts").is_array())
                for (const auto &contact : memberOf(customer, "contacts"))
                    if (email.is_null() && contact.value("emailInvoiceStatement", false)
                        && memberOf(contact, "email").is_string())
                        email = memberOf(contact, "email");
            row = json{{"customerId", customerId},
                       {"code", textOr(memberOf(customer, "code"))},
                       {"companyName", textOr(memberOf(customer, "companyName"))},
                       {"commercialName", textOr(memberOf(customer, "commercialName"))},
                       {"statementEmail", email},
                       {"amountExcludingTax", 0.0},
                       {"vatAmount", 0.0},
                       {"amount", 0.0}};
        }
        // A credit note lowers the row however its amounts are signed, as on
        // the printed statement.
        for (const char *key : {"amountExcludingTax", "vatAmount", "amount"})
            row[key] = round2(number(row[key])
                              + countedAmount(invoice, number(memberOf(invoice, key))));
    }
    std::vector<json> list;
    // The totals are summed over all the rows before the list is paged, so they cover the whole
    // search and not just the page returned.
    double excluding = 0, vat = 0, amount = 0;
    for (auto &[id, row] : rows) {
        excluding += number(row["amountExcludingTax"]);
        vat += number(row["vatAmount"]);
        amount += number(row["amount"]);
        list.push_back(row);
    }
    const std::vector<std::string> keys{"customerId",
                                        "code",
                                        "companyName",
                                        "commercialName",
                                        "statementEmail",
                                        "amountExcludingTax",
                                        "vatAmount",
                                        "amount"};
    const auto order = sortKeys(body, keys, {}, SortKey{"code", false});
    return json{{"statements",
                 pagedList(std::move(list), body, order, [](const json &row) { return row; })},
                {"totalAmountExcludingTax", round2(excluding)},
                {"totalVatAmount", round2(vat)},
                {"totalAmount", round2(amount)}};
}

json reventilateById(RequestContext &context)
{
    mustFind(context.state, kInvoices, context.queryInteger("invoice_id"), "invoice");
    return true;
}

// Posts the period's invoices again by the breakdowns in force; an invoice
// whose posting was changed by hand keeps it, but is counted.
json reventilateByPeriod(RequestContext &context)
{
    ServerState &state = context.state;
    return repostPeriod(state, kInvoices, context.body, [&](json &invoice) {
        const json before = invoice;
        invoice["accountingPostings"] = accountingBreakdowns::salePostings(state, invoice);
        // An invoice whose postings come out the same is neither written nor audited, so running
        // the same period twice leaves no empty entries in the trail.
        if (invoice == before)
            return;
        state.store.put(kInvoices, invoice);
        audit::recordChange(state, state.schema(kInvoices), before, invoice, context.userId());
    });
}

} // namespace

// Checks the notes, groups them, and issues one invoice per group, returning the information of
// each in the order issued. It opens no transaction of its own, so callers must provide one, as
// generate does. With keepDateOrder false, the groups keep the order of the notes given and their
// dates are not checked against existing invoices.
json generateInvoices(ServerState &state,
                      const std::vector<long long> &noteIds,
                      const json &invoiceDate,
                      std::optional<long long> userId,
                      bool keepDateOrder)
{
    if (noteIds.empty())
        throw invalidRequest("deliveryNotesIds lists no delivery note");
    // Invoices group the notes of one customer and kind when the customer
    // asks for it, in the order the notes were given.
    std::vector<std::vector<json>> groups;
    // Maps a customer and note type to the position of their group. The type is part of the key
    // because a credit note and a delivery note must not end up on one invoice.
    std::map<std::pair<long long, std::string>, std::size_t> groupOf;
    for (long long id : noteIds) {
        const json note = mustFind(state, kHeaders, id, "delivery note");
        // This test comes before the status test because invoicing also changes the status: in the
        // other order, an invoiced note would be reported as not confirmed. Both run for the whole
        // list before the first invoice is made.
        if (!memberOf(note, "invoiceId").is_null())
            throw ApiError(409,
                           "SALE_INVOICED",
                           "Delivery note " + textOr(memberOf(note, "header"))
                               + " is already invoiced.",
                           "Le bon de livraison " + textOr(memberOf(note, "header"))
                               + " est déjà facturé.");
        if (memberOf(note, "status") != "C")
            throw ApiError(409,
                           "SALE_NOT_CONFIRMED",
                           "Only confirmed delivery notes are invoiced.",
                           "Seuls les bons de livraison confirmés sont facturés.",
                           textOr(memberOf(note, "header")));
        const json customer = item(state, "Customer", memberOf(note, "customerId"));
        const bool grouped = customer.is_object()
                             && customer.value("regroupDeliveryNoteInInvoice", false);
        const std::pair<long long, std::string> key{integerOr(memberOf(note, "customerId")),
                                                    textOr(memberOf(note, "type"))};
        if (grouped && groupOf.count(key)) {
            groups[groupOf[key]].push_back(note);
        } else {
            // The size is taken before the push, so it is the index of the new group. For a
            // customer who groups, notes A1, B1, A2 give the groups A1 with A2, then B1; for one
            // who does not, each note opens its own group and the stored index is never used.
            groupOf[key] = groups.size();
            groups.push_back({note});
        }
    }
    // Dated by their notes, the invoices are made in date order, so that
    // numbers and dates rise together; none may go before the last invoice.
    if (keepDateOrder && invoiceDate.is_null())
        std::stable_sort(groups.begin(), groups.end(), [](const auto &a, const auto &b) {
            return localDayOf(textOr(memberOf(a.front(), "deliveryDate")))
                   < localDayOf(textOr(memberOf(b.front(), "deliveryDate")));
        });
    json issued = json::array();
    for (const auto &group : groups) {
        // Checked just before each invoice is made rather than once up front, so the invoices
        // already stored by this loop count as well.
        if (keepDateOrder)
            requireInvoiceDateInOrder(state,
                                      invoiceDate.is_null()
                                          ? memberOf(group.front(), "deliveryDate")
                                          : invoiceDate);
        issued.push_back(invoiceInformation(makeInvoice(state, group, invoiceDate, userId)));
    }
    return issued;
}

// The searches use POST to carry their criteria in a body, and readOnly marks them as changing
// nothing. Issuing invoices needs the execute right on sales, while reposting a whole period needs
// the update right on settings instead.
std::vector<Route> invoiceRoutes()
{
    return {
        readOnly(customRoute(Verb::Post, "/Sale/Invoice/Search", searchInvoices)),
        requiringRight(customRoute(Verb::Post, "/Sale/Invoice/Generate", generate),
                       "sale",
                       "canExecute"),
        customRoute(Verb::Get, "/Sale/Invoice/LastDate", lastDate),
        readOnly(customRoute(Verb::Post,
                             "/Sale/Invoice/GetIdWithoutMailDestination",
                             withoutDestination)),
        readOnly(customRoute(Verb::Post, "/Sale/Invoice/Statement/Search", searchStatements)),
        requiringRight(customRoute(Verb::Post, "/Sale/Invoice/Reventilate/ById", reventilateById),
                       "sale",
                       "canUpdate"),
        requiringRight(customRoute(Verb::Post,
                                   "/Sale/Invoice/Reventilate/ByPeriod",
                                   reventilateByPeriod),
                       "settings",
                       "canUpdate"),
    };
}

} // namespace zavo::server::sales
