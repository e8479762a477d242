/*
 * Chooses how a mailed document is printed and turns the printed files into a JSON array of
 * attachments. The first step reads the sending's parameters into print choices and throws on a
 * value outside the accepted ones; the second prints with those choices, the document itself first
 * and its delivery notes after it. Nothing is stored here: the files live only until their content
 * is encoded.
 */
#include "domains/mail_attachments.h"

#include "domain.h"
#include "domains/print_routes.h"
#include "json_values.h"
#include "printing/printed_file.h"

#include <optional>
#include <vector>

namespace zavo::server {

namespace {

// The printed form of the document, refused when it does not exist.
std::optional<printing::PrintedFile> mailedDocument(RequestContext &context,
                                                    const std::string &code,
                                                    long long dataId,
                                                    const printing::PrintChoices &choices)
{
    if (!printing::hasPrintedForm(code))
        return std::nullopt;
    auto file = printing::printDocumentOfType(context.state, code, dataId, context.french, choices);
    if (!file)
        throw recordNotFound(code + " " + std::to_string(dataId));
    return file;
}

} // namespace

printing::PrintChoices mailPrintChoices(const std::string &code, const json &parameters)
{
    const auto parameter = [&parameters](const char *key) -> std::optional<std::string> {
        // One branch is a temporary, so `value` is bound to a json object of its own, kept alive
        // until the lambda returns.
        const json &value = parameters.is_object() ? memberOf(parameters, key) : json();
        // Empty text and values that aren't strings count as not given: a JSON true for
        // "include_delivery_notes" falls back to "false" instead of being refused.
        if (!value.is_string() || value.get<std::string>().empty())
            return std::nullopt;
        return value.get<std::string>();
    };
    printing::PrintChoices choices;
    if (code == "SALE_INVOICE_STATEMENT") {
        choices.from = print::optionalDate("from", parameter("from"));
        choices.to = print::optionalDate("to", parameter("to"));
    } else if (code == "CUSTOMER_TARIFF") {
        const std::string format = parameter("format").value_or("PDF");
        if (format != "PDF" && format != "XLSX")
            throw invalidRequest("format is PDF or XLSX");
        choices.workbook = format == "XLSX";
    } else if (code == "SALE_INVOICE") {
        const std::string notes = parameter("include_delivery_notes").value_or("false");
        if (notes != "true" && notes != "false")
            throw invalidRequest("include_delivery_notes is true or false");
        choices.deliveryNotes = notes == "true";
    }
    return choices;
}

json mailAttachments(RequestContext &context,
                     const std::string &code,
                     long long dataId,
                     const printing::PrintChoices &choices)
{
    std::vector<printing::PrintedFile> files;
    // A type with no printed form adds no file and goes on, while a missing document throws before
    // the array is begun.
    if (auto file = mailedDocument(context, code, dataId, choices))
        files.push_back(std::move(*file));
    // `dataId` is used as an invoice's id here; mailPrintChoices sets this flag for "SALE_INVOICE"
    // alone.
    if (choices.deliveryNotes)
        for (auto &note : printing::printBilledDeliveryNotes(context.state, dataId, context.french))
            files.push_back(std::move(note));
    json attachments = json::array();
    for (const auto &file : files)
        attachments.push_back({{"fileName", file.filename},
                               {"data", printing::base64Text(file.content)},
                               {"contentType", file.contentType}});
    return attachments;
}

} // namespace zavo::server
