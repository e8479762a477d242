#include "domains/document_sort.h"

#include "domains/document_json.h"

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

bool sortsByShownValue(const json &body)
{
    if (!body.is_object() || !body.contains("_SortBy") || !body["_SortBy"].is_object())
        return false;
    for (const auto &[key, direction] : body["_SortBy"].items())
        if (shownValueNames().count(key))
            return true;
    return false;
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

} // namespace zavo::server
