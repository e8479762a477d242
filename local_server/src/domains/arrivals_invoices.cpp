// Supplier invoices: the received documents still to invoice, the preview of
// an invoice for chosen documents (totals, due date, next number, accounting
// and VAT breakdowns), its posting, its cancelling (de-invoicing), the
// search of posted invoices, the due date of a supplier's invoice and the
// re-allocation of a period's breakdowns.
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/accounting_breakdowns.h"
#include "domains/arrivals_records.h"
#include "domains/document_invoicing.h"
#include "domains/document_json.h"
#include "domains/document_keys.h"
#include "domains/paged_list.h"
#include "domains/sales_records.h"
#include "domains/vat_rates.h"
#include "iso_time.h"
#include "json_values.h"
#include "server_state.h"
#include "setting_rows.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace zavo::server::arrivals {

namespace {

// A document counts on an invoice once received (or validated) and not yet invoiced.
bool invoiceable(const json &header)
{
    // The test has two halves that change at different moments: postInvoice fills invoiceId, which
    // makes a document fail here, and deInvoice puts it back to null, which lets it pass again.
    // The status stays untouched by both.
    return (memberOf(header, "status") == "C" || memberOf(header, "status") == "V")
           && memberOf(header, "invoiceId").is_null();
}

// Documents store positive amounts whatever their type, so each sum over several documents
// multiplies by this factor. Any type other than CREDIT_NOTE, a missing one included, counts as
// +1.
double sign(const json &header)
{
    return memberOf(header, "type") == "CREDIT_NOTE" ? -1.0 : 1.0;
}

// The total holds VAT and deposit, so both are taken off to reach the net: a total of 132.00 with
// 20.00 of VAT and 12.00 of deposit gives 100.00. The result carries no sign; callers multiply it
// by sign().
double amountExcludingTax(const json &header)
{
    return round2(number(memberOf(header, "totalAmount"))
                  - number(memberOf(header, "totalAmountVat"))
                  - number(memberOf(header, "totalAmountDeposit")));
}

// The supplier must be a JSON object, because value() throws on null and on other types. A
// supplier without paymentConditionId leads to a lookup with null.
json paymentCondition(ServerState &state, const json &supplier)
{
    return item(state, "PaymentCondition", supplier.value("paymentConditionId", json()));
}

// Picks the default purchase account: the first account whose code starts with 6, else the first
// account of the list, else null. breakdowns falls back on it for the rows whose own account is 0
// or cannot be resolved.
json purchaseAccount(ServerState &state)
{
    json first;
    for (const auto &entry :
         state.store.findBy("ValueItem", "listIdentifier", std::string("ACCOUNTING_NUMBER"))) {
        // The entry's own list name is compared again, so an entry of another list cannot become
        // the account, whatever findBy matches on.
        if (memberOf(entry, "listIdentifier") != "ACCOUNTING_NUMBER")
            continue;
        // rfind with position 0 is a prefix test: "607" passes, "4456" does not, although it
        // contains a 6.
        if (textOr(memberOf(entry, "code")).rfind("6", 0) == 0)
            return entry;
        if (first.is_null())
            first = entry;
    }
    // Still null when the list has no entry, so callers test is_object() before reading a code or
    // a name.
    return first;
}

// Loads the chosen documents and refuses the whole request at the first one that cannot be
// invoiced. The preview and the posting both go through it, so they accept the same selections,
// and the posting checks again what may have changed since the preview.
std::vector<json> requireNotes(ServerState &state, const std::vector<long long> &ids)
{
    // Callers take the supplier from notes.front(), which needs at least one document.
    if (ids.empty())
        throw invalidRequest("deliveryNotesIds needs at least one document");
    std::vector<json> notes;
    std::set<long long> seen;
    json supplier;
    for (long long id : ids) {
        // A document named twice would have its amounts added twice to the invoice, so the request
        // is refused instead of being reduced to distinct ids.
        if (!seen.insert(id).second)
            throw invalidRequest("deliveryNotesIds names a document twice");
        const json header = mustFind(state, kHeaders, id, "document");
        if (!invoiceable(header))
            throw ApiError(409,
                           "ARRIVAL_NOT_INVOICEABLE",
                           "The document " + textOr(memberOf(header, "header"))
                               + " is not received or is already invoiced.",
                           "Le document " + textOr(memberOf(header, "header"))
                               + " n'est pas réceptionné ou est déjà facturé.");
        // The supplier is null until the first document has set it, so that one has nothing to be
        // compared with. The later ones must match, since the invoice takes its payment condition
        // and supplier details from the first document alone.
        if (!supplier.is_null() && memberOf(header, "supplierId") != supplier)
            throw ApiError(409,
                           "ARRIVAL_SUPPLIERS",
                           "An invoice covers the documents of one supplier.",
                           "Une facture couvre les documents d'un seul fournisseur.");
        supplier = memberOf(header, "supplierId");
        notes.push_back(header);
    }
    return notes;
}

// Sums over the documents of one invoice, all signed, so a credit note lowers them. The three
// totals come rounded out of figuresOf, while the maps keep unrounded sums that breakdowns and
// vatRows round when they write their rows.
struct Figures
{
    double excluding = 0;
    double vat = 0;
    double deposit = 0;
    std::map<long long, std::pair<double, double>> byRate; // VAT rate id -> (base, rate)
    // The documents' VAT by rate id, each document's rounded as it billed it.
    std::map<long long, RateVat> billedVat;
    // (VAT rate id, purchase account id) -> base; 0 for the folder's default account.
    std::map<std::pair<long long, long long>, double> byRateAndAccount;
};

// The purchase account of a line by the VAT-line breakdown of its supplier's
// and its product's regimes and charges; 0 when none applies.
long long lineAccountId(ServerState &state, const json &supplier, const json &line)
{
    // The VAT regime is the one kept on the line, whereas the accounting charge is read from the
    // product as it stands now. If the product is not found, the charge is null and the account is
    // looked up on the other regimes.
    const json product = item(state, "Product", memberOf(line, "productId"));
    const accountingBreakdowns::LineRegimes regimes{memberOf(supplier, "vatApplianceId"),
                                                    memberOf(supplier, "accountingChargeId"),
                                                    memberOf(line, "productVatApplianceId"),
                                                    product.is_object()
                                                        ? memberOf(product, "accountingChargeId")
                                                        : json()};
    const json account = accountingBreakdowns::accountFor(state, false, regimes);
    return account.is_object() ? integerOr(memberOf(account, "id")) : 0;
}

// Walks each document once and fills three views of it: the totals from its header, the net bases
// from its lines and fees, and the VAT from vatByRate. An order of 100.00 net with a credit note
// of 30.00 net gives 70.00 excluding tax.
Figures figuresOf(ServerState &state, const std::vector<json> &notes)
{
    Figures figures;
    for (const auto &header : notes) {
        const double s = sign(header);
        const json supplier = item(state, "Supplier", memberOf(header, "supplierId"));
        // The totals come from the header's amounts and not from the lines, so they follow what
        // the document itself shows.
        figures.excluding += s * amountExcludingTax(header);
        figures.vat += s * number(memberOf(header, "totalAmountVat"));
        figures.deposit += s * number(memberOf(header, "totalAmountDeposit"));
        // The lines' bases less their shares of the document's discount.
        const auto billed = billedOfLines(state, header);
        for (const auto &line : linesOf(state, integerOr(memberOf(header, "id")))) {
            // Only lines of type P carry a base here; the others would find no product account to
            // go to.
            if (textOr(memberOf(line, "lineType")) != "P")
                continue;
            const json &layer = activeLayer(line);
            const long long rateId = integerOr(memberOf(layer, "vatRateId"));
            auto &group = figures.byRate[rateId];
            // Looked up by line id with at(), so a product line that billedOfLines does not know
            // raises an error instead of being invoiced at zero.
            const double base = s * billed.at(integerOr(memberOf(line, "id")));
            group.first += base;
            // The rate is overwritten by each line of the group, since lines sharing a rate id are
            // expected to share its value. The base above it is the part that adds up.
            group.second = number(memberOf(layer, "vatRate"));
            // The same base goes into the finer split by account. With 60.00 and 40.00 at one rate
            // on two accounts, byRate holds 100.00 and this map holds two entries.
            figures.byRateAndAccount[{rateId, lineAccountId(state, supplier, line)}] += base;
        }
        // Adds the document's rows to those of the earlier documents with the same rate id. The
        // sign applies to base and VAT alike, so a credit note reduces both.
        for (const RateVat &billed : vatByRate(state, header)) {
            RateVat &row = figures.billedVat[billed.rateId];
            row.rateId = billed.rateId;
            row.rate = billed.rate;
            row.base += s * billed.base;
            row.vat += s * billed.vat;
        }
        // The fees to their own accounts (the folder's default for a fee
        // naming none) at their own rates; the VAT rows above hold them
        // already. Charges are not billed.
        for (const BilledFee &fee :
             billedFees(state, header, number(memberOf(header, "totalAmountLines")))) {
            const long long rateId = integerOr(fee.vat.id);
            // A fee may use a rate that no line has. Creating the group here gives breakdowns a
            // rate to read for the entry added to byRateAndAccount below.
            auto &group = figures.byRate[rateId];
            group.first += s * fee.amount;
            group.second = fee.vat.rate;
            figures.byRateAndAccount[{rateId, fee.accountId}] += s * fee.amount;
        }
    }
    // Rounding comes after the last document, which clears the small binary residues left by
    // adding decimals as doubles.
    figures.excluding = round2(figures.excluding);
    figures.vat = round2(figures.vat);
    figures.deposit = round2(figures.deposit);
    return figures;
}

// Turns the (rate, account) sums into rows that carry the account's code and name, so the invoice
// can be read later without looking the accounts up. The map's order sorts the rows by rate id,
// then by account id.
json breakdowns(ServerState &state, const Figures &figures)
{
    const json fallback = purchaseAccount(state);
    json rows = json::array();
    // The at() on byRate in this loop relies on figuresOf, which fills byRate and byRateAndAccount
    // side by side, so each rate id met here has its entry there.
    for (const auto &[key, base] : figures.byRateAndAccount) {
        const auto &[rateId, accountId] = key;
        // An id is taken only if it names an entry of the ACCOUNTING_NUMBER list. ValueItem holds
        // other lists too, and an id from one of those leads to the fallback account, as does 0.
        const json named = accountId ? item(state, "ValueItem", json(accountId)) : json();
        const json &account = named.is_object()
                                      && memberOf(named, "listIdentifier") == "ACCOUNTING_NUMBER"
                                  ? named
                                  : fallback;
        // The VAT account depends on the rate alone, so rows of one rate with different purchase
        // accounts repeat it.
        const json vatAccount = purchaseVatAccount(state, rateId);
        rows.push_back(json{
            {"accountingNumberId", account.is_object() ? integerOr(memberOf(account, "id")) : 0},
            {"accountingNumberCode", account.is_object() ? textOr(memberOf(account, "code")) : ""},
            {"accountingNumberName", account.is_object() ? textOr(memberOf(account, "name")) : ""},
            {"amount", round2(base)},
            {"vatRateId", rateId},
            {"vatRate", figures.byRate.at(rateId).second},
            {"vatAccountId", vatAccount.is_object() ? integerOr(memberOf(vatAccount, "id")) : 0},
            {"vatAccountCode", vatAccount.is_object() ? textOr(memberOf(vatAccount, "code")) : ""},
            {"vatAccountName", vatAccount.is_object() ? textOr(memberOf(vatAccount, "name")) : ""}});
    }
    return rows;
}

// The VAT rows of the documents, one per rate, as the documents billed it:
// their lines and deposits, each document's VAT rounded per rate on its own,
// so that the rows add up to the VAT of the documents.
json vatRows(ServerState &state, const Figures &figures)
{
    json rows = json::array();
    // Rounding per document can differ from rounding the sum: two documents of 10.03 at 20% bill
    // 2.01 each, so the row says 4.02, while 20% of 20.06 would give 4.01. The round2 below only
    // tidies the addition.
    for (const auto &[rateId, billed] : figures.billedVat) {
        const json account = purchaseVatAccount(state, rateId);
        rows.push_back(json{{"vatRateId", rateId},
                            {"vatRate", billed.rate},
                            {"accountingNumberId",
                             account.is_object() ? integerOr(memberOf(account, "id")) : 0},
                            {"accountingNumberCode",
                             account.is_object() ? textOr(memberOf(account, "code")) : ""},
                            {"accountingNumberName",
                             account.is_object() ? textOr(memberOf(account, "name")) : ""},
                            {"vatBase", round2(billed.base)},
                            {"vatAmount", round2(billed.vat)}});
    }
    return rows;
}

// One more than the highest number stored. Nothing is reserved, so the number shown by a preview
// is a forecast, and postInvoice computes it again inside its transaction.
long long nextInvoice(ServerState &state)
{
    return state.store.highest(kInvoices, "invoice") + 1;
}

// Pads to at least six digits and never shortens: 42 gives FF000042 and 1234567 gives FF1234567.
std::string referenceOf(long long number)
{
    std::string digits = std::to_string(number);
    if (digits.size() < 6)
        digits.insert(0, 6 - digits.size(), '0');
    return "FF" + digits;
}

// Reads one text of a list entry and answers an empty text when the id leads to no entry, so the
// invoice's code and name fields stay strings.
std::string itemText(ServerState &state, const json &id, const char *key)
{
    const json found = item(state, "ValueItem", id);
    return found.is_object() ? textOr(memberOf(found, key)) : "";
}

// Builds the entry that the invoice keeps for one document. It copies codes and names as they are
// at posting, so later changes to the supplier's family or to the lists do not alter the invoice.
// The headerId is the link that reventilate follows back to the document.
json coveredDocument(ServerState &state, const json &header, long long entryId)
{
    const json supplier = item(state, "Supplier", memberOf(header, "supplierId"));
    const json familyId = supplier.is_object() ? supplier.value("familyId", json()) : json();
    json reasonId;
    // The document stores the reason's code only, so its id is searched in the list by that code.
    // Without a match the id stays null here.
    for (const auto &entry :
         state.store.findBy("ValueItem", "listIdentifier", std::string("CREDIT_NOTE_REASON")))
        if (memberOf(entry, "listIdentifier") == "CREDIT_NOTE_REASON"
            && memberOf(entry, "code") == memberOf(header, "creditNoteReasonCode"))
            reasonId = memberOf(entry, "id");
    // The amount is the signed total with VAT and deposit, not the net: a credit note of 132.00 is
    // kept as -132.00. Both date fields hold the delivery date, or the creation date when the
    // document has no delivery date.
    return json{{"id", entryId},
                {"createDate", state.clock.isoNow()},
                {"createUser", memberOf(header, "createUser")},
                {"headerId", memberOf(header, "id")},
                {"header", textOr(memberOf(header, "header"))},
                {"headerChrono", integerOr(memberOf(header, "headerChrono"))},
                {"type", textOr(memberOf(header, "type"), "ORDER")},
                {"arrivalDate",
                 memberOf(header, "deliveryDate").is_string() ? memberOf(header, "deliveryDate")
                                                              : memberOf(header, "createDate")},
                {"deliveryDate",
                 memberOf(header, "deliveryDate").is_string() ? memberOf(header, "deliveryDate")
                                                              : memberOf(header, "createDate")},
                {"amount", round2(sign(header) * number(memberOf(header, "totalAmount")))},
                {"supplierFamilyId", integerOr(familyId)},
                {"supplierFamilyCode", itemText(state, familyId, "code")},
                {"supplierFamilyName", itemText(state, familyId, "name")},
                {"deliveryRoundId", memberOf(header, "deliveryRoundId")},
                {"deliveryRoundCode", memberOf(header, "deliveryRoundCode")},
                {"deliveryRoundName", memberOf(header, "deliveryRoundName")},
                {"creditNoteType", memberOf(header, "creditNoteType")},
                {"creditNoteReasonId", integerOr(reasonId)},
                {"creditNoteReasonCode", textOr(memberOf(header, "creditNoteReasonCode"))},
                {"creditNoteReasonName", textOr(memberOf(header, "creditNoteReasonName"))}};
}

// Builds the invoice's own copy of a product line, with the codes and names of the product, lot
// and warehouse resolved at posting. The line keeps its original id and headerId, which tie it to
// its document.
json invoicedLine(ServerState &state, const json &header, const json &line)
{
    // An empty object stands in for a missing extension, because the value() calls below throw on
    // null.
    const json &extension = memberOf(line, "detailExtension").is_object()
                                ? memberOf(line, "detailExtension")
                                : json::object();
    const json product = item(state, "Product", memberOf(line, "productId"));
    const json warehouse = item(state, "Warehouse", memberOf(line, "warehouseId"));
    const json lot = item(state, "Lot", memberOf(line, "lotId"));
    // The sign is applied to amountExcludingVat alone. Quantities and prices stay as the document
    // has them, so a credited line shows a positive quantity and price with a negative amount.
    const double s = sign(header);
    json out{{"id", memberOf(line, "id")},
             {"createDate", memberOf(line, "createDate")},
             {"createUser", memberOf(line, "createUser")},
             {"headerId", memberOf(line, "headerId")},
             {"productCode", textOr(memberOf(line, "productCode"))},
             {"lotId", integerOr(memberOf(line, "lotId"))},
             {"lotCode", textOr(memberOf(line, "lotCode"))},
             {"lotFiscalStatus", textOr(memberOf(line, "fiscalStatus"), "STANDARD")},
             {"label1", textOr(memberOf(line, "label1"))},
             {"label2", textOr(memberOf(line, "label2"))}};
    for (const char *key : {"tare", "box", "unit", "weight", "volume"})
        out[key] = number(memberOf(line, key));
    out["buyUnit"] = textOr(extension.value("defaultBuyUnitBase", json()), "U");
    out["buyUnitCode"] = textOr(extension.value("defaultBuyUnitCode", json()));
    out["buyUnitName"] = textOr(extension.value("defaultBuyUnitName", json()));
    // Comparing with true makes a missing or null flag false, where a direct conversion to bool
    // would throw.
    out["isFree"] = memberOf(line, "isFree") == true;
    out["price"] = number(memberOf(line, "priceEntry"));
    out["discount"] = number(memberOf(line, "discount"));
    out["priceExcludingVatAndTax"] = number(memberOf(line, "priceExcludingVatAndTax"));
    out["priceExcludingVatIncludingTax"] = number(memberOf(line, "priceExcludingVatIncludingTax"));
    out["amountExcludingVat"] = round2(s * number(memberOf(line, "amountExcludingVat")));
    const json vatAppliance = memberOf(line, "productVatApplianceId");
    out["productVatApplianceId"] = integerOr(vatAppliance);
    out["productVatApplianceCode"] = itemText(state, vatAppliance, "code");
    out["productVatApplianceName"] = itemText(state, vatAppliance, "name");
    const json charge = product.is_object() ? product.value("accountingChargeId", json()) : json();
    out["productAccountingChargeId"] = integerOr(charge);
    out["productAccountingChargeCode"] = itemText(state, charge, "code");
    out["productAccountingChargeName"] = itemText(state, charge, "name");
    // Each prefix yields three keys, such as familyId, familyCode and familyName, read from the
    // extension under the same names as they are written.
    for (const char *prefix : {"category", "family", "subFamily", "brand"}) {
        out[std::string(prefix) + "Id"] = integerOr(
            extension.value(std::string(prefix) + "Id", json()));
        out[std::string(prefix) + "Code"] = textOr(
            extension.value(std::string(prefix) + "Code", json()));
        out[std::string(prefix) + "Name"] = textOr(
            extension.value(std::string(prefix) + "Name", json()));
    }
    // The supplier's lot written on the line comes first, then the one of the lot record, then an
    // empty text.
    out["supplierLot"] = textOr(memberOf(line, "supplierLot"),
                                lot.is_object() ? textOr(memberOf(lot, "supplierLot")) : "");
    out["productDefinitionCode"] = textOr(extension.value("productDefinitionCode", json()));
    out["warehouseId"] = integerOr(memberOf(line, "warehouseId"));
    out["warehouseCode"] = warehouse.is_object() ? textOr(memberOf(warehouse, "code")) : "";
    out["warehouseName"] = warehouse.is_object() ? textOr(memberOf(warehouse, "name")) : "";
    return out;
}

// The posted invoice as the search answers it.
json invoiceReply(const json &stored)
{
    // The invoice, its headers and its lines each have their own key list, so the two nested lists
    // are rebuilt entry by entry and then put over whatever the first call left there. A stored
    // invoice without one of the lists answers an empty one.
    json invoice = withKeys(invoiceKeys(), stored);
    json headers = json::array();
    for (const auto &header : stored.value("headers", json::array()))
        headers.push_back(withKeys(invoiceHeaderKeys(), header));
    json details = json::array();
    for (const auto &detail : stored.value("details", json::array()))
        details.push_back(withKeys(invoiceLineKeys(), detail));
    invoice["headers"] = headers;
    invoice["details"] = details;
    return invoice;
}

long long nextEntryId(ServerState &state, const char *list)
{
    return state.store.nextEntryId(kInvoices, list);
}

// Checks the rows sent by the client and copies only the named keys, so other members are dropped
// and never reach the stored invoice. Codes, names and rates are therefore not taken from the
// request; withAccountNames and withRates add them from the stored records.
json rowsAsSent(const json &rows,
                const char *what,
                const std::vector<const char *> &integers,
                const std::vector<const char *> &decimals,
                const std::vector<const char *> &nullable = {})
{
    // An empty list passes and has a meaning of its own: postInvoice then uses the computed rows.
    if (!rows.is_array())
        throw invalidRequest(std::string(what) + " needs a list");
    json out = json::array();
    for (const auto &row : rows) {
        body::object(row);
        json kept = json::object();
        for (const char *key : integers) {
            // The search value is a std::string so that the texts are compared; two const char
            // pointers would be compared by address.
            const bool optional = std::find(nullable.begin(), nullable.end(), std::string(key))
                                  != nullable.end();
            // A nullable key for which optionalInteger finds nothing is stored as null, so the key
            // is present in each row and withAccountNames can test it. A required key goes through
            // body::integer instead.
            kept[key] = optional ? (body::optionalInteger(row, key) ? memberOf(row, key) : json())
                                 : json(body::integer(row, key));
        }
        for (const char *key : decimals) {
            if (!row.value(key, json()).is_number())
                throw invalidRequest(std::string(what) + " rows need the number " + key);
            // Stored as a double even when the client sends a whole number, so 10 and 10.0 give
            // the same kind of value to later reads.
            kept[key] = memberOf(row, key).get<double>();
        }
        out.push_back(kept);
    }
    return out;
}

// The posted rows name their accounts by id; the invoice keeps each account's
// code and name beside it, as the export and the invoice lists read them. A
// breakdown row needs an account; a VAT row may have none (an exempt rate).
json withAccountNames(ServerState &state, json rows, const char *what)
{
    for (auto &row : rows) {
        const json &id = row["accountingNumberId"];
        json account;
        // Only a nullable column can bring null here. Its row then gets an empty code and name,
        // while an id that is present must lead to an accounting number or the posting is refused.
        if (!id.is_null()) {
            account = item(state, "ValueItem", id);
            if (!account.is_object() || memberOf(account, "listIdentifier") != "ACCOUNTING_NUMBER")
                throw ApiError(400,
                               "ARRIVAL_ACCOUNT_UNKNOWN",
                               "A row of " + std::string(what)
                                   + " names an account that does not exist.",
                               "Une ligne de la ventilation nomme un compte comptable qui "
                               "n'existe pas.",
                               what);
        }
        row["accountingNumberCode"] = account.is_object() ? textOr(account["code"]) : "";
        row["accountingNumberName"] = account.is_object() ? textOr(account["name"]) : "";
    }
    return rows;
}

// The VAT rows as sent name their rate by its identifier: each keeps the
// rate too, that of the invoiced lines of the rate, else the rate's own, so
// that the invoice and its paper say which rate each row is of.
json withRates(ServerState &state, json rows, const Figures &figures)
{
    for (auto &row : rows) {
        const long long rateId = integerOr(row["vatRateId"]);
        const auto invoiced = figures.byRate.find(rateId);
        const json rate = item(state, "VatRate", json(rateId));
        // The rate of the invoiced lines wins over the rate record, so the rows agree with the
        // documents even if the record has changed since. An id found in neither place gets 0.0.
        row["vatRate"] = invoiced != figures.byRate.end() ? invoiced->second.second
                         : rate.is_object()              ? number(memberOf(rate, "rate"))
                                                         : 0.0;
    }
    return rows;
}

// ---- handlers ----

json toInvoice(RequestContext &context)
{
    return deliveryNotesToInvoice(context.state, body::object(context.body));
}

json preview(RequestContext &context)
{
    const json &body = body::object(context.body);
    // previewInvoice reads the date with get<std::string>(), which throws on another type, so the
    // date is checked before the call.
    requireDate(body.value("invoiceDate", json()), "invoiceDate");
    return previewInvoice(context.state,
                          idList(body.value("deliveryNotesIds", json()), "deliveryNotesIds"),
                          memberOf(body, "invoiceDate"));
}

json dueDate(RequestContext &context)
{
    const long long supplierId = context.queryInteger("supplier_id");
    const std::string date = context.queryText("invoice_date");
    requireDate(json(date), "invoice_date");
    return dueDateFor(context.state, supplierId, date);
}

json generate(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    json invoice;
    // postInvoice opens no transaction itself. Wrapping it here keeps the new invoice, the marks
    // on its documents and the audit entries together, so a failure halfway does not leave some
    // documents invoiced and others not.
    state.database.transaction([&] { invoice = postInvoice(state, body, context.userId()); });
    return true;
}

// Cancels a posted invoice: its documents are uninvoiced again.
json deInvoice(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("invoice_id");
    // The documents are released and the invoice removed in one transaction; otherwise a failure
    // between the two could leave documents pointing at an invoice that is gone.
    state.database.transaction([&] {
        const json invoice = mustFind(state, kInvoices, id, "supplier invoice");
        // The documents are found by their own invoiceId and not by the list kept on the invoice,
        // so each one that points at the invoice is released. The loop variable is a copy, which
        // can be changed before it is put back.
        for (json header : state.store.all(kHeaders)) {
            if (integerValue(header["invoiceId"]) != id)
                continue;
            // The audit entry needs the state before the change, so the copy has to be made before
            // invoiceId is cleared.
            const json before = header;
            header["invoiceId"] = nullptr;
            state.store.put(kHeaders, header);
            audit::recordChange(state, state.schema(kHeaders), before, header, context.userId());
        }
        state.store.remove(kInvoices, id);
        // A null new state records the removal, the mirror of the null old state that postInvoice
        // passes for a creation.
        audit::recordChange(state, state.schema(kInvoices), invoice, nullptr, context.userId());
    });
    return true;
}

// The period of the notes to invoice is a span of days, both ends included: a
// note delivered in the afternoon of the last day belongs to it. A note
// without delivery date counts on the day it was created.
bool deliveryDayWithin(const json &header, const json &filter)
{
    // Only bounds that were given are checked as dates; a missing or null one is passed on to
    // dayWithin as null.
    for (const char *key : {"delivery_date_from", "delivery_date_to"})
        if (!filter.value(key, json()).is_null())
            requireDate(memberOf(filter, key), key);
    const json date = header.value("deliveryDate", json()).is_string()
                          ? memberOf(header, "deliveryDate")
                          : header.value("createDate", json());
    // A document with neither date cannot be placed in a period and is left out, even if no bound
    // is given.
    if (!date.is_string())
        return false;
    return dayWithin(date, filter.value("delivery_date_from", json()), filter.value("delivery_date_to", json()));
}

// Reads all invoices and drops those that fail a filter, so the filters combine as "and". An
// absent filter keeps everything. Sorting and paging happen afterwards in pagedList, on the rows
// that remain.
json searchInvoices(RequestContext &context)
{
    ServerState &state = context.state;
    // A request without a body is a search without filters, hence the empty object in place of
    // null.
    const json body = context.body.is_null() ? json::object() : body::object(context.body);
    const auto search = body::optionalText(body, "search");
    const auto supplier = body::optionalText(body, "supplier_code");
    const auto type = body::optionalText(body, "type");
    const auto exported = body::optionalBoolean(body, "exported");
    std::optional<double> low, high;
    // Each key is paired with a pointer to its optional, so one loop checks and fills both bounds.
    // A bound that is not given stays empty and is skipped later, which keeps it distinct from a
    // bound of 0.
    for (auto &[key, bound] :
         {std::pair{"minimum_amount", &low}, std::pair{"maximum_amount", &high}}) {
        const json value = body.value(key, json());
        if (!value.is_null() && !value.is_number())
            throw invalidRequest(std::string(key) + " needs a number");
        if (value.is_number())
            *bound = value.get<double>();
    }
    std::vector<json> rows;
    for (const auto &invoice : state.store.all(kInvoices)) {
        // The searched text has to be contained in at least one of the four fields. An empty text
        // counts as no search.
        if (search && !search->empty()) {
            bool found = false;
            for (const char *key :
                 {"invoiceReference", "supplierInvoice", "supplierCode", "supplierCompanyName"})
                found = found || containsText(memberOf(invoice, key), *search);
            if (!found)
                continue;
        }
        // The supplier code must match exactly, unlike the free search above, which accepts a part
        // of it.
        if (supplier && memberOf(invoice, "supplierCode") != *supplier)
            continue;
        // "CREDIT_NOTE" keeps the invoices that credit more than they bill, "INVOICE" the others.
        if (type && *type == "CREDIT_NOTE" && number(memberOf(invoice, "amount")) >= 0)
            continue;
        // An invoice of exactly 0 is listed under INVOICE, since the other test keeps only amounts
        // below zero.
        if (type && *type == "INVOICE" && number(memberOf(invoice, "amount")) < 0)
            continue;
        if (exported && invoice.value("exported", false) != *exported)
            continue;
        // The small margin keeps an amount equal to the bound from being dropped by a binary
        // rounding difference, here and for the upper bound. It is far below a cent, so it lets no
        // other amount in.
        if (low && number(memberOf(invoice, "amount")) < *low - 1e-9)
            continue;
        if (high && number(memberOf(invoice, "amount")) > *high + 1e-9)
            continue;
        // The invoice date and the due date each have their own range, and createdWithin reads its
        // bounds from the body itself. An invoice must satisfy the three tests.
        if (!dayWithin(memberOf(invoice, "invoiceDate"),
                       memberOf(body, "invoice_date_from"),
                       memberOf(body, "invoice_date_to"))
            || !dayWithin(memberOf(invoice, "dueDate"),
                          memberOf(body, "due_date_from"),
                          memberOf(body, "due_date_to"))
            || !createdWithin(invoice, body))
            continue;
        rows.push_back(invoice);
    }
    const auto order = sortKeys(body, invoiceKeys(), {}, SortKey{"invoice", true});
    return pagedList(std::move(rows), body, order, [](const json &invoice) {
        return invoiceReply(invoice);
    });
}

// Recomputes the accounting and VAT rows of the period's invoices from their
// documents; rows the user changed by hand at posting stay as posted.
json reventilate(RequestContext &context)
{
    ServerState &state = context.state;
    return repostPeriod(state, kInvoices, context.body, [&](json &invoice) {
        std::vector<json> notes;
        // Goes back from the entries kept on the invoice to the stored documents. A document that
        // is no longer found is skipped and no longer counts in the recomputed rows.
        for (const auto &covered : invoice["headers"])
            if (const auto header = state.store.find(kHeaders,
                                                     integerOr(memberOf(covered, "headerId"))))
                notes.push_back(*header);
        // The same calculation as at posting, so unchanged documents and accounts give the same
        // rows again. Only the two breakdown lists are replaced; the invoice's totals, dates and
        // copied details stay as they are.
        const Figures figures = figuresOf(state, notes);
        invoice["accountingBreakdowns"] = breakdowns(state, figures);
        invoice["vatBreakdowns"] = vatRows(state, figures);
        state.store.put(kInvoices, invoice);
    });
}

} // namespace

// Raises a 404 error for an unknown supplier, which also spares paymentCondition a null supplier.
// The date is passed on as given, so callers check it first, as dueDate does.
json dueDateFor(ServerState &state, long long supplierId, const std::string &invoiceDate)
{
    const json supplier = item(state, "Supplier", supplierId);
    if (!supplier.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The supplier does not exist.",
                       "Le fournisseur n'existe pas.",
                       "Supplier " + std::to_string(supplierId));
    return dueDateOf(paymentCondition(state, supplier), invoiceDate);
}

json deliveryNotesToInvoice(ServerState &state, const json &filter)
{
    const long long supplierId = body::integer(filter, "supplier_id");
    json rows = json::array();
    std::vector<json> headers;
    // A document is moved into the list only once all tests have read it. invoiceable is the same
    // test that requireNotes applies, so what is offered here can be chosen there as long as
    // nothing changes in between.
    for (auto &header : state.store.all(kHeaders))
        if (integerValue(header["supplierId"]) == supplierId && invoiceable(header)
            && deliveryDayWithin(header, filter))
            headers.push_back(std::move(header));
    std::sort(headers.begin(), headers.end(), [](const json &a, const json &b) {
        const auto order
            = compareDates(memberOf(a, "deliveryDate"), memberOf(b, "deliveryDate")).value_or(0);
        return order != 0 ? order < 0 : integerOr(memberOf(a, "id")) < integerOr(memberOf(b, "id"));
    });
    const json supplier = item(state, "Supplier", supplierId);
    // An unknown supplier is no error here: the condition is left null instead of calling
    // paymentCondition, which needs an object.
    const json condition = supplier.is_object() ? paymentCondition(state, supplier) : json();
    for (const auto &header : headers) {
        // The same fallback as in deliveryDayWithin, so the date shown is the one the period
        // filter judged.
        const json date = memberOf(header, "deliveryDate").is_string()
                              ? memberOf(header, "deliveryDate")
                              : memberOf(header, "createDate");
        // The due date is counted from the document's own date, since no invoice date is known
        // yet. The preview and the posting count from the invoice date and may therefore give
        // another day.
        rows.push_back(
            json{{"id", memberOf(header, "id")},
                 {"header", textOr(memberOf(header, "header"))},
                 {"headerChrono", integerOr(memberOf(header, "headerChrono"))},
                 {"type", textOr(memberOf(header, "type"), "ORDER")},
                 {"status", textOr(memberOf(header, "status"))},
                 {"deliveryDate", date},
                 {"orderReference", textOr(memberOf(header, "orderReference"))},
                 {"receptionInfo", textOr(memberOf(header, "receptionInfo"))},
                 {"dueDate", dueDateOf(condition, textOr(date))},
                 {"amountExcludingTax", round2(sign(header) * amountExcludingTax(header))}});
    }
    return rows;
}

// Calculates what postInvoice would store for the same documents and date, through the same
// functions, and writes nothing. The date must already be a checked text.
json previewInvoice(ServerState &state,
                    const std::vector<long long> &noteIds,
                    const json &invoiceDate)
{
    const std::vector<json> notes = requireNotes(state, noteIds);
    const Figures figures = figuresOf(state, notes);
    const json supplier = item(state, "Supplier", memberOf(notes.front(), "supplierId"));
    const json condition = paymentCondition(state, supplier);
    // The amount is put together again from the three rounded totals: 100.00 net, 20.00 of VAT and
    // 12.00 of deposit give 132.00.
    return json{{"deliveryNotesCount", static_cast<long long>(notes.size())},
                {"amountExcludingTax", figures.excluding},
                {"vatAmount", figures.vat},
                {"amountDeposit", figures.deposit},
                {"amount", round2(figures.excluding + figures.vat + figures.deposit)},
                {"dueDate", dueDateOf(condition, invoiceDate.get<std::string>())},
                {"paymentConditionCode",
                 condition.is_object() ? textOr(memberOf(condition, "code")) : ""},
                {"paymentConditionName",
                 condition.is_object() ? textOr(memberOf(condition, "name")) : ""},
                {"nextInvoiceNumber", referenceOf(nextInvoice(state))},
                {"accountingBreakdowns", breakdowns(state, figures)},
                {"vatBreakdowns", vatRows(state, figures)}};
}

// Checks the whole request, then builds the invoice, and stores it only after that, so a refused
// request writes nothing. The caller must run it in a transaction, because it stores several
// records one after the other. The invoice is returned as stored.
json postInvoice(ServerState &state, const json &body, std::optional<long long> userId)
{
    const auto ids = idList(body.value("deliveryNotesIds", json()), "deliveryNotesIds");
    requireDate(body.value("invoiceDate", json()), "invoiceDate");
    if (!body.value("dueDate", json()).is_null())
        requireDate(memberOf(body, "dueDate"), "dueDate");
    std::string supplierInvoice = body::filledText(body, "supplierInvoice");
    // Trims spaces and tabs at both ends. On a text of blanks only, find_first_not_of returns npos
    // and the first erase empties it; the second then gets npos + 1, which is 0, and has nothing
    // left to remove.
    supplierInvoice.erase(0, supplierInvoice.find_first_not_of(" \t"));
    supplierInvoice.erase(supplierInvoice.find_last_not_of(" \t") + 1);
    const bool manual = body::optionalBoolean(body, "manuallyModified").value_or(false);
    // Accounting rows must name an account, since no nullable key is passed. The VAT rows below
    // pass accountingNumberId as nullable, so null is accepted there.
    const json accounting = withAccountNames(state,
                                             rowsAsSent(body.value("accountingBreakdowns",
                                                                   json::array()),
                                                        "accountingBreakdowns",
                                                        {"accountingNumberId"},
                                                        {"amount"}),
                                             "accountingBreakdowns");
    const json vat = withAccountNames(state,
                                      rowsAsSent(body.value("vatBreakdowns", json::array()),
                                                 "vatBreakdowns",
                                                 {"vatRateId", "accountingNumberId"},
                                                 {"vatBase", "vatAmount"},
                                                 {"accountingNumberId"}),
                                      "vatBreakdowns");
    // The documents are read and checked at posting too. One that was invoiced after the preview
    // is refused here with a 409 error.
    const std::vector<json> notes = requireNotes(state, ids);
    const Figures figures = figuresOf(state, notes);
    const json supplier = item(state, "Supplier", memberOf(notes.front(), "supplierId"));
    const json condition = paymentCondition(state, supplier);
    const std::string invoiceDate = memberAs<std::string>(body, "invoiceDate");
    const long long id = state.store.nextId(kInvoices);
    // The number is drawn apart from the record's id above: the id is the key that documents refer
    // to, the number gives the printed reference.
    const long long number_ = nextInvoice(state);
    // Reads one text of the supplier and answers an empty text when the supplier is no object, so
    // the copied fields stay strings.
    auto text = [&](const char *key) {
        return supplier.is_object() ? textOr(supplier.value(key, json())) : "";
    };
    // The supplier's and the payment condition's details are copied into the invoice, so later
    // changes to those records do not reach an invoice already posted. A due date sent by the
    // client wins over the calculated one.
    json invoice{{"id", id},
                 {"createDate", state.clock.isoNow()},
                 {"createUser", userId ? json(*userId) : json()},
                 {"lastUpdatedDate", state.clock.isoNow()},
                 {"lastUpdatedById", userId ? json(*userId) : json()},
                 {"invoice", number_},
                 {"invoiceReference", referenceOf(number_)},
                 {"invoiceDate", invoiceDate},
                 {"paymentConditionId",
                  condition.is_object() ? integerOr(memberOf(condition, "id")) : 0},
                 {"paymentConditionCode",
                  condition.is_object() ? textOr(memberOf(condition, "code")) : ""},
                 {"paymentConditionName",
                  condition.is_object() ? textOr(memberOf(condition, "name")) : ""},
                 {"dueDate",
                  body.value("dueDate", json()).is_null() ? json(dueDateOf(condition, invoiceDate))
                                                          : memberOf(body, "dueDate")},
                 {"supplierInvoice", supplierInvoice},
                 {"journalCode", settingTextOr(state, "accounting.arrivals.journal.code", "AC")},
                 {"supplierId", integerOr(memberOf(notes.front(), "supplierId"))},
                 {"supplierCode", text("code")},
                 {"supplierCompanyName", text("companyName")},
                 {"supplierCommercialName", text("commercialName")},
                 {"supplierSiret", text("siret")},
                 {"supplierVatIntracom", text("vatIntracom")}};
    // The empty object has a name so that the reference below can bind to either object without a
    // copy and stay valid to the end of the function.
    const json noSupplier = json::object();
    const json &s = supplier.is_object() ? supplier : noSupplier;
    // Each pair gives three fields: taxProfileId, for instance, fills supplierTaxProfileId,
    // supplierTaxProfileCode and supplierTaxProfileName.
    for (const auto &[prefix, key] : {std::pair{"supplierTaxProfile", "taxProfileId"},
                                      std::pair{"supplierVatAppliance", "vatApplianceId"},
                                      std::pair{"supplierAccountingCharge", "accountingChargeId"}}) {
        const json ref = s.value(key, json());
        invoice[std::string(prefix) + "Id"] = integerOr(ref);
        invoice[std::string(prefix) + "Code"] = itemText(state, ref, "code");
        invoice[std::string(prefix) + "Name"] = itemText(state, ref, "name");
    }
    invoice["supplierAddress1"] = text("address1");
    invoice["supplierAddress2"] = text("address2");
    invoice["supplierAddress3"] = text("address3");
    invoice["supplierZipCode"] = text("zipcode");
    invoice["supplierCity"] = text("city");
    const json country = s.value("countryId", json());
    invoice["supplierCountryId"] = integerOr(country);
    invoice["supplierCountryCode"] = itemText(state, country, "code");
    invoice["supplierCountryName"] = itemText(state, country, "name");
    for (const auto &key : bankKeys())
        invoice[key] = text(key.c_str());
    invoice["amountDeposit"] = figures.deposit;
    invoice["amountExcludingTax"] = figures.excluding;
    // The VAT the user accepted is the invoice's VAT.
    double vatTotal = figures.vat;
    // Sent VAT rows replace the calculated VAT: with 20.00 calculated and rows of 15.00 and 4.99
    // sent, the VAT is 19.99. Without rows the documents' total stands.
    if (!vat.empty()) {
        vatTotal = 0;
        for (const auto &row : vat)
            vatTotal += memberAs<double>(row, "vatAmount");
        vatTotal = round2(vatTotal);
    }
    invoice["vatAmount"] = vatTotal;
    // Uses the VAT settled just above and not figures.vat, so the total agrees with the vatAmount
    // stored. With 100.00 net, 19.99 of VAT and 12.00 of deposit it is 131.99.
    invoice["amount"] = round2(figures.excluding + vatTotal + figures.deposit);
    json headers = json::array();
    json details = json::array();
    // Asked for once and counted up in the loop. The invoice is not stored before the end, so a
    // second request would not know of the entries being built.
    long long headerEntry = nextEntryId(state, "headers");
    for (const auto &note : notes) {
        headers.push_back(coveredDocument(state, note, headerEntry++));
        // The details keep the product lines only, the same selection by type as in figuresOf.
        // Fees are part of the totals and breakdowns but do not appear as details.
        for (const auto &line : linesOf(state, integerOr(memberOf(note, "id"))))
            if (textOr(memberOf(line, "lineType")) == "P")
                details.push_back(invoicedLine(state, note, line));
    }
    invoice["headers"] = headers;
    invoice["details"] = details;
    invoice["manuallyModified"] = manual;
    // Each list is decided on its own, so a request may send accounting rows and leave the VAT
    // rows to be calculated, or the reverse. It is the empty list that selects the calculated
    // rows, not the manuallyModified flag.
    invoice["accountingBreakdowns"] = accounting.empty() ? breakdowns(state, figures) : accounting;
    invoice["vatBreakdowns"] = vat.empty() ? vatRows(state, figures) : withRates(state, vat, figures);
    invoice["exported"] = false;
    state.store.put(kInvoices, invoice);
    audit::recordChange(state, state.schema(kInvoices), nullptr, invoice, userId);
    // Marks the documents with the invoice's id, which takes them out of the documents to invoice
    // and lets deInvoice find them again. The note stays unchanged as the old state for the audit,
    // while the copy is modified and stored.
    for (const auto &note : notes) {
        json header = note;
        header["invoiceId"] = id;
        header["printInvoiceDate"] = nullptr;
        state.store.put(kHeaders, header);
        audit::recordChange(state, state.schema(kHeaders), note, header, userId);
    }
    return invoice;
}

// The three readOnly routes are POST requests because their handlers take filters from the body,
// although they store nothing. Posting and cancelling need different rights on "arrival", and
// rewriting the breakdowns of a period needs the right to update "settings" instead.
std::vector<Route> invoiceRoutes()
{
    return {
        readOnly(customRoute(Verb::Post, "/Arrival/Invoice/DeliveryNotesToInvoice", toInvoice)),
        readOnly(customRoute(Verb::Post, "/Arrival/Invoice/Preview", preview)),
        customRoute(Verb::Get, "/Arrival/Invoice/DueDate", dueDate),
        requiringRight(customRoute(Verb::Post, "/Arrival/Invoice/Generate", generate),
                       "arrival",
                       "canUpdate"),
        requiringRight(customRoute(Verb::Delete, "/Arrival/Invoice/Delete", deInvoice),
                       "arrival",
                       "canDelete"),
        readOnly(customRoute(Verb::Post, "/Arrival/Invoice/Search", searchInvoices)),
        requiringRight(customRoute(Verb::Post, "/Arrival/Invoice/Reventilate/ByPeriod", reventilate),
                       "settings",
                       "canUpdate"),
    };
}

} // namespace zavo::server::arrivals
