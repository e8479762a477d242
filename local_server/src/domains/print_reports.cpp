// Printed reports: journals, histories, stock, inventory, registries,
// tariffs, dashboards and deliveries.
#include "domains/print_routes.h"
#include "printing/reports.h"

namespace zavo::server::print {

namespace {

using printing::Report;
using printing::reportPdf;
using printing::reportXlsx;

using ReportOfBody = Report (*)(ServerState &, const json &, const printing::Wording &);

// The POST is there to carry the report's criteria in its body. readOnly must stay around it:
// readableAsPrinted leaves a route that writes as it is, without giving it the read right of its
// path.
Route bodyReportRoute(const std::string &path, ReportOfBody make, bool xlsx = false)
{
    return readOnly(customRoute(Verb::Post, path, [make, xlsx](RequestContext &context) {
        // The report is built once, then rendered one way or the other. reportXlsx receives
        // neither the state nor the wording, so whatever a workbook shows in the reader's language
        // must already be in the Report.
        const Report report = make(context.state, context.body, wordingOf(context));
        return printing::fileReply(xlsx ? reportXlsx(report)
                                        : reportPdf(context.state, report, wordingOf(context)));
    }));
}

// The last step of the GET reports below: the handler builds the Report from its query values, and
// the xlsx switch picks the renderer. Handlers that pass false answer a PDF.
json answer(RequestContext &context, const Report &report, bool xlsx)
{
    return printing::fileReply(xlsx ? reportXlsx(report)
                                    : reportPdf(context.state, report, wordingOf(context)));
}

// Strict on purpose of the two spellings: "1", "True" or an empty value is refused instead of
// being quietly read as false, which would print a different registry from the one asked for.
bool queryFlag(const RequestContext &context, const std::string &name)
{
    const std::string value = context.queryText(name);
    if (value != "true" && value != "false")
        throw invalidRequest(name + " is true or false");
    return value == "true";
}

printing::RegistryPeriod registryPeriod(const RequestContext &context, bool withFlags)
{
    printing::RegistryPeriod period;
    // Years from 1900 to 9999 and months from 1 to 12 fit an int, so the casts lose nothing within
    // those ranges.
    period.year = static_cast<int>(context.queryInteger("year", 1900, 9999));
    period.month = static_cast<int>(context.queryInteger("month", 1, 12));
    period.taxCode = context.queryText("tax_code");
    // Without withFlags the two flags are not read, so a request that leaves them out is accepted
    // and the fields keep the defaults of RegistryPeriod. With it, each must be "true" or "false".
    if (withFlags) {
        period.groupByArticle = queryFlag(context, "groupByArticle");
        period.includeConfirmedOrders = queryFlag(context, "includeConfirmedOrders");
    }
    return period;
}

// What differs between registries is fixed when the route is made: the function that builds the
// report, whether the flags are read, and the format. The period is read from each request.
Route registryRoute(const std::string &path,
                    Report (*make)(ServerState &,
                                   const printing::RegistryPeriod &,
                                   const printing::Wording &),
                    bool withFlags,
                    bool xlsx)
{
    return customRoute(Verb::Get, path, [make, withFlags, xlsx](RequestContext &context) {
        // registryPeriod is an argument of make, so a refused year, month or flag throws before
        // the report is computed.
        return answer(context,
                      make(context.state, registryPeriod(context, withFlags), wordingOf(context)),
                      xlsx);
    });
}

json drmDeclaration(RequestContext &context)
{
    return answer(context,
                  printing::drmDeclarationReport(context.state,
                                                 context.queryInteger("id"),
                                                 wordingOf(context)),
                  false);
}

// The date may be left out, and the report then receives an empty optional. A value such as
// "2025-01-31 00:00:00.000" arrives with a "T" in place of the space; text that doesn't start like
// a date is refused.
json stockStatus(RequestContext &context)
{
    return answer(context,
                  printing::stockStatusReport(context.state,
                                              optionalQueryDate(context, "date"),
                                              wordingOf(context)),
                  false);
}

// The key is warehouseId, not in the snake case of instance_id or order_log_id. It is part of the
// request's address, so renaming it would break callers.
json warehouseRoute(RequestContext &context)
{
    return answer(context,
                  printing::warehouseRouteReport(context.state,
                                                 context.queryInteger("warehouseId"),
                                                 wordingOf(context)),
                  false);
}

json routeSheet(RequestContext &context)
{
    return answer(context,
                  printing::deliveryRouteSheetReport(context.state,
                                                     context.queryInteger("instance_id"),
                                                     wordingOf(context)),
                  false);
}

json deliveryProof(RequestContext &context)
{
    return answer(context,
                  printing::deliveryProofReport(context.state,
                                                context.queryInteger("order_log_id"),
                                                wordingOf(context)),
                  false);
}

// The comparison is exact, so "pdf" would be refused. It runs inside the handlers: a route
// registered with another format would start normally and fail when requested.
bool xlsxFormat(const std::string &format)
{
    if (format != "PDF" && format != "XLSX")
        throw recordNotFound("format " + format);
    return format == "XLSX";
}

// The format serves twice: as the last part of the path and as the choice of renderer. "XLSX"
// gives "/Print/Tariff/XLSX", and xlsxFormat turns the captured copy into true.
Route tariffRoute(const std::string &format)
{
    return customRoute(Verb::Get, "/Print/Tariff/" + format, [format](RequestContext &context) {
        return answer(context,
                      printing::tariffReport(context.state,
                                             context.queryInteger("tariff_id"),
                                             wordingOf(context)),
                      xlsxFormat(format));
    });
}

// The "Customer/" part of the path matters for access: it matches a longer entry in print.cpp than
// "/Print/Tariff/", which lets readers of customers print this sheet as well as readers of
// tariffs.
Route customerTariffRoute(const std::string &format)
{
    return customRoute(Verb::Get,
                       "/Print/Tariff/Customer/" + format,
                       [format](RequestContext &context) {
                           return answer(context,
                                         printing::customerTariffReport(context.state,
                                                                        context.queryInteger(
                                                                            "customer_id"),
                                                                        wordingOf(context)),
                                         xlsxFormat(format));
                       });
}

// One inventory, chosen by its id in the query; the inventory summary takes its criteria from a
// POST body instead.
json inventoryDetail(RequestContext &context)
{
    return answer(context,
                  printing::inventoryDetailReport(context.state,
                                                  context.queryInteger("inventory_id"),
                                                  wordingOf(context)),
                  false);
}

} // namespace

std::vector<Route> reportRoutes()
{
    // Where a report has both formats, the two routes share one report function, so a change to
    // its content reaches the PDF and the workbook together. A body route without the last
    // argument answers a PDF, as "/Print/Sale/Journal" does. The movement registry passes false
    // for its flags, unlike the entry and exit ones. A new path needs a matching prefix in
    // kPrintReaders of print.cpp, or it gets no read right there.
    return {
        bodyReportRoute("/Print/Sale/Journal", printing::salesJournalReport),
        bodyReportRoute("/Print/Sale/MassPreparation", printing::massPreparationReport),
        bodyReportRoute("/Print/Arrival/Journal", printing::arrivalsJournalReport),
        bodyReportRoute("/Print/Sale/Journal/XLSX", printing::salesJournalReport, true),
        bodyReportRoute("/Print/Arrival/Journal/XLSX", printing::arrivalsJournalReport, true),
        bodyReportRoute("/Print/Sale/History/PDF", printing::salesHistoryReport),
        bodyReportRoute("/Print/Sale/History/XLSX", printing::salesHistoryReport, true),
        bodyReportRoute("/Print/Arrival/History/PDF", printing::arrivalsHistoryReport),
        bodyReportRoute("/Print/Arrival/History/XLSX", printing::arrivalsHistoryReport, true),
        bodyReportRoute("/Print/Stock/LotTraceability/PDF", printing::lotTraceabilityReport),
        bodyReportRoute("/Print/Stock/MaterialBalance/PDF", printing::materialBalanceReport),
        bodyReportRoute("/Print/Stock/MaterialBalance/XLSX", printing::materialBalanceReport, true),
        bodyReportRoute("/Print/Inventory/Summary", printing::inventorySummaryReport),
        customRoute(Verb::Get, "/Print/Stock/Status", stockStatus),
        customRoute(Verb::Get, "/Print/Warehouse/Route", warehouseRoute),
        customRoute(Verb::Get, "/Print/Delivery/RouteSheet", routeSheet),
        registryRoute("/Print/DRM/Registry/Entry/PDF", printing::entryRegistryReport, true, false),
        registryRoute("/Print/DRM/Registry/Entry/XLSX", printing::entryRegistryReport, true, true),
        registryRoute("/Print/DRM/Registry/Exit/PDF", printing::exitRegistryReport, true, false),
        registryRoute("/Print/DRM/Registry/Exit/XLSX", printing::exitRegistryReport, true, true),
        registryRoute("/Print/DRM/Registry/Movement/PDF",
                      printing::movementRegistryReport,
                      false,
                      false),
        tariffRoute("PDF"),
        tariffRoute("XLSX"),
        customerTariffRoute("PDF"),
        customerTariffRoute("XLSX"),
        customRoute(Verb::Get, "/Print/Stat/Dashboard", statDashboardPrint),
        customRoute(Verb::Get, "/Print/Inventory/Detail", inventoryDetail),
        customRoute(Verb::Get, "/Print/Delivery/Proof", deliveryProof),
        customRoute(Verb::Get, "/Print/DRM/Declaration", drmDeclaration),
    };
}

} // namespace zavo::server::print
