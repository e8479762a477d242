#include "domains/manager_home_figures.h"

#include "domains/arrivals_records.h"
#include "domains/credit_notes.h"
#include "domains/document_json.h"
#include "domains/sales_records.h"
#include "domains/stock_records.h"
#include "iso_time.h"
#include "server_state.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zavo::server {

namespace {

// The local day "YYYY-MM-DD" of a stored date-time; "" when it has none.
std::string dayOf(const json &record, const char *key)
{
    const json value = record.value(key, json());
    if (!value.is_string())
        return {};
    const auto instant = parseIsoTime(value.get<std::string>());
    return instant ? localDay(*instant) : std::string();
}

int dayNumber(const std::string &day)
{
    return day.size() >= 10 ? std::stoi(day.substr(8, 2)) : 0;
}

int monthNumber(const std::string &day)
{
    return day.size() >= 7 ? std::stoi(day.substr(5, 2)) : 0;
}

int daysInMonth(const std::string &today)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = std::stoi(today.substr(0, 4));
    const int month = std::clamp(monthNumber(today), 1, 12);
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::string text(const json &record, const char *key, const std::string &fallback = "")
{
    return textOr(record.value(key, json()), fallback);
}

bool isOrderType(const json &header)
{
    return text(header, "type", "ORDER") == "ORDER";
}

// A period's total and its part dated in the current month.
struct Amount
{
    double total = 0;
    double thisMonth = 0;
};

struct SalesSums
{
    long long invoices = 0, orders = 0, quotes = 0;
    Amount delivered, quoted;
    double margin = 0;
    double goods = 0; // the delivered goods' amount, that the margin is a part of
    std::map<std::string, Amount> families; // this year's deliveries by customer family
};

std::string familyName(ServerState &state, const json &header)
{
    const json customer = item(state, "Customer", header.value("customerId", json()));
    const json family = customer.is_object() ? item(state, "ValueItem", customer.value("familyId", json()))
                                             : json();
    return family.is_object() ? text(family, "name") : std::string();
}

// The sales list's statuses: "Q" quotes, "O"/"P" orders, "F" invoiced;
// delivered documents are the confirmed, validated and invoiced delivery notes.
// Amounts are the documents' totals excluding tax as their list shows them
// (fees included, deposits left out); the margin is the goods'.
SalesSums sumSales(ServerState &state, const std::string &today)
{
    const std::string month = today.substr(0, 7);
    const std::string year = today.substr(0, 4);
    SalesSums sums;
    for (const auto &header : stock::allRecords(state, sales::kHeaders)) {
        const std::string status = text(header, "status");
        const double amount = billedExcludingTax(header, kDocumentTotals);
        const double goods = number(header.value("totalAmountLines", json()));
        sums.invoices += status == "F";
        // Orders in progress, as the sales home counts them: no credit note.
        sums.orders += isOrderType(header) && (status == "O" || status == "P");
        if (status == "Q") {
            ++sums.quotes;
            sums.quoted.total += amount;
            // Dated by the day it is quoted for, as the deliveries are.
            if (dayOf(header, "deliveryDate").substr(0, 7) == month)
                sums.quoted.thisMonth += amount;
        }
        if (!(isOrderType(header) || isCreditNote(header)) || (status != "C" && status != "V" && status != "F"))
            continue;
        const std::string day = dayOf(header, "deliveryDate");
        // The cards count the current year, as the income series beside them.
        if (day.substr(0, 4) != year)
            continue;
        // Delivered credit notes count against the sales they cancel.
        const double delivered = amount;
        sums.delivered.total += delivered;
        sums.goods += countedAmount(header, goods);
        sums.margin += countedMargin(header, goods, number(header.value("marginGrossAmount", json())));
        if (day.substr(0, 7) == month)
            sums.delivered.thisMonth += delivered;
        Amount &family = sums.families[familyName(state, header)];
        family.total += delivered;
        if (day.substr(0, 7) == month)
            family.thisMonth += delivered;
    }
    return sums;
}

// Invoiced: this year's invoices excluding VAT and deposits, credit notes deducted; the
// income series spread them over the year's months and this month's over its
// days.
struct Invoicing
{
    Amount invoiced;
    std::vector<double> daily;
    std::vector<double> monthly;
};

Invoicing sumInvoices(ServerState &state, const std::string &today)
{
    Invoicing sums;
    sums.daily.assign(static_cast<std::size_t>(daysInMonth(today)), 0.0);
    sums.monthly.assign(12, 0.0);
    for (const auto &invoice : stock::allRecords(state, sales::kInvoices)) {
        const double amount = billedExcludingTax(invoice, kInvoiceTotals);
        const std::string day = dayOf(invoice, "invoiceDate");
        if (day.substr(0, 4) != today.substr(0, 4))
            continue;
        sums.invoiced.total += amount;
        sums.monthly[static_cast<std::size_t>(std::clamp(monthNumber(day), 1, 12) - 1)] += amount;
        if (day.substr(0, 7) != today.substr(0, 7))
            continue;
        sums.invoiced.thisMonth += amount;
        const auto index = static_cast<std::size_t>(std::clamp(dayNumber(day), 1, 31) - 1);
        if (index < sums.daily.size())
            sums.daily[index] += amount;
    }
    return sums;
}

// The arrivals list reads "F" as invoiced whatever the stored status; orders
// in progress are counted as the purchases home counts them: no credit note.
void countArrivals(ServerState &state, long long &invoiced, long long &orders)
{
    for (const auto &header : stock::allRecords(state, arrivals::kHeaders)) {
        if (!header.value("invoiceId", json()).is_null()) {
            ++invoiced;
            continue;
        }
        const std::string status = text(header, "status");
        orders += isOrderType(header) && (status == "O" || status == "P");
    }
}

json roundedSeries(const std::vector<double> &values)
{
    json series = json::array();
    for (const double value : values)
        series.push_back(round2(value));
    return series;
}

// One slice per customer family, largest first; customers without a family
// are in none.
json familySlices(const std::map<std::string, Amount> &families, bool thisMonth)
{
    std::vector<std::pair<std::string, double>> slices;
    for (const auto &[name, amount] : families) {
        const double value = thisMonth ? amount.thisMonth : amount.total;
        if (!name.empty() && value != 0)
            slices.emplace_back(name, round2(value));
    }
    std::stable_sort(slices.begin(), slices.end(), [](const auto &a, const auto &b) {
        return a.second > b.second;
    });
    json list = json::array();
    for (const auto &[name, value] : slices)
        list.push_back({{"name", name}, {"amount", value}});
    return list;
}

} // namespace

json managerHomeFigures(RequestContext &context)
{
    ServerState &state = context.state;
    const std::string today = localDay(state.clock.now());
    const SalesSums sales = sumSales(state, today);
    const Invoicing invoicing = sumInvoices(state, today);
    const Amount &invoiced = invoicing.invoiced;
    long long arrivalInvoices = 0, arrivalOrders = 0;
    countArrivals(state, arrivalInvoices, arrivalOrders);
    const double marginPercentage = sales.goods != 0 ? round2(sales.margin * 100 / sales.goods) : 0.0;
    return {{"customerNumber", static_cast<long long>(stock::allRecords(state, "Customer").size())},
            {"supplierNumber", static_cast<long long>(stock::allRecords(state, "Supplier").size())},
            {"saleInvoiceNumber", sales.invoices},
            {"saleOrderNumber", sales.orders},
            {"saleQuoteNumber", sales.quotes},
            {"arrivalInvoiceNumber", arrivalInvoices},
            {"arrivalOrderNumber", arrivalOrders},
            {"lotInProgressNumber", static_cast<long long>(stock::activeLotsPerWarehouse(state).size())},
            {"invoicedAmount", round2(invoiced.total)},
            {"invoicedAmountThisMonth", round2(invoiced.thisMonth)},
            {"deliveredAmount", round2(sales.delivered.total)},
            {"deliveredAmountThisMonth", round2(sales.delivered.thisMonth)},
            {"quoteAmount", round2(sales.quoted.total)},
            {"quoteAmountThisMonth", round2(sales.quoted.thisMonth)},
            {"marginPercentage", marginPercentage},
            {"marginAmount", round2(sales.margin)},
            {"customerFamilySellsThisMonth", familySlices(sales.families, true)},
            {"customerFamilySellsThisYear", familySlices(sales.families, false)},
            {"dailyIncome", roundedSeries(invoicing.daily)},
            {"monthlyIncome", roundedSeries(invoicing.monthly)}};
}

} // namespace zavo::server
