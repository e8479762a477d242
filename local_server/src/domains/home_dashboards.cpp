// The counters of the sales and purchases homes, counted from the folder's
// documents and invoices at the time of the request.
#include "domains/credit_notes.h"
#include "domains/arrivals_records.h"
#include "domains/domains.h"
#include "domains/sales_records.h"
#include "iso_time.h"
#include "domains/document_json.h"
#include "server_state.h"

#include <cmath>

namespace zavo::server {

namespace {

// The local month "YYYY-MM" of a stored date-time; "" when it has none.
std::string homeMonthOf(const json &record, const char *key)
{
    const json value = record.value(key, json());
    if (!value.is_string())
        return {};
    const auto instant = parseIsoTime(value.get<std::string>());
    return instant ? localDay(*instant).substr(0, 7) : std::string();
}

struct HomeCounts
{
    long long orders = 0, ordersThisMonth = 0;
    long long notInvoiced = 0, notInvoicedThisMonth = 0;
    double invoiced = 0, invoicedThisMonth = 0;
};

// Orders in progress: ordered or partly confirmed orders, this month's those
// to deliver in it, as every counter of the month dates a document. Not invoiced:
// confirmed or validated notes without an invoice. Invoiced: the amount
// excluding VAT and deposits of the current year's invoices, credit notes
// deducted, as the manager home's card of the same name counts it.
HomeCounts countHome(ServerState &state, const char *headers, const char *invoices)
{
    const std::string month = localDay(state.clock.now()).substr(0, 7);
    const std::string year = month.substr(0, 4);
    HomeCounts counts;
    for (const auto &header : state.store.all(headers)) {
        if (textOr(header.value("type", json()), "ORDER") != "ORDER")
            continue;
        const std::string status = textOr(header.value("status", json()));
        if (status == "O" || status == "P") {
            ++counts.orders;
            counts.ordersThisMonth += homeMonthOf(header, "deliveryDate") == month;
        } else if ((status == "C" || status == "V") && header.value("invoiceId", json()).is_null()) {
            ++counts.notInvoiced;
            counts.notInvoicedThisMonth += homeMonthOf(header, "deliveryDate") == month;
        }
    }
    for (const auto &invoice : state.store.all(invoices)) {
        const std::string invoiced = homeMonthOf(invoice, "invoiceDate");
        if (invoiced.substr(0, 4) != year)
            continue;
        const double amount = billedExcludingTax(invoice, kInvoiceTotals);
        counts.invoiced += amount;
        if (invoiced == month)
            counts.invoicedThisMonth += amount;
    }
    counts.invoiced = round2(counts.invoiced);
    counts.invoicedThisMonth = round2(counts.invoicedThisMonth);
    return counts;
}

json saleHomeFigures(RequestContext &context)
{
    const HomeCounts counts = countHome(context.state, sales::kHeaders, sales::kInvoices);
    return {{"saleOrderNumber", counts.orders},
            {"saleOrderNumberThisMonth", counts.ordersThisMonth},
            {"saleNotInvoicedNumber", counts.notInvoiced},
            {"saleNotInvoicedNumberThisMonth", counts.notInvoicedThisMonth},
            {"invoicedAmount", counts.invoiced},
            {"invoicedAmountThisMonth", counts.invoicedThisMonth}};
}

json arrivalHomeFigures(RequestContext &context)
{
    const HomeCounts counts = countHome(context.state, arrivals::kHeaders, arrivals::kInvoices);
    return {{"arrivalOrderNumber", counts.orders},
            {"arrivalOrderNumberThisMonth", counts.ordersThisMonth},
            {"arrivalNotInvoicedNumber", counts.notInvoiced},
            {"arrivalNotInvoicedNumberThisMonth", counts.notInvoicedThisMonth},
            {"invoicedAmount", counts.invoiced},
            {"invoicedAmountThisMonth", counts.invoicedThisMonth}};
}

} // namespace

Domain homeDashboardsDomain()
{
    return Domain{"home_dashboards",
                  {},
                  {readableWith(customRoute(Verb::Get, "/Dashboard/Sale", saleHomeFigures), "sale"),
                   readableWith(customRoute(Verb::Get, "/Dashboard/Arrival", arrivalHomeFigures),
                                "arrival")}};
}

} // namespace zavo::server
