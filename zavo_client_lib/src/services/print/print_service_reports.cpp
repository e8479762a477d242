/*
 * Requests the excise declaration and registries, tariffs, sales and purchase histories, and the
 * statistics dashboard. The registries and tariffs are read with get and query items, while the
 * histories post a JSON record. Where a report exists as PDF and as XLSX, the last path segment
 * selects the format: fixed by the method for registries and histories, given by the caller for
 * tariffs. Declaration, registries and histories use the report timeout; tariffs and the dashboard
 * keep the default one.
 */
#include "services/print/print_request.h"
#include "services/print/print_service.h"

namespace zavo {

using namespace print_request;

namespace {
// Shared by the entry and exit registries, so their PDF and XLSX forms ask for the same data. The
// keys mix two spellings, "tax_code" and "groupByArticle"; they are part of the request and must
// not be made uniform on this side alone. Year and month are neighbouring ints and the two flags
// neighbouring bools, so swapped arguments compile unnoticed.
QueryItems drmRegistryQuery(
    int year, int month, const QString &taxCode, bool groupByArticle, bool includeConfirmedOrders)
{
    return {{"year", queryValue(year)},
            {"month", queryValue(month)},
            {"tax_code", taxCode},
            {"groupByArticle", queryValue(groupByArticle)},
            {"includeConfirmedOrders", queryValue(includeConfirmedOrders)}};
}
} // namespace

PrintService::File PrintService::getDRMDeclaration(qint64 declarationId)
{
    return get("getDRMDeclaration",
               "/Print/DRM/Declaration",
               {{"id", queryValue(declarationId)}},
               kReportTimeoutSeconds);
}

PrintService::File PrintService::getDRMRegistryEntry(
    int year, int month, const QString &taxCode, bool groupByArticle, bool includeConfirmedOrders)
{
    return get("getDRMRegistryEntry",
               "/Print/DRM/Registry/Entry/PDF",
               drmRegistryQuery(year, month, taxCode, groupByArticle, includeConfirmedOrders),
               kReportTimeoutSeconds);
}

// Only the operation name and the last path segment differ from getDRMRegistryEntry; a change to
// the parameters belongs in both.
PrintService::File PrintService::getDRMRegistryEntryXlsx(
    int year, int month, const QString &taxCode, bool groupByArticle, bool includeConfirmedOrders)
{
    return get("getDRMRegistryEntryXlsx",
               "/Print/DRM/Registry/Entry/XLSX",
               drmRegistryQuery(year, month, taxCode, groupByArticle, includeConfirmedOrders),
               kReportTimeoutSeconds);
}

PrintService::File PrintService::getDRMRegistryExit(
    int year, int month, const QString &taxCode, bool groupByArticle, bool includeConfirmedOrders)
{
    return get("getDRMRegistryExit",
               "/Print/DRM/Registry/Exit/PDF",
               drmRegistryQuery(year, month, taxCode, groupByArticle, includeConfirmedOrders),
               kReportTimeoutSeconds);
}

PrintService::File PrintService::getDRMRegistryExitXlsx(
    int year, int month, const QString &taxCode, bool groupByArticle, bool includeConfirmedOrders)
{
    return get("getDRMRegistryExitXlsx",
               "/Print/DRM/Registry/Exit/XLSX",
               drmRegistryQuery(year, month, taxCode, groupByArticle, includeConfirmedOrders),
               kReportTimeoutSeconds);
}

// This registry takes no grouping or order flags, so it builds its own three-item query instead of
// calling drmRegistryQuery, which would add them.
PrintService::File PrintService::getDRMRegistryMovement(int year, int month, const QString &taxCode)
{
    return get("getDRMRegistryMovement",
               "/Print/DRM/Registry/Movement/PDF",
               {{"year", queryValue(year)}, {"month", queryValue(month)}, {"tax_code", taxCode}},
               kReportTimeoutSeconds);
}

// "PDF" gives "/Print/Tariff/PDF". The escaping matters because the format is caller text:
// "Customer/PDF" becomes "Customer%2FPDF" and so cannot turn into the path used by
// printCustomerTariff.
PrintService::File PrintService::printTariff(qint64 tariffId, const QString &format)
{
    return get("printTariff",
               "/Print/Tariff/" + pathSegment(format),
               {{"tariff_id", queryValue(tariffId)}});
}

PrintService::File PrintService::printCustomerTariff(qint64 customerId, const QString &format)
{
    return get("printCustomerTariff",
               "/Print/Tariff/Customer/" + pathSegment(format),
               {{"customer_id", queryValue(customerId)}});
}

// The parameters are a whole record, so they go as a JSON body. getSalesHistoryXlsx posts the same
// record to the XLSX path.
PrintService::File PrintService::getSalesHistory(const StatSaleHistory &parameters)
{
    return post("getSalesHistory",
                "/Print/Sale/History/PDF",
                jsonBody(parameters),
                kReportTimeoutSeconds);
}

PrintService::File PrintService::getSalesHistoryXlsx(const StatSaleHistory &parameters)
{
    return post("getSalesHistoryXlsx",
                "/Print/Sale/History/XLSX",
                jsonBody(parameters),
                kReportTimeoutSeconds);
}

PrintService::File PrintService::getArrivalsHistory(const StatArrivalHistory &parameters)
{
    return post("getArrivalsHistory",
                "/Print/Arrival/History/PDF",
                jsonBody(parameters),
                kReportTimeoutSeconds);
}

PrintService::File PrintService::getArrivalsHistoryXlsx(const StatArrivalHistory &parameters)
{
    return post("getArrivalsHistoryXlsx",
                "/Print/Arrival/History/XLSX",
                jsonBody(parameters),
                kReportTimeoutSeconds);
}

PrintService::File PrintService::printStatDashboard(qint64 dashboardId,
                                                    std::optional<ZavoDateTime> from,
                                                    std::optional<ZavoDateTime> to)
{
    // The dates are independent, so a period may be open at either end: with only a start, the
    // query holds "dashboard_id" and "date_from". These keys differ from the "from" and "to" of
    // printSaleInvoiceStatement.
    QueryItems query{{"dashboard_id", queryValue(dashboardId)}};
    appendDate(query, "date_from", from);
    appendDate(query, "date_to", to);
    return get("printStatDashboard", "/Print/Stat/Dashboard", query);
}

} // namespace zavo
