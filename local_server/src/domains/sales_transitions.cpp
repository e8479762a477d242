// The order of invoices: an invoice is never dated before the folder's last
// invoicing day, so numbers and dates rise together. Days are compared as
// local calendar days: a second invoice of the same day is in order.
#include "domains/sales_records.h"
#include "iso_time.h"
#include "json_values.h"
#include "server_state.h"

namespace zavo::server::sales {

namespace {

std::string calendarDay(const json &date)
{
    return date.is_string() ? localDayOf(date.get<std::string>()) : std::string();
}

} // namespace

void requireInvoiceDateInOrder(ServerState &state, const json &invoiceDate)
{
    const std::string day = calendarDay(invoiceDate);
    if (day.empty())
        return;
    std::string last;
    for (const auto &invoice : state.store.all(kInvoices)) {
        const std::string issued = calendarDay(memberOf(invoice, "invoiceDate"));
        if (issued > last)
            last = issued;
    }
    if (!last.empty() && day < last)
        throw ApiError(409,
                       "INVOICE_DATE_BEFORE_LAST",
                       "The invoicing date cannot be earlier than the last invoicing date.",
                       "La date de facturation ne peut pas être avant la dernière facturation.",
                       "last invoicing day " + last);
}

} // namespace zavo::server::sales
