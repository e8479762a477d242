#pragma once

// The reports the server prints from its stored data, each as a Report that
// the routes turn into a PDF or a spreadsheet. Bodies are the client's
// parameter records; a body value of the wrong kind is a 400, an id that
// names no record a 404.
#include "printing/report.h"

#include <optional>
#include <string>

namespace zavo::server::printing {

// Stock and warehouses.
Report stockStatusReport(ServerState &state,
                         const std::optional<std::string> &date,
                         const Wording &w);
Report materialBalanceReport(ServerState &state, const json &parameters, const Wording &w);
Report lotTraceabilityReport(ServerState &state, const json &parameters, const Wording &w);
Report warehouseRouteReport(ServerState &state, long long warehouseId, const Wording &w);
Report inventorySummaryReport(ServerState &state, const json &filter, const Wording &w);
// Every line of one stock-take, theoretical against counted; 404 for no such inventory.
Report inventoryDetailReport(ServerState &state, long long inventoryId, const Wording &w);

// Journals, preparation and histories.
Report salesJournalReport(ServerState &state, const json &parameters, const Wording &w);
Report arrivalsJournalReport(ServerState &state, const json &parameters, const Wording &w);
Report massPreparationReport(ServerState &state, const json &parameters, const Wording &w);
Report salesHistoryReport(ServerState &state, const json &parameters, const Wording &w);
Report arrivalsHistoryReport(ServerState &state, const json &parameters, const Wording &w);
Report deliveryRouteSheetReport(ServerState &state, long long roundInstanceId, const Wording &w);
Report deliveryProofReport(ServerState &state, long long orderLogId, const Wording &w);

// Excise registries of one month.
struct RegistryPeriod
{
    int year = 0;
    int month = 0;
    std::string taxCode;
    bool groupByArticle = false;
    bool includeConfirmedOrders = false;
};
Report entryRegistryReport(ServerState &state, const RegistryPeriod &period, const Wording &w);
Report exitRegistryReport(ServerState &state, const RegistryPeriod &period, const Wording &w);
Report movementRegistryReport(ServerState &state, const RegistryPeriod &period, const Wording &w);

// The printed excise declaration; a 404 when the id names none.
Report drmDeclarationReport(ServerState &state, long long declarationId, const Wording &w);

// Tariffs.
Report tariffReport(ServerState &state, long long tariffId, const Wording &w);
Report customerTariffReport(ServerState &state, long long customerId, const Wording &w);
// Shared by the report files.
namespace report_values {
// The ISO day of a date text, an instant with a zone in the local day;
// empty when none.
std::string dayOf(const json &date);
// Whether a date lies within the optional bounds, compared by day.
bool withinDays(const json &date, const json &from, const json &to);
// A body member that must be a date text or null; a 400 otherwise.
json bodyDate(const json &body, const char *key);
// A body member that must be an integer or null.
std::optional<long long> bodyInteger(const json &body, const char *key);
// A body member that must be a boolean (absent or null: false).
bool bodyFlag(const json &body, const char *key);
// A body member that must be a text (absent or null: empty).
std::string bodyText(const json &body, const char *key);
// The first and last of the values a report printed (ISO days or codes).
struct PrintedSpan
{
    std::string first;
    std::string last;
    void add(const std::string &value);
};
// Whether a date bound stands for none: absent, or one of the far dates a
// caller sends for "no bound" (before 1900, or more than five years past `today`).
bool openDateBound(const json &bound, const std::string &today);
// The period a report covers, as its reader takes it: "dd/mm/yyyy - dd/mm/yyyy"
// from the bounds asked, a bound left open read as the first or last day
// printed; "depuis le …" / "jusqu'au …" when only one side is known, and
// "toutes dates" when neither is. Never a placeholder bound.
std::string periodText(const json &from,
                       const json &to,
                       const PrintedSpan &printedDays,
                       const std::string &today,
                       const Wording &w);
// The same for a range of partner codes: a bound is open when empty or when
// it lies beyond every known code ("0", "zzzz…"); `everyone` when both are
// and nothing was printed ("tous clients").
std::string codeRangeText(const std::string &from,
                          const std::string &to,
                          const PrintedSpan &knownCodes,
                          const PrintedSpan &printedCodes,
                          const std::string &everyone);
} // namespace report_values

} // namespace zavo::server::printing
