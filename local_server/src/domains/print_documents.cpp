// Printed purchase documents and labels.
#include "domains/print_routes.h"
#include "domains/sales_preparation_pins.h"
#include "printing/arrival_documents.h"
#include "printing/labels.h"

#include <cmath>
#include <cstdlib>

namespace zavo::server::print {

namespace {

using printing::fileReply;

// "&width=" and "&height=" in millimetres, taken only when both are given.
std::optional<printing::LabelSize> labelSize(const RequestContext &context)
{
    // A width or a height given alone gives no size at all, and its text isn't even checked:
    // "width=abc" without a height passes as if neither had been sent. An empty value counts as
    // absent, as optionalQuery reads it.
    const auto width = optionalQuery(context, "width");
    const auto height = optionalQuery(context, "height");
    if (!width || !height)
        return std::nullopt;
    // The whole text must be the number: "50mm" stops strtod before the end and is refused. The
    // isfinite test is needed for "nan", which would pass both range comparisons because they are
    // false for it.
    const auto millimetres = [](const std::string &text, const char *name) {
        char *end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0' || !std::isfinite(value) || value < 10
            || value > 1000)
            throw invalidRequest(std::string(name) + " needs a size from 10 to 1000 millimetres");
        return value;
    };
    // Braces evaluate from left to right, so when both values are wrong the error names the width.
    return printing::LabelSize{millimetres(*width, "width"), millimetres(*height, "height")};
}

// The handler runs long after this call has returned, so it captures idKey and kind by value; a
// reference would dangle.
Route arrivalDocumentRoute(const std::string &path,
                           const std::string &idKey,
                           printing::ArrivalDocument kind)
{
    return customRoute(Verb::Get, path, [idKey, kind](RequestContext &context) {
        return fileReply(printing::printArrivalDocument(context.state,
                                                        context.queryInteger(idKey),
                                                        kind,
                                                        wordingOf(context)));
    });
}

json arrivalInvoiceFile(RequestContext &context)
{
    return fileReply(printing::printArrivalInvoice(context.state,
                                                   context.queryInteger("invoice_id"),
                                                   wordingOf(context)));
}

// The size is optional: without both measures printLotLabel receives an empty optional, while a
// bad measure throws before anything is printed.
json lotLabelFile(RequestContext &context)
{
    return fileReply(printing::printLotLabel(context.state,
                                             context.queryInteger("lot_id"),
                                             labelSize(context),
                                             wordingOf(context)));
}

json traceabilityLabelFile(RequestContext &context)
{
    return fileReply(printing::printTraceabilityLabel(context.state,
                                                      context.queryInteger("detail_id"),
                                                      labelSize(context),
                                                      wordingOf(context)));
}

// A line whose label has been made counts as exported for the next runs.
json preparationLabelFile(RequestContext &context)
{
    // Read once so that the label printed and the line marked are the same.
    const long long lineId = context.queryInteger("detail_id");
    json reply = fileReply(printing::printPreparationLabel(context.state, lineId, wordingOf(context)));
    // Marked after the label is made: if printing throws, the line stays unmarked. This makes the
    // GET change state, so fetching the label has a lasting effect.
    sales::markPreparationPinsExported(context.state, lineId);
    return reply;
}

} // namespace

std::vector<Route> documentRoutes()
{
    using printing::ArrivalDocument;
    // The paths also decide who may read: readableAsPrinted in print.cpp takes the longest
    // matching prefix. "/Print/Arrival/Label" therefore opens to stock as well as arrival, and
    // "/Print/Stock/PreparationLabel" goes by the sale right first.
    return {
        arrivalDocumentRoute("/Print/Arrival/Quote", "quote_id", ArrivalDocument::Quote),
        arrivalDocumentRoute("/Print/Arrival/Order", "order_id", ArrivalDocument::Order),
        arrivalDocumentRoute("/Print/Arrival/DeliveryNote",
                             "delivery_note_id",
                             ArrivalDocument::DeliveryNote),
        customRoute(Verb::Get, "/Print/Arrival/Invoice", arrivalInvoiceFile),
        customRoute(Verb::Get, "/Print/Arrival/Label", lotLabelFile),
        customRoute(Verb::Get, "/Print/Sale/TraceabilityLabel", traceabilityLabelFile),
        customRoute(Verb::Get, "/Print/Stock/PreparationLabel", preparationLabelFile),
    };
}

} // namespace zavo::server::print
