#include "domains/document_sort.h"

#include "domains/document_json.h"
#include "domains/document_kit.h"
#include "domains/paged_list.h"
#include "server_state.h"

namespace zavo::server {

namespace {

// Reserved names start with "~", which no stored key does.
const std::map<std::string, std::string> &shownValueNames()
{
    static const std::map<std::string, std::string> names{
        {"total_amount_ht", "~totalAmountHt"},
        {"invoice_number", "~invoiceNumber"},
        {"invoice_date", "~invoiceDate"},
        {"invoice_amount", "~invoiceAmount"},
    };
    return names;
}

} // namespace

const std::map<std::string, std::string> &documentSortAliases()
{
    static const std::map<std::string, std::string> aliases = [] {
        std::map<std::string, std::string> all{{"code", "header"},
                                               {"delivery_zipcode", "deliveryZipCode"}};
        all.insert(shownValueNames().begin(), shownValueNames().end());
        return all;
    }();
    return aliases;
}

namespace {

bool sortsByOneOf(const json &body, const std::map<std::string, std::string> &names)
{
    if (!body.is_object() || !body.contains("_SortBy") || !memberOf(body, "_SortBy").is_object())
        return false;
    for (const auto &[key, direction] : memberOf(body, "_SortBy").items())
        if (names.count(key))
            return true;
    return false;
}

} // namespace

bool sortsByShownValue(const json &body, const DerivedSortValues *derived)
{
    return sortsByOneOf(body, shownValueNames()) || (derived && sortsByOneOf(body, derived->names));
}

std::vector<std::string> documentSortFields(const std::vector<std::string> &headerKeys)
{
    std::vector<std::string> fields = headerKeys;
    for (const auto &[key, name] : shownValueNames())
        fields.push_back(name);
    return fields;
}

json withShownSortValues(json header, const json &invoice)
{
    header["~totalAmountHt"] = round2(number(header["totalAmount"])
                                      - number(header["totalAmountVat"])
                                      - number(header["totalAmountDeposit"]));
    const bool invoiced = invoice.is_object();
    header["~invoiceNumber"] = invoiced ? invoice.value("invoiceReference", json()) : json();
    header["~invoiceDate"] = invoiced ? invoice.value("invoiceDate", json()) : json();
    header["~invoiceAmount"] = invoiced ? invoice.value("amount", json()) : json();
    return header;
}

json documentSearchPage(ServerState &state,
                        const DocumentKind &kind,
                        const json &body,
                        const std::vector<std::string> &headerKeys,
                        const std::function<bool(const json &header)> &matches,
                        const std::function<json(const json &header)> &reply,
                        const DerivedSortValues *derived)
{
    std::vector<std::string> fields = documentSortFields(headerKeys);
    std::map<std::string, std::string> aliases = documentSortAliases();
    const bool addDerived = derived && sortsByOneOf(body, derived->names);
    if (derived)
        for (const auto &[key, name] : derived->names) {
            fields.push_back(name);
            aliases.emplace(key, name);
        }
    std::vector<json> found;
    for (auto &header : state.store.all(kind.headers))
        if (matches(header)) {
            const json invoice = item(state, kind.invoices, header["invoiceId"]);
            found.push_back(withShownSortValues(std::move(header), invoice));
            if (addDerived)
                derived->add(found.back());
        }
    const auto order = lastEnteredFirst(sortKeys(body, fields, aliases, std::nullopt));
    return pagedList(std::move(found), body, order, reply);
}

} // namespace zavo::server
