// The sales-document search: the criteria the indexed header fields answer
// are a query of the store; a search on any other criterion, or sorted on a
// value only the list shows, filters and sorts the documents in memory.
#include "domains/document_kit.h"
#include "domains/document_sort.h"
#include "domains/paged_list.h"
#include "domains/sales_document_handlers.h"
#include "domains/sales_records.h"
#include "iso_time.h"
#include "json_values.h"
#include "reply_texts.h"
#include "search_builder.h"
#include "server_state.h"

#include <algorithm>
#include <map>
#include <memory>

namespace zavo::server::sales {

// Answers a sales-document search along one of two paths that have to select the same documents.
// searchSales first rules out sorts on values no header stores, then has buildCriteriaQuery turn
// the body into a store query from the table in indexedCriteria. With a query, the store finds the
// page and the reply is joined from ready header texts; without one, documentSearchPage runs
// matchesFilter on the headers and builds the replies with headerReply. A new criterion therefore
// needs a test in matchesFilter and an entry in one of the two lists of indexedCriteria.
std::vector<std::string> searchedHeaderFields()
{
    // The header fields that indexedCriteria reads all stand in this list, so a field newly named
    // there belongs here too. type, headerChrono, deliveryDate, createDate and invoiceId are
    // listed although no criterion of that table reads them.
    return {"type",
            "headerChrono",
            "status",
            "statusOrigin",
            "source",
            "orderReference",
            "segmentCode",
            "deliveryRoundCode",
            "header",
            "customerCode",
            "customerCompanyName",
            "customerFamilyCode",
            "deliveryRoundInstanceId",
            "printQuoteDate",
            "printOrderDate",
            "printPickingNoteDate",
            "printDeliveryNoteDate",
            "printInvoiceDate",
            "deliveryDate",
            "createDate",
            "invoiceId"};
}

namespace document_handlers {

namespace {

// Compares as JSON values, so the type counts as well as the content: the text "5" does not match
// the number 5. The lists come from textList and hold texts only, so a header whose field is null
// is in none of them.
bool inList(const json &list, const json &value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Gives null when the body sets no such criterion and the list itself otherwise, possibly empty.
// One entry that is not a text refuses the whole request instead of being skipped.
json textList(const json &body, const char *key)
{
    const json &value = memberOf(body, key);
    if (value.is_null())
        return value;
    if (!value.is_array())
        throw invalidRequest(std::string(key) + " needs a list of texts");
    for (const auto &entry : value)
        if (!entry.is_string())
            throw invalidRequest(std::string(key) + " needs a list of texts");
    return value;
}

// Whether both texts name the same local day: a delivery stored as a UTC
// moment or with an offset is on the day the clock showed here.
bool sameDay(const json &value, const json &day)
{
    if (!value.is_string() || !day.is_string())
        return false;
    // Without the test for an empty day, two texts that both yield no day would count as the same
    // day.
    const std::string stored = localDayOf(value.get<std::string>());
    return !stored.empty() && stored == localDayOf(day.get<std::string>());
}

// Both bounds are inclusive and a null bound is open: with low 100 and high 200, the amounts 100
// and 200 pass and 200.01 does not. A bound that is not a number lets no amount through.
bool amountWithin(const json &value, const json &low, const json &high)
{
    if (!low.is_null() && (!low.is_number() || number(value) < number(low)))
        return false;
    if (!high.is_null() && (!high.is_number() || number(value) > number(high)))
        return false;
    return true;
}

// The criteria are joined by "and": the first one that fails drops the header, and one the body
// leaves out restricts nothing.
bool matchesFilter(ServerState &state, const json &header, const json &body)
{
    // An empty list counts as no criterion, as a missing one does; ["O", "P"] keeps the headers
    // that hold either value.
    const auto listed = [&](const char *key, const json &value) {
        const json list = textList(body, key);
        return list.is_null() || list.empty() || inList(list, value);
    };
    if (!listed("status", memberOf(header, "status"))
        || !listed("status_origin", memberOf(header, "statusOrigin"))
        || !listed("source", memberOf(header, "source"))
        || !listed("order_reference", memberOf(header, "orderReference"))
        || !listed("segment", memberOf(header, "segmentCode"))
        || !listed("delivery_round_codes", memberOf(header, "deliveryRoundCode")))
        return false;
    // Products stand on the document's lines, not on its header, so this reads the lines of each
    // header that got this far. One matching line is enough.
    if (const json products = textList(body, "product"); !products.is_null() && !products.empty()) {
        bool found = false;
        for (const auto &line : linesOf(state, integerOr(memberOf(header, "id"))))
            found = found || inList(products, memberOf(line, "productCode"));
        if (!found)
            return false;
    }
    const json &search = memberOf(body, "search");
    if (!search.is_null()) {
        if (!search.is_string())
            throw invalidRequest("search needs a text");
        const std::string text = search.get<std::string>();
        // One of the four fields has to contain the text, and an empty text restricts nothing. The
        // "search" entry of indexedCriteria names the same four fields; change both together.
        if (!text.empty() && !containsText(memberOf(header, "header"), text)
            && !containsText(memberOf(header, "customerCode"), text)
            && !containsText(memberOf(header, "customerCompanyName"), text)
            && !containsText(memberOf(header, "orderReference"), text))
            return false;
    }
    for (const auto &[key, field] :
         std::vector<std::pair<const char *, const char *>>{{"customer_code", "customerCode"},
                                                            {"customer_family_code",
                                                             "customerFamilyCode"},
                                                            {"delivery_round_code",
                                                             "deliveryRoundCode"}}) {
        // Here an empty text is a value, unlike in search: "" keeps only headers whose field is
        // exactly "".
        const json &value = memberOf(body, key);
        if (!value.is_null() && value != memberOf(header, field))
            return false;
    }
    // The period is read from the customer's present record, not from the values copied onto the
    // header. A customer that is gone, or has no billing period, fails the criterion.
    if (const json &billing = memberOf(body, "customer_billing_period_code"); !billing.is_null()) {
        const json customer = item(state, "Customer", memberOf(header, "customerId"));
        const json period = customer.is_object()
                                ? item(state, "ValueItem", memberOf(customer, "billingPeriodId"))
                                : json();
        if (!period.is_object() || memberOf(period, "code") != billing)
            return false;
    }
    if (const json &instance = memberOf(body, "delivery_round_instance_id");
        !instance.is_null() && instance != memberOf(header, "deliveryRoundInstanceId"))
        return false;
    if (!createdWithin(header, body)
        || !dayWithin(memberOf(header, "deliveryDate"),
                      memberOf(body, "delivery_date_from"),
                      memberOf(body, "delivery_date_to")))
        return false;
    if (const json &day = memberOf(body, "delivery_date"); !day.is_null()) {
        requireDate(day, "delivery_date");
        if (!sameDay(memberOf(header, "deliveryDate"), day))
            return false;
    }
    // The amount the lists show as "Total HT": deposits are not sold goods.
    const double excluding = number(memberOf(header, "totalAmount"))
                             - number(memberOf(header, "totalAmountVat"))
                             - number(memberOf(header, "totalAmountDeposit"));
    // A total of 130 with 20 of VAT and 10 of deposit is compared as 100, so a minimum of 100
    // keeps the document.
    if (!amountWithin(excluding,
                      memberOf(body, "minimum_total_amount"),
                      memberOf(body, "maximum_total_amount")))
        return false;
    // Both sides are rounded because the subtractions above leave floating-point remainders: 0.3 -
    // 0.1 gives 0.19999999999999998, which would not equal a requested 0.2.
    if (const json &exact = memberOf(body, "total_amount");
        !exact.is_null() && round2(number(exact)) != round2(excluding))
        return false;
    // The _ttc bounds apply to the stored total as it is, with VAT and deposits still in it.
    if (!amountWithin(memberOf(header, "totalAmount"),
                      memberOf(body, "minimum_total_amount_ttc"),
                      memberOf(body, "maximum_total_amount_ttc")))
        return false;
    const json invoice = item(state, kInvoices, memberOf(header, "invoiceId"));
    // Whether the body asks anything about the invoice. An empty invoice_number list must not
    // count, or documents without an invoice would drop out of a search that sets no invoice
    // criterion.
    const bool invoiceCriteria = !memberOf(body, "minimum_invoice_amount").is_null()
                                 || !memberOf(body, "maximum_invoice_amount").is_null()
                                 || !memberOf(body, "invoice_date_from").is_null()
                                 || !memberOf(body, "invoice_date_to").is_null()
                                 || (!textList(body, "invoice_number").is_null()
                                     && !textList(body, "invoice_number").empty());
    if (invoiceCriteria) {
        if (!invoice.is_object())
            return false;
        if (!amountWithin(memberOf(invoice, "amount"),
                          memberOf(body, "minimum_invoice_amount"),
                          memberOf(body, "maximum_invoice_amount"))
            || !dayWithin(memberOf(invoice, "invoiceDate"),
                          memberOf(body, "invoice_date_from"),
                          memberOf(body, "invoice_date_to"))
            || !listed("invoice_number", memberOf(invoice, "invoiceReference")))
            return false;
    }
    for (const auto &[key, date] : std::vector<std::pair<const char *, const char *>>{
             {"quote_already_edited", "printQuoteDate"},
             {"order_already_edited", "printOrderDate"},
             {"picking_note_already_edited", "printPickingNoteDate"},
             {"delivery_note_already_edited", "printDeliveryNoteDate"},
             {"invoice_already_edited", "printInvoiceDate"}}) {
        // true keeps documents whose print date is set, false those where it is null: with true
        // and a null date both sides of the comparison are true and the header is dropped. A flag
        // that is not a boolean is ignored.
        const json &flag = memberOf(body, key);
        if (flag.is_boolean() && flag.get<bool>() == memberOf(header, date).is_null())
            return false;
    }
    return true;
}

// The sort column a list names: "code" is the document number, snake case
// names a header field.
std::string sortField(const std::string &key)
{
    // The aliases go first, since their names do not follow the snake case rule; other keys are
    // converted, as customer_code to customerCode. The result must be a header key, so an unknown
    // column is refused rather than passed on to the query.
    const auto alias = documentSortAliases().find(key);
    std::string field = alias != documentSortAliases().end() ? alias->second : snakeToCamel(key);
    const auto &keys = headerKeys();
    if (std::find(keys.begin(), keys.end(), field) == keys.end())
        throw ApiError(400,
                       "INVALID_FIELD",
                       "The request names a field that does not exist.",
                       "La requête désigne un champ qui n'existe pas.",
                       "_SortBy: " + key);
    return field;
}

// The criteria of matchesFilter that the indexed header fields answer; a
// search using any other goes through matchesFilter.
const CriteriaSearch &indexedCriteria()
{
    using Kind = Criterion::Kind;
    // Built on the first call and shared by later ones. The first list pairs a body key with the
    // header fields that answer it, and each kind repeats a test of matchesFilter: AnyOf is
    // listed, IsSet the print-date flags. The second list names the criteria on lines, customer,
    // invoice, dates or amounts, which are left to matchesFilter.
    static const CriteriaSearch
        search{{{"status", Kind::AnyOf, {"status"}},
                {"status_origin", Kind::AnyOf, {"statusOrigin"}},
                {"source", Kind::AnyOf, {"source"}},
                {"order_reference", Kind::AnyOf, {"orderReference"}},
                {"segment", Kind::AnyOf, {"segmentCode"}},
                {"delivery_round_codes", Kind::AnyOf, {"deliveryRoundCode"}},
                {"search",
                 Kind::ContainsText,
                 {"header", "customerCode", "customerCompanyName", "orderReference"}},
                {"customer_code", Kind::Equals, {"customerCode"}},
                {"customer_family_code", Kind::Equals, {"customerFamilyCode"}},
                {"delivery_round_code", Kind::Equals, {"deliveryRoundCode"}},
                {"delivery_round_instance_id", Kind::Equals, {"deliveryRoundInstanceId"}},
                {"quote_already_edited", Kind::IsSet, {"printQuoteDate"}},
                {"order_already_edited", Kind::IsSet, {"printOrderDate"}},
                {"picking_note_already_edited", Kind::IsSet, {"printPickingNoteDate"}},
                {"delivery_note_already_edited", Kind::IsSet, {"printDeliveryNoteDate"}},
                {"invoice_already_edited", Kind::IsSet, {"printInvoiceDate"}}},
               {"product",
                "customer_billing_period_code",
                "_create_date_from",
                "_create_date_to",
                "delivery_date_from",
                "delivery_date_to",
                "delivery_date",
                "minimum_total_amount",
                "maximum_total_amount",
                "total_amount",
                "minimum_total_amount_ttc",
                "maximum_total_amount_ttc",
                "minimum_invoice_amount",
                "maximum_invoice_amount",
                "invoice_date_from",
                "invoice_date_to",
                "invoice_number"},
               sortField};
    return search;
}

// The codes of the tariff and tariff segment of a customer's record (none
// for a customer that is gone).
std::pair<json, json> customerTariffCodes(ServerState &state, const json &customerId)
{
    const json customer = item(state, "Customer", customerId);
    // Empty braces make a pair of two nulls, so a header without a customer record still gets sort
    // values.
    if (!customer.is_object())
        return {};
    const auto codeOf = [&state](const char *collection, const json &id) {
        const json record = item(state, collection, id);
        return record.is_object() ? record.value("code", json()) : json();
    };
    return {codeOf("Tariff", memberOf(customer, "tariffId")),
            codeOf("ValueItem", memberOf(customer, "tariffSegmentId"))};
}

// Delivery notes are issued in the order of the customer's tariff and tariff
// segment, which the customer's record keeps and no header does: each
// customer is read once per search.
DerivedSortValues customerTariffSortValues(ServerState &state)
{
    // The callback returned below outlives this call, so the map is held by a shared pointer, and
    // copies of the callback go on filling the same one. state is captured by reference and has to
    // outlive the callback.
    auto codes = std::make_shared<std::map<std::string, std::pair<json, json>>>();
    return {{{"customer_tariff_code", "~customerTariffCode"},
             {"customer_tariff_segment_code", "~customerTariffSegmentCode"}},
            [codes, &state](json &header) {
                // The dumped identifier is the map key: 42 becomes "42" and a missing customer
                // "null", so headers without a customer share one entry.
                const std::string key = header["customerId"].dump();
                auto known = codes->find(key);
                if (known == codes->end())
                    known = codes->emplace(key, customerTariffCodes(state, header["customerId"]))
                                .first;
                header["~customerTariffCode"] = known->second.first;
                header["~customerTariffSegmentCode"] = known->second.second;
            }};
}

} // namespace

json searchSales(RequestContext &context)
{
    ServerState &state = context.state;
    // A body that is not an object is read as one without criteria.
    const json body = context.body.is_object() ? context.body : json::object();
    const DerivedSortValues customerTariff = customerTariffSortValues(state);
    // The values a list shows but no header stores are sorted on in memory.
    const auto query = sortsByShownValue(body, &customerTariff)
                           ? std::nullopt
                           : buildCriteriaQuery(state.schema(kHeaders), indexedCriteria(), body);
    if (query) {
        const SearchPage found = state.store.search(kHeaders, *query);
        // The page is written as text directly, so the texts from headerReplyText go in as they
        // are and need no parsing.
        std::string text = "{\"totalListCount\":" + std::to_string(found.total) + ",\"dataList\":[";
        for (std::size_t i = 0; i < found.documents.size(); ++i) {
            if (i)
                text += ',';
            text += headerReplyText(state, found.documents[i]);
        }
        // The answer is handed over in replyText; the null returned carries no data.
        context.replyText = text + "]}";
        return nullptr;
    }
    // Sort columns arrive as the lists name them: "code" is the document
    // number, snake case names a header field.
    return documentSearchPage(
        state,
        saleKind(),
        body,
        headerKeys(),
        [&](const json &header) { return matchesFilter(state, header, body); },
        [&](const json &header) { return headerReply(state, header); },
        &customerTariff);
}
} // namespace document_handlers

} // namespace zavo::server::sales
