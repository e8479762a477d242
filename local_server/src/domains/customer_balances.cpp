#include "domains/customer_balances.h"

#include "document_store.h"
#include "domains/document_json.h"
#include "iso_time.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zavo::server {

namespace {

// Due dates stored as a UTC moment fall due on their local day.
std::string dueDayOf(const json &value)
{
    return value.is_string() ? localDayOf(value.get<std::string>()) : std::string();
}

struct OpenInvoice
{
    std::string due;
    double rest = 0;
};

// What the customer was delivered and not yet invoiced: its confirmed
// documents without an invoice, credit notes aside, summed through the
// index of the sales by customer and status.
double deliveredNotInvoiced(ServerState &state, long long customerId)
{
    DocumentStore &store = state.store;
    SearchQuery where;
    where.readsBody = false;
    const auto field = [&](const char *name) {
        return store.fieldSql("Sale", name, where.whereParams, where.readsBody);
    };
    where.where = field("customerId") + " = ?";
    where.whereParams.emplace_back(customerId);
    where.where += " AND " + field("status") + " = ?";
    where.whereParams.emplace_back(std::string("C"));
    where.where += " AND " + field("invoiceId") + " IS NULL";
    where.where += " AND " + field("type") + " IS NOT ?";
    where.whereParams.emplace_back(std::string("CREDIT_NOTE"));
    return store.total("Sale", "totalAmount", where);
}

} // namespace

CustomerBalances customerBalances(ServerState &state, long long customerId, const std::string &today)
{
    std::vector<OpenInvoice> invoices;
    double credits = 0;
    for (const auto &invoice : state.store.findSharedBy("SaleInvoice", "customerId", customerId)) {
        const double amount = std::abs(number(invoice->value("amount", json())));
        if (invoice->value("type", json()) == "CREDIT_NOTE")
            credits += amount;
        else
            invoices.push_back({dueDayOf(invoice->value("dueDate", json())), amount});
    }
    double paid = credits;
    for (const auto &payment : state.store.findSharedBy("CustomerPayment", "customerId", customerId))
        paid += number(payment->value("amount", json()));

    // Payments and credit notes settle the oldest invoices first.
    std::stable_sort(invoices.begin(), invoices.end(), [](const auto &a, const auto &b) {
        return a.due < b.due;
    });
    for (auto &open : invoices) {
        const double settled = std::min(open.rest, std::max(paid, 0.0));
        open.rest -= settled;
        paid -= settled;
    }
    CustomerBalances balances;
    for (const auto &open : invoices) {
        balances.invoiced += open.rest;
        if (!open.due.empty() && open.due < today)
            balances.overdue += open.rest;
    }
    // What is left of the payments is the customer's credit.
    balances.invoiced -= std::max(paid, 0.0);

    const double delivered = deliveredNotInvoiced(state, customerId);
    balances.invoiced = round2(balances.invoiced);
    balances.overdue = round2(balances.overdue);
    balances.outstanding = round2(balances.invoiced + delivered);
    return balances;
}

} // namespace zavo::server
